/*
 * Runs the programme query, the enrolment list and the quota data against a real scratch database,
 * so that joins, Turkish capitals, null handling and sorting are tested by the server and not by
 * comparing SQL text. The suite creates one database and commits its rows once, and each test
 * reads them through a transaction of its own. The tests therefore share these rows and must leave
 * them as they are; the one that adds a group rolls it back. Results are flattened to strings,
 * which makes the expected order part of each check.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "kurs/courses/program/DersProgrami.h"
#include "kurs/courses/program/KontenjanListesi.h"
#include "kurs/courses/program/KontenjanYazdirma.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"

namespace kurs::courses::program {
namespace {

// Two class codes with a lesson each; group "A" of the first class code
// has two lessons on Monday, its name is also a group of the second class
// code's lesson, and group "B" is on Tuesday. Two students are enrolled in
// the first group, the second one marked deleted.
class ProgramVeritabani : public ::testing::Test {
  protected:
    // Runs once for the whole suite. The schema has to be created before the rows go in, and
    // scratch stays owned by the suite until TearDownTestSuite deletes it.
    static void SetUpTestSuite()
    {
        scratch = new platform::db::testing::ScratchDatabase();
        kurs::data::testing::createTestMainDatabase(*scratch);
        platform::db::Transaction tr(scratch->db());
        // Rows stand after those they refer to: class codes, lessons, groups, students,
        // enrolments. Group 100 at 10:00 is entered before group 101 at 09:00, so the programme
        // gets its time order from the query and not from the order of entry. Group 100 alone is
        // given a quota, and the last lesson has a teacher but no group.
        for (const char* sql : {
                 "INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, 'YKS')",
                 "INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (2, 'LGS')",
                 "INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (10, 'Matematik', 1)",
                 "INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (20, 'Fizik', 2)",
                 "INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, DERS_TARIHI, BASLAMASAATI, BITISSAATI, "
                 "OGRETMEN, "
                 "BLDERSKODU, DERSADI) VALUES (100, 'A', 1, '2.Mar.2026', '10:00', '11:00', 'Ali Işık', 10, "
                 "'Matematik')",
                 "INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, DERS_TARIHI, BASLAMASAATI, BITISSAATI, "
                 "OGRETMEN, "
                 "BLDERSKODU, DERSADI) VALUES (101, 'A', 1, '2.Mar.2026', '09:00', '10:00', 'Ali Işık', 10, "
                 "'Matematik')",
                 "INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, DERS_TARIHI, BASLAMASAATI, BITISSAATI, "
                 "OGRETMEN, "
                 "BLDERSKODU, DERSADI) VALUES (102, 'A', 1, '2.Mar.2026', '09:00', '10:00', 'Ece', 20, "
                 "'Fizik')",
                 "INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, DERS_TARIHI, BASLAMASAATI, BITISSAATI, "
                 "OGRETMEN, "
                 "BLDERSKODU, DERSADI) VALUES (103, 'B', 2, '3.Mar.2026', '13:00', '14:00', 'Can', 10, "
                 "'Matematik')",
                 "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                 "SERTIFIKA_ALDI) VALUES (1, 'Ayşe', 'Kaya', '0', '0', '0', '0')",
                 "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                 "SERTIFIKA_ALDI) VALUES (2, 'Burak', 'Ak', '1', '0', '0', '0')",
                 "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, BLSKKODU, BLDERSKODU, GUNU, "
                 "OGRETMEN, BASLAMASAATI, BITISSAATI) VALUES (1, 1, 100, 1, 10, 1, 'Ali Işık', '10:00', "
                 "'11:00')",
                 "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, BLSKKODU, BLDERSKODU, GUNU, "
                 "OGRETMEN, BASLAMASAATI, BITISSAATI) VALUES (2, 2, 100, 1, 10, 1, 'Ali Işık', '10:00', "
                 "'11:00')",
                 "UPDATE GRUP SET KONTENJAN = 12 WHERE BLGRUPKODU = 100",
                 "INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, OGRETMEN) VALUES (30, 'Kimya', 2, "
                 "'Ece')",
             }) {
            platform::db::Statement q(tr);
            q.setSql(QString::fromUtf8(sql));
            q.execute();
        }
        // Without the commit the transactions opened by the tests would not see these rows.
        tr.commit();
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }

    static inline platform::db::testing::ScratchDatabase* scratch = nullptr;

    // The first column of every row.
    QStringList ilkSutun(const QString& sql, const char* sutun)
    {
        // Reads the column named by sutun, in the order the query returns the rows. The data set
        // is declared after the transaction it works in, so it is destroyed first.
        platform::db::Transaction tr(scratch->db());
        platform::db::DataSet ds(tr);
        ds.setSql(sql);
        ds.open();
        QStringList l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldValue(QLatin1String(sutun)).toString();
        return l;
    }

    // Each programme row as "class group: lesson, lesson".
    QStringList program(const ProgramFiltresi& f)
    {
        platform::db::Transaction tr(scratch->db());
        platform::db::MemoryTable t;
        // The table is given its fields here but not opened; dersProgramiOlustur takes it in this
        // state and leaves it ready for reading.
        programTablosunuKur(t);
        dersProgramiOlustur(tr, f, t);
        QStringList l;
        for (t.first(); !t.eof(); t.next()) {
            QStringList dersler;
            // Places without a lesson name are passed over, so the list shows the filled ones in
            // place order, each with its start hour.
            for (int yer = 1; yer <= kDersYeriSayisi; ++yer)
                if (!t.fieldValue(dersAlani(yer)).toString().isEmpty())
                    dersler << t.fieldValue(girisAlani(yer)).toString() + QLatin1Char(' ') +
                                   t.fieldValue(dersAlani(yer)).toString();
            l << t.fieldValue(QStringLiteral("SINIF_KODU")).toString() + QLatin1Char(' ') +
                     t.fieldValue(QStringLiteral("GRUP")).toString() + QStringLiteral(": ") +
                     dersler.join(QStringLiteral(", "));
        }
        return l;
    }
};

TEST_F(ProgramVeritabani, TheProgrammeKeepsEachLessonUnderItsOwnClassCodeByEndTime)
{
    // The class codes come in the order of their keys, 1 for YKS and 2 for LGS, not by letter.
    // Both have a group A on the same Monday and still get a row each. The lessons of the YKS
    // group end at 10:00 and 11:00, which puts the 09:00 one first.
    ProgramFiltresi hepsi, sinif, ogretmen, tirnak, tarih, gun;
    sinif.sinif = QStringLiteral("yk");
    ogretmen.ogretmen = QStringLiteral("ali ışık");
    // No group name holds an apostrophe, so the right answer is no row; an apostrophe that ended
    // the SQL text early would give an error instead.
    tirnak.grup = QStringLiteral("a'");
    // With the end date left unset the range is open: from 3 March on, the Tuesday group B
    // remains.
    tarih.tarih1 = QDate(2026, 3, 3);
    gun.gunu = 2;
    const struct {
        const char* ad;
        ProgramFiltresi filtre;
        QStringList beklenen;
    } durumlar[] = {
        {"no filter",
         hepsi,
         {"YKS A: 09:00:00 Matematik, 10:00:00 Matematik", "YKS B: 13:00:00 Matematik",
          "LGS A: 09:00:00 Fizik"}},
        {"class code anywhere in the code",
         sinif,
         {"YKS A: 09:00:00 Matematik, 10:00:00 Matematik", "YKS B: 13:00:00 Matematik"}},
        {"teacher by Turkish capitals", ogretmen, {"YKS A: 09:00:00 Matematik, 10:00:00 Matematik"}},
        {"an apostrophe is a letter", tirnak, {}},
        {"from a date", tarih, {"YKS B: 13:00:00 Matematik"}},
        {"by weekday", gun, {"YKS B: 13:00:00 Matematik"}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(program(d.filtre), d.beklenen) << d.ad;
}

TEST_F(ProgramVeritabani, TheEnrolmentListAsksTheStudentFlagsUnlessAllAreAsked)
{
    // The two enrolments differ in the deleted mark of their students, so each case shows by the
    // names which flag condition was at work. A class code filter leaves the flags in force, which
    // is why yk finds one student and not two.
    KontenjanFiltresi hic, hepsi, silinen, sinif, baskaSinif, saat;
    hepsi.hepsi = true;
    hepsi.sira = KontenjanSirasi::OgrenciAdi;
    silinen.kaydiSilinenler = true;
    sinif.sinif = QStringLiteral("yk");
    baskaSinif.sinif = QStringLiteral("lgs");
    // hepsi is set here so that the flags can't be the reason for the empty result: both
    // enrolments start at 10:00, before the 10:30 asked for.
    saat.hepsi = true;
    saat.saat1 = QTime(10, 30);
    const struct {
        const char* ad;
        KontenjanFiltresi filtre;
        QStringList ogrenciler;
    } durumlar[] = {
        {"nothing ticked: students with all flags 0", hic, {"Ayşe"}},
        {"all: deleted students too", hepsi, {"Ayşe", "Burak"}},
        {"deleted ticked", silinen, {"Burak"}},
        {"class code", sinif, {"Ayşe"}},
        {"another class code", baskaSinif, {}},
        {"starting from 10:30", saat, {}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(ilkSutun(kontenjanListesiSorgusu(d.filtre), "ADI"), d.ogrenciler) << d.ad;
}

// Each class code, lesson and group as "class/lesson[/group day quota-enrolled]".
QStringList kontenjanSatirlari(const std::vector<KontenjanSinifi>& siniflar)
{
    // The nested data becomes one flat list, parents before children, so a lesson under the wrong
    // class code or a group out of order changes the text. A lesson without a teacher leaves a
    // blank at the end, as in "YKS/Matematik ".
    QStringList l;
    for (const KontenjanSinifi& s : siniflar) {
        l << s.sinifKodu;
        for (const KontenjanDersi& d : s.dersler) {
            l << s.sinifKodu + QLatin1Char('/') + d.dersAdi + QLatin1Char(' ') + d.ogretmen;
            for (const KontenjanGrubu& g : d.gruplar)
                l << QStringLiteral("%1/%2/%3 %4 %5-%6")
                         .arg(s.sinifKodu, d.dersAdi, g.grupAdi)
                         .arg(g.gunu)
                         .arg(g.kontenjan)
                         .arg(g.mevcut);
        }
    }
    return l;
}

TEST_F(ProgramVeritabani, TheQuotaDataCountsOnlyStudentsNotMarkedDeleted)
{
    // Group 100 has two enrolments, one of a student marked deleted, so it reads 12-1. The other
    // groups have no quota stored and read 0. The two A groups share a date, and the one with the
    // quota is expected first although it starts later. Kimya has no group and is still listed.
    platform::db::Transaction tr(scratch->db());
    EXPECT_EQ(
        kontenjanSatirlari(kontenjanVerisiOku(tr)),
        QStringList({"YKS", "YKS/Matematik ", "YKS/Matematik/A 1 12-1", "YKS/Matematik/A 1 0-0",
                     "YKS/Matematik/B 2 0-0", "LGS", "LGS/Fizik ", "LGS/Fizik/A 1 0-0", "LGS/Kimya Ece"}));
    // A class code key other than the default 0 narrows the result to that class code; 2 is LGS.
    EXPECT_EQ(kontenjanSatirlari(kontenjanVerisiOku(tr, 2)),
              QStringList({"LGS", "LGS/Fizik ", "LGS/Fizik/A 1 0-0", "LGS/Kimya Ece"}));
}


// A group of one name meets once per date: each group line of the quota print
// carries its date, so the lines of "B" are told apart.
TEST_F(ProgramVeritabani, TheQuotaPrintDataHoldsEachGroupsDate)
{
    // The extra group is inserted and read in the same transaction, so it is visible here without
    // a commit.
    platform::db::Transaction tr(scratch->db());
    platform::db::Statement ek(tr);
    ek.setSql(QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, GUNU, DERS_TARIHI, BASLAMASAATI, "
                             "BITISSAATI, OGRETMEN, BLDERSKODU, DERSADI) VALUES (104, 'B', 2, '10.Mar.2026', "
                             "'13:00', '14:00', 'Can', 10, 'Matematik')"));
    ek.execute();
    KontenjanYazdirmaVerisi veri;
    veri.doldur(kontenjanVerisiOku(tr));
    // The print data sits in memory tables by now and outlasts the rollback, which keeps the added
    // group out of the other tests.
    tr.rollback();
    platform::db::MemoryTable& gruplar = veri.Gruplar;
    // Gruplar shows the rows of the current lesson; with the filter off the loop sees the groups
    // of all lessons one after the other.
    gruplar.setFiltered(false);
    QStringList satirlar;
    for (gruplar.first(); !gruplar.eof(); gruplar.next()) {
        const QString ad = gruplar.fieldValue(QStringLiteral("GRUPADI")).toString();
        // A null date becomes an invalid QDate and is written as a dash below.
        const QDate tarih = gruplar.fieldValue(QStringLiteral("DERS_TARIHI")).toDate();
        satirlar << (ad.isEmpty() ? QStringLiteral("-") : ad) + QLatin1Char(' ') +
                        (tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("-"));
    }
    // Four groups of Matematik and one of Fizik, then the line that doldur adds for Kimya, which
    // has neither a group name nor a date. The two B lines differ by their date alone.
    EXPECT_EQ(satirlar, QStringList({"A 02.03.2026", "A 02.03.2026", "B 03.03.2026", "B 10.03.2026",
                                     "A 02.03.2026", "- -"}));
}

} // namespace
} // namespace kurs::courses::program
