/*
 * Settles the file name for a picture and writes it in the format its extension names.
 */
#include "kurs/students/photo/ResimKaydi.h"

#include <QImageWriter>

#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/ResimRutinleri.h"

namespace kurs::students::photo {

QString resimKayitAdi(const QString& secilen)
{
    // "foto" and "foto." both become "foto.jpg", while "foto.bmp" stays.
    const QString uzanti = kurs::data::dosyaUzantisi(secilen);
    if (uzanti.size() > 1)
        return secilen;
    // A bare trailing dot names no format either.
    return (uzanti.isEmpty() ? secilen : secilen.chopped(1)) + QStringLiteral(".jpg");
}

void resmiDosyayaYaz(const QImage& resim, const QString& yol)
{
    const QString uzanti = kurs::data::dosyaUzantisi(yol);
    // Drops the dot, so ".bmp" is looked up as "bmp"; an unsupported format throws before the file
    // is touched.
    const QByteArray bicim = uzanti.mid(1).toLatin1();
    if (bicim.isEmpty() || !QImageWriter::supportedImageFormats().contains(bicim))
        throw kurs::data::ResimHatasi(kResimBicimiYokMesaji.arg(uzanti));
    QImageWriter yazici(yol, bicim);
    if (!yazici.write(resim))
        throw kurs::data::ResimHatasi(kResimKaydedilemediMesaji.arg(yol, yazici.errorString()));
}

} // namespace kurs::students::photo
