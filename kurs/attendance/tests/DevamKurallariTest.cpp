/*
 * Pins down the attendance rules that need no form. They are the step from one state to the next,
 * the text for a student's day, the SQL conditions for a day's lessons and absences, and the
 * student list's query. Most cases compare exact strings, so a changed space or quote shows up.
 * The last test runs the query on real rows, because letter folding happens partly in the
 * database.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/testing/TurkceArama.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::attendance::DerslerKosulu;
using kurs::attendance::DevamDurumMetni;
using kurs::attendance::DevamOgrenciSorgusu;
using kurs::attendance::DevamSaati;
using kurs::attendance::DevamSiralamaBasliklari;
using kurs::attendance::DevamsizlikKosulu;
using kurs::attendance::SonrakiDevamDurumu;
using kurs::students::OgrenciFiltresi;
using kurs::students::UcluSecim;

namespace {

using platform::text::U;

// The states 0 to 3 form a circle. A number above 3 starts again at 0 and is not simply raised by
// one.
TEST(DevamDurumuDongusu, GoesRoundTheFourStatesAndBackFromAnyHigherOne)
{
    const int cases[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 0}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SonrakiDevamDurumu(c[0]), c[1]) << c[0];
}

// Each case gives the absences, the lessons of the day, the rows grouped by lesson and state, and
// the text. Equal counts such as 3 and 3 mean a full day's absence, but 0 and 0 means present.
// With 1 absence and 0 lessons the rows are spelled out; the lesson name is empty there, and the
// space after it stays in the text.
TEST(DevamDurumMetni, TheDaysTextFromItsCountsAndGroupedRows)
{
    // An entry holds the lesson, the state and the hours, so {"Fizik", 0, 1} is one hour of
    // "Gelmedi".
    const QList<DevamSaati> fizikGelmedi{{QStringLiteral("Fizik"), 0, 1}};
    const QList<DevamSaati> ikiDers{{QStringLiteral("Fizik"), 0, 2}, {QStringLiteral("Kimya"), 2, 1}};
    const struct {
        int devamsizlik, ders;
        QList<DevamSaati> saatler;
        const char* beklenen;
    } cases[] = {
        {3, 3, {}, "Tam Gün Gelmedi"},
        {0, 0, {}, "Tam Gün Geldi"},
        {0, 2, {}, "Tam Gün Geldi"},
        {1, 3, fizikGelmedi, "Fizik 1 Saat Gelmedi"},
        {3, 4, ikiDers, "Fizik 2 Saat Gelmedi, Kimya 1 Saat İzinli"},
        // An absence on a day without a dated lesson.
        {1, 0, {{QString(), 3, 1}}, " 1 Saat Raporlu"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DevamDurumMetni(c.devamsizlik, c.ders, c.saatler), U(c.beklenen)) << c.beklenen;
}

// The date is written with an English month name and no leading zero, which cannot be misread as
// month before day. An invalid date drops the day condition just as asking for all lessons does.
TEST(DevamGunKosullari, TheChosenDayUnlessAllLessonsAreAsked)
{
    const QDate gun(2026, 3, 2);
    EXPECT_EQ(DerslerKosulu(7, gun, false), QStringLiteral("BLOGRKODU = 7 AND DERS_TARIHI = '2.Mar.2026'"));
    EXPECT_EQ(DerslerKosulu(7, gun, true), QStringLiteral("BLOGRKODU = 7"));
    EXPECT_EQ(DevamsizlikKosulu(7, gun, false),
              QStringLiteral("DEVAMSIZLIK.BLOGRKODU = 7 AND DEVAMSIZLIK.DERSTARIHI = '2.Mar.2026'"));
    EXPECT_EQ(DevamsizlikKosulu(7, gun, true), QStringLiteral("DEVAMSIZLIK.BLOGRKODU = 7"));
    EXPECT_EQ(DevamsizlikKosulu(7, QDate(), false), QStringLiteral("DEVAMSIZLIK.BLOGRKODU = 7"));
}

// The attendance form's filter through the shared student filter: its
// defaults, its text fields and its own sort items.
TEST(DevamOgrenciSorgusu, TheFormsOptionsOfTheSharedStudentFilter)
{
    // An untouched filter leaves out students who have finished and those marked as deleted; an
    // empty mark counts as '0'.
    OgrenciFiltresi varsayilan;
    EXPECT_EQ(DevamOgrenciSorgusu(varsayilan),
              (QStringList{QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU > 0"),
                           QStringLiteral(" AND COALESCE(ISLEMLERIBITTI,'0')='0'"),
                           QStringLiteral(" AND COALESCE(KAYDISILINDI,'0')='0'"),
                           QStringLiteral("ORDER BY BLOGRKODU")}));

    // Several fields at once show the cleaning of input: "1a2" keeps its digits and becomes 12,
    // and the quote in "işletme'" is doubled so that it stays inside the SQL text. Hepsi removes
    // the condition on finished students altogether.
    OgrenciFiltresi f;
    f.islemDurumu = UcluSecim::Hepsi;
    f.isDurumu = UcluSecim::Birinci;
    f.bilKoduBas = QStringLiteral("1a2");
    f.adi = U("ayşe");
    f.sinifi = U("işletme'");
    f.kaydiSilinenler = true;
    f.sertifikaDurumu = UcluSecim::Ikinci;
    EXPECT_EQ(
        DevamOgrenciSorgusu(f).mid(1, 7),
        (QStringList{QStringLiteral("WHERE BLOGRKODU > 0"), QStringLiteral(" AND CALISIYOR='1'"),
                     QStringLiteral(" AND BLOGRKODU>=12"), U(" AND UPPERTR(ADI) LIKE('%AYŞE%')"),
                     U(" AND UPPERTR(SINIFI) LIKE('%İŞLETME''%')"), QStringLiteral(" AND COALESCE(KAYDISILINDI,'0')='1'"),
                     QStringLiteral(" AND COALESCE(SERTIFIKA_ALDI,'0')='1'")}));

    // The position in this array is the sort index. The size check below ties it to the headings,
    // so a new heading without a case here fails.
    const char* siralar[] = {"ORDER BY BLOGRKODU", "ORDER BY ADI",    "ORDER BY SOYADI",
                             "ORDER BY SINIFI",    "ORDER BY BOLUMU", "ORDER BY KURSTURU"};
    ASSERT_EQ(DevamSiralamaBasliklari().size(), 6);
    for (int i = 0; i < 6; ++i) {
        OgrenciFiltresi s;
        s.siralama = i;
        EXPECT_EQ(DevamOgrenciSorgusu(s).last(), QLatin1String(siralar[i])) << i;
        s.tersSiralama = true;
        EXPECT_EQ(DevamOgrenciSorgusu(s).last(), QLatin1String(siralar[i]) + QStringLiteral(" DESC")) << i;
    }
}

// The name filters on real rows: the typed text and the column fold alike,
// so a name is found however its Turkish letters are cased.
TEST(DevamOgrenciSorgusu, NameFiltersFindTurkishNamesTypedInAnyCase)
{
    using namespace kurs::data::testing;
    platform::db::testing::ScratchDatabase scratch;
    createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    // The rows are not committed. The queries below see them because they run in the same
    // transaction.
    turkceOgrencilerEkle(tr);
    // Each entry fills one name field of a new filter, so a hit comes from that field alone.
    const struct {
        const char* ad;
        std::function<void(OgrenciFiltresi&, const QString&)> yaz;
    } alanlar[] = {{"Adı", [](OgrenciFiltresi& f, const QString& t) { f.adi = t; }},
                   {"Soyadı", [](OgrenciFiltresi& f, const QString& t) { f.soyadi = t; }},
                   {"Baba Adı", [](OgrenciFiltresi& f, const QString& t) { f.babaAdi = t; }}};
    for (const TurkceArama& a : turkceAramalar())
        for (const auto& alan : alanlar) {
            OgrenciFiltresi f;
            alan.yaz(f, U(a.yazilan));
            QStringList sql = DevamOgrenciSorgusu(f);
            // The first entry of the query is its SELECT part. Replacing it keeps the conditions
            // and the order, and returns just the keys to compare.
            sql[0] = QStringLiteral("SELECT BLOGRKODU FROM OGRENCI");
            EXPECT_EQ(anahtarlar(tr, sql), a.bulunan) << a.yazilan << " / " << alan.ad;
        }
}

} // namespace
