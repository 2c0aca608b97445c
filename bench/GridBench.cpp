// Opening a grid on a 100,000-row list and going to its last row (Ctrl+End),
// against the data set reading the same rows on its own in the same run.
// The grid should stay within 1.5 times the bare read. Both are also set
// against the limit: the same select fetched through Firebird's interface,
// nothing decoded, and the same fetch decoding every value into plain values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include "BenchDatabase.h"
#include "FirebirdFetch.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "RatioReporter.h"

using platform::db::Transaction;

namespace {

// Four benchmarks read the same ordered select from one scratch database: two through
// firebirdFetch, one through a DataSet, one through a grid bound to a DataSet. Each works in its
// own transaction and checks that it got to kRows, so a short read is reported as an error and not
// as a good time. main builds the database first, runs the benchmarks through the reporter, then
// looks their times up by name, so the names in its strings must match the functions.
constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("SELECT * FROM OGRENCI ORDER BY BLOGRKODU");

struct Scratch : bench::BenchDatabase {
    Scratch()
        : bench::BenchDatabase(
              QStringList{
                  QStringLiteral(
                      "CREATE TABLE OGRENCI (BLOGRKODU INTEGER NOT NULL PRIMARY KEY, NUMARA VARCHAR(20),"),
                  QStringLiteral(
                      " ADI VARCHAR(30), SOYADI VARCHAR(30), DOGUMTARIHI DATE, CEPTEL VARCHAR(20),"),
                  QStringLiteral(" SINIFI VARCHAR(15), KAYDISILINDI CHAR(1), BAKIYE NUMERIC(15,2))")},
              QStringList{
                  QStringLiteral("  INSERT INTO OGRENCI VALUES (:I, 'CR' || LPAD(:I, 6, '0'), 'Ad' || :I, "
                                 "'Soyadı' || :I,"),
                  QStringLiteral(
                      "   DATEADD(:I DAY TO DATE '1990-01-01'), '0532 555 ' || MOD(:I, 10000), '10-A',"),
                  QStringLiteral("   MOD(:I, 2), :I * 1.25);")},
              kRows)
    {
    }
};

Scratch& scratch()
{
    static Scratch s;
    return s;
}

// Passing a QStringList picks the overload with the empty row callback. Preparing the statement
// and opening the cursor are part of the time of each pass.
void BM_FirebirdFetchLimit(benchmark::State& state)
{
    Transaction tr(scratch().db);
    for (auto _ : state)
        if (bench::firebirdFetch(tr, QStringList{kSelect}) != kRows)
            state.SkipWithError("row count");
}
BENCHMARK(BM_FirebirdFetchLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FirebirdFetchIntoPlainValues(benchmark::State& state)
{
    Transaction tr(scratch().db);
    // Kept outside the loop: clear() leaves the vector its capacity, so after the first pass it
    // has room for the 900,000 values (100,000 rows of 9 columns).
    std::vector<bench::PlainValue> values;
    for (auto _ : state) {
        if (bench::firebirdFetchDecoded(tr, kSelect, values) != kRows)
            state.SkipWithError("row count");
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_FirebirdFetchIntoPlainValues)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DataSetOpenLast(benchmark::State& state)
{
    Transaction tr(scratch().db);
    platform::db::DataSet ds(tr);
    ds.setSql(kSelect);
    ds.setTableName(QStringLiteral("OGRENCI"));
    for (auto _ : state) {
        ds.open();
        ds.last();
        if (ds.recNo() != kRows)
            state.SkipWithError("row count");
        // Closing is left out of the time, and each pass starts from a closed data set.
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataSetOpenLast)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GridOpenCtrlEnd(benchmark::State& state)
{
    Transaction tr(scratch().db);
    platform::db::DataSet ds(tr);
    ds.setSql(kSelect);
    ds.setTableName(QStringLiteral("OGRENCI"));
    for (auto _ : state) {
        QWidget form;
        form.resize(800, 500);
        platform::db::DataSource source(&ds);
        // The form owns the grid as its Qt parent and deletes it at the end of the pass.
        auto* grid = new kurs::components::TVNRXDBGrid(&form);
        grid->setGeometry(0, 0, 800, 500);
        grid->setFixedCols(1);
        // Bound while the data set is still closed, so what the grid does when the data opens is
        // measured too.
        grid->setDataSource(&source);
        ds.open();
        form.show();
        QCoreApplication::processEvents(); // the first page is painted
        QKeyEvent ctrlEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        // sendEvent delivers straight to the grid and returns when it is handled, so the event may
        // live on the stack.
        QCoreApplication::sendEvent(grid, &ctrlEnd);
        QCoreApplication::processEvents(); // and the last one
        // Model rows count from 0, so the last one is 99,999, where recNo above gives 100,000.
        if (grid->currentIndex().row() != kRows - 1)
            state.SkipWithError("not on the last row");
        state.PauseTiming();
        ds.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GridOpenCtrlEnd)->Unit(benchmark::kMillisecond)->MinTime(2.0);


} // namespace

int main(int argc, char** argv)
{
    // Has to come before QApplication, which chooses its platform plugin when constructed. A value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Filled here so that the first benchmark does not pay for it.
    scratch();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.timeOf("BM_DataSetOpenLast");
    const double grid = reporter.timeOf("BM_GridOpenCtrlEnd");
    // A run with a benchmark filter may leave one of the two out; the check also rules out a
    // division by zero.
    if (bare > 0 && grid > 0)
        std::printf("Grid open + Ctrl+End / data set open + last: %.2f (target at most 1.50)\n", grid / bare);
    bench::printLimitRatios(reporter, "Grid open + Ctrl+End", "BM_GridOpenCtrlEnd", "BM_FirebirdFetchLimit",
                            "BM_FirebirdFetchIntoPlainValues");
    bench::printLimitRatios(reporter, "Data set open + last", "BM_DataSetOpenLast", "BM_FirebirdFetchLimit",
                            "BM_FirebirdFetchIntoPlainValues");
    benchmark::Shutdown();
    return 0;
}
