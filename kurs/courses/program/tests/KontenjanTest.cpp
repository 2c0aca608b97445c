/*
 * Checks the quota side of the group form without a database. One test compares the text of the
 * enrolment list query for an empty, an unrestricted and a full filter. The other fills the
 * print's three chained tables by hand, lets the report engine lay them out and compares the
 * page's texts in print order, which shows both the nesting and the formatting of day, date, hours
 * and places left.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "kurs/courses/program/KontenjanListesi.h"
#include "kurs/courses/program/KontenjanYazdirma.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace kurs::courses::program {
namespace {

// The texts are compared character by character, so the blank at the end counts, and so does the
// double one it makes with a following filter.
const QString kTaban = QStringLiteral(
    "SELECT OGRENCIDERS.*,GRUP.*,DERSLER.*,SINIFKODU.*,OGRENCI.* FROM OGRENCIDERS "
    "LEFT JOIN GRUP ON (GRUP.BLGRUPKODU=OGRENCIDERS.BLGRUPKODU) "
    "LEFT JOIN DERSLER ON (DERSLER.BLDERSKODU=OGRENCIDERS.BLDERSKODU) "
    "LEFT JOIN SINIFKODU ON (SINIFKODU.BLSKKODU=OGRENCIDERS.BLSKKODU) "
    "LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU) WHERE OGRENCIDERS.BLOGRDERSKODU > 0 ");
// A flag that is null counts as '0', so students whose flags were not filled in stay in the list.
const QString kHicbiriIsaretsiz = QStringLiteral(
    " AND COALESCE(OGRENCI.KAYDISILINDI,'0')='0' AND COALESCE(OGRENCI.ISLEMLERIBITTI,'0')='0'"
    " AND COALESCE(OGRENCI.SERTIFIKA_HAK,'0')='0' AND COALESCE(OGRENCI.SERTIFIKA_ALDI,'0')='0'");

TEST(KontenjanListesi, EachSetFilterAddsItsLineAndTheFlagsUnlessAllAreAsked)
{
    KontenjanFiltresi bos;
    bos.sinif = QStringLiteral(" ");
    bos.grup = QStringLiteral(" ");

    KontenjanFiltresi hepsi;
    // hepsi leaves the flag conditions out altogether, so marked and unmarked students both come.
    // The default order adds no ORDER BY, as the first case shows.
    hepsi.hepsi = true;
    hepsi.sira = KontenjanSirasi::BaslamaTarihi;

    // Ticked flags ask for '1' and the others still ask for '0', all joined by AND, so two ticks
    // find students who have both marks. Group and teacher match anywhere in the text here, unlike
    // in the programme query.
    KontenjanFiltresi dolu;
    dolu.sinif = QStringLiteral("ik");
    dolu.grup = QStringLiteral("a'");
    dolu.gunu = 2;
    dolu.dersTarihi = QDate(2026, 3, 2);
    dolu.ogretmen = QStringLiteral("ali");
    dolu.dersAdi = QStringLiteral("mat");
    dolu.saat1 = QTime(9, 0);
    dolu.saat2 = QTime(17, 30);
    dolu.kaydiSilinenler = true;
    dolu.sertifikaAlanlar = true;
    dolu.sira = KontenjanSirasi::OgrenciAdi;

    const struct {
        const char* ad;
        KontenjanFiltresi filtre;
        QString beklenen;
    } durumlar[] = {
        {"nothing set: only students with all four flags 0", bos, kTaban + kHicbiriIsaretsiz},
        {"all asked: no flag line", hepsi, kTaban + QStringLiteral(" ORDER BY OGRENCIDERS.BASLAMATARIHI")},
        {"every filter", dolu,
         kTaban + QStringLiteral(" AND UPPERTR(SINIFKODU.SKODU) LIKE  ('%İK%')"
                                 " AND UPPERTR(GRUP.GRUPADI) LIKE  ('%A''%')"
                                 " AND OGRENCIDERS.GUNU=2"
                                 " AND OGRENCIDERS.DERS_TARIHI = '2.Mar.2026'"
                                 " AND UPPERTR(OGRENCIDERS.OGRETMEN) LIKE  ('%ALİ%')"
                                 " AND UPPERTR(DERSLER.DERSADI) LIKE  ('%MAT%')"
                                 " AND OGRENCIDERS.BASLAMASAATI >= '09:00:00'"
                                 " AND OGRENCIDERS.BITISSAATI <= '17:30:00'"
                                 " AND COALESCE(OGRENCI.KAYDISILINDI,'0')='1' AND COALESCE(OGRENCI.ISLEMLERIBITTI,'0')='0'"
                                 " AND COALESCE(OGRENCI.SERTIFIKA_HAK,'0')='0' AND COALESCE(OGRENCI.SERTIFIKA_ALDI,'0')='1'"
                                 " ORDER BY OGRENCI.ADI")},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(kontenjanListesiSorgusu(d.filtre), d.beklenen) << d.ad;
}

QGuiApplication& guiUygulamasi() { return platform::ui::testing::guiApplication(); }

TEST(KontenjanYazdirma, ClassCodesLessonsAndGroupsPrintNestedWithShortHours)
{
    guiUygulamasi();
    KontenjanYazdirmaVerisi veri;
    // The 30 seconds are there to be dropped: the print shows 10:15.
    const QVariant dokuz = QTime(9, 0), on = QTime(10, 15, 30);
    // The places left are quota minus enrolled: 20 - 3 = 17 for G1 and 10 - 10 = 0 for G2. G1 has
    // no date and takes its day from the stored 5, Friday; G2 is stored as 6, but its date is a
    // Tuesday.
    veri.doldur({
        {QStringLiteral("S1"),
         {{QStringLiteral("Matematik"),
           QStringLiteral("Ali"),
           {{QStringLiteral("G1"), QVariant(), 5, QStringLiteral("Ali"), 20, 3, dokuz, on},
            {QStringLiteral("G2"), QVariant(QDate(2026, 3, 3)), 6, QStringLiteral("Can"), 10, 10, dokuz,
             on}}},
          {QStringLiteral("Fizik"), QStringLiteral("Ece"), {}}}},
        {QStringLiteral("S2"), {}},
    });
    // The report keeps a reference to veri, which therefore has to outlive it.
    TPrn_KontenjanF rapor(veri, QStringLiteral("Dado Kurs Merkezi"));
    const auto r = rapor.hazirla(QDateTime(QDate(2026, 3, 1), QTime(8, 0)));
    ASSERT_FALSE(r.refused) << r.refusedKey.toStdString();
    ASSERT_EQ(r.pages.size(), 1u);
    // The page number text is left out. Fixed texts such as / and - print on the line of a lesson
    // without groups as well, while its quota and places left are empty and not 0.
    QStringList metinler;
    for (const auto* m : r.pages[0].texts())
        if (!m->text.startsWith(QLatin1String("Sayfa")))
            metinler << m->text;
    // A lesson's groups by their stored weekday (Friday 5 before the group
    // stored as Saturday 6, which shows its date's day), each with its date
    // when it has one; the lesson without
    // groups has one line with its teacher; a class code without lessons has
    // its line alone.
    EXPECT_EQ(
        metinler.join(QLatin1Char('|')).toStdString(),
        QStringLiteral("Dado Kurs Merkezi|Grup Kontenjan Listesi|01.03.2026|S1|Matematik|Kontenjan/Kalan|"
                       "G1||Cuma|Ali|20|/|17|09:00|-|10:15|"
                       "G2|03.03.2026|Salı|Can|10|/|0|09:00|-|10:15|"
                       "Fizik|Kontenjan/Kalan||||Ece||/|||-||"
                       "S2")
            .toStdString());
}

} // namespace
} // namespace kurs::courses::program
