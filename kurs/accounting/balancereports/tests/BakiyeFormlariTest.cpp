/*
 * Runs the two balance forms against a scratch server database and checks their lists, totals and
 * messages. The fixture fills a new database with five movements, connects a real TD_Genel to it
 * and publishes that through the global D_Genel. A scripted presenter records the dialogs, so
 * tests can read the messages afterwards. A test sets filter widgets, runs Filtrele or clicks the
 * button, then reads the data sets and labels. Expected figures all come from the rows inserted in
 * SetUp, so changing one there changes several tests.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/balancereports/TF_CariBakiyeF.h"
#include "kurs/data/login/VnKPassword.h"
#include <QScopeGuard>
#include "kurs/components/buttons/VnWinButton.h"
#include <QComboBox>
#include <QTest>
#include "kurs/accounting/balancereports/TF_CariOgrenciBakiyeF.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/RadioGrubu.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::balancereports {
namespace {

using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

using platform::text::U;

// Two accounts and a student sharing key 1, a cash-box row; the module
// connected as the program holds it.
class BakiyeFormlari : public ::testing::Test {
  protected:
    // Widgets need a running Qt application, so it is asked for before a test body builds a form.
    BakiyeFormlari() : scratch{Engine::Server, QStringLiteral("KURS")} { platform::ui::testing::testApplication(); }

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::resetAppContext();
        kurs::data::testing::createTestMainDatabase(scratch);
        // The scratch database's own connection is let go first; the rows are then inserted and
        // committed through its parameters, where the module's connection can see them.
        scratch.db().detach();
        // TUTARTURU '1' is debit and '0' credit. Account 1 has 100.10 against 30, a debit balance
        // of 70.10; account 2 has 20.05 credit; student 1 has 500 credit. The cash box has key -1,
        // which the owner query's condition of a key above 0 leaves out.
        platform::db::testing::runCommitted(
            scratch.params(),
            {U("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 2)"),
             U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI) VALUES (1, 'ALİ', 'KAYA')"),
             U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI) VALUES (2, 'VELİ', 'ŞEN')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ADI) VALUES "
               "(1, 1, 'CARI', '1', 100.10, 'ALİ')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ADI) VALUES "
               "(2, 1, 'CARI', '0', 30, 'ALİ')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ADI) VALUES "
               "(3, 2, 'CARI', '0', 20.05, 'VELİ')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ADI) VALUES "
               "(4, 1, 'KURSIYER', '0', 500, 'CAN')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, ADI) VALUES "
               "(5, -1, 'KASA', '1', 77, 'MERKEZ')")});
        kurs::data::OndalikBicimAyarla(2);
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // A plain pointer to the module that modul owns, set once the connection stands.
        kurs::data::D_Genel = modul.get();
        kurs::data::TabloAc(modul->Ayar_Ds, QStringLiteral("AYAR"));
    }

    void TearDown() override
    {
        // Cleared before the module is destroyed, so the global does not point at a dead object.
        kurs::data::D_Genel = nullptr;
        modul.reset();
    }

    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    // Declared after presenter, which it refers to, so it is destroyed first.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// Needs no database, hence no fixture. The names are plain strings, so renaming a class without
// its registration fails here and not at compile time.
TEST(BakiyeFormlariKaydi, BothFormsAreKnownByTheirClassNames)
{
    EXPECT_TRUE(MuhasebeFormuVar(QStringLiteral("TF_CariBakiyeF")));
    EXPECT_TRUE(MuhasebeFormuVar(QStringLiteral("TF_CariOgrenciBakiyeF")));
}

// The totals panel shows the sums of the accounts listed, the account's
// sums leave the student's row with the same key out, and the report keys
// find the data sets on the open form.
TEST_F(BakiyeFormlari, AccountListShowsTheTotalsOfItsRows)
{
    TF_CariBakiyeF form;
    form.show();
    EXPECT_EQ(platform::ui::OpenFormRegistry::findOfType(QStringLiteral("TF_CariBakiyeF")), &form);
    EXPECT_EQ(form.findChild<platform::db::DataSet*>(QStringLiteral("Arama_Q")), form.Arama_Q);
    EXPECT_EQ(form.findChild<platform::db::DataSet*>(QStringLiteral("AltToplam_Q")), form.AltToplam_Q);

    form.Filtrele();
    EXPECT_EQ(form.Arama_Q->recordCount(), 2);
    // Debit is 100.10 and credit 30 + 20.05 = 50.05, so the balance is 50.05 as well; the equal
    // labels are a result of these figures. The student's 500 would have raised the credit to
    // 550.05.
    EXPECT_EQ(form.LabelToplamBorc->text(), U("100,10"));
    EXPECT_EQ(form.LabelToplamAlacak->text(), U("50,05"));
    EXPECT_EQ(form.LabelToplamBakiye->text(), U("50,05"));
    EXPECT_EQ(form.LabelToplamBTR->text(), U("BORÇ"));
    ASSERT_TRUE(form.Arama_Q->locate(QStringLiteral("BLCRKODU"), 2));
    EXPECT_EQ(form.Arama_Q->fieldValue(QStringLiteral("BAKIYETURU")).toString(), U("ALACAK"));

    // Account 2 alone has a credit balance, so the debit total drops to zero and the credit total
    // to its 20.05.
    form.RadioBakiyeTuru->setItemIndex(int(CariBakiyeTuru::Alacak));
    form.Filtrele();
    EXPECT_EQ(form.Arama_Q->recordCount(), 1);
    EXPECT_EQ(form.LabelToplamBorc->text(), U("0,00"));
    EXPECT_EQ(form.LabelToplamAlacak->text(), U("20,05"));
}

// The administrator's list on its default filters lists every account: the
// "Yetkili" boxes start empty, "Yetkili" chosen is no user, and "Hepsi"
// empties them.
TEST_F(BakiyeFormlari, TheAdministratorsListOnItsDefaultFiltersListsTheAccounts)
{
    kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("SYSDBA");
    kurs::data::TVnKPassword giris;
    giris.IsAdmin = true;
    kurs::data::appContext().VnKPassword1 = &giris;
    // The context keeps a plain pointer to the local giris. Locals die in reverse order, so the
    // form goes first, then this guard clears the pointer, then giris ends.
    const auto birak = qScopeGuard([] { kurs::data::appContext().VnKPassword1 = nullptr; });
    platform::db::testing::runCommitted(
        scratch.params(), {U("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (1, 'Z', 'A', 'ZEYNEP')")});
    TF_CariBakiyeF form;
    form.show();
    EXPECT_EQ(form.ComboKAYDEDEN->itemText(0), QStringLiteral("Yetkili"));
    EXPECT_EQ(form.ComboKAYDEDEN->currentText(), QString());
    EXPECT_EQ(form.ComboDUZENLEYEN->currentText(), QString());
    QTest::mouseClick(form.BtnFiltrele, Qt::LeftButton);
    EXPECT_EQ(form.Arama_Q->recordCount(), 2);

    // The inserted accounts name no recorder, so a filter on "Yetkili" as a user name would list
    // nothing; two rows show that it is ignored.
    form.ComboKAYDEDEN->setCurrentIndex(0); // "Yetkili"
    QTest::mouseClick(form.BtnFiltrele, Qt::LeftButton);
    EXPECT_EQ(form.Arama_Q->recordCount(), 2);

    // ZEYNEP edited neither account, so this text left in the box would empty the list at the next
    // run.
    form.ComboDUZENLEYEN->setEditText(QStringLiteral("ZEYNEP"));
    QTest::mouseClick(form.BtnHepsi, Qt::LeftButton);
    EXPECT_EQ(form.ComboDUZENLEYEN->currentText(), QString());
    EXPECT_EQ(form.Arama_Q->recordCount(), 2);
    QTest::mouseClick(form.BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("2")) << "\"?\" after \"Hepsi\"";
}

// Neither form has run its query, so each KartiAc must stop at the empty-list message. Two
// messages in all means one from each form, and the size is asserted before the texts are
// compared.
TEST_F(BakiyeFormlari, OpeningACardWithoutAListTellsSo)
{
    TF_CariBakiyeF cari;
    cari.KartiAc();
    TF_CariOgrenciBakiyeF sahip;
    sahip.KartiAc();
    const auto mesajlar = presenter.shown(ScriptedDialogPresenter::Kind::Message);
    ASSERT_EQ(mesajlar.size(), 2);
    for (const auto& m : mesajlar)
        EXPECT_EQ(m.text, U("Listelenmiş kayıt bulunamadı..."));
}

// The grand total is the sum of the listed owners; the cash box's row stays out.
TEST_F(BakiyeFormlari, OwnerReportGrandTotalIsTheSumOfItsRows)
{
    TF_CariOgrenciBakiyeF form;
    form.show();
    EXPECT_EQ(form.findChild<platform::db::MemoryTable*>(QStringLiteral("MToplam")), form.MToplam);
    // Clicking the real button also tests its connection to the filter, which a direct call would
    // pass by.
    QTest::mouseClick(form.BtnFiltrele, Qt::LeftButton);
    EXPECT_EQ(form.QArama->recordCount(), 3); // account 1, account 2, student 1
    QTest::mouseClick(form.BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("3"));
    // One row per opening of the list. Debit is 100.10, credit 30 + 20.05 + 500 = 550.05, and the
    // net 449.95 falls on the credit side. This form writes "Alacak", whereas the account list
    // writes "ALACAK".
    ASSERT_EQ(form.MToplam->recordCount(), 1);
    EXPECT_EQ(form.MToplam->fieldValue(QStringLiteral("ACIKLAMA")).toString(), U("Genel Toplam : "));
    EXPECT_DOUBLE_EQ(form.MToplam->fieldValue(QStringLiteral("BORC")).toDouble(), 100.10);
    EXPECT_DOUBLE_EQ(form.MToplam->fieldValue(QStringLiteral("ALACAK")).toDouble(), 550.05);
    EXPECT_DOUBLE_EQ(form.MToplam->fieldValue(QStringLiteral("BAKIYE")).toDouble(), 449.95);
    EXPECT_EQ(form.MToplam->fieldValue(QStringLiteral("BTR")).toString(), U("Alacak"));

    // "Borç": account 1 owes by its own rows though its key's student is owed more.
    form.RadioBakiyeTuru->setItemIndex(int(SahipBakiyeTuru::Borc));
    form.Filtrele();
    // Owners are grouped by key and KARTTIPI: account 1 has 100.10 - 30 = 70.10 debit. By key
    // alone it would be 100.10 against 530, and no row would be left.
    ASSERT_EQ(form.QArama->recordCount(), 1);
    EXPECT_EQ(form.QArama->fieldValue(QStringLiteral("KARTTIPI")).toString(), U("CARI"));
    EXPECT_DOUBLE_EQ(form.QArama->fieldValue(QStringLiteral("BAKIYE")).toDouble(), 70.10);
    EXPECT_EQ(form.QArama->fieldValue(QStringLiteral("BTR")).toString(), U("Borç"));
    // The total was rebuilt from the narrowed query: it now holds account 1's own sums in place of
    // the earlier 550.05 credit.
    EXPECT_DOUBLE_EQ(form.MToplam->fieldValue(QStringLiteral("BORC")).toDouble(), 100.10);
    EXPECT_DOUBLE_EQ(form.MToplam->fieldValue(QStringLiteral("ALACAK")).toDouble(), 30);
}

} // namespace
} // namespace kurs::accounting::balancereports
