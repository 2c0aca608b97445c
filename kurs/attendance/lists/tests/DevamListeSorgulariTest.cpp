/*
 * Checks the SQL text of the two attendance lists line by line, with no database: a filter is
 * filled, turned into a list of lines and compared with the literal lines expected. For the
 * lesson-based list a helper first checks the fixed head and hands back the rest, so a bare filter
 * leaves three lines: work state, deletion state and sort. The table-driven test and the size
 * checks count from that number. The student-based list is compared whole or past its first two
 * lines, and its single-student condition as one string.
 */
#include <gtest/gtest.h>

#include "kurs/attendance/lists/DevamListeSorgulari.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::attendance::DersDevamFiltresi;
using kurs::attendance::DersDevamSorgusu;
using kurs::attendance::OgrenciDevamKosulu;
using kurs::attendance::OgrenciDevamSorgusu;

namespace {

using platform::text::U;

const QStringList kBas{QStringLiteral("SELECT DEVAMSIZLIK.*, OGRENCIDERS.*,OGRENCI.* FROM DEVAMSIZLIK"),
                       QStringLiteral("LEFT JOIN OGRENCIDERS ON (OGRENCIDERS.BLOGRDERSKODU=DEVAMSIZLIK.BLOGRDERSKODU)"),
                       QStringLiteral("LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=DEVAMSIZLIK.BLOGRKODU)")};

// The lines between the head and the sort line.
QStringList kosullar(const DersDevamFiltresi& f)
{
    QStringList s = DersDevamSorgusu(kBas, f);
    // The head is the three lines of kBas plus the WHERE line, hence 4. That WHERE is there even
    // for a bare filter, so each later condition can start with AND. EXPECT does not stop the
    // test, so the caller still gets its lines after a mismatch.
    EXPECT_EQ(s.mid(0, 4), kBas + QStringList{QStringLiteral("WHERE DEVAMSIZLIK.BLDEVAMKODU>0")});
    return s.mid(4);
}

} // namespace

// The default filter: work not finished, not deleted, newest lesson first.
TEST(DersDevamSorgusu, TheDefaultListsUnfinishedUndeletedStudentsByLessonDate)
{
    EXPECT_EQ(kosullar({}), (QStringList{QStringLiteral(" AND OGRENCI.ISLEMLERIBITTI='0'"),
                                         QStringLiteral("AND OGRENCI.KAYDISILINDI='0'"),
                                         QStringLiteral("ORDER BY DEVAMSIZLIK.DERSTARIHI DESC,DEVAMSIZLIK.DERSSAATI")}));
}

// One row of the table below. The lambdas there capture nothing, which is what lets them convert
// to the plain function pointer. ad ends up in the test's name, so it has to be unique and without
// spaces.
struct DersSatiri {
    const char* ad;
    void (*doldur)(DersDevamFiltresi&);
    const char* satir; // the line the filter adds, after the lesson list and before the fixed tail
};

class DersDevamSatirlari : public ::testing::TestWithParam<DersSatiri> {};

TEST_P(DersDevamSatirlari, EachFilledFilterAddsItsLine)
{
    DersDevamFiltresi f;
    // Switched off before doldur runs, so that the row "Bitti" can still put its own 0 here.
    f.islemDurumu = 2; // "Hepsi": no line of its own
    GetParam().doldur(f);
    QStringList s = kosullar(f);
    // ASSERT ends the test on a short list, because first() must not be called on an empty one.
    // Three is the filter's line, the deletion line and the sort line; the exact count below
    // catches a filter that adds a second line.
    ASSERT_GE(s.size(), 3);
    EXPECT_EQ(s.first(), U(GetParam().satir));
    EXPECT_EQ(s.size(), 3) << s.join(QLatin1Char('\n')).toStdString();
}

// Text compared through UPPERTR is upper-cased the Turkish way with its quotes doubled: "fizik"
// gives FİZİK, "Kız'ın dersi" gives KIZ''IN DERSİ, and "Tümü" drops out. Student fields match
// anywhere ('%ALİ%'), the single class, lesson and group boxes from the start ('FİZ%'). A key is
// trimmed, " 12 " to 12.
INSTANTIATE_TEST_SUITE_P(
    Tablo, DersDevamSatirlari,
    ::testing::Values(
        DersSatiri{"Dersler", [](DersDevamFiltresi& f) { f.dersler = {U("Tümü"), U("fizik"), U("Kız'ın dersi")}; },
                   " AND UPPERTR(OGRENCIDERS.DERSADI) IN ('FİZİK','KIZ''IN DERSİ')"},
        DersSatiri{"Durum", [](DersDevamFiltresi& f) { f.devamDurumu = 3; }, " AND DEVAMSIZLIK.DEVAM_DURUMU=3"},
        DersSatiri{"Bitti", [](DersDevamFiltresi& f) { f.islemDurumu = 0; }, " AND OGRENCI.ISLEMLERIBITTI='1'"},
        DersSatiri{"Calisiyor", [](DersDevamFiltresi& f) { f.isDurumu = 0; }, " AND OGRENCI.CALISIYOR='1'"},
        DersSatiri{"Calismiyor", [](DersDevamFiltresi& f) { f.isDurumu = 1; }, " AND OGRENCI.CALISIYOR='0'"},
        DersSatiri{"KodBas", [](DersDevamFiltresi& f) { f.bilKoduBas = QStringLiteral(" 12 "); },
                   " AND OGRENCI.BLOGRKODU>=12"},
        DersSatiri{"KodSon", [](DersDevamFiltresi& f) { f.bilKoduSon = QStringLiteral("40"); },
                   " AND OGRENCI.BLOGRKODU<=40"},
        DersSatiri{"Adi", [](DersDevamFiltresi& f) { f.adi = U("ayşe"); }, " AND UPPERTR(OGRENCI.ADI) LIKE('%AYŞE%')"},
        DersSatiri{"Soyadi", [](DersDevamFiltresi& f) { f.soyadi = U("o'neil"); },
                   " AND UPPERTR(OGRENCI.SOYADI) LIKE('%O''NEİL%')"},
        DersSatiri{"BabaAdi", [](DersDevamFiltresi& f) { f.babaAdi = U("ali"); },
                   " AND UPPERTR(OGRENCI.BABAADI) LIKE('%ALİ%')"},
        DersSatiri{"Kimlik", [](DersDevamFiltresi& f) { f.tcKimlik = U("123"); },
                   " AND OGRENCI.VATRAPONO LIKE('%123%')"},
        DersSatiri{"OzelKod2", [](DersDevamFiltresi& f) { f.ozelKod[1] = U("x"); },
                   " AND UPPERTR(OGRENCI.OZELKOD2) LIKE('%X%')"},
        DersSatiri{"Isyeri", [](DersDevamFiltresi& f) { f.isyeri = U("iş"); },
                   " AND UPPERTR(OGRENCI.ISYERIADI) LIKE('%İŞ%')"},
        DersSatiri{"Sinifi", [](DersDevamFiltresi& f) { f.sinifi = U("a"); }, " AND UPPERTR(OGRENCI.SINIFI) LIKE('%A%')"},
        DersSatiri{"TarihBas", [](DersDevamFiltresi& f) { f.dersTarihiBas = QDate(2009, 1, 5); },
                   " AND DEVAMSIZLIK.DERSTARIHI>='5.Jan.2009'"},
        DersSatiri{"TarihSon", [](DersDevamFiltresi& f) { f.dersTarihiSon = QDate(2009, 2, 1); },
                   " AND DEVAMSIZLIK.DERSTARIHI<='1.Feb.2009'"},
        DersSatiri{"Sinif", [](DersDevamFiltresi& f) { f.sinif = U("10a"); },
                   " AND UPPERTR(OGRENCIDERS.SINIFKODU) LIKE('10A%')"},
        DersSatiri{"Ders", [](DersDevamFiltresi& f) { f.ders = U("fiz"); },
                   " AND UPPERTR(OGRENCIDERS.DERSADI) LIKE('FİZ%')"},
        DersSatiri{"Grup", [](DersDevamFiltresi& f) { f.grup = U("b"); }, " AND UPPERTR(OGRENCIDERS.GRUPADI) LIKE('B%')"},
        DersSatiri{"Gun", [](DersDevamFiltresi& f) { f.gun = 7; }, "AND OGRENCIDERS.GUNU ='7'"}),
    [](const auto& i) { return std::string(i.param.ad); });

TEST(DersDevamSorgusu, OnlyTumuChosenAddsNoLessonLine)
{
    DersDevamFiltresi f;
    // "Tümü" alone means no restriction. Merely dropping it would leave an empty IN (), which is
    // not valid SQL.
    f.dersler = {U("Tümü")};
    EXPECT_EQ(kosullar(f).size(), 3);
}

TEST(DersDevamSorgusu, KeyRangesCountOnlyAsWholeNumbers)
{
    // Both ends get the same bad text and neither may add a line. Inner blanks, a sign, an
    // exponent and letters are refused, as are twenty nines, which overflow 64 bits, and digits
    // that are not ASCII.
    for (const char* metin : {"12a", "1 2", "-3", "1e3", "99999999999999999999", "١٢"}) {
        DersDevamFiltresi f;
        f.bilKoduBas = U(metin);
        f.bilKoduSon = U(metin);
        EXPECT_EQ(kosullar(f).size(), 3) << metin;
    }
}

TEST(DersDevamSorgusu, TheTailLinesAndTheSort)
{
    DersDevamFiltresi f;
    f.kaydiSilinenler = true;
    f.dersDurumu = 2;
    f.tersSiralama = true;
    // mid(1) skips the work state line. The reversal is a line of its own after the sort, so in
    // the joined text DESC belongs to the last column, DERSSAATI; the date is descending already.
    EXPECT_EQ(kosullar(f).mid(1), (QStringList{QStringLiteral("AND OGRENCI.KAYDISILINDI='1'"),
                                               U("AND OGRENCIDERS.SONUC='Bütünleme'"),
                                               QStringLiteral("ORDER BY DEVAMSIZLIK.DERSTARIHI DESC,DEVAMSIZLIK.DERSSAATI"),
                                               QStringLiteral(" DESC")}));
    // The position in this array is the value of siralama, 0 to 7, so a new sort needs its entry
    // here and a higher loop bound.
    const char* const siralar[] = {"ORDER BY OGRENCI.BLOGRKODU", "ORDER BY OGRENCI.ADI",
                                   "ORDER BY OGRENCI.SOYADI", "ORDER BY OGRENCIDERS.SINIFKODU",
                                   "ORDER BY OGRENCI.BOLUMU", "ORDER BY OGRENCI.KURSTURU",
                                   "ORDER BY OGRENCIDERS.DERSADI",
                                   "ORDER BY OGRENCIDERS.GRUPADI,OGRENCIDERS.SINIFKODU,OGRENCIDERS.DERSADI"};
    for (int i = 0; i < 8; ++i) {
        DersDevamFiltresi g;
        g.siralama = i;
        EXPECT_EQ(kosullar(g).last(), QLatin1String(siralar[i]));
    }
    DersDevamFiltresi gecti;
    gecti.dersDurumu = 0;
    // Index 2 follows the work state and deletion lines. value() yields an empty string if the
    // line is absent, so the test fails instead of reading past the end.
    EXPECT_EQ(kosullar(gecti).value(2), U("AND OGRENCIDERS.SONUC='Geçti'"));
}

TEST(OgrenciDevamSorgusu, LinesInOrderFromTheFilter)
{
    kurs::attendance::OgrenciDevamFiltresi f;
    f.islemDurumu = 0;
    f.isDurumu = 1;
    f.bilKoduBas = QStringLiteral("3");
    // Not a whole number, so no upper bound appears below, while the valid lower bound "3" still
    // does.
    f.bilKoduSon = QStringLiteral("x9");
    f.adi = U("çiğdem");
    f.kaydeden = U("ahmet");
    f.kayitBas = QDate(2009, 1, 5);
    f.sertifika = 1;
    f.siralama = 3;
    f.tersSiralama = true;
    EXPECT_EQ(OgrenciDevamSorgusu(f),
              (QStringList{QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU>0"),
                           QStringLiteral(" AND ISLEMLERIBITTI='1'"), QStringLiteral(" AND CALISIYOR='0'"),
                           QStringLiteral(" AND BLOGRKODU>=3"), U(" AND UPPERTR(ADI) LIKE('%ÇİĞDEM%')"),
                           U(" AND UPPERTR(KAYDEDEN) LIKE('%AHMET%')"),
                           QStringLiteral(" AND KAYITTARIHI>='5.Jan.2009'"), QStringLiteral("AND KAYDISILINDI='0'"),
                           QStringLiteral("AND SERTIFIKA_ALDI='1'"), QStringLiteral("ORDER BY SINIFI"),
                           QStringLiteral(" DESC")}));
}

TEST(OgrenciDevamSorgusu, ReverseWithoutASortAddsNothing)
{
    kurs::attendance::OgrenciDevamFiltresi f;
    f.tersSiralama = true;
    f.sertifika = 0;
    // The bare student list has no ORDER BY, and a lone DESC would break the statement. mid(2)
    // skips the SELECT and WHERE lines.
    EXPECT_EQ(OgrenciDevamSorgusu(f).mid(2),
              (QStringList{QStringLiteral(" AND ISLEMLERIBITTI='0'"), QStringLiteral("AND KAYDISILINDI='0'"),
                           QStringLiteral("AND SERTIFIKA_HAK='1'")}));
}

TEST(OgrenciDevamSorgusu, TheAttendanceConditionOfTheCurrentStudent)
{
    // Null dates add no bound, and given ones are both inclusive. The columns carry their table
    // name because BLOGRKODU also exists in the joined OGRENCI.
    EXPECT_EQ(OgrenciDevamKosulu(7, {}, {}), QStringLiteral("DEVAMSIZLIK.BLOGRKODU = 7"));
    EXPECT_EQ(OgrenciDevamKosulu(7, QDate(2009, 1, 5), QDate(2009, 2, 1)),
              QStringLiteral("DEVAMSIZLIK.BLOGRKODU = 7 AND DEVAMSIZLIK.DERSTARIHI >= '5.Jan.2009' AND "
                             "DEVAMSIZLIK.DERSTARIHI <= '1.Feb.2009'"));
}
