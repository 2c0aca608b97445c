/*
 * Exercises plan generation, the readiness check and the wording of clash marks as plain function
 * calls, with no database or form behind them. A single complete input serves as the baseline, and
 * table entries alter a fresh copy of it, so no case inherits another's change. Generation hands
 * back rows and an optional refusal, and both are compared in each case. Times travel as fractions
 * of a day, where midnight and an empty edit are different values that the code under test has to
 * keep apart.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/data/rules/GrupKurallari.h"
#include "kurs/lessonplan/DersPlani.h"
#include "platform/text/Utf8.h"

using kurs::lessonplan::DersPlaniGirdisi;
using kurs::lessonplan::KayitOlusturulabilir;
using kurs::lessonplan::PlanAlani;
using kurs::lessonplan::PlanReddi;
using kurs::lessonplan::kBitisSaatiMesaji;
using kurs::lessonplan::planCakismasi;

namespace {

using platform::text::U;

// Times as the time edits give them: a day fraction; 1.0 for an empty edit.
double saat(int h, int m)
{
    // 10:00 becomes 600 / 1440, about 0.4167, and 23:59 becomes 1439 / 1440, so a real clock time
    // stays below 1.0 and cannot be mistaken for an empty edit.
    return (h * 60 + m) / 1440.0;
}
// Zero cannot stand for "empty", because 0.0 is midnight and a valid start or end.
constexpr double kBosSaat = 1.0;

// 2026-03-02 is a Monday.
const QDate kPazartesi(2026, 3, 2);

// The baseline that the other cases are worked out from: its ticked days fall on 2, 4, 9 and 11
// March, which gives four rows. A change here shifts the expected offsets, the row count and the
// full-row comparison below.
DersPlaniGirdisi girdi()
{
    DersPlaniGirdisi g;
    g.sinifAdi = QStringLiteral("9-A");
    g.grupAdi = QStringLiteral("Sabah");
    g.dersAdi = QStringLiteral("Matematik");
    g.ogretmen = QStringLiteral("Ali Veli");
    g.yedekOgretmen = U("Ayşe Kara");
    g.baslamaTarihi = kPazartesi;
    // Both ends of the range count, so 13 days later makes fourteen days, closing on Sunday 15
    // March.
    g.bitisTarihi = kPazartesi.addDays(13);
    g.baslamaSaati = saat(10, 0);
    g.bitisSaati = saat(12, 0);
    g.kontenjan = 30;
    // Days are numbered from 1 for Monday to 7 for Sunday.
    g.gunler = {1, 3};
    return g;
}

// A case with no offsets and no refusal is meaningful: the input is valid but no ticked day falls
// in the range, and that must not be reported as an error.
struct UretimDurumu {
    const char* ad;
    std::function<void(DersPlaniGirdisi&)> degistir;
    QList<int> gunOfseti; // days after the Monday of the rows, in order
    std::optional<PlanReddi> red;
};

TEST(DersPlani, GeneratesOneRowPerTickedDayOrRefuses)
{
    const UretimDurumu durumlar[] = {
        {"two weeks, Monday and Wednesday", [](DersPlaniGirdisi&) {}, {0, 2, 7, 9}, {}},
        {"range ends on a ticked day",
         [](DersPlaniGirdisi& g) { g.bitisTarihi = kPazartesi.addDays(9); },
         {0, 2, 7, 9},
         {}},
        {"no ticked day in range",
         [](DersPlaniGirdisi& g) {
             // The range is cut to Monday through Friday while only Saturday and Sunday are
             // ticked, so nothing matches.
             g.gunler = {6, 7};
             g.bitisTarihi = kPazartesi.addDays(4);
         },
         {},
         {}},
        {"same day, ticked", [](DersPlaniGirdisi& g) { g.bitisTarihi = kPazartesi; }, {0}, {}},
        {"same day, not ticked",
         [](DersPlaniGirdisi& g) { g.baslamaTarihi = g.bitisTarihi = kPazartesi.addDays(1); },
         {},
         {}},
        {"Sunday is day 7", [](DersPlaniGirdisi& g) { g.gunler = {7}; }, {6, 13}, {}},
        {"equal times",
         [](DersPlaniGirdisi& g) { g.bitisSaati = g.baslamaSaati; },
         {},
         PlanReddi{kBitisSaatiMesaji, PlanAlani::BitisSaati}},
        {"midnight to midnight",
         [](DersPlaniGirdisi& g) { g.baslamaSaati = g.bitisSaati = 0.0; },
         {},
         PlanReddi{kBitisSaatiMesaji, PlanAlani::BitisSaati}},
        {"from midnight", [](DersPlaniGirdisi& g) { g.baslamaSaati = 0.0; }, {0, 2, 7, 9}, {}},
        {"up to midnight",
         [](DersPlaniGirdisi& g) {
             // The end value 0.0 is smaller than the start, yet it is accepted as the close of the
             // day. Only a start that is also 0.0 turns the same end into a refusal, as "midnight
             // to midnight" shows.
             g.baslamaSaati = saat(23, 0);
             g.bitisSaati = 0.0;
         },
         {0, 2, 7, 9},
         {}},
        {"end date before start",
         [](DersPlaniGirdisi& g) { g.bitisTarihi = kPazartesi.addDays(-1); },
         {},
         PlanReddi{kurs::lessonplan::kBitisTarihiMesaji, PlanAlani::BitisTarihi}},
        {"end time before start",
         [](DersPlaniGirdisi& g) { g.bitisSaati = saat(9, 59); },
         {},
         PlanReddi{kBitisSaatiMesaji, PlanAlani::BitisSaati}},
        {"empty start time edit",
         [](DersPlaniGirdisi& g) { g.baslamaSaati = kBosSaat; },
         {},
         PlanReddi{kurs::lessonplan::kBaslamaSaatiBosMesaji, PlanAlani::BaslamaSaati}},
        {"empty end time edit",
         [](DersPlaniGirdisi& g) { g.bitisSaati = kBosSaat; },
         {},
         PlanReddi{kurs::lessonplan::kBitisSaatiBosMesaji, PlanAlani::BitisSaati}},
        {"date order is told before times",
         [](DersPlaniGirdisi& g) {
             // Two inputs are wrong at once; the expected refusal is the one for the dates, which
             // pins the order of the checks.
             g.bitisTarihi = kPazartesi.addDays(-1);
             g.bitisSaati = kBosSaat;
         },
         {},
         PlanReddi{kurs::lessonplan::kBitisTarihiMesaji, PlanAlani::BitisTarihi}},
    };
    for (const UretimDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DersPlaniGirdisi g = girdi();
        d.degistir(g);
        const kurs::lessonplan::PlanSonucu sonuc = kurs::lessonplan::PlanOlustur(g);
        // The refusal is compared with its message and the field it points to, so the right text
        // on the wrong control fails too.
        EXPECT_EQ(sonuc.red, d.red);
        QList<int> ofsetler;
        QList<int> gunler;
        for (const kurs::lessonplan::PlanSatiri& s : sonuc.satirlar) {
            // Offsets are counted from the fixed Monday, not from the start of the case's range,
            // and the list comparison also checks that rows come in date order.
            ofsetler << int(kPazartesi.daysTo(s.dersTarihi));
            gunler << s.gunu;
        }
        EXPECT_EQ(ofsetler, d.gunOfseti);
        QList<int> beklenenGunler; // the range starts on a Monday
        // Offset 9 gives 9 % 7 + 1 = 3, Wednesday, and offset 13 gives 7, Sunday.
        for (int ofset : d.gunOfseti)
            beklenenGunler << ofset % 7 + 1;
        EXPECT_EQ(gunler, beklenenGunler);
    }
}

TEST(DersPlani, RowCarriesTheInputsTheDayAndItsName)
{
    const kurs::lessonplan::PlanSonucu sonuc = kurs::lessonplan::PlanOlustur(girdi());
    // This has to stop the test, since the second row is read by index below.
    ASSERT_EQ(sonuc.satirlar.size(), 4);
    kurs::lessonplan::PlanSatiri beklenen;
    beklenen.sinifAdi = QStringLiteral("9-A");
    beklenen.grupAdi = QStringLiteral("Sabah");
    beklenen.dersAdi = QStringLiteral("Matematik");
    beklenen.ogretmen = QStringLiteral("Ali Veli");
    beklenen.yedekOgretmen = U("Ayşe Kara");
    beklenen.gunu = 3;
    beklenen.gunStr = U("Çarşamba");
    beklenen.dersTarihi = QDate(2026, 3, 4);
    // 600 / 1440 has no exact binary form, so the exact QTime expected here also guards the
    // rounding from day fraction to clock time.
    beklenen.baslamaSaati = QTime(10, 0);
    beklenen.bitisSaati = QTime(12, 0);
    beklenen.baslamaTarihi = kPazartesi;
    beklenen.bitisTarihi = QDate(2026, 3, 15);
    beklenen.kontenjan = 30;
    // The second row is the Wednesday of the first week. Its own lesson date is 4 March, while its
    // start and end dates still hold the whole range of the plan.
    EXPECT_EQ(sonuc.satirlar[1], beklenen);
}

TEST(DersPlani, RowsMayBeMadeOnlyWithEveryInput)
{
    // Each entry removes a single input, so a check that ignores that input is caught by its own
    // case.
    const std::pair<const char*, std::function<void(DersPlaniGirdisi&)>> durumlar[] = {
        {"no day ticked", [](DersPlaniGirdisi& g) { g.gunler.clear(); }},
        {"no class", [](DersPlaniGirdisi& g) { g.sinifAdi.clear(); }},
        {"no group name", [](DersPlaniGirdisi& g) { g.grupAdi.clear(); }},
        {"no lesson", [](DersPlaniGirdisi& g) { g.dersAdi.clear(); }},
        {"no teacher", [](DersPlaniGirdisi& g) { g.ogretmen.clear(); }},
        {"no substitute", [](DersPlaniGirdisi& g) { g.yedekOgretmen.clear(); }},
        {"no start date", [](DersPlaniGirdisi& g) { g.baslamaTarihi = {}; }},
        {"no end date", [](DersPlaniGirdisi& g) { g.bitisTarihi = {}; }},
        {"empty start time edit", [](DersPlaniGirdisi& g) { g.baslamaSaati = kBosSaat; }},
        {"empty end time edit", [](DersPlaniGirdisi& g) { g.bitisSaati = kBosSaat; }},
        {"quota zero", [](DersPlaniGirdisi& g) { g.kontenjan = 0; }},
    };
    // The untouched baseline has to pass first; otherwise the refusals below would prove nothing.
    EXPECT_TRUE(KayitOlusturulabilir(girdi()));
    // 00:00 is a time: midnight.
    DersPlaniGirdisi gece = girdi();
    gece.baslamaSaati = 0.0;
    EXPECT_TRUE(KayitOlusturulabilir(gece));
    for (const auto& [ad, degistir] : durumlar) {
        SCOPED_TRACE(ad);
        DersPlaniGirdisi g = girdi();
        degistir(g);
        EXPECT_FALSE(KayitOlusturulabilir(g));
    }
}

TEST(DersPlani, ClashMarksCountTheKindsAndWordThem)
{
    // The group and teacher sentences end with a line break and the class sentence does not. When
    // the three are joined in the order group, teacher, class, each stands on its own line with no
    // break at the end.
    const QString grup = U(" Aynı şartlarda Ders Grubu daha önceden oluşturulmuştur. BLKodu : 7\r\n");
    const QString ogretmen =
        U(" İlgili Eğitmenin aynı Gün ve Saatde girdiği ders bulunmaktadır. Eğitmen Adı : Ali Veli\r\n");
    const QString derslik =
        U(" İlgili Derslikte aynı Gün ve Saatde bir ders kaydı zaten mevcut. Derslik Adı : 9-A");
    // An empty optional means that kind of clash was not found; a set one carries the key or name
    // that goes into the sentence.
    const auto bul = [](std::optional<QString> g, std::optional<QString> o, std::optional<QString> s) {
        kurs::data::GrupCakismalari b;
        b.ayniGrupKodu = g;
        b.ogretmen = o;
        b.sinif = s;
        return b;
    };
    // The number is the count of kinds found, not of clashing groups. The last case holds a set
    // optional with an empty name: it must count as 1, so the decision rests on whether a value is
    // present and not on its text.
    const std::tuple<const char*, kurs::data::GrupCakismalari, kurs::lessonplan::PlanCakismasi> durumlar[] = {
        {"none", bul({}, {}, {}), {0, QString()}},
        {"teacher", bul({}, QStringLiteral("Ali Veli"), {}), {1, ogretmen}},
        {"class", bul({}, {}, QStringLiteral("9-A")), {1, derslik}},
        {"all three",
         bul(QStringLiteral("7"), QStringLiteral("Ali Veli"), QStringLiteral("9-A")),
         {3, grup + ogretmen + derslik}},
        {"a found empty name still counts",
         bul({}, QString(), {}),
         {1, U(" İlgili Eğitmenin aynı Gün ve Saatde girdiği ders bulunmaktadır. Eğitmen Adı : \r\n")}},
    };
    for (const auto& [ad, bulunan, beklenen] : durumlar) {
        SCOPED_TRACE(ad);
        EXPECT_EQ(planCakismasi(bulunan), beklenen);
    }
}

} // namespace
