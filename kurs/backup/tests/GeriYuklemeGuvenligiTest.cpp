// A restore never destroys the live data: a backup that is no backup, or
// one cut short, leaves the database as it was; a good one replaces it only
// after the restored copy was checked; the live data are backed up first.
// On the embedded engine, on the test run's server with the sets on its disk,
// and with the sets kept here and streamed through the service connection.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QCheckBox>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QPushButton>
#include <QLabel>
#include <QUuid>

#include "kurs/backup/VNIBYedek.h"
#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekPencereleri.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TcpRelay.h"
#include "platform/ui/testing/LongestEventGap.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::backup::DegisimSonucu;
using kurs::backup::GeriYuklemeIstegi;
using kurs::backup::GeriYuklemeSonucu;
using kurs::backup::TVNIBRestoreF;
using kurs::backup::TVNIBYedek;
using kurs::backup::UzakDegisim;
using kurs::backup::YedekIstegi;
using kurs::backup::YedekSonucu;
using kurs::backup::geriYukle;
using kurs::backup::kGeriYuklemeTamamlandi;
using kurs::backup::kManuelYedekleme;
using kurs::backup::kayitlariListele;
using kurs::backup::yedekAl;
using platform::db::ConnectionParams;
using platform::db::Database;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::db::testing::testServer;
using platform::ui::ScriptedDialogPresenter;
using platform::ui::testing::LongestEventGap;

namespace {

constexpr int kOgrenciSayisi = 3000;

enum class Kip { Embedded, Server, Akis };

class GeriYuklemeGuvenligi : public ::testing::TestWithParam<Kip> {
  protected:
    Engine motor() const { return GetParam() == Kip::Embedded ? Engine::Embedded : Engine::Server; }
    bool akis() const { return GetParam() == Kip::Akis; }

    void SetUp() override
    {
        if (motor() == Engine::Server) {
            KURS_REQUIRE_SERVER();
            m_tmp = std::make_unique<QTemporaryDir>(testServer().dir + QStringLiteral("/geri-XXXXXX"));
            QFile::setPermissions(m_tmp->path(), QFileDevice::Permissions(0x7777));
        } else {
            m_tmp = std::make_unique<QTemporaryDir>();
        }
        ASSERT_TRUE(m_tmp->isValid());
        platform::ui::testing::testApplication();
        m_kurs = std::make_unique<ScratchDatabase>(motor(), QStringLiteral("KURS"));
        kurs::data::testing::createTestMainDatabase(*m_kurs);
        {
            platform::db::Transaction tr(m_kurs->db());
            kurs::data::testing::insertRepresentativeRow(tr, "AYAR", {{"BLAYARKODU", "1"}, {"KURSADIUZUN", "'Deneme Kursu'"}});
            kurs::data::testing::insertRepresentativeRow(tr, "OGRENCI", {{"BLOGRKODU", "1"}});
            platform::db::Statement s(tr);
            // Enough students that the rows, not the table definitions, fill most of the backup.
            s.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= %1) DO BEGIN "
                                    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISADRESI) VALUES (:I, "
                                    "'Öğrenci ' || :I, 'Soyadı ' || :I, LPAD('', 140, 'Adres ' || :I)); "
                                    "I = I + 1; END END")
                         .arg(kOgrenciSayisi));
            s.execute();
            tr.commit();
        }
        m_veri = QDir(m_tmp->path()).filePath(QStringLiteral("Veritabani"));
        // Streamed sets are kept in a folder of this machine that the server is never told of.
        m_yerel = akis() ? m_yerelKlasor.path() : m_tmp->path();
        m_yedek = QDir(m_yerel).filePath(QStringLiteral("Yedek"));
        m_kayit = QDir(m_yerel).filePath(QStringLiteral("BACKUPINF"));
        QDir().mkpath(m_veri);
        QFile::setPermissions(m_veri, QFileDevice::Permissions(0x7777));
        m_kurs->db().detach();
        ASSERT_TRUE(QFile::copy(m_kurs->filePath(), canli()));
    }

    QString canli() const { return QDir(m_veri).filePath(QStringLiteral("KURS.FDB")); }
    QString baglantiAdi(const QString& yol) const
    {
        return motor() == Engine::Server ? testServer().databaseName(yol) : yol;
    }
    platform::db::ServiceParams servis() const
    {
        if (motor() == Engine::Server)
            return kurs::backup::servisHesabi({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + testServer().password},
                                platform::db::serviceManagerName(testServer().host, testServer().port));
        return kurs::backup::servisHesabi({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=x")},
                            QStringLiteral("service_mgr"));
    }
    ConnectionParams baglanti(const QString& yol) const
    {
        ConnectionParams p = m_kurs->params();
        p.database = baglantiAdi(yol);
        return p;
    }
    void runCommittedOnLive(const char* sql) const
    {
        platform::db::testing::runCommitted(baglanti(canli()), {QString::fromUtf8(sql)});
    }
    QVariant deger(const QString& sql) const { return platform::db::testing::valueSeen(baglanti(canli()), sql); }

    // A backup of the live database, as the backup window takes it; its KURS.IBK.
    QString yedekAlindi()
    {
        YedekIstegi istek;
        istek.servis = servis();
        istek.akisla = akis();
        istek.dosyalar = {canli()};
        istek.yedekKlasoru = QDir(m_yedek).filePath(QStringLiteral("20240520_0930"));
        istek.kaynak = m_veri;
        istek.tur = kManuelYedekleme;
        istek.kayitKlasoru = m_kayit;
        const YedekSonucu r = yedekAl(istek);
        EXPECT_TRUE(r.basarili) << r.mesaj.toStdString();
        return QDir(istek.yedekKlasoru).filePath(QStringLiteral("KURS.IBK"));
    }
    // The component as the main form sets it up for this installation.
    void bileseniKur(TVNIBYedek& bilesen) const
    {
        bilesen.DBUzanti = QStringLiteral("FDB");
        bilesen.KaynakDizin = m_veri;
        bilesen.HedefDizin = m_yedek;
        bilesen.YedekBilgiDizini = m_kayit;
        const platform::db::ServiceParams s = servis();
        bilesen.Params = {QStringLiteral("user_name=") + s.user, QStringLiteral("password=") + s.password};
        bilesen.ServisYoneticisi = s.serviceManager;
        bilesen.BaglantiAdi = [this](const QString& yol) { return baglantiAdi(yol); };
        bilesen.AkisIle = akis();
    }
    // Shows the restore window and picks the one set this fixture backed up.
    static void tekSetiSec(TVNIBRestoreF& f)
    {
        f.show();
        ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
        QTreeWidgetItem* satir = f.ListView1->topLevelItem(0);
        QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, f.ListView1->visualItemRect(satir).center());
    }
    GeriYuklemeIstegi istek(const QString& ibk) const
    {
        GeriYuklemeIstegi g;
        g.servis = servis();
        g.akisla = akis();
        g.yedekDosyalari = {ibk};
        g.veriKlasoru = m_veri;
        g.baglantiAdi = [this](const QString& yol) { return baglantiAdi(yol); };
        return g;
    }

    std::unique_ptr<QTemporaryDir> m_tmp; // the server's side: the data folder
    QTemporaryDir m_yerelKlasor;
    std::unique_ptr<ScratchDatabase> m_kurs;
    QString m_veri, m_yerel, m_yedek, m_kayit;
};

void kes(const QString& yol, qint64 boy)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(boy));
}

void rastgeleYaz(const QString& yol, qint64 boy)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QByteArray b(boy, Qt::Uninitialized);
    for (qsizetype i = 0; i < b.size(); ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    f.write(b);
}

// The last line of a streamed restore of `ibk`: the whole file crossed, and
// the job let its service connection go before it was told.
bool sonAkisSatiri(const QString& satir, const QString& ibk)
{
    return satir.endsWith(QLocale(QLocale::Turkish).toString(QFileInfo(ibk).size() / 1024) +
                          QString::fromUtf8(" KB gönderildi"));
}

// Drives an automatic backup or restore window shown on its own: once its
// "İptal" shows, Esc is tried (the window must stay) and "İptal" clicked.
// Returns when its job has ended, or when it closed itself (done, never cancelled).
template <typename Pencere> void iptalEdilene(Pencere& f, bool& gorunurdu, bool& escSonrasiAcik)
{
    QTimer dugme;
    QObject::connect(&dugme, &QTimer::timeout, [&] {
        if (gorunurdu || !f.BitBtnIptal->isVisible() || !f.BitBtnIptal->isEnabled())
            return;
        gorunurdu = true;
        QTest::keyClick(&f, Qt::Key_Escape);
        escSonrasiAcik = f.isVisible();
        QTest::mouseClick(f.BitBtnIptal, Qt::LeftButton);
    });
    dugme.start(20);
    f.show(); // the job starts once the window shows
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.Timer1->isActive() || (gorunurdu && !f.isSuruyor()); }, 180000));
}

std::string kipAdi(const ::testing::TestParamInfo<Kip>& info)
{
    return info.param == Kip::Embedded ? "Embedded" : info.param == Kip::Server ? "Server" : "Streamed";
}

} // namespace

// A backup file that is not one, and one cut short: the live database stays
// as it was, online, with every row; no restored copy is left beside it; the
// message says what failed.
TEST_P(GeriYuklemeGuvenligi, ABrokenBackupLeavesTheLiveDatabaseUntouched)
{
    const QString ibk = yedekAlindi();
    const qint64 tamBoy = QFileInfo(ibk).size();
    ASSERT_GT(tamBoy, 100000);
    runCommittedOnLive("UPDATE OGRENCI SET ADI = 'Canlı' WHERE BLOGRKODU = 7");

    const struct {
        const char* ad;
        std::function<void(const QString&)> boz;
    } durumlar[] = {
        {"rastgele", [](const QString& y) { rastgeleYaz(y, 300000); }},
        {"yarisi", [tamBoy](const QString& y) { kes(y, tamBoy * 54 / 100); }},
        {"sonu eksik", [tamBoy](const QString& y) { kes(y, tamBoy - 2000); }},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const QString bozuk = QDir(m_yerel).filePath(QStringLiteral("bozuk/KURS.IBK"));
        QDir().mkpath(QFileInfo(bozuk).path());
        QFile::remove(bozuk);
        ASSERT_TRUE(QFile::copy(ibk, bozuk));
        d.boz(bozuk);
        const GeriYuklemeSonucu r = geriYukle(istek(bozuk));
        EXPECT_FALSE(r.basarili);
        EXPECT_NE(r.mesaj, kGeriYuklemeTamamlandi);
        EXPECT_TRUE(r.mesaj.contains(QStringLiteral("KURS"))) << r.mesaj.toStdString();
        // The engine's words come after a Turkish sentence that says what happened.
        static const QRegularExpression turkceOnce(
            QString::fromUtf8("geri yüklenemedi: (Dosya bir veritabanı yedeği|[Yy]edek dosyası|geri yüklenen "
                              "kopya|Veritabanı sunucusu)"));
        EXPECT_TRUE(turkceOnce.match(r.mesaj).hasMatch()) << r.mesaj.toStdString();
        EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
        EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);
        EXPECT_EQ(deger("SELECT ADI FROM OGRENCI WHERE BLOGRKODU = 7").toString(), QString::fromUtf8("Canlı"));
        EXPECT_EQ(deger("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE").toInt(), 0);
    }
}

// A good backup replaces the live database with every row of the backup, online.
TEST_P(GeriYuklemeGuvenligi, AGoodBackupReplacesTheLiveDatabaseOnline)
{
    const QString ibk = yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    QStringList satirlar;
    GeriYuklemeIstegi g = istek(ibk);
    g.satir = [&](const QString& s) { satirlar << s; };
    const GeriYuklemeSonucu r = geriYukle(g);
    ASSERT_TRUE(r.basarili) << r.mesaj.toStdString();
    EXPECT_EQ(r.mesaj, kGeriYuklemeTamamlandi);
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);
    EXPECT_EQ(deger("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE").toInt(), 0);
    EXPECT_EQ(deger("SELECT KURSADIUZUN FROM AYAR").toString(), QStringLiteral("Deneme Kursu"));
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
}

// A live KURS.FDB cut to half cannot be backed up first (nothing reads it as
// a database): the restore goes on, puts the backup's database in its place
// and keeps the damaged file aside byte for byte, saying where.
TEST_P(GeriYuklemeGuvenligi, ALiveDatabaseCutToHalfIsRestoredAndKeptAsideAsItWas)
{
    const QString ibk = yedekAlindi();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !platform::db::testing::fileHeldOpen(canli()); }, 10000));
    const qint64 yarisi = QFileInfo(canli()).size() / 2;
    kes(canli(), yarisi);
    struct stat bozuk {};
    ASSERT_EQ(::stat(QFile::encodeName(canli()).constData(), &bozuk), 0);
    GeriYuklemeIstegi g = istek(ibk);
    g.guvenlikKlasoru = QDir(m_yedek).filePath(QStringLiteral("GeriYuklemeOncesi_20240521_1000"));
    g.kayitKlasoru = m_kayit;
    const GeriYuklemeSonucu r = geriYukle(g);
    ASSERT_TRUE(r.basarili) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);
    EXPECT_EQ(deger("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE").toInt(), 0);

    const QStringList kenarda = QDir(m_veri).entryList({QStringLiteral("KURS.FDB.bozuk_*")}, QDir::Files);
    ASSERT_EQ(kenarda.size(), 1) << QDir(m_veri).entryList(QDir::Files).join(u',').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^KURS\\.FDB\\.bozuk_\\d{8}_\\d{6}$")).match(kenarda.first()).hasMatch())
        << kenarda.first().toStdString();
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), (QStringList{QStringLiteral("KURS.FDB"), kenarda.first()}));
    const QString kenar = QDir(m_veri).filePath(kenarda.first());
    // The very file that was cut, whatever the engine wrote into it while it
    // found that it could not be read through.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kenar).constData(), &st), 0);
    EXPECT_EQ(st.st_ino, bozuk.st_ino);
    EXPECT_EQ(QFileInfo(kenar).size(), yarisi);
    EXPECT_EQ(r.kenaraAlinanlar, QStringList{kenar});
    EXPECT_EQ(r.mesaj, QString::fromUtf8("Geri Yükleme işlemi tamamlandı...\r\n"
                                         "Veritabanı olarak açılamayan KURS.FDB olduğu gibi kenara alındı: ") +
                           kenar);
    // Nothing else of the set was there to back up: no safety set of nothing.
    EXPECT_TRUE(r.guvenlikYedegi.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(g.guvenlikKlasoru));
}

// A client cannot keep a file of the server's disk aside (the server's
// machine switches its set): it is refused before anything changed and sent
// to the server's machine, whose restore keeps the file.
TEST_P(GeriYuklemeGuvenligi, AClientsRestoreOverACutLiveDatabaseIsSentToTheServersMachine)
{
    if (motor() == Engine::Embedded)
        GTEST_SKIP() << "a client works through a server";
    struct SunucuMakinesi : UzakDegisim {
        int degisim = 0;
        QString biletAl(const std::function<kurs::backup::SunucuProgrami()>&, QString&) override
        {
            return QStringLiteral("0123456789abcdef0123456789abcdef");
        }
        QList<qint64> kendiBaglantilari() const override { return {}; }
        DegisimSonucu degistir(const QString&) override
        {
            ++degisim;
            return {};
        }
    };
    const QString ibk = yedekAlindi();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !platform::db::testing::fileHeldOpen(canli()); }, 10000));
    const qint64 yarisi = QFileInfo(canli()).size() / 2;
    kes(canli(), yarisi);
    GeriYuklemeIstegi g = istek(ibk);
    auto makine = std::make_shared<SunucuMakinesi>();
    g.uzak = makine;
    g.guvenlikKlasoru = QDir(m_yedek).filePath(QStringLiteral("GeriYuklemeOncesi_20240521_1000"));
    g.kayitKlasoru = m_kayit;
    const GeriYuklemeSonucu r = geriYukle(g);
    EXPECT_FALSE(r.basarili);
    EXPECT_EQ(r.mesaj, QString::fromUtf8("Geri yükleme başlatılamadı: KURS.FDB sunucuda var ama veritabanı olarak "
                                         "açılamıyor. Bu dosyanın olduğu gibi kenara alınabilmesi için geri "
                                         "yüklemeyi sunucu bilgisayarındaki Dado'dan yapınız.\r\n"
                                         "Canlı veritabanına dokunulmadı."));
    EXPECT_EQ(makine->degisim, 0);
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
    EXPECT_EQ(QFileInfo(canli()).size(), yarisi);
    EXPECT_FALSE(QFileInfo::exists(g.guvenlikKlasoru));
}

// The same with DOSYA.FDB whole beside it: that one is backed up into the
// safety set first, and both change together.
TEST_P(GeriYuklemeGuvenligi, TheWholeFileOfASetWithACutOneIsBackedUpFirstAndBothChange)
{
    const QString dosyaCanli = QDir(m_veri).filePath(QStringLiteral("DOSYA.FDB"));
    {
        ScratchDatabase dosya(motor(), QStringLiteral("DOSYA"));
        dosya.create();
        platform::db::testing::runCommitted(dosya.params(), {QStringLiteral("CREATE TABLE DOSYA (AD VARCHAR(10))")});
        platform::db::testing::runCommitted(dosya.params(), {QStringLiteral("INSERT INTO DOSYA VALUES ('Yedekteki')")});
        dosya.db().detach();
        ASSERT_TRUE(QFile::copy(dosya.filePath(), dosyaCanli));
    }
    YedekIstegi y;
    y.servis = servis();
    y.akisla = akis();
    y.dosyalar = {canli(), dosyaCanli};
    y.yedekKlasoru = QDir(m_yedek).filePath(QStringLiteral("20240520_0930"));
    y.kaynak = m_veri;
    y.tur = kManuelYedekleme;
    y.kayitKlasoru = m_kayit;
    ASSERT_TRUE(yedekAl(y).basarili);
    platform::db::testing::runCommitted(baglanti(dosyaCanli), {QStringLiteral("UPDATE DOSYA SET AD = 'Simdiki'")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !platform::db::testing::fileHeldOpen(canli()); }, 10000));
    kes(canli(), QFileInfo(canli()).size() / 2);

    GeriYuklemeIstegi g = istek(QDir(y.yedekKlasoru).filePath(QStringLiteral("KURS.IBK")));
    g.yedekDosyalari << QDir(y.yedekKlasoru).filePath(QStringLiteral("DOSYA.IBK"));
    g.guvenlikKlasoru = QDir(m_yedek).filePath(QStringLiteral("GeriYuklemeOncesi_20240521_1000"));
    g.kayitKlasoru = m_kayit;
    const GeriYuklemeSonucu r = geriYukle(g);
    ASSERT_TRUE(r.basarili) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);
    EXPECT_EQ(platform::db::testing::valueSeen(baglanti(dosyaCanli), "SELECT AD FROM DOSYA").toString(),
              QStringLiteral("Yedekteki"));
    const QStringList kenarda = QDir(m_veri).entryList({QStringLiteral("KURS.FDB.bozuk_*")}, QDir::Files);
    ASSERT_EQ(kenarda.size(), 1);
    EXPECT_EQ(r.mesaj, QString::fromUtf8("Geri Yükleme işlemi tamamlandı...\r\n"
                                         "Veritabanı olarak açılamayan KURS.FDB olduğu gibi kenara alındı: ") +
                           QDir(m_veri).filePath(kenarda.first()));
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files),
              (QStringList{QStringLiteral("DOSYA.FDB"), QStringLiteral("KURS.FDB"), kenarda.first()}));

    // The safety set holds what could be read, and is listed for a later restore.
    ASSERT_EQ(r.guvenlikYedegi, g.guvenlikKlasoru);
    EXPECT_EQ(QDir(g.guvenlikKlasoru).entryList({QStringLiteral("*.IBK")}, QDir::Files),
              QStringList{QStringLiteral("DOSYA.IBK")});
    const QString eskiVeri = QDir(m_tmp->path()).filePath(QStringLiteral("eski"));
    QDir().mkpath(eskiVeri);
    QFile::setPermissions(eskiVeri, QFileDevice::Permissions(0x7777));
    GeriYuklemeIstegi geri = istek(QDir(g.guvenlikKlasoru).filePath(QStringLiteral("DOSYA.IBK")));
    geri.veriKlasoru = eskiVeri;
    ASSERT_TRUE(geriYukle(geri).basarili);
    const QString eski = QDir(eskiVeri).filePath(QStringLiteral("DOSYA.FDB"));
    EXPECT_EQ(platform::db::testing::valueSeen(baglanti(eski), "SELECT AD FROM DOSYA").toString(),
              QStringLiteral("Simdiki"));
    QFile::remove(eski);
    QStringList turler;
    for (const kurs::backup::YedekKaydi& k : kayitlariListele(m_kayit).kayitlar)
        turler << k.tur;
    EXPECT_TRUE(turler.contains(kurs::backup::kGeriYuklemeOncesiYedek)) << turler.join(u',').toStdString();
}

// The restore window asks once, naming the backup's date and the database it
// replaces; No changes nothing. Yes first backs the live data up into a set
// of their own, listed for a later restore, then restores.
TEST_P(GeriYuklemeGuvenligi, TheWindowAsksOnceAndBacksTheLiveDataUpFirst)
{
    yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");

    TVNIBYedek bilesen;
    bileseniKur(bilesen);

    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    TVNIBRestoreF f(bilesen, {});
    f.show();
    ASSERT_EQ(f.ListView1->topLevelItemCount(), 1);
    QTreeWidgetItem* satir = f.ListView1->topLevelItem(0);
    const auto geriYukleTikla = [&] {
        QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {},
                          f.ListView1->visualItemRect(satir).center());
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    };

    presenter.answerMessage(platform::ui::mrNo);
    geriYukleTikla();
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    const auto soru = presenter.shown(ScriptedDialogPresenter::Kind::Message).first();
    EXPECT_EQ(soru.caption, QStringLiteral("Soru"));
    EXPECT_TRUE(soru.text.contains(satir->text(1) + QLatin1Char(' ') + satir->text(2))) << soru.text.toStdString();
    EXPECT_TRUE(soru.text.contains(canli())) << soru.text.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    EXPECT_EQ(QDir(m_yedek).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    geriYukleTikla();
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_TRUE(f.LabelDurum->text().startsWith(kGeriYuklemeTamamlandi)) << f.LabelDurum->text().toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);

    // The safety set: named so, recorded, and holding the data as they were.
    const QStringList guvenlik =
        QDir(m_yedek).entryList({kurs::backup::kGeriYuklemeOncesiKlasoru + QLatin1Char('*')}, QDir::Dirs);
    ASSERT_EQ(guvenlik.size(), 1);
    EXPECT_TRUE(f.LabelDurum->text().contains(guvenlik.first()));
    QStringList turler;
    for (const kurs::backup::YedekKaydi& k : kayitlariListele(m_kayit).kayitlar)
        turler << k.tur;
    EXPECT_TRUE(turler.contains(kurs::backup::kGeriYuklemeOncesiYedek)) << turler.join(u',').toStdString();
    const QString eskiVeri = QDir(m_tmp->path()).filePath(QStringLiteral("eski"));
    QDir().mkpath(eskiVeri);
    QFile::setPermissions(eskiVeri, QFileDevice::Permissions(0x7777));
    GeriYuklemeIstegi g = istek(QDir(m_yedek).filePath(guvenlik.first() + QStringLiteral("/KURS.IBK")));
    g.veriKlasoru = eskiVeri;
    ASSERT_TRUE(geriYukle(g).basarili);
    const QString eski = QDir(eskiVeri).filePath(QStringLiteral("KURS.FDB"));
    EXPECT_EQ(platform::db::testing::valueSeen(baglanti(eski), "SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    QFile::remove(eski);
}

// "İptal" while the restore runs ends it: the window says so, Esc does not
// hide it meanwhile, the live database keeps its rows, and nothing is left
// beside it.
TEST_P(GeriYuklemeGuvenligi, CancelEndsTheRestoreAndLeavesTheLiveDatabaseUntouched)
{
    yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    TVNIBYedek bilesen;
    bileseniKur(bilesen);
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    presenter.answerMessage(platform::ui::mrYes); // the question before the restore
    TVNIBRestoreF f(bilesen, {});
    ASSERT_NO_FATAL_FAILURE(tekSetiSec(f));
    bool gorunurdu = false;
    bool escSonrasiAcik = false;
    QTimer dugme;
    QObject::connect(&dugme, &QTimer::timeout, [&] {
        if (!f.BitBtnIptal->isVisible() || !f.BitBtnIptal->isEnabled())
            return;
        gorunurdu = true;
        QTest::keyClick(&f, Qt::Key_Escape);
        escSonrasiAcik = f.isVisible();
        QTest::mouseClick(f.BitBtnIptal, Qt::LeftButton);
    });
    dugme.start(20);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    dugme.stop();
    EXPECT_TRUE(gorunurdu);
    EXPECT_TRUE(escSonrasiAcik);
    EXPECT_FALSE(f.BitBtnIptal->isVisible());
    EXPECT_TRUE(f.LabelDurum->text().contains(QString::fromUtf8("İşlem iptal edildi")))
        << f.LabelDurum->text().toStdString();
    EXPECT_TRUE(f.LabelDurum->text().contains(QString::fromUtf8("Canlı veritabanına dokunulmadı")))
        << f.LabelDurum->text().toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
    EXPECT_TRUE(f.isVisible());
}

// A server that stops answering in the middle of a streamed restore (nothing
// crosses the relay any more) does not hold the restore for ever: it is given
// up after the account's silence limit, with the live database untouched.
TEST_P(GeriYuklemeGuvenligi, AServerThatStopsAnsweringDoesNotHoldTheRestoreForEver)
{
    if (!akis())
        GTEST_SKIP() << "a server reached over the network";
    const QString ibk = yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    platform::db::testing::TcpRelay relay(quint16(testServer().port.toUInt()));
    GeriYuklemeIstegi g = istek(ibk);
    g.servis.serviceManager = platform::db::serviceManagerName(testServer().host, QString::number(relay.port()));
    g.servis.silencePatience = std::chrono::seconds(3);
    g.satir = [&relay](const QString&) { relay.hold(true); }; // frozen once data crossed
    QElapsedTimer t;
    t.start();
    const GeriYuklemeSonucu r = geriYukle(g);
    EXPECT_LT(t.elapsed(), 60000);
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.mesaj.contains(QString::fromUtf8("yanıt vermiyor"))) << r.mesaj.toStdString();
    EXPECT_TRUE(r.mesaj.contains(QString::fromUtf8("Canlı veritabanına dokunulmadı"))) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    relay.hold(false);
}

// A server that stops answering once the restore job has ended, while the
// restored copy is checked and tidied away (every connection, the databases'
// too, crosses a relay that stops passing data): the restore gives up after
// the silence limit, this thread's events keep running meanwhile, the live
// database keeps its rows and no copy is left beside it.
TEST_P(GeriYuklemeGuvenligi, AServerThatStopsAnsweringAfterTheJobDoesNotHoldTheWindow)
{
    if (!akis())
        GTEST_SKIP() << "a server reached over the network";
    const QString ibk = yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    platform::db::testing::TcpRelayThread relay(quint16(testServer().port.toUInt()));
    const QString port = QString::number(relay.port());
    GeriYuklemeIstegi g = istek(ibk);
    g.servis.serviceManager = platform::db::serviceManagerName(testServer().host, port);
    g.servis.silencePatience = std::chrono::seconds(3);
    g.baglantiAdi = [port](const QString& yol) { return platform::db::remoteDatabaseName(testServer().host, port, yol); };
    QElapsedTimer t;
    qint64 dondu = -1;
    g.satir = [&](const QString& s) {
        if (dondu < 0 && sonAkisSatiri(s, ibk)) {
            relay.hold(std::chrono::seconds(40)); // let go then, so that a wait without a limit ends
            dondu = t.elapsed();
        }
    };
    LongestEventGap ara;
    t.start();
    const GeriYuklemeSonucu r = geriYukle(g);
    const qint64 sure = t.elapsed();
    relay.release();
    ASSERT_GE(dondu, 0);
    EXPECT_LT(sure - dondu, 15000);
    EXPECT_LT(ara.ms(), 2000);
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.mesaj.contains(QString::fromUtf8("yanıt vermiyor"))) << r.mesaj.toStdString();
    EXPECT_TRUE(r.mesaj.contains(QString::fromUtf8("Canlı veritabanına dokunulmadı"))) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
}

// The same in the restore window with no short limit: "İptal" lets the
// window go within the seconds a stop may take; it says what happened, Esc
// then closes it, and the live database keeps its rows.
TEST_P(GeriYuklemeGuvenligi, CancelLetsTheWindowGoWhenTheServerStopsAnsweringAfterTheJob)
{
    if (!akis())
        GTEST_SKIP() << "a server reached over the network";
    const QString ibk = yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    platform::db::testing::TcpRelayThread relay(quint16(testServer().port.toUInt()));
    const QString port = QString::number(relay.port());
    TVNIBYedek bilesen;
    bileseniKur(bilesen);
    bilesen.ServisYoneticisi = platform::db::serviceManagerName(testServer().host, port);
    bilesen.BaglantiAdi = [port](const QString& yol) {
        return platform::db::remoteDatabaseName(testServer().host, port, yol);
    };
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    presenter.answerMessage(platform::ui::mrYes); // the question before the restore
    QElapsedTimer t;
    qint64 dondu = -1;
    struct Pencere : TVNIBRestoreF {
        using TVNIBRestoreF::TVNIBRestoreF;
        std::function<void(const QString&)> gordu;
        void satirGoster(const QString& s) override
        {
            TVNIBRestoreF::satirGoster(s);
            if (gordu)
                gordu(s);
        }
    } f(bilesen, {});
    f.gordu = [&](const QString& s) {
        if (dondu < 0 && sonAkisSatiri(s, ibk)) {
            relay.hold(std::chrono::seconds(60));
            dondu = t.elapsed();
        }
    };
    ASSERT_NO_FATAL_FAILURE(tekSetiSec(f));
    qint64 iptal = -1;
    QTimer dugme;
    QObject::connect(&dugme, &QTimer::timeout, [&] {
        if (iptal < 0 && dondu >= 0 && t.elapsed() - dondu > 500 && f.BitBtnIptal->isVisible() &&
            f.BitBtnIptal->isEnabled()) {
            QTest::mouseClick(f.BitBtnIptal, Qt::LeftButton);
            iptal = t.elapsed();
        }
    });
    dugme.start(50);
    t.start();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    const qint64 sure = t.elapsed();
    dugme.stop();
    relay.release();
    ASSERT_GE(dondu, 0);
    ASSERT_GE(iptal, 0) << "no İptal while the server did not answer";
    EXPECT_LT(sure - iptal, 20000);
    const QString durum = f.LabelDurum->text();
    EXPECT_TRUE(durum.contains(QString::fromUtf8("İşlem iptal edildi"))) << durum.toStdString();
    EXPECT_TRUE(durum.contains(QString::fromUtf8("Canlı veritabanına dokunulmadı"))) << durum.toStdString();
    EXPECT_FALSE(f.BitBtnIptal->isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
}

// The automatic backup and restore windows show "İptal" while their job
// runs, Esc does not hide them meanwhile, and "İptal" ends the job: the
// backup keeps no set and no record, the restore leaves the live database as
// it was.
TEST_P(GeriYuklemeGuvenligi, TheAutomaticWindowsCancelTheirJob)
{
    const QString ibk = yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    TVNIBYedek bilesen;
    bileseniKur(bilesen);
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    {
        SCOPED_TRACE("Otomatik Yedekleme");
        kurs::backup::TVnIBOtoYedekF f(bilesen);
        bool gorunurdu = false, escSonrasiAcik = false;
        iptalEdilene(f, gorunurdu, escSonrasiAcik);
        EXPECT_TRUE(gorunurdu);
        EXPECT_TRUE(escSonrasiAcik);
        EXPECT_FALSE(f.sonuc.basarili);
        EXPECT_TRUE(f.sonuc.mesaj.contains(QString::fromUtf8("İşlem iptal edildi"))) << f.sonuc.mesaj.toStdString();
        EXPECT_EQ(QDir(m_yedek).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("20240520_0930")});
        EXPECT_EQ(kayitlariListele(m_kayit).kayitlar.size(), 1);
    }
    // The server may still be winding the cancelled backup's attachment down.
    ASSERT_TRUE(QTest::qWaitFor([&] { return kurs::backup::digerBaglantiSayisi(baglanti(canli())) == 0; }, 60000));
    {
        SCOPED_TRACE("Otomatik Geri Yukleme");
        kurs::backup::TVNIBOtoRestoreF f(bilesen, ibk, canli());
        bool gorunurdu = false, escSonrasiAcik = false;
        iptalEdilene(f, gorunurdu, escSonrasiAcik);
        EXPECT_TRUE(gorunurdu);
        EXPECT_TRUE(escSonrasiAcik);
        EXPECT_FALSE(f.tamamlandi);
        const QString durum = f.LabelDurum->text();
        EXPECT_TRUE(durum.contains(QString::fromUtf8("İşlem iptal edildi"))) << durum.toStdString();
        EXPECT_TRUE(durum.contains(QString::fromUtf8("Canlı veritabanına dokunulmadı"))) << durum.toStdString();
        EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
        EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
    }
}

// A safety backup that cannot be taken stops the restore before anything is replaced.
TEST_P(GeriYuklemeGuvenligi, NoSafetyBackupNoRestore)
{
    const QString ibk = yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    const QString dosya = QDir(m_yerel).filePath(QStringLiteral("dosya"));
    QFile(dosya).open(QIODevice::WriteOnly);
    GeriYuklemeIstegi g = istek(ibk);
    g.guvenlikKlasoru = QDir(dosya).filePath(QStringLiteral("GeriYuklemeOncesi_1")); // under a file: cannot be made
    const GeriYuklemeSonucu r = geriYukle(g);
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.mesaj.contains(QString::fromUtf8("güvenlik yedeği"))) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
    EXPECT_EQ(QDir(m_veri).entryList(QDir::Files), QStringList{QStringLiteral("KURS.FDB")});
}

// A restore that ends with the live data untouched keeps no safety set, nor
// its record; one that replaced them keeps its own and the newest before it,
// five in all; the others go with their records.
TEST_P(GeriYuklemeGuvenligi, OnlyTheNewestSafetySetsOfRestoresThatChangedTheDataAreKept)
{
    if (GetParam() != Kip::Akis)
        GTEST_SKIP() << "one rule for every engine: tried where a client keeps its sets";
    const QString ibk = yedekAlindi();
    // Sorted and joined, so that a difference reads plainly.
    const auto setler = [this] {
        QStringList l = QDir(m_yedek).entryList({kurs::backup::kGeriYuklemeOncesiKlasoru + QLatin1Char('*')},
                                                QDir::Dirs | QDir::NoDotAndDotDot);
        l.sort();
        return l.join(u' ').toStdString();
    };
    const auto kayitlar = [this] {
        QStringList l = QDir(m_kayit).entryList({QStringLiteral("*.IBD")}, QDir::Files);
        l.sort();
        return l.join(u' ').toStdString();
    };
    const QString manuelKayit = QStringLiteral("BACKUP_20240520_0930.IBD");
    const auto guvenlikli = [this](const QString& yedek, const QString& setAdi) {
        GeriYuklemeIstegi g = istek(yedek);
        g.guvenlikKlasoru = QDir(m_yedek).filePath(kurs::backup::kGeriYuklemeOncesiKlasoru + setAdi);
        g.kayitKlasoru = m_kayit;
        return geriYukle(g);
    };

    const QString bozuk = QDir(m_yerel).filePath(QStringLiteral("bozuk/KURS.IBK"));
    QDir().mkpath(QFileInfo(bozuk).path());
    ASSERT_TRUE(QFile::copy(ibk, bozuk));
    kes(bozuk, QFileInfo(ibk).size() / 2);
    GeriYuklemeSonucu r = guvenlikli(bozuk, QStringLiteral("20240601_0900"));
    EXPECT_FALSE(r.basarili);
    EXPECT_EQ(r.guvenlikYedegi, QString());
    EXPECT_EQ(setler(), "");
    EXPECT_EQ(kayitlar(), manuelKayit.toStdString());

    // Earlier sets, an old unpadded stamp among them, each with its record.
    const QStringList onceki = {QStringLiteral("2024520_930"),        QStringLiteral("20240521_0930"),
                                QStringLiteral("20240521_0930_2"),    QStringLiteral("20240521_0930_10"),
                                QStringLiteral("20240522_0800"),      QStringLiteral("20240523_0800")};
    for (const QString& ad : onceki) {
        const QString klasor = QDir(m_yedek).filePath(kurs::backup::kGeriYuklemeOncesiKlasoru + ad);
        ASSERT_TRUE(QDir().mkpath(klasor));
        ASSERT_TRUE(kurs::backup::kayitYaz(
            QDir(m_kayit).filePath(kurs::backup::kayitDosyaAdi(QFileInfo(klasor).fileName())),
            kurs::backup::yeniKayit(kurs::backup::kGeriYuklemeOncesiYedek, QDateTime::currentDateTime(), m_veri,
                                    klasor)));
    }
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    r = guvenlikli(ibk, QStringLiteral("20240601_1000"));
    ASSERT_TRUE(r.basarili) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);
    const QStringList kalan = {QStringLiteral("GeriYuklemeOncesi_20240521_0930_10"),
                               QStringLiteral("GeriYuklemeOncesi_20240521_0930_2"),
                               QStringLiteral("GeriYuklemeOncesi_20240522_0800"),
                               QStringLiteral("GeriYuklemeOncesi_20240523_0800"),
                               QStringLiteral("GeriYuklemeOncesi_20240601_1000")};
    EXPECT_EQ(setler(), kalan.join(u' ').toStdString());
    QStringList beklenenKayitlar{manuelKayit};
    for (const QString& ad : kalan)
        beklenenKayitlar << QStringLiteral("BACKUP_%1.IBD").arg(ad);
    beklenenKayitlar.sort();
    EXPECT_EQ(kayitlar(), beklenenKayitlar.join(u' ').toStdString());
    // The set kept holds the backup of the data as they were before.
    EXPECT_GT(QFileInfo(QDir(m_yedek).filePath(kalan.last() + QStringLiteral("/KURS.IBK"))).size(), 0);
}

// A client on another machine: the backup window's set is made here, for its
// owner only, from what crossed the service connection; beside the server's
// database nothing new appears; the set goes back the same way and brings the
// rows back.
TEST_P(GeriYuklemeGuvenligi, AStreamedSetIsKeptHereAndNothingIsWrittenBesideTheServersDatabase)
{
    if (!akis())
        GTEST_SKIP() << "sets on this machine only";
    const auto sunucuTarafi = [this] {
        QStringList out;
        QDirIterator it(m_tmp->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << QDir(m_tmp->path()).relativeFilePath(it.next());
        out.sort();
        return out;
    };
    const QStringList yalnizVeritabani{QStringLiteral("Veritabani"), QStringLiteral("Veritabani/KURS.FDB")};
    ASSERT_EQ(sunucuTarafi(), yalnizVeritabani);

    // The service manager is reached through a relay that sees what crosses.
    platform::db::testing::TcpRelay relay(quint16(testServer().port.toUInt()));
    const QString aktarilan = platform::db::serviceManagerName(testServer().host, QString::number(relay.port()));
    TVNIBYedek bilesen;
    bileseniKur(bilesen);
    bilesen.ServisYoneticisi = aktarilan;
    {
        ScriptedDialogPresenter presenter;
        platform::ui::ScopedDialogPresenter scoped{presenter};
        kurs::backup::TVNIBYedekF f(bilesen);
        f.show();
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(f.LabelDurum->text(), kurs::backup::kYedeklemeTamamlandi) << f.LabelDurum->text().toStdString();
    }
    EXPECT_EQ(sunucuTarafi(), yalnizVeritabani);
    const QStringList setler = QDir(m_yedek).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(setler.size(), 1);
    const QString ibk = QDir(m_yedek).filePath(setler.first() + QStringLiteral("/KURS.IBK"));
    EXPECT_GT(QFileInfo(ibk).size(), 100000);
    EXPECT_GE(relay.fromTarget.size(), QFileInfo(ibk).size());
    EXPECT_EQ(QFileInfo(ibk).permissions() & QFileDevice::Permissions(0x7077),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(kayitlariListele(m_kayit).kayitlar.size(), 1);

    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    GeriYuklemeIstegi g = istek(ibk);
    g.servis.serviceManager = aktarilan;
    relay.toTarget.clear();
    const GeriYuklemeSonucu r = geriYukle(g);
    ASSERT_TRUE(r.basarili) << r.mesaj.toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), kOgrenciSayisi);
    EXPECT_EQ(deger("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE").toInt(), 0);
    EXPECT_EQ(sunucuTarafi(), yalnizVeritabani);
    // Sent once, into the checked copy, which then takes the live file's place;
    // nothing is restored over the live file.
    EXPECT_GE(relay.toTarget.size(), QFileInfo(ibk).size());
    EXPECT_LT(relay.toTarget.size(), 2 * QFileInfo(ibk).size());
}

// A client's restore: once the switch is asked of the server's machine,
// "İptal" goes grey and the window says that this step cannot be taken back
// (a click there would not be heeded); a switch refused there leaves the
// live database as it was.
TEST_P(GeriYuklemeGuvenligi, CancelIsNotOfferedWhileTheServersMachineSwitches)
{
    struct SunucuMakinesi : UzakDegisim {
        std::function<void()> degisirken;
        QString biletAl(const std::function<kurs::backup::SunucuProgrami()>&, QString&) override
        {
            return QStringLiteral("0123456789abcdef0123456789abcdef");
        }
        QList<qint64> kendiBaglantilari() const override { return {}; }
        DegisimSonucu degistir(const QString&) override
        {
            if (degisirken)
                degisirken();
            DegisimSonucu r;
            r.hata = QString::fromUtf8("sınamada yapılmadı");
            return r;
        }
    };
    yedekAlindi();
    runCommittedOnLive("DELETE FROM OGRENCI WHERE BLOGRKODU > 10");
    TVNIBYedek bilesen;
    bileseniKur(bilesen);
    auto makine = std::make_shared<SunucuMakinesi>();
    bilesen.SunucuDegisimi = makine;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    presenter.answerMessage(platform::ui::mrYes); // the question before the restore
    TVNIBRestoreF f(bilesen, {});
    ASSERT_NO_FATAL_FAILURE(tekSetiSec(f));
    bool soruldu = false, gorunur = false, etkin = true;
    QString durum;
    makine->degisirken = [&] {
        soruldu = true;
        gorunur = f.BitBtnIptal->isVisible();
        etkin = f.BitBtnIptal->isEnabled();
        durum = f.LabelDurum->text();
    };
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    ASSERT_TRUE(soruldu) << f.LabelDurum->text().toStdString();
    EXPECT_TRUE(gorunur);
    EXPECT_FALSE(etkin);
    EXPECT_TRUE(durum.contains(QString::fromUtf8("iptal edilemez"))) << durum.toStdString();
    EXPECT_TRUE(f.LabelDurum->text().contains(QString::fromUtf8("Canlı veritabanına dokunulmadı")))
        << f.LabelDurum->text().toStdString();
    EXPECT_EQ(deger("SELECT COUNT(*) FROM OGRENCI").toInt(), 10);
}

INSTANTIATE_TEST_SUITE_P(Engines, GeriYuklemeGuvenligi, ::testing::Values(Kip::Embedded, Kip::Server, Kip::Akis), kipAdi);

// A backup that could not write one of its parts is no backup: it says so and
// names the part, records nothing to restore and leaves no partial set behind;
// the automatic backup as well.
using YedekGuvenligi = GeriYuklemeGuvenligi;

TEST_P(YedekGuvenligi, ABackupMissingAPartIsNotRecordedAndLeavesNoFolder)
{
    // A second "database" of the folder that the server cannot back up.
    rastgeleYaz(QDir(m_veri).filePath(QStringLiteral("BOZUK.FDB")), 40000);

    TVNIBYedek bilesen;
    bileseniKur(bilesen);

    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    {
        // "Evet" to "devam etmek istiyormusunuz!": the part is skipped.
        kurs::backup::TVNIBYedekF f(bilesen);
        f.show();
        presenter.answerMessage(platform::ui::mrYes);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
        EXPECT_TRUE(presenter.shown().first().text.endsWith(QString::fromUtf8("devam etmek istiyormusunuz!")));
        const QString durum = f.LabelDurum->text();
        EXPECT_TRUE(durum.startsWith(QString::fromUtf8("Yedekleme işlemi tamamlanamadı"))) << durum.toStdString();
        EXPECT_TRUE(durum.contains(QStringLiteral("BOZUK.FDB"))) << durum.toStdString();
        EXPECT_FALSE(durum.contains(QStringLiteral("KURS.FDB"))) << durum.toStdString();
    }
    EXPECT_EQ(QDir(m_yedek).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(kayitlariListele(m_kayit).kayitlar.isEmpty());

    {
        kurs::backup::TVnIBOtoYedekF f(bilesen);
        f.OtoYedekle();
        EXPECT_FALSE(f.sonuc.basarili);
        EXPECT_TRUE(f.sonuc.mesaj.startsWith(QString::fromUtf8("Yedekleme işlemi tamamlanamadı")))
            << f.sonuc.mesaj.toStdString();
        EXPECT_TRUE(f.sonuc.mesaj.contains(QStringLiteral("BOZUK.FDB")));
    }
    EXPECT_EQ(QDir(m_yedek).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_TRUE(kayitlariListele(m_kayit).kayitlar.isEmpty());
    QFile::remove(QDir(m_veri).filePath(QStringLiteral("BOZUK.FDB")));

    // Overwriting an existing set: a failed run takes out what it wrote, and
    // no more than that.
    const QString ibk = yedekAlindi();
    const QString set = QFileInfo(ibk).path();
    const QString baska = QDir(set).filePath(QStringLiteral("NOTLAR.TXT"));
    QFile(baska).open(QIODevice::WriteOnly);
    YedekIstegi istek;
    istek.servis = servis();
    istek.dosyalar = {canli(), QDir(m_veri).filePath(QStringLiteral("YOK.FDB"))};
    istek.yedekKlasoru = set;
    istek.kaynak = m_veri;
    istek.tur = kManuelYedekleme;
    istek.devamEt = [](const QString&) { return true; };
    const YedekSonucu r = yedekAl(istek);
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.mesaj.contains(QStringLiteral("YOK.FDB"))) << r.mesaj.toStdString();
    EXPECT_TRUE(QFile::exists(baska));
    EXPECT_FALSE(QFile::exists(ibk));
}

INSTANTIATE_TEST_SUITE_P(Engines, YedekGuvenligi, ::testing::Values(Kip::Embedded, Kip::Server, Kip::Akis), kipAdi);

// A set file the disk cannot take (a device that is always full stands for a
// full disk) is told as a full disk naming the folder, and nothing of the set
// is kept or recorded.
TEST_P(YedekGuvenligi, AFullDiskIsToldByItsName)
{
    if (!akis())
        GTEST_SKIP() << "only a streamed set is written by this program";
    const QString set = QDir(m_yedek).filePath(QStringLiteral("20240520_0930"));
    ASSERT_TRUE(QDir().mkpath(set));
    const QString ibk = QDir(set).filePath(QStringLiteral("KURS.IBK"));
    if (::mknod(QFile::encodeName(ibk).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
        GTEST_SKIP() << "no device file can be made here: " << std::strerror(errno);
    YedekIstegi istek;
    istek.servis = servis();
    istek.akisla = true;
    istek.dosyalar = {canli()};
    istek.yedekKlasoru = set;
    istek.kaynak = m_veri;
    istek.tur = kManuelYedekleme;
    istek.kayitKlasoru = m_kayit;
    const YedekSonucu r = yedekAl(istek);
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.mesaj.contains(QString::fromUtf8("KURS.FDB yedeklenemedi: Diskte yer kalmadı: ") + set))
        << r.mesaj.toStdString();
    EXPECT_FALSE(r.mesaj.contains(QStringLiteral("Bilinmeyen hata"))) << r.mesaj.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ibk));
    EXPECT_TRUE(kayitlariListele(m_kayit).kayitlar.isEmpty());
}

// Backup sets hold every student and the staff password hashes: their
// folders and files are for their owner only.
TEST_P(YedekGuvenligi, BackupFilesAndFoldersAreTheOwnersOnly)
{
    const QString ibk = yedekAlindi();
    const QString set = QFileInfo(ibk).path();
    const auto izinler = [](const QString& yol) {
        return QFileInfo(yol).permissions() &
               (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                QFileDevice::ExeOwner);
    };
    const QFileDevice::Permissions dosya = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions klasor = dosya | QFileDevice::ExeOwner;
    EXPECT_EQ(izinler(set), klasor);
    EXPECT_EQ(izinler(ibk), dosya);
    EXPECT_EQ(izinler(QDir(set).filePath(QStringLiteral("BACKUP_20240520_0930.IBD"))), dosya);
    EXPECT_EQ(izinler(m_kayit), klasor);
    EXPECT_EQ(izinler(QDir(m_kayit).filePath(QStringLiteral("BACKUP_20240520_0930.IBD"))), dosya);
}
