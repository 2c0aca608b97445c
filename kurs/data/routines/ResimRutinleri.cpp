/*
 * Reads, converts and scales pictures held in files, byte arrays and blob fields. All reading goes
 * through okuAncak, which tries exactly one named format and gives a null image on failure; the
 * public routines decide whether that means the next format, an exception or an empty picture.
 * Pictures with transparency are flattened by bitmapOlarak, and yaz encodes results in memory,
 * throwing ResimHatasi when the encoder fails.
 */
#include "kurs/data/routines/ResimRutinleri.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/db/Field.h"

namespace kurs::data {

namespace {

// Reads only as the kind asked for, so the order of the attempts decides.
// A picture larger than enFazla (when given) is read scaled down into it.
QImage okuAncak(QIODevice& aygit, const char* tur, QSize enFazla = {})
{
    QImageReader okuyucu(&aygit, tur);
    // Without this the reader could recognise another format from the content, and the kind asked
    // for would no longer decide.
    okuyucu.setAutoDetectImageFormat(false);
    if (!enFazla.isEmpty()) {
        const QSize boy = okuyucu.size();
        // 4000x3000 into 200x200 is read as 200x150. A very flat picture, 10000x10 into 100x100,
        // would come out as 100x0, so expandedTo keeps each side at 1 or more. When the size
        // cannot be told beforehand, the picture is read in full.
        if (boy.isValid() && (boy.width() > enFazla.width() || boy.height() > enFazla.height()))
            okuyucu.setScaledSize(boy.scaled(enFazla, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    }
    return okuyucu.read();
}

QImage okuAncak(const QByteArray& veri, const char* tur, QSize enFazla = {})
{
    QBuffer tampon;
    tampon.setData(veri);
    tampon.open(QIODevice::ReadOnly);
    return okuAncak(tampon, tur, enFazla);
}

QImage dosyadanOkuAncak(const QString& yol, const char* tur)
{
    QFile dosya(yol);
    // An unopenable file gives the same null image as an undecodable one; both callers turn it
    // into ResimHatasi.
    if (!dosya.open(QIODevice::ReadOnly))
        return {};
    return okuAncak(dosya, tur);
}

// A picture drawn on a new white bitmap of its size.
QImage bitmapOlarak(const QImage& resim)
{
    // RGB32 carries no transparency, so a picture with an alpha channel is painted over white
    // instead of just converted.
    if (!resim.hasAlphaChannel())
        return resim.convertToFormat(QImage::Format_RGB32);
    QImage bitmap(resim.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter boya(&bitmap);
    boya.drawImage(0, 0, resim);
    return bitmap;
}

QByteArray yaz(const QImage& resim, const char* tur)
{
    QByteArray veri;
    QBuffer tampon(&veri);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter yazici(&tampon, tur);
    if (!yazici.write(resim))
        throw ResimHatasi(QStringLiteral("Resim yazılamadı: ") + yazici.errorString());
    return veri;
}

} // namespace

bool ResimUzantisiMi(const QString& dosyaAdi)
{
    const QString uzanti = dosyaUzantisi(dosyaAdi);
    return uzanti == QStringLiteral(".jpg") || uzanti == QStringLiteral(".bmp") ||
           uzanti == QStringLiteral(".gif");
}

QImage GrafikOku(const QByteArray& veri, QSize enFazla)
{
    // Metafiles have no reader on this platform; the other kinds keep their order.
    for (const char* tur : {"jpeg", "ico", "gif", "bmp"}) {
        // Each attempt gets a new buffer, so it starts at the first byte whatever the previous
        // reader consumed.
        QImage resim = okuAncak(veri, tur, enFazla);
        if (!resim.isNull())
            return resim;
    }
    return {};
}

QImage ResimDosyasiYukle(const QString& dosyaYolu)
{
    if (!QFileInfo::exists(dosyaYolu)) {
        BilgiMesaji(dosyaYolu + kResimBulunamadiEki);
        return {};
    }
    const QString uzanti = dosyaUzantisi(dosyaYolu);
    const char* tur = nullptr;
    if (uzanti == QStringLiteral(".jpg") || uzanti == QStringLiteral(".jpeg"))
        tur = "jpeg";
    else if (uzanti == QStringLiteral(".gif"))
        tur = "gif";
    else if (uzanti == QStringLiteral(".bmp"))
        tur = "bmp";
    if (!tur) {
        BilgiMesaji(kGecersizResimMesaji);
        return {};
    }
    const QImage resim = dosyadanOkuAncak(dosyaYolu, tur);
    if (resim.isNull())
        throw ResimHatasi(QStringLiteral("%1 okunamadı.").arg(dosyaYolu));
    return bitmapOlarak(resim);
}

QByteArray bmpJpegVerisi(const QString& bmpYolu)
{
    const QImage bitmap = dosyadanOkuAncak(bmpYolu, "bmp");
    if (bitmap.isNull())
        throw ResimHatasi(QStringLiteral("%1 bitmap olarak okunamadı.").arg(bmpYolu));
    return yaz(bitmap, "jpeg");
}

void BmpJpgCevir(const QString& bmpYolu, const QString& jpgYolu)
{
    if (!QFileInfo::exists(bmpYolu) || dosyaUzantisi(bmpYolu) != QStringLiteral(".bmp"))
        return;
    // Encoded completely before the target is opened, because opening truncates it: an unreadable
    // bitmap throws and leaves an existing JPEG file as it was.
    const QByteArray jpeg = bmpJpegVerisi(bmpYolu);
    QFile dosya(jpgYolu);
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate) || dosya.write(jpeg) != jpeg.size())
        throw ResimHatasi(QStringLiteral("%1 yazılamadı: %2").arg(jpgYolu, dosya.errorString()));
}

QByteArray JpegBmpCevir(const QByteArray& jpeg)
{
    const QImage resim = okuAncak(jpeg, "jpeg");
    if (resim.isNull())
        throw ResimHatasi(QStringLiteral("JPEG resmi okunamadı."));
    return yaz(bitmapOlarak(resim), "bmp");
}

void ResimKucult(const platform::db::Field& kaynak, platform::db::Field& hedef, int genislik, int yukseklik)
{
    // Decoded before hedef is changed, so both parameters may be the same field.
    const QImage asil = okuAncak(kaynak.asBytes(), "bmp");
    if (genislik <= 0 || yukseklik <= 0) {
        hedef.clear();
        return;
    }
    QImage kucuk(genislik, yukseklik, QImage::Format_RGB32);
    kucuk.fill(Qt::white);
    // An unreadable source leaves the plain white picture, which is still written. The painter
    // lives in this block so that it has finished before kucuk is encoded.
    if (!asil.isNull()) {
        QPainter boya(&kucuk);
        boya.setRenderHint(QPainter::SmoothPixmapTransform);
        // Proportions are not kept: 400x300 into 100x100 is squeezed to fill the whole square.
        boya.drawImage(QRect(0, 0, genislik, yukseklik), asil);
    }
    hedef.setValue(yaz(kucuk, "bmp"));
}

} // namespace kurs::data
