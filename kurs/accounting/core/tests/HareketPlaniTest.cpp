/*
 * Tests the amount comparison and, on a scratch database, that a plan is stored whole or not at
 * all. The fixture stores one student with two instalments and opens a module on them. The tests
 * apply plans through that module, then compare the rows stored in the database with what the
 * module's own list shows. A second module with its own connection plays another desk where locks
 * and outdated copies matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace kurs::accounting {
namespace {

using kurs::data::TD_Genel;
using platform::db::DataSet;

TEST(ParaKarsilastirma, AmountsAreEqualWithinHalfTheLastDecimal)
{
    struct Durum {
        double a, b;
        int ondalik;
        bool esit;
    };
    // The sum 0.1 + 0.2 is not exactly 0.3 in binary, which a plain == would report as different.
    // With 0 decimals the limit is 0.5, so 10.4 still equals 10 and 10.6 does not.
    const Durum durumlar[] = {{100.0, 100.004, 2, true}, {100.0, 100.006, 2, false}, {0.1 + 0.2, 0.3, 2, true},
                              {10, 10.4, 0, true},        {10, 10.6, 0, false}};
    for (const Durum& d : durumlar)
        EXPECT_EQ(ParaEsit(d.a, d.b, d.ondalik), d.esit) << d.a << " " << d.b << " " << d.ondalik;
}

// Grants every right, so a refusal seen in these tests comes from the plan, the data or the server
// and not from a missing right.
struct TumYetkiler : kurs::data::RightsChecker {
    bool YetkiVarMi(const QString&) override { return true; }
    bool YetkiKontrol(int, const QString&) override { return true; }
};

// A student (key 5) with an open instalment of 500 (key 1) and one of 400
// (key 2), on the student card of one or two installations.
class HareketPlaniVT : public ::testing::Test {
  protected:
    HareketPlaniVT() : scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")}
    {
        platform::ui::testing::guiApplication();
    }
    void SetUp() override
    {
        // The context is shared by the whole process, so it is reset to keep values of an earlier
        // test out of this one.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        // The former checker is kept for TearDown. yetkiler is a member of the fixture, so leaving
        // it registered would leave a pointer to a destroyed object for the next test.
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        // The scratch connection is let go once the schema stands; the later work uses connections
        // made from its parameters.
        scratch.db().detach();
        // Moving the sequence to 100 keeps the keys drawn from it clear of the fixed keys 1 and 2.
        calistir({QString::fromUtf8("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'ALİ', 'KAYA')"),
                  taksit(1, 500), taksit(2, 400), QStringLiteral("ALTER SEQUENCE ODEME_GEN RESTART WITH 100")});
        kart.emplace(kurs::data::kOgrenciKarti);
        modul = masa();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the modules close first, then the card goes, and the former rights
        // checker comes back last.
        ikinci.reset();
        modul.reset();
        kart.reset();
        kurs::data::setRightsChecker(onceki);
    }
    static QString taksit(int anahtar, double tutar)
    {
        // An open instalment has TUTARTURU '1' and ODEDI '0'. The payment that birinciTaksidiOde
        // adds has TUTARTURU '0', which is how odemeSatirlari counts payments without counting
        // instalments.
        return QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, "
                              "TUTAR, ADI) VALUES (%1, 5, 'KURSIYER', 'Taksit', '1', '0', %2, 'ALİ')")
            .arg(anahtar)
            .arg(tutar);
    }
    // An installation with the student's card open on his movements.
    std::unique_ptr<TD_Genel> masa()
    {
        // Each call makes a module with its own connection, so two of them can block each other as
        // two desks would.
        auto m = std::make_unique<TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(m->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::TabloAc(m->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 5"));
        kurs::data::TabloAc(m->Odeme_Ds, QStringLiteral("ODEME"), QStringLiteral("BLCARIKODU = 5"),
                            QStringLiteral("BLODEMEKODU"));
        return m;
    }
    void calistir(const QStringList& komutlar) { platform::db::testing::runCommitted(scratch.params(), komutlar); }
    QVariant deger(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql); }
    int sayi(const QString& sql) { return deger(sql).toInt(); }

    // Paying instalment 1 in full: marked paid, and a payment row of 500.
    static HareketPlani birinciTaksidiOde()
    {
        // The added row names no owner: BLCARIKODU and KARTTIPI are left out so that the first
        // plan test can check that they are filled in as 5 and KURSIYER.
        return {HareketDegisikligi::duzenle(1, {{QStringLiteral("ODEDI"), QStringLiteral("1")}}),
                HareketDegisikligi::ekle({{QStringLiteral("OZELKODU"), QStringLiteral("Taksit")},
                                          {QStringLiteral("TUTARTURU"), QStringLiteral("0")},
                                          {QStringLiteral("ODEDI"), QStringLiteral("1")},
                                          {QStringLiteral("TUTAR"), 500.0}})};
    }
    int odemeSatirlari() { return sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE TUTARTURU='0'")); }
    QString birinciOdendi() { return deger(QStringLiteral("SELECT ODEDI FROM ODEME WHERE BLODEMEKODU=1")).toString(); }

    // Declared first and so destroyed last, after the modules that are connected to it.
    platform::db::testing::ScratchDatabase scratch;
    platform::ui::ScriptedDialogPresenter presenter;
    // Holds a reference to presenter, so it must be declared after it.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    TumYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::optional<kurs::data::testing::SahteForm> kart;
    std::unique_ptr<TD_Genel> modul;
    std::unique_ptr<TD_Genel> ikinci;
};

TEST_F(HareketPlaniVT, APlanLandsWholeWithTheCardsStudentAsOwner)
{
    HareketPlani plan = birinciTaksidiOde();
    // The plan now has an edit, an insert and another edit. Only the insert yields a key, hence
    // the expected size of 1.
    plan << HareketDegisikligi::duzenle(2, {{QStringLiteral("TUTAR"), 300.0}}, QStringLiteral(" (not)"));
    const QList<qint64> eklenenler = HareketPlaniniUygula(*modul, plan);
    ASSERT_EQ(eklenenler.size(), 1);
    EXPECT_EQ(birinciOdendi(), QStringLiteral("1"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT BLCARIKODU FROM ODEME WHERE BLODEMEKODU=%1").arg(eklenenler[0])), 5);
    EXPECT_EQ(deger(QStringLiteral("SELECT KARTTIPI FROM ODEME WHERE BLODEMEKODU=%1").arg(eklenenler[0])),
              QStringLiteral("KURSIYER"));
    EXPECT_EQ(sayi(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=2")), 300);
    // The stored row was inserted without an ACIKLAMA, so the appended note is the whole text.
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM ODEME WHERE BLODEMEKODU=2")), QStringLiteral(" (not)"));
}

// A bulk payment lowers the instalment the money runs out in and later marks
// it paid: the second edit meets the plan's own lock, not another desk's.
TEST_F(HareketPlaniVT, APlanMayEditOneRowTwice)
{
    // The second change carries no TUTAR, so the 100 set by the first must survive it.
    const HareketPlani plan{HareketDegisikligi::duzenle(2, {{QStringLiteral("TUTAR"), 100.0}}),
                            HareketDegisikligi::duzenle(2, {{QStringLiteral("ODEDI"), QStringLiteral("1")}})};
    HareketPlaniniUygula(*modul, plan);
    EXPECT_EQ(sayi(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=2")), 100);
    EXPECT_EQ(deger(QStringLiteral("SELECT ODEDI FROM ODEME WHERE BLODEMEKODU=2")), QStringLiteral("1"));
}

// Whatever refuses the third row, nothing of the plan stays and the card's
// list shows what is stored.
TEST_F(HareketPlaniVT, APlanWhoseThirdRowIsRefusedLeavesNoRowOfIt)
{
    // The trigger refuses only the amount 333. The plan's own payment of 500 passes, so the first
    // two rows are already posted when the server stops the third.
    calistir({QStringLiteral("CREATE EXCEPTION RED_ODEME 'red'"),
              QStringLiteral("CREATE TRIGGER RED_ODEME FOR ODEME BEFORE INSERT AS BEGIN "
                             "IF (NEW.TUTAR = 333) THEN EXCEPTION RED_ODEME; END")});
    const auto ucuncu = [](double tutar) {
        return HareketDegisikligi::ekle({{QStringLiteral("OZELKODU"), QStringLiteral("Taksit")},
                                         {QStringLiteral("TUTAR"), tutar}});
    };
    struct Durum {
        const char* neden;
        HareketDegisikligi ucuncuSatir;
        std::function<void()> hazirlik;
    };
    // The cases stop the plan at different points: the trigger at the third post, the small amount
    // in the check before any write, and the deleted row at its edit, since the module's list was
    // loaded before the deletion and still holds it. The deletion stands last because the row
    // stays gone for whatever case follows.
    const Durum durumlar[] = {
        {"the server refuses it", ucuncu(333), {}},
        {"its amount is not above 0", ucuncu(0.001), {}},
        {"the row it edits was deleted meanwhile",
         HareketDegisikligi::duzenle(2, {{QStringLiteral("ODEDI"), QStringLiteral("1")}}),
         [this] { calistir({QStringLiteral("DELETE FROM ODEME WHERE BLODEMEKODU=2")}); }},
    };
    for (const Durum& d : durumlar) {
        if (d.hazirlik)
            d.hazirlik();
        // Counted after the preparation, so a row deleted there is not taken for one the plan
        // lost: 2 rows in the first two cases, 1 in the third.
        const int satirlar = sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME"));
        HareketPlani plan = birinciTaksidiOde();
        plan << d.ucuncuSatir;
        // The cases throw different types, PlanHatasi among them, so any exception is accepted and
        // the state afterwards is what counts.
        EXPECT_ANY_THROW(HareketPlaniniUygula(*modul, plan)) << d.neden;
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME")), satirlar) << d.neden;
        EXPECT_EQ(birinciOdendi(), QStringLiteral("0")) << d.neden;
        // In the third case this also shows that the list was loaded again, because the old one
        // still had 2 rows.
        EXPECT_EQ(modul->Odeme_Ds.recordCount(), satirlar) << d.neden;
        // An assertion that ends the test, since the next line reads whatever row the cursor
        // stands on.
        ASSERT_TRUE(modul->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 1.0));
        EXPECT_EQ(modul->Odeme_Ds.field(QStringLiteral("ODEDI"))->asString(), QStringLiteral("0")) << d.neden;
    }
}

// Two installations pay the same instalment: while one holds it the other is
// refused at once, and one whose copy is older than the other's payment is
// refused too; the instalment is paid once.
TEST_F(HareketPlaniVT, TwoInstallationsPayingOneInstalmentPayItOnce)
{
    ikinci = masa();
    // The second desk is paying: the instalment is held by its unit of work.
    ikinci->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 1.0);
    // edit() takes the lock on the row, and it is held until the cancel below.
    ikinci->Odeme_Ds.edit();
    try {
        HareketPlaniniUygula(*modul, birinciTaksidiOde());
        ADD_FAILURE() << "a held instalment was paid";
    } catch (const platform::db::DbError& e) {
        // The refusal must be the data layer's lock conflict. A PlanHatasi would not be caught
        // here and would fail the test.
        EXPECT_TRUE(e.isLockConflict()) << e.what();
    }
    EXPECT_EQ(odemeSatirlari(), 0);
    ikinci->Odeme_Ds.cancel();

    // The second desk pays; the first still shows the instalment open.
    HareketPlaniniUygula(*ikinci, birinciTaksidiOde());
    // Makes sure the first desk's copy is still the old one; otherwise the next attempt would not
    // meet the case of a row changed elsewhere.
    ASSERT_EQ(modul->Odeme_Ds.field(QStringLiteral("ODEDI"))->asString(), QStringLiteral("0"));
    try {
        HareketPlaniniUygula(*modul, birinciTaksidiOde());
        ADD_FAILURE() << "an instalment paid elsewhere was paid again";
    } catch (const PlanHatasi& h) {
        // The plan check throws PlanHatasi too, so the message is compared to tell the two
        // refusals apart.
        EXPECT_EQ(h.mesaj, kurs::data::kHareketDegistirilmisMesaji);
    }
    // The one payment is the second desk's; the refused plan added none.
    EXPECT_EQ(odemeSatirlari(), 1);
    EXPECT_EQ(birinciOdendi(), QStringLiteral("1"));
    ASSERT_TRUE(modul->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 1.0));
    // The refused attempt loaded the list again, so the first desk now sees the other's payment.
    EXPECT_EQ(modul->Odeme_Ds.field(QStringLiteral("ODEDI"))->asString(), QStringLiteral("1"));
}

} // namespace
} // namespace kurs::accounting
