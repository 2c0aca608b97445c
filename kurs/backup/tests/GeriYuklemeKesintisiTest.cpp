// A restore stopped at any moment — the program killed, or its connection to
// the database server (and, from a client, to the server installation's
// login server, which switches a client's set) cut — leaves the school's two databases as one set,
// either the old one or the restored one, each whole and online, and a desk
// logs in. The restore runs in a child process that is killed (SIGKILL) or
// whose connection is cut at several points of its work; what the next start
// does first (finishing a switch cut off) runs before the look.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <sys/types.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/backup/IstemciDegisimi.h"
#include "kurs/backup/VeritabaniDegisimi.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/loginserver/GirisSunucusuDegisimi.h"
#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TcpRelay.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"

using platform::db::ConnectionParams;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::db::testing::testServer;

namespace {

constexpr int kSetOgrenciSayisi = 4000;
const char* const kCocukDegiskeni = "KURS_GERIYUKLEME_COCUK";
// The child's line naming a shared memory file its database engine mapped.
const char* const kEslemeSatiri = "mapped: ";

// The lock folder of the database engine of programs started without one of
// their own: this test program's, the desks', every other test's.
QString ortakKilitKlasoru()
{
    const QString klasor = qEnvironmentVariable("FIREBIRD_LOCK", QStringLiteral("/tmp/firebird"));
    return QFileInfo(klasor).absoluteFilePath();
}

enum class KesintiKipi { Embedded, Akis, Istemci };

// How the child reaches the databases: the embedded engine, or the test
// run's server through a relay of this process, streamed as a server
// installation does.
struct Hedef {
    QString veri;         // the databases' folder
    QString yedekKlasoru; // the set restored
    QString servisYoneticisi;
    QString onEk;         // "" or "host/port:" before a path
    QString parola;
    bool akis = false;
    quint16 girisPortu = 0; // a client's: the login server of the databases' machine
};

kurs::backup::GeriYuklemeIstegi istekOf(const Hedef& h)
{
    kurs::backup::GeriYuklemeIstegi g;
    g.servis = kurs::backup::servisHesabi({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + h.parola},
                            h.servisYoneticisi);
    g.akisla = h.akis;
    g.yedekDosyalari = {QDir(h.yedekKlasoru).filePath(QStringLiteral("KURS.IBK")),
                        QDir(h.yedekKlasoru).filePath(QStringLiteral("DOSYA.IBK"))};
    g.veriKlasoru = h.veri;
    const QString onEk = h.onEk;
    g.baglantiAdi = [onEk](const QString& yol) { return onEk + yol; };
    if (h.girisPortu != 0)
        g.uzak = std::make_shared<kurs::loginserver::GirisSunucusuDegisimi>(QStringLiteral("127.0.0.1"), h.girisPortu);
    return g;
}

class GeriYuklemeKesintisi : public ::testing::TestWithParam<KesintiKipi> {
  protected:
    bool akis() const { return GetParam() != KesintiKipi::Embedded; }
    bool istemci() const { return GetParam() == KesintiKipi::Istemci; }
    Engine motor() const { return akis() ? Engine::Server : Engine::Embedded; }

    void SetUp() override
    {
        platform::ui::testing::testApplication(); // before the relay: it needs the event loop
        if (akis()) {
            KURS_REQUIRE_SERVER();
            m_tmp = std::make_unique<QTemporaryDir>(testServer().dir + QStringLiteral("/kesinti-XXXXXX"));
            QFile::setPermissions(m_tmp->path(), QFileDevice::Permissions(0x7777));
            m_relay = std::make_unique<platform::db::testing::TcpRelay>(testServer().port.toUShort());
        } else {
            m_tmp = std::make_unique<QTemporaryDir>();
        }
        ASSERT_TRUE(m_tmp->isValid());
        m_h.veri = QDir(m_tmp->path()).filePath(QStringLiteral("Veritabani"));
        m_h.yedekKlasoru = QDir(m_yerel.path()).filePath(QStringLiteral("Yedek/2024520_930"));
        m_h.akis = akis();
        m_h.parola = akis() ? testServer().password : QStringLiteral("x");
        m_h.servisYoneticisi = akis() ? platform::db::serviceManagerName(QStringLiteral("127.0.0.1"),
                                                                          QString::number(m_relay->port()))
                                      : QStringLiteral("service_mgr");
        m_h.onEk = akis() ? QStringLiteral("127.0.0.1/%1:").arg(m_relay->port()) : QString();
        QDir().mkpath(m_h.veri);
        QFile::setPermissions(m_h.veri, QFileDevice::Permissions(0x7777));
        if (istemci()) {
            // The server installation's side: its login server, reached through a relay of its own.
            m_giris = std::make_unique<kurs::loginserver::GirisSunucusu>();
            m_giris->degisimBiletiVer = [this](const QString& bilet) {
                kurs::loginserver::DegisimBileti b;
                if (m_biletler.kaydet(bilet))
                    b.bilet = bilet;
                return b;
            };
            m_giris->degisimiYap = [this](const QString& bilet) {
                kurs::loginserver::DegisimCevabi c;
                if (!m_biletler.kullan(bilet)) {
                    c.hata = QStringLiteral("bilet");
                    return c;
                }
                const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(
                    m_h.veri, {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}, bilet,
                    [this](const QString& kopya) {
                        ConnectionParams p = baglanti(QStringLiteral("KURS.FDB"));
                        p.database = testServer().databaseName(kopya);
                        return kurs::backup::istemciKopyasiKusuru(p);
                    },
                    [this] { sunucuPrograminiKapat(); });
                c.tamam = r.basarili;
                c.canliDokunulmadi = r.canliDokunulmadi;
                c.hata = r.hata;
                return c;
            };
            ASSERT_TRUE(m_giris->baslat(QHostAddress::LocalHost, 0));
            m_girisRelay = std::make_unique<platform::db::testing::TcpRelay>(m_giris->port());
            m_h.girisPortu = m_girisRelay->port();
        }

        // The set in the backup holds "Yeni" in both files; the live set "Eski".
        ScratchDatabase kurs(motor(), QStringLiteral("KURS"));
        kurs::data::testing::createTestMainDatabase(kurs);
        {
            platform::db::Transaction tr(kurs.db());
            kurs::data::testing::insertRepresentativeRow(tr, "AYAR", {{"BLAYARKODU", "1"}, {"KURSADIUZUN", "'Yeni'"}});
            platform::db::Statement s(tr);
            s.setSql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISADRESI) VALUES (:I, "
                                    "'Öğrenci ' || :I, 'Soyadı ' || :I, LPAD('', 140, 'Adres ' || :I)); "
                                    "I = I + 1; END END")
                         .arg(kSetOgrenciSayisi));
            s.execute();
            tr.commit();
        }
        kurs.db().detach();
        ScratchDatabase dosya(motor(), QStringLiteral("DOSYA"));
        dosya.create();
        platform::db::testing::runCommitted(dosya.params(), {QStringLiteral("CREATE TABLE DOSYA (AD VARCHAR(10))")});
        platform::db::testing::runCommitted(dosya.params(), {QStringLiteral("INSERT INTO DOSYA VALUES ('Yeni')")});
        dosya.db().detach();
        ASSERT_TRUE(QFile::copy(kurs.filePath(), canli(QStringLiteral("KURS.FDB"))));
        ASSERT_TRUE(QFile::copy(dosya.filePath(), canli(QStringLiteral("DOSYA.FDB"))));
        for (const QString& ad : {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}) {
            kurs::backup::YedekIstegi y;
            y.servis = istekOf(m_h).servis;
            y.akisla = akis();
            y.dosyalar = {canli(ad)};
            y.yedekKlasoru = m_h.yedekKlasoru;
            y.kaynak = m_h.veri;
            y.tur = kurs::backup::kManuelYedekleme;
            y.klasoreKayit = false;
            const kurs::backup::YedekSonucu r = kurs::backup::yedekAl(y);
            ASSERT_TRUE(r.basarili) << r.mesaj.toStdString();
        }
        platform::db::testing::runCommitted(baglanti(QStringLiteral("KURS.FDB")),
                                            {QStringLiteral("UPDATE AYAR SET KURSADIUZUN = 'Eski'")});
        platform::db::testing::runCommitted(baglanti(QStringLiteral("DOSYA.FDB")),
                                            {QStringLiteral("UPDATE DOSYA SET AD = 'Eski'")});
        // The old set as it is now, to start each try from.
        for (const QString& ad : {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")})
            ASSERT_TRUE(QFile::copy(canli(ad), QDir(m_yerel.path()).filePath(ad)));
    }

    // The server program's attachments to the live databases, with its login
    // server's key left on them for the client to read; let go for the switch.
    void sunucuPrograminiAc()
    {
        for (auto& [ad, db] : {std::pair{QStringLiteral("KURS.FDB"), &m_sunucuKurs},
                               std::pair{QStringLiteral("DOSYA.FDB"), &m_sunucuDosya}}) {
            db->attach(baglanti(ad));
            kurs::backup::degisimAnahtariniBirak(*db, m_giris->degisimAnahtari());
        }
    }
    void sunucuPrograminiKapat()
    {
        for (platform::db::Database* db : {&m_sunucuKurs, &m_sunucuDosya})
            if (db->isAttached())
                db->detach();
    }

    QString canli(const QString& ad) const { return QDir(m_h.veri).filePath(ad); }
    ConnectionParams baglanti(const QString& ad) const
    {
        ScratchDatabase tip(motor());
        ConnectionParams p = tip.params();
        p.database = akis() ? testServer().databaseName(canli(ad)) : canli(ad);
        return p;
    }

    void eskiSeteDon()
    {
        QDir d(m_h.veri);
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(d.filePath(f));
        for (const QString& ad : {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}) {
            ASSERT_TRUE(QFile::copy(QDir(m_yerel.path()).filePath(ad), canli(ad)));
            QFile::setPermissions(canli(ad), QFileDevice::Permissions(0x6666));
        }
    }

    // The restore in a child process; `kes` is asked while it runs and stops
    // it (true) by killing it or cutting its connection. What the child's
    // database engine shared with other programs is returned: the shared
    // memory files it had mapped in the folder every other program's engine
    // uses, when it ran to its end.
    QStringList cocuktaGeriYukle(const std::function<bool(qint64 ms)>& kes, bool oldur)
    {
        QProcess cocuk;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A child killed inside its engine can leave a lock of the engine's
        // shared memory held by a thread that no longer exists; in the lock
        // folder every program's engine shares, each later program would wait
        // for it for ever. The child's locks stay in a folder of its own.
        QTemporaryDir kilitKlasoru;
        env.insert(QStringLiteral("FIREBIRD_LOCK"), kilitKlasoru.path());
        env.insert(QString::fromLatin1(kCocukDegiskeni),
                   QStringList{m_h.veri, m_h.yedekKlasoru, m_h.servisYoneticisi, m_h.onEk, m_h.parola,
                               m_h.akis ? QStringLiteral("1") : QStringLiteral("0"), QString::number(m_h.girisPortu)}
                       .join(QLatin1Char('\n')));
        cocuk.setProcessEnvironment(env);
        cocuk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (m_giris)
            sunucuPrograminiAc();
        const auto kapat = qScopeGuard([this] { sunucuPrograminiKapat(); });
        cocuk.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=GeriYuklemeKesintisiCocugu.DISABLED_GeriYukler"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        if (!cocuk.waitForStarted()) {
            ADD_FAILURE() << "the child did not start";
            return {};
        }
        QElapsedTimer t;
        t.start();
        bool kesildi = false;
        while (cocuk.state() != QProcess::NotRunning && t.elapsed() < 300000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            if (!kesildi && kes(t.elapsed())) {
                kesildi = true;
                if (oldur)
                    ::kill(pid_t(cocuk.processId()), SIGKILL);
                else {
                    m_relay->cut();
                    if (m_girisRelay)
                        m_girisRelay->cut();
                }
            }
            cocuk.waitForFinished(1);
        }
        EXPECT_NE(cocuk.state(), QProcess::Running) << "the restore did not end";
        // The relay's side of a dead child's connections closes with it.
        QTest::qWait(200);
        QStringList paylasilan;
        const QString ortak = ortakKilitKlasoru();
        for (const QString& satir : QString::fromLocal8Bit(cocuk.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            if (!satir.startsWith(QLatin1String(kEslemeSatiri)))
                continue;
            const QString yol = satir.mid(int(std::strlen(kEslemeSatiri)));
            if (QFileInfo(yol).absolutePath() == ortak)
                paylasilan << yol;
        }
        return paylasilan;
    }

    // Both files open, online, with their tables, and of one set; its name.
    QString setiDenetle()
    {
        const auto tekDeger = [](const ConnectionParams& p, const QString& sql) {
            return platform::db::testing::valueSeen(p, sql);
        };
        const ConnectionParams kurs = baglanti(QStringLiteral("KURS.FDB"));
        const ConnectionParams dosya = baglanti(QStringLiteral("DOSYA.FDB"));
        EXPECT_EQ(tekDeger(kurs, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
        EXPECT_EQ(tekDeger(dosya, QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")).toInt(), 0);
        EXPECT_EQ(tekDeger(kurs, QStringLiteral("SELECT COUNT(*) FROM OGRENCI")).toInt(), kSetOgrenciSayisi);
        EXPECT_EQ(tekDeger(kurs, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'OGRENCI'"))
                      .toInt() > 0,
                  true);
        const QString kursSeti = tekDeger(kurs, QStringLiteral("SELECT KURSADIUZUN FROM AYAR")).toString();
        const QString dosyaSeti = tekDeger(dosya, QStringLiteral("SELECT AD FROM DOSYA")).toString();
        EXPECT_EQ(kursSeti, dosyaSeti) << "the two databases are of different sets";
        const QStringList kalan = QDir(m_h.veri).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(kalan.size(), 2) << kalan.join(u',').toStdString();
        return kursSeti;
    }

    std::unique_ptr<QTemporaryDir> m_tmp;
    QTemporaryDir m_yerel;
    std::unique_ptr<platform::db::testing::TcpRelay> m_relay;
    std::unique_ptr<kurs::loginserver::GirisSunucusu> m_giris;
    std::unique_ptr<platform::db::testing::TcpRelay> m_girisRelay;
    kurs::backup::DegisimBiletleri m_biletler;
    platform::db::Database m_sunucuKurs, m_sunucuDosya;
    Hedef m_h;
};

std::string kesintiKipAdi(const ::testing::TestParamInfo<KesintiKipi>& info)
{
    return info.param == KesintiKipi::Embedded ? "Embedded"
           : info.param == KesintiKipi::Akis   ? "StreamedThroughARelay"
                                               : "ClientThroughARelay";
}

} // namespace

// The points the restore is stopped at: while the first copy is restored,
// while the second is, at the switch, and after fixed times spread over the run.
TEST_P(GeriYuklemeKesintisi, KilledOrCutAtAnyMomentTheSetIsOldOrRestoredWholeAndOnline)
{
    struct Nokta {
        const char* ad;
        std::function<bool(qint64)> kes;
    };
    // A client's copies carry its ticket in their names.
    const auto kopya = [this](const char* ad) {
        const QStringList l = QDir(m_h.veri).entryList({QString::fromLatin1(ad) + QLatin1Char('*') + kurs::backup::kGeriYuklenenUzanti},
                                                       QDir::Files | QDir::Hidden);
        return l.isEmpty() ? QString() : QDir(m_h.veri).filePath(l.first());
    };
    const QString not_ = QDir(m_h.veri).filePath(kurs::backup::kDegisimNotu);
    std::vector<Nokta> noktalar = {
        {"birinci kopya yazılırken", [&](qint64) { return QFileInfo(kopya("KURS.FDB")).size() > 600 * 1024; }},
        {"ikinci kopya yazılırken", [&](qint64) { return !kopya("DOSYA.FDB").isEmpty(); }},
        {"değişimde", [&](qint64) { return QFileInfo::exists(not_); }},
    };
    // An uninterrupted run first: the restored set is in place, and its length spreads the stops.
    QElapsedTimer sure;
    sure.start();
    const QStringList paylasilan = cocuktaGeriYukle([](qint64) { return false; }, true);
    EXPECT_TRUE(paylasilan.isEmpty()) << "the child's engine shared with every other program: "
                                      << paylasilan.join(u' ').toStdString();
    const qint64 tamSure = sure.elapsed();
    EXPECT_EQ(setiDenetle(), QStringLiteral("Yeni"));
    for (const int yuzde : {10, 25, 40, 55, 70, 85, 95})
        noktalar.push_back({"süre", [tamSure, yuzde](qint64 t) { return t >= tamSure * yuzde / 100; }});

    QStringList gorulen;
    for (const bool oldur : {true, false}) {
        if (!oldur && !akis())
            continue; // the embedded engine has no connection to cut
        for (const Nokta& n : noktalar) {
            SCOPED_TRACE(std::string(oldur ? "öldürüldü " : "kesildi ") + n.ad);
            eskiSeteDon();
            cocuktaGeriYukle(n.kes, oldur);
            // What the program does first at its next start.
            kurs::backup::yarimKalanDegisimiTamamla(m_h.veri);
            gorulen << setiDenetle();
        }
    }
    std::cout << "sets after the stops: " << gorulen.join(u' ').toStdString() << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Engines, GeriYuklemeKesintisi, ::testing::Values(KesintiKipi::Embedded, KesintiKipi::Akis, KesintiKipi::Istemci), kesintiKipAdi);

// The child's part: one restore of the set, as the restore window runs it.
TEST(GeriYuklemeKesintisiCocugu, DISABLED_GeriYukler)
{
    const QStringList p = qEnvironmentVariable(kCocukDegiskeni).split(QLatin1Char('\n'));
    ASSERT_EQ(p.size(), 7);
    platform::ui::testing::testApplication();
    Hedef h{p[0], p[1], p[2], p[3], p[4], p[5] == QLatin1String("1"), quint16(p[6].toUInt())};
    const kurs::backup::GeriYuklemeSonucu r = kurs::backup::geriYukle(istekOf(h));
    std::cerr << "restore: " << r.mesaj.toStdString() << std::endl;
    // The shared memory files the engine of this process mapped, for the test to look at.
    QFile haritalar(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(haritalar.open(QIODevice::ReadOnly));
    QStringList eslenen;
    for (const QByteArray& satir : haritalar.readAll().split('\n')) {
        const QList<QByteArray> alanlar = satir.simplified().split(' ');
        if (alanlar.size() < 6 || !alanlar[1].contains('s'))
            continue;
        const QString yol = QString::fromLocal8Bit(alanlar.mid(5).join(' '));
        if (QFileInfo(yol).fileName().startsWith(QLatin1String("fb")) && !eslenen.contains(yol))
            eslenen << yol;
    }
    for (const QString& yol : std::as_const(eslenen))
        std::cout << kEslemeSatiri << yol.toLocal8Bit().constData() << std::endl;
}
