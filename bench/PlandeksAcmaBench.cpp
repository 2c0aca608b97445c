// Opening a layout of many items in the designer: reading the file, taking
// its items in, the windows showing it and the surface painted once. Taken in
// turns against a layout of a tenth of the items, the time per item should
// stay the same (a ratio near 10): a large file opens in seconds, not hours.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "plandeks/DesignSession.h"
#include "plandeks/DocumentFile.h"
#include "plandeks/NesnelerPenceresi.h"
#include "plandeks/RaporF.h"
#include "reportlayout/LayoutFile.h"
#include "TurnsMedian.h"

namespace {

constexpr int kSmall = 2000;
constexpr int kLarge = 20000;

// Items on the detail band and the page, captions in no order, some alike.
QString writeLayoutOf(const QTemporaryDir& dir, int items)
{
    reportlayout::ReportLayout layout;
    layout.page.bandPresent[3] = true;
    layout.bands[3].height = 300;
    for (int i = 0; i < items; ++i) {
        reportlayout::ItemRecord item;
        item.parent = i % 2 ? reportlayout::kPageParent : reportlayout::parentCodeOf(reportlayout::Band::Detay);
        item.left = (i * 37) % 700;
        item.top = (i * 53) % 280;
        item.caption = QStringLiteral("Alan_%1").arg((i * 7919) % items / 2);
        layout.items.append(item);
    }
    const QString path = dir.filePath(QStringLiteral("rapor%1.rap").arg(items));
    reportlayout::writeLayout(path, layout);
    return path;
}

struct Windows {
    plandeks::DesignSession session;
    plandeks::TRaporF surface{session};
    plandeks::TInspectorF inspector{session};
    QImage canvas{1000, 1300, QImage::Format_RGB32};

    void open(const QString& path)
    {
        std::optional<plandeks::LayoutDocument> opened = plandeks::openDocument(session.document(), path, QString());
        if (!opened)
            std::abort();
        session.replace(std::move(*opened));
        surface.canvas()->render(&canvas);
    }
};

void BM_OpenLayout(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeLayoutOf(dir, int(state.range(0)));
    Windows windows;
    for (auto _ : state)
        windows.open(path);
    state.counters["items/s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OpenLayout)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    QTemporaryDir dir;
    const QString small = writeLayoutOf(dir, kSmall);
    const QString large = writeLayoutOf(dir, kLarge);
    Windows windows;
    const double ratio =
        bench::medianRatioInTurns(5, [&] { windows.open(small); }, [&] { windows.open(large); });
    std::printf("%d items / %d items, median of 5 rounds in turns: %.1f (linear: about %d)\n", kLarge, kSmall,
                ratio, kLarge / kSmall);
    benchmark::Shutdown();
    return 0;
}
