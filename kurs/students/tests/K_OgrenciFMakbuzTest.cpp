/*
 * Checks what the student card prepares for printing: the receipt of one payment, the registration
 * form and the receipt list. A test moves to a payment row where it matters, clicks a button or
 * calls a form method, and reads the memory tables the card filled. Instead of a real print menu,
 * a routine put in by the fixture notes which place was opened, and messages go to a scripted
 * presenter. The receipt tests go one step further and run the shipped design through the report
 * engine to read the printed texts. The card depends on the global D_Genel, which the fixture sets
 * and clears.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "kurs/students/K_OgrenciF.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::students::TK_OgrenciF;
using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// Student 1 with an instalment (debit, key 1) and two payments (credit, keys
// 2 and 3); the card open on the student, the print popup's routine recorded.
class OgrenciMakbuzu : public ::testing::Test {
  protected:
    // Members are built before this body runs, so the application does not exist yet when they
    // are. The card, being a widget, must therefore wait for SetUp.
    OgrenciMakbuzu() : scratch{Engine::Server, QStringLiteral("KURS")}
    {
        platform::ui::testing::testApplication();
    }

    // The context is reset before the user name and the permission are set, so that both remain.
    // The data is committed before the module connects, and D_Genel points to the module before
    // the card is created.
    void SetUp() override
    {
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("OGR_KAYIT_ODEMEGORME")};
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        // TUTARTURU '1' is a debit and '0' a payment: 500 owed against 250.5 + 100 paid leaves
        // 149.5. Student 2 has no movements at all, which the test of an empty card relies on.
        platform::db::testing::runCommitted(
            scratch.params(),
            {QStringLiteral(
                 "INSERT INTO AYAR (BLAYARKODU, HASSASIYET, PARASIMGE, PARAKUCUKSIMGE, KURSADIUZUN) "
                 "VALUES (1, 2, 'TL', 'Kr', 'Başarı Kursu')"),
             U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'AYŞE', 'YILMAZ')"),
             U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'CAN', 'DEMİR')"),
             QStringLiteral(
                 "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR, "
                 "TARIH, VADE, ODEDI) VALUES (1, 1, 'KURSIYER', 'Taksit', '1', 500, '2026-05-01', "
                 "'2026-05-01', '1')"),
             QStringLiteral(
                 "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR, "
                 "TARIH, VADE, ODEDI) VALUES (2, 1, 'KURSIYER', 'Taksit', '0', 250.5, '2026-05-10', "
                 "'2026-05-10', '1')"),
             QStringLiteral(
                 "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR, "
                 "TARIH, VADE, ODEDI) VALUES (3, 1, 'KURSIYER', 'Taksit', '0', 100, '2026-05-20', "
                 "'2026-05-20', '1')")});
        kurs::data::OndalikBicimAyarla(2);
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
        // The previous routine is kept for TearDown, because this one captures the fixture and
        // must not outlive it. Only the opening of the print menu is noted, as the control's
        // object name, an @ and its report place.
        oncekiMenu = kurs::components::setMenuBaglamaRutini(
            [this](kurs::components::PaylasilanMenu menu, QWidget* kontrol) {
                if (menu == kurs::components::PaylasilanMenu::YazdirAc)
                    acilanYerler << kontrol->objectName() + QLatin1Char('@') +
                                        kontrol->property(kurs::components::kRaporYeriOzelligi).toString();
            });
        form = std::make_unique<TK_OgrenciF>();
        // The last argument is the student's key. A failed assertion in SetUp keeps the test body
        // from running, so the tests can take a loaded card for granted.
        ASSERT_TRUE(form->OgrenciYukle({}, nullptr, 1));
        form->show();
        QCoreApplication::processEvents();
    }

    // The card goes first, while the module whose data sets it shows is still alive. The static
    // print hook is emptied because a test may have left a lambda there that refers to its own
    // local variable. D_Genel is cleared before the module is destroyed, so it never points to a
    // dead object.
    void TearDown() override
    {
        form.reset();
        kurs::components::setMenuBaglamaRutini(oncekiMenu);
        TK_OgrenciF::OzelRaporYazdir = nullptr;
        D_Genel = nullptr;
        modul.reset();
    }

    // Moves the data set the card works on, so the next click applies to this payment. If the key
    // is missing, the assertion ends this helper alone and the calling test runs on, marked as
    // failed.
    void satiraGit(int anahtar)
    {
        ASSERT_TRUE(D_Genel->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), anahtar));
    }

    // The shipped receipt printed with what the card answers while it is open.
    kurs::reports::engine::PreparedReport makbuzYazdir()
    {
        // The design asks for data by name, and the host maps those names to the module's open
        // data sets and to the card's own Rx_OgrTop table. Call it after the card has filled that
        // table and while the card still exists.
        kurs::reports::engine::testing::FakeHost host;
        host.dataSets.insert(QStringLiteral("AYAR"), &D_Genel->Ayar_Ds);
        host.dataSets.insert(QStringLiteral("OGRENCILISTE"), &D_Genel->Ogrenci_Ds);
        host.dataSets.insert(QStringLiteral("OGRENCITOPLAM"),
                             form->findChild<platform::db::MemoryTable*>(QStringLiteral("Rx_OgrTop")));
        for (const kurs::reports::defaults::VarsayilanDizayn& v :
             kurs::reports::defaults::varsayilanDizaynlar())
            if (v.dosyaAdi == QLatin1String("Makbuz.arp"))
                return kurs::reports::engine::prepareReport(v.yap(), &host);
        // FAIL would return without a value and so does not compile in a function that returns a
        // report; ADD_FAILURE marks the test and lets an empty report go back.
        ADD_FAILURE() << "no shipped receipt";
        return {};
    }

    // Gathers the texts of all pages into one list, one entry per printed item. Searches in it
    // therefore compare whole items: "250,50" does not match a longer text that merely contains
    // it.
    static QStringList metinler(const kurs::reports::engine::PreparedReport& r)
    {
        QStringList l;
        for (const kurs::reports::engine::DisplayPage& sayfa : r.pages)
            for (const kurs::reports::engine::DisplayItem* m : sayfa.texts())
                l << m->text;
        return l;
    }

    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<TK_OgrenciF> form;
    kurs::components::MenuBaglamaRutini oncekiMenu;
    QStringList acilanYerler;
};

TEST_F(OgrenciMakbuzu, TheReceiptButtonPrintsOneSlipForTheChosenPayment)
{
    ASSERT_TRUE(form->ToolButtonMakbuz->isEnabled());
    satiraGit(2);
    form->ToolButtonMakbuz->click();
    // Comparing the whole list also proves that the menu was opened exactly once.
    EXPECT_EQ(acilanYerler, QStringList{QStringLiteral("ToolButtonMakbuz@K_OgrenciF_ToolButtonMakbuz")});
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);

    auto* rx = form->findChild<platform::db::MemoryTable*>(QStringLiteral("Rx_OgrTop"));
    ASSERT_NE(rx, nullptr);
    // A single record means a single slip, although the student has two payments. Its date and
    // amount come from row 2, while the balance runs over all the movements.
    ASSERT_EQ(rx->recordCount(), 1);
    EXPECT_EQ(rx->fieldValue(QStringLiteral("MAKBUZTARIH")).toDate(), QDate(2026, 5, 10));
    EXPECT_DOUBLE_EQ(rx->fieldValue(QStringLiteral("MAKBUZTUTAR")).toDouble(), 250.5);
    // The balance over all three: 500 owed, 350.50 paid.
    EXPECT_DOUBLE_EQ(rx->fieldValue(QStringLiteral("GENELBAKIYE")).toDouble(), 149.5);
    EXPECT_EQ(rx->fieldValue(QStringLiteral("GENELBTR")).toString(), U("BORÇ"));

    const kurs::reports::engine::PreparedReport r = makbuzYazdir();
    ASSERT_FALSE(r.refused);
    ASSERT_EQ(r.pages.size(), 1u);
    const QStringList yazilar = metinler(r);
    // The amount must be printed once. 100,00 is the other payment and 500,00 the instalment, so
    // either of them would show that a foreign row had slipped into the receipt.
    EXPECT_EQ(yazilar.count(QStringLiteral("250,50")), 1);
    EXPECT_FALSE(yazilar.contains(QStringLiteral("100,00")));
    EXPECT_FALSE(yazilar.contains(QStringLiteral("500,00")));
    // The amount in words with the settings' currency names, by the receipt's
    // own words routine: no blank between groups, a Turkish capital.
    EXPECT_TRUE(yazilar.contains(U("İkiyüzelli . TL Elli . Kr "))) << yazilar.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(yazilar.contains(U("AYŞE")));
    EXPECT_TRUE(yazilar.contains(QStringLiteral("10.05.2026")));
}

// Tests both ways in. MakbuzHazirla called directly on the instalment must leave a receipt without
// title and amount, and the button must answer with a message and open no menu. The leading blank
// belongs to the message text.
TEST_F(OgrenciMakbuzu, ADebitRowHasNoReceipt)
{
    satiraGit(1);
    form->MakbuzHazirla();
    const kurs::reports::engine::PreparedReport r = makbuzYazdir();
    EXPECT_FALSE(metinler(r).contains(U("TAHSİLAT MAKBUZU")));
    EXPECT_FALSE(metinler(r).contains(QStringLiteral("500,00")));

    form->ToolButtonMakbuz->click();
    EXPECT_EQ(presenter.last().text, U(" Borç Kayıtları için bu işlemi yapamazsınız."));
    EXPECT_TRUE(acilanYerler.isEmpty());
}

TEST_F(OgrenciMakbuzu, ACardWithoutMovementsHasNothingToPrint)
{
    // Loads the second student into the card that is already open, so nothing of student 1's
    // movements may be left to print.
    ASSERT_TRUE(form->OgrenciYukle({}, nullptr, 2));
    form->ToolButtonMakbuz->click();
    EXPECT_EQ(presenter.last().text, U(" Yazdırılacak veri bulunamadı."));
    EXPECT_TRUE(acilanYerler.isEmpty());
}

TEST_F(OgrenciMakbuzu, TheReceiptListPrintsThroughTheMainForm)
{
    QString liste;
    // The hook stands in for the main form and receives the file name. The expected name is joined
    // without a separator, so IniDizini has to end with one.
    TK_OgrenciF::OzelRaporYazdir = [&liste](const QString& dosya) { liste = dosya; };
    form->OzryazClick();
    EXPECT_EQ(liste, kurs::data::IniDizini() + QStringLiteral("MakbuzOZR.ini"));
}

} // namespace

// The registration form of student 1: its down payment and debit sums, its
// ID and date digits and its instalments, padded to 15 rows; a row of
// another kind of card with the same key stays out.
// The card's header prints refresh the designs' field list with the
// student's custom fields first; the payments page's print does not.
TEST_F(OgrenciMakbuzu, HeaderPrintsRefreshTheCustomFieldsOfTheFieldList)
{
    int yenilenen = 0;
    // Counts the refreshes. The header button raises the count to 1, and the payments page's
    // button must leave it there, while both open the print menu and so give two recorded places.
    modul->UpdateReportFieldList = [&yenilenen] { ++yenilenen; };
    auto* kayit = form->findChild<QAbstractButton*>(QStringLiteral("ToolButtonKAYIT"));
    ASSERT_TRUE(kayit && kayit->isEnabled());
    kayit->click();
    EXPECT_EQ(yenilenen, 1);
    satiraGit(2);
    auto* odemeYazdir = form->findChild<QAbstractButton*>(QStringLiteral("ToolButton19"));
    ASSERT_TRUE(odemeYazdir);
    odemeYazdir->click();
    EXPECT_EQ(yenilenen, 1);
    EXPECT_EQ(acilanYerler.size(), 2) << acilanYerler.join(QLatin1Char(' ')).toStdString();
    // The module outlives this test body, so the lambda must go before the local counter it refers
    // to does.
    modul->UpdateReportFieldList = nullptr;
}

// The pair holds the number of instalments added to the seeded one and the number of rows expected
// in the plan.
class KayitFormuTaksitleri : public OgrenciMakbuzu, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(KayitFormuTaksitleri, SumsDigitsAndThePaddedInstalmentTable)
{
    const auto [ekTaksit, satir] = GetParam();
    // Row 50 is the down payment. Row 51 has the same BLCARIKODU but another KARTTIPI; its 9999
    // would stand out in the sums if the card filtered by key alone.
    QStringList komutlar = {
        QStringLiteral("UPDATE OGRENCI SET VATRAPONO='12345678950', DOGUMTARIHI='1990-03-05', "
                       "KAYITTARIHI='2009-09-01' WHERE BLOGRKODU=1"),
        U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR, TARIH, VADE, ODEDI) "
          "VALUES (50, 1, 'KURSIYER', 'Peşinat', '0', 300, '2026-04-01', '2026-04-01', '1')"),
        QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR, TARIH, "
                       "VADE, ODEDI) VALUES (51, 1, 'CARI', 'Taksit', '1', 9999, '2026-04-01', '2026-04-01', '0')")};
    for (int i = 0; i < ekTaksit; ++i)
        komutlar << QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, "
                                   "TUTAR, TARIH, VADE, ODEDI) VALUES (%1, 1, 'KURSIYER', 'Taksit', '1', 100, "
                                   "'2026-01-01', '2026-06-01', '0')")
                        .arg(100 + i);
    platform::db::testing::runCommitted(scratch.params(), komutlar);
    // The student was changed through another connection while the card was open. The current
    // record has to be read again, or the digits below would come from the old values.
    D_Genel->Ogrenci_Ds.refreshRecord();

    auto* dugme = form->findChild<QAbstractButton*>(QStringLiteral("ToolButtonKAYIT"));
    ASSERT_TRUE(dugme->isEnabled());
    dugme->click();
    EXPECT_EQ(acilanYerler, QStringList{QStringLiteral("ToolButtonKAYIT@K_OgrenciF_ToolButtonKAYIT")});

    platform::db::MemoryTable& odm = D_Genel->OdmBilgisiT;
    ASSERT_EQ(odm.recordCount(), 1);
    EXPECT_DOUBLE_EQ(odm.fieldValue(QStringLiteral("Pesinat")).toDouble(), 300);
    // The seeded 500 instalment and the added ones; the other card's row is not the student's.
    EXPECT_DOUBLE_EQ(odm.fieldValue(QStringLiteral("ToplamBorc")).toDouble(), 500 + 100.0 * ekTaksit);
    // Single characters are cut from padded values: of the ID 12345678950, TC1 is the first digit
    // and TC11 the last. The birth date 1990-03-05 gives day 05 with DGUN2 = 5 and month 03 with
    // DAY2 = 3. The registration date 2009-09-01 keeps its leading zeros in KGUN and KAY, and
    // KYIL34 is the year's last two digits.
    const std::pair<const char*, const char*> alanlar[] = {
        {"TC1", "1"},   {"TC11", "0"}, {"DGUN2", "5"}, {"DAY2", "3"},   {"DYIL1", "1"},
        {"DYIL4", "0"}, {"KGUN", "01"}, {"KAY", "09"}, {"KYIL", "2009"}, {"KYIL34", "09"}};
    for (const auto& [ad, deger] : alanlar)
        EXPECT_EQ(odm.fieldValue(QLatin1String(ad)).toString(), QLatin1String(deger)) << ad;

    platform::db::MemoryTable& plan = D_Genel->TaksitPlaniT;
    EXPECT_EQ(plan.recordCount(), satir);
    int dolu = 0;
    double toplam = 0;
    // Padding rows have no due date, which tells them from real instalments. With 3 added there
    // are 4 filled rows, 11 blank ones and a total of 500 + 3 * 100 = 800; the down payment and
    // the credits stay out of the plan.
    for (plan.first(); !plan.eof(); plan.next())
        if (!plan.fieldValue(QStringLiteral("VADE")).isNull()) {
            ++dolu;
            toplam += plan.fieldValue(QStringLiteral("TUTAR")).toDouble();
        }
    EXPECT_EQ(dolu, 1 + ekTaksit);
    EXPECT_DOUBLE_EQ(toplam, 500 + 100.0 * ekTaksit);
}

// 4 instalments fill 15 rows, 15 exactly 15, 18 stay 18.
INSTANTIATE_TEST_SUITE_P(Satirlar, KayitFormuTaksitleri,
                         ::testing::Values(std::pair{3, 15}, std::pair{14, 15}, std::pair{17, 18}));

