#pragma once
// The maintenance run without its window: which database files it offers, the
// names of the backup and the restored copy, the rebuild of one database by a
// backup and a restore through the server's services, the swap of the rebuilt
// copy into place, and the log lines.
//
// The swap never leaves the installation without its live database: the file
// P is renamed to P + ".old", the restored copy P + "2" takes the name P, and
// only then are P + ".old" and the backup file deleted. When the copy cannot
// take the name, P + ".old" is renamed back; when even that fails, nothing is
// deleted and the log names the files that were kept.
#include <functional>
#include <QString>
#include <QStringList>
#include <stdexcept>

#include "platform/db/Services.h"

namespace platform::db {
struct ConnectionParams;
}

namespace kurs::maintenance {

// The status words of the log and the status line, as the program has always written them.
inline const QString kYedekleniyor = QStringLiteral("Yedekleniyor");
inline const QString kGeriYukleniyor = QStringLiteral("Geri Yukleniyor");

// A step of the run that failed; its text goes into the log after the stage.
class BakimHatasi : public std::runtime_error {
  public:
    explicit BakimHatasi(const QString& metin) : std::runtime_error(metin.toStdString()) {}
};

// Every "*.GDB" and "*.FDB" file (any letter case) in the folder and its
// subfolders, as full paths, sorted.
QStringList bakimDosyalari(const QString& kokDizin);
// P with its extension changed to ".FBK" when it is ".fdb" in any letter case, else to ".GBK".
QString yedekDosyasiAdi(const QString& veritabani);
// The restored copy: P followed by "2".
QString geriYuklenenAdi(const QString& veritabani);
// The line the status shows for a line of the service's output.
QString durumSatiri(const QString& servisSatiri);
// "<stage> : OK..." and "<stage> : <text>".
QString tamamSatiri(const QString& asama);
QString hataSatiri(const QString& asama, const QString& metin);

// What the run does to the files and the server; the real ones by default,
// tests replace single steps.
struct BakimAraclari {
    std::function<void(const QString& veritabani, const QString& yedek, const platform::db::ServiceOutput&)> yedekle;
    std::function<void(const QString& yedek, const QString& hedef, const platform::db::ServiceOutput&)> geriYukle;
    // Attachments to the file other than the one asking (and the server's own).
    std::function<int(const QString& veritabani)> digerBaglantiSayisi;
    // Renames a file; false with the system's reason in `neden` when it fails.
    std::function<bool(const QString& eski, const QString& yeni, QString& neden)> adDegistir;
};
// The services of the server that serves the database named in `ana`, with
// its account; the files are renamed on this machine.
BakimAraclari sunucuAraclari(const platform::db::ConnectionParams& ana);
// The name a database file of that server is attached by.
QString sunucudakiAdi(const QString& anaVeritabani, const QString& dosya);

// Rebuilds one database. Its lines are added to `log`: its path, then the
// backup's and the restore's "OK" lines, or the stage reached and the error.
// True when the rebuilt copy took the file's place.
bool veritabaniBakimi(const QString& veritabani, const BakimAraclari& araclar, QStringList& log,
                      const platform::db::ServiceOutput& durum = {});

// Writes the log, one line each, CR LF, code page 1254, replacing an older file; false when it cannot.
bool bakimLogunuYaz(const QString& dosya, const QStringList& log);

} // namespace kurs::maintenance
