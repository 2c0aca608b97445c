/*
 * Exercises the version window and the scheduled check against a stub service, with nobody at the
 * screen. A scripted presenter takes the place of the modal run: Execute ends up in a callback
 * that shows the window, waits for its check, copies what is visible into a Gorunen and presses a
 * button. The tests compare that copy, because the window is destroyed when Execute returns. They
 * also look at the addresses given to the fake opener, the recorded message boxes and the ini file
 * written on closing.
 */
#include "kurs/components/services/UrlOpener.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/online/tests/SahteServis.h"
#include "kurs/online/ui/SurumKontrolF.h"
#include "kurs/online/ui/VNSurumKontrol.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

using kurs::online::SahteServis;
using kurs::online::TVNSurumKontrol;
using kurs::desktop::AdDegerListesi;
using platform::ui::ScriptedDialogPresenter;

// Must be in the namespace of QUrl, the global one, for the test library to find it when it prints
// a failed comparison.
inline void PrintTo(const QUrl& url, std::ostream* os)
{
    *os << url.toString().toStdString();
}

namespace {

// What the window showed once its check was done.
struct Gorunen {
    bool bitti = false;
    QString sonSurum, kullanilan, durum;
    bool guncelleSatiri = false, tamamSatiri = false, otoSayfasi = false, ekranda = false;
    QUrl guncellemeAdresi;
    bool baskaIsYapildi = false;
};

class SurumKontrol : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        // The fake opener records addresses instead of starting a browser; the former opener is
        // put back in TearDown.
        onceki = kurs::components::setUrlOpener(&acici);
    }
    void TearDown() override { kurs::components::setUrlOpener(onceki); }

    // Fills in what the tests have in common. ProgVers is left out, so each test has to set the
    // version in use itself.
    void hazirla(TVNSurumKontrol& k, const SahteServis& stub)
    {
        k.Caption = QStringLiteral("VORTELAN Zefturan 1.0.0");
        k.ProgName = QStringLiteral("Zefturan");
        k.ProgKod = QStringLiteral("RZT");
        k.WebServicePage = stub.adres("/musteri/zarnimoxinterface/versiyonkontrol.php");
        k.ProgramDizini = dizin.path();
        k.EkGuvenilenler = stub.sertifika();
    }
    // Runs the component; the modal window is shown and watched until its check ends.
    Gorunen calistir(TVNSurumKontrol& k, bool guncelleTikla = false)
    {
        Gorunen g;
        // The callback runs inside k.Execute below, while g and the arguments still exist, so
        // capturing them by reference is sound.
        sunucu.answerModal([&](QDialog& d) {
            // The cast holds because Execute runs no other kind of modal window.
            auto& f = static_cast<kurs::online::TSurumKontrolF&>(d);
            f.show();
            // Fires only if the event loop runs while the check is waiting for its answer.
            QTimer::singleShot(0, [&] { g.baskaIsYapildi = true; });
            // A check that is already done would not emit its signal again, and the loop would
            // then run until the 60 second guard.
            if (!f.kontrolBitti()) {
                QEventLoop dongu;
                QObject::connect(&f, &kurs::online::TSurumKontrolF::kontrolTamamlandi, &dongu, &QEventLoop::quit);
                QTimer::singleShot(60000, &dongu, &QEventLoop::quit);
                dongu.exec();
            }
            // All values are read before a button is pressed: once the window is closed, isVisible
            // gives false for both button rows.
            g.bitti = f.kontrolBitti();
            g.sonSurum = f.LabelSonSurum->text();
            g.kullanilan = f.LabelKullanilan->text();
            g.durum = f.LabelDurum->text();
            g.guncelleSatiri = f.PanelGuncelle->isVisible();
            g.tamamSatiri = f.PanelTamam->isVisible();
            g.otoSayfasi = f.PageControl1->count() == 2;
            g.ekranda = f.screen()->availableGeometry().contains(f.frameGeometry());
            g.guncellemeAdresi = f.guncellemeAdresi();
            if (guncelleTikla && g.guncelleSatiri)
                f.BtnGuncelle->click();
            // The window may be closed by now, after a failed check or by the update button.
            // Otherwise the button of the visible row closes it.
            if (f.isVisible())
                (g.tamamSatiri ? f.BtnTamam : f.BtnKapat)->click();
            return f.result();
        });
        // Execute asks for the current presenter, so the scripted one has to be installed before
        // the call and stay until it returns.
        platform::ui::ScopedDialogPresenter kapsam(sunucu);
        k.Execute();
        return g;
    }
    QByteArray dosya(const QString& ad) const
    {
        // A missing file and an empty one both read as an empty array.
        QFile f(dizin.filePath(ad));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dizin;
    ScriptedDialogPresenter sunucu;
    kurs::components::FakeUrlOpener acici;
    kurs::components::UrlOpener* onceki = nullptr;
};

} // namespace

TEST_F(SurumKontrol, YeniSurumGuncellemeOnerirAyniSurumSonSurumDer)
{
    // The first case needs a comparison number by number: 1.10 is newer than 1.9, although as
    // plain text it would sort before it. The last has the service behind the program, 1.2 against
    // 1.2.3, which offers no update, and it separates its lines with a line break instead of <br>.
    struct {
        const char* cevap;
        const char* kullanilan;
        const char* durum;
        bool guncelle;
    } cases[] = {
        {"SURUM=1.10<br>DOWNLOADLINK=https://localhost:{port}/Dado-1.10.zip", "s1.9", "Güncelleme Yapılmalı.",
         true},
        {"SURUM=1.0.0<br>DOWNLOADLINK=", "1.0.0", "Şu anda programın son sürümünü kullanmaktasınız.", false},
        {"SURUM=1.2\r\nDOWNLOADLINK=", "1.2.3", "Şu anda programın son sürümünü kullanmaktasınız.", false},
    };
    for (const auto& c : cases) {
        // A new stub for each case, so the recorded request belongs to this case alone.
        SahteServis stub("cevap", QString::fromUtf8(c.cevap));
        TVNSurumKontrol k;
        hazirla(k, stub);
        k.ProgVers = QString::fromLatin1(c.kullanilan);
        acici.opened.clear();
        const Gorunen g = calistir(k, true);
        SCOPED_TRACE(c.cevap);
        ASSERT_TRUE(g.bitti);
        EXPECT_EQ(g.durum, QString::fromUtf8(c.durum));
        EXPECT_EQ(g.guncelleSatiri, c.guncelle);
        EXPECT_EQ(g.tamamSatiri, !c.guncelle);
        // The window shows the version without its letter: s1.9 appears as 1.9.
        EXPECT_EQ(g.kullanilan, QString::fromLatin1(c.kullanilan).remove('s'));
        // hazirla leaves OtoKontrol off, so the window has a single page.
        EXPECT_FALSE(g.otoSayfasi);
        EXPECT_TRUE(g.ekranda);
        EXPECT_TRUE(stub.govde().startsWith("GET /musteri/zarnimoxinterface/versiyonkontrol.php?prg=RZT\n"));
        EXPECT_TRUE(stub.govde().contains("User-Agent: Mozilla/3.0 (compatible; Indy Library)\n"));
        // calistir presses the update button only when its row is visible, so the cases without an
        // update open nothing.
        EXPECT_EQ(acici.opened, c.guncelle ? QList<QUrl>{stub.adres("/Dado-1.10.zip")} : QList<QUrl>{});
        // The close writes the automatic-check settings, the two lines only.
        EXPECT_EQ(dosya("guncellemeayar.ini"), "OTOKONTROL=False\r\nARALIK=7\r\n");
    }
}

// An http download link is not opened. The update button leads to a page on the service's own host
// instead, with the version in use in the query, 1.9 for s1.9.
TEST_F(SurumKontrol, HttpIndirmeLinkiYerineUreticininSayfasiAcilir)
{
    SahteServis stub("cevap", "SURUM=2.0<br>DOWNLOADLINK=http://localhost:{port}/Dado.exe");
    TVNSurumKontrol k;
    hazirla(k, stub);
    k.ProgVers = QStringLiteral("s1.9");
    const Gorunen g = calistir(k, true);
    ASSERT_TRUE(g.guncelleSatiri);
    const QUrl beklenen = stub.adres("/programlar/guncelhaber.php?id=&surum=1.9");
    EXPECT_EQ(g.guncellemeAdresi, beklenen);
    EXPECT_EQ(acici.opened, QList<QUrl>{beklenen});
}

TEST_F(SurumKontrol, CevapVermeyenServisZamanAsimiDerVePencereKapanir)
{
    SahteServis stub("sessiz", "");
    TVNSurumKontrol k;
    hazirla(k, stub);
    k.ProgVers = QStringLiteral("s1.9");
    // Keeps the wait for the silent service at 1.5 seconds.
    k.ZamanAsimiMs = 1500;
    const Gorunen g = calistir(k);
    EXPECT_TRUE(g.bitti);
    EXPECT_TRUE(g.baskaIsYapildi) << "the event loop kept running while the service was silent";
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    const auto kutu = sunucu.shown(ScriptedDialogPresenter::Kind::Message).first();
    EXPECT_EQ(kutu.caption, "Bilgi");
    EXPECT_EQ(kutu.text, QString::fromUtf8(
                             "İstek zaman aşımına uğradı.\r\nLütfen internet bağlantınızı kontrol ediniz."));
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Modal), 1);
    EXPECT_EQ(sunucu.shown(ScriptedDialogPresenter::Kind::Modal).first().result, platform::ui::mrCancel)
        << "the window closed itself";
    // The settings are written on this way of closing too, not only after a button.
    EXPECT_EQ(dosya("guncellemeayar.ini"), "OTOKONTROL=False\r\nARALIK=7\r\n");
}

// A certificate the program does not trust was told as a time-out: the user
// is told what failed, and nothing is asked of the untrusted server.
TEST_F(SurumKontrol, GuvenilmeyenSertifikaNeOldugunuSoyler)
{
    SahteServis stub("cevap", "SURUM=2.0");
    TVNSurumKontrol k;
    hazirla(k, stub);
    // Takes back the certificate hazirla has added, so the stub's connection can no longer be
    // verified.
    k.EkGuvenilenler.clear();
    k.ProgVers = QStringLiteral("s1.9");
    const Gorunen g = calistir(k);
    EXPECT_TRUE(g.bitti);
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.shown(ScriptedDialogPresenter::Kind::Message).first().text,
              QString::fromUtf8("Sunucunun güvenlik sertifikası doğrulanamadı.\r\nGüvenli bağlantı "
                                "kurulamadığı için istek yapılmadı."));
    EXPECT_TRUE(stub.govde().isEmpty()) << "no request reached the server";
}

// The date of the check is passed in, so the cases do not depend on the day the test runs. With
// 20.3.2024, a last check on the 13th is 7 days old and due, one on the 14th is 6 days old and
// not. In the last case the unreadable interval counts as 7 and the missing date as 1.1.1980, so
// the check is due.
TEST_F(SurumKontrol, ZamanlanmisKontrolAraligaGore)
{
    SahteServis stub("cevap", "SURUM=1.0");
    const QDate bugun(2024, 3, 20);
    struct {
        const char* dosya; // empty: no file
        bool calisir;
    } cases[] = {
        {"", false},
        {"OTOKONTROL=True\r\nARALIK=7\r\nSONKONTROLGUN=13\r\nSONKONTROLAY=3\r\nSONKONTROLYIL=2024\r\n", true},
        {"OTOKONTROL=True\r\nARALIK=7\r\nSONKONTROLGUN=14\r\nSONKONTROLAY=3\r\nSONKONTROLYIL=2024\r\n",
         false},
        {"OTOKONTROL=False\r\nARALIK=7\r\n", false},
        {"OTOKONTROL=True\r\nARALIK=x\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dosya);
        // Removes what the previous case left; otherwise the case without a file would find one.
        QFile::remove(dizin.filePath("guncellemeayar.ini"));
        if (*c.dosya) {
            QFile f(dizin.filePath("guncellemeayar.ini"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.dosya);
        }
        TVNSurumKontrol k;
        hazirla(k, stub);
        k.ProgVers = QStringLiteral("s1.0");
        sunucu.clear();
        // The window is answered at once without being shown, since only the decision to open it
        // matters here.
        sunucu.answerModal([](QDialog&) { return int(platform::ui::mrOk); });
        platform::ui::ScopedDialogPresenter kapsam(sunucu);
        EXPECT_EQ(k.OtoKontrolYap(bugun), c.calisir);
        EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Modal), c.calisir ? 1 : 0);
        const AdDegerListesi sonra = AdDegerListesi::yukle(dizin.filePath("guncellemeayar.ini"));
        const QString son = sonra.deger("SONKONTROLGUN") + "." + sonra.deger("SONKONTROLAY") + "." +
                            sonra.deger("SONKONTROLYIL");
        // Today's date is stored after a check and also when the file is first created. The
        // numbers have no leading zeros, hence 20.3.2024.
        if (c.calisir || !*c.dosya) {
            EXPECT_EQ(son, "20.3.2024");
        }
        if (!*c.dosya) {
            // Two values joined: OTOKONTROL is True and ARALIK is 7.
            EXPECT_EQ(sonra.deger("OTOKONTROL") + sonra.deger("ARALIK"), "True7");
        }
    }
}
