// The exam statistics over 100,000 enrolments of 20,000 students, against
// the bare counting query, in the same run: the overall count ("Sonuc", the
// weighted result with the make-up replacing the final, the student-state
// lines) against a COUNT over the same join and state lines; and the table
// of every teacher (the one grouped query the chart and its table share, 20
// teachers) against one GROUP BY count of all teachers. Each should stay
// within 1.5 times its bare count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/statistics/IstatistikHesabi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

namespace {

using kurs::statistics::Gruplama;
using kurs::statistics::Sinav;

// One temporary database is counted in two pairs: a plain COUNT against Say, and a grouped COUNT
// against TabloHesapla. The bare queries take their student-state lines from the statistics code
// itself, with the same kDurum that is passed to the statistics, so both sides follow one filter.
// main fills the database, runs the benchmarks, divides their times by name, and last measures the
// first pair again with the two sides alternating.
constexpr int kKayit = 100000;
const kurs::statistics::SinavOranlari kOranlar{50, 30, 0, 70};
const kurs::statistics::OgrenciDurumu kDurum{false, {false, false, false, false}};

// Members are destroyed in reverse order, so db goes before dir and the folder is removed only
// after the database object is gone. Keep dir first.
struct Kurulum {
    QTemporaryDir dir;
    platform::db::Database db;

    Kurulum()
    {
        kurs::data::setKurulumKoku(platform::files::InstallRoot(dir.path()));
        platform::db::ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("KURS.FDB"));
        p.user = QStringLiteral("SYSDBA");
        kurs::data::createMainDatabase(db, p);
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setParamCheck(false);
        // Every fifth student deleted or finished; marks spread over 0..99,
        // a final on two of three enrolments, a make-up on one of seven.
        q.setSql(QStringList{
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
            QStringLiteral(" WHILE (I <= %1) DO BEGIN").arg(kKayit),
            QStringLiteral("  IF (MOD(:I, 5) = 1) THEN"),
            QStringLiteral("   INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, SERTIFIKA_HAK, "
                           "SERTIFIKA_ALDI)"),
            QStringLiteral("   VALUES (:I / 5 + 1, 'A', IIF(MOD(:I, 25) = 1, '1', '0'), '0', '0', '0');"),
            QStringLiteral("  INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, OGRETMEN, DERSADI, ARASINAV, "
                           "FINAL, BUTUNLEME)"),
            QStringLiteral("  VALUES (:I, (:I - 1) / 5 + 1, 'Öğretmen ' || MOD(:I, 20), 'Ders ' || MOD(:I, 30),"),
            QStringLiteral("   MOD(:I * 7, 100), IIF(MOD(:I, 3) = 0, NULL, MOD(:I * 13, 100)),"),
            QStringLiteral("   IIF(MOD(:I, 7) = 0, MOD(:I * 17, 100), NULL));"),
            QStringLiteral("  I = I + 1;"), QStringLiteral(" END"), QStringLiteral("END")});
        q.execute();
        // The benchmarks read in transactions of their own, which see these rows only once they
        // are committed.
        tr.commit();
    }
};

// Built on the first call and shared by all benchmarks, which only read from it.
Kurulum& kurulum()
{
    static Kurulum k;
    return k;
}

// A COUNT without GROUP BY gives one row even when it counts nothing, so 0 means an empty count
// and -1 means that no row came back. The statement is set up anew on each call, and that is part
// of the measured time.
int tekSayi(platform::db::Transaction& tr, const QStringList& sql)
{
    platform::db::Statement q(tr);
    q.setParamCheck(false);
    q.setSql(sql);
    q.execute();
    return q.fetch() ? q.value(0).toInt() : -1;
}

QStringList ciplakSayimSorgusu()
{
    // The keys run from 1 to 100,000, so this condition drops no row; it opens the WHERE clause
    // that the appended state lines continue. The LEFT JOIN would keep an enrolment without a
    // student.
    QStringList sql{QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS LEFT JOIN OGRENCI ON "
                                   "(OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU) WHERE BLOGRDERSKODU > -1")};
    sql << kurs::statistics::OgrenciDurumSatirlari(Gruplama::Genel, kDurum);
    return sql;
}

void BM_BareCount(benchmark::State& state)
{
    platform::db::Transaction tr(kurulum().db);
    const QStringList sql = ciplakSayimSorgusu();
    for (auto _ : state)
        benchmark::DoNotOptimize(tekSayi(tr, sql));
}
BENCHMARK(BM_BareCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OverallStatistics(benchmark::State& state)
{
    platform::db::Transaction tr(kurulum().db);
    kurs::statistics::Sayim s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s = kurs::statistics::Say(tr, Gruplama::Genel, Sinav::Sonuc, kOranlar, QString(), kDurum));
    // Checked once after the loop, outside the measured time, so that a count that found nothing
    // does not pass as a fast one.
    if (s.basarili + s.basarisiz == 0)
        state.SkipWithError("nothing counted");
}
BENCHMARK(BM_OverallStatistics)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BareGroupedCount(benchmark::State& state)
{
    platform::db::Transaction tr(kurulum().db);
    QStringList sql{QStringLiteral("SELECT OGRETMEN, COUNT(*) FROM OGRENCIDERS LEFT JOIN OGRENCI ON "
                                   "(OGRENCI.BLOGRKODU=OGRENCIDERS.BLOGRKODU) WHERE BLOGRDERSKODU > -1")};
    // GROUP BY must follow the state lines, which still belong to the WHERE clause.
    sql << kurs::statistics::OgrenciDurumSatirlari(Gruplama::Genel, kDurum) << QStringLiteral("GROUP BY OGRETMEN");
    for (auto _ : state) {
        platform::db::Statement q(tr);
        q.setParamCheck(false);
        q.setSql(sql);
        q.execute();
        int n = 0;
        // The groups are fetched to the end, so the time covers the whole result and not just the
        // execute.
        while (q.fetch())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_BareGroupedCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_TeacherTable(benchmark::State& state)
{
    platform::db::Transaction tr(kurulum().db);
    kurs::statistics::Tablo t;
    for (auto _ : state)
        benchmark::DoNotOptimize(t = kurs::statistics::TabloHesapla(tr, Gruplama::Ogretmen, Sinav::Sonuc, kOranlar, kDurum));
    // The teacher's name ends in MOD(:I, 20), 0 to 19, which makes 20 different teachers.
    if (t.satirlar.size() != 20)
        state.SkipWithError("not one row per teacher");
}
BENCHMARK(BM_TeacherTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The overall statistics and the bare count taken in turns.
double genelSirayla()
{
    platform::db::Transaction tr(kurulum().db);
    const QStringList sql = ciplakSayimSorgusu();
    return bench::medianRatioInTurns(
        15, [&] { benchmark::DoNotOptimize(tekSayi(tr, sql)); },
        [&] { benchmark::DoNotOptimize(kurs::statistics::Say(tr, Gruplama::Genel, Sinav::Sonuc, kOranlar, QString(), kDurum)); });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Filling the database here keeps it out of the first benchmark's time.
    kurulum();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.timeOf("BM_BareCount");
    const double overall = reporter.timeOf("BM_OverallStatistics");
    const double bareGrouped = reporter.timeOf("BM_BareGroupedCount");
    const double table = reporter.timeOf("BM_TeacherTable");
    if (bare > 0 && overall > 0)
        std::printf("Overall statistics / bare counting query: %.2f (target at most 1.50)\n", overall / bare);
    if (bareGrouped > 0 && table > 0)
        std::printf("Teacher table (one grouped query) / one grouped count: %.2f (target at most 1.50)\n",
                    table / bareGrouped);
    // Needs no check on the reporter's times: it takes its own measurements, even when a filter
    // left the benchmarks out.
    std::printf("Overall statistics / bare counting query, taken in turns: %.2f (median; target at most 1.50)\n",
                genelSirayla());
    benchmark::Shutdown();
    return 0;
}
