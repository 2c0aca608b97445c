/*
 * Checks the builders of the list and search queries and the balance calculation from tables of
 * cases, without a database. A query is a list of lines: the selection, the base condition, one
 * line for each filter in use, then the order. The lists are compared whole, so a missing, extra
 * or moved line fails, and so does a changed blank.
 */
#include <gtest/gtest.h>

#include "kurs/accounting/accounts/CariSorgulari.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting {
namespace {

using platform::text::U;

const QString kSecim = QStringLiteral("SELECT * FROM CARI");
const QString kTaban = QStringLiteral("WHERE BLCRKODU>0");
const QString kAnahtarSirasi = QStringLiteral("ORDER BY BLCRKODU");

// One filter with the lines it has to give; the name appears in the failure message to tell the
// cases apart.
struct ListeDurumu {
    const char* ad;
    CariListeFiltresi filtre;
    QStringList beklenen;
};

// Lets a case set only the fields it is about and leave the others at their defaults. It takes a
// plain function pointer, so the lambdas passed to it cannot capture anything.
CariListeFiltresi f(void (*ayarla)(CariListeFiltresi&))
{
    CariListeFiltresi x;
    ayarla(x);
    return x;
}

// The key 4294967296 is 2 to the power 32 and must come through uncut. A key text that is not a
// whole number, or has twenty digits and exceeds 64 bits, gives no line at all instead of reaching
// the query. Texts are upper-cased the Turkish way and their apostrophes doubled: "o'zil i"
// becomes O''ZİL İ.
TEST(CariListeSorgusu, EachFilterAloneAndTogetherGivesTheLinesOfTheRequirement)
{
    const std::vector<ListeDurumu> durumlar{
        {"nothing", {}, {kSecim, kTaban, kAnahtarSirasi}},
        {"key range", f([](CariListeFiltresi& x) { x.kodBaslangic = "5"; x.kodBitis = "12"; }),
         {kSecim, kTaban, " AND BLCRKODU>=5", " AND BLCRKODU<=12", kAnahtarSirasi}},
        {"key beyond 32 bits", f([](CariListeFiltresi& x) { x.kodBaslangic = "4294967296"; }),
         {kSecim, kTaban, " AND BLCRKODU>=4294967296", kAnahtarSirasi}},
        {"key range not a whole number",
         f([](CariListeFiltresi& x) { x.kodBaslangic = "1 OR 1=1"; x.kodBitis = "99999999999999999999"; }),
         {kSecim, kTaban, kAnahtarSirasi}},
        {"name with an apostrophe and a Turkish i",
         f([](CariListeFiltresi& x) { x.adi = U("o'zil i"); }),
         {kSecim, kTaban, U(" AND UPPERTR(ADI) LIKE('%O''ZİL İ%')"), kAnahtarSirasi}},
        {"surname", f([](CariListeFiltresi& x) { x.soyadi = U("ışık"); }),
         {kSecim, kTaban, U(" AND UPPERTR(SOYADI) LIKE('%IŞIK%')"), kAnahtarSirasi}},
        {"special code then trade name",
         f([](CariListeFiltresi& x) { x.ticariUnvan = "ltd"; x.ozelKod = "a1"; }),
         {kSecim, kTaban, " AND UPPERTR(OZEL_KOD) LIKE('%A1%')", " AND UPPERTR(UNVANI) LIKE('%LTD%')",
          kAnahtarSirasi}},
        {"group in part", f([](CariListeFiltresi& x) { x.grup = "ted"; }),
         {kSecim, kTaban, " AND UPPERTR(GRUBU) LIKE('%TED%')", kAnahtarSirasi}},
        {"combos left empty or a single blank",
         f([](CariListeFiltresi& x) { x.grup = " "; x.kaydeden = ""; x.duzenleyen = " "; }),
         {kSecim, kTaban, kAnahtarSirasi}},
        {"users through the quoting",
         f([](CariListeFiltresi& x) { x.kaydeden = U("o'neil"); x.duzenleyen = "veli"; }),
         {kSecim, kTaban, U(" AND UPPERTR(KAYDEDEN) LIKE('%O''NEİL%')"), U(" AND UPPERTR(DUZENLEYEN) LIKE('%VELİ%')"),
          kAnahtarSirasi}},
        {"every filter in order",
         f([](CariListeFiltresi& x) {
             // The order of the lines belongs to the builder, not to the order of setting: an
             // earlier case sets the trade name before the special code and still expects OZEL_KOD
             // first. Sort choice 4 orders by GRUBU, and the reversal is a line of its own after
             // it.
             x.kodBaslangic = "1"; x.kodBitis = "9"; x.adi = "a"; x.soyadi = "b"; x.ozelKod = "c";
             x.ticariUnvan = "d"; x.grup = "e"; x.kaydeden = "f"; x.duzenleyen = "g"; x.siralama = 4;
             x.tersSiralama = true;
         }),
         {kSecim, kTaban, " AND BLCRKODU>=1", " AND BLCRKODU<=9", " AND UPPERTR(ADI) LIKE('%A%')",
          " AND UPPERTR(SOYADI) LIKE('%B%')", " AND UPPERTR(OZEL_KOD) LIKE('%C%')",
          " AND UPPERTR(UNVANI) LIKE('%D%')", " AND UPPERTR(GRUBU) LIKE('%E%')",
          " AND UPPERTR(KAYDEDEN) LIKE('%F%')", " AND UPPERTR(DUZENLEYEN) LIKE('%G%')", "ORDER BY GRUBU", " DESC"}},
        {"no sort chosen, reversed", f([](CariListeFiltresi& x) { x.siralama = -1; x.tersSiralama = true; }),
         {kSecim, kTaban, kAnahtarSirasi, " DESC"}},
        {"reversed key order", f([](CariListeFiltresi& x) { x.tersSiralama = true; }),
         {kSecim, kTaban, kAnahtarSirasi, " DESC"}},
    };
    for (const ListeDurumu& d : durumlar)
        EXPECT_EQ(CariListeSorgusu(d.filtre), d.beklenen) << d.ad;
}

// Without the reversal the order is the last line of the query, so last() is enough to check it.
// The position in the array is the sort choice, from 0 for the key to 4 for the group.
TEST(CariListeSorgusu, EachSortChoiceOrdersByItsColumn)
{
    const char* const beklenen[] = {"ORDER BY BLCRKODU", "ORDER BY ADI", "ORDER BY SOYADI", "ORDER BY UNVANI",
                                    "ORDER BY GRUBU"};
    for (int i = 0; i < 5; ++i) {
        CariListeFiltresi x;
        x.siralama = i;
        EXPECT_EQ(CariListeSorgusu(x).last(), QLatin1String(beklenen[i])) << i;
    }
}

struct AramaDurumu {
    CariAramaKriteri kriter;
    const char* metin;
    QStringList beklenen;
};

// An empty text gives no condition, only the order by the column of the criterion. The uneven
// blanks in the expected lines, such as the five after UPPERTR(ADI), are part of the comparison
// and have to match the builder exactly.
TEST(CariAramaSorgusu, TheCriterionPicksTheColumnTheConditionAndTheOrder)
{
    const QString secim = QStringLiteral("SELECT * FROM CARI");
    const QString taban = QStringLiteral("WHERE BLCRKODU > 0 ");
    const std::vector<AramaDurumu> durumlar{
        {CariAramaKriteri::Ad, "", {secim, taban, "ORDER BY ADI"}},
        {CariAramaKriteri::Soyad, "", {secim, taban, "ORDER BY SOYADI"}},
        {CariAramaKriteri::Grubu, "", {secim, taban, "ORDER BY GRUBU"}},
        {CariAramaKriteri::Ad, "ali", {secim, taban, U(" AND UPPERTR(ADI)     LIKE ('%ALİ%')"), "ORDER BY ADI"}},
        {CariAramaKriteri::Soyad, "d'or",
         {secim, taban, " AND UPPERTR(SOYADI)  LIKE ('%D''OR%')", "ORDER BY SOYADI"}},
        {CariAramaKriteri::Grubu, "ist", {secim, taban, U(" AND UPPERTR(GRUBU)  LIKE ('%İST%')"), "ORDER BY GRUBU"}},
    };
    for (const AramaDurumu& d : durumlar)
        EXPECT_EQ(CariAramaSorgusu(d.kriter, U(d.metin)), d.beklenen) << d.metin;
}

// Type "1" adds to the debit and "0" to the credit; the row of type "2" with 999 is left out. The
// last case has 30 against 80, so the balance is 50 without a sign and the word ALACAK tells the
// side.
TEST(CariBakiyesi, TheSideWordFollowsTheLargerTotalAndOnlyGeneralFiguresAreSet)
{
    using kurs::data::HareketOzeti;
    struct Durum {
        QList<HareketOzeti> hareketler;
        double borc, alacak, bakiye;
        const char* yon;
    };
    const std::vector<Durum> durumlar{
        {{{"1", "", "", 100}, {"0", "", "", 100}}, 100, 100, 0, "SIFIR"},
        {{{"1", "Taksit", "0", 250.5}, {"0", "", "", 100.25}}, 250.5, 100.25, 150.25, "BORÇ"},
        {{{"0", "", "", 80}, {"1", "", "", 30}, {"2", "", "", 999}}, 30, 80, 50, "ALACAK"},
    };
    for (const Durum& d : durumlar) {
        const kurs::data::BakiyeRakamlari b = CariBakiyesi(d.hareketler, 2);
        EXPECT_DOUBLE_EQ(b.genelBorc, d.borc);
        EXPECT_DOUBLE_EQ(b.genelAlacak, d.alacak);
        EXPECT_DOUBLE_EQ(b.genelBakiye, d.bakiye);
        EXPECT_EQ(b.genelBakiyeTuru, U(d.yon));
        // One case has a row marked "Taksit", and its amount still goes only into the general
        // debit; the instalment figures stay untouched.
        EXPECT_EQ(b.taksitBorc, 0);
        EXPECT_TRUE(b.taksitBakiyeTuru.isEmpty());
    }
}

} // namespace
} // namespace kurs::accounting
