/*
 * Tests how an amount is split into instalments or notes and how their due dates fall, from the
 * small helpers up to the two complete plans. The helper tests pin the step, the count, the split
 * and the date rule one by one. The plan tests then feed one shared input through the plan
 * builders, changing only the fields a case is about, and read the resulting rows back by column
 * name. A builder answers with either rows or a refusal, so the refusal is checked before any row
 * is read.
 */
#include <gtest/gtest.h>

#include <vector>

#include <functional>

#include "kurs/accounting/plan/TaksitPlani.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting::plan {
namespace {

using platform::text::U;

// The step keeps the leading digit and zeroes the rest: 25 becomes 20, 999 becomes 900 and 1500
// becomes 1000. Fractions are dropped, so 9.5 gives 9, while anything below 1, negatives included,
// gives 0.
TEST(KusuratAdimi, StepIsCutToItsLeadingDigit)
{
    const struct {
        double yazilan, adim;
    } durumlar[] = {{7, 7},       {10, 10}, {25, 20}, {250, 200}, {999, 900}, {1500, 1000},
                    {1000, 1000}, {9.5, 9}, {0.5, 0}, {0, 0},     {-5, 0}};
    for (const auto& d : durumlar)
        EXPECT_DOUBLE_EQ(KusuratAdimi(d.yazilan), d.adim) << d.yazilan;
}

// The count arrives as typed text. Surrounding blanks are tolerated, but a decimal such as "2,5",
// an empty text or a word yields no value rather than a rounded or default count.
TEST(TaksitAdedi, OnlyAWholeNumberFromOneToTwelveIsACount)
{
    const struct {
        const char* metin;
        std::optional<int> adet;
    } durumlar[] = {{"1", 1},
                    {"3", 3},
                    {" 12 ", 12},
                    {"0", std::nullopt},
                    {"13", std::nullopt},
                    {"-2", std::nullopt},
                    {"2,5", std::nullopt},
                    {"", std::nullopt},
                    {"üç", std::nullopt}};
    for (const auto& d : durumlar)
        EXPECT_EQ(TaksitAdedi(U(d.metin)), d.adet) << d.metin;
}

// Each ordinary instalment is the even share cut down to a multiple of the step, and the remainder
// month gets the amount minus the others. For 1000 in 4 at step 20, the share 250 is cut to 240,
// leaving 1000 - 3 * 240 = 280. With one instalment of 900 and a step of 1000 the cut share is 0,
// yet the single month still receives the full 900.
TEST(TaksitTutarlari, InstalmentsAreWholeStepsAndTheRemainderTakesTheRest)
{
    const struct {
        double tutar;
        int adet;
        double adim;
        KusuratYeri yer;
        int ondalik;
        QList<double> beklenen;
    } durumlar[] = {
        {1000, 3, 10, KusuratYeri::IlkAy, 2, {340, 330, 330}},
        {1000, 3, 10, KusuratYeri::SonAy, 2, {330, 330, 340}},
        {1000, 4, 20, KusuratYeri::IlkAy, 2, {280, 240, 240, 240}},
        {1000, 4, 20, KusuratYeri::SonAy, 2, {240, 240, 240, 280}},
        {2500, 6, 1, KusuratYeri::IlkAy, 2, {420, 416, 416, 416, 416, 416}},
        // Cents the steps cut off land on the remainder, so the sum stays exact.
        {100.01, 3, 1, KusuratYeri::IlkAy, 2, {34.01, 33, 33}},
        {1000, 7, 1, KusuratYeri::SonAy, 0, {142, 142, 142, 142, 142, 142, 148}},
        {900, 1, 1000, KusuratYeri::IlkAy, 2, {900}},
    };
    for (const auto& d : durumlar) {
        const QList<double> tutarlar = TaksitTutarlari(d.tutar, d.adet, d.adim, d.yer, d.ondalik);
        // Stops here on a wrong length, because the loop below indexes the expected list with the
        // same counter.
        ASSERT_EQ(tutarlar.size(), d.beklenen.size()) << d.tutar << "/" << d.adet;
        double toplam = 0;
        for (int i = 0; i < tutarlar.size(); ++i) {
            // Compared at the case's own number of decimals, since sums of doubles such as 34.01 +
            // 33 + 33 need not match 100.01 bit for bit.
            EXPECT_TRUE(ParaEsit(tutarlar[i], d.beklenen[i], d.ondalik))
                << d.tutar << "/" << d.adet << " #" << i << ": " << tutarlar[i];
            toplam += tutarlar[i];
        }
        EXPECT_TRUE(ParaEsit(toplam, d.tutar, d.ondalik)) << toplam;
    }
}

// The months are added first, then the date moves to the month end if asked, and only then off the
// weekend. The order matters: 5 January 2026 is a Monday, so a weekend check made before the
// month-end move would leave the result on Saturday the 31st.
TEST(TaksitVadesi, DueDatesFollowTheMonthEndAndWeekendRules)
{
    // The three flags are, in order, month end, Saturday and Sunday, as the two "kept without its
    // rule" cases show by switching off one weekend day each.
    const VadeKurallari hicbiri{false, false, false};
    const VadeKurallari hepsi{true, true, true};
    const struct {
        const char* ad;
        QDate ilk;
        // The position counts from 0 and is multiplied by the month interval, so position 2 at an
        // interval of 2 lands four months after the first date.
        int sira, aralik;
        VadeKurallari kurallar;
        QDate beklenen;
    } durumlar[] = {
        {"31 Jan + 1 month, no month-end", {2026, 1, 31}, 1, 1, hicbiri, {2026, 2, 28}},
        {"31 Jan + 1 month in a leap year", {2028, 1, 31}, 1, 1, hicbiri, {2028, 2, 29}},
        {"15 Jan, third instalment two months apart", {2026, 1, 15}, 2, 2, hicbiri, {2026, 5, 15}},
        {"month-end", {2026, 3, 10}, 0, 1, {true, false, false}, {2026, 3, 31}},
        // 31 January 2026 is a Saturday: the Monday two days into February.
        {"month ends on Saturday", {2026, 1, 5}, 0, 1, hepsi, {2026, 2, 2}},
        // 31 May 2026 is a Sunday.
        {"month ends on Sunday", {2026, 4, 30}, 1, 1, hepsi, {2026, 6, 1}},
        {"Saturday kept without its rule", {2026, 1, 5}, 0, 1, {true, false, true}, {2026, 1, 31}},
        {"Sunday kept without its rule", {2026, 5, 31}, 0, 1, {false, true, false}, {2026, 5, 31}},
        {"Saturday moves to Monday", {2026, 3, 14}, 0, 1, {false, true, true}, {2026, 3, 16}},
        {"Sunday moves to Monday", {2026, 3, 15}, 0, 1, {false, true, true}, {2026, 3, 16}},
        {"month-end on a weekday", {2026, 3, 18}, 0, 1, hepsi, {2026, 3, 31}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(TaksitVadesi(d.ilk, d.sira, d.aralik, d.kurallar), d.beklenen) << d.ad;
}

// ------------------------------------------------------------------ the plan

TaksitGirdisi girdi()
{
    // Baseline input that the builder accepts as it stands. The refusal cases rely on this: each
    // one spoils what it tests and leaves the rest valid, so the refusal can be traced to that
    // change.
    TaksitGirdisi g;
    g.tutar = 3000;
    g.pesinat = 500;
    g.adet = QStringLiteral("6");
    g.ayAraligi = 1;
    g.kusurat = 1;
    g.ilkVade = QDate(2026, 3, 10);
    // With the rules off, due dates stay on the 10th even where that is a weekend, as on Sunday 10
    // May 2026.
    g.vade = {false, false, false};
    g.aciklama = QStringLiteral("Kurs ücreti");
    g.kasa = QStringLiteral("Merkez");
    g.bugun = QDate(2026, 2, 20);
    return g;
}

// Reads one column of a row. A column that is absent comes back as an invalid QVariant, so use
// deger directly where absence itself has to be proved.
QVariant alan(const HareketDegisikligi& d, const char* ad)
{
    return d.deger(QLatin1String(ad)).value_or(QVariant());
}

TEST(TaksitPlani, DownPaymentPairComesFirstThenTheInstalments)
{
    const TaksitPlaniSonucu s = TaksitPlaniHazirla(girdi(), true);
    ASSERT_FALSE(s.red) << s.red->mesaj.toStdString();
    // The checks below index rows 0 to 7: two for the down payment and six instalments.
    ASSERT_EQ(s.plan.size(), 8);
    for (const HareketDegisikligi& d : s.plan)
        EXPECT_EQ(d.tur, HareketDegisikligi::Tur::Ekle);

    // The down payment is written as two rows with the same amount and dates, told apart by
    // TUTARTURU. Only the second names a payment kind; the empty variant for the first also
    // matches a row without that column.
    const struct {
        const char* tutarTuru;
        QVariant islemTuru;
    } pesinat[] = {{"1", {}}, {"0", QStringLiteral("Nakit")}};
    for (int i = 0; i < 2; ++i) {
        const HareketDegisikligi& d = s.plan[i];
        EXPECT_EQ(alan(d, "OZELKODU"), U("Peşinat"));
        EXPECT_EQ(alan(d, "TUTARTURU"), QLatin1String(pesinat[i].tutarTuru));
        EXPECT_EQ(alan(d, "ISLEMTURU"), pesinat[i].islemTuru);
        EXPECT_EQ(alan(d, "TARIH"), QDate(2026, 2, 20));
        EXPECT_EQ(alan(d, "VADE"), QDate(2026, 2, 20));
        EXPECT_DOUBLE_EQ(alan(d, "TUTAR").toDouble(), 500);
        EXPECT_EQ(alan(d, "ODEDI"), QStringLiteral("0"));
        EXPECT_EQ(alan(d, "KASA_ADI"), QStringLiteral("Merkez"));
    }
    // 2,500 in 6 at step 1: 416 each, the first 420.
    const double tutarlar[] = {420, 416, 416, 416, 416, 416};
    for (int i = 0; i < 6; ++i) {
        const HareketDegisikligi& d = s.plan[2 + i];
        EXPECT_EQ(alan(d, "ACIKLAMA"), U("Kurs ücreti"));
        EXPECT_EQ(alan(d, "TUTARTURU"), QStringLiteral("1"));
        EXPECT_EQ(alan(d, "TARIH"), QDate(2026, 2, 20));
        // The first instalment falls on the first due date itself, and the month number runs from
        // 3 to 8, so the dates stay within one year.
        EXPECT_EQ(alan(d, "VADE"), QDate(2026, 3 + i, 10));
        EXPECT_DOUBLE_EQ(alan(d, "TUTAR").toDouble(), tutarlar[i]) << i;
        EXPECT_EQ(alan(d, "ODEDI"), QStringLiteral("0"));
        EXPECT_EQ(alan(d, "ISLEMTURU"), QStringLiteral("Evrak"));
        EXPECT_EQ(alan(d, "OZELKODU"), QStringLiteral("Taksit"));
        // The input does carry a cash desk name, but it belongs to the down payment rows only;
        // here the column must be missing, not merely empty.
        EXPECT_FALSE(d.deger(QStringLiteral("KASA_ADI"))) << i;
    }
}

TEST(TaksitPlani, NoDownPaymentGivesOnlyTheInstalments)
{
    TaksitGirdisi g = girdi();
    g.tutar = 1000;
    g.pesinat = 0;
    g.adet = QStringLiteral("3");
    g.kusurat = 10;
    g.kusuratYeri = KusuratYeri::IlkAy;
    const TaksitPlaniSonucu s = TaksitPlaniHazirla(g, true);
    ASSERT_FALSE(s.red);
    ASSERT_EQ(s.plan.size(), 3);
    const double tutarlar[] = {340, 330, 330};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(alan(s.plan[i], "OZELKODU"), QStringLiteral("Taksit"));
        EXPECT_DOUBLE_EQ(alan(s.plan[i], "TUTAR").toDouble(), tutarlar[i]);
    }
}

// "Minimum Küsur" left at 0 splits to the kuruş: an amount that divides
// exactly is taken, one that does not puts the odd kuruş where chosen.
TEST(TaksitPlani, NoStepSplitsToTheSmallestMoneyUnit)
{
    // With two decimals 1000 / 3 is cut to 333.33, and the chosen month takes 1000 - 2 * 333.33 =
    // 333.34. With no decimals the same split gives 333 and 334.
    const struct {
        double tutar;
        int ondalik;
        KusuratYeri yer;
        std::vector<double> tutarlar;
    } durumlar[] = {
        {900, 2, KusuratYeri::IlkAy, {300, 300, 300}},
        {1000, 2, KusuratYeri::IlkAy, {333.34, 333.33, 333.33}},
        {1000, 2, KusuratYeri::SonAy, {333.33, 333.33, 333.34}},
        {1000, 0, KusuratYeri::IlkAy, {334, 333, 333}},
    };
    for (const auto& d : durumlar) {
        TaksitGirdisi g = girdi();
        g.tutar = d.tutar;
        g.pesinat = 0;
        g.adet = QStringLiteral("3");
        g.kusurat = 0;
        g.ondalik = d.ondalik;
        g.kusuratYeri = d.yer;
        const TaksitPlaniSonucu s = TaksitPlaniHazirla(g, true);
        ASSERT_FALSE(s.red) << d.tutar;
        ASSERT_EQ(s.plan.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(alan(s.plan[i], "TUTAR").toDouble(), d.tutarlar[i]) << d.tutar << " " << i;
        // The notes are built from the same input and must agree on the first amount.
        const SenetPlaniSonucu n = SenetPlaniHazirla(g);
        ASSERT_FALSE(n.red);
        // value(0) returns a default note on an empty list, so a missing note fails the comparison
        // instead of reading out of range.
        EXPECT_DOUBLE_EQ(n.senetler.value(0).miktar, d.tutarlar[0]);
    }
}

TEST(TaksitPlani, RefusalsComeBeforeAnyRow)
{
    // A step of 0.5 is refused although 0 is accepted as "no step", so the two must not be treated
    // alike.
    const struct {
        const char* ad;
        std::function<void(TaksitGirdisi&)> degistir;
        bool kartAcik;
        PlanReddi red;
    } durumlar[] = {
        {"no student card",
         [](TaksitGirdisi&) {},
         false,
         {U("Taksitlendirme için öğrenci kartı açık olmalıdır."), RedAlani::Yok}},
        {"a negative step",
         [](TaksitGirdisi& g) { g.kusurat = -5; },
         true,
         {U("Küsürat miktarını girmediniz"), RedAlani::Kusurat}},
        {"step below 1",
         [](TaksitGirdisi& g) { g.kusurat = 0.5; },
         true,
         {U("Küsürat miktarını girmediniz"), RedAlani::Kusurat}},
        {"count 0",
         [](TaksitGirdisi& g) { g.adet = QStringLiteral("0"); },
         true,
         {U("Taksit adedi 1 ile 12 arasında olmalıdır."), RedAlani::Adet}},
        {"count 13",
         [](TaksitGirdisi& g) { g.adet = QStringLiteral("13"); },
         true,
         {U("Taksit adedi 1 ile 12 arasında olmalıdır."), RedAlani::Adet}},
        {"count not a number",
         [](TaksitGirdisi& g) { g.adet = QStringLiteral("x"); },
         true,
         {U("Taksit adedi 1 ile 12 arasında olmalıdır."), RedAlani::Adet}},
        {"down payment equal to the amount",
         [](TaksitGirdisi& g) { g.pesinat = 3000; },
         true,
         {U("Peşinat tutarı taksit tutarından yüksek veya aynı olamaz!"), RedAlani::Pesinat}},
        {"down payment above the amount",
         [](TaksitGirdisi& g) { g.pesinat = 3000.01; },
         true,
         {U("Peşinat tutarı taksit tutarından yüksek veya aynı olamaz!"), RedAlani::Pesinat}},
        {"no amount",
         [](TaksitGirdisi& g) {
             // With both at 0 the down payment equals the amount, so this case meets the same
             // refusal as an equal down payment.
             g.tutar = 0;
             g.pesinat = 0;
         },
         true,
         {U("Peşinat tutarı taksit tutarından yüksek veya aynı olamaz!"), RedAlani::Pesinat}},
        {"no first due date",
         [](TaksitGirdisi& g) { g.ilkVade = QDate(); },
         true,
         {U("İlk taksit tarihini girmediniz."), RedAlani::IlkVade}},
        {"step larger than an instalment",
         [](TaksitGirdisi& g) {
             // One instalment would be 900 / 3 = 300, less than the step of 1000. The bare split
             // accepts such a step, so the refusal has to come from the plan.
             g.tutar = 900;
             g.pesinat = 0;
             g.adet = QStringLiteral("3");
             g.kusurat = 1000;
         },
         true,
         {U("Küsurat miktarı bir taksit tutarından büyük olamaz."), RedAlani::Kusurat}},
    };
    for (const auto& d : durumlar) {
        TaksitGirdisi g = girdi();
        d.degistir(g);
        const TaksitPlaniSonucu s = TaksitPlaniHazirla(g, d.kartAcik);
        ASSERT_TRUE(s.red) << d.ad;
        EXPECT_EQ(*s.red, d.red) << d.ad << ": " << s.red->mesaj.toStdString();
        EXPECT_TRUE(s.plan.isEmpty()) << d.ad;
    }
}

// ------------------------------------------------------------------ the notes

TEST(SenetPlani, NotesSplitTheWholeAmountAndFollowTheDueDates)
{
    // The step 25 is cut to 20, so the share 250 becomes 240 and the last note takes 280. Had the
    // down payment been deducted, 600 would have been split instead.
    TaksitGirdisi g = girdi();
    g.tutar = 1000;
    g.pesinat = 400; // not used by the notes
    g.adet = QStringLiteral("4");
    g.kusurat = 25;
    g.kusuratYeri = KusuratYeri::SonAy;
    g.ilkVade = QDate(2026, 1, 31);
    g.vade = {true, true, true};
    const SenetPlaniSonucu s = SenetPlaniHazirla(g);
    ASSERT_FALSE(s.red);
    // 31 Jan 2026 is a Saturday; 28 Feb 2026 a Saturday; 31 Mar a Tuesday; 30 Apr a Thursday.
    const QList<SenetSatiri> beklenen{
        {1, {2026, 2, 2}, 240}, {2, {2026, 3, 2}, 240}, {3, {2026, 3, 31}, 240}, {4, {2026, 4, 30}, 280}};
    EXPECT_EQ(s.senetler, beklenen);
}

TEST(SenetPlani, NotesRefuseTheStepCountAndDateAsThePlanDoes)
{
    const QDate ilk(2026, 3, 10);
    // The wording for a missing step differs from the one the instalment plan gives, so the two
    // expected texts are kept apart.
    const struct {
        const char* ad;
        double kusurat;
        const char* adet;
        double tutar;
        QDate ilkVade;
        PlanReddi red;
    } durumlar[] = {
        {"a negative step", -5, "3", 1000, ilk, {U("Küsurat miktarını girmediniz."), RedAlani::Kusurat}},
        {"count 0", 10, "0", 1000, ilk, {U("Taksit adedi 1 ile 12 arasında olmalıdır."), RedAlani::Adet}},
        {"no first due date", 10, "3", 1000, {}, {U("İlk taksit tarihini girmediniz."), RedAlani::IlkVade}},
        {"step larger than a note",
         1000,
         "3",
         900,
         ilk,
         {U("Küsurat miktarı bir taksit tutarından büyük olamaz."), RedAlani::Kusurat}},
    };
    for (const auto& d : durumlar) {
        TaksitGirdisi g = girdi();
        g.kusurat = d.kusurat;
        g.adet = QLatin1String(d.adet);
        g.tutar = d.tutar;
        g.ilkVade = d.ilkVade;
        const SenetPlaniSonucu s = SenetPlaniHazirla(g);
        ASSERT_TRUE(s.red) << d.ad;
        EXPECT_EQ(*s.red, d.red) << d.ad;
        EXPECT_TRUE(s.senetler.isEmpty()) << d.ad;
    }
}

} // namespace
} // namespace kurs::accounting::plan
