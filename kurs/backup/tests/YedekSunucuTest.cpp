// Backup and restore on the test run's Firebird server, through the program's
// runner and windows, checked against the server's own gbak.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QUuid>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekPencereleri.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"

using kurs::backup::GeriYuklemeSonucu;
using kurs::backup::geriYukle;
using kurs::backup::kayitlariListele;
using kurs::backup::otomatikYedekKontrol;
using kurs::backup::yedekAl;
using platform::db::ConnectionParams;
using platform::db::Database;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::db::testing::testServer;

namespace {

// Row count and digest of one table. The defaulted comparison lets two whole databases be compared
// as maps, so a missing table shows up as well as a changed row.
struct TabloOzeti {
    qint64 satir = 0;
    QByteArray ozet;
    bool operator==(const TabloOzeti&) const = default;
};

// Every user table's row count and a checksum of its rows (order aside).
QMap<QString, TabloOzeti> tabloOzetleri(const ConnectionParams& params)
{
    Database db;
    db.attach(params);
    QMap<QString, TabloOzeti> sonuc;
    {
        // The inner block destroys the statements and the transaction before the connection is
        // detached below.
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        QStringList tablolar;
        platform::db::Statement q(tr);
        // System flag 0 leaves out Firebird's own tables, and a null view BLR leaves out views.
        // TRIM is needed because the catalogue pads its names with blanks.
        q.setSql(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"));
        q.execute();
        while (q.fetch())
            tablolar << q.value(0).toString();
        for (const QString& t : tablolar) {
            platform::db::Statement s(tr);
            // The name goes in unquoted, so this relies on tables with plain upper-case names.
            s.setSql(QStringLiteral("SELECT * FROM ") + t);
            s.execute();
            QStringList satirlar;
            while (s.fetch()) {
                QStringList alanlar;
                for (int i = 0; i < s.columnCount(); ++i)
                    alanlar << s.value(i).toString();
                // The unit separator between fields, and the record separator between rows below,
                // keep the boundaries in the digest: "ab" and "c" must not hash like "a" and "bc".
                satirlar << alanlar.join(QChar(0x1f));
            }
            // Without ORDER BY the server may return rows in another order after a restore, so
            // they are sorted before hashing.
            satirlar.sort();
            sonuc[t] = {satirlar.size(),
                        QCryptographicHash::hash(satirlar.join(QChar(0x1e)).toUtf8(), QCryptographicHash::Sha256)};
        }
    }
    db.detach();
    return sonuc;
}

platform::db::ServiceParams sunucuServisi()
{
    // As the main form sets up the component: the runs go over the encrypted wire.
    const auto& s = testServer();
    // servisHesabi decides on the encryption entries from the service manager's name, so the host
    // and port have to be part of what it is given.
    return kurs::backup::servisHesabi({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + s.password},
                        platform::db::serviceManagerName(s.host, s.port));
}

QString yeniKlasor(const QString& ad)
{
    // The UUID suffix keeps repeated calls with the same name apart, so no test meets the files of
    // another.
    const QString yol = QDir(testServer().dir).filePath(ad + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128));
    QDir().mkpath(yol);
    return yol;
}

// Gives each test a freshly seeded database in m_kurs. Tests that restore over a database or back
// one up from an installation folder work on a file made by kopyala, so the seeded one stays as it
// was.
class YedekSunucu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        // The automatic backup test builds a window, which needs an application object first.
        platform::ui::testing::testApplication();
        kurs::data::testing::createTestMainDatabase(m_kurs);
        // A seeded installation: students, movements, look-up rows, cash boxes and settings.
        platform::db::Transaction tr(m_kurs.db());
        // Five rows for each of these tables. The tests count on the five students: a restore has
        // to bring back 5 after one has been deleted.
        for (int i = 1; i <= 5; ++i) {
            const QString k = QString::number(i);
            kurs::data::testing::insertRepresentativeRow(tr, "OGRENCI", {{"BLOGRKODU", k}, {"ADI", "'Öğrenci " + k + "'"}});
            kurs::data::testing::insertRepresentativeRow(tr, "ODEME", {{"BLODEMEKODU", k}});
            kurs::data::testing::insertRepresentativeRow(tr, "GENELKAYIT", {{"BLGKKODU", k}});
        }
        kurs::data::testing::insertRepresentativeRow(tr, "KASA", {{"BLKODU", "1"}});
        // Every installation has its settings row: a restore checks for it.
        kurs::data::testing::insertRepresentativeRow(tr, "AYAR", {{"BLAYARKODU", "1"}});
        // The tests look at the data through other connections, which see these rows only once
        // they are committed.
        tr.commit();
    }
    ConnectionParams baglanti(const QString& yol) const
    {
        // Keeps the account and settings of the seeded database and changes just the database,
        // whose file path databaseName turns into the name used for connecting.
        ConnectionParams p = m_kurs.params();
        p.database = testServer().databaseName(yol);
        return p;
    }

    // A copy of the seeded database as KURS.FDB in a data folder of its own.
    QString kopyala()
    {
        const QString veri = QDir(yeniKlasor("kurulum")).filePath("Veritabani");
        QDir().mkpath(veri);
        // The file is copied from outside the server, so this connection is closed first: pages
        // still held in memory would otherwise be absent from the copy. The check allows for a
        // connection that is already closed.
        if (m_kurs.db().isAttached())
            m_kurs.db().detach();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_TRUE(QFile::copy(m_kurs.filePath(), QDir(veri).filePath("KURS.FDB")));
        return veri;
    }
    void dusur(const QString& yol)
    {
        // Firebird drops a database through a connection to it and refuses while others are
        // attached, so callers must have closed theirs.
        Database d;
        d.attach(baglanti(yol));
        d.drop();
    }

    ScratchDatabase m_kurs{Engine::Server, QStringLiteral("KURS")};
};

} // namespace

// The backup's service account: a server's service manager is reached with
// SRP and an encrypted wire, as the database connections are; the embedded
// engine of this process needs no such entries.
TEST(YedekServisHesabi, AServersServiceManagerGetsTheEncryptedWire)
{
    const QStringList params{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=gizli")};
    // A bare service_mgr names the engine of this process. A host in front of the colon, with or
    // without a port, makes it a server and brings in the encryption entries.
    const struct {
        const char* yonetici;
        bool sifreli;
    } durumlar[] = {
        {"service_mgr", false},
        {"127.0.0.1/3051:service_mgr", true},
        {"sunucu:service_mgr", true},
    };
    for (const auto& d : durumlar) {
        const platform::db::ServiceParams s = kurs::backup::servisHesabi(params, QString::fromLatin1(d.yonetici));
        EXPECT_EQ(s.serviceManager, QString::fromLatin1(d.yonetici));
        EXPECT_EQ(s.user, QStringLiteral("SYSDBA"));
        EXPECT_EQ(s.password, QStringLiteral("gizli"));
        // Both entries are compared with the flag, so the test fails if one is missing for a
        // server and also if one turns up for the embedded engine.
        EXPECT_EQ(s.config.contains(QStringLiteral("WireCrypt = Required")), d.sifreli) << d.yonetici;
        EXPECT_EQ(s.config.contains(QStringLiteral("AuthClient = Srp")), d.sifreli) << d.yonetici;
    }
}

TEST_F(YedekSunucu, ABackupRestoresIntoANewFileWithEveryRowAndGbakReadsIt)
{
    const auto kaynakOzet = tabloOzetleri(m_kurs.params());
    // Guards the comparisons further down: two empty maps would be equal and prove nothing.
    ASSERT_EQ(kaynakOzet.value("OGRENCI").satir, 5);

    kurs::backup::YedekIstegi istek;
    istek.servis = sunucuServisi();
    istek.dosyalar = {m_kurs.filePath()};
    // Only the parent folder exists at this point; the set folder with the stamp is left for the
    // backup to create.
    istek.yedekKlasoru = QDir(yeniKlasor("yedek")).filePath("20240520_0930");
    istek.kaynak = QFileInfo(m_kurs.filePath()).path();
    istek.tur = kurs::backup::kManuelYedekleme;
    istek.kayitKlasoru = yeniKlasor("BACKUPINF");
    QStringList satirlar;
    // Collects the progress lines of the run, which are searched for the password below.
    istek.satir = [&](const QString& s) { satirlar << s; };
    const kurs::backup::YedekSonucu sonuc = yedekAl(istek);
    ASSERT_TRUE(sonuc.basarili) << sonuc.mesaj.toStdString();
    EXPECT_EQ(sonuc.mesaj, QString::fromUtf8("Yedekleme işlemi tamamlandı..."));
    EXPECT_GT(satirlar.size(), 5);
    for (const QString& s : std::as_const(satirlar))
        EXPECT_FALSE(s.contains(istek.servis.password));
    const QString ibk = QDir(istek.yedekKlasoru).filePath(kurs::backup::yedekDosyaAdi(m_kurs.filePath()));
    ASSERT_TRUE(QFile::exists(ibk));
    // The record is kept twice: in the set folder, under a name taken from the folder's stamp, and
    // in kayitKlasoru, which the listing below reads.
    EXPECT_TRUE(QFile::exists(QDir(istek.yedekKlasoru).filePath("BACKUP_20240520_0930.IBD")));
    const kurs::backup::KayitListesi liste = kayitlariListele(istek.kayitKlasoru);
    ASSERT_EQ(liste.kayitlar.size(), 1);
    EXPECT_EQ(liste.kayitlar[0].hedef, istek.yedekKlasoru);

    // The program's restore into a new data folder.
    kurs::backup::GeriYuklemeIstegi geri;
    geri.servis = sunucuServisi();
    geri.yedekDosyalari = {ibk};
    geri.veriKlasoru = yeniKlasor("veri");
    // The restore is given file paths but reaches the databases through the server, so it asks
    // this callback for the name to connect with.
    geri.baglantiAdi = [](const QString& yol) { return testServer().databaseName(yol); };
    QStringList geriSatirlar;
    geri.satir = [&](const QString& s) { geriSatirlar << s; };
    const GeriYuklemeSonucu g = geriYukle(geri);
    ASSERT_TRUE(g.basarili) << g.mesaj.toStdString();
    const QString hedef = kurs::backup::geriYuklemeHedefi(geri.veriKlasoru, ibk);
    EXPECT_TRUE(hedef.endsWith(".FDB"));
    // The engine closes a verbose restore with a line ending in "going home". One backup file must
    // give exactly one such line, which shows that the output was passed on to its end without
    // repeats.
    EXPECT_EQ(geriSatirlar.filter("going home").size(), 1);
    // Equal maps mean the same tables, row counts and contents as the summary taken before the
    // backup.
    EXPECT_EQ(tabloOzetleri(baglanti(hedef)), kaynakOzet);

    // The server's own gbak restores the same file.
    const QString gbakHedef = QDir(geri.veriKlasoru).filePath("GBAK.FDB");
    QProcess gbak;
    // setProcessEnvironment replaces the whole environment, so the account is added to a copy of
    // the current one. gbak reads ISC_USER and ISC_PASSWORD, which keeps the password off its
    // command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ISC_USER", "SYSDBA");
    env.insert("ISC_PASSWORD", testServer().password);
    gbak.setProcessEnvironment(env);
    // The -c switch creates a new database and fails if the target exists, hence a file name of
    // its own beside the program's restore.
    gbak.start("/usr/bin/gbak", {"-c", ibk, testServer().databaseName(gbakHedef)});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAllStandardError().toStdString();
    EXPECT_EQ(tabloOzetleri(baglanti(gbakHedef)), kaynakOzet);

    dusur(hedef);
    dusur(gbakHedef);
}

TEST_F(YedekSunucu, ARestoreOverADatabaseInUseIsRefusedAndLeavesItInPlace)
{
    const QString veri = kopyala();
    const QString canli = QDir(veri).filePath("KURS.FDB");
    // No source, record folder or line callback is set here, and the backup has to succeed without
    // them.
    kurs::backup::YedekIstegi istek;
    istek.servis = sunucuServisi();
    istek.dosyalar = {canli};
    istek.yedekKlasoru = QDir(yeniKlasor("yedek")).filePath("20240520_0930");
    istek.tur = kurs::backup::kManuelYedekleme;
    ASSERT_TRUE(yedekAl(istek).basarili);
    // Makes the live database differ from its backup: 4 students now against 5 in the backup. The
    // counts below tell which of the two is in place.
    platform::db::testing::runCommitted(baglanti(canli), {"DELETE FROM OGRENCI WHERE BLOGRKODU = 1"});

    kurs::backup::GeriYuklemeIstegi geri;
    geri.servis = sunucuServisi();
    geri.yedekDosyalari = {QDir(istek.yedekKlasoru).filePath("KURS.IBK")};
    geri.veriKlasoru = veri;
    geri.baglantiAdi = [](const QString& yol) { return testServer().databaseName(yol); };
    {
        // A second open connection plays another desk working in the database while the restore is
        // asked for.
        Database baskaMasa;
        baskaMasa.attach(baglanti(canli));
        const GeriYuklemeSonucu g = geriYukle(geri);
        EXPECT_FALSE(g.basarili);
        EXPECT_EQ(g.mesaj, kurs::backup::kullanimdaMesaji(canli));
        // Still 4 students: the refused restore has neither removed the live file nor put the
        // backup in its place.
        EXPECT_EQ(tabloOzetleri(baglanti(canli)).value("OGRENCI").satir, 4);
        baskaMasa.detach();
    }
    // The same request goes through once the other connection is gone, and the deleted student is
    // back.
    const GeriYuklemeSonucu g = geriYukle(geri);
    EXPECT_TRUE(g.basarili) << g.mesaj.toStdString();
    EXPECT_EQ(tabloOzetleri(baglanti(canli)).value("OGRENCI").satir, 5);
    dusur(canli);
}

TEST_F(YedekSunucu, TheAutomaticBackupOfANewInstallationRunsOnceADayAndSaysSo)
{
    const QString veri = kopyala();
    const QString kurulum = QFileInfo(veri).path();

    // Set up like an installation: data, backup and record folders and the state file lie under
    // one folder. The window below takes its settings from this component.
    kurs::backup::TVNIBYedek bilesen;
    bilesen.DBUzanti = "FDB";
    bilesen.KaynakDizin = veri;
    bilesen.HedefDizin = QDir(kurulum).filePath("Yedek");
    bilesen.YedekBilgiDizini = QDir(kurulum).filePath("Data/BACKUPINF");
    bilesen.Params = {"user_name=SYSDBA", "password=" + testServer().password};
    bilesen.ServisYoneticisi = sunucuServisi().serviceManager;
    const QString vnk = QDir(kurulum).filePath("Yedek.VNK");

    QStringList gosterilen;
    // Stands for the window the program would open: a new one for each run, whose final label is
    // kept so that the number of runs and the text shown can both be checked.
    const auto oto = [&] {
        kurs::backup::TVnIBOtoYedekF f(bilesen);
        f.OtoYedekle();
        gosterilen << f.LabelDurum->text();
        EXPECT_FALSE(f.LabelDurum->text().contains(testServer().password));
        return f.sonuc;
    };
    const QDateTime simdi = QDateTime::currentDateTime();
    // There is no state file yet, so the backup counts as due and the callback must run.
    auto r = otomatikYedekKontrol(true, 0, vnk, simdi, oto);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->basarili) << r->mesaj.toStdString();
    // A single entry shows that the callback ran once and that the window ended with the success
    // text.
    EXPECT_EQ(gosterilen, QStringList{QString::fromUtf8("Yedekleme işlemi tamamlandı...")});
    const QStringList setler = QDir(bilesen.HedefDizin).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(setler.size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(bilesen.HedefDizin).filePath(setler[0] + "/KURS.IBK")));
    EXPECT_EQ(kayitlariListele(bilesen.YedekBilgiDizini).kayitlar.size(), 1);
    // Later the same day: not due.
    EXPECT_FALSE(otomatikYedekKontrol(true, 0, vnk, simdi.addSecs(60), oto));

    // A second automatic run within the same minute makes a set of its own.
    oto();
    // Calling the callback directly passes by the due check. The second run finds its folder name
    // taken and gets a suffix, or a new stamp if the minute has turned; both ways there are two
    // folders.
    EXPECT_EQ(QDir(bilesen.HedefDizin).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 2);

    dusur(QDir(veri).filePath("KURS.FDB"));
}
