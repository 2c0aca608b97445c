/*
 * Checks the rebuild of a database file by backup and restore, first with fake steps over plain
 * files and then on a real server. The fakes make one chosen step fail, so that the log, the
 * result and the files left on disk can be compared for each way a run may end. The server tests
 * repeat the two cases that matter most there: a second attachment, and a swap of files that
 * fails. Throughout, the live file must survive a failed run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/maintenance/BakimIslemi.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::maintenance::BakimAraclari;
using kurs::maintenance::bakimDosyalari;
using kurs::maintenance::bakimLogunuYaz;
using kurs::maintenance::durumSatiri;
using kurs::maintenance::geriYuklenenAdi;
using kurs::maintenance::veritabaniBakimi;
using kurs::maintenance::yedekDosyasiAdi;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

void yaz(const QString& yol, const QByteArray& icerik)
{
    // Creates the folder first, so that names such as "Eski/OLD.GDB" can be written. The assertion
    // below ends only this helper, not the test that calls it.
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    // The marker text tells a missing file from an empty one in a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

TEST(BakimIslemi, TheListHoldsEveryDatabaseFileUnderTheRootSorted)
{
    QTemporaryDir kok;
    const QString k = kok.path();
    // Both extensions, both cases of letters and a subfolder are present; the text file and the
    // backup must be left out.
    for (const char* ad : {"KURS.FDB", "Eski/OLD.GDB", "dosya.fdb", "Notlar/not.txt", "KURS.FBK"})
        yaz(k + QLatin1Char('/') + QLatin1String(ad), "x");
    // The order is by character code, so capitals come before small letters: Eski, KURS, dosya.
    EXPECT_EQ(bakimDosyalari(k), (QStringList{k + QStringLiteral("/Eski/OLD.GDB"), k + QStringLiteral("/KURS.FDB"),
                                              k + QStringLiteral("/dosya.fdb")}));
}

TEST(BakimIslemi, BackupAndRestoredNamesAndStatusLines)
{
    // The backup name turns FDB into FBK and GDB into GBK, and adds .GBK where there is no
    // extension. The last case has a dot in the folder name, which must not be taken for one. The
    // restored name is the full name with a 2 added.
    const struct {
        const char* vt;
        const char* yedek;
        const char* kopya;
    } cases[] = {
        {"/d/KURS.FDB", "/d/KURS.FBK", "/d/KURS.FDB2"},
        {"/d/kurs.fdb", "/d/kurs.FBK", "/d/kurs.fdb2"},
        {"/d/X.GDB", "/d/X.GBK", "/d/X.GDB2"},
        {"/d.x/ESKI", "/d.x/ESKI.GBK", "/d.x/ESKI2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(yedekDosyasiAdi(QString::fromUtf8(c.vt)), QString::fromUtf8(c.yedek));
        EXPECT_EQ(geriYuklenenAdi(QString::fromUtf8(c.vt)), QString::fromUtf8(c.kopya));
    }
    // A known gbak line is replaced by a Turkish text; an unknown one passes through unchanged.
    EXPECT_EQ(durumSatiri(QStringLiteral("gbak:closing file, committing, and finishing. going home")),
              QStringLiteral("Yedek dosyasi kapatiliyor..."));
    EXPECT_EQ(durumSatiri(QStringLiteral("gbak:restoring table OGRENCI")), QStringLiteral("gbak:restoring table OGRENCI"));
}

// Fake steps over plain files: the backup copies the file, the restore
// writes "restored" + the backup's bytes.
struct Sahte {
    // The step that is to fail; an empty text lets all of them succeed.
    QString hataliAsama; // "yedek", "geri", "ad"
    int digerBaglanti = 0;
    BakimAraclari araclar()
    {
        // The functions below keep a pointer to this object, so it must outlive the tools it
        // returns.
        BakimAraclari a;
        a.digerBaglantiSayisi = [this](const QString&) { return digerBaglanti; };
        a.yedekle = [this](const QString& vt, const QString& yedek, const platform::db::ServiceOutput& out) {
            // A partial file is written before the possible failure, so the test can see that the
            // run removes it again.
            yaz(yedek, "yarim");
            if (hataliAsama == QLatin1String("yedek"))
                throw std::runtime_error("disk dolu");
            yaz(yedek, oku(vt));
            out(QStringLiteral("gbak: going home"));
        };
        a.geriYukle = [this](const QString& yedek, const QString& hedef, const platform::db::ServiceOutput&) {
            yaz(hedef, "yarim");
            if (hataliAsama == QLatin1String("geri"))
                throw std::runtime_error("sayfa okunamadi");
            // The prefix shows which file ended up in the live place: a live file holding "eski"
            // becomes "yeni:eski" after a full run.
            yaz(hedef, "yeni:" + oku(yedek));
        };
        a.adDegistir = [this](const QString& eski, const QString& yeni, QString& neden) {
            // Only a rename away from a name ending in 2 fails, here the restored KURS.FDB2. A
            // rename of the live file, or one that brings it back, still works.
            if (hataliAsama == QLatin1String("ad") && eski.endsWith(QLatin1Char('2'))) {
                neden = QStringLiteral("Erisim engellendi");
                return false;
            }
            return QFile::rename(eski, yeni);
        };
        return a;
    }
};

TEST(BakimIslemi, TheLogLinesOfOneDatabaseAndWhatIsLeftOnDisk)
{
    const QString ok1 = QStringLiteral("Yedekleniyor : OK...");
    const QString ok2 = QStringLiteral("Geri Yukleniyor : OK...");
    // One row for each way a run can end: success, a failed backup, a failed restore, a failed
    // rename and other users connected. Only the first changes the live file.
    const struct {
        const char* hata;
        int diger;
        QStringList satirlar; // after the path
        QByteArray kalan;     // the live file afterwards
        bool sonuc;
    } cases[] = {
        {"", 0, {ok1, ok2}, "yeni:eski", true},
        {"yedek", 0, {QStringLiteral("Yedekleniyor : disk dolu")}, "eski", false},
        {"geri", 0, {ok1, QStringLiteral("Geri Yukleniyor : sayfa okunamadi")}, "eski", false},
        {"ad", 0, {ok1, QString::fromUtf8("Geri Yukleniyor : Erisim engellendi (veritabanı eski haliyle yerinde bırakıldı)")},
         "eski", false},
        {"", 2, {QString::fromUtf8("Yedekleniyor : Veritabanına bağlı 2 kullanıcı var; bakım yapılmadı. Diğer "
                                   "kullanıcılar programdan çıktıktan sonra tekrar deneyiniz.")},
         "eski", false},
    };
    for (const auto& c : cases) {
        QTemporaryDir kok;
        const QString vt = kok.filePath(QStringLiteral("KURS.FDB"));
        yaz(vt, "eski");
        Sahte sahte{QString::fromUtf8(c.hata), c.diger};
        QStringList log;
        QStringList durum;
        const bool sonuc =
            veritabaniBakimi(vt, sahte.araclar(), log, [&](const QString& s) { durum << s; });
        EXPECT_EQ(sonuc, c.sonuc) << c.hata;
        // The log begins with the path and stops at the step that failed, so a failed backup
        // leaves two lines and a failed restore three.
        EXPECT_EQ(log, QStringList{vt} + c.satirlar) << c.hata;
        EXPECT_EQ(oku(vt), c.kalan) << c.hata;
        // Nothing but the live file stays behind.
        EXPECT_EQ(QDir(kok.path()).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")}) << c.hata;
    }
}

TEST(BakimIslemi, TheLogFileIsCp1254WithCrLf)
{
    QTemporaryDir kok;
    const QString dosya = kok.filePath(QStringLiteral("DBRepair.Log"));
    ASSERT_TRUE(bakimLogunuYaz(dosya, {QStringLiteral("/d/KURS.FDB"), QString::fromUtf8("Yedekleniyor : Veritabanına")}));
    // The dotless i is the single byte FD in code page 1254; in UTF-8 it would take two.
    EXPECT_EQ(oku(dosya), QByteArray("/d/KURS.FDB\r\nYedekleniyor : Veritaban\xfdna\r\n"));
    // An empty log must empty the existing file, not leave the lines of the previous run.
    ASSERT_TRUE(bakimLogunuYaz(dosya, {}));
    EXPECT_EQ(oku(dosya), QByteArray());
}

// --- on the real server

void tabloKur(platform::db::Database& db, int satir)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, A VARCHAR(20))"));
    q.execute();
    // The table has to be committed before the insert can be prepared against it. Retaining keeps
    // the transaction open for the statement q.
    tr.commitRetaining();
    q.setSql(QStringLiteral("INSERT INTO T (K, A) VALUES (?, ?)"));
    for (int i = 1; i <= satir; ++i) {
        q.setParam(0, i);
        q.setParam(1, QStringLiteral("satır %1").arg(i));
        q.execute();
    }
    tr.commit();
}

TEST(BakimIslemiSunucuda, ASecondAttachmentRefusesTheMaintenance)
{
    KURS_REQUIRE_SERVER();
    platform::ui::testing::guiApplication();
    ScratchDatabase vt(Engine::Server, QStringLiteral("BAKIM"));
    tabloKur(vt.create(), 3); // its attachment stays: another user
    QStringList log;
    EXPECT_FALSE(veritabaniBakimi(vt.filePath(), kurs::maintenance::sunucuAraclari(vt.params()), log));
    // The path and the refusal; no line for a restore follows. The one user counted is the
    // attachment opened by vt.create().
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[1].startsWith(QString::fromUtf8("Yedekleniyor : Veritabanına bağlı 1 kullanıcı var"))) << log[1].toStdString();
    // The refusal comes before the backup, so no backup file may exist.
    EXPECT_FALSE(QFileInfo::exists(yedekDosyasiAdi(vt.filePath())));
    EXPECT_EQ(platform::db::testing::valueSeen(vt.params(), QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 3);
}

TEST(BakimIslemiSunucuda, TheRebuiltDatabaseTakesThePlaceOrAFailedSwapLeavesTheLiveOne)
{
    KURS_REQUIRE_SERVER();
    platform::ui::testing::guiApplication();
    for (const bool adHatasi : {true, false}) {
        ScratchDatabase vt(Engine::Server, QStringLiteral("BAKIM"));
        tabloKur(vt.create(), 5);
        // Without this the test's own attachment would count as another user and the run would be
        // refused, as in the test above.
        vt.db().detach();
        BakimAraclari a = kurs::maintenance::sunucuAraclari(vt.params());
        // The real rename is copied out before the member is replaced, since the wrapper would
        // otherwise call itself.
        const auto gercek = a.adDegistir;
        a.adDegistir = [&](const QString& eski, const QString& yeni, QString& neden) {
            // Fails only the step that puts the restored copy in place; the other renames reach
            // the real function.
            if (adHatasi && eski == geriYuklenenAdi(vt.filePath())) {
                neden = QStringLiteral("Erisim engellendi");
                return false;
            }
            return gercek(eski, yeni, neden);
        };
        QStringList log;
        QStringList durum;
        EXPECT_EQ(veritabaniBakimi(vt.filePath(), a, log, [&](const QString& s) { durum << s; }), !adHatasi);
        // Both runs reach the restore, so each logs the path, the backup and the restore.
        ASSERT_EQ(log.size(), 3) << log.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(log[1], QStringLiteral("Yedekleniyor : OK..."));
        EXPECT_EQ(log[2].startsWith(QStringLiteral("Geri Yukleniyor : Erisim engellendi")), adHatasi) << log[2].toStdString();
        EXPECT_FALSE(durum.isEmpty());
        EXPECT_EQ(platform::db::testing::valueSeen(vt.params(), QStringLiteral("SELECT COUNT(*) FROM T")).toInt(), 5);
        // Looks for all files that begin with the database's base name, so a leftover backup or a
        // restored copy would appear here.
        const QStringList kalan = QDir(QFileInfo(vt.filePath()).path())
                                      .entryList({QFileInfo(vt.filePath()).completeBaseName() + QStringLiteral("*")},
                                                 QDir::Files);
        EXPECT_EQ(kalan, QStringList{QFileInfo(vt.filePath()).fileName()});
    }
}

} // namespace
