#pragma once
// Files stored in the file database: the blob codec, storing a file into a
// row, and unpacking a stored file to show, open, print or edit it.
//
// Stored form of FILEDATA: exactly one zlib stream (RFC 1950) of the whole
// file: header 78 9C (deflate, 32 KiB window, default level, memory level 8,
// default strategy), the deflate data, the big-endian Adler-32 of the file.
// No header of our own, no size, no name; an empty file is the eight-byte
// stream of empty input.
//
// A stored file is opened from a private temporary folder made for that one
// call, under the installation's Temp folder; the name written there is only
// the base name of DOSYAADI, which comes from the shared database.
#include <functional>
#include <QByteArray>
#include <QString>
#include <stdexcept>

class QIODevice;

namespace platform::db {
class Field;
}

namespace kurs::data {

class ResimAlani;

// A blob that is not a zlib stream, a file that cannot be read or written,
// a stored name that cannot be a file name.
class DosyaBlobHatasi : public std::runtime_error {
  public:
    explicit DosyaBlobHatasi(const QString& metin) : std::runtime_error(metin.toStdString()) {}
};

// --- the codec
// The stored form of the data, or of everything the device gives from its position on.
QByteArray blobKodla(const QByteArray& veri);
QByteArray blobKodla(QIODevice& kaynak);
// The data of a stored blob; an empty blob (a row without content) gives no
// data. Anything else that is not one whole zlib stream raises DosyaBlobHatasi.
QByteArray blobCoz(const QByteArray& blob);
// The same, written to the device as it is unpacked.
void blobCoz(const QByteArray& blob, QIODevice& hedef);

// --- names
// The extension with its dot, in lower case ("Rapor.PDF" -> ".pdf"); empty
// when the name has none. Folder parts (either slash) are not looked at.
QString dosyaUzantisi(const QString& dosyaAdi);
// The name a stored file may be written under: the part after the last slash
// or backslash; empty (refused) when that part is "", "." or "..".
QString guvenliDosyaAdi(const QString& dosyaAdi);

// --- rows of DOSYA
// The unpacked content of a blob field.
QByteArray BlobAc(const platform::db::Field& blobAlani);

// Stores the file into the blob field and posts the row of the field's data
// set (opened when closed): a new row (ekle) or the current one. DOSYAADI
// takes the file's name, BAGKODU the tag when one is given. A bitmap (".bmp")
// is stored as JPEG data, converted in memory, under the name with ".jpg".
// A failure leaves the data set in insert or edit state for the caller.
void DosyaKaydet(const QString& dosyaYolu, const QString& bagKodu, platform::db::Field& blobAlani, bool ekle);

// Unpacks the blob. A picture name (ResimUzantisiMi) with a picture place
// puts the picture into it (cleared when it does not decode). With ac the file
// is written into a temporary folder of its own and handed to the desktop:
// verb "print" prints it, anything else opens it; the form is locked
// meanwhile (formuKilitle(true), then false). The desktop returns at once, so:
//  - geriYaz (edit): the box "Düzenleme bitince Tamam'a basınız" waits for the
//    user; a file that changed is then stored back into the current row
//    (DosyaKaydet, edit) and the temporary folder is removed;
//  - otherwise the opened file stays until GeciciDosyalariSil (end of the run).
// When nothing opens the file the user is told and the folder is removed.
// A stored name that cannot be a file name raises DosyaBlobHatasi (with ac).
void BlobDosyaAc(const QString& dosyaAdi, ResimAlani* resim, platform::db::Field& blobAlani, bool geriYaz,
                 bool ac, const std::function<void(bool)>& formuKilitle, const QString& fiil);

// Removes the temporary folders of the files opened for reading or printing.
void GeciciDosyalariSil();

inline const QString kDuzenlemeBitinceMesaji = QStringLiteral("Düzenleme bitince Tamam'a basınız");
inline const QString kProgramYokMesaji =
    QStringLiteral("Bu dosyayi acacak herhangi bir program sisteminizde yuklu degil");

} // namespace kurs::data
