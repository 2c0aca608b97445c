// Opening a list of 100,000 student-like rows through a DataSet, against
// fetching the same select through the bare Statement in the same run, and
// against the real limit: Firebird's own interface fetching into its message
// buffer (nothing decoded) and the same decoding every value into a plain
// struct. The data set should stay within 1.05 times the struct and 1.25
// times the limit, and take at most 300 bytes per cached row. The
// data set should stay within 1.3 times the bare fetch and keep each cached
// row in well under 1 KiB beyond the row's own data. Both the reopen (after a
// warm-up: the lists are reopened all the time, and a reopen reuses the room
// of the last rows) and the very first open of a new data set (which also
// pays for fresh memory) are held to that.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <unistd.h>
#include <vector>

#include <QDate>
#include <string>

#include "BenchDatabase.h"
#include "FirebirdFetch.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1254.h"

using platform::db::DataSet;
using platform::db::Statement;
using platform::db::Transaction;

namespace {

constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("SELECT * FROM OGRENCI ORDER BY BLOGRKODU");

struct Scratch : bench::BenchDatabase {
    Scratch()
        : bench::BenchDatabase(
              QStringList{
                  QStringLiteral("CREATE TABLE OGRENCI (BLOGRKODU DOUBLE PRECISION NOT NULL PRIMARY KEY,"),
                  QStringLiteral(
                      " NUMARA VARCHAR(20), ADI VARCHAR(30), SOYADI VARCHAR(30), BABAADI VARCHAR(30),"),
                  QStringLiteral(
                      " ANAADI VARCHAR(30), DOGUMYERI VARCHAR(30), DOGUMTARIHI DATE, VATRAPONO VARCHAR(11),"),
                  QStringLiteral(
                      " EVTEL VARCHAR(20), CEPTEL VARCHAR(20), EVADRESI VARCHAR(200), SINIFI VARCHAR(15),"),
                  QStringLiteral(
                      " BOLUMU VARCHAR(20), KAYITTARIHI DATE, KAYDEDEN VARCHAR(20), CINSIYET VARCHAR(10),"),
                  QStringLiteral(" KAYDISILINDI CHAR(1), DONEMI INTEGER, BAKIYE NUMERIC(15,2))")},
              QStringList{
                  QStringLiteral("  INSERT INTO OGRENCI VALUES (:I, 'CR' || LPAD(:I, 6, '0'), 'Ad' || :I, "
                                 "'Soyadı' || :I,"),
                  QStringLiteral(
                      "   'Baba' || :I, 'Ana' || :I, 'İstanbul', DATEADD(:I DAY TO DATE '1990-01-01'),"),
                  QStringLiteral(
                      "   LPAD(:I, 11, '1'), '0212 555 ' || MOD(:I, 10000), '0532 555 ' || MOD(:I, 10000),"),
                  QStringLiteral("   'Atatürk Cad. No: ' || :I || ' Kadıköy', '10-A', 'Sayısal', "
                                 "CURRENT_DATE, 'SYSDBA',"),
                  QStringLiteral("   'Erkek', '0', MOD(:I, 7), :I * 1.25);")},
              kRows)
    {
    }
};

Scratch& scratch()
{
    static Scratch s;
    return s;
}

// One row of the table as a program without a data layer would keep it.
struct PlainRow {
    double kodu = 0;
    std::string numara, adi, soyadi, babaadi, anaadi, dogumyeri;
    QDate dogumtarihi;
    std::string vatrapono, evtel, ceptel, evadresi, sinifi, bolumu;
    QDate kayittarihi;
    std::string kaydeden, cinsiyet, kaydisilindi;
    int donemi = 0;
    qint64 bakiye = 0; // cents
    quint32 nulls = 0; // one bit a column
};

// The select straight through Firebird's interface; decode(buffer, layout) is called for each row.
template <typename Decode> int fbFetch(Transaction& tr, Decode&& decode)
{
    return bench::firebirdFetch(tr, kSelect, [&](const unsigned char* b, const bench::MessageLayout& l) {
        decode(b, l.offset, l.nullOffset);
    });
}

int fetchLimitOnce()
{
    static Transaction tr(scratch().db);
    return fbFetch(tr, [](const unsigned char* b, const auto&, const auto&) { benchmark::DoNotOptimize(b); });
}

void BM_FirebirdFetchLimit(benchmark::State& state)
{
    for (auto _ : state)
        if (fetchLimitOnce() != kRows)
            state.SkipWithError("row count");
}
BENCHMARK(BM_FirebirdFetchLimit)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

int fetchIntoStructsOnce(std::vector<PlainRow>& out)
{
    static Transaction tr(scratch().db);
    {
        out.clear();
        out.reserve(kRows);
        const int rows = fbFetch(tr, [&](const unsigned char* b, const std::vector<unsigned>& off,
                                         const std::vector<unsigned>& nul) {
            PlainRow& r = out.emplace_back();
            auto isNull = [&](size_t c) { return *reinterpret_cast<const short*>(b + nul[c]) != 0; };
            for (size_t c = 0; c < nul.size(); ++c)
                if (isNull(c))
                    r.nulls |= 1u << c;
            auto text = [&](size_t c, std::string& s) {
                if (isNull(c))
                    return;
                const unsigned char* p = b + off[c];
                quint16 len;
                std::memcpy(&len, p, 2);
                s.assign(reinterpret_cast<const char*>(p + 2), len);
            };
            auto date = [&](size_t c) {
                qint32 d = 0;
                std::memcpy(&d, b + off[c], 4);
                return isNull(c) ? QDate() : QDate::fromJulianDay(qint64(d) + 2400001);
            };
            std::memcpy(&r.kodu, b + off[0], 8);
            text(1, r.numara);
            text(2, r.adi);
            text(3, r.soyadi);
            text(4, r.babaadi);
            text(5, r.anaadi);
            text(6, r.dogumyeri);
            r.dogumtarihi = date(7);
            text(8, r.vatrapono);
            text(9, r.evtel);
            text(10, r.ceptel);
            text(11, r.evadresi);
            text(12, r.sinifi);
            text(13, r.bolumu);
            r.kayittarihi = date(14);
            text(15, r.kaydeden);
            text(16, r.cinsiyet);
            // CHAR(1) has no length word.
            if (!isNull(17))
                r.kaydisilindi.assign(reinterpret_cast<const char*>(b + off[17]), 1);
            std::memcpy(&r.donemi, b + off[18], 4);
            std::memcpy(&r.bakiye, b + off[19], 8);
        });
        benchmark::DoNotOptimize(out.data());
        return rows;
    }
}

void BM_FirebirdFetchIntoStructs(benchmark::State& state)
{
    std::vector<PlainRow> out;
    for (auto _ : state)
        if (fetchIntoStructsOnce(out) != kRows)
            state.SkipWithError("row count");
}
BENCHMARK(BM_FirebirdFetchIntoStructs)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

void BM_BareStatementFetch(benchmark::State& state)
{
    static Transaction tr(scratch().db);
    static Statement q(tr);
    q.setSql(kSelect);
    for (auto _ : state) {
        q.execute();
        int rows = 0;
        const int n = q.columnCount();
        while (q.fetch()) {
            for (int c = 0; c < n; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
        if (rows != kRows)
            state.SkipWithError("row count");
    }
}
BENCHMARK(BM_BareStatementFetch)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

// One data set for all runs, as the data modules keep theirs. Closing it
// (dropping the rows) is not part of reading them.
DataSet& reopenedDataSet()
{
    static Transaction tr(scratch().db);
    static DataSet ds(tr);
    return ds;
}

int dataSetReopenOnce()
{
    DataSet& ds = reopenedDataSet();
    ds.setSql(kSelect);
    ds.setTableName(QStringLiteral("OGRENCI"));
    ds.open();
    ds.fetchAll();
    return ds.recordCount();
}

void BM_DataSetOpenFetchAll(benchmark::State& state)
{
    for (auto _ : state) {
        if (dataSetReopenOnce() != kRows)
            state.SkipWithError("row count");
        state.PauseTiming();
        reopenedDataSet().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataSetOpenFetchAll)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

// The first open of a new data set, which also pays for fresh memory: each
// round hands the free heap back to the system first (malloc_trim), so the
// cache's pages are new ones every time, and times the bare fetch in the
// same round. The median of the rounds' ratios evens out a loaded machine.
double firstOpenRatio()
{
    constexpr int kRounds = 7;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        Transaction tr(scratch().db);
        QElapsedTimer t;
        malloc_trim(0);
        t.start();
        {
            Statement q(tr);
            q.setSql(kSelect);
            q.execute();
            const int n = q.columnCount();
            while (q.fetch())
                for (int c = 0; c < n; ++c)
                    benchmark::DoNotOptimize(q.value(c));
        }
        const double bare = double(t.nsecsElapsed());
        malloc_trim(0);
        t.restart();
        {
            DataSet ds(tr);
            ds.setSql(kSelect);
            ds.open();
            ds.fetchAll();
            ratios.push_back(double(t.nsecsElapsed()) / bare);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// Resident memory of this process, in bytes.
double residentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// Bytes of the cache per row, all told; and beyond the values themselves (texts one byte a
// character, as the cache keeps them; numbers and dates 8 bytes), per row. The cache takes its big blocks straight from
// the system, so the larger of the heap's growth (small and mapped blocks)
// and the growth of resident memory counts.
struct RowMemory {
    double total = 0;
    double overhead = 0;
};

RowMemory memoryPerRow()
{
    Transaction tr(scratch().db);
    DataSet ds(tr);
    ds.setSql(kSelect);
    ds.prepareFields();
    qint64 payload = 0;
    {
        Statement q(tr);
        q.setSql(kSelect);
        q.execute();
        while (q.fetch()) {
            for (int c = 0; c < q.columnCount(); ++c) {
                const QVariant v = q.value(c);
                if (v.isNull())
                    continue;
                payload += v.typeId() == QMetaType::QString ? v.toString().size() : 8;
            }
        }
    }
    malloc_trim(0);
    const struct mallinfo2 before = mallinfo2();
    const double residentBefore = residentBytes();
    ds.open();
    ds.fetchAll();
    const struct mallinfo2 after = mallinfo2();
    const double heap = double(after.uordblks + after.hblkhd) - double(before.uordblks + before.hblkhd);
    const double resident = residentBytes() - residentBefore;
    const double used = std::max(heap, resident);
    return RowMemory{used / kRows, (used - double(payload)) / kRows};
}


} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    scratch();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double limit = reporter.timeOf("BM_FirebirdFetchLimit");
    const double structs = reporter.timeOf("BM_FirebirdFetchIntoStructs");
    const double bare = reporter.timeOf("BM_BareStatementFetch");
    const double set = reporter.timeOf("BM_DataSetOpenFetchAll");
    if (limit > 0 && set > 0)
        std::printf("Reopened DataSet / Firebird fetch, nothing decoded: %.2f (target at most 1.25)\n",
                    set / limit);
    if (structs > 0 && set > 0)
        std::printf("Reopened DataSet / Firebird fetch into plain structs: %.2f (target at most 1.05)\n",
                    set / structs);
    if (bare > 0 && set > 0)
        std::printf("Reopened DataSet / bare fetch: %.2f (target at most 1.30)\n", set / bare);
    // The same two ratios again as medians of rounds taken in turns, so that
    // a loaded machine weighs on both sides alike.
    {
        std::vector<PlainRow> out;
        const auto closeSet = [] { reopenedDataSet().close(); };
        const auto reopen = [] { benchmark::DoNotOptimize(dataSetReopenOnce()); };
        std::printf("Reopened DataSet / Firebird fetch, nothing decoded: %.2f (median of rounds taken in "
                    "turns)\n",
                    bench::medianRatioInTurns(
                        15, [] { benchmark::DoNotOptimize(fetchLimitOnce()); }, reopen, closeSet));
        std::printf("Reopened DataSet / Firebird fetch into plain structs: %.2f (median of rounds taken in "
                    "turns)\n",
                    bench::medianRatioInTurns(
                        15, [&] { benchmark::DoNotOptimize(fetchIntoStructsOnce(out)); }, reopen, closeSet));
    }
    std::printf("First open of a new DataSet / bare fetch: %.2f (median of rounds; target at most 1.30)\n",
                firstOpenRatio());
    const RowMemory mem = memoryPerRow();
    std::printf("Cache memory per row: %.0f bytes (target at most 300)\n", mem.total);
    std::printf("Cache overhead per row beyond the values: %.0f bytes (target under 1024)\n", mem.overhead);
    benchmark::Shutdown();
    return 0;
}
