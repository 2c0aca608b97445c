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
// The name shortened to at most enFazla characters for DOSYAADI: the part
// before the extension is cut, so the extension (after the last dot, as
// written) stays and a stored picture is still known by it. A name whose
// extension leaves no room is cut at the end; enFazla <= 0 leaves it whole.
QString saklanacakDosyaAdi(const QString& dosyaAdi, int enFazla);

// Whether a stored file would run as a program when handed to the desktop:
// launchers, scripts and programs by their extension, or content that starts
// as a script ("#!") or a program (ELF).
bool calistirilabilirDosyaMi(const QString& dosyaAdi, const QByteArray& icerik);
// Whether the print spooler prints the file as it is: PDF, text and pictures.
bool yazdirilabilirDosyaMi(const QString& dosyaAdi);

// --- rows of DOSYA
// The unpacked content of a blob field.
QByteArray BlobAc(const platform::db::Field& blobAlani);

// Stores the file into the blob field and posts the row of the field's data
// set (opened when closed): a new row (ekle) or the current one. DOSYAADI
// takes the file's name (shortened by saklanacakDosyaAdi to the column's
// size), BAGKODU the tag when one is given. A bitmap (".bmp")
// is stored as JPEG data, converted in memory, under the name with ".jpg".
// A failure leaves the data set in insert or edit state for the caller.
void DosyaKaydet(const QString& dosyaYolu, const QString& bagKodu, platform::db::Field& blobAlani, bool ekle);

// The stored picture of the blob in the place: the place is emptied, then
// the picture read, scaled down to the place's size when it is larger (so a
// very large picture is never decoded whole). A blob that is not a zlib
// stream raises DosyaBlobHatasi, data that does not read as a picture
// ResimHatasi; the place stays empty then.
void BlobResmiGoster(ResimAlani& resim, const platform::db::Field& blobAlani);

// Unpacks the blob. A picture name (ResimUzantisiMi) with a picture place
// puts the picture into it, scaled down to the place (cleared when it does not
// decode). With ac the file is written into a temporary folder of its own and
// handed to the desktop: verb "print" prints it, anything else opens it; the
// form is locked meanwhile (formuKilitle(true), then false). The desktop
// returns at once, so:
//  - geriYaz (edit): the box "Düzenleme bitince Tamam'a basınız" waits for the
//    user; a file that changed is then stored back into its row (DosyaKaydet,
//    edit; the row found again by BLKODU when its data set was reopened) and
//    the temporary folder is removed. When storing back fails (a lost
//    connection, a row another user deleted, ...) the edited file is kept
//    where it is, the user is told why and where it is and asked whether to
//    try again; a retry that stores it removes the folder, a refusal leaves
//    the file there for good;
//  - otherwise the opened file stays until GeciciDosyalariSil (end of the run).
// When nothing opens the file the user is told and the folder is removed.
// A file that would run as a program is handed over only after the user
// agrees (kCalistirilabilirSorusu, "No" the default); a file the spooler
// cannot print is not sent to it (kProgramYokMesaji).
// A stored name that cannot be a file name raises DosyaBlobHatasi (with ac).
void BlobDosyaAc(const QString& dosyaAdi, ResimAlani* resim, platform::db::Field& blobAlani, bool geriYaz,
                 bool ac, const std::function<void(bool)>& formuKilitle, const QString& fiil);

// Removes the temporary folders of the files opened for reading or printing.
void GeciciDosyalariSil();

// A write of a file row whose row is gone from the table.
inline const QString kKayitSilindiMesaji = QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş.");
// Why a write failed when the connection to the file database broke.
inline const QString kBaglantiKoptuMesaji = QStringLiteral("Veritabanı ile bağlantı kesildi.");
// The store-back of an edited file failed: why (%1) and where the file was kept (%2).
inline const QString kGeriYazilamadiMesaji =
    QStringLiteral("Düzenlenen dosya kaydedilemedi.\r\n%1\r\n\r\nDüzenlediğiniz dosya silinmedi, "
                   "şurada duruyor:\r\n%2\r\n\r\nTekrar denensin mi?");
inline const QString kDuzenlemeBitinceMesaji = QStringLiteral("Düzenleme bitince Tamam'a basınız");
inline const QString kCalistirilabilirSorusu =
    QStringLiteral("\"%1\" bir program gibi çalışabilecek bir dosya.\r\nYalnız güvendiğiniz dosyaları açınız.\r\n\r\nYine de açılsın mı?");
inline const QString kProgramYokMesaji =
    QStringLiteral("Bu dosyayi acacak herhangi bir program sisteminizde yuklu degil");

} // namespace kurs::data
