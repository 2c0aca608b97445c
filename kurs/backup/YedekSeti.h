#pragma once
// The files of a backup set: the stamp and the set's folder, the backup file
// of each database file, the five-line record of a run, and the list of
// recorded runs the restore window shows. No window here.
#include <optional>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::backup {

// "yyyyMMdd_HHmm", zero-padded: 11 January and 1 November no longer share a
// stamp. Folders and records made with the old unpadded stamps stay readable:
// the restore list goes by the records' contents, never by their names.
QString yedekDamgasi(const QDateTime& an);

// The set's folder under the target. A manual run uses the stamp as it is (and
// refuses an existing folder unless told to overwrite); an automatic run never
// writes into an existing set: it takes the first free name "stamp_2", "stamp_3", ...
QString yedekKlasoru(const QString& hedefDizin, const QString& damga, bool otomatik);

// KURS.FDB gives KURS.IBK: the name less its last four characters.
QString yedekDosyaAdi(const QString& veritabaniDosyasi);
// "BACKUP_" + the set folder's name + ".IBD".
QString kayitDosyaAdi(const QString& setAdi);

inline const QString kManuelYedekleme = QStringLiteral("Manuel Yedekleme");
inline const QString kOtomatikYedekleme = QStringLiteral("Otomatik Yedekleme");

struct YedekKaydi {
    QString tur;    // kManuelYedekleme or kOtomatikYedekleme
    QString tarih;  // the run's date, short date format
    QString saat;   // the time the record was written, long time format
    QString kaynak; // the source as given
    QString hedef;  // the backup folder, full path
    QString dosya;  // the record file it was read from (not written)
};

// The record for a run at `an`.
YedekKaydi yeniKayit(const QString& tur, const QDateTime& an, const QString& kaynak, const QString& hedef);
// Five lines, code page 1254, each ended by CR LF.
QByteArray kayitMetni(const YedekKaydi& kayit);
// Backup sets hold every student and the staff password hashes: their
// folders and files are kept for their owner only (0700 and 0600).
// False when the mode could not be set.
bool sahibineOzelKlasor(const QString& klasor);
bool sahibineOzelDosya(const QString& dosya);

// Writes the record whole or not at all, for its owner only; false when it
// could not be written.
bool kayitYaz(const QString& yol, const YedekKaydi& kayit);

// A record that cannot be read: fewer than five lines or a read error.
struct KayitOkumaHatasi {
    QString mesaj;
};
// Reads a record; throws KayitOkumaHatasi.
YedekKaydi kayitOku(const QString& yol);

struct KayitListesi {
    QList<YedekKaydi> kayitlar;
    // When set, the listing stopped at an unreadable record: the warning text.
    std::optional<QString> hata;
};
// The records (*.IBD, sorted by path) of the record folder whose backup folder
// still exists (every record when `klasoruGorulen` is false: a client does not
// see the server's folders); an unreadable record stops the listing, the rows
// before stay.
KayitListesi kayitlariListele(const QString& kayitKlasoru, bool klasoruGorulen = true);

inline const QString kKayitOkunamadiMesaji =
    QString::fromUtf8("Yedekleme dosyaları incelenirken hatayla karşılaşıldı...");

// The database file a backup file is restored into: a file of the data folder
// only, with the extension FDB, named after the backup file. Empty when the
// backup file's name gives no plain file name.
QString geriYuklemeHedefi(const QString& veriKlasoru, const QString& yedekDosyasi);
// Removes a set: its folder and, when a record folder is given, its record there.
void setiSil(const QString& setKlasoru, const QString& kayitKlasoru);
// Keeps the newest `tutulan` sets under `hedefDizin` whose folder names begin
// with `onEk` (newest by the stamp in the name) and removes the others with
// setiSil; returns the folders removed.
QStringList eskiSetleriSil(const QString& hedefDizin, const QString& onEk, int tutulan, const QString& kayitKlasoru);

// Whether two folder names name the same folder.
bool ayniKlasor(const QString& a, const QString& b);

} // namespace kurs::backup
