#include <gtest/gtest.h>

#include <memory>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <vector>

#include "kurs/loginserver/GirisIstemcisi.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/loginserver/GirisSunucusuDegisimi.h"

using kurs::loginserver::biletCevabiOku;
using kurs::loginserver::degisimCevabiOku;
using kurs::loginserver::gecersizPortMesaji;
using kurs::loginserver::sunucuyaSor;

namespace {

class QtOrtami : public ::testing::Environment {
  public:
    void SetUp() override
    {
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
    int argc = 1;
    char arg0[8] = "tests";
    char* argv[2] = {arg0, nullptr};
};
const auto* const qtOrtami = ::testing::AddGlobalTestEnvironment(new QtOrtami);

// Runs the event loop until the condition holds or a generous bound passes.
template <typename F> bool bekle(F kosul)
{
    const QDeadlineTimer sinir(20000);
    while (!kosul() && !sinir.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return kosul();
}

class Sunucu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        sunucu.ayarlar.collate = QStringLiteral("PXW_TURK");
        sunucu.ayarlar.dbPath = QStringLiteral("/srv/dado/Data/");
        sunucu.ayarlar.charset = QStringLiteral("WIN1254");
        sunucu.ayarlar.surum = QStringLiteral("3.1");
        sunucu.sinirlar.zamanAsimiMs = 400;
        sunucu.sinirlar.redGecikmesiMs = 50;
        sunucu.sinirlar.enCokBaglanti = 32;
        ASSERT_TRUE(sunucu.baslat(QHostAddress::LocalHost, 0)) << sunucu.hataMetni().toStdString();
    }
    std::optional<kurs::loginserver::SunucuCevabi> sor(const QString& kullanici)
    {
        return sunucuyaSor(QStringLiteral("127.0.0.1"), sunucu.port(),
                           {kullanici, QStringLiteral("Dado"), QStringLiteral("Dado")}, 10000);
    }
    // A raw connection that has its banner.
    std::unique_ptr<QTcpSocket> baglan()
    {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, sunucu.port());
        EXPECT_TRUE(s->waitForConnected(5000));
        return s;
    }
    kurs::loginserver::GirisSunucusu sunucu;
};

} // namespace

TEST_F(Sunucu, AValidRequestGetsTheConnectionSettings)
{
    const auto cevap = sor(QStringLiteral("AYSE"));
    ASSERT_TRUE(cevap);
    EXPECT_EQ(cevap->dbPath, QStringLiteral("/srv/dado/Data/"));
    EXPECT_EQ(cevap->collate, QStringLiteral("PXW_TURK"));
    EXPECT_EQ(cevap->charset, QStringLiteral("WIN1254"));
    EXPECT_EQ(cevap->surum, QStringLiteral("3.1"));
    EXPECT_EQ(cevap->hata, QString());
}

// A client's switch: refused by a server that does not offer it; a ticket
// that is no ticket never reaches the switch; an announced one does, and the
// reply says whether the live data were touched.
TEST_F(Sunucu, ASwitchIsAskedOnlyWithATicketAndRefusedWhereNotOffered)
{
    const auto iste = [this](const QString& tur, const QString& bilet) {
        return kurs::loginserver::istekGonder(
            QStringLiteral("127.0.0.1"), sunucu.port(),
            *kurs::loginserver::degisimIstegiSatiri(tur, bilet, sunucu.degisimAnahtari()), 10000);
    };
    const QString bilet = QStringLiteral("00112233445566778899aabbccddeeff");
    auto alinan = iste(kurs::loginserver::kDegisimBiletiIstegi, bilet);
    ASSERT_TRUE(alinan);
    EXPECT_TRUE(biletCevabiOku(*alinan).bilet.isEmpty());
    EXPECT_FALSE(biletCevabiOku(*alinan).hata.isEmpty());

    QStringList istenen;
    sunucu.degisimBiletiVer = [](const QString& b) {
        kurs::loginserver::DegisimBileti c;
        c.bilet = b;
        return c;
    };
    sunucu.degisimiYap = [&istenen](const QString& b) {
        istenen << b;
        kurs::loginserver::DegisimCevabi c;
        c.tamam = true;
        return c;
    };
    alinan = iste(kurs::loginserver::kDegisimBiletiIstegi, bilet);
    ASSERT_TRUE(alinan);
    EXPECT_EQ(biletCevabiOku(*alinan).bilet, bilet);

    for (const QString& gecersiz : {QString(), QStringLiteral("../KURS.FDB"), QStringLiteral("0011")}) {
        const auto cevap = iste(kurs::loginserver::kDegisimIstegi, gecersiz);
        ASSERT_TRUE(cevap);
        const kurs::loginserver::DegisimCevabi c = degisimCevabiOku(*cevap);
        EXPECT_FALSE(c.tamam || c.suruyor);
        EXPECT_TRUE(c.canliDokunulmadi);
    }
    EXPECT_TRUE(istenen.isEmpty());
    // The switch is under way when asked for, done when its outcome is asked for after it.
    const auto cevap = iste(kurs::loginserver::kDegisimIstegi, bilet);
    ASSERT_TRUE(cevap);
    EXPECT_TRUE(degisimCevabiOku(*cevap).suruyor);
    ASSERT_TRUE(bekle([&] { return !istenen.isEmpty(); }));
    const auto sonuc = iste(kurs::loginserver::kDegisimSonucuIstegi, bilet);
    ASSERT_TRUE(sonuc);
    EXPECT_TRUE(degisimCevabiOku(*sonuc).tamam);
    EXPECT_EQ(istenen, QStringList{bilet});
}

// A switch that waits on the database server for longer than a connection of
// the login server lives (here 1.5 s against 0.4 s), in event loops of its own
// as the server program's does: the server lives through it, the client
// learns how it ended by its ticket, and asked again later it still has the
// outcome, without a second switch.
TEST_F(Sunucu, ASwitchSlowerThanAConnectionLivesIsAnsweredByItsTicket)
{
    sunucu.degisimBiletiVer = [](const QString& b) {
        kurs::loginserver::DegisimBileti c;
        c.bilet = b;
        return c;
    };
    int yapilan = 0;
    sunucu.degisimiYap = [&yapilan](const QString&) {
        ++yapilan;
        QEventLoop bekleme;
        QTimer::singleShot(1500, &bekleme, &QEventLoop::quit);
        bekleme.exec();
        kurs::loginserver::DegisimCevabi c;
        c.tamam = true;
        c.canliDokunulmadi = false;
        return c;
    };
    kurs::loginserver::GirisSunucusuDegisimi istemci(QStringLiteral("127.0.0.1"), sunucu.port(), 10000, 100);
    QString hata;
    const QString anahtar = sunucu.degisimAnahtari();
    const QString bilet = istemci.biletAl(
        [&anahtar] {
            kurs::backup::SunucuProgrami sp;
            sp.anahtar = anahtar;
            return sp;
        },
        hata);
    ASSERT_TRUE(kurs::loginserver::gecerliBilet(bilet)) << hata.toStdString();
    QElapsedTimer sure;
    sure.start();
    const kurs::backup::DegisimSonucu r = istemci.degistir(bilet);
    EXPECT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_GE(sure.elapsed(), 1500);
    EXPECT_EQ(yapilan, 1);
    EXPECT_TRUE(bekle([&] { return sunucu.baglantiSayisi() == 0; }));
    const auto sonra = kurs::loginserver::istekGonder(
        QStringLiteral("127.0.0.1"), sunucu.port(),
        *kurs::loginserver::degisimIstegiSatiri(kurs::loginserver::kDegisimSonucuIstegi, bilet, anahtar), 10000);
    ASSERT_TRUE(sonra);
    EXPECT_TRUE(degisimCevabiOku(*sonra).tamam);
    EXPECT_EQ(yapilan, 1);
}

// The server program logs in anew while a client's switch runs (its key is
// new): the client's next question is refused unsigned, which says nothing of
// the switch asked for before it. The client must not take the live data for
// untouched, or it would let go the safety set of data already replaced.
TEST_F(Sunucu, ARefusalAfterTheKeyChangedDoesNotCallTheSwitchedDataUntouched)
{
    sunucu.degisimBiletiVer = [](const QString& b) {
        kurs::loginserver::DegisimBileti c;
        c.bilet = b;
        return c;
    };
    const quint16 port = sunucu.port();
    sunucu.degisimiYap = [this, port](const QString&) {
        EXPECT_TRUE(sunucu.baslat(QHostAddress::LocalHost, port)); // a new key
        kurs::loginserver::DegisimCevabi c;
        c.tamam = true;
        c.canliDokunulmadi = false;
        return c;
    };
    kurs::loginserver::GirisSunucusuDegisimi istemci(QStringLiteral("127.0.0.1"), port, 10000, 100);
    QString hata;
    const QString anahtar = sunucu.degisimAnahtari();
    const QString bilet = istemci.biletAl(
        [&anahtar] {
            kurs::backup::SunucuProgrami sp;
            sp.anahtar = anahtar;
            return sp;
        },
        hata);
    ASSERT_TRUE(kurs::loginserver::gecerliBilet(bilet)) << hata.toStdString();
    const kurs::backup::DegisimSonucu r = istemci.degistir(bilet);
    EXPECT_FALSE(r.basarili);
    EXPECT_FALSE(r.canliDokunulmadi) << r.hata.toStdString();
}

TEST_F(Sunucu, UserNamesWithQuotesOrBlanksAreRefusedWithoutSettings)
{
    for (const QString& ad : {QStringLiteral("O'NEIL"), QStringLiteral("AY SE"), QStringLiteral("A\"B"),
                             QStringLiteral("x' OR '1'='1")}) {
        const auto cevap = sor(ad);
        ASSERT_TRUE(cevap) << ad.toStdString();
        EXPECT_EQ(cevap->hata, kurs::loginserver::kYanlisGiris);
        EXPECT_EQ(cevap->dbPath, QString());
    }
    EXPECT_TRUE(sor(QStringLiteral("AYSE")).has_value());
}

TEST_F(Sunucu, ALineWithoutAUserNameGetsNoReplyAndTheConnectionTimesOut)
{
    auto s = baglan();
    s->write("PROGRAM=RZT^MEXENAME=Dado\r\n");
    ASSERT_TRUE(bekle([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_EQ(s->readAll().trimmed(), QByteArray()); // the banner alone
    EXPECT_EQ(sunucu.baglantiSayisi(), 0);
}

TEST_F(Sunucu, AnOverlongLineClosesItsConnectionAndOthersAreStillAnswered)
{
    sunucu.sinirlar.zamanAsimiMs = 600000; // only the line limit closes it here
    auto s = baglan();
    const QByteArray parca(64 * 1024, 'A');
    qint64 yazilan = 0;
    // Ten megabytes, written as the server lets them through.
    while (yazilan < 10 * 1024 * 1024 && s->state() == QAbstractSocket::ConnectedState) {
        yazilan += s->write(parca);
        s->waitForBytesWritten(50);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(bekle([&] { return s->state() == QAbstractSocket::UnconnectedState; }));
    EXPECT_TRUE(bekle([&] { return sunucu.baglantiSayisi() == 0; }));
    EXPECT_TRUE(sor(QStringLiteral("AYSE")).has_value());

    // The longest valid request is taken.
    const auto uzun = sunucuyaSor(QStringLiteral("127.0.0.1"), sunucu.port(),
                                  {QString(31, QLatin1Char('A')), QString(255, QLatin1Char('x')),
                                   QString(251, QLatin1Char('x'))});
    ASSERT_TRUE(uzun);
    EXPECT_EQ(uzun->hata, QString());
}

TEST_F(Sunucu, ASlowClientDoesNotHoldOthersUpAndIsClosedInTheEnd)
{
    auto yavas = baglan();
    yavas->write("PROGRAM=RZT^MUSERNAME=AY");
    yavas->flush();
    EXPECT_TRUE(sor(QStringLiteral("AYSE")).has_value());
    ASSERT_TRUE(bekle([&] { return yavas->state() == QAbstractSocket::UnconnectedState; }));
}

TEST_F(Sunucu, TwoHundredConnectionsAtOnceStayWithinTheCap)
{
    sunucu.sinirlar.zamanAsimiMs = 600000; // only the cap closes connections here
    std::vector<std::unique_ptr<QTcpSocket>> soketler;
    for (int i = 0; i < 200; ++i) {
        soketler.push_back(std::make_unique<QTcpSocket>());
        soketler.back()->connectToHost(QHostAddress::LocalHost, sunucu.port());
    }
    int kapanan = 0;
    bekle([&] {
        kapanan = 0;
        for (const auto& s : soketler)
            kapanan += s->state() == QAbstractSocket::UnconnectedState;
        return kapanan >= 200 - 32;
    });
    EXPECT_GE(kapanan, 200 - 32);
    EXPECT_LE(sunucu.baglantiSayisi(), 32);
    const auto cevap = sor(QStringLiteral("AYSE"));
    ASSERT_TRUE(cevap);
    EXPECT_EQ(cevap->hata, QString());
}

TEST_F(Sunucu, NoServerListeningGivesNoReply)
{
    const quint16 port = sunucu.port();
    sunucu.durdur();
    EXPECT_FALSE(sunucuyaSor(QStringLiteral("127.0.0.1"), port, {QStringLiteral("AYSE"), {}, {}}, 5000));
}

// A port taken by another program went only to stderr: the administrator is
// told which port, that clients cannot connect, and what to do.
TEST(GirisSunucusuPortu, ATakenPortIsToldWithItsNumberAndWhatToDo)
{
    QTcpServer baskasi;
    ASSERT_TRUE(baskasi.listen(QHostAddress::LocalHost, 0));
    const quint16 port = baskasi.serverPort();
    kurs::loginserver::GirisSunucusu s;
    EXPECT_FALSE(s.baslat(QHostAddress::LocalHost, port));
    EXPECT_EQ(s.baslatmaHatasiMesaji(port),
              QStringLiteral("Giriş sunucusu %1 numaralı portu açamadı: port başka bir program tarafından "
                             "kullanılıyor (programın başka bir kopyası da olabilir).\r\n"
                             "Bu oturum sürer, ancak istemci bilgisayarlar bu sunucuya bağlanamaz.\r\n"
                             "Portu kullanan programı kapatıp yeniden giriş yapın ya da giriş ekranında başka "
                             "bir port girin; istemcilerde de aynı port girilmelidir.")
                  .arg(port));
    EXPECT_EQ(gecersizPortMesaji(QStringLiteral("70000")),
              QStringLiteral("Giriş sunucusunun portu geçersiz: \"70000\" (1 ile 65535 arasında bir sayı "
                             "olmalıdır).\r\nBu oturum sürer, ancak istemci bilgisayarlar bu sunucuya "
                             "bağlanamaz.\r\nGiriş ekranında geçerli bir port girip yeniden giriş yapın."));
}
