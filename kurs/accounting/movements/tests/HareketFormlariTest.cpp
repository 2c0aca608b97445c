/*
 * Drives the movement, cash and balance forms as a user would and checks what ends up in a real
 * scratch database. The fixture builds the database and the data module; formla opens a form
 * through MuhasebeFormuGoster and runs the test's steps inside the modal call, after which the
 * test reads the stored rows by SQL. What a form does on opening depends on globals such as
 * D_Genel, YeniHareket and KasaIslemTuru, so a test sets them before formla and TearDown puts them
 * back. Row codes come from a generator started at 100, which makes the first new row 101.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <set>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/movements/TK_BakiyeGosterF.h"
#include "kurs/accounting/movements/TK_KasaF.h"
#include "kurs/components/testing/FareIleSecim.h"
#include "kurs/accounting/movements/TK_OdemeF.h"
#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::accounting::MuhasebeFormuGoster;
using kurs::accounting::TK_KasaF;
using kurs::accounting::TK_OdemeF;
using kurs::components::nbPost;
using kurs::data::D_Genel;
using platform::db::DataSetState;
using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// A main database with student 5, two cash boxes and the data module on it
// (money at two decimals); the user "AHMET" is logged in.
class HareketFormlari : public ::testing::Test {
  protected:
    HareketFormlari() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        // The context and login are global, so they are set afresh before the module and the forms
        // read them.
        kurs::data::resetAppContext();
        girisYap("AHMET", {});
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        // Student 5, the two box names and the generator value are relied on by the tests below.
        // With the generator at 100 the first saved movement is 101 and the second 102.
        calistir({"INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI) VALUES (5, 'ALİ', 'KAYA', '10-B')",
                  "INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (1, 'Merkez')",
                  "INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (2, 'Şube')",
                  "SET GENERATOR ODEME_GEN TO 100"});
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // The tests reach the module through this global pointer while modul keeps the ownership.
        // TearDown therefore clears the pointer before it destroys the module.
        D_Genel = modul.get();
        modul->Varsayilan();
        // Money at two decimals.
        platform::db::DataSet& ayar = modul->Ayar_Ds;
        // The precision is stored in the settings row first and then applied by HassasiyetAyarla,
        // so the post has to come before that call.
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("HASSASIYET"), 2);
        ayar.post();
        modul->HassasiyetAyarla();
    }

    void TearDown() override
    {
        // The card goes first, while the module whose data sets it was opened with still exists.
        kart.reset();
        kurs::data::YeniHareket = false;
        kurs::data::MaasHareketi = false;
        kurs::data::AvansHareketi = false;
        kurs::data::KasaIslemTuru.clear();
        // A test may have installed a checker that is its own local variable, so the global must
        // not keep pointing at it for the next test.
        kurs::data::setRightsChecker(oncekiYetkiler);
        kurs::accounting::KasaTanimiGoster = nullptr;
        D_Genel = nullptr;
        modul.reset();
        kurs::data::resetAppContext();
    }

    void girisYap(const char* kullanici, const QStringList& yetkiler)
    {
        kurs::data::appContext().GirisKullaniciAdi = U(kullanici);
        kurs::data::appContext().KullaniciYetkileri = yetkiler;
    }

    void calistir(const QList<const char*>& komutlar)
    {
        QStringList l;
        for (const char* k : komutlar)
            l << U(k);
        platform::db::testing::runCommitted(scratch.params(), l);
    }
    // Reads by connection parameters instead of through the form's data set, so an expectation
    // sees what was stored and not what is still in the edit buffer.
    QVariant deger(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql); }

    // The student card of student 5 is open on its movements, as "Hareket
    // Ekle" and "Düzenle" find it.
    void ogrenciKartiAc()
    {
        // A form that carries the object name of the student card is opened together with its two
        // data sets. The movements are limited to code 5 and type KURSIYER, so account and cash
        // rows stay out.
        kart = std::make_unique<kurs::data::testing::SahteForm>(QStringLiteral("K_OgrenciF"));
        kurs::data::TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU=5"));
        kurs::data::TabloAc(modul->Odeme_Ds, QStringLiteral("ODEME"),
                            QStringLiteral("BLCARIKODU=5 AND KARTTIPI='KURSIYER'"),
                            QStringLiteral("BLODEMEKODU"));
    }

    // Shows the form as the card or the menu opens it and runs `islem` on it
    // while it is open.
    template <class F> void formla(const QString& ad, const std::function<void(F&)>& islem)
    {
        // Set inside the callback and checked at the end. Without it a form that was never
        // presented would skip all expectations of the test and still pass.
        bool acildi = false;
        // Registered before the form is opened, because MuhasebeFormuGoster returns only once the
        // modal call is over. The steps in `islem` therefore have to run from within this answer.
        presenter.answerModal([&](QDialog& d) {
            auto* form = dynamic_cast<F*>(&d);
            EXPECT_NE(form, nullptr);
            // EXPECT_NE does not stop the function, so a wrong form type has to leave here before
            // it is dereferenced below.
            if (!form)
                return platform::ui::mrCancel;
            acildi = true;
            // The answer takes the place of the modal loop, so the form is shown and activated by
            // hand. Handling the pending events lets the show and focus code run before the first
            // key is typed.
            d.show();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            islem(*form);
            return platform::ui::mrCancel;
        });
        EXPECT_TRUE(MuhasebeFormuGoster(ad));
        EXPECT_TRUE(acildi);
    }

    static void yaz(QWidget* kontrol, const QString& metin)
    {
        kontrol->setFocus();
        // Selecting the old text makes the typed text replace it: "120" typed over "100" gives 120
        // and not a mix of both. Controls that are not line edits just receive the keys.
        if (auto* e = qobject_cast<QLineEdit*>(kontrol))
            e->selectAll();
        QTest::keyClicks(kontrol, metin);
    }
    static void sec(kurs::components::TDBListComboBox* kutu, const QString& metin)
    {
        const int i = kutu->findText(metin);
        // A failed ASSERT returns from this helper only, and the calling test goes on with the old
        // selection.
        ASSERT_GE(i, 0) << metin.toStdString();
        kutu->setCurrentIndex(i);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // sent by hand to reach handlers that wait for it.
        emit kutu->activated(i);
    }
    static void kaydet(kurs::accounting::THareketKartiF& form)
    {
        // Saves through the navigator's post button, so the form's own checks take part as they do
        // for a user.
        QTest::mouseClick(form.BiDiDBNavigator1->button(nbPost), Qt::LeftButton);
    }

    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::data::testing::SahteForm> kart;
    // Removes the installed checker while the fixture is being constructed and keeps the earlier
    // one for TearDown. Tests start without a checker and set their own where they need one.
    kurs::data::RightsChecker* oncekiYetkiler = kurs::data::setRightsChecker(nullptr);
};

// The data layer's rights, refusing the keys listed.
struct Yetkiler : kurs::data::RightsChecker {
    // An empty list grants everything. The list can be changed between two forms while the checker
    // stays installed.
    QStringList reddedilen;
    bool YetkiVarMi(const QString& key) override { return !reddedilen.contains(key); }
    bool YetkiKontrol(int, const QString& key) override { return !reddedilen.contains(key); }
};

// Only the amount and the description are typed; the remaining columns have to come from the open
// card, the defaults of a new row and the login.
TEST_F(HareketFormlari, NewMovementOfTheCardBecomesTheStudentsRow)
{
    ogrenciKartiAc();
    kurs::data::YeniHareket = true;
    formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
        EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Insert);
        EXPECT_EQ(f.DBComboKASA->count(), 2); // the boxes, by name
        yaz(f.RxDBCalcEdit1, QStringLiteral("250"));
        yaz(f.DBEdit1, QStringLiteral("Kitap"));
        kaydet(f);
        EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Browse);
    });
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM ODEME")).toInt(), 1);
    // Joining the columns checks them in one comparison, and since || yields NULL as soon as one
    // part is NULL, a column left empty fails it too. In the expected text 5 and ALİ come from the
    // card, Kitap from the typing and AHMET from the login.
    EXPECT_EQ(deger(QStringLiteral(
                        "SELECT KARTTIPI || '/' || CAST(BLCARIKODU AS INTEGER) || '/' || ADI || '/' || "
                        "TUTARTURU || '/' || ISLEMTURU || '/' || ACIKLAMA || '/' || KAYDEDEN FROM ODEME"))
                  .toString(),
              U("KURSIYER/5/ALİ/1/Evrak/Kitap/AHMET"));
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME")).toDouble(), 250);
}

// The movement date is open only to a user with its right.
TEST_F(HareketFormlari, MovementDateNeedsItsRight)
{
    Yetkiler yetkiler;
    kurs::data::setRightsChecker(&yetkiler);
    ogrenciKartiAc();
    for (const bool yetkili : {true, false}) {
        // The same checker serves both passes; only its refusals change. FormShow asks for the
        // right on opening, so the list has to be set before formla.
        yetkiler.reddedilen =
            yetkili ? QStringList{} : QStringList{QStringLiteral("OGR_KAYIT_ODEMEISLEMTARIHI")};
        kurs::data::YeniHareket = true;
        formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
            EXPECT_EQ(f.DBDateEdit1->isEnabled(), yetkili);
            // The second date is the counter-check: the missing right must not lock it as well.
            EXPECT_TRUE(f.DBDateEdit2->isEnabled());
        });
    }
}

// "Maaş Ekle" and "Avans Ekle" of the account card: a new row of the
// account with the mode's side, type and code.
TEST_F(HareketFormlari, SalaryAndAdvanceBecomeRowsOfTheAccount)
{
    calistir({"INSERT INTO CARI (BLCRKODU, ADI, SOYADI, UNVANI) VALUES (9, 'VELİ', 'ER', 'Öğretmen')"});
    kart = std::make_unique<kurs::data::testing::SahteForm>(QStringLiteral("K_CariF"));
    kurs::data::TabloAc(modul->Cari_Ds, QStringLiteral("CARI"), QStringLiteral("BLCRKODU=9"));
    kurs::data::TabloAc(modul->Odeme_Ds, QStringLiteral("ODEME"),
                        QStringLiteral("BLCARIKODU=9 AND KARTTIPI='CARI'"), QStringLiteral("BLODEMEKODU"));
    // Each case names the global flag to raise and the row it must produce. Salary gives side 0,
    // type Evrak and code Maaş; advance gives side 1, type Nakit and code Avans. The flag is
    // lowered again after its pass, because FormShow hands both flags over together.
    const struct {
        bool* mod;
        const char* satir;
    } cases[] = {{&kurs::data::MaasHareketi, "CARI/9/VELİ/0/Evrak/Maaş"},
                 {&kurs::data::AvansHareketi, "CARI/9/VELİ/1/Nakit/Avans"}};
    int kod = 100;
    for (const auto& c : cases) {
        *c.mod = true;
        formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
            EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Insert);
            yaz(f.RxDBCalcEdit1, QStringLiteral("1000"));
            kaydet(f);
        });
        *c.mod = false;
        // Follows the generator: the salary row is 101 and the advance row 102. A save that failed
        // or took two numbers would make the query miss its row.
        ++kod;
        EXPECT_EQ(
            deger(QStringLiteral("SELECT KARTTIPI || '/' || CAST(BLCARIKODU AS INTEGER) || '/' || ADI || '/' "
                                 "|| TUTARTURU || '/' || ISLEMTURU || '/' || OZELKODU FROM ODEME "
                                 "WHERE BLODEMEKODU=%1")
                      .arg(kod))
                .toString(),
            U(c.satir));
    }
}

// Closing with the row being typed asks whether to save it: "Vazgeç" keeps
// the form open on the row, "Evet" saves it and closes.
TEST_F(HareketFormlari, ClosingAsksToSaveTheRowBeingTyped)
{
    ogrenciKartiAc();
    kurs::data::YeniHareket = true;
    formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
        yaz(f.RxDBCalcEdit1, QStringLiteral("80"));
        // The answer is set before the click, because the question is asked and answered while
        // click() is still running.
        presenter.answerMessage(platform::ui::mrCancel);
        f.BtnKapat->click();
        EXPECT_TRUE(f.isVisible());
        // After the cancelled closing the row must still be an unsaved insert, otherwise the
        // second click would have nothing left to save.
        EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Insert);
        presenter.answerMessage(platform::ui::mrYes);
        f.BtnKapat->click();
        EXPECT_FALSE(f.isVisible());
    });
    // One question for each of the two clicks. A third message would mean that saving or closing
    // asked something more.
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 2);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME")).toDouble(), 80);
}

TEST_F(HareketFormlari, EditChangesTheCardsCurrentRow)
{
    // Row 8 is there to show that the edit touches no other row. Row 7 has VELİ as its creator,
    // while the edit is made by AHMET.
    calistir({"INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ISLEMTURU, ACIKLAMA, "
              "KAYDEDEN) VALUES (7, 5, 'KURSIYER', '1', 100, 'Evrak', 'eski', 'VELİ')",
              "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ISLEMTURU, ACIKLAMA) "
              "VALUES (8, 5, 'KURSIYER', '0', 40, 'Nakit', 'diğer')"});
    ogrenciKartiAc();
    // The form opens on whatever row the card stands on. No mode flag is set, so FormShow only
    // refreshes, and that refresh has to leave the data set on row 7.
    ASSERT_TRUE(D_Genel->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 7));
    formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
        EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Browse);
        EXPECT_EQ(f.DBText1->text(), QStringLiteral("7"));
        EXPECT_EQ(f.DBRadioGroup1->Value(), QStringLiteral("1"));
        yaz(f.DBEdit1, QStringLiteral("yeni"));
        yaz(f.RxDBCalcEdit1, QStringLiteral("120"));
        kaydet(f);
    });
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM ODEME")).toInt(), 2);
    // DUZENLEYEN was empty in the inserted row, so AHMET here shows that the save itself wrote the
    // editor.
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA || '/' || DUZENLEYEN FROM ODEME WHERE BLODEMEKODU=7"))
                  .toString(),
              QStringLiteral("yeni/AHMET"));
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=7")).toDouble(), 120);
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM ODEME WHERE BLODEMEKODU=8")).toString(), U("diğer"));
}

// The box group only for the types that take money through a box; a box
// already stored stays when another type is chosen.
TEST_F(HareketFormlari, TypeRuleShowsTheBoxGroupAndKeepsTheStoredBox)
{
    calistir({"INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ISLEMTURU, KASA_ADI) "
              "VALUES (7, 5, 'KURSIYER', '0', 100, 'Nakit', 'Merkez')"});
    ogrenciKartiAc();
    formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
        const struct {
            const char* tur;
            bool kasali;
        } cases[] = {{"Nakit", true},   {"Çek", false},   {"Kredi Kartı", true}, {"Evrak", false},
                     {"Fatura", false}, {"Senet", false}, {"Dekont", false}};
        // Checked before any type is chosen, so these values come from the opening alone: the
        // stored type Nakit must already show the group, its caption and the box.
        EXPECT_TRUE(f.GroupKASA->isVisibleTo(&f));
        EXPECT_EQ(f.GroupKASA->title(), U("Nakit İşlem Kasasını Seçiniz"));
        EXPECT_EQ(f.DBComboKASA->currentText(), QStringLiteral("Merkez"));
        // Nakit is already selected in the first pass, so its text does not change there. The
        // later passes switch between types with and without a box, which shows that the group
        // comes back after it was hidden.
        for (const auto& c : cases) {
            sec(f.DBComboBox1, U(c.tur));
            EXPECT_EQ(f.GroupKASA->isVisibleTo(&f), c.kasali) << c.tur;
            if (c.kasali) {
                // The caption starts with the type, as in "Kredi Kartı İşlem Kasasını Seçiniz".
                // For types without a box the group is hidden and its caption is left unchecked.
                EXPECT_EQ(f.GroupKASA->title(), U(c.tur) + U(" İşlem Kasasını Seçiniz"));
            }
        }
        // Çek hides the box group, yet the saved row must read Çek/Merkez: hiding the group must
        // not clear KASA_ADI.
        sec(f.DBComboBox1, U("Çek"));
        kaydet(f);
    });
    EXPECT_EQ(deger(QStringLiteral("SELECT ISLEMTURU || '/' || KASA_ADI FROM ODEME WHERE BLODEMEKODU=7"))
                  .toString(),
              U("Çek/Merkez"));
}

TEST_F(HareketFormlari, AmountZeroIsRefusedAndTheFormStaysOnTheRow)
{
    ogrenciKartiAc();
    kurs::data::YeniHareket = true;
    formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) {
        // The empty text stands for an amount that was not touched, and "0" for a zero really
        // typed. Both must give the same message.
        for (const char* tutar : {"", "0"}) {
            // Forgets the messages of the pass before, so that the count of 1 below holds for each
            // pass by itself.
            presenter.clear();
            if (*tutar)
                yaz(f.RxDBCalcEdit1, QLatin1String(tutar));
            yaz(f.DBEdit1, QStringLiteral("Kitap"));
            kaydet(f);
            ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1) << tutar;
            EXPECT_EQ(presenter.last().text, U("İşlem tutarını girmediniz")) << tutar;
            EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Insert) << tutar;
            EXPECT_TRUE(f.isVisible()) << tutar;
        }
        // Then a real amount goes in.
        yaz(f.RxDBCalcEdit1, QStringLiteral("75"));
        kaydet(f);
    });
    // Two refused attempts and one accepted save leave exactly one row, so neither refusal stored
    // anything.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM ODEME")).toInt(), 1);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME")).toDouble(), 75);
}

// "Gelir Girişi" and "Gider Girişi": a new row of no student, in the chosen box.
TEST_F(HareketFormlari, CashIncomeAndExpenseBecomeCashBoxRows)
{
    girisYap("AHMET", {QStringLiteral("KASAKAYITGORME"), QStringLiteral("TUMKULLANICIGORME")});
    // The mode decides the side of the row: GELİR gives 0 and GİDER gives 1. The amounts are a
    // whole number and one with decimals.
    const struct {
        const char* mod;
        const char* tutarTuru;
        const char* kasa;
        double tutar;
    } cases[] = {{"GELİR", "0", "Şube", 300}, {"GİDER", "1", "Merkez", 45.5}};
    int kod = 100;
    for (const auto& c : cases) {
        kurs::data::KasaIslemTuru = U(c.mod);
        formla<TK_KasaF>(QStringLiteral("TK_KasaF"), [&](TK_KasaF& f) {
            EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Insert) << c.mod;
            EXPECT_EQ(f.DBRadioGroup1->Value(), QLatin1String(c.tutarTuru)) << c.mod;
            // The cash form has no type to choose, so the combo box is a null pointer and a label
            // shows the fixed type. Code shared with the movement form has to allow for this.
            EXPECT_EQ(f.DBComboBox1, nullptr);
            EXPECT_EQ(f.LabelNakit->text(), QStringLiteral("Nakit"));
            sec(f.DBComboKASA, U(c.kasa));
            // QString::number writes a point, but the field is typed with a decimal comma: 45.5
            // becomes "45,5", while 300 stays "300".
            yaz(f.RxDBCalcEdit1, QString::number(c.tutar).replace(QLatin1Char('.'), QLatin1Char(',')));
            kaydet(f);
        });
        ++kod;
        // A cash row belongs to no card, hence code -1 and the name KASA. For the first case, row
        // 101, the whole text is KASA/-1/KASA/Nakit/0/Şube.
        EXPECT_EQ(
            deger(QStringLiteral("SELECT KARTTIPI || '/' || CAST(BLCARIKODU AS INTEGER) || '/' || ADI || '/' "
                                 "|| ISLEMTURU || '/' || TUTARTURU || '/' || KASA_ADI FROM ODEME "
                                 "WHERE BLODEMEKODU=%1")
                      .arg(kod))
                .toString(),
            U("KASA/-1/KASA/Nakit/") + QLatin1String(c.tutarTuru) + QLatin1Char('/') + U(c.kasa))
            << c.mod;
        EXPECT_DOUBLE_EQ(
            deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=%1").arg(kod)).toDouble(),
            c.tutar)
            << c.mod;
    }
}

// A half kuruş typed into "Gelir Girişi" is stored as the kuruş above it, as
// the amount typed rounds: 1,005 is 1,01, not the 1,00 of its binary value.
TEST_F(HareketFormlari, AHalfKurusTypedIntoGelirGirisiIsStoredAsTheKurusAbove)
{
    girisYap("AHMET", {QStringLiteral("KASAKAYITGORME"), QStringLiteral("TUMKULLANICIGORME")});
    kurs::data::OndalikBicimAyarla(2);
    kurs::data::KasaIslemTuru = U("GELİR");
    // None of these amounts has an exact binary value, and the nearest double lies just below each
    // of them. Rounding the double of 2,135 would give 2,13, so the expected 2,14 shows that the
    // decimal digits typed are what is rounded.
    const struct {
        const char* yazilan;
        double saklanan;
    } cases[] = {{"1,005", 1.01}, {"0,145", 0.15}, {"2,135", 2.14}};
    for (const auto& c : cases) {
        formla<TK_KasaF>(QStringLiteral("TK_KasaF"), [&](TK_KasaF& f) {
            sec(f.DBComboKASA, U("Şube"));
            yaz(f.RxDBCalcEdit1, QString::fromLatin1(c.yazilan));
            kaydet(f);
        });
        // The rows of the earlier passes stay in the table, so the highest code picks the one just
        // saved.
        EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT FIRST 1 TUTAR FROM ODEME ORDER BY BLODEMEKODU DESC")).toDouble(),
                         c.saklanan)
            << c.yazilan;
    }
}

// Cash is never stored outside a box: "Gelir Girişi" without one is refused
// and points at the box; the box picked, the row goes in.
TEST_F(HareketFormlari, ACashRowWithoutABoxIsRefusedUntilOneIsPicked)
{
    girisYap("AHMET", {QStringLiteral("KASAKAYITGORME"), QStringLiteral("TUMKULLANICIGORME")});
    kurs::data::KasaIslemTuru = U("GELİR");
    formla<TK_KasaF>(QStringLiteral("TK_KasaF"), [&](TK_KasaF& f) {
        yaz(f.RxDBCalcEdit1, QStringLiteral("120"));
        kaydet(f);
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
        EXPECT_EQ(presenter.last().text, U(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?"));
        EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Insert);
        // The focus can be tested because formla activated the window.
        EXPECT_TRUE(f.DBComboKASA->hasFocus());
        // The box is picked with the mouse as a user does. The refused row is still in insert with
        // its amount, so 120 need not be typed again.
        ASSERT_TRUE(kurs::components::testing::FareIleSec(f.DBComboKASA, U("Şube")));
        kaydet(f);
        EXPECT_EQ(D_Genel->Odeme_Ds.state(), DataSetState::Browse);
    });
    EXPECT_EQ(deger(QStringLiteral("SELECT KARTTIPI || '/' || KASA_ADI || '/' || CAST(TUTAR AS INTEGER) FROM ODEME"))
                  .toString(),
              U("KASA/Şube/120"));
}

// The cash entry form lists the cash rows the user may see: without the
// right to see everyone's, the ones he created or last edited, his name
// compared by the Turkish rules. Only the administrator sees who they were.
TEST_F(HareketFormlari, CashRowsOfTheUserAndWhoSeesTheirAuthors)
{
    // Each row tests one part of the filter. Row 1 was created by the user and row 2 only edited
    // by him, row 3 belongs to someone else, and row 4 is his but on a student card. Row 5 has
    // ISMAIL with a dotless I, which in Turkish is the capital of ı and so another name than
    // ismail.
    calistir({"INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, KAYDEDEN, DUZENLEYEN) "
              "VALUES (1, -1, 'KASA', '0', 10, 'ismail', NULL)",
              "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, KAYDEDEN, DUZENLEYEN) "
              "VALUES (2, -1, 'KASA', '1', 20, 'VELİ', 'İsmail')",
              "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, KAYDEDEN, DUZENLEYEN) "
              "VALUES (3, -1, 'KASA', '0', 30, 'VELİ', NULL)",
              "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, KAYDEDEN, DUZENLEYEN) "
              "VALUES (4, 5, 'KURSIYER', '0', 40, 'İSMAİL', NULL)",
              "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, KAYDEDEN, DUZENLEYEN) "
              "VALUES (5, -1, 'KASA', '0', 50, 'ISMAIL', NULL)"});
    // Both spellings, ismail and İSMAİL, must find rows 1 and 2. The right to see everyone's rows
    // adds 3 and 5 but not 4, which is no cash row. The last field tells whether the author labels
    // are shown, and the fourth case proves that this right alone does not show them.
    const struct {
        const char* kullanici;
        QStringList yetkiler;
        std::set<int> gorulen;
        bool yazanlar;
    } cases[] = {
        {"ismail", {}, {1, 2}, false},
        {"İSMAİL", {}, {1, 2}, false},
        {"VELİ", {}, {2, 3}, false},
        {"ismail", {QStringLiteral("TUMKULLANICIGORME")}, {1, 2, 3, 5}, false},
        {"SYSDBA", {QStringLiteral("TUMKULLANICIGORME")}, {1, 2, 3, 5}, true},
    };
    for (const auto& c : cases) {
        // The login comes before the form is opened, because the constructor reads the name for
        // the labels and FormShow reads it for the query.
        girisYap(c.kullanici, c.yetkiler);
        formla<TK_KasaF>(QStringLiteral("TK_KasaF"), [&](TK_KasaF& f) {
            std::set<int> gorulen;
            platform::db::DataSet& ds = D_Genel->Odeme_Ds;
            // Walks the shared data set the form has just opened. Collecting the codes in a set
            // makes the comparison independent of the row order.
            for (ds.first(); !ds.eof(); ds.next())
                gorulen.insert(ds.fieldValue(QStringLiteral("BLODEMEKODU")).toInt());
            EXPECT_EQ(gorulen, c.gorulen) << c.kullanici;
            EXPECT_EQ(ds.state(), DataSetState::Browse) << c.kullanici;
            for (QWidget* w :
                 {static_cast<QWidget*>(f.LabelKaydeden), static_cast<QWidget*>(f.DBTextKaydeden),
                  static_cast<QWidget*>(f.LabelDuzenleyen), static_cast<QWidget*>(f.DBTextDuzenleyen)})
                EXPECT_EQ(w->isVisibleTo(&f), c.yazanlar)
                    << c.kullanici << " " << w->objectName().toStdString();
        });
    }
}

// "..." of the cash form opens the cash boxes only for a user who may see the
// cash entries; the movement form's always.
TEST_F(HareketFormlari, BoxButtonOpensTheCashBoxesByRight)
{
    int acilan = 0;
    // Replaces the global opener of the cash box window with a counter. It refers to a local
    // variable of this test, so TearDown has to clear it.
    kurs::accounting::KasaTanimiGoster = [&acilan](QWidget*) { ++acilan; };
    for (const bool yetkili : {false, true}) {
        girisYap("AHMET", yetkili ? QStringList{QStringLiteral("KASAKAYITGORME")} : QStringList{});
        acilan = 0;
        formla<TK_KasaF>(QStringLiteral("TK_KasaF"), [&](TK_KasaF& f) { f.KasaTanimButonu->click(); });
        EXPECT_EQ(acilan, yetkili ? 1 : 0);
        ogrenciKartiAc();
        formla<TK_OdemeF>(QStringLiteral("TK_OdemeF"), [&](TK_OdemeF& f) { f.KasaTanimButonu->click(); });
        // The counter runs on from the cash form above: without the right 0 + 1 gives 1, with it 1
        // + 1 gives 2.
        EXPECT_EQ(acilan, yetkili ? 2 : 1);
        // Closes the student card so that the cash form of the next pass opens without it, as in
        // the first.
        kart.reset();
    }
}

// The balance window shows the card's summary in the money format with the
// currency symbol, and works out what is still to be invoiced.
TEST_F(HareketFormlari, BalanceWindowShowsTheCardsSummary)
{
    kurs::data::BakiyeRakamlari& b = kurs::data::BakiyeOzeti;
    // The summary is a global that the window reads, so it starts from empty values here and is
    // emptied again at the end of the test.
    b = {};
    b.taksitBorc = 1500;
    b.taksitAlacak = 250.5;
    b.taksitBakiye = 1249.5;
    b.taksitBakiyeTuru = U("BORÇ");
    b.genelBorc = 2000;
    b.genelAlacak = 2000;
    b.genelBakiye = 0;
    b.genelBakiyeTuru = QStringLiteral("SIFIR");
    // The summary is given no remainder. The window has to work it out as 2000 - 1200.25 = 799.75,
    // shown as "799,75".
    b.faturaYaTabiBorc = 2000;
    b.faturaEdilenBorc = 1200.25;
    // The first pass opens the window over the student card and the second without one, where only
    // the general group may show.
    for (const bool ogrenciKarti : {true, false}) {
        if (ogrenciKarti)
            ogrenciKartiAc();
        formla<kurs::accounting::TK_BakiyeGosterF>(QStringLiteral("TK_BakiyeGosterF"), [&](kurs::accounting::TK_BakiyeGosterF& f) {
            const std::pair<QLabel*, const char*> beklenen[] = {{f.LabelTaksitBorc, "1.500,00"},
                                                                {f.LabelTaksitAlacak, "250,50"},
                                                                {f.LabelTaksitBakiye, "1.249,50"},
                                                                {f.LabelTaksitBTR, "BORÇ"},
                                                                {f.LabelGenelBorc, "2.000,00"},
                                                                {f.LabelGenelAlacak, "2.000,00"},
                                                                {f.LabelGenelBakiye, "0,00"},
                                                                {f.LabelGenelBTR, "SIFIR"},
                                                                {f.LabelFaturayaTabiBorc, "2.000,00"},
                                                                {f.LabelFaturasiKesilen, "1.200,25"},
                                                                {f.LabelFaturaKesilmesiGereken, "799,75"}};
            // The texts are expected in both passes, so the labels are filled even where their
            // group is hidden.
            for (const auto& [etiket, metin] : beklenen)
                EXPECT_EQ(etiket->text(), U(metin)) << etiket->objectName().toStdString();
            // The symbol label is not a member of the form, so it is found by its object name,
            // which must therefore stay as it is.
            auto* simge = f.findChild<QLabel*>(QStringLiteral("LabelFaturaKesilmesiGerekenSimge"));
            ASSERT_NE(simge, nullptr);
            EXPECT_EQ(simge->text(), QStringLiteral("TL"));
            EXPECT_TRUE(f.GroupGenel->isVisibleTo(&f));
            EXPECT_EQ(f.GroupTaksit->isVisibleTo(&f), ogrenciKarti);
            EXPECT_EQ(f.GroupFatura->isVisibleTo(&f), ogrenciKarti);
        });
        kart.reset();
    }
    b = {};
}

} // namespace
