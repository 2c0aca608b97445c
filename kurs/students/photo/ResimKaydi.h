#pragma once
// Saving the viewer's picture to a file the user named. Widget-free.
#include <QImage>
#include <QString>

namespace kurs::students::photo {

// The name the picture is saved under: ".jpg" is appended only when the
// chosen name has no extension; a name that has one is kept as it is.
QString resimKayitAdi(const QString& secilen);

// Writes the picture in the format its name's extension names (".bmp" a
// bitmap, ".jpg" a JPEG, ...); ResimHatasi with a Turkish text when that is
// not a picture format or the file cannot be written.
void resmiDosyayaYaz(const QImage& resim, const QString& yol);

inline const QString kResimKaydedilemediMesaji = QStringLiteral("Resim kaydedilemedi: %1\r\n%2");
inline const QString kResimBicimiYokMesaji =
    QStringLiteral("\"%1\" uzantısı bir resim biçimi değil; resim .jpg ya da .bmp olarak kaydedilebilir.");

} // namespace kurs::students::photo
