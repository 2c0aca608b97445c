/*
 * Runs the service client against an HTTPS stub on localhost and checks what was sent, what came
 * back and how the rest of the program reads it. The client answers through a callback, so each
 * test has to keep an event loop turning until that callback has come. Successful answers are
 * passed on to the news or version reader and their links to the link rule. The failure tests use
 * a stub that stays silent, sends without end or trickles, and check the messages the user would
 * get.
 */
#include "kurs/online/HaberAyarlari.h"
#include "kurs/online/ServisIstemcisi.h"
#include "kurs/online/SurumKarsilastirma.h"
#include "kurs/online/tests/SahteServis.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace haber = kurs::online::haber;
using kurs::online::SahteServis;
using kurs::online::ServisCevabi;
using kurs::online::ServisHatasi;
using kurs::online::ServisIstemcisi;
using kurs::online::cevapHataMesaji;
using kurs::online::cevapLinkiAcilabilir;
using kurs::online::guncellemeGerekli;
using kurs::online::haberCevapMetni;
using kurs::online::servisAdresiKullanilabilir;

namespace {

// QCoreApplication keeps using argc and argv after its constructor returns, so they must live as
// long as it does and cannot be locals of SetUpTestSuite().
int argc = 1;
char ad[] = "test";
char* argv[] = {ad, nullptr};

// Turns the callback interface into a plain call: starts the request, then runs a local loop until
// the callback has stored the answer. The callback must come after istek has returned, because a
// quit() before exec() has no effect and the loop would not end.
ServisCevabi bekle(const std::function<void(ServisIstemcisi::Sonuc)>& istek)
{
    ServisCevabi sonuc;
    QEventLoop dongu;
    istek([&](const ServisCevabi& c) {
        sonuc = c;
        dongu.quit();
    });
    dongu.exec();
    return sonuc;
}
} // namespace

class ServisIstemcisiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        // Qt allows one application object at a time, so an existing one is kept. The new one is
        // not deleted, as later tests in the same process use it too.
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }
};

TEST_F(ServisIstemcisiTest, HaberSorgusuAlanlariSirayla)
{
    SahteServis stub("cevap", "DURUM=OK<br>GOSTER=1<br>HABERLINK=http://haber.example/x");
    // The port is 0 when the stub printed no number, so a stub that did not start is noticed
    // before any request is made.
    ASSERT_GT(stub.port(), 0);
    ServisIstemcisi istemci;
    istemci.setEkGuvenilenler(stub.sertifika());
    const QStringList alanlar = haber::sorguAlanlari(haber::varsayilanlar(), "KRS", "s1.2", "");
    const ServisCevabi c = bekle([&](auto s) {
        istemci.formGonder(stub.adres("/musteri/haberservis.php"), alanlar, "Dado", s);
    });
    ASSERT_TRUE(c.basarili) << c.hata.toStdString();
    const QByteArray govde = stub.govde();
    EXPECT_TRUE(govde.startsWith("POST /musteri/haberservis.php\n"));
    EXPECT_TRUE(govde.contains("Content-Type: multipart/form-data"));
    // In each form part the name is followed by a blank line and then the value up to the next CR.
    // The matches are collected as "name=value" in the order they arrive, so the comparison also
    // covers the order of the fields.
    QRegularExpression alan("name=\"([a-z]+)\"\\r\\n\\r\\n([^\\r]*)\\r\\n");
    QStringList gelen;
    for (auto m = alan.globalMatch(QString::fromUtf8(govde)); m.hasNext();) {
        const auto e = m.next();
        gelen << e.captured(1) + "=" + e.captured(2);
    }
    EXPECT_EQ(gelen, alanlar);
    // The answer's http link in an https answer is not opened.
    const auto yeni = haber::cevabiUygula(haber::varsayilanlar(), c.metin, QDate(2024, 3, 5));
    ASSERT_TRUE(yeni.has_value());
    EXPECT_FALSE(cevapLinkiAcilabilir(QUrl(yeni->deger("HABERLINK")), stub.adres("/")));
    EXPECT_TRUE(cevapLinkiAcilabilir(QUrl("https://haber.example/x"), stub.adres("/")));
}

TEST_F(ServisIstemcisiTest, SurumSorgusuVeLinkler)
{
    SahteServis stub("cevap", "SURUM=1.10<br>DOWNLOADLINK=http://indir.example/k.exe");
    ServisIstemcisi istemci;
    istemci.setEkGuvenilenler(stub.sertifika());
    QUrl adres = stub.adres("/musteri/zarnimoxinterface/versiyonkontrol.php?prg=KRS");
    const ServisCevabi c = bekle([&](auto s) { istemci.getir(adres, "Dado", s); });
    ASSERT_TRUE(c.basarili) << c.hata.toStdString();
    EXPECT_TRUE(stub.govde().startsWith("GET /musteri/zarnimoxinterface/versiyonkontrol.php?prg=KRS\n"));
    const kurs::online::SurumCevabi s = kurs::online::surumCevabiOku(c.metin);
    // 1.10 is newer than 1.9 because 10 is compared with 9 as a number; as text it would sort
    // before it.
    EXPECT_TRUE(guncellemeGerekli("1.9", s));
    EXPECT_FALSE(cevapLinkiAcilabilir(QUrl(s.indirmeLinki), adres));
    EXPECT_FALSE(cevapLinkiAcilabilir(QUrl("file:///etc/passwd"), adres));
    EXPECT_FALSE(cevapLinkiAcilabilir(QUrl("javascript:alert(1)"), adres));
}

TEST_F(ServisIstemcisiTest, AdresAyariVeZamanAsimi)
{
    EXPECT_FALSE(servisAdresiKullanilabilir(QUrl()));
    EXPECT_FALSE(servisAdresiKullanilabilir(QUrl("http://haber.example/x")));
    EXPECT_TRUE(servisAdresiKullanilabilir(QUrl("https://haber.example/x")));

    SahteServis stub("sessiz", "");
    ServisIstemcisi istemci;
    // Replaces the default wait of 30000 ms, so the silent stub holds up the run only briefly.
    istemci.setZamanAsimiMs(1500);
    const ServisCevabi c = bekle([&](auto s) { istemci.getir(stub.adres("/v"), "Dado", s); });
    EXPECT_FALSE(c.basarili);
    EXPECT_EQ(haberCevapMetni(c), "ERROR");
    EXPECT_EQ(cevapHataMesaji(c), "İstek zaman aşımına uğradı.\r\nLütfen internet bağlantınızı kontrol ediniz.");
}

// An answer that never ends took the program to 2.3 GB: it is cut at the size
// limit when it comes fast, and at the whole request's time when it trickles.
TEST_F(ServisIstemcisiTest, AnAnswerThatNeverEndsIsCutBySizeOrByTheWholeTime)
{
    // The size limit is left at its default of 2 * 1024 * 1024 bytes, which the message gives as
    // 2048 KB. Running out of the whole time has no error kind of its own: it counts as CevapYok
    // and gives the time-out message.
    const struct {
        const char* kip;
        ServisHatasi beklenen;
        QString mesaj;
    } durumlar[] = {
        {"sonsuz", ServisHatasi::CokBuyuk,
         QStringLiteral("Sunucudan gelen cevap çok büyük (en fazla 2048 KB okunur); cevap okunmadı.")},
        {"damla", ServisHatasi::CevapYok,
         QStringLiteral("İstek zaman aşımına uğradı.\r\nLütfen internet bağlantınızı kontrol ediniz.")},
    };
    for (const auto& d : durumlar) {
        SahteServis stub(d.kip, "");
        ASSERT_GT(stub.port(), 0);
        ServisIstemcisi istemci;
        istemci.setEkGuvenilenler(stub.sertifika());
        istemci.setZamanAsimiMs(5000); // data keeps coming: this never fires
        istemci.setToplamSureMs(2000);
        QElapsedTimer sure;
        sure.start();
        // A flag polled below takes the place of bekle(), whose loop has no limit of its own and
        // would wait on for a callback that never comes.
        bool bitti = false;
        ServisCevabi c;
        istemci.getir(stub.adres("/v"), "Dado", [&](const ServisCevabi& gelen) {
            c = gelen;
            bitti = true;
        });
        // Bounded: a client that never ends the request fails here, not the run.
        while (!bitti && sure.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(bitti) << d.kip;
        EXPECT_FALSE(c.basarili) << d.kip;
        EXPECT_EQ(c.tur, d.beklenen) << d.kip;
        EXPECT_EQ(cevapHataMesaji(c), d.mesaj) << d.kip;
        // The news reader does not tell the two failures apart; both reach it as the same text.
        EXPECT_EQ(haberCevapMetni(c), "ERROR") << d.kip;
    }
}
