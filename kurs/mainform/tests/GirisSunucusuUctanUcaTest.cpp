/*
 * Runs a server installation and a client installation in one process against a real database
 * server. Kurulum prepares an installation folder with its settings, and Program builds the main
 * form on it and logs in through the login window. In each test the server's login comes first and
 * starts the login server; the test takes that object over and lets the server's form go before
 * the client's form is built, because both use the same appContext(). The client then logs in
 * through the login server and works on the server's databases. Dialog answers must be queued
 * before the click that opens the dialog.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QCheckBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QLabel>

#include "kurs/backup/YedekPencereleri.h"
#include "kurs/data/login/InstallationSettings.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/ui/login/K_PasswordF.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "kurs/backup/IstemciDegisimi.h"
#include "platform/db/testing/TcpRelay.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "GirisSunucusuPortu.h"
#include "QtTestEnvironment.h"

using kurs::mainform::TAnaF;
using kurs::data::InstallationSettings;
using kurs::mainform::testing::bosPort;
using platform::files::InstallRoot;

namespace {

// dir must stay declared before root: members are built in that order, and root takes its path
// from dir. The folder is deleted together with this object, so it has to outlive the Program that
// runs on it.
struct Kurulum {
    explicit Kurulum(const QString& klasor) : dir(klasor), root(dir.path())
    {
        EXPECT_TRUE(dir.isValid());
        EXPECT_TRUE(root.ensureFolders());
        // Opens the folder for owner, group and others, as the database server's own process works
        // on the databases in it.
        QFile::setPermissions(root.path(InstallRoot::Folder::Database), QFileDevice::Permissions(0x7777));
        const QString ini = root.filePath(InstallRoot::Folder::Ini, kurs::data::kInstallationSettingsFile);
        // The file is loaded, changed and saved, so settings not named here keep the values that
        // load gives them.
        InstallationSettings s = InstallationSettings::load(ini);
        s.engine = InstallationSettings::Engine::Server;
        // The test server's port is taken from its description, so the tests do not rely on the
        // server using a default one.
        s.databasePort = platform::db::testing::testServer().port;
        s.loginServerAddress = QStringLiteral("127.0.0.1");
        EXPECT_TRUE(s.save(ini));
    }
    QTemporaryDir dir;
    InstallRoot root;
};

// The main form of one installation with its data modules.
struct Program {
    explicit Program(const InstallRoot& root)
    {
        // The context is shared by the whole process, so what an earlier Program left there is
        // cleared before the modules and the form are built.
        kurs::data::resetAppContext();
        genel = std::make_unique<kurs::data::TD_Genel>();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        form = std::make_unique<TAnaF>(root, QStringList());
        // An empty function, so that a call to it from the form does not end the test process.
        form->Terminate = [] {};
    }
    ~Program()
    {
        // Taking down runs against the order of building: first the login and the connections,
        // while the form still exists, then the form, then the two modules it was built after.
        // login() has already called EndLogin, so this call must also work when no login is open.
        form->VnKPassword1->EndLogin();
        form->disconnectDatabases(true, true);
        form.reset();
        dosya.reset();
        genel.reset();
    }
    // Fills in the login window as a user would and presses its button. sunucu says whether this
    // is the server's own login; the port is entered in its own field beside the address.
    bool login(const QString& user, const QString& pw, bool sunucu, const QString& adres, quint16 port)
    {
        kurs::ui::TK_PasswordF* f = form->VnKPassword1->BeginLogin();
        f->CheckBoxServer->setChecked(sunucu);
        f->ComboHost->setEditText(adres);
        f->EditPort->setText(QString::number(port));
        f->EditUser->setText(user);
        f->EditPass->setText(pw);
        f->IQGrap1->click();
        // The click works through the whole login before it returns, so the outcome can be read
        // here. It is read before EndLogin closes the login.
        const bool ok = form->VnKPassword1->LoginAccepted;
        form->VnKPassword1->EndLogin();
        return ok;
    }
    // False both for a hidden item and for a name the menu does not have.
    bool gorunur(const char* ad) const
    {
        QAction* a = kurs::mainform::anaMenuOgesi(form->MainMenu1, QString::fromLatin1(ad));
        return a && a->isVisible();
    }
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
    std::unique_ptr<TAnaF> form;
};

// Joins the texts of the message boxes shown so far with "|", so that a failed check can print
// what the program told the user.
QString mesajlar(const platform::ui::ScriptedDialogPresenter& p)
{
    QStringList out;
    for (const auto& s : p.shown(platform::ui::ScriptedDialogPresenter::Kind::Message))
        out << s.text;
    return out.join(QLatin1Char('|'));
}

// Runs in a transaction of its own. The commit is reached only if execute did not throw, and after
// it other connections can see the change.
void calistir(platform::db::Database& db, const QString& sql)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    tr.commit();
}

// The main form's backup command, its window's button clicked: the window's result line.
QString yedekleDugmesiyle(platform::ui::ScriptedDialogPresenter& presenter, TAnaF& form)
{
    QString durum;
    // The function runs in place of the user once the window opens. The cast holds only if the
    // next modal dialog is the backup window, so nothing else may open one first.
    presenter.answerModal([&durum](QDialog& d) {
        auto& f = static_cast<kurs::backup::TVNIBYedekF&>(d);
        f.show();
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        // The label is read right after the click, so the backup has to be finished by the time
        // the click returns. If no window opens, durum stays empty and the caller's comparison
        // fails.
        durum = f.LabelDurum->text();
        return int(platform::ui::mrOk);
    });
    form.YedeklemeClick();
    return durum;
}


} // namespace

TEST(GirisSunucusuUctanUca, AClientInstallationLogsInAsAStaffUserWithHisOwnAccountSeesHisMenusAndBacksUpTheServer)
{
    KURS_REQUIRE_SERVER();
    const auto& ts = platform::db::testing::testServer();
    // The presenter is declared before the scope object that puts it in use, and so is destroyed
    // after it.
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    // User accounts belong to the server and not to one database. A random number from 0 to
    // 999999, giving a name such as GRS48213, keeps runs apart from each other and from existing
    // accounts.
    const QString kullanici = QStringLiteral("GRS%1").arg(QRandomGenerator::global()->bounded(1000000));
    const QString sifre = QStringLiteral("Gz7-%1").arg(QRandomGenerator::global()->bounded(1000000));

    platform::db::ServiceConnection servis;
    servis.attach({platform::db::serviceManagerName(ts.host, ts.port), QStringLiteral("SYSDBA"), ts.password});
    platform::db::addUser(servis, {kullanici, {}, {}, {}, false}, sifre);
    // Removes the account on every way out, including a failed ASSERT, which returns from the test
    // early. The guard is declared after servis and kullanici, so both still exist when it runs.
    const auto sil = qScopeGuard([&] { platform::db::deleteUser(servis, kullanici); });

    // The server installation: the administrator's login starts its login server.
    Kurulum sunucuKurulumu(ts.dir + QStringLiteral("/giris-XXXXXX"));
    const quint16 port = bosPort();
    std::unique_ptr<kurs::loginserver::GirisSunucusu> girisSunucusu;
    QString dbKlasoru;
    {
        Program sunucu(sunucuKurulumu.root);
        ASSERT_TRUE(sunucu.login(QStringLiteral("SYSDBA"), ts.password, true, {}, port)) << mesajlar(presenter).toStdString();
        ASSERT_TRUE(sunucu.form->WSocketServer1->dinliyor());
        EXPECT_EQ(sunucu.form->WSocketServer1->port(), port);
        // Copied out, because the form that holds it is gone at the end of this block.
        dbKlasoru = sunucu.form->VnKPassword1->DatabaseFolder;
        // The staff row with two rights, and the data rights a staff user holds.
        platform::db::Database db;
        db.attach(sunucu.form->mainConnection().connectionParams());
        // YETKILER holds one right per line. ASCII_CHAR(13) and ASCII_CHAR(10) are the line break,
        // so the value reads OGR_KAYIT, OGR_KAYITGORME and YEDEKLEME on three lines. USERNAME ties
        // the row to the account created above.
        calistir(db, QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, YETKILER) VALUES "
                                    "(1, 'AYSE', 'YILMAZ', '%1', 'OGR_KAYIT' || ASCII_CHAR(13) || ASCII_CHAR(10) || "
                                    "'OGR_KAYITGORME' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'YEDEKLEME')")
                             .arg(kullanici));
        // Four loops go through the relations, generators, procedures and functions that are not
        // the engine's own and grant rights on them. The engine does not take GRANT directly
        // inside a block, hence EXECUTE STATEMENT with the text put together; the inner quotes
        // keep a name exactly as stored. arg() fills in the user at all four %1 places.
        calistir(db, QStringLiteral("EXECUTE BLOCK AS DECLARE T VARCHAR(63); BEGIN "
                                    "FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 INTO :T DO "
                                    "EXECUTE STATEMENT 'GRANT ALL ON \"' || T || '\" TO %1'; "
                                    "FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 INTO :T DO "
                                    "EXECUTE STATEMENT 'GRANT USAGE ON GENERATOR \"' || T || '\" TO %1'; "
                                    "FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :T DO "
                                    "EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE \"' || T || '\" TO %1'; "
                                    "FOR SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :T DO "
                                    "EXECUTE STATEMENT 'GRANT EXECUTE ON FUNCTION \"' || T || '\" TO %1'; END")
                             .arg(kullanici));
        db.detach();
        // Its login server outlives the form here, so that a second main form can run in this process.
        girisSunucusu.reset(sunucu.form->WSocketServer1);
        // Without this the form would delete its child when it is destroyed, and the unique_ptr
        // would delete it a second time. It has to happen before the block ends.
        girisSunucusu->setParent(nullptr);
    }
    ASSERT_TRUE(girisSunucusu->dinliyor());
    // Sits between the client and the login server and keeps the bytes that pass, which are
    // searched further down.
    platform::db::testing::TcpRelay aktarici(port);

    // The client installation logs in through the login server, the address in its "host/port" form.
    Kurulum istemciKurulumu(QDir::tempPath() + QStringLiteral("/giris-istemci-XXXXXX"));
    Program istemci(istemciKurulumu.root);
    presenter.clear();
    // The address names port 9, the port field the relay's port. The login has to go by the field,
    // since the recorded traffic checked below can only have come through the relay. The user name
    // is typed in lower case on purpose.
    ASSERT_TRUE(istemci.login(kullanici.toLower(), sifre, false, QStringLiteral("127.0.0.1/9"), aktarici.port()))
        << mesajlar(presenter).toStdString();
    EXPECT_EQ(istemci.form->VnKPassword1->DatabaseFolder, dbKlasoru);
    EXPECT_TRUE(istemci.gorunur("Kayt1"));
    EXPECT_TRUE(istemci.gorunur("YeniOgrenci"));
    // None of the rights in her row opens these three, so they have to stay hidden while the two
    // above are visible.
    EXPECT_FALSE(istemci.gorunur("OgrenciArama"));
    EXPECT_FALSE(istemci.gorunur("Musasebe1"));
    EXPECT_FALSE(istemci.gorunur("GenelAyarlar1"));
    // She is shown by her own row, not as the administrator.
    EXPECT_EQ(istemci.form->VnKPassword1->UserFirstName, QStringLiteral("AYSE"));
    EXPECT_EQ(istemci.form->VnKPassword1->UserLastName, QStringLiteral("YILMAZ"));
    EXPECT_EQ(istemci.form->VnKPassword1->PersonnelKey, QStringLiteral("1"));
    EXPECT_EQ(istemci.form->JvCaptionButton1->text(), QStringLiteral("AYSE YILMAZ Client"));

    // The connection is the staff user's own, authenticated by SRP.
    {
        platform::db::Transaction tr(istemci.form->mainConnection().database());
        platform::db::Statement q(tr);
        // CURRENT_CONNECTION picks the row of the very connection that asks, so the answer is
        // about the form's own attachment and not another one to the same database.
        q.setSql(QStringLiteral("SELECT CURRENT_USER, TRIM(MON$AUTH_METHOD) FROM MON$ATTACHMENTS "
                                "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_EQ(q.value(0).toString().trimmed(), kullanici);
        EXPECT_EQ(q.value(1).toString(), QStringLiteral("Srp"));
    }

    // What crossed the wire of the login: the request and the settings, no password.
    EXPECT_TRUE(aktarici.both.contains("USERNAME=" + kullanici.toLatin1()));
    EXPECT_TRUE(aktarici.both.contains("SERVER_DBPATH=" + dbKlasoru.toLatin1()));
    EXPECT_FALSE(aktarici.both.contains(sifre.toLatin1()));
    EXPECT_FALSE(aktarici.both.contains(ts.password.toLatin1()));

    // With the backup right she backs up the server's databases from her desk;
    // the server's administrator password is asked for this once.
    EXPECT_TRUE(istemci.gorunur("Yedekleme1"));
    presenter.clear();
    // The password is queued before the button is clicked, because it is asked for while the
    // backup runs. The clear() before it makes the count below cover this backup only.
    presenter.answerInput(ts.password);
    const QString durum = yedekleDugmesiyle(presenter, *istemci.form);
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Input), 1);
    EXPECT_EQ(durum, QString::fromUtf8("Yedekleme işlemi tamamlandı...")) << mesajlar(presenter).toStdString();
    // The set is her installation's, beside its own database folder; none on the server's side.
    const QString yedekKok =
        QDir::cleanPath(istemciKurulumu.root.path(InstallRoot::Folder::Database) + QStringLiteral("/../Yedek"));
    const QStringList setler = QDir(yedekKok).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // ASSERT, because setler[0] is used on the next line.
    ASSERT_EQ(setler.size(), 1);
    EXPECT_TRUE(QFile::exists(yedekKok + QLatin1Char('/') + setler[0] + QStringLiteral("/KURS.IBK")));
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(dbKlasoru + QStringLiteral("/../Yedek"))));
}

// A client installation backs up and restores the server's databases: its own
// database folder is empty, the server's service manager reads and writes the
// server's databases, the backups cross its service connection into the
// client's own backup folder and back, nothing of them is left beside the
// server's databases, and the server's database comes back with its rows.
TEST(GirisSunucusuUctanUca, AClientInstallationsAdministratorBacksUpAndRestoresTheServersDatabases)
{
    KURS_REQUIRE_SERVER();
    const auto& ts = platform::db::testing::testServer();
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};

    Kurulum sunucuKurulumu(ts.dir + QStringLiteral("/yedek-sunucu-XXXXXX"));
    const quint16 port = bosPort();
    std::unique_ptr<kurs::loginserver::GirisSunucusu> girisSunucusu;
    QString dbKlasoru;
    platform::db::ConnectionParams kursBaglantisi;
    {
        Program sunucu(sunucuKurulumu.root);
        ASSERT_TRUE(sunucu.login(QStringLiteral("SYSDBA"), ts.password, true, {}, port)) << mesajlar(presenter).toStdString();
        dbKlasoru = sunucu.form->VnKPassword1->DatabaseFolder;
        // The parameters are copied, so the test can go on connecting to the server's database
        // after the form is gone.
        kursBaglantisi = sunucu.form->mainConnection().connectionParams();
        platform::db::Database db;
        db.attach(kursBaglantisi);
        {
            platform::db::Transaction tr(db);
            // Three students with the keys 1 to 3; this is the number ogrenciSayisi() has to find
            // again after the restore. The quotes around the name are part of the value, which is
            // given as an SQL literal.
            for (int i = 1; i <= 3; ++i)
                kurs::data::testing::insertRepresentativeRow(
                    tr, "OGRENCI", {{"BLOGRKODU", QString::number(i)}, {"ADI", QStringLiteral("'Öğrenci %1'").arg(i)}});
            tr.commit();
        }
        db.detach();
        girisSunucusu.reset(sunucu.form->WSocketServer1);
        girisSunucusu->setParent(nullptr);
    }
    // The server program's side of a client's restore, as its main form does
    // it (that form is gone here; its login server lives on).
    kurs::backup::DegisimBiletleri biletler;
    // If kaydet does not accept the bilet, the answer goes back with its bilet unset. This
    // function and the one below hold references to local variables of the test, so they may be
    // called only while the test body runs.
    girisSunucusu->degisimBiletiVer = [&biletler](const QString& bilet) {
        kurs::loginserver::DegisimBileti b;
        if (biletler.kaydet(bilet))
            b.bilet = bilet;
        return b;
    };
    // Its attachments, with the login server's key on them; let go for the switch.
    platform::db::Database sunucuKurs, sunucuDosya;
    sunucuKurs.attach(kursBaglantisi);
    kurs::backup::degisimAnahtariniBirak(sunucuKurs, girisSunucusu->degisimAnahtari());
    platform::db::ConnectionParams dosyaBaglantisi = kursBaglantisi;
    // DOSYA.FDB lies in the same folder as KURS.FDB. User and password are taken over from the
    // first connection, only the database name changes.
    dosyaBaglantisi.database = platform::db::testing::testServer().databaseName(QDir(dbKlasoru).filePath(QStringLiteral("DOSYA.FDB")));
    sunucuDosya.attach(dosyaBaglantisi);
    kurs::backup::degisimAnahtariniBirak(sunucuDosya, girisSunucusu->degisimAnahtari());
    girisSunucusu->degisimiYap = [&](const QString& bilet) {
        kurs::loginserver::DegisimCevabi c;
        // A bilet that kullan does not accept ends here with the default answer, before a database
        // is touched.
        if (!biletler.kullan(bilet))
            return c;
        const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(
            dbKlasoru, {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}, bilet,
            [&kursBaglantisi](const QString& kopya) {
                // The copy is checked over a connection with the same user and password as the
                // live database; only the name points to the copy.
                platform::db::ConnectionParams p = kursBaglantisi;
                p.database = platform::db::testing::testServer().databaseName(kopya);
                return kurs::backup::istemciKopyasiKusuru(p);
            },
            [&] {
                // Both attachments have to be given up before the files are exchanged, as the
                // server keeps a database file open while someone is attached to it.
                sunucuKurs.detach();
                sunucuDosya.detach();
            });
        c.tamam = r.basarili;
        c.canliDokunulmadi = r.canliDokunulmadi;
        c.hata = r.hata;
        return c;
    };
    // Connects anew at each call and detaches again, so it reads the file that is in place at that
    // moment and leaves no attachment that would stand in the way of the restore.
    const auto ogrenciSayisi = [&kursBaglantisi] {
        platform::db::Database db;
        db.attach(kursBaglantisi);
        // Tells a query without a row from a real count of 0, which is expected after the delete.
        qint64 sayi = -1;
        {
            platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
            platform::db::Statement q(tr);
            q.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI"));
            q.execute();
            if (q.fetch())
                sayi = q.value(0).toLongLong();
        }
        db.detach();
        return sayi;
    };
    ASSERT_EQ(ogrenciSayisi(), 3);

    Kurulum istemciKurulumu(QDir::tempPath() + QStringLiteral("/yedek-istemci-XXXXXX"));
    const QString istemciDbKlasoru = istemciKurulumu.root.path(InstallRoot::Folder::Database);
    Program istemci(istemciKurulumu.root);
    presenter.clear();
    ASSERT_TRUE(istemci.login(QStringLiteral("SYSDBA"), ts.password, false, QStringLiteral("127.0.0.1"), port))
        << mesajlar(presenter).toStdString();
    ASSERT_EQ(istemci.form->VnKPassword1->DatabaseFolder, dbKlasoru);
    EXPECT_TRUE(QDir(istemciDbKlasoru).isEmpty(QDir::Files));

    // The backup, by its button.
    QString durum = yedekleDugmesiyle(presenter, *istemci.form);
    ASSERT_EQ(durum, QString::fromUtf8("Yedekleme işlemi tamamlandı...")) << mesajlar(presenter).toStdString();
    // The set is the client's, beside its own database folder; the server's
    // folder holds its databases only.
    const QString yedekKok = QDir::cleanPath(istemciDbKlasoru + QStringLiteral("/../Yedek"));
    const QStringList setler = QDir(yedekKok).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(setler.size(), 1);
    // entryList sorts by name by default, so DOSYA comes before KURS.
    EXPECT_EQ(QDir(yedekKok + QLatin1Char('/') + setler[0]).entryList({QStringLiteral("*.IBK")}, QDir::Files),
              (QStringList{QStringLiteral("DOSYA.IBK"), QStringLiteral("KURS.IBK")}));
    EXPECT_TRUE(QDir(istemciDbKlasoru).isEmpty(QDir::Files));
    // Kept from after the backup and compared after the restore, so a copy left behind or a
    // missing database would show.
    const QStringList sunucuDosyalari = QDir(dbKlasoru).entryList(QDir::Files);
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(dbKlasoru + QStringLiteral("/../Yedek"))));

    // The students go; the restore, by its list row and button, brings them back.
    {
        platform::db::Transaction tr(istemci.form->mainConnection().database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("DELETE FROM OGRENCI"));
        q.execute();
        tr.commit();
    }
    // Without this check the count of 3 at the end could also come from rows that were never
    // deleted.
    ASSERT_EQ(ogrenciSayisi(), 0);
    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes); // the one confirmation
    // Still holds the backup's line; cleared, it can only show what the restore window says.
    durum.clear();
    presenter.answerModal([&durum](QDialog& d) {
        auto& f = static_cast<kurs::backup::TVNIBRestoreF&>(d);
        f.show();
        EXPECT_EQ(f.ListView1->topLevelItemCount(), 1);
        // An ASSERT would return without a value, which this function must not do. So the empty
        // list is caught by hand and the window is cancelled, and the check of durum then fails as
        // well.
        if (f.ListView1->topLevelItemCount() == 0)
            return int(platform::ui::mrCancel);
        // The rectangle is in the coordinates of the list's viewport, so the click has to go to
        // the viewport and not to the list itself.
        const QRect r = f.ListView1->visualItemRect(f.ListView1->topLevelItem(0));
        QTest::mouseClick(f.ListView1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        durum = f.LabelDurum->text();
        return int(platform::ui::mrOk);
    });
    istemci.form->GeriYukleClick();
    // Only the start is compared, so the label may carry more text after it.
    EXPECT_TRUE(durum.startsWith(QString::fromUtf8("Geri Yükleme işlemi tamamlandı...")))
        << durum.toStdString() << " | " << mesajlar(presenter).toStdString();
    EXPECT_EQ(ogrenciSayisi(), 3);
    // The checked copies took the live files' places on the server's machine;
    // the safety set of the data as they were before is the client's too.
    EXPECT_EQ(QDir(dbKlasoru).entryList(QDir::Files), sunucuDosyalari);
    EXPECT_FALSE(QFileInfo::exists(QDir::cleanPath(dbKlasoru + QStringLiteral("/../Yedek"))));
    // The safety set lies in the same folder as the client's backup and is told apart by the start
    // of its name.
    EXPECT_EQ(QDir(yedekKok).entryList({QStringLiteral("GeriYuklemeOncesi_*")}, QDir::Dirs).size(), 1);
    EXPECT_TRUE(QDir(istemciDbKlasoru).isEmpty(QDir::Files));
}
