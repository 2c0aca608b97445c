/*
 * Takes plans from generated rows through clash marking to stored groups, against a scratch
 * database. The fixture hangs the clash check on the memory table's before-post event, so a row is
 * marked as it is added. Groups meant to clash must therefore be stored before the rows are added,
 * while one stored afterwards is met only by the transfer. The tests then count what reached the
 * tables, what stayed in the plan and what message was shown.
 */
#include <gtest/gtest.h>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/lessonplan/DersPlani.h"
#include "kurs/lessonplan/tests/PlanVeritabani.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"

using kurs::lessonplan::DersPlaniGirdisi;
using kurs::lessonplan::PlanKayitlariniAktar;
using kurs::lessonplan::PlanSatiri;
using kurs::lessonplan::PlanSatiriEkle;
using platform::text::U;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

const QDate kPlanPazartesi(2026, 3, 2);

// Ten weeks from a Monday, Monday to Thursday: forty lessons.
DersPlaniGirdisi onHaftalikPlan()
{
    DersPlaniGirdisi g;
    g.sinifAdi = QStringLiteral("9-A");
    g.grupAdi = QStringLiteral("Sabah");
    g.dersAdi = QStringLiteral("Matematik");
    // The apostrophe is deliberate: this name passes through the clash lookups and the writes, and
    // would break a statement that pasted it in unescaped.
    g.ogretmen = QStringLiteral("O'Brien");
    g.yedekOgretmen = U("Ayşe Kara");
    g.baslamaTarihi = kPlanPazartesi;
    // Day 69 is the Sunday of the tenth week: 70 days with both ends counted, four lessons in each
    // week.
    g.bitisTarihi = kPlanPazartesi.addDays(69);
    g.baslamaSaati = 10 / 24.0;
    g.bitisSaati = 12 / 24.0;
    g.kontenjan = 20;
    g.gunler = {1, 2, 3, 4};
    return g;
}

class DersPlaniVeritabani : public kurs::lessonplan::testing::PlanVeritabani {
  protected:
    void SetUp() override
    {
        // The base goes first because it provides the data module that the hook below uses.
        kurs::lessonplan::testing::PlanVeritabani::SetUp();
        kurs::lessonplan::DersPlaniTablosuTanimla(plan);
        // The hook looks up the module when a row is posted, not now. Without it the rows would
        // carry no marks, and the clash expectations would fail.
        plan.beforePost = [this](platform::db::AbstractDataSet& ds) { kurs::lessonplan::CakismaKontrol(*modul, ds); };
        plan.open();
    }

    void olustur(const DersPlaniGirdisi& g)
    {
        const kurs::lessonplan::PlanSonucu sonuc = kurs::lessonplan::PlanOlustur(g);
        // An ASSERT in a helper leaves only the helper. After an unexpected refusal the calling
        // test goes on with an empty plan, which is why callers check the record count or the
        // written groups themselves.
        ASSERT_FALSE(sonuc.red);
        for (const PlanSatiri& s : sonuc.satirlar)
            PlanSatiriEkle(plan, s);
    }

    // The dates of the rows marked with clashes.
    QList<QDate> isaretliGunler()
    {
        // The walk leaves the table's cursor at the end, so a caller must not count on the current
        // row afterwards.
        QList<QDate> gunler;
        for (plan.first(); !plan.eof(); plan.next())
            if (plan.field(QStringLiteral("HataDrm"))->asInteger() > 0)
                gunler << plan.fieldValue(QStringLiteral("DERS_TARIHI")).toDate();
        return gunler;
    }

    platform::db::MemoryTable plan;
};

TEST_F(DersPlaniVeritabani, ARowIsMarkedWithEveryKindOfClash)
{
    // The stored lesson runs from 11:00 to 13:00, and the hours in the table below are chosen
    // around those two edges.
    kayitliGrup(7, "Sabah", "O'Brien", "9-A", "2026-03-02", "11:00", "13:00");
    const QString grup = U(" Aynı şartlarda Ders Grubu daha önceden oluşturulmuştur. BLKodu : 7\r\n");
    const QString ogretmen =
        U(" İlgili Eğitmenin aynı Gün ve Saatde girdiği ders bulunmaktadır. Eğitmen Adı : O'Brien\r\n");
    const QString derslik =
        U(" İlgili Derslikte aynı Gün ve Saatde bir ders kaydı zaten mevcut. Derslik Adı : 9-A");
    // Hours overlap only when they share time: 12:59 to 14:00 clashes by one minute, whereas 08:00
    // to 11:00 and 13:00 to 14:00 merely touch. Teacher and class names match regardless of case,
    // and the name containing quotes must match nothing.
    const struct {
        const char* ad;
        const char *grupAdi, *ogretmen, *sinif;
        QTime bas, bit;
        QDate gun;
        int hataDrm;
        QString mesaj;
    } durumlar[] = {
        {"identical", "Sabah", "O'Brien", "9-A", QTime(11, 0), QTime(13, 0), kPlanPazartesi, 3,
         grup + ogretmen + derslik},
        {"same group at overlapping hours", "Sabah", "O'Brien", "9-A", QTime(10, 0), QTime(12, 0), kPlanPazartesi,
         3, grup + ogretmen + derslik},
        {"same teacher in lower case", "Öğle", "o'brien", "9-B", QTime(10, 0), QTime(12, 0), kPlanPazartesi, 1,
         ogretmen},
        {"same class", "Öğle", "Can", "9-a", QTime(12, 59), QTime(14, 0), kPlanPazartesi, 1, derslik},
        {"ends when the other starts",
         "Sabah",
         "O'Brien",
         "9-A",
         QTime(8, 0),
         QTime(11, 0),
         kPlanPazartesi,
         0,
         {}},
        {"starts when the other ends",
         "Sabah",
         "O'Brien",
         "9-A",
         QTime(13, 0),
         QTime(14, 0),
         kPlanPazartesi,
         0,
         {}},
        {"another day", "Sabah", "O'Brien", "9-A", QTime(10, 0), QTime(12, 0), kPlanPazartesi.addDays(7), 0, {}},
        {"a quote in the name compares as text",
         "Sabah",
         "O'Brien' OR ''='",
         "9-B",
         QTime(10, 0),
         QTime(12, 0),
         kPlanPazartesi,
         0,
         {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        PlanSatiri s;
        s.grupAdi = U(d.grupAdi);
        s.dersAdi = QStringLiteral("Matematik");
        s.ogretmen = U(d.ogretmen);
        s.sinifAdi = U(d.sinif);
        s.baslamaSaati = d.bas;
        s.bitisSaati = d.bit;
        s.dersTarihi = d.gun;
        // Rows pile up in the plan from case to case without disturbing each other, because the
        // check looks at stored groups only. The 08:00 to 11:00 row overlaps the earlier 10:00 to
        // 12:00 row of the same teacher and still expects no mark. The new row stays current, so
        // the fields read next are its own.
        PlanSatiriEkle(plan, s);
        EXPECT_EQ(plan.field(QStringLiteral("HataDrm"))->asInteger(), d.hataDrm);
        EXPECT_EQ(plan.fieldValue(QStringLiteral("HataDrmSTR")).toString(), d.mesaj);
    }
}

TEST_F(DersPlaniVeritabani, FortyGroupsOverTenWeeksAreWrittenWithoutClashesAndTheClashingOneIsNot)
{
    // The same teacher elsewhere at overlapping hours; a neighbour that only touches; a stranger.
    kayitliGrup(900, "Öğle", "O'Brien", "9-B", "2026-03-10", "11:00", "13:00");
    // Same class on Thursday 5 March, ending at 10:00 just as the planned lesson begins.
    kayitliGrup(901, "Sabah", "Can", "9-A", "2026-03-05", "08:00", "10:00");
    // Shares the group name, date and hours of a planned lesson but neither teacher nor class, so
    // it must not count as a clash.
    kayitliGrup(902, "Sabah", "Cem", "9-C", "2026-03-10", "10:00", "12:00");
    olustur(onHaftalikPlan());
    ASSERT_EQ(plan.recordCount(), 40);
    EXPECT_EQ(isaretliGunler(), QList<QDate>{QDate(2026, 3, 10)});

    PlanKayitlariniAktar(*modul, plan);

    // The clashing row leaves the plan as well, although it was not written.
    EXPECT_TRUE(plan.isEmpty());
    // The two stored groups also named Sabah have keys from 900 up, so the key limit leaves just
    // the new ones: 40 planned less 1 clashing.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP WHERE GRUPADI = 'Sabah' AND BLGRUPKODU < 900"), 39);
    // The one group found is the stored 900; a second would mean the clashing row had been
    // written.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP WHERE DERS_TARIHI = '2026-03-10' AND OGRETMEN = 'O''Brien'"),
              1);
    EXPECT_EQ(cakisanCiftler(), 0);
    // One class code and one lesson were made, and the groups hang under them.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM SINIFKODU WHERE SKODU = '9-A'"), 1);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM DERSLER D JOIN SINIFKODU S ON S.BLSKKODU = D.BLSKKODU "
                   "WHERE S.SKODU = '9-A' AND D.DERSADI = 'Matematik' AND D.OGRETMEN = 'O''Brien'"),
              1);
    // Stored groups are written with day 0 and quota 10, so these conditions can only be met by
    // transferred rows.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP G JOIN DERSLER D ON D.BLDERSKODU = G.BLDERSKODU "
                   "JOIN SINIFKODU S ON S.BLSKKODU = G.BLSINIFKODU AND S.BLSKKODU = D.BLSKKODU "
                   "WHERE G.SINIFADI = '9-A' AND G.GUNU BETWEEN 1 AND 4 AND G.KONTENJAN = 20 "
                   "AND G.BASLAMASAATI = '10:00' AND G.BITISSAATI = '12:00'"),
              39);
}

// The written groups run from their start to a later end; equal times write
// nothing. 00:00 typed is midnight: a start of the day or, as an end, its close.
TEST_F(DersPlaniVeritabani, TheGroupsWrittenEndAfterTheyStart)
{
    const auto saat = [](int h, int m) { return (h * 60 + m) / 1440.0; };
    // One text covers the four groups of a case, since they share the same hours.
    const struct {
        const char* ad;
        double bas, bit;
        const char* yazilan; // null: refused, nothing written
    } cases[] = {
        {"equal", saat(14, 0), saat(14, 0), nullptr},
        {"midnight to midnight", saat(0, 0), saat(0, 0), nullptr},
        {"an hour earlier", saat(14, 0), saat(13, 0), nullptr},
        {"afternoon", saat(14, 0), saat(16, 0), "14:00:00.0000-16:00:00.0000"},
        {"from midnight", saat(0, 0), saat(1, 0), "00:00:00.0000-01:00:00.0000"},
        {"up to midnight", saat(23, 0), saat(0, 0), "23:00:00.0000-00:00:00.0000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        // Groups left from the previous case would clash with this one's rows and spoil the count.
        calistir({QStringLiteral("DELETE FROM GRUP")});
        DersPlaniGirdisi g = onHaftalikPlan();
        g.bitisTarihi = kPlanPazartesi.addDays(6);
        g.baslamaSaati = c.bas;
        g.bitisSaati = c.bit;
        const kurs::lessonplan::PlanSonucu sonuc = kurs::lessonplan::PlanOlustur(g);
        EXPECT_EQ(sonuc.red.has_value(), c.yazilan == nullptr);
        if (sonuc.red) {
            EXPECT_EQ(sonuc.red->mesaj, U("Bitiş Saati Başlangıç Saatinden büyük olmalıdır"));
        }
        for (const PlanSatiri& s : sonuc.satirlar)
            PlanSatiriEkle(plan, s);
        // After a refusal the plan is empty, and the transfer is expected to write nothing and
        // raise nothing; the message about an empty plan belongs to the form.
        PlanKayitlariniAktar(*modul, plan);
        EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP"), c.yazilan ? 4 : 0);
        // DISTINCT folds four equal spans into one text, so a single group with other hours would
        // show up as a second entry. With no groups the result is expected to be empty.
        EXPECT_EQ(metin("SELECT LIST(DISTINCT BASLAMASAATI || '-' || BITISSAATI) FROM GRUP"),
                  c.yazilan ? U(c.yazilan) : QString());
    }
}

TEST_F(DersPlaniVeritabani, AnExistingClassCodeAndLessonAreTakenAsTheyAre)
{
    // The stored lesson has another teacher than the plan, which shows that an existing lesson is
    // found by its name and class, not by its teacher.
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (500, '9-A')"),
              QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, OGRETMEN) "
                             "VALUES (600, 'Matematik', 500, 'Eski')")});
    DersPlaniGirdisi g = onHaftalikPlan();
    g.bitisTarihi = kPlanPazartesi.addDays(6);
    olustur(g);
    PlanKayitlariniAktar(*modul, plan);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM SINIFKODU"), 1);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM DERSLER"), 1);
    // The preset keys 500 and 600 prove that the four groups hang under the existing records.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP WHERE BLDERSKODU = 600 AND BLSINIFKODU = 500"), 4);
}

TEST_F(DersPlaniVeritabani, AGroupRefusedOnTransferStopsItKeepingEarlierRowsAndThePlan)
{
    olustur(onHaftalikPlan());
    // The plan has to be clean at this point, so that the refusal below can only come from a check
    // made again during the transfer.
    ASSERT_TRUE(isaretliGunler().isEmpty());
    // Another user took the teacher on the fifth lesson's day after the plan was made.
    kayitliGrup(900, "Akşam", "O'Brien", "9-B", "2026-03-09", "11:00", "12:30");

    EXPECT_THROW(PlanKayitlariniAktar(*modul, plan), platform::db::SilentAbort);

    // The lessons of 2 to 5 March come before the refused one on 9 March and stay written; there
    // is no rollback of the whole transfer.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP WHERE GRUPADI = 'Sabah'"), 4);
    // The four rows already written are still in the plan too, so rows are not removed one by one
    // as they are stored.
    EXPECT_EQ(plan.recordCount(), 40);
    // The refused record must not be left open in the groups dataset.
    EXPECT_FALSE(modul->Grup_Ds.isEditing());
    ASSERT_FALSE(presenter.shown(Kind::Message).isEmpty());
    EXPECT_TRUE(presenter.shown(Kind::Message).last().text.contains(U("İlgili Eğitmenin")));
}

} // namespace
