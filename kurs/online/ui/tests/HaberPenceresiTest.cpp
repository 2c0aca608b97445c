/*
 * Exercises the news component against a stub service, with a clock and a delay that the tests
 * set. The usual path is: the fixture builds the component on a haberayar.dat in a temporary
 * folder, Start schedules the query, the clock is moved past its time, and TimerTick is called by
 * hand instead of waiting for the timer. The answer is then awaited through sorguBitti. The checks
 * look at the stored file, the timer, the news window and the requests the stub has received.
 */
#include "kurs/components/services/UrlOpener.h"
#include "kurs/online/HaberAyarlari.h"
#include "kurs/online/ServisIstemcisi.h"
#include "kurs/online/tests/SahteServis.h"
#include "kurs/online/ui/BrowserF.h"
#include "kurs/online/ui/VnHaber.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>

using kurs::online::SahteServis;
using kurs::online::TVnHaber;
using kurs::desktop::AdDegerListesi;
namespace h = kurs::online::haber;

// Lets a failed comparison print the address as text. It has to stay in the global namespace,
// where QUrl lives, because the test library finds it by argument-dependent lookup.
inline void PrintTo(const QUrl& url, std::ostream* os)
{
    *os << url.toString().toStdString();
}

namespace {

// Runs the event loop until the signal comes (a guard ends a wait that never does).
template <typename Nesne, typename Sinyal> bool bekle(Nesne* nesne, Sinyal sinyal)
{
    // Only a signal emitted after the connect below is seen. A caller whose signal may already
    // have been emitted has to check the state first, or it waits the full 60 seconds and gets
    // false.
    QEventLoop dongu;
    bool geldi = false;
    QObject::connect(nesne, sinyal, &dongu, [&] {
        geldi = true;
        dongu.quit();
    });
    // The loop is the timer's context object, so a guard that has not fired goes away with the
    // loop.
    QTimer::singleShot(60000, &dongu, &QEventLoop::quit);
    dongu.exec();
    return geldi;
}

QStringList formAlanlari(const QByteArray& govde)
{
    // Matches a lower-case field name, the blank line after it and the value up to the next line
    // end. An empty value matches too and gives "dil=". The fields are listed in the order of the
    // body, so a test can check that order as well.
    QRegularExpression alan("name=\"([a-z]+)\"\\r\\n\\r\\n([^\\r]*)\\r\\n");
    QStringList gelen;
    for (auto m = alan.globalMatch(QString::fromUtf8(govde)); m.hasNext();) {
        const auto e = m.next();
        gelen << e.captured(1) + "=" + e.captured(2);
    }
    return gelen;
}

const QByteArray kHaberSayfasi = "<html><body><h1>Yeni ders programı modülü</h1>"
                                 "<a href=\"https://haber.example/ayrinti\">Ayrıntı</a></body></html>";

// Each test gets its own fixture object, hence a fresh folder and a clock back at 10:00 on 5 March
// 2024.
class HaberPenceresi : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        // The opener is shared by the whole program: the former one is kept here and put back in
        // TearDown, so that no later test is left with a pointer to this fixture's fake.
        onceki = kurs::components::setUrlOpener(&acici);
    }
    void TearDown() override { kurs::components::setUrlOpener(onceki); }

    std::unique_ptr<TVnHaber> haber(const QUrl& servis, const QList<QSslCertificate>& sertifika = {})
    {
        auto h = std::make_unique<TVnHaber>(dizin.filePath("haberayar.dat"), servis);
        // Reads simdi at each call, so a test moves the component's clock by changing the member.
        // The component must not outlive the fixture.
        h->Saat = [this] { return simdi; };
        h->RastgeleDakika = [] { return 5; };
        h->PencereGecikmesiMs = 0;
        h->PencereBasligi = QString::fromUtf8("VORTELAN Zefturan 1.0.0");
        h->istemci().setEkGuvenilenler(sertifika);
        return h;
    }

    QTemporaryDir dizin;
    QDateTime simdi{QDate(2024, 3, 5), QTime(10, 0)};
    kurs::components::FakeUrlOpener acici;
    kurs::components::UrlOpener* onceki = nullptr;
};

} // namespace

TEST_F(HaberPenceresi, SorguAlanlariSiraylaGiderHaberPenceredeGorunur)
{
    // The stub fills its own port in for {port}. The width of 5000 is chosen to exceed the screen,
    // while the height of 300 fits.
    SahteServis stub("cevap",
                     "DURUM=OK<br>GOSTER=1<br>HABERSURUM=7<br>HABERLINK=https://localhost:{port}/haber.html"
                     "<br>HABERGENISLIK=5000<br>HABERYUKSEKLIK=300",
                     {{"haber.html", kHaberSayfasi}});
    ASSERT_GT(stub.port(), 0);
    auto vn = haber(stub.adres("/musteri/haberservis.php"), stub.sertifika());
    EXPECT_FALSE(vn->HasNews());

    // A first start: the query is scheduled 5 minutes later and the timer runs.
    vn->Start("RZT", "1.0.0", "");
    EXPECT_TRUE(vn->zamanlayici()->isActive());
    EXPECT_EQ(h::yukle(dizin.filePath("haberayar.dat")).deger("BAGLANTIDAKIKA"), "5");
    // It is still 10:00 and the query is due at 10:05, so this tick only waits and lengthens the
    // interval from 3 to 60 seconds.
    vn->TimerTick();
    EXPECT_TRUE(stub.govde().isEmpty()) << "not due yet";
    EXPECT_EQ(vn->zamanlayici()->interval(), 60000);

    // 10:06 is past the due time, so the next tick sends the query.
    simdi = simdi.addSecs(6 * 60);
    vn->TimerTick();
    // The tick sets this flag before it sends. The answer needs the event loop, so connecting to
    // the signal only afterwards misses nothing.
    ASSERT_TRUE(vn->sorguda());
    ASSERT_TRUE(bekle(vn.get(), &TVnHaber::sorguBitti));
    const QByteArray istek = stub.govde();
    EXPECT_TRUE(istek.startsWith("POST /musteri/haberservis.php\n"));
    EXPECT_TRUE(istek.contains("Content-Type: multipart/form-data"));
    EXPECT_EQ(formAlanlari(istek), (QStringList{"komut=HABER", "programkodu=RZT", "programsurumu=1.0.0",
                                                // MD5 of the empty text
                                                "haberlink=D41D8CD98F00B204E9800998ECF8427E", "habersurum=0",
                                                "dil=", "dataversiyon=1"}));

    // The answer is kept: today is the last query, the news waits to be shown.
    const AdDegerListesi kayitli = h::yukle(dizin.filePath("haberayar.dat"));
    // This is the day of the month from 5 March, not the 5 minutes of the delay.
    EXPECT_EQ(kayitli.deger("KONTROLGUN"), "5");
    EXPECT_EQ(kayitli.deger("GOSTER"), "1");
    EXPECT_EQ(kayitli.deger("HABERSURUM"), "7");
    EXPECT_TRUE(vn->HasNews());
    EXPECT_TRUE(vn->zamanlayici()->isActive());

    // The answer has restarted the timer; calling the tick directly spares the wait.
    vn->TimerTick();
    kurs::online::TBrowserF* pencere = vn->sonPencere();
    ASSERT_NE(pencere, nullptr);
    // The page may be loaded already, and its signal would then not come again, so the state is
    // asked first.
    ASSERT_TRUE(pencere->yuklendi() || bekle(pencere, &kurs::online::TBrowserF::sayfaYuklendi));
    EXPECT_TRUE(pencere->Tarayici->toPlainText().contains(QString::fromUtf8("Yeni ders programı modülü")));
    EXPECT_EQ(pencere->windowTitle(), QString::fromUtf8("VORTELAN Zefturan 1.0.0"));
    const QRect alan = pencere->screen()->availableGeometry();
    EXPECT_TRUE(alan.contains(pencere->frameGeometry())) << "the 5000 pixels wide news stays on the screen";
    EXPECT_EQ(pencere->height(), 300);
    EXPECT_TRUE(stub.govde().contains("GET /haber.html\n"));
    // The shown news is marked as done in the file, and no further tick is scheduled.
    EXPECT_EQ(h::yukle(dizin.filePath("haberayar.dat")).deger("GOSTER"), "0");
    EXPECT_FALSE(vn->zamanlayici()->isActive());

    // Links go to the system browser, an http link of an https service never.
    pencere->linkTiklandi(QUrl("https://haber.example/ayrinti"));
    pencere->linkTiklandi(QUrl("http://haber.example/duz"));
    pencere->linkTiklandi(QUrl("file:///etc/passwd"));
    EXPECT_EQ(acici.opened, (QList<QUrl>{QUrl("https://haber.example/ayrinti")}));
}

// The service is reached over https but names an http page. The answer arrives, yet HasNews
// rejects the link, so neither the tick nor a direct ShowNews opens a window or requests the page.
TEST_F(HaberPenceresi, HttpsCevaptakiHttpLinkReddedilir)
{
    SahteServis stub("cevap", "DURUM=OK<br>GOSTER=1<br>HABERLINK=http://localhost:{port}/haber.html",
                     {{"haber.html", kHaberSayfasi}});
    auto vn = haber(stub.adres("/musteri/haberservis.php"), stub.sertifika());
    vn->Start("RZT", "1.0.0", "");
    simdi = simdi.addSecs(6 * 60);
    vn->TimerTick();
    ASSERT_TRUE(bekle(vn.get(), &TVnHaber::sorguBitti));
    EXPECT_FALSE(vn->HasNews());
    vn->TimerTick();
    vn->ShowNews();
    EXPECT_EQ(vn->sonPencere(), nullptr);
    EXPECT_FALSE(stub.govde().contains("GET "));
}

TEST_F(HaberPenceresi, CevapVermeyenServisBirSeyDegistirmezProgramCalisirKalir)
{
    SahteServis stub("sessiz", "");
    auto vn = haber(stub.adres("/musteri/haberservis.php"), stub.sertifika());
    // Shortens the wait for the silent service to 1.5 seconds, well inside the 60 second guard of
    // bekle.
    vn->istemci().setZamanAsimiMs(1500);
    vn->Start("RZT", "1.0.0", "");
    simdi = simdi.addSecs(6 * 60);
    vn->TimerTick();
    bool baskaIsYapildi = false;
    // A zero timer fires only when the event loop runs, so the flag shows that waiting for the
    // service does not block the program.
    QTimer::singleShot(0, [&] { baskaIsYapildi = true; });
    ASSERT_TRUE(bekle(vn.get(), &TVnHaber::sorguBitti));
    EXPECT_TRUE(baskaIsYapildi) << "the event loop kept running while the service was silent";
    EXPECT_FALSE(vn->sorguda());
    // A failed query leaves the last query date unchanged: the next start schedules again.
    const AdDegerListesi kayitli = h::yukle(dizin.filePath("haberayar.dat"));
    EXPECT_EQ(kayitli.deger("KONTROLYIL"), "-1");
    // The tick saved the settings before sending, so the pending query is already cleared in the
    // file although it failed.
    EXPECT_EQ(kayitli.deger("BAGLAN"), "0");
    EXPECT_FALSE(vn->zamanlayici()->isActive());
    EXPECT_FALSE(vn->HasNews());
}

// Whatever the file holds, an address that is empty, http, ftp or without a scheme must keep the
// timer off and the window closed.
TEST_F(HaberPenceresi, AdresYoksaHicbirIstekGitmez)
{
    SahteServis stub("cevap", "DURUM=OK<br>GOSTER=1<br>HABERLINK=https://localhost:{port}/haber.html",
                     {{"haber.html", kHaberSayfasi}});
    // A query due now and a news page waiting.
    AdDegerListesi ayar = h::varsayilanlar();
    ayar.ayarla("BAGLAN", "1");
    // The link itself is a proper https page of the stub, so a refusal can come only from the
    // service address.
    ayar.ayarla("HABERLINK", stub.adres("/haber.html").toString());
    const QString yol = stub.adres("/musteri/haberservis.php").toString();
    for (const QString& adres : {QString(), QString(yol).replace("https:", "http:"),
                                 QString("ftp://localhost/x"), QString("/musteri/haberservis.php")}) {
        // Written anew for each address, so that every round starts with the query still due.
        ASSERT_TRUE(h::kaydet(dizin.filePath("haberayar.dat"), ayar));
        auto vn = haber(QUrl(adres), stub.sertifika());
        vn->Start("RZT", "1.0.0", "");
        EXPECT_FALSE(vn->zamanlayici()->isActive()) << adres.toStdString();
        vn->TimerTick();
        EXPECT_FALSE(vn->HasNews()) << adres.toStdString();
        vn->ShowNews();
        EXPECT_EQ(vn->sonPencere(), nullptr);
        // Gives a request sent by mistake a chance to go out before the stub's record is checked
        // below.
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(stub.govde().isEmpty()) << stub.govde().constData();
}

// A tick during a modal dialog must put the news off without using it up: GOSTER stays 1 in the
// file and the timer keeps running. The first tick after the dialog is gone opens the window.
TEST_F(HaberPenceresi, AcikModalPencereKapanincaGosterilir)
{
    SahteServis stub("cevap", "", {{"haber.html", kHaberSayfasi}});
    AdDegerListesi ayar = h::varsayilanlar();
    // Waiting news is enough for Start to run the timer; no query is needed first.
    ayar.ayarla("GOSTER", "1");
    ayar.ayarla("HABERLINK", stub.adres("/haber.html").toString());
    ASSERT_TRUE(h::kaydet(dizin.filePath("haberayar.dat"), ayar));
    auto vn = haber(stub.adres("/musteri/haberservis.php"), stub.sertifika());
    vn->Start("RZT", "1.0.0", "");
    ASSERT_TRUE(vn->zamanlayici()->isActive());

    auto giris = std::make_unique<QDialog>();
    giris->setWindowModality(Qt::ApplicationModal);
    giris->show();
    ASSERT_EQ(QApplication::activeModalWidget(), giris.get());
    vn->TimerTick();
    EXPECT_EQ(vn->sonPencere(), nullptr) << "the login dialog stays on top and usable";
    EXPECT_TRUE(vn->zamanlayici()->isActive());
    EXPECT_EQ(h::yukle(dizin.filePath("haberayar.dat")).deger("GOSTER"), "1");

    // Destroying the dialog ends its modality, so the next tick goes through.
    giris.reset();
    vn->TimerTick();
    ASSERT_NE(vn->sonPencere(), nullptr);
    EXPECT_EQ(h::yukle(dizin.filePath("haberayar.dat")).deger("GOSTER"), "0");
}
