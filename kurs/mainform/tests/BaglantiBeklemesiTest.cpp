// The main form's waits on the database server around a restore, and the
// server installation's handling of a client's switch: a server that stops
// answering (every connection crosses a relay that stops passing data, and
// lets go by itself after a while, so that a wait without a limit ends and is
// seen) never holds the window, "İptal" of the wait window ends the wait,
// and the staff are told plainly what happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "kurs/backup/IstemciDegisimi.h"
#include "kurs/backup/SunucuBeklemeF.h"
#include "kurs/backup/VeritabaniDegisimi.h"
#include "kurs/data/login/InstallationSettings.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/ui/login/K_PasswordF.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TcpRelay.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/LongestEventGap.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "GirisSunucusuPortu.h"
#include "QtTestEnvironment.h"

namespace {

using kurs::data::InstallationSettings;
using kurs::mainform::TAnaF;
using platform::files::InstallRoot;
using platform::ui::ScriptedDialogPresenter;
using platform::ui::testing::LongestEventGap;

// Clicks "İptal" of the wait window once it shows; when it did (ms of `saat`), -1 until then.
class BeklemeIptali {
  public:
    explicit BeklemeIptali(const QElapsedTimer& saat)
    {
        QObject::connect(&m_dugme, &QTimer::timeout, [this, &saat] {
            if (tiklandi >= 0)
                return;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = qobject_cast<kurs::backup::SunucuBeklemeF*>(w);
                if (f && f->isVisible() && f->BitBtnIptal->isEnabled()) {
                    QTest::mouseClick(f->BitBtnIptal, Qt::LeftButton);
                    tiklandi = saat.elapsed();
                    return;
                }
            }
        });
        m_dugme.start(50);
    }
    qint64 tiklandi = -1;

  private:
    QTimer m_dugme;
};

// A server installation whose every database connection crosses the relay.
class BaglantiBeklemesi : public ::testing::Test {
  protected:
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        const auto& ts = platform::db::testing::testServer();
        relay = std::make_unique<platform::db::testing::TcpRelayThread>(quint16(ts.port.toUInt()));
        dir = std::make_unique<QTemporaryDir>(ts.dir + QStringLiteral("/bekleme-XXXXXX"));
        ASSERT_TRUE(dir->isValid());
        root = std::make_unique<InstallRoot>(dir->path());
        ASSERT_TRUE(root->ensureFolders());
        kurs::mainform::testing::girisSunucusunaBosPortVer(*root);
        QFile::setPermissions(root->path(InstallRoot::Folder::Database), QFileDevice::Permissions(0x7777));
        const QString ini = root->filePath(InstallRoot::Folder::Ini, kurs::data::kInstallationSettingsFile);
        InstallationSettings s = InstallationSettings::load(ini);
        s.engine = InstallationSettings::Engine::Server;
        s.databasePort = QString::number(relay->port());
        ASSERT_TRUE(s.save(ini));
        kurs::data::resetAppContext();
        genel = std::make_unique<kurs::data::TD_Genel>();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        form = std::make_unique<TAnaF>(*root, QStringList());
        form->Terminate = [] {};
        kurs::ui::TK_PasswordF* f = form->VnKPassword1->BeginLogin();
        f->EditUser->setText(QStringLiteral("SYSDBA"));
        f->EditPass->setText(ts.password);
        f->IQGrap1->click();
        const bool girdi = form->VnKPassword1->LoginAccepted;
        form->VnKPassword1->EndLogin();
        ASSERT_TRUE(girdi && form->mainConnected()) << mesajlar().toStdString();
        presenter.clear();
    }
    void TearDown() override
    {
        if (relay)
            relay->release();
        if (form)
            form->disconnectDatabases(true, true);
        form.reset();
        dosya.reset();
        genel.reset();
    }

    QString mesajlar() const
    {
        QStringList out;
        for (const auto& s : presenter.shown(ScriptedDialogPresenter::Kind::Message))
            out << s.text;
        return out.join(QLatin1Char('|'));
    }
    qint64 ogrenciSayisi()
    {
        platform::db::Database db;
        db.attach(form->mainConnection().connectionParams());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI"));
        q.execute();
        return q.fetch() ? q.value(0).toLongLong() : -1;
    }

    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    std::unique_ptr<platform::db::testing::TcpRelayThread> relay;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<InstallRoot> root;
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
    std::unique_ptr<TAnaF> form;
};

const QString kYanitVermiyor = QString::fromUtf8("Veritabanı sunucusu yanıt vermiyor");
const QString kIptalEdildi = QString::fromUtf8("bekleme iptal edildi");
const QString kYenidenAcin = QString::fromUtf8("programı kapatıp yeniden açınız");

} // namespace

// The server stops answering before a restore: letting the connections go
// waits under "İptal", the restore window never opens, and the staff are told
// that nothing was restored and the program is to be restarted.
TEST_F(BaglantiBeklemesi, AServerSilentBeforeARestoreDoesNotHoldTheWindow)
{
    QElapsedTimer saat;
    saat.start();
    BeklemeIptali iptal(saat);
    LongestEventGap suskunluk;
    relay->hold(std::chrono::seconds(40)); // let go then, so that a wait without a limit ends
    const bool sonuc = form->GeriYukleClick();
    const qint64 sure = saat.elapsed();
    relay->release();
    ASSERT_GE(iptal.tiklandi, 0) << "no wait window with İptal";
    EXPECT_LT(sure - iptal.tiklandi, 15000);
    EXPECT_LT(suskunluk.ms(), 2000);
    EXPECT_FALSE(sonuc);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0); // no restore window
    const QString m = mesajlar();
    EXPECT_TRUE(m.contains(kIptalEdildi) && m.contains(QString::fromUtf8("geri yükleme yapılmadı")) &&
                m.contains(kYenidenAcin))
        << m.toStdString();
    EXPECT_FALSE(form->mainConnected());
    EXPECT_FALSE(form->fileConnection().connected());
}

// The server stops answering after the restore window closed: connecting
// again waits under "İptal" and says plainly that the connections could not
// be made again.
TEST_F(BaglantiBeklemesi, AServerSilentAfterARestoreDoesNotHoldTheWindow)
{
    QElapsedTimer saat;
    BeklemeIptali iptal(saat);
    std::unique_ptr<LongestEventGap> suskunluk;
    presenter.answerModal([&](QDialog&) {
        relay->hold(std::chrono::seconds(40));
        saat.start();
        suskunluk = std::make_unique<LongestEventGap>();
        return int(platform::ui::mrCancel);
    });
    saat.start();
    const bool sonuc = form->GeriYukleClick();
    const qint64 sure = saat.elapsed();
    relay->release();
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
    ASSERT_GE(iptal.tiklandi, 0) << "no wait window with İptal";
    EXPECT_LT(sure - iptal.tiklandi, 15000);
    ASSERT_TRUE(suskunluk);
    EXPECT_LT(suskunluk->ms(), 2000);
    EXPECT_FALSE(sonuc);
    const QString m = mesajlar();
    EXPECT_TRUE(m.contains(kIptalEdildi) && m.contains(QString::fromUtf8("yeniden kurulamadı")) &&
                m.contains(kYenidenAcin))
        << m.toStdString();
    EXPECT_FALSE(form->mainConnected());
}

// The server answers the first connections made again after the restore
// window closed and then falls silent: the window never waits on the
// attachment itself. Silent at the second database, the wait ends with
// "İptal", told as a cancelled wait; silent only after both were made, the
// program is connected again without a pause.
TEST_F(BaglantiBeklemesi, AServerFallingSilentWhileConnectingAgainDoesNotHoldTheWindow)
{
    struct Durum {
        int gecenBaglanti; // connections that pass before the server falls silent
        bool baglanir;
    };
    for (const Durum d : {Durum{1, false}, Durum{2, true}}) {
        SCOPED_TRACE(d.gecenBaglanti);
        presenter.clear();
        QElapsedTimer saat;
        saat.start();
        // A wait that lasts shows its window even while the server answers: "İptal" is clicked only where it falls silent.
        std::optional<BeklemeIptali> iptal;
        if (!d.baglanir)
            iptal.emplace(saat);
        std::unique_ptr<LongestEventGap> suskunluk;
        presenter.answerModal([&](QDialog&) {
            relay->holdAtConnection(d.gecenBaglanti, std::chrono::seconds(40));
            suskunluk = std::make_unique<LongestEventGap>();
            return int(platform::ui::mrCancel);
        });
        form->GeriYukleClick();
        relay->release();
        ASSERT_TRUE(suskunluk);
        EXPECT_LT(suskunluk->ms(), 2000);
        const QString m = mesajlar();
        EXPECT_EQ(form->mainConnected() && form->fileConnection().connected(), d.baglanir) << m.toStdString();
        if (d.baglanir) {
            EXPECT_FALSE(m.contains(QString::fromUtf8("yeniden kurulamadı"))) << m.toStdString();
        } else {
            ASSERT_GE(iptal->tiklandi, 0) << "no wait window with İptal";
            EXPECT_TRUE(m.contains(kIptalEdildi) &&
                        m.contains(QString::fromUtf8("yeniden kurulamadı")) && !m.contains(kYanitVermiyor))
                << m.toStdString();
        }
    }
}

// A client asks the server installation to switch its restored set in while
// the server stops answering: the check of the copy waits under "İptal" of
// the server machine's window, the switch is refused with the reason, and
// the live database and this program's connections stay as they were.
TEST_F(BaglantiBeklemesi, AClientsSwitchWhoseServerFallsSilentDoesNotHoldTheServersWindow)
{
    kurs::loginserver::GirisSunucusu& sunucu = *form->WSocketServer1;
    ASSERT_TRUE(sunucu.degisimBiletiVer && sunucu.degisimiYap);
    const QString bilet = sunucu.degisimBiletiVer(kurs::loginserver::yeniBilet()).bilet;
    const qint64 ogrenciler = ogrenciSayisi();
    for (const QString& ad : {kurs::data::appContext().KursDbAdi, kurs::data::appContext().DosyaDbAdi}) {
        QFile kopya(kurs::backup::geriYuklenenKopya(QDir(form->VnKPassword1->DatabaseFolder).filePath(ad), bilet));
        ASSERT_TRUE(kopya.open(QIODevice::WriteOnly));
        kopya.write("a copy the server is to look at");
    }
    QElapsedTimer saat;
    saat.start();
    BeklemeIptali iptal(saat);
    LongestEventGap suskunluk;
    relay->hold(std::chrono::seconds(40));
    const kurs::loginserver::DegisimCevabi cevap = sunucu.degisimiYap(bilet);
    const qint64 sure = saat.elapsed();
    relay->release();
    ASSERT_GE(iptal.tiklandi, 0) << "no wait window with İptal";
    EXPECT_LT(sure - iptal.tiklandi, 15000);
    EXPECT_LT(suskunluk.ms(), 2000);
    EXPECT_FALSE(cevap.tamam);
    EXPECT_TRUE(cevap.canliDokunulmadi);
    EXPECT_TRUE(cevap.hata.contains(QString::fromUtf8("denetlenemedi"))) << cevap.hata.toStdString();
    EXPECT_TRUE(form->mainConnected());
    EXPECT_EQ(ogrenciSayisi(), ogrenciler);
}

// A client's switch that the server installation makes: the client has its
// answer before this program's connections are made again (a server slow to
// take them again does not keep the client waiting); they follow at once,
// and the staff are told both.
TEST_F(BaglantiBeklemesi, AClientsSwitchIsAnsweredBeforeThisProgramConnectsAgain)
{
    const auto& ts = platform::db::testing::testServer();
    kurs::loginserver::GirisSunucusu& sunucu = *form->WSocketServer1;
    const QString bilet = sunucu.degisimBiletiVer(kurs::loginserver::yeniBilet()).bilet;
    const qint64 ogrenciler = ogrenciSayisi();
    {
        // The client's restored copies, as its restore leaves them on the server.
        platform::db::ServiceConnection svc;
        svc.attach(platform::db::ServiceParams{platform::db::serviceManagerName(ts.host, ts.port),
                                               QStringLiteral("SYSDBA"), ts.password});
        for (const QString& ad : {kurs::data::appContext().KursDbAdi, kurs::data::appContext().DosyaDbAdi}) {
            const QString canli = QDir(form->VnKPassword1->DatabaseFolder).filePath(ad);
            const QString yedek = dir->filePath(ad + QStringLiteral(".fbk"));
            platform::db::backupDatabase(svc, canli, yedek);
            platform::db::restoreDatabase(svc, yedek, kurs::backup::geriYuklenenKopya(canli, bilet));
        }
    }
    const kurs::loginserver::DegisimCevabi cevap = sunucu.degisimiYap(bilet);
    EXPECT_TRUE(cevap.tamam) << cevap.hata.toStdString();
    EXPECT_FALSE(form->mainConnected()) << "connected again before the client had its answer";
    QElapsedTimer saat;
    saat.start();
    while (!form->mainConnected() && saat.elapsed() < 30000)
        QTest::qWait(20);
    QTest::qWait(50);
    EXPECT_TRUE(form->mainConnected() && form->fileConnection().connected());
    const QString m = mesajlar();
    EXPECT_TRUE(m.contains(QString::fromUtf8("yerine kondu")) && m.contains(QString::fromUtf8("bağlantıları yenilendi")))
        << m.toStdString();
    EXPECT_EQ(ogrenciSayisi(), ogrenciler);
    // The connections made again carry the login server's key for the next client, and only they do.
    const kurs::backup::SunucuProgrami sp = kurs::backup::sunucuPrograminiOku(form->mainConnection().connectionParams());
    EXPECT_EQ(sp.anahtar, sunucu.degisimAnahtari());
    EXPECT_EQ(sp.baglantilar, QList<qint64>{form->mainConnection().database().attachmentId()});
}

// A client's switch request that comes in while this program runs a restore
// of its own is refused with a clear reason and leaves the ticket usable.
TEST_F(BaglantiBeklemesi, AClientsSwitchIsRefusedWhileTheServerRunsARestore)
{
    kurs::loginserver::GirisSunucusu& sunucu = *form->WSocketServer1;
    const QString bilet = sunucu.degisimBiletiVer(kurs::loginserver::yeniBilet()).bilet;
    kurs::loginserver::DegisimCevabi sirasinda;
    presenter.answerModal([&](QDialog&) {
        sirasinda = sunucu.degisimiYap(bilet);
        return int(platform::ui::mrCancel);
    });
    form->GeriYukleClick();
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
    EXPECT_FALSE(sirasinda.tamam);
    EXPECT_TRUE(sirasinda.canliDokunulmadi);
    EXPECT_TRUE(sirasinda.hata.contains(QString::fromUtf8("geri yükleme sürüyor"))) << sirasinda.hata.toStdString();
    // The ticket was not spent: asked again, the switch looks for its copies.
    const kurs::loginserver::DegisimCevabi sonra = sunucu.degisimiYap(bilet);
    EXPECT_TRUE(sonra.hata.contains(QString::fromUtf8("kopyaları sunucuda bulunamadı"))) << sonra.hata.toStdString();
    EXPECT_TRUE(form->mainConnected());
}

// "Oturumu Kapat" while the server does not answer: letting the connections
// go waits under "İptal", the window keeps its events, and the staff are told
// the connections were closed without the server.
TEST_F(BaglantiBeklemesi, ALogoutWhoseServerIsSilentDoesNotHoldTheWindow)
{
    QElapsedTimer saat;
    saat.start();
    BeklemeIptali iptal(saat);
    LongestEventGap suskunluk;
    relay->hold(std::chrono::seconds(40));
    form->OturumuKapatClick(); // the login shown again is closed by the presenter
    const qint64 sure = saat.elapsed();
    relay->release();
    ASSERT_GE(iptal.tiklandi, 0) << "no wait window with İptal";
    EXPECT_LT(sure - iptal.tiklandi, 15000);
    EXPECT_LT(suskunluk.ms(), 2000);
    const QString m = mesajlar();
    EXPECT_TRUE(m.contains(kIptalEdildi) && m.contains(QString::fromUtf8("sunucu beklenmeden kapatıldı")))
        << m.toStdString();
    EXPECT_FALSE(form->mainConnected());
    EXPECT_FALSE(form->fileConnection().connected());
}

// A login while the server does not answer: the wait has "İptal", the login
// stops with the reason and its dialog stays for another try.
TEST_F(BaglantiBeklemesi, ALoginWhoseServerIsSilentDoesNotHoldTheWindow)
{
    form->disconnectDatabases(true, true);
    QElapsedTimer saat;
    saat.start();
    BeklemeIptali iptal(saat);
    LongestEventGap suskunluk;
    relay->hold(std::chrono::seconds(40));
    kurs::ui::TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    f->show();
    QTest::keyClicks(f->EditUser, QStringLiteral("SYSDBA"));
    QTest::keyClicks(f->EditPass, platform::db::testing::testServer().password);
    QTest::mouseClick(f->IQGrap1, Qt::LeftButton);
    const qint64 sure = saat.elapsed();
    const bool girdi = form->VnKPassword1->LoginAccepted;
    form->VnKPassword1->EndLogin();
    relay->release();
    ASSERT_GE(iptal.tiklandi, 0) << "no wait window with İptal";
    EXPECT_LT(sure - iptal.tiklandi, 15000);
    EXPECT_LT(suskunluk.ms(), 2000);
    EXPECT_FALSE(girdi);
    const QString m = mesajlar();
    EXPECT_TRUE(m.contains(kIptalEdildi) && m.contains(QString::fromUtf8("giriş yapılamadı"))) << m.toStdString();
    EXPECT_FALSE(form->mainConnected());
}

// A stop signal (or the close box) while the server does not answer and
// nobody presses "İptal": the connections go within seconds and the program ends.
TEST_F(BaglantiBeklemesi, AQuitWhoseServerIsSilentEndsWithinSeconds)
{
    int bitirildi = 0;
    form->Terminate = [&bitirildi] { ++bitirildi; };
    QElapsedTimer saat;
    saat.start();
    LongestEventGap suskunluk;
    relay->hold(std::chrono::seconds(40));
    form->SignalShutdown();
    const qint64 sure = saat.elapsed();
    relay->release();
    EXPECT_LT(sure, 10000);
    EXPECT_LT(suskunluk.ms(), 2000);
    EXPECT_EQ(bitirildi, 1);
    EXPECT_FALSE(form->mainConnected());
    EXPECT_FALSE(form->fileConnection().connected());
}
