// Staff users on the real server: the administrator's save makes a server
// user with the rights of a staff user; that user's own connection works on
// the students but can neither read passwords nor change any rights.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScopeGuard>

#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/openforms/PersonelFormlari.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::kPersonelKarti;
using kurs::data::personelGirisiDogruMu;
using kurs::data::personelYetkileri;
using kurs::data::sifreOzetiMi;
using platform::db::ConnectionParams;
using platform::db::DataSet;
using platform::db::Database;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// A staff form standing open under its name.
struct AcikForm : QObject {
    // The name is set before the form is registered, so the registry never holds a nameless form.
    explicit AcikForm(const QString& ad)
    {
        setObjectName(ad);
        platform::ui::OpenFormRegistry::add(this);
    }
    // The forms here live on the test's stack, so each one takes its own pointer back out before
    // it dies.
    ~AcikForm() override { platform::ui::OpenFormRegistry::remove(this); }
};

// Fixture with two sides: modul holds the administrator's connection and saves the staff rows,
// while calisir and baglanir open a fresh connection as the staff user for each call. Both sides
// meet in kullanici, which names the row's USERNAME and the server user alike.
class SunucuPersoneli : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp at once, so modul stays null. TearDown still runs after a
        // skip and relies on that null.
        if (!platform::db::testing::testServer().available())
            GTEST_SKIP() << "Firebird test server not running";
        kurs::data::resetAppContext();
        giris.IsAdmin = true;
        giris.LoginAccepted = true;
        // The context keeps a pointer to giris, not a copy, so a test can change the session's
        // rights later by setting a flag on giris.
        kurs::data::appContext().VnKPassword1 = &giris;
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("SYSDBA");
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true, kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // Server users outlive the scratch database: each run takes names of its own.
        kullanici = QStringLiteral("PT%1_%2").arg(QCoreApplication::applicationPid()).arg(++sayac);
    }
    void TearDown() override
    {
        // Null after a skipped SetUp: there is no server user to delete and no module to tear
        // down.
        if (!modul)
            return;
        // The server user may never have been made, or the test may have deleted it already. An
        // exception from this cleanup is swallowed so that the resets below still run.
        try {
            modul->attachService(modul->IBSecurityService1);
            platform::db::deleteUser(modul->IBSecurityService1, kullanici);
        } catch (const std::exception&) {
        }
        // The module goes first, while the login object, the context and the scratch database it
        // worked with still exist.
        modul.reset();
        kurs::data::resetAppContext();
    }

    bool sunucudaVar()
    {
        modul->attachService(modul->IBSecurityService1);
        return platform::db::hasUser(modul->IBSecurityService1, kullanici);
    }
    ConnectionParams personelBaglantisi(const QString& sifre) const
    {
        ConnectionParams p = scratch.params();
        p.user = kullanici;
        p.password = sifre;
        return p;
    }
    // Whether the statement runs and commits on the staff user's own connection.
    bool calisir(const QString& sifre, const QString& sql)
    {
        // The attach stands outside the try, so a failed login throws out of the helper instead of
        // returning false. A false result therefore speaks of the statement or its commit, not of
        // a wrong password.
        Database db;
        db.attach(personelBaglantisi(sifre));
        platform::db::Transaction tr(db);
        tr.start();
        platform::db::Statement q(tr);
        q.setSql(sql);
        try {
            q.execute();
            // A select also fetches a row, so an error raised only while rows are produced counts
            // as a refusal too.
            if (q.isSelect())
                q.fetch();
            tr.commit();
            return true;
        } catch (const platform::db::DbError&) {
            return false;
        }
    }
    // Tries only the login; the connection closes again on return. Every DbError gives false,
    // whatever its cause.
    bool baglanir(const QString& sifre)
    {
        try {
            Database db;
            db.attach(personelBaglantisi(sifre));
            return true;
        } catch (const platform::db::DbError&) {
            return false;
        }
    }
    // Saves a row through the module's own data set, so its handlers run as they do for a user's
    // save. After a successful post the data set stays on the new row, and callers edit or delete
    // it without locating it. If post throws, the row is still being inserted.
    void personelEkle(const QString& sifre, const QString& yetkiler)
    {
        DataSet& ds = modul->Personel_Ds;
        if (!ds.isActive())
            ds.open();
        ds.append();
        ds.setFieldValue(QStringLiteral("ADI"), QString::fromUtf8("Ayşe"));
        ds.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("Kaya"));
        ds.setFieldValue(QStringLiteral("USERNAME"), kullanici);
        ds.setFieldValue(QStringLiteral("USERPWD"), sifre);
        ds.setFieldValue(QStringLiteral("YETKILER"), yetkiler);
        ds.post();
    }
    // Reads the column with the scratch database's own account, because the staff user is refused
    // it. The name is pasted into the SQL, so kullanici must not contain an apostrophe.
    QString saklananSifre()
    {
        return platform::db::testing::valueSeen(scratch.params(),
                                                QStringLiteral("SELECT USERPWD FROM PERSONEL WHERE USERNAME = '") +
                                                    kullanici + QLatin1Char('\''))
            .toString();
    }

    // Static because gtest builds a new fixture object for each test. In process 4120 the first
    // two tests get PT4120_1 and PT4120_2.
    inline static int sayac = 0;
    ScratchDatabase scratch{Engine::Server, QStringLiteral("KURS")};
    kurs::data::TVnKPassword giris;
    platform::ui::ScriptedDialogPresenter kutular;
    // Must be declared after kutular, which it refers to, so that it is destroyed before it.
    platform::ui::ScopedDialogPresenter kutuKapsami{kutular};
    std::unique_ptr<kurs::data::TD_Genel> modul;
    QString kullanici;
};

} // namespace

TEST_F(SunucuPersoneli, AStaffUserSavedOnTheCardWorksOnStudentsWithHisOwnAccountButNeverOnStaffRows)
{
    const AcikForm kart(kPersonelKarti);
    personelEkle(QStringLiteral("GIZLI1"), QStringLiteral("OGR_KAYITGORME\r\nOGR_KAYITEKLE\r\n"));
    // Fatal on failure: without the server user, each calisir call below would throw at its login.
    ASSERT_TRUE(sunucudaVar());
    EXPECT_TRUE(sifreOzetiMi(saklananSifre()));
    // The name was saved in capitals and is passed in small letters here, so the login has to
    // match it regardless of case.
    EXPECT_TRUE(personelGirisiDogruMu(modul->Kurs_DB.database(), kullanici.toLower(), QStringLiteral("GIZLI1")));

    const QString sifre = QStringLiteral("GIZLI1");
    // Needs more than the right to insert: the statement also draws from a generator and calls
    // UPPERTR.
    EXPECT_TRUE(calisir(sifre, QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) "
                                              "VALUES (GEN_ID(OGRENCI_GEN, 1), 'ALI', UPPERTR('veli'))")));
    // Each call has its own connection and transaction, so this update finds ALI only if the
    // insert was committed.
    EXPECT_TRUE(calisir(sifre, QStringLiteral("UPDATE OGRENCI SET ADI = 'CAN' WHERE ADI = 'ALI'")));
    EXPECT_TRUE(calisir(sifre, QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE ADI = 'CAN'")));
    // calisir tells only that a select ran, not what it returned; the count itself is checked
    // here.
    EXPECT_EQ(platform::db::testing::valueSeen(scratch.params(),
                                               QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE ADI = 'CAN'"))
                  .toInt(),
              1);
    // His own rights come through the procedure, without the password.
    EXPECT_TRUE(calisir(sifre, QStringLiteral("SELECT YETKILER FROM PERSONEL_BILGIM")));
    const struct {
        const char* sql;
    } reddedilenler[] = {
        {"SELECT USERPWD FROM PERSONEL"},
        {"SELECT COUNT(*) FROM PERSONEL"},
        {"UPDATE PERSONEL SET YETKILER = 'KURS'"},
        {"INSERT INTO PERSONEL (BLPERKODU, USERNAME, YETKILER) VALUES (99, 'X', 'KURS')"},
        {"GRANT SELECT ON PERSONEL TO PUBLIC"},
    };
    for (const auto& r : reddedilenler)
        EXPECT_FALSE(calisir(sifre, QLatin1String(r.sql))) << r.sql;
}

TEST_F(SunucuPersoneli, AStaffUsersRightsComeFromHisOwnRowOnHisOwnAccountAndByNameOnTheAdministrators)
{
    // A second row with different rights, so that reading the wrong row shows up as KASA in the
    // result.
    platform::db::testing::runCommitted(
        scratch.params(), {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, YETKILER) "
                                          "VALUES (8, 'BIRI', 'BASKA', 'BASKASI', 'KURS\r\nKASA\r\n')")});
    const AcikForm kart(kPersonelKarti);
    personelEkle(QStringLiteral("GIZLI1"), QStringLiteral("KURS\r\nSMS\r\nSMSTEK\r\n"));
    // Each line of YETKILER becomes one entry, and the line break at the end adds no empty fourth
    // one.
    const QStringList beklenen{QStringLiteral("KURS"), QStringLiteral("SMS"), QStringLiteral("SMSTEK")};
    Database kendi;
    kendi.attach(personelBaglantisi(QStringLiteral("GIZLI1")));
    // Asks for BASKASI on the staff user's own connection and still gets his own three rights:
    // with true, the name passed in does not choose the row.
    EXPECT_EQ(personelYetkileri(kendi, QStringLiteral("BASKASI"), true), beklenen);
    EXPECT_EQ(personelYetkileri(modul->Kurs_DB.database(), kullanici.toLower(), false), beklenen);
}

TEST_F(SunucuPersoneli, APasswordChangeReachesTheServerAndDeletingTheRowDropsTheServerUser)
{
    const AcikForm kart(kPersonelKarti);
    personelEkle(QStringLiteral("GIZLI1"), QStringLiteral("KURS\r\n"));
    DataSet& ds = modul->Personel_Ds;
    ds.edit();
    ds.setFieldValue(QStringLiteral("USERPWD"), QStringLiteral("YENI2"));
    ds.post();
    EXPECT_TRUE(baglanir(QStringLiteral("YENI2")));
    EXPECT_FALSE(baglanir(QStringLiteral("GIZLI1")));

    // A save that types no password (the rights editor's) leaves the server's as it is.
    ds.edit();
    ds.setFieldValue(QStringLiteral("YETKILER"), QStringLiteral("KURS\r\nSMS\r\n"));
    ds.post();
    EXPECT_TRUE(baglanir(QStringLiteral("YENI2")));

    // The answer must be queued before the delete, which asks its question while it runs.
    kutular.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_FALSE(sunucudaVar());
    EXPECT_TRUE(saklananSifre().isEmpty());
}

TEST_F(SunucuPersoneli, AClearPasswordOfAnOlderRowBecomesItsHashAtItsNextSave)
{
    platform::db::testing::runCommitted(
        scratch.params(), {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, USERPWD) "
                                          "VALUES (7, 'VELI', 'CAN', '%1', 'ESKI1')")
                               .arg(kullanici)});
    // The stored password is still clear text here, and the login check accepts it as well as a
    // hash.
    EXPECT_TRUE(personelGirisiDogruMu(modul->Kurs_DB.database(), kullanici, QStringLiteral("ESKI1")));
    DataSet& ds = modul->Personel_Ds;
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("BLPERKODU"), 7));
    ds.edit();
    // Only the rights are changed; the save itself has to replace the untouched clear password
    // with its hash.
    ds.setFieldValue(QStringLiteral("YETKILER"), QStringLiteral("KURS\r\n"));
    ds.post();
    EXPECT_TRUE(sifreOzetiMi(saklananSifre()));
    EXPECT_TRUE(personelGirisiDogruMu(modul->Kurs_DB.database(), kullanici, QStringLiteral("ESKI1")));
    EXPECT_TRUE(baglanir(QStringLiteral("ESKI1"))); // its server user was made with it
}

TEST_F(SunucuPersoneli, OnlyTheAdministratorChangesStaffRowsAndBadNamesNeverReachTheServer)
{
    const AcikForm kart(kPersonelKarti);
    // Kept so that kullanici can be put back; TearDown deletes the server user by that field.
    const QString iyi = kullanici;
    kullanici = QStringLiteral("AY\"SE");
    EXPECT_THROW(personelEkle(QStringLiteral("GIZLI1"), {}), platform::db::SilentAbort);
    // The refused save leaves the new row open with its values, so it has to be cancelled before
    // the data set is used again.
    EXPECT_EQ(modul->Personel_Ds.state(), platform::db::DataSetState::Insert);
    modul->Personel_Ds.cancel();
    kullanici = iyi;
    EXPECT_FALSE(sunucudaVar());

    // Takes effect at once through the context's pointer, with no new login. The refusal then
    // comes at append, before a row is begun.
    giris.IsAdmin = false;
    EXPECT_THROW(modul->Personel_Ds.append(), platform::db::SilentAbort);
    EXPECT_FALSE(kutular.shown().isEmpty());
}
