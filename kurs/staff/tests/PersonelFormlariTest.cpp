// The staff card, the staff search and the administrator's password change
// on a real database of the test server, as the administrator uses them.
#include <gtest/gtest.h>

#include <QScopeGuard>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/calc/VnCalc.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/staff/TA_PersonelAramaF.h"
#include "kurs/staff/TK_PersonelF.h"
#include "kurs/staff/TK_SifreDegF.h"
#include "platform/db/DbError.h"
#include "platform/db/Services.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::appContext;
using kurs::data::personelSifresiDogruMu;
using kurs::data::sifreOzetiMi;
using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Gives each test its own main database with four staff rows, an administrator already logged in,
// and message boxes answered by a script instead of a person. The members are destroyed in reverse
// order, which is why what others lean on is declared first.
class PersonelFormlari : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A skip here still runs TearDown, which finds modul null and returns at once.
        if (!platform::db::testing::testServer().available())
            GTEST_SKIP() << "Firebird test server not running";
        // The context is shared by the whole process, so what an earlier test left in it is
        // cleared first.
        kurs::data::resetAppContext();
        ASSERT_TRUE(kok.isValid());
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        giris.IsAdmin = true;
        giris.LoginAccepted = true;
        // The context keeps a pointer to a fixture member; TearDown resets the context before that
        // member is destroyed.
        appContext().VnKPassword1 = &giris;
        appContext().GirisKullaniciAdi = QStringLiteral("SYSDBA");
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        // Key 0 is there to be left out by the search, and the doubled apostrophe stores O'NEIL.
        // The keys are given by hand, so the sequence has to be told where they stand.
        platform::db::testing::runCommitted(
            scratch.params(),
            {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (0, 'SISTEM', 'YOK', 'SYS')"),
             QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (1, 'MEHMET', 'AKAY', 'MEHMETA')"),
             QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (2, 'AYSE', 'KAYA', 'AYSEK')"),
             QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (3, 'ALI', 'O''NEIL', 'ALIO')"),
             QStringLiteral("ALTER SEQUENCE PERSONEL_GEN RESTART WITH 3")});
        modul = std::make_unique<kurs::data::TD_Genel>();
        const auto p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // Server users outlive the scratch database: each run takes names of its own.
        kullanici = QStringLiteral("PF%1_%2").arg(QCoreApplication::applicationPid()).arg(++sayac);
    }
    void TearDown() override
    {
        if (!modul)
            return;
        // Some tests create no server user, so the deletion may fail; that must not fail the test.
        try {
            modul->attachService(modul->IBSecurityService1);
            platform::db::deleteUser(modul->IBSecurityService1, kullanici);
        } catch (const std::exception&) {
        }
        // The module goes before the scratch database it is connected to, which is destroyed with
        // the fixture after TearDown.
        modul.reset();
        kurs::data::resetAppContext();
    }

    // Reads one column of the search's dataset from its first row on, in the order the form left
    // it, so both filter and sorting can be compared.
    QStringList listelenenler(const char* sutun)
    {
        QStringList out;
        auto& ds = modul->PersonelAra_Ds;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.field(QLatin1String(sutun))->asString();
        return out;
    }
    // Tries a real login to the scratch database as this run's user; the connection ends with the
    // local object. Any DbError counts as a refusal, so a false result tells most beside a true
    // one for another password.
    bool baglanir(const QString& sifre)
    {
        platform::db::ConnectionParams p = scratch.params();
        p.user = kullanici;
        p.password = sifre;
        try {
            platform::db::Database db;
            db.attach(p);
            return true;
        } catch (const platform::db::DbError&) {
            return false;
        }
    }

    // Keys as typed, letter by letter.
    static void yaz(QWidget* kontrol, const QString& metin)
    {
        // Each letter is sent as a key event carrying just its text. It passes the event filters
        // and the edit's own key handling, which setText would go round.
        for (const QChar c : metin) {
            QKeyEvent tus(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(kontrol, &tus);
        }
    }

    // Static, because each test gets a new fixture object and a plain member would start again at
    // 0.
    inline static int sayac = 0;
    QTemporaryDir kok;
    // QApplication keeps a reference to argc, so it must be a member declared before app and
    // outlive it.
    int argc = 0;
    QApplication app{argc, nullptr};
    platform::db::testing::ScratchDatabase scratch{Engine::Server, QStringLiteral("KURS")};
    kurs::data::TVnKPassword giris;
    ScriptedDialogPresenter kutular;
    // Declared after kutular, so the scope ends before the presenter it refers to is destroyed.
    platform::ui::ScopedDialogPresenter kutuKapsami{kutular};
    std::unique_ptr<kurs::data::TD_Genel> modul;
    QString kullanici;
};

} // namespace

TEST_F(PersonelFormlari, TheSearchListsStaffAboveKeyZeroInTheChosenOrderAndEnterChoosesOnlyASingleMatch)
{
    kurs::staff::TA_PersonelAramaF form;
    form.show();
    // In order of first name, without SISTEM, whose key is 0.
    EXPECT_EQ(listelenenler("ADI"), (QStringList{"ALI", "AYSE", "MEHMET"}));
    // The second option sorts by surname instead.
    form.Secenekler[1]->setChecked(true);
    form.Filtrele();
    EXPECT_EQ(listelenenler("SOYADI"), (QStringList{"AKAY", "KAYA", "O'NEIL"}));
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("3"));

    // Two rows match: the form stays open showing both.
    form.EditArama->setText(QStringLiteral("ka"));
    form.EnterBasildi();
    EXPECT_EQ(form.modalResult(), platform::ui::mrNone);
    // The text is sought anywhere in the surname and in either letter case: "ka" is inside AKAY
    // and at the start of KAYA.
    EXPECT_EQ(listelenenler("SOYADI"), (QStringList{"AKAY", "KAYA"}));
    // 0 stands for no choice made.
    EXPECT_EQ(kurs::staff::SecilenPersonelKodu, 0);

    // A text with an apostrophe is a value, not SQL; one row found is chosen.
    form.EditArama->setText(QStringLiteral("o'n"));
    form.EnterBasildi();
    EXPECT_EQ(form.modalResult(), platform::ui::mrOk);
    // 3 is the key of ALI O'NEIL, the one row left.
    EXPECT_EQ(kurs::staff::SecilenPersonelKodu, 3);
}

TEST_F(PersonelFormlari, TheCardTakesAUserNameOnlyForANewRowInFilteredLettersAndItsTypedPasswordMakesTheServerUser)
{
    kurs::staff::TK_PersonelF kart;
    kart.show();
    auto& ds = modul->Personel_Ds;
    ASSERT_FALSE(ds.isEmpty());
    // The card stands on an existing row, whose user name is locked; the append below opens the
    // edit.
    EXPECT_FALSE(kart.DBEditUSERNAME->isEnabled());
    ds.append();
    ASSERT_TRUE(kart.DBEditUSERNAME->isEnabled());
    kart.DBEditUSERNAME->setFocus();
    yaz(kart.DBEditUSERNAME, QString::fromUtf8("ş-a1"));
    // Three rules in one entry: ş becomes S, the hyphen is dropped and a is raised to A.
    EXPECT_EQ(kart.DBEditUSERNAME->text(), QStringLiteral("SA1"));

    // Replaces the typed name with this run's own, so that the server user made by the post is the
    // one TearDown deletes.
    ds.setFieldValue(QStringLiteral("USERNAME"), kullanici);
    ds.setFieldValue(QStringLiteral("ADI"), QStringLiteral("VELI"));
    ds.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("CAN"));
    kart.EditSifre->setFocus();
    // The password is kept as typed, letter case and Turkish letters too.
    yaz(kart.EditSifre, QString::fromUtf8("gİzli7ş"));
    EXPECT_EQ(kart.EditSifre->text(), QString::fromUtf8("gİzli7ş"));
    ds.post();
    // After the post the row is no longer new, so the name is locked again, and the typed password
    // is gone from the card.
    EXPECT_FALSE(kart.DBEditUSERNAME->isEnabled());
    EXPECT_TRUE(kart.EditSifre->text().isEmpty());
    // The row keeps a digest, not the password, and the typed text must still verify against it.
    EXPECT_TRUE(sifreOzetiMi(ds.field(QStringLiteral("USERPWD"))->asString()));
    EXPECT_TRUE(personelSifresiDogruMu(QString::fromUtf8("gİzli7ş"), ds.field(QStringLiteral("USERPWD"))->asString()));
    EXPECT_TRUE(baglanir(QString::fromUtf8("gİzli7ş")));
    // The same password in plain capitals is refused, which shows that the server got the letters
    // as typed.
    EXPECT_FALSE(baglanir(QStringLiteral("GIZLI7S")));

    // A later save without a typed password keeps the server user's.
    ds.edit();
    ds.setFieldValue(QStringLiteral("TELEFONU"), QStringLiteral("123"));
    ds.post();
    EXPECT_TRUE(baglanir(QString::fromUtf8("gİzli7ş")));
}

// The navigator does not move under the mouse while a name is typed, and F12
// brings up the calculator above the card.
TEST_F(PersonelFormlari, TheNavigatorStaysPutWhileANameIsTypedAndF12OpensTheCalculator)
{
    kurs::staff::TK_PersonelF kart;
    kart.show();
    QApplication::setActiveWindow(&kart);
    QCoreApplication::processEvents();
    auto& ds = modul->Personel_Ds;
    ASSERT_FALSE(ds.isEmpty());
    // Measured in the card's own coordinates, so that a move of the window would not count.
    const int once = kart.BiDiDBNavigator1->mapTo(&kart, QPoint()).x();
    ds.edit();
    ds.setFieldValue(QStringLiteral("ADI"), QStringLiteral("UZUN BIR AD VE BIR AD DAHA"));
    // Layout changes are carried out by posted events; without this the position would be read
    // before any shift could happen.
    QCoreApplication::processEvents();
    EXPECT_EQ(kart.BiDiDBNavigator1->mapTo(&kart, QPoint()).x(), once);
    // Drops the long name, so no edit is pending when the calculator is opened.
    ds.cancel();

    auto& hesap = kurs::components::calc::programHesapMakinesi();
    // The calculator is shared by the program; a window already open would make the check after
    // F12 prove nothing.
    ASSERT_EQ(hesap.window(), nullptr);
    QTest::keyClick(&kart, Qt::Key_F12);
    // The QPointer turns null if the window is destroyed, where a plain pointer would dangle.
    QPointer<kurs::components::calc::TVnCalcMainF> pencere = hesap.window();
    ASSERT_NE(pencere, nullptr);
    EXPECT_TRUE(pencere->isVisible());
    EXPECT_EQ(pencere->parentWidget(), &kart);
    pencere->close();
    QCoreApplication::processEvents();
}

TEST_F(PersonelFormlari, ThePasswordChangeRefusesBadInputBeforeTheServerAndSetsTheNewPassword)
{
    // The form compares the old password with this value and not with the server, so it must match
    // the one the server user is given below.
    appContext().GirisSifresi = QStringLiteral("Eski1");
    modul->attachService(modul->IBSecurityService1);
    platform::db::addUser(modul->IBSecurityService1, {kullanici, {}, {}, {}, false}, QStringLiteral("Eski1"));
    // Each row fails one check and passes those before it: no new password, an old one that
    // differs in the case of its first letter, and a repeat ending in 3 instead of 2.
    const struct {
        const char* eski;
        const char* yeni;
        const char* tekrar;
        const char* mesaj;
    } retler[] = {
        {"Eski1", "", "", "Yeni şifreyi girmelisiniz."},
        {"eski1", "Yeni2", "Yeni2", "Hatalı Eski Şifre..."},
        {"Eski1", "Yeni2", "Yeni3", "Girdiğiniz yeni şifreler uyumsuz.Lütfen yeniden giriniz."},
    };
    QStringList bildirilen;
    kurs::staff::SifreDegistiKancasi = [&bildirilen](const QString& k, const QString& s) { bildirilen << k << s; };
    // The hook refers to the local list, so it must be gone before the test returns, also when a
    // check ends the test early.
    const auto kancayiKaldir = qScopeGuard([] { kurs::staff::SifreDegistiKancasi = nullptr; });
    for (const auto& r : retler) {
        kurs::staff::TK_SifreDegF form;
        // The form would otherwise change SYSDBA, the administrator of the test server itself.
        form.SunucuKullanicisi = kullanici;
        form.EditEski->setText(QString::fromUtf8(r.eski));
        form.EditYeni->setText(QString::fromUtf8(r.yeni));
        form.EditTekrar->setText(QString::fromUtf8(r.tekrar));
        form.TamamClick();
        EXPECT_EQ(kutular.last().text, QString::fromUtf8(r.mesaj));
        EXPECT_FALSE(kurs::staff::SifreDegisti);
    }
    // The refused entries left the server's password as it was.
    EXPECT_TRUE(baglanir(QStringLiteral("Eski1")));

    kurs::staff::TK_SifreDegF form;
    form.SunucuKullanicisi = kullanici;
    form.EditEski->setText(QStringLiteral("Eski1"));
    form.EditYeni->setText(QStringLiteral("Yeni2"));
    form.EditTekrar->setText(QStringLiteral("Yeni2"));
    form.TamamClick();
    EXPECT_EQ(kutular.last().text, QString::fromUtf8("Şifreniz değiştirildi."));
    EXPECT_TRUE(kurs::staff::SifreDegisti);
    EXPECT_TRUE(baglanir(QStringLiteral("Yeni2")));
    // The new password replaces the old one on the server rather than standing beside it.
    EXPECT_FALSE(baglanir(QStringLiteral("Eski1")));
    // Only the change the server took is told on, once.
    EXPECT_EQ(bildirilen, (QStringList{kullanici, QStringLiteral("Yeni2")}));
}

// A staff row never takes over a server user it did not make: the server's
// administrator, or a user that is on the server before the row is, is
// refused by name, and its password stays as it was. Deleting a row that
// bears the administrator's name leaves the administrator on the server.
TEST_F(PersonelFormlari, AStaffRowNeverChangesNorDropsAServerUserItDidNotMake)
{
    modul->attachService(modul->IBSecurityService1);
    // This user is on the server before any staff row bears its name, which makes it one the card
    // must refuse.
    platform::db::addUser(modul->IBSecurityService1, {kullanici, {}, {}, {}, false}, QStringLiteral("Dis1"));
    const QString yoneticiSifresi = platform::db::testing::testServer().password;

    kurs::staff::TK_PersonelF kart;
    kart.show();
    auto& ds = modul->Personel_Ds;
    const struct {
        QString ad;
        QString sifre; // the administrator's own: the server keeps it even where the old code went on
        QString mesaj;
    } durumlar[] = {
        {QStringLiteral("SYSDBA"), yoneticiSifresi,
         QString::fromUtf8("SYSDBA veritabanı sunucusunun yönetici kullanıcısıdır; personel kullanıcı adı olarak "
                           "kullanılamaz.")},
        {kullanici, QStringLiteral("Yeni9"),
         kullanici + QString::fromUtf8(" adında bir kullanıcı veritabanı sunucusunda zaten var; başka bir kullanıcı "
                                       "adı seçiniz.")},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        // Emptied for each case, so that the message checked below cannot be the one from the case
        // before.
        kutular.clear();
        ds.append();
        ds.setFieldValue(QStringLiteral("USERNAME"), d.ad);
        ds.setFieldValue(QStringLiteral("ADI"), QStringLiteral("VELI"));
        ds.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("CAN"));
        kart.EditSifre->setFocus();
        yaz(kart.EditSifre, d.sifre);
        // SilentAbort ends the post without an error text of its own; the user has been told by
        // the message box.
        EXPECT_THROW(ds.post(), platform::db::SilentAbort);
        EXPECT_EQ(kutular.last().text, d.mesaj);
        // The refused post leaves the new row unsaved in the dataset; it is dropped before the
        // next append.
        ds.cancel();
    }
    // The login still works with the first password, so Yeni9 did not reach the server.
    EXPECT_TRUE(baglanir(QStringLiteral("Dis1")));
    // Neither name may have left a row behind, seen from outside the card's own dataset.
    EXPECT_EQ(platform::db::testing::valueSeen(scratch.params(),
                                               QStringLiteral("SELECT COUNT(*) FROM PERSONEL WHERE USERNAME = '%1' "
                                                              "OR USERNAME = 'SYSDBA'")
                                                   .arg(kullanici))
                  .toInt(),
              0);

    // A row of the old days named SYSDBA: deleting it leaves the server's administrator be.
    platform::db::testing::runCommitted(
        scratch.params(),
        {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (9, 'ESKI', 'SATIR', 'SYSDBA')")});
    // The row was added past this dataset, so it is reopened to fetch it before locate.
    ds.close();
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("BLPERKODU"), 9));
    // The answer is laid ready beforehand, because deleteRecord asks its question while it runs.
    kutular.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    // The staff row may go, but the server user whose name it bore must still exist.
    EXPECT_TRUE(platform::db::hasUser(modul->IBSecurityService1, QStringLiteral("SYSDBA")));
}
