#include <gtest/gtest.h>
#include <QTest>
#include <QTcpServer>

#include <chrono>
#include <csignal>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <thread>
#include <unistd.h>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/customfields/OzelAlanDDL.h"
#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/staff/PersonelSunucu.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/settings/PrgAyarF.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/errors/ErrorLog.h"
#include "kurs/mainform/program/StopSignals.h"
#include "kurs/accounting/balances/TK_YTLCeviriF.h"
#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekPencereleri.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/staff/TK_PersonelF.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/ui/login/K_PasswordF.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/IniFile.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/QtDialogPresenter.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "GirisSunucusuPortu.h"
#include "QtTestEnvironment.h"

#include <ibase.h>

using kurs::mainform::StopSignals;
using kurs::mainform::TAnaF;
using kurs::mainform::anaMenuOgesi;
using kurs::data::InstallationSettings;
using kurs::ui::TK_PasswordF;
using platform::db::testing::Engine;
using platform::files::InstallRoot;
using platform::ui::ScriptedDialogPresenter;

namespace {

const QString kWrongLogin = QString::fromUtf8("Hatalı Kullanıcı Adı veya Parolası!.");

// The main form of a fresh installation, on the embedded engine or on the test server.
class MainForm : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Server) {
            KURS_REQUIRE_SERVER();
            // The server makes the database files, so it must be able to write the folder.
            dir = std::make_unique<QTemporaryDir>(platform::db::testing::testServer().dir +
                                                  QStringLiteral("/login-XXXXXX"));
            password = platform::db::testing::testServer().password;
        } else {
            dir = std::make_unique<QTemporaryDir>();
            password = QStringLiteral("gizli-1");
        }
        ASSERT_TRUE(dir->isValid());
        root = std::make_unique<InstallRoot>(dir->path());
        ASSERT_TRUE(root->ensureFolders());
        kurs::mainform::testing::girisSunucusunaBosPortVer(*root);
        if (GetParam() == Engine::Server) {
            QFile::setPermissions(root->path(InstallRoot::Folder::Database),
                                  QFileDevice::Permissions(0x7777));
            InstallationSettings s =
                InstallationSettings::load(iniFile(kurs::data::kInstallationSettingsFile));
            s.engine = InstallationSettings::Engine::Server;
            s.databasePort = platform::db::testing::testServer().port;
            ASSERT_TRUE(s.save(iniFile(kurs::data::kInstallationSettingsFile)));
        }
        kurs::data::resetAppContext();
        genel = std::make_unique<kurs::data::TD_Genel>();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        form = std::make_unique<TAnaF>(*root, QStringList());
        form->Terminate = [this] { ++terminated; };
    }
    void TearDown() override
    {
        if (form) {
            form->VnKPassword1->EndLogin();
            form->disconnectDatabases(true, true);
        }
        form.reset();
        dosya.reset();
        genel.reset();
    }

    QString iniFile(const QString& name) const { return root->filePath(InstallRoot::Folder::Ini, name); }
    QString upgradeLog() const
    {
        return root->filePath(InstallRoot::Folder::Data, QStringLiteral("SqlQuery.Log.txt"));
    }

    // Runs a statement on the main database through an attachment of its own
    // (the login's connection may be closed); the first value of a query.
    QVariant onMainDatabase(const QString& sql)
    {
        platform::db::Database db;
        db.attach(form->mainConnection().connectionParams());
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        const QVariant value = q.fetch() ? q.value(0) : QVariant();
        tr.commit();
        return value;
    }
    // Runs statements on the main database through an attachment of its own, in one transaction.
    void runOnMainDatabase(const QStringList& statements)
    {
        platform::db::Database db;
        db.attach(form->mainConnection().connectionParams());
        platform::db::Transaction tr(db);
        for (const QString& sql : statements) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }
    QString dbFile(const QString& name) const { return root->filePath(InstallRoot::Folder::Database, name); }

    // Fills the open login dialog and presses "Tamam".
    static void confirm(TK_PasswordF* f, const QString& user, const QString& pw)
    {
        f->EditUser->setText(user);
        f->EditPass->setText(pw);
        f->IQGrap1->click();
    }

    // Logs in through a fresh dialog; true when the login was accepted.
    bool login(const QString& user, const QString& pw)
    {
        TK_PasswordF* f = form->VnKPassword1->BeginLogin();
        confirm(f, user, pw);
        const bool accepted = form->VnKPassword1->LoginAccepted;
        form->VnKPassword1->EndLogin();
        return accepted;
    }

    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<InstallRoot> root;
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
    std::unique_ptr<TAnaF> form;
    QString password;
    int terminated = 0;
};

// Runs the event loop until done() holds (at most a few seconds); whether it does.
template <typename Done> bool processEventsUntil(Done done)
{
    for (int i = 0; i < 500 && !done(); ++i) {
        QCoreApplication::processEvents();
        if (!done())
            QThread::msleep(10);
    }
    return done();
}

QString fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The boxes shown, joined with "|".
QString messages(const ScriptedDialogPresenter& p)
{
    QStringList out;
    for (const auto& s : p.shown(ScriptedDialogPresenter::Kind::Message))
        out << s.text;
    return out.join(QLatin1Char('|'));
}

// The boxes and the error log, to explain a failed login.
QString texts(const ScriptedDialogPresenter& p)
{
    QStringList out;
    if (kurs::mainform::AnaF)
        out << kurs::mainform::readErrorLog(kurs::mainform::AnaF->installRoot().filePath(InstallRoot::Folder::Ini, kurs::mainform::kErrorLogFile));
    for (const auto& s : p.shown(ScriptedDialogPresenter::Kind::Message))
        out << s.text;
    return out.join(QLatin1Char('|'));
}

} // namespace

TEST_P(MainForm, EmptyUserNameOrPasswordIsStopped)
{
    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    confirm(f, QStringLiteral("  "), QStringLiteral("x"));
    confirm(f, QStringLiteral("SYSDBA"), QStringLiteral(" "));
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 2);
    EXPECT_EQ(presenter.shown()[0].text, QString::fromUtf8("Kullanıcı adı boş geçilmez!"));
    EXPECT_EQ(presenter.shown()[0].caption, QStringLiteral("VORTELAN Zefturan - Bilgi"));
    EXPECT_EQ(presenter.shown()[1].text, QString::fromUtf8("Kullanıcı şifresi boş geçilmez!"));
    EXPECT_FALSE(form->VnKPassword1->LoginAccepted);
    EXPECT_EQ(form->VnKPassword1->GetLoginForm(), f); // still open for another try
    EXPECT_FALSE(QFile::exists(dbFile(QStringLiteral("KURS.FDB"))));
}

TEST_P(MainForm, FirstAdministratorLoginCreatesBothDatabasesAndConnects)
{
    ASSERT_TRUE(login(QStringLiteral("sysdba"), password)) << texts(presenter).toStdString();
    EXPECT_TRUE(QFile::exists(dbFile(QStringLiteral("KURS.FDB"))));
    EXPECT_TRUE(QFile::exists(dbFile(QStringLiteral("DOSYA.FDB"))));
    EXPECT_TRUE(form->mainConnected());
    EXPECT_TRUE(form->fileConnection().connected());
    EXPECT_EQ(kurs::data::appContext().GirisKullaniciAdi, QStringLiteral("sysdba"));
    EXPECT_EQ(form->JvCaptionButton1->text(), QStringLiteral("Yetkili Server"));
    EXPECT_EQ(kurs::data::mainDatabaseLevel(form->mainConnection().database()),
              kurs::data::currentMainDatabaseLevel());
    {
        platform::db::Transaction tr(form->mainConnection().database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT COUNT(*), MIN(BLAYARKODU) FROM AYAR"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(q.value(0).toInt(), 1); // the settings row with its defaults
        EXPECT_EQ(q.value(1).toInt(), 1);
    }
    // A new database is built at the current level: the upgrade finds nothing
    // due, so it writes no log.
    const QString upgradeLog = root->filePath(InstallRoot::Folder::Data, QStringLiteral("SqlQuery.Log.txt"));
    EXPECT_FALSE(QFile::exists(upgradeLog)) << fileText(upgradeLog).toStdString();
    {
        platform::db::Transaction tr(form->fileConnection().database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DOSYA"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
    const InstallationSettings s = InstallationSettings::load(iniFile(kurs::data::kInstallationSettingsFile));
    EXPECT_EQ(s.adminPasswordHash.isEmpty(), GetParam() == Engine::Server);

    // log out and in again: the dialog waits for the user, who logs in again
    presenter.clear();
    presenter.answerModal([this](QDialog& d) {
        auto& f = static_cast<TK_PasswordF&>(d);
        EXPECT_FALSE(f.Timer1->isActive());
        confirm(&f, QStringLiteral("SYSDBA"), password);
        return int(f.result());
    });
    form->OturumuKapatClick();
    EXPECT_EQ(messages(presenter), QString()) << texts(presenter).toStdString();
    EXPECT_TRUE(form->VnKPassword1->LoginAccepted);
    EXPECT_TRUE(form->mainConnected());
    EXPECT_TRUE(kurs::data::D_Genel->Ogrenci_Ds.isActive());
    EXPECT_EQ(terminated, 0);
}

static bool dosyaAcik(const QString& yol)
{
    return platform::db::testing::fileHeldOpen(yol);
}

// Only the installation's first login makes the databases: at a later one a
// missing database is told, and nothing is created in its place (a new empty
// database under the old school's name would hide the loss). After a restart too.
TEST_P(MainForm, AMissingDatabaseIsToldAndNotCreatedAfterTheFirstLogin)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    const struct {
        const char* dosya;
        bool yenidenBasla;
    } durumlar[] = {{"KURS.FDB", false}, {"KURS.FDB", true}, {"DOSYA.FDB", false}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.dosya);
        form->disconnectDatabases(true, true);
        const QString yol = dbFile(QString::fromLatin1(d.dosya));
        const QString kenar = yol + QStringLiteral(".kenar");
        // A server closes a database a moment after its last detach: the file
        // is moved aside only once no process holds it any more.
        ASSERT_TRUE(processEventsUntil([&yol] { return !dosyaAcik(yol); })) << d.dosya;
        ASSERT_TRUE(QFile::rename(yol, kenar));
        if (d.yenidenBasla) {
            form.reset();
            form = std::make_unique<TAnaF>(*root, QStringList());
            form->Terminate = [this] { ++terminated; };
        }
        presenter.clear();
        EXPECT_FALSE(login(QStringLiteral("SYSDBA"), password));
        EXPECT_EQ(messages(presenter), QString::fromUtf8("Veritabanı dosyası bulunamadı: ") + yol)
            << texts(presenter).toStdString();
        EXPECT_FALSE(QFile::exists(yol));
        EXPECT_FALSE(form->mainConnected());
        ASSERT_TRUE(QFile::rename(kenar, yol));
        presenter.clear();
        EXPECT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    }
}

// A database that opens without its tables (as a restore cut short by an
// older program left it) is told plainly, naming the file, instead of the
// first query's "Table unknown"; the administrator is offered the restore
// window, and the login goes no further while the database is not whole.
TEST_P(MainForm, ADatabaseWithoutItsTablesIsToldAndTheRestoreWindowOffered)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    const platform::db::ConnectionParams hesap = form->mainConnection().connectionParams();
    form->disconnectDatabases(true, true);
    const QString yol = dbFile(QStringLiteral("KURS.FDB"));
    ASSERT_TRUE(processEventsUntil([&yol] { return !dosyaAcik(yol); }));
    ASSERT_TRUE(QFile::rename(yol, yol + QStringLiteral(".kenar")));
    {
        platform::db::Database bos;
        bos.create(hesap);
        bos.detach();
    }
    ASSERT_TRUE(processEventsUntil([&yol] { return !dosyaAcik(yol); }));
    const QString beklenen = QString::fromUtf8("Veritabanı bozuk görünüyor: %1 (AYAR tablosu yok).").arg(yol);

    presenter.clear();
    presenter.answerMessage(platform::ui::mrNo);
    EXPECT_FALSE(login(QStringLiteral("SYSDBA"), password));
    QStringList kutular;
    for (const auto& k : presenter.shown(ScriptedDialogPresenter::Kind::Message))
        kutular << k.text;
    ASSERT_EQ(kutular.size(), 2) << kutular.join(u'|').toStdString();
    EXPECT_TRUE(kutular[0].startsWith(beklenen)) << kutular[0].toStdString();
    EXPECT_TRUE(kutular[0].contains(QString::fromUtf8("Geri yükleme penceresi açılsın mı?")));
    EXPECT_EQ(kutular[1], beklenen);
    EXPECT_FALSE(form->mainConnected());

    // Yes opens the restore window; closed without a restore, the login stops as before.
    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    QString pencere;
    presenter.answerModal([&pencere](QDialog& d) {
        pencere = d.objectName();
        return int(platform::ui::mrCancel);
    });
    EXPECT_FALSE(login(QStringLiteral("SYSDBA"), password));
    EXPECT_TRUE(pencere.contains(QStringLiteral("VNIBRestoreF"))) << pencere.toStdString();
    EXPECT_TRUE(messages(presenter).endsWith(beklenen)) << messages(presenter).toStdString();
}

// A database file that is there but does not open as a database (cut to
// half) is told as such, naming the file, not as a wrong path; the
// administrator is offered the restore window from the login.
TEST_P(MainForm, ADatabaseFileThatDoesNotOpenIsToldAndTheRestoreWindowOffered)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    form->disconnectDatabases(true, true);
    const QString yol = dbFile(QStringLiteral("KURS.FDB"));
    ASSERT_TRUE(processEventsUntil([&yol] { return !dosyaAcik(yol); }));
    {
        QFile f(yol);
        ASSERT_TRUE(f.resize(f.size() / 2));
    }
    const QString beklenen = QString::fromUtf8("Veritabanı bozuk görünüyor: %1 (dosya var ama veritabanı olarak "
                                               "açılamıyor; bozuk ya da yarım kalmış).")
                                 .arg(yol);
    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    QString pencere;
    presenter.answerModal([&pencere](QDialog& d) {
        pencere = d.objectName();
        return int(platform::ui::mrCancel);
    });
    EXPECT_FALSE(login(QStringLiteral("SYSDBA"), password));
    QStringList kutular;
    for (const auto& k : presenter.shown(ScriptedDialogPresenter::Kind::Message))
        kutular << k.text;
    ASSERT_EQ(kutular.size(), 2) << kutular.join(u'|').toStdString();
    EXPECT_TRUE(kutular[0].startsWith(beklenen)) << kutular[0].toStdString();
    EXPECT_TRUE(kutular[0].contains(QString::fromUtf8("Geri yükleme penceresi açılsın mı?")));
    EXPECT_TRUE(pencere.contains(QStringLiteral("VNIBRestoreF"))) << pencere.toStdString();
    EXPECT_EQ(kutular[1], beklenen);
    EXPECT_FALSE(form->mainConnected());
}

// Every installation has its own administrator password: the login's hint
// names the default user only, on a new installation, after the first login
// and after a restart.
TEST_P(MainForm, TheLoginHintNamesNoPassword)
{
    const auto ipucu = [this] {
        TK_PasswordF* f = form->VnKPassword1->BeginLogin();
        const QString metin = f->LabelVarsayilan->text() + u'|' + f->LabelVarsayilanSifre->text();
        form->VnKPassword1->EndLogin();
        return metin;
    };
    const auto parolasiz = [](const QString& metin) {
        EXPECT_FALSE(metin.contains(QStringLiteral("masterkey"))) << metin.toStdString();
        EXPECT_FALSE(metin.contains(QStringLiteral("Parola"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(QStringLiteral("SYSDBA"))) << metin.toStdString();
    };
    const QString ilk = ipucu();
    parolasiz(ilk);

    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    form->disconnectDatabases(true, true);
    EXPECT_EQ(ipucu(), ilk);

    form.reset();
    form = std::make_unique<TAnaF>(*root, QStringList());
    form->Terminate = [this] { ++terminated; };
    EXPECT_EQ(ipucu(), ilk);
}

TEST_P(MainForm, WrongAdministratorPasswordIsRefused)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    form->disconnectDatabases(true, true);
    presenter.clear();

    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    confirm(f, QStringLiteral("SYSDBA"), QStringLiteral("yanlis"));
    EXPECT_EQ(messages(presenter), kWrongLogin);
    EXPECT_FALSE(form->VnKPassword1->LoginAccepted);
    EXPECT_FALSE(form->mainConnected());
    EXPECT_EQ(form->VnKPassword1->GetLoginForm(), f);
    presenter.clear();
    confirm(f, QStringLiteral("SYSDBA"), password); // another try in the same dialog
    EXPECT_TRUE(form->VnKPassword1->LoginAccepted) << texts(presenter).toStdString();
    EXPECT_TRUE(form->mainConnected());
}

TEST_P(MainForm, CancelledLoginEndsTheProgram)
{
    presenter.answerModal([](QDialog& d) {
        static_cast<TK_PasswordF&>(d).VnSpeedButton4->click();
        return int(platform::ui::mrCancel);
    });
    form->show();
    form->FormActivate();
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(QFile::exists(iniFile(QStringLiteral("Ayar.Ini"))));
    EXPECT_FALSE(form->mainConnected());
}

TEST_P(MainForm, AStaffLoginIsCheckedAgainstItsRowsProtectedPasswordAndTakesItsRights)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    // The staff card, the rights editor and the password change are the administrator's alone.
    const auto yoneticiOgeleriGorunur = [&](bool gorunur) {
        for (const char* ad : {"PersonelKayt1", "PersonelYetkileri1", "ifreAyarlar2"}) {
            const QAction* eylem = form->findChild<QAction*>(QLatin1String(ad));
            ASSERT_NE(eylem, nullptr) << ad;
            EXPECT_EQ(eylem->isVisible(), gorunur) << ad;
        }
    };
    yoneticiOgeleriGorunur(true);
    // Server users outlive the test: each run has a name of its own.
    const QString ad = QStringLiteral("AYSE%1").arg(QCoreApplication::applicationPid());
    platform::db::DataSet& ds = kurs::data::D_Genel->Personel_Ds;
    ds.append();
    ds.setFieldValue(QStringLiteral("ADI"), QStringLiteral("AYSE"));
    ds.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("KAYA"));
    ds.setFieldValue(QStringLiteral("USERNAME"), ad);
    ds.setFieldValue(QStringLiteral("USERPWD"), kurs::data::personelSifreOzeti(QStringLiteral("pw1")));
    ds.setFieldValue(QStringLiteral("YETKILER"), QStringLiteral("KURS\r\nSMS\r\n"));
    ds.post();
    const bool sunucu = GetParam() == Engine::Server;
    platform::db::ServiceConnection svc;
    if (sunucu) {
        // On a server the staff user works on his own server account, as the
        // staff card makes it: the server user with its rights.
        svc.attach(platform::db::serviceParamsOf(form->mainConnection().connectionParams()));
        platform::db::Transaction anaTr(form->mainConnection().database());
        platform::db::Statement ana(anaTr);
        platform::db::Transaction dosyaTr(form->fileConnection().database());
        platform::db::Statement dosya(dosyaTr);
        kurs::data::personelSunucuHesabiniKur(svc, ad, QStringLiteral("pw1"), ana, &dosya);
        anaTr.commit();
        dosyaTr.commit();
    }
    presenter.clear();
    EXPECT_FALSE(login(ad.toLower(), QStringLiteral("pw2")));
    // The embedded engine checks the row; a server refuses the account.
    EXPECT_EQ(messages(presenter), sunucu ? kWrongLogin : QString::fromUtf8(" Kullanıcı adı veya parolası yanlış."));
    presenter.clear();
    ASSERT_TRUE(login(ad.toLower(), QStringLiteral("pw1"))) << texts(presenter).toStdString();
    EXPECT_EQ(kurs::data::appContext().KullaniciYetkileri, (QStringList{QStringLiteral("KURS"), QStringLiteral("SMS")}));
    yoneticiOgeleriGorunur(false);
    // The staff user's own account on a server, never the administrator's; and
    // nothing of the administrator's password is kept on the machine.
    EXPECT_EQ(form->mainConnection().connectionParams().user, sunucu ? ad : QStringLiteral("SYSDBA"));
    const platform::files::IniFile ini(iniFile(QStringLiteral("KPassword.ini")));
    EXPECT_FALSE(ini.sections().isEmpty());
    for (const QString& bolum : ini.sections())
        for (const QString& anahtar : ini.keys(bolum)) {
            const QString deger = ini.readString(bolum, anahtar);
            EXPECT_NE(deger, password) << anahtar.toStdString();
            EXPECT_NE(form->VnKPassword1->UnscrambleSetting(deger), password) << anahtar.toStdString();
        }

    // A staff user's backup: on a server the administrator's password is
    // asked for, used for this backup and kept nowhere.
    presenter.clear();
    if (sunucu)
        presenter.answerInput(password);
    QString durum;
    presenter.answerModal([&durum](QDialog& d) {
        auto& f = static_cast<kurs::backup::TVNIBYedekF&>(d);
        f.BitBtn1Click();
        durum = f.LabelDurum->text();
        return int(platform::ui::mrOk);
    });
    form->YedeklemeClick();
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Input), sunucu ? 1 : 0);
    EXPECT_EQ(durum, QString::fromUtf8("Yedekleme işlemi tamamlandı...")) << texts(presenter).toStdString();
    if (sunucu)
        platform::db::deleteUser(svc, ad);
}

// Types the text key by key; letters beyond ASCII arrive as a Turkish keyboard sends them.
static void tusla(QWidget* w, const QString& metin)
{
    for (const QChar c : metin) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The staff card keeps the password as it is typed (letter case and Turkish
// letters), and takes no longer a user name than the login box: the new
// secretary logs in with what the administrator typed for her, letter by
// letter, through the login dialog. A row stored the old, folded way still
// logs in with its folded form.
TEST_P(MainForm, AStaffUserLogsInWithThePasswordAndTheLongestUserNameTypedOnTheCard)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    // Twenty characters, the widest name the staff table holds; server users
    // outlive the test, so each run has a name of its own.
    const QString ad = QStringLiteral("SEKRETER%1").arg(QCoreApplication::applicationPid(), 12, 10, QLatin1Char('0'));
    ASSERT_EQ(ad.size(), 20);
    const QString sifre = QString::fromUtf8("Gizli12şİ");
    {
        kurs::staff::TK_PersonelF kart;
        kart.show();
        platform::db::DataSet& ds = kurs::data::D_Genel->Personel_Ds;
        ds.append();
        tusla(kart.DBEditUSERNAME, ad.toLower() + QStringLiteral("XYZ"));
        EXPECT_EQ(kart.DBEditUSERNAME->text(), ad);
        tusla(kart.DBEditADI, QStringLiteral("AYSE"));
        tusla(kart.DBEditSOYADI, QStringLiteral("KAYA"));
        tusla(kart.EditSifre, sifre);
        EXPECT_EQ(kart.EditSifre->text(), sifre);
        ds.post();
        EXPECT_EQ(messages(presenter), QString()) << texts(presenter).toStdString();
    }
    if (GetParam() == Engine::Server) {
        // The server user has the password as typed, too.
        platform::db::ConnectionParams p = form->mainConnection().connectionParams();
        p.user = ad;
        p.password = sifre;
        platform::db::Database db;
        EXPECT_NO_THROW(db.attach(p));
        if (db.isAttached())
            db.detach();
    }
    const auto girer = [this](const QString& kullanici, const QString& parola) {
        presenter.clear();
        form->disconnectDatabases(true, true);
        TK_PasswordF* f = form->VnKPassword1->BeginLogin();
        f->EditUser->clear();
        tusla(f->EditUser, kullanici.toLower());
        EXPECT_EQ(f->EditUser->text(), kullanici.toUpper());
        f->EditPass->clear();
        tusla(f->EditPass, parola);
        QTest::mouseClick(f->IQGrap1, Qt::LeftButton);
        const bool kabul = form->VnKPassword1->LoginAccepted;
        form->VnKPassword1->EndLogin();
        return kabul;
    };
    EXPECT_FALSE(girer(ad, sifre.toUpper()));
    EXPECT_TRUE(girer(ad, sifre)) << texts(presenter).toStdString();
    EXPECT_EQ(kurs::data::appContext().GirisKullaniciAdi, ad);

    // A row stored by the old card, folded: its folded form still logs in.
    if (GetParam() == Engine::Embedded) {
        ASSERT_TRUE(girer(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
        runOnMainDatabase({QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, USERPWD) "
                                          "VALUES (77, 'ESKI', 'SATIR', 'ESKISATIR', '%1')")
                               .arg(kurs::data::personelSifreOzeti(QStringLiteral("GIZLI12")))});
        EXPECT_TRUE(girer(QStringLiteral("ESKISATIR"), QStringLiteral("GIZLI12"))) << texts(presenter).toStdString();
    }

    if (GetParam() == Engine::Server) {
        platform::db::ServiceConnection svc;
        platform::db::ConnectionParams p = form->mainConnection().connectionParams();
        p.user = QStringLiteral("SYSDBA");
        p.password = password;
        svc.attach(platform::db::serviceParamsOf(p));
        platform::db::deleteUser(svc, ad);
    }
}

// The currency conversion turns small amounts into 0 for good: it backs the
// main database up first, into a set its warning names, and that set gives
// the old amounts back.
TEST_P(MainForm, TheCurrencyConversionBacksTheDatabaseUpFirstAndNamesTheBackup)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    runOnMainDatabase({QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, TUTAR, KARTTIPI) VALUES (1, 4000, 'KASA')")});
    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    presenter.answerMessage(platform::ui::mrYes);
    {
        kurs::accounting::balances::TK_YTLCeviriF f;
        f.show();
        QTest::mouseClick(f.VnWinButton1, Qt::LeftButton);
    }
    const auto kutular = presenter.shown(ScriptedDialogPresenter::Kind::Message);
    ASSERT_GE(kutular.size(), 2) << texts(presenter).toStdString();
    const QString yedekler = QDir::cleanPath(root->filePath(InstallRoot::Folder::Database, QStringLiteral("../Yedek")));
    const QStringList setler = QDir(yedekler).entryList({kurs::backup::kCevrimOncesiKlasoru + u'*'}, QDir::Dirs);
    ASSERT_EQ(setler.size(), 1) << texts(presenter).toStdString();
    const QString set = QDir(yedekler).filePath(setler.first());
    EXPECT_TRUE(kutular.first().text.contains(set)) << kutular.first().text.toStdString();
    EXPECT_EQ(kutular.last().text, QString::fromUtf8("Çevrim işlemi tamamlandı...")) << texts(presenter).toStdString();
    EXPECT_EQ(onMainDatabase(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU = 1")).toDouble(), 0.0);
    QStringList turler;
    for (const auto& k : kurs::backup::kayitlariListele(root->filePath(InstallRoot::Folder::Data, QStringLiteral("BACKUPINF"))).kayitlar)
        turler << k.tur;
    EXPECT_EQ(turler, QStringList{kurs::backup::kCevrimOncesiYedek});

    // The set restores the amount of before.
    kurs::backup::GeriYuklemeIstegi g;
    const bool sunucu = GetParam() == Engine::Server;
    const auto& ts = platform::db::testing::testServer();
    g.servis = kurs::backup::servisHesabi({QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=") + password},
                                          sunucu ? platform::db::serviceManagerName(ts.host, ts.port)
                                                 : QStringLiteral("service_mgr"));
    g.yedekDosyalari = {QDir(set).filePath(QStringLiteral("KURS.IBK"))};
    g.veriKlasoru = QDir(dir->path()).filePath(QStringLiteral("eski"));
    QDir().mkpath(g.veriKlasoru);
    g.baglantiAdi = [sunucu, &ts](const QString& yol) { return sunucu ? ts.databaseName(yol) : yol; };
    ASSERT_TRUE(kurs::backup::geriYukle(g).basarili);
    platform::db::ConnectionParams p = form->mainConnection().connectionParams();
    p.database = g.baglantiAdi(QDir(g.veriKlasoru).filePath(QStringLiteral("KURS.FDB")));
    EXPECT_EQ(platform::db::testing::valueSeen(p, QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU = 1")).toDouble(),
              4000.0);
}

TEST_P(MainForm, RightChecksFollowTheLogin)
{
    using namespace kurs::data;
    using namespace kurs::ui;
    ASSERT_EQ(appContext().VnKPassword1, form->VnKPassword1);
    EXPECT_FALSE(rightsChecker().YetkiVarMi(QStringLiteral("OGR_KAYITEKLE"))); // nobody before a login
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    presenter.clear();
    EXPECT_TRUE(rightsChecker().YetkiKontrol(YetkiSil, QStringLiteral("OGR_KAYITSILME")));

    // A staff user holding only the delete right may not add a student.
    platform::db::DataSet& ds = D_Genel->Ogrenci_Ds;
    ASSERT_TRUE(ds.isActive());
    form->VnKPassword1->IsAdmin = false;
    form->VnKPassword1->UserFirstName = QString::fromUtf8("Ayşe");
    form->VnKPassword1->UserLastName = QString::fromUtf8("Yılmaz");
    appContext().KullaniciYetkileri = {QStringLiteral("OGR_KAYITSILME")};
    EXPECT_THROW(ds.append(), platform::db::SilentAbort);
    EXPECT_EQ(ds.state(), platform::db::DataSetState::Browse);
    EXPECT_EQ(messages(presenter),
              QString::fromUtf8("Kullanıcı : Ayşe Yılmaz\r\nKayıt eklemek için yetkiniz yok."));

    appContext().KullaniciYetkileri << QStringLiteral("ogr_kayitekle");
    ds.append();
    EXPECT_EQ(ds.state(), platform::db::DataSetState::Insert);
    ds.cancel();
}

// The login server's port taken by another program went only to stderr: the
// administrator is told on screen which port and what to do; the login goes on.
TEST_P(MainForm, ATakenLoginServerPortIsToldOnScreen)
{
    QTcpServer baskasi;
    ASSERT_TRUE(baskasi.listen(QHostAddress::AnyIPv4, 0));
    const quint16 port = baskasi.serverPort();
    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    f->CheckBoxServer->setChecked(true);
    f->EditPort->clear();
    QTest::keyClicks(f->EditPort, QString::number(port));
    confirm(f, QStringLiteral("SYSDBA"), password);
    const bool kabul = form->VnKPassword1->LoginAccepted;
    form->VnKPassword1->EndLogin();
    ASSERT_TRUE(kabul) << texts(presenter).toStdString();
    EXPECT_TRUE(messages(presenter).contains(
        QStringLiteral("Giriş sunucusu %1 numaralı portu açamadı: port başka bir program tarafından kullanılıyor")
            .arg(port)))
        << messages(presenter).toStdString();
}

TEST_P(MainForm, ClientLoginWithoutALoginServerIsStopped)
{
    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    f->CheckBoxServer->setChecked(false);
    f->ComboHost->setEditText(QStringLiteral("10.1.1.1"));
    confirm(f, QStringLiteral("SYSDBA"), password);
    EXPECT_EQ(messages(presenter),
              QString::fromUtf8("Server bilgisayarda Dado programı \"Server\" olarak çalışmıyor "
                                "veya gerekli ayarları yapılmamış."));
    EXPECT_FALSE(form->VnKPassword1->LoginAccepted);
    EXPECT_FALSE(form->mainConnected());
    EXPECT_EQ(kurs::data::appContext().SunucuAdresi, QStringLiteral("10.1.1.1"));
}

TEST_P(MainForm, ErrorWhileWorkingIsLoggedToldAndEndsTheProgram)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    presenter.clear();
    form->AppEventsException(
        platform::db::DbError(QStringLiteral("Error reading data from the connection."), {isc_net_read_err}));
    EXPECT_EQ(messages(presenter), QString::fromUtf8("Veritabanı ile bağlantı kurulamadı!.."));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("VORTELAN Zefturan - Bilgi"));
    EXPECT_FALSE(form->mainConnected());
    EXPECT_TRUE(QFile::exists(iniFile(QStringLiteral("Ayar.Ini")))); // closed: the settings were saved
    const QStringList log = kurs::mainform::readErrorLog(iniFile(kurs::mainform::kErrorLogFile));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(QStringLiteral(" - Error reading data from the connection.")));
}

// A lost server ends the program even while a form waits for the user: closing
// the main form alone would leave the form's own loop running without a connection.
TEST_P(MainForm, FatalErrorUnderAnOpenFormEndsTheProgram)
{
    const struct {
        platform::db::DbError error;
        const char* told; // after the server's address when it begins with a space
    } cases[] = {
        {platform::db::DbError(QStringLiteral("Unable to complete network request to host \"x\"."),
                               {isc_network_error}),
         " isimli bilgisayar bulunamadı."},
        {platform::db::DbError(QStringLiteral("connection lost to database"), {isc_net_read_err}),
         "Veritabanı ile bağlantı kurulamadı!.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error.what());
        ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
        presenter.clear();
        terminated = 0;
        QDialog openForm(form.get());
        openForm.setModal(true);
        int endsAsked = -1;
        QTimer::singleShot(0, &openForm, [&] {
            form->AppEventsException(c.error);
            endsAsked = terminated;
            openForm.reject(); // the test's own way out of the loop
        });
        openForm.exec();
        EXPECT_EQ(endsAsked, 1);
        const QString told = QString::fromUtf8(c.told);
        EXPECT_EQ(messages(presenter),
                  told.startsWith(QLatin1Char(' ')) ? kurs::data::appContext().SunucuAdresi + told : told);
        EXPECT_FALSE(form->mainConnected());
    }
}

TEST_P(MainForm, QueuedConfirmAndCancelDuringTheUpgradeChangeNothing)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    form->disconnectDatabases(true, true);
    // An upgrade item is due again: the next login runs its statement.
    onMainDatabase(QStringLiteral("ALTER TABLE OGRENCI DROP IBAN_NO"));
    int logins = 0;
    const auto onOk = form->VnKPassword1->OnOk;
    form->VnKPassword1->OnOk = [&](kurs::data::TKPasswordVarsayilan& d) {
        ++logins;
        onOk(d);
    };

    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    f->show();
    f->EditUser->setText(QStringLiteral("SYSDBA"));
    f->EditPass->setText(password);
    // Waiting in the queue when "Tamam" is pressed: they come while the login
    // connects and upgrades.
    QMetaObject::invokeMethod(f->IQGrap1, "click", Qt::QueuedConnection);
    QMetaObject::invokeMethod(f->VnSpeedButton4, "click", Qt::QueuedConnection);
    QCoreApplication::postEvent(f, new QCloseEvent);
    bool queueServed = false;
    QMetaObject::invokeMethod(
        f, [&queueServed] { queueServed = true; }, Qt::QueuedConnection);
    f->IQGrap1->click();

    EXPECT_TRUE(queueServed);
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(form->VnKPassword1->LoginAccepted) << texts(presenter).toStdString();
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(form->mainConnected());
    EXPECT_TRUE(form->fileConnection().connected());
    const QString log = fileText(upgradeLog());
    EXPECT_TRUE(log.contains(QStringLiteral("Ok...   : ALTER TABLE OGRENCI ADD IBAN_NO")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Hata..."))) << log.toStdString();
}

TEST_P(MainForm, RefusedLoginLeavesThePasswordSelectedForAnotherTry)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    form->disconnectDatabases(true, true);
    presenter.clear();

    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    f->show();
    f->EditUser->setText(QStringLiteral("SYSDBA"));
    f->EditPass->setText(QStringLiteral("yanlis"));
    f->EditUser->setFocus();
    f->IQGrap1->click();
    ASSERT_EQ(messages(presenter), kWrongLogin);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->EditPass);
    EXPECT_EQ(f->EditPass->selectionStart(), 0);
    EXPECT_EQ(f->EditPass->selectionLength(), 6);
}

namespace {

// As main() does before any thread starts: the stop signals are read, never
// taken by a handler of any thread.
[[maybe_unused]] const bool stopSignalsBlocked = (StopSignals::blockInAllThreads(), true);

// Whether every thread of this process has the signal blocked.
bool blockedInEveryThread(int signal)
{
    static const QRegularExpression blockedMask(QStringLiteral("SigBlk:\\s*([0-9a-f]+)"));
    const QStringList threads =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& thread : threads) {
        const QRegularExpressionMatch m =
            blockedMask.match(fileText(QStringLiteral("/proc/self/task/%1/status").arg(thread)));
        if (!m.hasMatch() || !(m.captured(1).toULongLong(nullptr, 16) & (quint64(1) << (signal - 1))))
            return false;
    }
    return !threads.isEmpty();
}

} // namespace

TEST_P(MainForm, StopSignalsEndTheProgramCleanly)
{
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::received, form.get(), &TAnaF::SignalShutdown);
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        terminated = 0;
        ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
        // The database engine's threads and handlers are in place now.
        EXPECT_TRUE(blockedInEveryThread(signal));
        platform::db::DataSet& ayar = kurs::data::D_Genel->Ayar_Ds;
        if (!ayar.isActive())
            ayar.open();
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("KURSADIUZUN"), QStringLiteral("YARIM"));
        QFile::remove(iniFile(QStringLiteral("Ayar.Ini")));

        // Sent to the process, as the desktop or the terminal sends it, while the program waits for events.
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            ::kill(::getpid(), signal);
        });
        EXPECT_TRUE(processEventsUntil([this] { return terminated > 0; }));
        sender.join();
        EXPECT_EQ(terminated, 1);
        EXPECT_FALSE(form->mainConnected());
        EXPECT_FALSE(form->fileConnection().connected());
        EXPECT_FALSE(ayar.isActive());
        EXPECT_TRUE(QFile::exists(iniFile(QStringLiteral("Ayar.Ini")))); // the settings were saved
        // The engine still serves the program (its own handler never ran), and
        // the unposted edit is not there.
        EXPECT_NE(onMainDatabase(QStringLiteral("SELECT KURSADIUZUN FROM AYAR")).toString(),
                  QStringLiteral("YARIM"));
    }
}

TEST_P(MainForm, AStopSignalEndsTheBoxOfARefusedLoginThatWaitsForTheUser)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    form->disconnectDatabases(true, true);
    StopSignals stopSignals;
    QObject::connect(&stopSignals, &StopSignals::received, form.get(), &TAnaF::SignalShutdown);
    // A real box, with its own event loop, as the running program shows it.
    platform::ui::QtDialogPresenter realBoxes;
    platform::ui::ScopedDialogPresenter scopedReal{realBoxes};
    terminated = 0;

    // Should the signal leave the box open, this ends it so the test fails
    // instead of waiting for ever.
    bool boxOutlivedTheSignal = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&boxOutlivedTheSignal] {
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && modal->objectName() != QLatin1String("K_PasswordF")) {
            boxOutlivedTheSignal = true;
            modal->close();
        }
    });
    guard.start(8000);

    TK_PasswordF* f = form->VnKPassword1->BeginLogin();
    f->show();
    f->EditUser->setText(QStringLiteral("SYSDBA"));
    f->EditPass->setText(QStringLiteral("yanlis"));
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(::getpid(), SIGTERM);
    });
    f->IQGrap1->click(); // the refused password's box waits inside the login
    sender.join();
    EXPECT_TRUE(processEventsUntil([this] { return terminated > 0; }));
    EXPECT_FALSE(boxOutlivedTheSignal);
    EXPECT_EQ(terminated, 1);
    form->VnKPassword1->EndLogin();
}

TEST_P(MainForm, NavigatorsOfAPreparedFormTakeTheMainFormsGlyphs)
{
    using kurs::components::TBiDiDBNavigator;
    struct DerivedNavigator : TBiDiDBNavigator {
        using TBiDiDBNavigator::TBiDiDBNavigator;
    };
    QWidget card;
    auto* low = new TBiDiDBNavigator(&card);
    low->resize(240, 34);
    auto* high = new TBiDiDBNavigator(&card);
    high->resize(240, 35);
    auto* derived = new DerivedNavigator(&card);
    derived->resize(240, 35);
    for (TBiDiDBNavigator* navigator : {low, high, static_cast<TBiDiDBNavigator*>(derived)})
        for (int i = 0; i < kurs::components::kNavigatorButtonCount; ++i)
            navigator->setGlyph(i, QPixmap());

    kurs::ui::FormuHazirla(&card);
    for (int i = 0; i < kurs::components::kNavigatorButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(low->Glyph(i).size(), QSize(16, 16));
        EXPECT_TRUE(low->Glyph(i).toImage() == form->AnaBidi16->Glyph(i).toImage());
        EXPECT_EQ(high->Glyph(i).size(), QSize(24, 24));
        EXPECT_TRUE(high->Glyph(i).toImage() == form->AnaBiDi->Glyph(i).toImage());
        EXPECT_TRUE(derived->Glyph(i).isNull());
    }

    // Without the main form the routine does nothing.
    form->VnKPassword1->EndLogin();
    form.reset();
    low->setGlyph(0, QPixmap());
    kurs::ui::NavigatorGlifleri(low);
    EXPECT_TRUE(low->Glyph(0).isNull());
}

TEST_P(MainForm, MandatoryStudentFieldCatalogueIsLoadedAtLogin)
{
    const QStringList catalogue = kurs::data::D_Genel->OgranciZorunluAlan;
    EXPECT_EQ(catalogue.size(), 58);
    for (const char* line : {"VATRAPONO=T.C. Kimlik No=Metin", "DOGUMTARIHI=Doğum Tarihi=Tarih",
                             "DONEMI=Dönemi=TamSayi", "REFERANS_YAKINLIK=Referans Yakınlığı=Metin"})
        EXPECT_TRUE(catalogue.contains(QString::fromUtf8(line))) << line;

    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    EXPECT_EQ(kurs::data::D_Genel->MZorunluAlan.recordCount(), catalogue.size());

    // Each line names a student column of the database whose type can hold the line's kind.
    QMap<QString, int> columnTypes;
    {
        platform::db::Transaction tr(form->mainConnection().database());
        platform::db::Statement q(tr);
        q.setSql(
            QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "WHERE RF.RDB$RELATION_NAME = 'OGRENCI'"));
        q.execute();
        while (q.fetch())
            columnTypes.insert(q.value(0).toString(), q.value(1).toInt());
    }
    const QMap<QString, QList<int>> typesOfKind = {{QStringLiteral("Metin"), {14, 37}}, // CHAR, VARCHAR
                                                   {QStringLiteral("Tarih"), {12, 35}}, // DATE, TIMESTAMP
                                                   {QStringLiteral("TamSayi"), {7, 8, 16, 27}},
                                                   {QStringLiteral("OndalikSayi"), {16, 27}}};
    for (const QString& line : catalogue) {
        const QStringList parts = line.split(QLatin1Char('='));
        ASSERT_EQ(parts.size(), 3) << line.toStdString();
        ASSERT_TRUE(columnTypes.contains(parts[0])) << line.toStdString();
        EXPECT_TRUE(typesOfKind.value(parts[2]).contains(columnTypes.value(parts[0]))) << line.toStdString();
        EXPECT_LE(parts[1].size(), 50) << line.toStdString();
    }
}

TEST_P(MainForm, ReportCatalogueAndStudentDataSetFollowTheCustomFields)
{
    using namespace kurs::components;
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    // A group of the student module with one text field, as the definitions form leaves them.
    runOnMainDatabase(
        {QStringLiteral("INSERT INTO OZELALANGRUP (BLKODU, BASLIK, AKTIF, MODUL, SIRALAMA) "
                        "VALUES (1, 'Ek Bilgiler', '1', 'OGRENCI', 1)"),
         QStringLiteral("INSERT INTO OZELALANTANIM (BLKODU, BLGRUPKODU, BASLIK, AKTIF, SIRALAMA, "
                        "VERITIPI, SECENEKLER, FILTRELEMEAKTIF, UZUNLUK) "
                        "VALUES (7, 1, 'Meslek', '1', 1, 1, '', '1', 30)"),
         AddFieldColumnSql(QStringLiteral("OGRENCI"), 7, vtMetin, 30, {})});
    // Group, "||", data set, "||OZELALANTANIM_", key, "|", caption, "|[", data set, "]".
    const QString line = QStringLiteral("OGRENCI||OGRENCILISTE||OZELALANTANIM_7|Meslek|[OGRENCILISTE]");
    EXPECT_EQ(form->VnRapor->FieldList.count(line), 0);

    form->disconnectDatabases(true, true);
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    EXPECT_EQ(form->VnRapor->FieldList.count(line), 1);

    // The student card gives the module's data set the field; a disconnect takes it away again.
    platform::db::DataSet& ogrenci = kurs::data::D_Genel->Ogrenci_Ds;
    AddCustomFields({&ogrenci}, QStringLiteral("OGRENCI"), {}, aotKayit, &kurs::data::D_Genel->OzelAlan_Q,
                    &kurs::data::D_Genel->OzelGrup_Q);
    ogrenci.open();
    ASSERT_NE(ogrenci.findField(QStringLiteral("OZELALANTANIM_7")), nullptr);
    form->disconnectDatabases(true, true);
    EXPECT_EQ(ogrenci.findField(QStringLiteral("OZELALANTANIM_7")), nullptr);
    EXPECT_NE(ogrenci.findField(QStringLiteral("ADI")), nullptr);

    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    EXPECT_EQ(form->VnRapor->FieldList.count(line), 1); // refreshed, not repeated
}

TEST_P(MainForm, ClassificationCaptionsComeFromTheStoredValues)
{
    form->FSAyar.setValue(QStringLiteral("CAPT_SINIFI"), QString::fromUtf8("Şube"));
    form->FSAyar.setValue(QStringLiteral("CAPT_BOLUMU"), QStringLiteral("Alan"));
    form->FSAyar.setValue(QStringLiteral("CAPT_KURS_TURU"), QString::fromUtf8("Program Türü"));
    form->FSAyar.setValue(QStringLiteral("CAPT_OZELKODU"), QStringLiteral("Etiket"));
    QLabel sinifi, bolumu, kursTuru, ozelKodu;
    kurs::ui::BaslikAyarla({&sinifi, &bolumu, &kursTuru, &ozelKodu}, nullptr);
    EXPECT_EQ(sinifi.text(), QString::fromUtf8("Şube"));
    EXPECT_EQ(bolumu.text(), QStringLiteral("Alan"));
    EXPECT_EQ(kursTuru.text(), QString::fromUtf8("Program Türü"));
    EXPECT_EQ(ozelKodu.text(), QStringLiteral("Etiket"));

    // Without the main form the defaults hold.
    form->VnKPassword1->EndLogin();
    form.reset();
    EXPECT_EQ(kurs::data::kullaniciBasliklari().CAPT_SINIFI, QString::fromUtf8("Sınıfı"));
}

TEST_P(MainForm, DefaultWebLinksAreAddedAtTheFirstLogin)
{
    EXPECT_TRUE(form->List_WEB.isEmpty()); // none are shipped
    form->List_WEB = {{QStringLiteral("Birinci"), QStringLiteral("https://bir.example")},
                      {QStringLiteral("Ikinci"), QStringLiteral("https://iki.example")},
                      {QStringLiteral("Ucuncu"), QStringLiteral("https://uc.example")}};
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    const auto rows = [this] {
        QStringList out;
        platform::db::Transaction tr(form->mainConnection().database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT TANIMI, URL, KONUM FROM WEB ORDER BY TANIMI"));
        q.execute();
        while (q.fetch())
            out << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
        return out;
    };
    // Positions alternate from 1 in the list's order.
    const QStringList expected = {QStringLiteral("Birinci https://bir.example 1"),
                                  QStringLiteral("Ikinci https://iki.example 0"),
                                  QStringLiteral("Ucuncu https://uc.example 1")};
    EXPECT_EQ(rows(), expected);

    // A table that holds links already takes none at the next login.
    form->List_WEB.append({QStringLiteral("Dorduncu"), QStringLiteral("https://dort.example")});
    form->disconnectDatabases(true, true);
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    EXPECT_EQ(rows(), expected);
}

TEST_P(MainForm, ReportServiceAsksTheMainForm)
{
    using namespace kurs::reports;
    ASSERT_EQ(&form->VnRapor->host(), static_cast<TVnRaporHost*>(form.get()));
    EXPECT_FALSE(form->windowTitle().isEmpty());
    EXPECT_EQ(form->VnRapor->host().Caption(), form->windowTitle());
    EXPECT_EQ(form->VnRapor->host().installRoot().root(), root->root());
    // Its designs go out through the program's own engine.
    EXPECT_NE(dynamic_cast<TDizaynPreviewF*>(&reportEngine()), nullptr);

    // The current place file decides the printer and the copies of an output.
    FakePrinterCatalogue printers;
    printers.names = {QStringLiteral("Ofis"), QStringLiteral("Lazer")};
    printers.current = 0;
    PrinterCatalogue* previous = setPrinterCatalogue(&printers);
    const QString placeFile = iniFile(QStringLiteral("K_OgrenciF_ToolButtonYaz.ini"));
    PlaceSettings place;
    place.printer = QStringLiteral("Lazer");
    place.copies = 3;
    ASSERT_TRUE(writePlaceFile(placeFile, place));
    JobPrinter job = form->VnRapor->printerForJob();
    EXPECT_EQ(job.name, QStringLiteral("Ofis"));
    EXPECT_EQ(job.copies, 1);
    form->setYaziciAyarDosyasi(placeFile);
    job = form->VnRapor->printerForJob();
    form->setYaziciAyarDosyasi({});
    setPrinterCatalogue(previous);
    EXPECT_EQ(job.index, 1);
    EXPECT_EQ(job.name, QStringLiteral("Lazer"));
    EXPECT_EQ(job.copies, 3);

    // Each place's shipped default design, 45 places.
    const QStringList places = form->StrHolder1.value(QStringLiteral("RaporAyarlari"));
    EXPECT_EQ(places.size(), 45);
    EXPECT_EQ(places.value(0), QStringLiteral("K_OgrenciF_ToolButton19=OdemeListesi.arp"));
    EXPECT_TRUE(places.contains(QString::fromUtf8("K_GrupF_ToolButton3=OgrencıKontenjanListesi.arp")));
}

TEST_P(MainForm, GeneralSettingsOpenOverTheStoredValues)
{
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    presenter.clear();
    bool opened = false;
    presenter.answerModal([&](QDialog& d) {
        opened = kurs::settings::K_PrgAyarF == &d;
        return int(platform::ui::mrCancel);
    });
    EXPECT_EQ(form->GenelAyarlar1Click(), platform::ui::mrCancel);
    EXPECT_TRUE(opened);
    EXPECT_EQ(messages(presenter), QString());
}

TEST_P(MainForm, DecliningTheFirstSettingsSaysWhyTheProgramCloses)
{
    // A fresh installation has no school name yet, so the first settings are asked for.
    presenter.answerModal([this](QDialog& d) {
        auto& f = static_cast<TK_PasswordF&>(d);
        f.show();
        QTest::keyClicks(f.EditUser, QStringLiteral("SYSDBA"));
        QTest::keyClicks(f.EditPass, password);
        QTest::mouseClick(f.IQGrap1, Qt::LeftButton);
        return int(f.result());
    });
    presenter.answerMessage(platform::ui::mrNo);
    form->show(); // the first activation runs from the event loop
    EXPECT_TRUE(processEventsUntil([this] { return !form->isVisible(); }));
    const auto kutular = presenter.shown(ScriptedDialogPresenter::Kind::Message);
    ASSERT_EQ(kutular.size(), 2) << texts(presenter).toStdString();
    EXPECT_EQ(kutular[0].text, QString::fromUtf8("Programı kullanmaya başlamadan önce bazı ayarları yapmalısınız. "
                                                 "Devam etmek istiyor musunuz ?"));
    // The program does not vanish without a word: the staff are told why it ends.
    EXPECT_EQ(kutular[1].text, QString::fromUtf8("Program ayarları yapılmadan kullanılamaz. Program kapatılıyor; "
                                                 "ayarları bir sonraki açılışta yapabilirsiniz."));
    EXPECT_EQ(kutular[1].caption, QStringLiteral("VORTELAN Zefturan - Bilgi"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(kurs::data::appContext().IlkAcilis); // nothing of the start-up after it ran
}

TEST_P(MainForm, AdministratorLoginShowsEveryMenuAndRebuildsTheTree)
{
    // What a previous user was not allowed to see.
    anaMenuOgesi(form->MainMenu1, QStringLiteral("Kayt1"))->setVisible(false);
    anaMenuOgesi(form->MainMenu1, QStringLiteral("GenelAyarlar1"))->setVisible(false);
    ASSERT_TRUE(login(QStringLiteral("SYSDBA"), password)) << texts(presenter).toStdString();
    QStringList nodes;
    for (int i = 0; i < form->TreeView1->topLevelItemCount(); ++i)
        nodes << form->TreeView1->topLevelItem(i)->text(0);
    EXPECT_EQ(nodes, (QStringList{QString::fromUtf8("Kayıt"), QString::fromUtf8("Ölçme Değerlendirme"),
                                  QString::fromUtf8("İstatistikler"), QString::fromUtf8("Ders Programı"), QStringLiteral("Sabitler"),
                                  QStringLiteral("Muhasebe"), QStringLiteral("Kasa"),
                                  QString::fromUtf8("Önemli WEB Sayfaları"), QStringLiteral("SMS"),
                                  QString::fromUtf8("Yetkili Kişi"), QStringLiteral("Notlar"),
                                  QString::fromUtf8("Yardım")}));
    EXPECT_TRUE(anaMenuOgesi(form->MainMenu1, QStringLiteral("GenelAyarlar1"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, MainForm, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             return info.param == Engine::Embedded ? std::string("Embedded")
                                                                   : std::string("Server");
                         });

TEST(MainFormSettings, PasswordsOfAyarIniAreNeverClear)
{
    QTemporaryDir dir;
    kurs::mainform::TFormStorage s;
    s.IniFileName = dir.filePath(QStringLiteral("Ayar.Ini"));
    s.CipherKey = QByteArray("ABCDEFGHIJKLMNOPQ") + char(0x1A);
    s.Load({});
    EXPECT_EQ(s.text(QStringLiteral("CAPT_BOLUMU")), QString::fromUtf8("Bölümü"));
    EXPECT_EQ(s.text(QStringLiteral("FAT_ACIKLA")), QString::fromUtf8("Dado Ücreti"));
    EXPECT_TRUE(s.flag(QStringLiteral("OTOYEDEK")));
    s.setValue(QStringLiteral("USERPWD"), QStringLiteral("kullanici-sifresi"));
    s.setValue(QStringLiteral("APWD"), QStringLiteral("yonetici-sifresi"));
    s.setValue(QStringLiteral("SMSKULLANICISIFRE"), QStringLiteral("sms-sifresi"));
    ASSERT_TRUE(s.Save());
    QFile f(s.IniFileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_FALSE(bytes.contains("sifresi"));
    EXPECT_TRUE(bytes.contains("[AnaF]"));
    EXPECT_EQ(QFile::permissions(s.IniFileName) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    kurs::mainform::TFormStorage again;
    again.IniFileName = s.IniFileName;
    again.CipherKey = s.CipherKey;
    again.Load({});
    EXPECT_EQ(again.text(QStringLiteral("APWD")), QStringLiteral("yonetici-sifresi"));
    EXPECT_EQ(again.text(QStringLiteral("SMSKULLANICISIFRE")), QStringLiteral("sms-sifresi"));
}
