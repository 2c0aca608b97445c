// Laying out a 1,000-row list report and writing it as PDF, against painting
// the same texts straight onto a PDF writer in the same run. The report path
// should stay within 2 times the bare painting.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "kurs/reports/engine/PdfOutput.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

using kurs::reports::engine::prepareReport;

namespace {

// Lays out a generated list report and saves it as PDF, and compares that with drawing the same
// texts directly. One shared fixture holds the table, the design and a layout prepared in advance,
// whose rectangles tell the direct drawing where each text goes. main builds it before the runs,
// then gets the ratio twice: from the separate benchmark times and from rounds taken in turns.
constexpr int kRows = 1000;

struct Fixture {
    // The host below is given only a bare pointer to this table; being declared first, the table
    // is destroyed after it.
    std::unique_ptr<platform::db::MemoryTable> table = kurs::reports::engine::testing::studentTable(kRows);
    kurs::reports::engine::testing::FakeHost host;
    kurs::reports::Design design;
    QTemporaryDir dir;
    std::vector<kurs::reports::engine::DisplayPage> pages; // for the bare painting: where each text goes

    Fixture()
    {
        host.dataSets.insert(QStringLiteral("LISTE"), table.get());
        design.components.push_back(kurs::reports::engine::testing::listReport());
        pages = prepareReport(design, &host).pages;
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Call it after the timing loop, when the iteration count is final. The library divides the total
// by the time taken: 20 pages in 100 rounds over 4 seconds show as 500 pages/s.
void countPages(benchmark::State& state, size_t pages)
{
    state.counters["pages/s"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

bool reportToPdf(Fixture& f, size_t* pages = nullptr)
{
    // Puts the shared table back on its first row, so that each layout starts from the same place
    // whatever the one before left.
    f.table->first();
    const kurs::reports::engine::PreparedReport report = prepareReport(f.design, &f.host);
    if (pages)
        *pages = report.pages.size();
    return kurs::reports::engine::savePagesAsPdf(report.pages, f.dir.filePath(QStringLiteral("report.pdf")));
}

// The same texts at the same places, drawn with one font and no layout.
void barePdfTexts(Fixture& f)
{
    QPdfWriter writer(f.dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(600);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    // The prepared rectangles are in millimetres: 600 / 25.4 is about 23.6 dots per mm, so a text
    // 10 mm from the left starts at dot 236. With no margins, the origin is the corner of the
    // paper, as these positions need.
    const double dotsPerMm = writer.resolution() / 25.4;
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    for (size_t p = 0; p < f.pages.size(); ++p) {
        // The writer begins with a page already open; a new one before the first would leave it
        // blank.
        if (p > 0)
            writer.newPage();
        for (const kurs::reports::engine::DisplayItem* item : f.pages[p].texts()) {
            const QRectF& r = item->rect;
            painter.drawText(
                QRectF(r.left() * dotsPerMm, r.top() * dotsPerMm, r.width() * dotsPerMm, r.height() * dotsPerMm),
                int(item->alignment), item->text);
        }
    }
}

void BM_ReportLayoutToPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    size_t pages = 0;
    for (auto _ : state) {
        if (!reportToPdf(f, &pages))
            state.SkipWithError("pdf not written");
    }
    countPages(state, pages);
}
BENCHMARK(BM_ReportLayoutToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The layout alone, to tell its share from the PDF writer's.
void BM_ReportLayoutOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.table->first();
        // Keeps the unused result from letting the compiler drop the work.
        benchmark::DoNotOptimize(prepareReport(f.design, &f.host));
    }
}
BENCHMARK(BM_ReportLayoutOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BarePdfWriterTexts(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        barePdfTexts(f);
    countPages(state, f.pages.size());
}
BENCHMARK(BM_BarePdfWriterTexts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The first use of the fixture: it is built here, after the application object and before the
    // timings.
    std::printf("%zu pages of %d rows\n", fixture().pages.size(), kRows);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.timeOf("BM_BarePdfWriterTexts");
    const double report = reporter.timeOf("BM_ReportLayoutToPdf");
    if (bare > 0 && report > 0)
        std::printf("Report layout + PDF / bare PDF writer texts: %.2f (target at most 2.00)\n",
                    report / bare);
    // Taken in turns, a loaded machine weighs on both alike.
    Fixture& f = fixture();
    // The bare painting goes first as the baseline, and the result is printed as report over bare.
    // This runs even when a command-line filter leaves the benchmarks above out.
    const double turns = bench::medianRatioInTurns(15, [&] { barePdfTexts(f); }, [&] { reportToPdf(f); });
    std::printf("Report layout + PDF / bare PDF writer texts, median of 15 rounds in turns: %.2f (target at most "
                "2.00)\n",
                turns);
    benchmark::Shutdown();
    return 0;
}
