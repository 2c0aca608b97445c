/*
 * Rebuilds a database file by backing it up, restoring it under a second name and swapping the
 * names. The run in veritabaniBakimi touches the server and renames files only through the
 * functions in BakimAraclari, so the same sequence works with the real services from
 * sunucuAraclari or with replacements. Failures travel as exceptions to its single catch, which
 * turns them into a log line and a false result. The connection check has to come before the
 * backup and again before the swap. The remaining functions derive file names and format lines
 * without changing anything, apart from the log writer.
 */
#include "kurs/maintenance/BakimIslemi.h"

#include <algorithm>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::maintenance {

namespace {

// Other attachments to the database, the server's own workers left out.
const QString kDigerBaglantilar = QStringLiteral(
    "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
    "AND COALESCE(MON$SYSTEM_FLAG, 0) = 0");

bool dosyaAdiniDegistir(const QString& eski, const QString& yeni, QString& neden)
{
    // QFile::rename refuses a target that already exists, so the new name must be free:
    // eskiDosyaAdi picks an unused one, and the first rename of the swap vacates the name needed
    // by the second.
    QFile dosya(eski);
    if (dosya.rename(yeni))
        return true;
    neden = dosya.errorString();
    return false;
}

void dosyayiSil(const QString& yol)
{
    // A missing file is normal here, because the cleanup also runs for stages that never produced
    // their file.
    if (QFileInfo::exists(yol))
        QFile::remove(yol);
}

// A name beside the file that no file has yet.
QString eskiDosyaAdi(const QString& veritabani)
{
    // The names tried are "KURS.GDB.old", then "KURS.GDB.old1", "KURS.GDB.old2" and so on, so an
    // old database kept by an earlier run is not touched.
    QString ad = veritabani + QStringLiteral(".old");
    for (int i = 1; QFileInfo::exists(ad); ++i)
        ad = veritabani + QStringLiteral(".old") + QString::number(i);
    return ad;
}

void baglantiYokMu(const BakimAraclari& araclar, const QString& veritabani)
{
    // An empty function switches the check off. Otherwise one foreign attachment is enough to
    // throw, which ends the run at the stage it has reached.
    if (!araclar.digerBaglantiSayisi)
        return;
    const int sayi = araclar.digerBaglantiSayisi(veritabani);
    if (sayi > 0)
        throw BakimHatasi(QString::fromUtf8("Veritabanına bağlı %1 kullanıcı var; bakım yapılmadı. "
                                            "Diğer kullanıcılar programdan çıktıktan sonra tekrar deneyiniz.")
                              .arg(sayi));
}

} // namespace

QStringList bakimDosyalari(const QString& kokDizin)
{
    QStringList out;
    // The extension is compared here: name filters follow the file system's letter case.
    QDirIterator hepsi(kokDizin, QDir::Files, QDirIterator::Subdirectories);
    while (hepsi.hasNext()) {
        const QString yol = hepsi.next();
        // Only the part after the last dot counts, so the run's own "KURS.GDB2" and "KURS.GDB.old"
        // are not offered as databases.
        const QString uzanti = QFileInfo(yol).suffix().toUpper();
        if (uzanti == QLatin1String("GDB") || uzanti == QLatin1String("FDB"))
            out << QFileInfo(yol).absoluteFilePath();
    }
    // The iterator promises no order; sorting makes the list the same from one run to the next.
    std::sort(out.begin(), out.end());
    return out;
}

QString yedekDosyasiAdi(const QString& veritabani)
{
    const QFileInfo fi(veritabani);
    const QString uzanti = fi.suffix();
    // The extra 1 drops the dot: "C:/D/KURS.GDB" has 13 characters, 13 - 3 - 1 leaves "C:/D/KURS",
    // and the result is "C:/D/KURS.GBK". The two endings keep KURS.GDB and KURS.FDB in one folder
    // from sharing a backup file.
    const QString govde = uzanti.isEmpty() ? veritabani : veritabani.left(veritabani.size() - uzanti.size() - 1);
    return govde + (uzanti.compare(QLatin1String("fdb"), Qt::CaseInsensitive) == 0 ? QStringLiteral(".FBK")
                                                                                     : QStringLiteral(".GBK"));
}

QString geriYuklenenAdi(const QString& veritabani)
{
    return veritabani + QLatin1Char('2');
}

QString durumSatiri(const QString& servisSatiri)
{
    if (servisSatiri.contains(QLatin1String("going home")))
        return QStringLiteral("Yedek dosyasi kapatiliyor...");
    return servisSatiri;
}

QString tamamSatiri(const QString& asama)
{
    return asama + QStringLiteral(" : ") + QStringLiteral("OK") + QStringLiteral("...");
}

QString hataSatiri(const QString& asama, const QString& metin)
{
    return asama + QStringLiteral(" : ") + metin;
}

QString sunucudakiAdi(const QString& anaVeritabani, const QString& dosya)
{
    // "srv:C:/D/A.FDB" has its first colon at 3, so "srv:" is put before the file. "C:/D/A.FDB"
    // gives 1 and a name without a colon gives -1; both return the file unchanged.
    const qsizetype colon = anaVeritabani.indexOf(QLatin1Char(':'));
    // A single letter before the colon is a drive, not a server.
    if (colon <= 1)
        return dosya;
    return anaVeritabani.left(colon + 1) + dosya;
}

BakimAraclari sunucuAraclari(const platform::db::ConnectionParams& ana)
{
    BakimAraclari a;
    const platform::db::ServiceParams servis = platform::db::serviceParamsOf(ana);
    // The lambdas hold copies of the parameters, so the returned tools stay usable after `ana` is
    // gone. Each call opens a service connection of its own.
    a.yedekle = [servis](const QString& vt, const QString& yedek, const platform::db::ServiceOutput& out) {
        platform::db::ServiceConnection s;
        s.attach(servis);
        platform::db::BackupOptions o;
        o.verbose = false;
        platform::db::backupDatabase(s, vt, yedek, o, out);
    };
    a.geriYukle = [servis](const QString& yedek, const QString& hedef, const platform::db::ServiceOutput& out) {
        platform::db::ServiceConnection s;
        s.attach(servis);
        platform::db::RestoreOptions o;
        o.verbose = true;
        // Lets the restore write over a copy with the same name left by an interrupted run.
        o.replace = true;
        platform::db::restoreDatabase(s, yedek, hedef, o, out);
    };
    a.digerBaglantiSayisi = [ana](const QString& vt) {
        platform::db::ConnectionParams p = ana;
        p.database = sunucudakiAdi(ana.database, vt);
        platform::db::Database db;
        db.attach(p);
        // The monitoring tables keep one snapshot per transaction, so a new transaction for each
        // call is what makes the second check see users who came in later.
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(kDigerBaglantilar);
        q.execute();
        const int sayi = q.fetch() ? q.value(0).toInt() : 0;
        q.close();
        tr.commit();
        // Detached before returning, so that this check does not itself hold the file open when
        // the swap renames it.
        db.detach();
        return sayi;
    };
    a.adDegistir = dosyaAdiniDegistir;
    return a;
}

bool veritabaniBakimi(const QString& veritabani, const BakimAraclari& araclar, QStringList& log,
                      const platform::db::ServiceOutput& durum)
{
    const QString yedek = yedekDosyasiAdi(veritabani);
    const QString kopya = geriYuklenenAdi(veritabani);
    const auto satir = [&durum](const QString& s) {
        if (durum)
            durum(durumSatiri(s));
    };
    log << veritabani;
    // Holds the stage the catch will name. It moves on only after the backup is logged as OK, and
    // errors of the swap are logged under the restore stage.
    QString asama = kYedekleniyor;
    bool dosyalariTut = false; // the swap went wrong past repair: nothing may be deleted
    try {
        baglantiYokMu(araclar, veritabani);
        araclar.yedekle(veritabani, yedek, satir);
        log << tamamSatiri(kYedekleniyor);

        asama = kGeriYukleniyor;
        araclar.geriYukle(yedek, kopya, satir);
        // Checked again because a user who attached during the backup or restore could have
        // written data that the copy lacks.
        baglantiYokMu(araclar, veritabani);

        const QString eski = eskiDosyaAdi(veritabani);
        QString neden;
        if (!araclar.adDegistir(veritabani, eski, neden))
            throw BakimHatasi(neden);
        if (!araclar.adDegistir(kopya, veritabani, neden)) {
            QString geriNeden;
            // With the old file back under its name the database is as it was, so dosyalariTut
            // stays false and the catch deletes the backup and the copy.
            if (araclar.adDegistir(eski, veritabani, geriNeden))
                throw BakimHatasi(neden + QString::fromUtf8(" (veritabanı eski haliyle yerinde bırakıldı)"));
            // Must be set before the throw, since the catch reads it to decide whether to delete.
            dosyalariTut = true;
            throw BakimHatasi(neden + QStringLiteral(" - ") + geriNeden +
                              QString::fromUtf8(" Veritabanı dosyaları silinmedi: eski veritabanı \"%1\", "
                                                "yeni kopya \"%2\", yedek \"%3\". Yetkili satıcınızla irtibat kurunuz.")
                                  .arg(eski, kopya, yedek));
        }
        // Reached only after both renames succeeded; until then this file is the way back.
        dosyayiSil(eski);
        dosyayiSil(yedek);
        dosyayiSil(kopya);
        log << tamamSatiri(kGeriYukleniyor);
        return true;
    } catch (const std::exception& e) {
        // BakimHatasi stores its text as UTF-8, which is why it is read back as UTF-8. Exceptions
        // not derived from std::exception pass through to the caller without cleanup.
        log << hataSatiri(asama, QString::fromUtf8(e.what()));
        if (!dosyalariTut) {
            dosyayiSil(yedek);
            dosyayiSil(kopya);
        }
        return false;
    }
}

bool bakimLogunuYaz(const QString& dosya, const QStringList& log)
{
    // The last line ends in CR LF too, and an empty log produces an empty text.
    QString metin;
    for (const QString& s : log)
        metin += s + QStringLiteral("\r\n");
    return platform::files::writeFileAtomically(dosya, platform::text::toCp1254(metin));
}

} // namespace kurs::maintenance
