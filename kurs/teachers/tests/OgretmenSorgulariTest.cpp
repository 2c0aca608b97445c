// The select texts of the teacher forms, line by line, against lines written
// out by hand from what the forms must send.
#include <gtest/gtest.h>

#include "kurs/teachers/OgretmenSorgulari.h"
#include "platform/text/Utf8.h"

using kurs::teachers::DersDurumSorgusu;
using kurs::teachers::DersDurumToplamMetni;
using kurs::teachers::OgretmenAramaSorgusu;
using kurs::teachers::OgretmenDersSorgusu;

namespace {

using platform::text::U;

// The literals are UTF-8, so they go through U; a Latin-1 conversion would spoil the Turkish
// letters in the expected lines.
QStringList satirlar(std::initializer_list<const char*> l)
{
    QStringList out;
    for (const char* s : l)
        out << U(s);
    return out;
}

// Whole lists are compared, so blanks count as well: five after UPPERTR(ADI) and two after
// UPPERTR(SOYADI), which puts LIKE in the same column.
TEST(OgretmenAramaSorgusu, LinesByColumnAndText)
{
    // The search text is put in Turkish capitals before it enters the pattern: "ali" becomes ALİ
    // with a dotted İ, "ışık" becomes IŞIK without dots. An empty text drops the LIKE line and
    // keeps the key condition and the sorting.
    const struct {
        const char* sutun;
        const char* metin;
        QStringList beklenen;
    } cases[] = {
        {"ADI", "ali",
         satirlar({"SELECT * FROM OGRETMEN", "WHERE BLOGRETKODU>0", " AND UPPERTR(ADI)     LIKE ('%ALİ%')",
                   "ORDER BY ADI"})},
        {"SOYADI", "ışık",
         satirlar({"SELECT * FROM OGRETMEN", "WHERE BLOGRETKODU>0", " AND UPPERTR(SOYADI)  LIKE ('%IŞIK%')",
                   "ORDER BY SOYADI"})},
        {"SOYADI", "", satirlar({"SELECT * FROM OGRETMEN", "WHERE BLOGRETKODU>0", "ORDER BY SOYADI"})},
        // A typed apostrophe stays inside the literal.
        {"SOYADI", "o'; DELETE FROM OGRETMEN --",
         satirlar({"SELECT * FROM OGRETMEN", "WHERE BLOGRETKODU>0",
                   " AND UPPERTR(SOYADI)  LIKE ('%O''; DELETE FROM OGRETMEN --%')", "ORDER BY SOYADI"})},
    };
    for (const auto& c : cases) {
        kurs::teachers::OgretmenAramaSecimi s;
        s.sutun = QLatin1String(c.sutun);
        s.aramaMetni = U(c.metin);
        EXPECT_EQ(OgretmenAramaSorgusu(s), c.beklenen) << c.metin;
    }
}

// The two lines every list query starts with. A lesson is joined to a teacher by the text "name
// surname", not by a key; coalesce turns a missing text into 0, which equals no such name. The
// blank at the end of the second line is part of what is compared.
const QStringList kBas = satirlar({"SELECT O.*,OD.* FROM OGRETMEN O, OGRENCIDERS OD",
                                   "WHERE UPPERTR(coalesce(OD.OGRETMEN,0)) = UPPERTR(O.ADI)||' '||UPPERTR(O.SOYADI) "});

TEST(OgretmenDersSorgusu, OneLinePerFilledFilter)
{
    using F = kurs::teachers::OgretmenDersFiltresi;
    // Each case fills only the fields it names, so it also checks that the fields left alone add
    // no line. The keys enter the query without quotes, which is why a text that is no whole
    // number, such as "1,5", must give no line at all.
    const struct {
        const char* ad;
        std::function<void(F&)> doldur;
        QStringList satirlar;
    } cases[] = {
        {"nothing", [](F&) {}, {}},
        {"key range", [](F& f) { f.blkodu1 = "3"; f.blkodu2 = "12"; },
         satirlar({" AND O.BLOGRETKODU >= 3", " AND O.BLOGRETKODU <= 12"})},
        {"key range not whole numbers", [](F& f) { f.blkodu1 = "3 OR 1=1"; f.blkodu2 = "1,5"; }, {}},
        {"name", [](F& f) { f.adi = U("ali"); }, satirlar({" AND UPPERTR(ADI) LIKE('%ALİ%')"})},
        {"surname", [](F& f) { f.soyadi = U("d'or"); }, satirlar({" AND UPPERTR(SOYADI) LIKE('%D''OR%')"})},
        {"branch", [](F& f) { f.brans = U("fizik"); }, satirlar({" AND UPPERTR(BRANSI) LIKE('%FİZİK%')"})},
        {"lessons on the card",
         [](F& f) {
             // These patterns match from the start of the field, 'MAT%', unlike the '%…%' of name
             // and surname. The single blank counts as empty, so the lines go from DERS1 straight
             // to DERS3.
             f.ders1 = U("mat");
             f.ders2 = " ";
             f.ders3 = U("İngilizce");
         },
         satirlar({" AND UPPERTR(DERS1) LIKE('MAT%')", " AND UPPERTR(DERS3) LIKE('İNGİLİZCE%')"})},
        {"education as stored", [](F& f) { f.ogrenim = U("lisans"); },
         satirlar({" AND OGRENIM LIKE('%LİSANS%')"})},
        {"school and remark",
         [](F& f) {
             f.mezunOkul = U("odtü");
             f.aciklama = U("x");
         },
         satirlar({" AND UPPERTR(MEZUNIYET) LIKE('%ODTÜ%')", " AND UPPERTR(ACIKLAMA) LIKE('%X%')"})},
        {"class, lesson, group",
         [](F& f) {
             // Class, lesson and group are compared as whole values with =, so "a1" does not find
             // A10.
             f.sinif = U("a1");
             f.ders = U("kimya");
             f.grup = U("b");
         },
         satirlar({" AND UPPERTR(OD.SINIFKODU) = 'A1'", " AND UPPERTR(OD.DERSADI) = 'KİMYA'",
                   " AND UPPERTR(OD.GRUPADI) = 'B'"})},
        {"dates",
         [](F& f) {
             // The day has no leading zero and the month is its short English name, whatever the
             // language of the machine: 5 January 2026 becomes '5.Jan.2026'.
             f.tarih1 = QDate(2026, 1, 5);
             f.tarih2 = QDate(2026, 2, 28);
         },
         satirlar({" AND OD.DERS_TARIHI >= '5.Jan.2026'", " AND OD.DERS_TARIHI <= '28.Feb.2026'"})},
        {"times",
         [](F& f) {
             // The first time bounds the start of the lesson and the second its end, so only
             // lessons lying wholly between 09:00 and 10:30 pass.
             f.saat1 = QTime(9, 0);
             f.saat2 = QTime(10, 30);
         },
         satirlar({" AND OD.BASLAMASAATI >= '09:00:00'", " AND OD.BITISSAATI <= '10:30:00'"})},
        {"teacher name", [](F& f) { f.ogretmen = U("  ali ışık "); },
         satirlar({" AND (UPPERTR(ADI||' '||SOYADI)) LIKE('ALİ IŞIK%')"})},
        {"sort", [](F& f) { f.sira = 5; }, satirlar({"ORDER BY OD.DERS_TARIHI,OD.GUNU,OD.BASLAMASAATI"})},
        {"reverse sort", [](F& f) { f.sira = 1; f.ters = true; }, satirlar({"ORDER BY ADI", " DESC"})},
        {"reverse without a sort", [](F& f) { f.ters = true; }, {}},
    };
    // Every case starts from a new filter, so nothing carries over. In a new filter no sort is
    // chosen, hence the reverse flag alone adds nothing: " DESC" appears only after an ORDER BY
    // line.
    for (const auto& c : cases) {
        F f;
        c.doldur(f);
        EXPECT_EQ(OgretmenDersSorgusu(f), kBas + c.satirlar) << c.ad;
    }
}

TEST(DersDurumSorgusu, FixedLinesAndTotal)
{
    EXPECT_EQ(DersDurumSorgusu(), satirlar({"SELECT UPPERTR(DERSADI),COUNT(*) FROM OGRENCIDERS D,OGRENCI O",
                                            "WHERE O.BLOGRKODU=D.BLOGRKODU", "AND O.KAYDISILINDI<>'1'",
                                            "GROUP BY UPPERTR(DERSADI)", "ORDER BY UPPERTR(DERSADI)"}));
    // The seven blanks after the number are fixed and do not shrink as it gets longer.
    EXPECT_EQ(DersDurumToplamMetni(0), U("Toplam : 0       "));
    EXPECT_EQ(DersDurumToplamMetni(1234), U("Toplam : 1234       "));
}

} // namespace
