/*
 * Compares the SQL text that the two query builders make from a filter, without a database, and
 * checks the row colours for each side. Each table case changes a default filter and states the
 * condition lines and the sort line it expects. Lines are picked by position, so the fixed lines
 * before and after the conditions are part of what is tested: adding one to a builder means
 * adjusting the indexes here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/accounting/balancereports/BakiyeRenkleri.h"
#include "kurs/accounting/balancereports/CariBakiyeSorgusu.h"
#include "kurs/accounting/balancereports/CariOgrenciBakiyeSorgusu.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting::balancereports {
namespace {

using platform::text::U;

// The lines after the fixed head, before the sort line.
QStringList kosullar(const QStringList& sorgu, int bas)
{
    // Drops bas lines in front and the sort line at the end. A query of 9 lines with bas 6 gives 9
    // - 6 - 1 = 2 lines, those at index 6 and 7.
    return sorgu.mid(bas, sorgu.size() - bas - 1);
}

struct CariDurum {
    // Printed with a failure, so the loop tells which case broke.
    const char* ad;
    // Changes a filter that starts at its defaults; whatever it leaves alone must add no line.
    std::function<void(CariBakiyeFiltresi&)> ayar;
    QStringList kosullar; // expected condition lines
    const char* sira;     // expected sort line
};

TEST(CariBakiyeSorgusu, EachFilterGivesItsLineAndNothingElse)
{
    // The absolute balance, so the minimum and maximum amounts apply to debit and credit alike.
    const QString bakiye = U("ABS(ROUND(TOPLAMBORC - TOPLAMALACAK, 2))");
    // The edge cases are the point here. 99999999999999999999 is beyond 64 bits and a lone space
    // is blank, so both give no condition. An apostrophe is doubled inside the SQL string, and
    // letters are raised the Turkish way: i to İ, ı to I. Amounts are written with a point and two
    // decimals, 12.5 as 12.50. The untouched filter sorts by ADI although sort index 0 is
    // BLCRKODU.
    const std::vector<CariDurum> durumlar{
        {"nothing", [](auto&) {}, {}, "ORDER BY ADI"},
        {"key range", [](auto& f) { f.bilKoduBas = U("5"); f.bilKoduSon = U("12"); },
         {U(" AND BLCRKODU >= 5"), U(" AND BLCRKODU <= 12")}, "ORDER BY ADI"},
        {"key too long for 64 bits", [](auto& f) { f.bilKoduBas = U("99999999999999999999"); }, {}, "ORDER BY ADI"},
        {"name with i and apostrophe", [](auto& f) { f.adi = U("d'ali"); },
         {U(" AND UPPERTR(ADI) LIKE '%D''ALİ%'")}, "ORDER BY ADI"},
        {"surname, special code, title, group",
         [](auto& f) { f.soyadi = U("şen"); f.ozelKod = U("x"); f.ticUnvan = U("ltd"); f.grubu = U("ışık"); },
         {U(" AND UPPERTR(SOYADI) LIKE '%ŞEN%'"), U(" AND UPPERTR(OZEL_KOD) LIKE '%X%'"),
          U(" AND UPPERTR(UNVANI) LIKE '%LTD%'"), U(" AND UPPERTR(GRUBU) LIKE '%IŞIK%'")},
         "ORDER BY ADI"},
        {"blank group", [](auto& f) { f.grubu = U(" "); }, {}, "ORDER BY ADI"},
        {"recorded and edited by", [](auto& f) { f.kaydeden = U("ali"); f.duzenleyen = U("veli"); },
         {U(" AND UPPERTR(CARI.KAYDEDEN) LIKE '%ALİ%'"), U(" AND UPPERTR(CARI.DUZENLEYEN) LIKE '%VELİ%'")},
         "ORDER BY ADI"},
        {"fractional minimum", [](auto& f) { f.enAz = 12.5; }, {" AND " + bakiye + U(" >= 12.50")}, "ORDER BY ADI"},
        {"maximum alone", [](auto& f) { f.enCok = 100; }, {" AND " + bakiye + U(" <= 100.00")}, "ORDER BY ADI"},
        {"debit", [](auto& f) { f.tur = CariBakiyeTuru::Borc; }, {U(" AND (TOPLAMBORC - TOPLAMALACAK) > 0")},
         "ORDER BY ADI"},
        {"credit", [](auto& f) { f.tur = CariBakiyeTuru::Alacak; }, {U(" AND (TOPLAMALACAK - TOPLAMBORC) > 0")},
         "ORDER BY ADI"},
        {"zero", [](auto& f) { f.tur = CariBakiyeTuru::Sifir; }, {U(" AND (TOPLAMBORC - TOPLAMALACAK) = 0")},
         "ORDER BY ADI"},
        {"key sort reversed", [](auto& f) { f.siralama = 0; f.tersSiralama = true; }, {}, "ORDER BY BLCRKODU DESC"},
        {"by group", [](auto& f) { f.siralama = 4; }, {}, "ORDER BY GRUBU"},
        {"combination",
         [](auto& f) { f.bilKoduSon = U("9"); f.enAz = 1; f.tur = CariBakiyeTuru::Borc; f.siralama = 3; },
         {U(" AND BLCRKODU <= 9"), " AND " + bakiye + U(" >= 1.00"), U(" AND (TOPLAMBORC - TOPLAMALACAK) > 0")},
         "ORDER BY UNVANI"},
    };
    for (const CariDurum& d : durumlar) {
        CariBakiyeFiltresi f;
        d.ayar(f);
        const QStringList sorgu = CariBakiyeSorgusu(f);
        // The account query has six fixed lines before its conditions.
        EXPECT_EQ(kosullar(sorgu, 6), d.kosullar) << d.ad;
        EXPECT_EQ(sorgu.last(), U(d.sira)) << d.ad;
    }
}

TEST(CariBakiyeSorgusu, SumsTakeOnlyTheAccountsOwnRowsAndTotalsWrapTheList)
{
    const QStringList sorgu = CariBakiyeSorgusu({});
    const QString metin = sorgu.join(QLatin1Char('\n'));
    // Limiting the sums to KARTTIPI 'CARI' keeps out a student with the same key. The next check
    // has a null TUTARTURU read as '-1', so it does not count as debit.
    EXPECT_TRUE(metin.contains(U("FROM ODEME WHERE KARTTIPI = 'CARI' GROUP BY BLCARIKODU"))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(U("COALESCE(TUTARTURU, '-1') = '1'"))) << metin.toStdString();
    EXPECT_EQ(sorgu.at(5), U(" WHERE BLCRKODU > 0"));
    const QStringList toplam = CariBakiyeToplamSorgusu(sorgu, 2);
    // The list query must lie unchanged inside the total query, from its third line on, so that
    // the total covers exactly the listed rows.
    EXPECT_EQ(toplam.mid(2, sorgu.size()), sorgu);
    EXPECT_EQ(toplam.last(), U(")"));
}

struct SahipDurum {
    const char* ad;
    std::function<void(CariOgrenciBakiyeFiltresi&)> ayar;
    QStringList kosullar;
    const char* sira;
};

TEST(CariOgrenciBakiyeSorgusu, EachFilterGivesItsLine)
{
    // The sum of one side: %1 takes the side code, and a row of the other side or without an
    // amount adds 0.
    const QString yan = U("ROUND(SUM(IIF(COALESCE(TUTARTURU, '-1') = '%1', COALESCE(TUTAR, 0), 0)), 2)");
    // Ties the sums to the row's own key and kind. COALESCE lets rows with a null KARTTIPI match
    // each other, which a plain comparison of nulls would not.
    const QString sahip = U("(SELECT %1 FROM ODEME OD WHERE OD.BLCARIKODU=ODEME.BLCARIKODU"
                            " AND COALESCE(OD.KARTTIPI,'')=COALESCE(ODEME.KARTTIPI,''))");
    // The side code is filled in first, so the text put into sahip brings no open %1 with it.
    const QString borc = sahip.arg(yan.arg(U("1"))), alacak = sahip.arg(yan.arg(U("0")));
    const std::vector<SahipDurum> durumlar{
        {"nothing", [](auto&) {}, {}, "ORDER BY BLCARIKODU"},
        {"accounts", [](auto& f) { f.grup = OdemeGrubu::CariKartlar; }, {U(" AND KARTTIPI='CARI'")},
         "ORDER BY BLCARIKODU"},
        {"students", [](auto& f) { f.grup = OdemeGrubu::Ogrenciler; }, {U(" AND KARTTIPI='KURSIYER'")},
         "ORDER BY BLCARIKODU"},
        {"key range", [](auto& f) { f.bilKoduBas = U("3"); f.bilKoduSon = U("7"); },
         {U(" AND ODEME.BLCARIKODU>=3"), U(" AND ODEME.BLCARIKODU<=7")}, "ORDER BY BLCARIKODU"},
        {"key not a number", [](auto& f) { f.bilKoduSon = U("123456789012345678901"); }, {}, "ORDER BY BLCARIKODU"},
        {"names", [](auto& f) { f.adi = U("o'nil"); f.soyadi = U("çiğdem"); },
         {U(" AND UPPERTR(ODEME.ADI) LIKE '%O''NİL%'"), U(" AND UPPERTR(ODEME.SOYADI) LIKE '%ÇİĞDEM%'")},
         "ORDER BY BLCARIKODU"},
        {"debit side", [](auto& f) { f.tur = SahipBakiyeTuru::Borc; }, {" AND " + borc + " - " + alacak + " > 0"},
         "ORDER BY BLCARIKODU"},
        {"credit side", [](auto& f) { f.tur = SahipBakiyeTuru::Alacak; },
         {" AND " + alacak + " - " + borc + " > 0"}, "ORDER BY BLCARIKODU"},
        {"surname reversed", [](auto& f) { f.siralama = 2; f.tersSiralama = true; }, {}, "ORDER BY SOYADI DESC"},
    };
    for (const SahipDurum& d : durumlar) {
        CariOgrenciBakiyeFiltresi f;
        d.ayar(f);
        const QStringList sorgu = CariOgrenciBakiyeSorgusu(f);
        EXPECT_EQ(sorgu.at(4), U(" WHERE ODEME.BLCARIKODU > 0")) << d.ad;
        EXPECT_EQ(sorgu.at(sorgu.size() - 2), U(" GROUP BY BLCARIKODU,KARTTIPI")) << d.ad;
        // Five lines stand before the conditions and two after, the grouping and the sort, hence
        // the 7. A key range gives 9 lines, of which mid(5, 2) takes the two conditions.
        EXPECT_EQ(sorgu.mid(5, sorgu.size() - 7), d.kosullar) << d.ad;
        EXPECT_EQ(sorgu.last(), U(d.sira)) << d.ad;
    }
}

// The two forms share colours but not their meaning: 242, 245, 180 is credit in the account list
// and debit in the owner report, and 174, 255, 215 is zero in the one and credit in the other. The
// owner report has no colour for "Sıfır", so the result is empty.
TEST(BakiyeRenkleri, RowColoursBySide)
{
    EXPECT_EQ(cariBakiyeZemini(U("ALACAK")), QColor(242, 245, 180));
    EXPECT_EQ(cariBakiyeZemini(U("BORÇ")), QColor(253, 200, 210));
    EXPECT_EQ(cariBakiyeZemini(U("SIFIR")), QColor(174, 255, 215));
    EXPECT_EQ(cariBakiyeYaziRengi(U("BORÇ")), QColor(Qt::red));
    EXPECT_EQ(cariOgrenciZemini(U("Borç")), QColor(242, 245, 180));
    EXPECT_EQ(cariOgrenciZemini(U("Alacak")), QColor(174, 255, 215));
    EXPECT_FALSE(cariOgrenciZemini(U("Sıfır")).has_value());
}

} // namespace
} // namespace kurs::accounting::balancereports
