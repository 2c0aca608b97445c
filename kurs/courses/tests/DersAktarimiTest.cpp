/*
 * Checks the transfer of listed students into lesson groups against a real test database. The
 * tests insert groups, students and earlier enrolments, open the two lists on the page object, run
 * Aktar, then compare the rows in OGRENCIDERS and the lines in MemoLog with what the quota,
 * duplicate and time clash rules demand. The lists hold what was read when they were opened, so
 * rows a list must show are inserted before listele runs. The last tests turn to the helpers
 * around the transfer: taking students off the list, loading one student's lessons, the quota
 * table and quick entry.
 */
#include <gtest/gtest.h>

#include <utility>

#include <QDate>
#include <QTime>

#include "kurs/courses/DersAktarimi.h"
#include "kurs/courses/GrupIslemleri.h"
#include "kurs/courses/tests/GrupVeritabani.h"
#include "kurs/data/tests/SaatCakismaOrnekleri.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::courses::AktarimTuru;
using platform::text::U;
using kurs::courses::testing::GrupVeritabani;

namespace {

// The lists and MemoLog belong to one page object, so within a test they carry over from one Aktar
// call to the next. A test that transfers twice has to allow for the lines the first run logged.
class DersAktarimi : public GrupVeritabani {
  protected:
    void SetUp() override
    {
        // The base set-up goes first because the page is built on *modul.
        GrupVeritabani::SetUp();
        sayfa = std::make_unique<kurs::courses::TDersAktarimi>(*modul);
    }
    void TearDown() override
    {
        // The page was built on *modul, so it is destroyed before the base class tears down what
        // lies beneath it.
        sayfa.reset();
        GrupVeritabani::TearDown();
    }

    // The students with these keys as the list; the groups of the lesson.
    void listele(const QString& anahtarlar, qint64 dersKodu = 1)
    {
        sayfa->OgrenciListesiAnahtarlarla(anahtarlar);
        // The filter is a piece of SQL that begins with AND, so it can only extend a condition
        // already there. Tests that need a single group call GrupListesiAc again with a BLGRUPKODU
        // filter, which takes the place of this list.
        sayfa->GrupListesiAc({QStringLiteral(" AND BLDERSKODU = ") + QString::number(dersKodu)});
    }

    std::unique_ptr<kurs::courses::TDersAktarimi> sayfa;
};

// ------------------------------------------------------------ quota

TEST_F(DersAktarimi, QuotaCountsStudentsNotMarkedDeletedAndRefusesAShortGroupWhole)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10);
    grup(2, "B1", "Matematik", "2026-03-10", "10:00", "11:00", 10);
    // Eight enrolled in each group: two with no deleted mark, five kept, one deleted.
    for (int k = 1; k <= 8; ++k) {
        // Students 1 and 2 get a NULL mark, 3 to 7 get 0 and 8 gets 1. The NULL rows matter
        // because a plain SQL comparison with the mark is unknown for them and would drop them
        // from the count.
        ogrenci(k, "Eski", k <= 2 ? nullptr : (k == 8 ? "1" : "0"));
        dersKaydi(1100 + k, k, 1, "2026-01-01", "08:00", "09:00");
        dersKaydi(1200 + k, k, 2, "2026-01-01", "08:00", "09:00");
    }
    // Keys above 10 let the counts further down tell newly transferred students from the eight
    // already enrolled.
    for (int k = 11; k <= 14; ++k)
        ogrenci(k, "Yeni", "0");

    listele(QStringLiteral("11,12,13"));
    sayfa->QGrupList.first();
    EXPECT_EQ(sayfa->QGrupList.field(QStringLiteral("Mevcut"))->asInteger(), 7);
    // Ten places less the seven that count leave three, and three students are listed, so the
    // state is still sufficient: an exact fit passes.
    EXPECT_EQ(sayfa->QGrupList.field(QStringLiteral("Kalan"))->asInteger(), 3);
    EXPECT_EQ(sayfa->QGrupList.fieldValue(QStringLiteral("KontenjanDRM")).toString(),
              QStringLiteral("Yeterli"));

    // Narrowing the list to A1 keeps this transfer out of B1, which must still have its three
    // places for the refusal below.
    sayfa->GrupListesiAc({QStringLiteral(" AND BLGRUPKODU = 1")});
    sayfa->Aktar(AktarimTuru::Dersler, {});
    EXPECT_EQ(sayfa->MemoLog, QStringList());
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS WHERE BLGRUPKODU = 1 AND BLOGRKODU > 10"), 3);

    listele(QStringLiteral("11,12,13,14"));
    sayfa->GrupListesiAc({QStringLiteral(" AND BLGRUPKODU = 2")});
    sayfa->Aktar(AktarimTuru::Dersler, {});
    // Four students against three places: the group is refused before anyone is enrolled, so the
    // log has one line for the group, none per student, and not even the first three get in.
    EXPECT_EQ(sayfa->MemoLog,
              QStringList{U("10.03.2026 tarihli B1 grubundaki kontanjan sayısı yetersizdir. Kontenjan :3")});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS WHERE BLGRUPKODU = 2 AND BLOGRKODU > 10"), 0);
}

// The list fitted when it was opened; another desk then took two of the three
// places. The transfer counts the places as it writes them: the student marked
// deleted takes none, the next takes the last and the one after is refused.
TEST_F(DersAktarimi, PlacesTakenDuringATransferCountOnlyStudentsNotMarkedDeleted)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 3);
    // Students 1 and 2 exist from the start but are enrolled only inside the hook below, so the
    // opened list still counts them as absent.
    for (int k = 1; k <= 2; ++k)
        ogrenci(k, "Eski", "0");
    ogrenci(11, "Silinmis", "1");
    ogrenci(12, "Yeni", "0");
    ogrenci(13, "Son", "0");
    listele(QStringLiteral("11,12,13"));
    sayfa->GrupListesiAc({QStringLiteral(" AND BLGRUPKODU = 1")});
    // The page showed three places left; another desk takes two once the
    // transfer has begun, just before its first student is enrolled.
    ASSERT_EQ(sayfa->QGrupList.field(QStringLiteral("Kalan"))->asInteger(), 3);
    bool alindi = false;
    // Calculated fields are worked out while the transfer walks the students, which gives the test
    // a moment inside Aktar to act as the other desk. The previous handler is kept in asil and
    // called first, so the list's own calculated fields are still filled.
    sayfa->QOgrenciList.onCalcFields = [this, &alindi, asil = sayfa->QOgrenciList.onCalcFields](
                                           platform::db::AbstractDataSet& ds) {
        asil(ds);
        // exchange returns the old value, so the two rows go in on the first call only. Without
        // this the handler, which runs again for later rows, would insert the same keys twice.
        if (!std::exchange(alindi, true)) {
            dersKaydi(1001, 1, 1, "2026-03-09", "10:00", "11:00");
            dersKaydi(1002, 2, 1, "2026-03-09", "10:00", "11:00");
        }
    };
    sayfa->Aktar(AktarimTuru::Dersler, {});
    ASSERT_TRUE(alindi);
    EXPECT_EQ(sayfa->MemoLog, QStringList{QStringLiteral("Son Soyad-A1-Matematik--> Eksik Kontanjan")});
    // Four rows stand in a group of three places because student 11 is marked deleted and uses
    // none: 1 and 2 take two places, 12 takes the third, and 13 finds none left.
    EXPECT_EQ(metin("SELECT LIST(CAST(BLOGRKODU AS INTEGER), ',') FROM (SELECT BLOGRKODU FROM OGRENCIDERS "
                    "WHERE BLGRUPKODU = 1 ORDER BY BLOGRKODU)"),
              QStringLiteral("1,2,11,12"));
}

// A single-lesson transfer enrols just the current student, yet its quota check counts everyone on
// the list. With two places and three listed it is refused, although the one student would have
// fitted.
TEST_F(DersAktarimi, OneLessonIsRefusedWhenTheWholeListWouldNotFit)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 2);
    for (int k = 1; k <= 3; ++k)
        ogrenci(k, "Yeni", "0");
    listele(QStringLiteral("1,2,3"));
    sayfa->Aktar(AktarimTuru::TekDers, {});
    EXPECT_EQ(sayfa->SonKontenjanMesaji,
              U("09.03.2026 tarihli A1 grubundaki kontanjan sayısı yetersizdir. Kontenjan :2"));
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 0);

    listele(QStringLiteral("1,2"));
    // The second row is made current to show that the transfer follows the cursor: student 2 is
    // enrolled and student 1, also listed, is not.
    sayfa->QOgrenciList.setRecNo(2);
    sayfa->Aktar(AktarimTuru::TekDers, {});
    EXPECT_EQ(sayfa->MemoLog.size(), 1); // the earlier quota line only
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 1);
    EXPECT_EQ(sayi("SELECT BLOGRKODU FROM OGRENCIDERS"), 2);
}

// One selected row is treated like no selection; it takes two or more to narrow the groups. One
// student and two listed groups therefore give two enrolments.
TEST_F(DersAktarimi, OneSelectedRowStillTransfersIntoEveryListedGroup)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 5);
    grup(2, "A2", "Matematik", "2026-03-10", "10:00", "11:00", 5);
    ogrenci(1, "Yeni", "0");
    listele(QStringLiteral("1"));
    sayfa->Aktar(AktarimTuru::Dersler, {1});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 2);
}

// ------------------------------------------------------------ duplicates and the written row

TEST_F(DersAktarimi, ASecondTransferWritesNothingAndLogsEachStudent)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10);
    ogrenci(1, "Ali", "0");
    ogrenci(2, "Can", "0");
    listele(QStringLiteral("1,2"));
    sayfa->Aktar(AktarimTuru::Dersler, {});
    ASSERT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 2);
    EXPECT_EQ(sayfa->MemoLog, QStringList());

    // Reading the groups again brings the places left down from 10 to 8, still enough for two
    // students. The quota check passes, so the refusals come from the duplicate check, one line
    // for each student.
    sayfa->GrupListesiYenile();
    sayfa->Aktar(AktarimTuru::Dersler, {});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 2);
    EXPECT_EQ(sayfa->MemoLog,
              (QStringList{U("Ali Soyad-A1-Matematik--> Gurup kaydı Öğrenci ders kaydında mevcut."),
                           U("Can Soyad-A1-Matematik--> Gurup kaydı Öğrenci ders kaydında mevcut.")}));
}

// A new enrolment copies the group's timetable; no exam has been given, so its
// four marks are empty, not 0.
TEST_F(DersAktarimi, TheEnrolmentCopiesTheGroupsTimetable)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10);
    // 1899-12-30 is day zero of the date type used by Delphi programs and stands for no date. The
    // enrolment must hold NULL there, which the query below shows as 'yok', while the real start
    // date is copied unchanged.
    calistir({QStringLiteral(
        "UPDATE GRUP SET BLSINIFKODU = 4, SINIFADI = 'S-4', DERSLIK = 'D1', "
        "YEDEK_OGRETMEN = 'Yedek', BASLAMATARIHI = '2026-03-01', BITISTARIHI = '1899-12-30'")});
    ogrenci(1, "Ali", "0");
    listele(QStringLiteral("1"));
    sayfa->Aktar(AktarimTuru::Dersler, {});
    // Joining with || gives NULL as soon as one part is NULL, so this one comparison also proves
    // that the other copied columns are filled. Only BITISTARIHI is expected to be empty and needs
    // COALESCE.
    EXPECT_EQ(
        metin(
            "SELECT CAST(BLSKKODU AS INTEGER) || '|' || SINIFKODU || '|' || DERSADI || '|' || GRUPADI || '|' "
            "|| GUNU || '|' "
            "|| BASLAMASAATI || '|' || BITISSAATI || '|' || DERSLIK || '|' || OGRETMEN || '|' || "
            "YEDEK_OGRETMEN "
            "|| '|' || DERS_TARIHI || '|' || BASLAMATARIHI || '|' || COALESCE(BITISTARIHI, 'yok') || '|' || "
            "CAST(DEVAM_OGRENCI + DEVAM_OGRETMEN AS INTEGER) || '|' || "
            "IIF(ARASINAV IS NULL AND ARASINAV_2 IS NULL AND FINAL IS NULL AND BUTUNLEME IS NULL, 'notsuz', 'not') "
            "FROM OGRENCIDERS"),
        U("4|S-4|Matematik|A1|0|10:00:00.0000|11:00:00.0000|D1|Öğretmen|Yedek|2026-03-09|2026-03-01|yok|0|notsuz"));
    // The lessons page lists the new row.
    EXPECT_EQ(sayfa->QAlinanDersler.recordCount(), 1);
    EXPECT_EQ(sayfa->QAlinanDersler.fieldValue(QStringLiteral("GunSTR")).toString(), U("Pazartesi"));
}

// ------------------------------------------------------------ commits of a transfer

TEST_F(DersAktarimi, ATransferCommitsItsRowsOnceNotOncePerStudent)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 20);
    for (int k = 1; k <= 8; ++k)
        ogrenci(k, "Yeni", "0");
    listele(QStringLiteral("1,2,3,4,5,6,7,8"));
    // Every commit starts the next transaction, so the numbers drawn around
    // the transfer count its commits (each reading below draws one too).
    const qint64 once = deger(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    sayfa->Aktar(AktarimTuru::Dersler, {});
    const qint64 sonra = deger(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 8);
    // A commit for each student would move the number on by at least 8. The bound is loose on
    // purpose, since the second reading and any refresh after the transfer draw numbers as well.
    EXPECT_LT(sonra - once, 8);
}

// The trigger makes the database itself refuse student 3, so Aktar ends with an exception instead
// of a log line. Students 1 and 2 must already be kept, 4 is never reached, and the
// postponed-commit flag must be off again even on this way out.
TEST_F(DersAktarimi, ARefusalInTheMiddleKeepsTheRowsWrittenBeforeIt)
{
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 20);
    for (int k = 1; k <= 4; ++k)
        ogrenci(k, "Yeni", "0");
    // The exception is created before the trigger because the trigger body names it.
    calistir({QStringLiteral("CREATE EXCEPTION RED 'Kayit reddedildi'")});
    calistir({QStringLiteral("CREATE TRIGGER OGRENCIDERS_RED FOR OGRENCIDERS BEFORE INSERT AS BEGIN "
                             "IF (NEW.BLOGRKODU = 3) THEN EXCEPTION RED; END")});
    listele(QStringLiteral("1,2,3,4"));
    EXPECT_ANY_THROW(sayfa->Aktar(AktarimTuru::Dersler, {}));
    // Read on an attachment of its own: only committed rows count.
    EXPECT_EQ(metin("SELECT LIST(CAST(BLOGRKODU AS INTEGER), ',') FROM (SELECT BLOGRKODU FROM OGRENCIDERS "
                    "ORDER BY BLOGRKODU)"),
              QStringLiteral("1,2"));
    // Later posts commit on their own again.
    EXPECT_FALSE(modul->KayitCommitiErtele);
}

// ------------------------------------------------------------ time clash

TEST_F(DersAktarimi, TheClashQueryAgreesWithTheOverlapRule)
{
    ogrenci(1, "Ali", "0");
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10);
    int anahtar = 1000;
    for (const auto& c : kurs::data::ornek::kSaatCakismaOrnekleri) {
        SCOPED_TRACE(c.neden);
        // Each example starts from an empty enrolment table. The first interval becomes the
        // group's hours and the second, inserted below, the hours of a lesson the student already
        // has.
        calistir({QStringLiteral("DELETE FROM OGRENCIDERS"),
                  QStringLiteral("UPDATE GRUP SET BASLAMASAATI = %1, BITISSAATI = %2")
                      .arg(kurs::courses::testing::saatLiterali(c.bas1), kurs::courses::testing::saatLiterali(c.bit1))});
        // Group 99 differs from the target group 1, so a refusal cannot come from the duplicate
        // check. The date is the group's own, which leaves the hours to decide.
        dersKaydi(++anahtar, 1, 99, "2026-03-09", c.bas2, c.bit2);
        // The lists are opened anew in every round because the enrolment takes the group's hours
        // from QGrupList, and these have just been changed.
        listele(QStringLiteral("1"));
        const QString mesaj = kurs::courses::OgrenciyiGrubaKaydet(*modul, sayfa->cariOgrenci(), sayfa->QGrupList, false);
        // The message is compared with the clash reason itself, so where a clash is expected, a
        // refusal for another reason fails the test.
        EXPECT_EQ(mesaj == kurs::courses::kSaatCakisiyor, c.cakisir) << mesaj.toStdString();
    }
}

TEST_F(DersAktarimi, ANewLessonClashesOnlyWithOverlappingHoursOnItsDate)
{
    struct Ornek {
        const char *tarih, *bas, *bit;
        bool cakisir;
    };
    // Against a group from 10:00 to 11:00, lessons that merely touch it, ending at 10:00 or
    // starting at 11:00, do not clash. The last example has the very same hours but falls on the
    // next day.
    const Ornek ornekler[] = {
        {"2026-03-09", "09:00", "10:30", true},  {"2026-03-09", "10:30", "12:00", true},
        {"2026-03-09", "09:00", "12:00", true},  {"2026-03-09", "09:00", "10:00", false},
        {"2026-03-09", "11:00", "12:00", false}, {"2026-03-10", "10:00", "11:00", false},
    };
    ogrenci(1, "Ali", "0");
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10);
    for (const Ornek& o : ornekler) {
        SCOPED_TRACE(std::string(o.tarih) + " " + o.bas + "-" + o.bit);
        calistir({QStringLiteral("DELETE FROM OGRENCIDERS")});
        dersKaydi(1000, 1, 99, o.tarih, o.bas, o.bit);
        listele(QStringLiteral("1"));
        sayfa->Aktar(AktarimTuru::TekDers, {});
        // The earlier lesson is always one of the rows, so a clash leaves 1 and a successful
        // transfer makes 2.
        EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), o.cakisir ? 1 : 2);
    }
}

// An unescaped apostrophe would end an SQL text literal early, so the names go through both the
// insert and the clash query. K'2 starts at 10:30, inside K'1, and must clash with the row this
// same transfer has just written.
TEST_F(DersAktarimi, ALessonNamedWithAnApostropheEnrolsAndClashes)
{
    ogrenci(1, "Ali", "0");
    grup(1, "K'1", "Kur'an", "2026-03-09", "10:00", "11:00", 10);
    grup(2, "K'2", "Kur'an", "2026-03-09", "10:30", "11:30", 10);
    listele(QStringLiteral("1"));
    sayfa->Aktar(AktarimTuru::Dersler, {});
    EXPECT_EQ(metin("SELECT DERSADI || '/' || GRUPADI FROM OGRENCIDERS"), U("Kur'an/K'1"));
    EXPECT_EQ(sayfa->MemoLog,
              QStringList{
                  U("Ali Soyad-K'2-Kur'an-->Öğrenci belirtilen saat içerisinde başka bir ders almakdadır.")});
}

// ------------------------------------------------------------ the student list

TEST_F(DersAktarimi, TakingStudentsOffTheListLeavesTheOthers)
{
    for (int k : {3, 5, 8})
        ogrenci(k, "Ali", "0");
    QList<bool> satirVar;
    // The callback is set before the list is first opened, so that opening is recorded too: true
    // for three, two and one students left, then false for the empty list.
    sayfa->OgrenciListesiAcildi = [&](bool var) { satirVar << var; };
    listele(QStringLiteral("3,5,8"));
    sayfa->QOgrenciList.setRecNo(2);
    sayfa->CariOgrenciyiCikar();
    EXPECT_EQ(sayfa->ogrenciAnahtarlari(), (QList<qint64>{3, 8}));
    sayfa->CariOgrenciyiCikar();
    sayfa->CariOgrenciyiCikar();
    EXPECT_TRUE(sayfa->QOgrenciList.isEmpty());
    EXPECT_EQ(satirVar, (QList<bool>{true, true, true, false}));
}

TEST_F(DersAktarimi, AStudentsEnrolmentsFillTheMemoryTable)
{
    ogrenci(1, "Ali", "0");
    dersKaydi(1000, 1, 1, "2026-03-11", "10:00", "11:00");
    calistir({QStringLiteral("UPDATE OGRENCIDERS SET GUNU = 3, BASLAMATARIHI = '1899-12-30'")});
    // The lesson is loaded from its enrolment row; this test inserts no group for it. The zero
    // start date must arrive as NULL, and 11 March 2026 is a Wednesday, the day name expected
    // below.
    sayfa->OgrenciDersleriniYukle(1);
    auto& t = sayfa->TopluDers_T;
    ASSERT_EQ(t.recordCount(), 1);
    t.first();
    EXPECT_EQ(t.fieldValue(QStringLiteral("GUN_STR")).toString(), U("Çarşamba"));
    EXPECT_EQ(t.fieldValue(QStringLiteral("DersDrmSTR")).toString(), U("MevcutDers"));
    EXPECT_TRUE(t.field(QStringLiteral("BAS_TARIHI"))->isNull());
    EXPECT_EQ(t.fieldValue(QStringLiteral("BAS_SAATI")).toTime(), QTime(10, 0));
}

// ------------------------------------------------------------ quota table and quick entry

TEST_F(DersAktarimi, TheQuotaTableListsGroupsAndALessonWithoutGroups)
{
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, 'S1')"),
              QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, OGRETMEN, YEDEK_OGRETMEN) "
                             "VALUES (1, 'Matematik', 1, 'Öğretmen', 'Yedek')"),
              QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, OGRETMEN) "
                             "VALUES (2, 'Fizik', 1, 'Fizikçi')")});
    grup(1, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10); // a Monday
    grup(2, "A2", "Matematik", "2026-03-10", "10:00", "11:00", 4);
    calistir({QStringLiteral("UPDATE GRUP SET GUNU = 5")}); // the date wins
    ogrenci(1, "Ali", nullptr);
    dersKaydi(1000, 1, 2, "2026-03-10", "10:00", "11:00");

    platform::db::MemoryTable tablo;
    kurs::courses::KontenjanTablosuTanimla(tablo);
    modul->SinifKodu_Ds.open();
    // The quota table is filled for the lesson that is current in Dersler_Ds, so the cursor has to
    // be placed before each fill.
    ASSERT_TRUE(modul->Dersler_Ds.locate(QStringLiteral("BLDERSKODU"), 1));
    kurs::courses::KontenjanTablosuDoldur(*modul, tablo);
    ASSERT_EQ(tablo.recordCount(), 2);
    QStringList satirlar;
    for (tablo.first(); !tablo.eof(); tablo.next())
        satirlar << tablo.fieldValue(QStringLiteral("GRUPADI")).toString() + QLatin1Char(' ') +
                        tablo.fieldValue(QStringLiteral("GUNSTR")).toString() + QLatin1Char(' ') +
                        tablo.fieldValue(QStringLiteral("MEVCUT")).toString() + QLatin1Char('/') +
                        tablo.fieldValue(QStringLiteral("KALAN")).toString();
    // The student with a NULL deleted mark counts as present, so A2 shows one enrolled and 4 - 1 =
    // 3 places left.
    EXPECT_EQ(satirlar, (QStringList{U("A1 Pazartesi 0/10"), U("A2 Salı 1/3")}));

    ASSERT_TRUE(modul->Dersler_Ds.locate(QStringLiteral("BLDERSKODU"), 2));
    kurs::courses::KontenjanTablosuDoldur(*modul, tablo);
    // A refill replaces the earlier rows; if it added to them there would be three. A lesson
    // without groups still gets one row, with its group columns NULL.
    ASSERT_EQ(tablo.recordCount(), 1);
    EXPECT_EQ(tablo.fieldValue(QStringLiteral("DERSADI")).toString(), U("Fizik"));
    EXPECT_EQ(tablo.fieldValue(QStringLiteral("OGRETMEN")).toString(), U("Fizikçi"));
    EXPECT_TRUE(tablo.field(QStringLiteral("GRUPADI"))->isNull());
}

TEST_F(DersAktarimi, QuickEntryCreatesOnlyNamesNotYetThere)
{
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1000, 'ABCDEFGHIJKLMNO')")});
    modul->SinifKodu_Ds.open();
    // The first name has 16 letters and matches the stored one in its first 15. It must be taken
    // as already there, so only 'Yeni' is added and the table ends with two rows.
    kurs::courses::HizliGirisKaydet(modul->SinifKodu_Ds, QStringLiteral("SKODU"),
                     {QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("Yeni")});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM SINIFKODU"), 2);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM SINIFKODU WHERE SKODU = 'Yeni'"), 1);
}

} // namespace
