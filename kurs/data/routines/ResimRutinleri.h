#pragma once
// Pictures of the stored files and photographs: which names are pictures,
// reading a picture from bytes or a file, the bitmap/JPEG conversions and
// the scaled copy of a photograph. A bitmap here is a QImage in RGB32.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <stdexcept>

namespace platform::db {
class Field;
}

namespace kurs::data {

// A picture that cannot be read or written.
class ResimHatasi : public std::runtime_error {
  public:
    explicit ResimHatasi(const QString& metin) : std::runtime_error(metin.toStdString()) {}
};

// Whether the name's extension, in any letter case, is ".jpg", ".bmp" or ".gif"
// (".jpeg" is not among them).
bool ResimUzantisiMi(const QString& dosyaAdi);

// The picture in the bytes, tried as JPEG, icon, GIF and bitmap in this
// order (the first that reads wins); a null image when none does. With a
// size, a picture larger than it is read scaled down to fit it (its sides in
// proportion): a JPEG is decoded at the smaller size, so a picture beyond the
// image allocation limit of the reader still shows.
QImage GrafikOku(const QByteArray& veri, QSize enFazla = {});

// A picture file as a bitmap by its extension: ".jpg"/".jpeg", ".gif", ".bmp".
// A missing file or another extension is told to the user and gives a null
// image; a file that does not read as its kind raises ResimHatasi.
QImage ResimDosyasiYukle(const QString& dosyaYolu);
inline const QString kResimBulunamadiEki = QStringLiteral(" Resim dosyası bulunamadı...");
inline const QString kGecersizResimMesaji = QStringLiteral("Geçersiz resim formatı...");

// The bitmap file as JPEG data (the encoder's default quality); ResimHatasi
// when it does not read as a bitmap.
QByteArray bmpJpegVerisi(const QString& bmpYolu);
// Writes the bitmap file as a JPEG file; only an existing file whose extension
// is ".bmp" is converted, anything else is left alone.
void BmpJpgCevir(const QString& bmpYolu, const QString& jpgYolu);
// The JPEG data as a bitmap file; ResimHatasi when it does not read as JPEG.
QByteArray JpegBmpCevir(const QByteArray& jpeg);

// The source blob (a bitmap; anything else counts as empty) stretched over a
// new white bitmap of the size, written into the target blob as a bitmap
// file. A size that is not above 0 empties the target.
void ResimKucult(const platform::db::Field& kaynak, platform::db::Field& hedef, int genislik, int yukseklik);

} // namespace kurs::data
