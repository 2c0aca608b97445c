// Opening a 300-item design in the built-in designer and painting its stage,
// against the output engine reading the same file and painting the same page,
// in the same run. The designer should stay within 2 times the engine.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/DizaynSahnesi.h"
#include "kurs/reports/designer/TDizaynAnaF.h"
#include "kurs/reports/engine/PageRenderer.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "RatioReporter.h"

namespace designer = kurs::reports::designer;
namespace engine = kurs::reports::engine;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;

namespace {

// tasarim() lays these out 15 to a row, so 300 items make 300 / 15 = 20 rows. A larger count needs
// a taller band as well.
constexpr int kItems = 300;

// One A4 page whose title band holds 300 fixed items: labels, shapes and memos in a grid.
Design tasarim()
{
    Design design = kurs::reports::newDesign(kurs::reports::DesignKind::Graphic);
    // Both names are references into design, so the edits below change the design that is
    // returned. The two front() calls need newDesign to supply a page that already holds a band.
    Component& page = design.components.front();
    Component& band = page.children().front();
    band.setIdentifier("BandType", "rbTitle");
    // The last row starts at 19 * 48 = 912 and ends at 952, so the grid fits within this height.
    band.setInteger("Height", 1000);
    band.setNumbers("Size.Values", {2645.0, 1900.0});
    page.setBoolean("Bands.HasTitle", true);
    page.setBoolean("Bands.HasDetail", false);
    const ComponentClass classes[] = {ComponentClass::QRLabel, ComponentClass::QRShape, ComponentClass::QRMemo};
    for (int i = 0; i < kItems; ++i) {
        // The class follows i % 3, which gives 100 items of each. As 15 is a multiple of 3, a
        // column holds a single class from top to bottom.
        Component item = kurs::reports::prototypeOf(classes[i % 3]);
        const int left = (i % 15) * 47, top = (i / 15) * 48, width = 44, height = 40;
        item.setInteger("Left", left);
        item.setInteger("Top", top);
        item.setInteger("Width", width);
        item.setInteger("Height", height);
        // The order is height, left, top, width. An inch is 254 tenths of a millimetre, so 254 /
        // 96 turns pixels at 96 to the inch into that unit: item 16 has left 47 and top 48, stored
        // as about 124.35 and 127.0.
        item.setNumbers("Size.Values", {height * 254.0 / 96, left * 254.0 / 96, top * 254.0 / 96, width * 254.0 / 96});
        if (item.is(ComponentClass::QRLabel))
            item.setText("Caption", QStringLiteral("Etiket %1").arg(i));
        band.addChild(item);
    }
    return design;
}

// dir must stay declared before path, whose initialiser asks it for the file name. The directory
// and the design file are removed with the fixture.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("yuz.arp"));
    Fixture() { kurs::reports::writeDesignFile(path, tasarim()); }
};

Fixture& fixture()
{
    // Built on the first call, which both benchmarks make before their timed loops, so writing the
    // file is not measured and both read the same one.
    static Fixture f;
    return f;
}

// A4 is 210 by 297 mm, which at 96 pixels to the inch gives 793.7 by 1122.5, rounded up.
const QSize kPagePixels(794, 1123);

void BM_DesignerOpenAndPaint(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        designer::TDizaynAnaF form;
        form.setDosyaYolu(f.path);
        form.show();
        QImage image(kPagePixels, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so it has to be filled before painting. The
        // engine side pays the same cost.
        image.fill(Qt::white);
        QPainter painter(&image);
        form.sahne()->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(kPagePixels)),
                                      form.sahne()->sahneYeri({0}));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        form.belge().setDegisti(false);
        form.close();
    }
}
BENCHMARK(BM_DesignerOpenAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EngineReadAndPaint(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        // The file is read again on each pass, to match the designer, which opens it anew each
        // time.
        const Design design = kurs::reports::readDesignFile(f.path);
        const engine::PreparedReport report = engine::prepareReport(design, nullptr);
        // pages.front() below needs at least one page.
        if (report.pages.empty()) {
            state.SkipWithError("no page");
            break;
        }
        QImage image(kPagePixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The scale is pixels per millimetre, about 3.78, which fits the page to kPagePixels.
        engine::paintPage(report.pages.front(), painter, 96.0 / 25.4);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_EngineReadAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // This has to come before QApplication, which picks its platform plugin when constructed. A
    // value already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("one page of %d items\n", kItems);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double engineTime = reporter.timeOf("BM_EngineReadAndPaint");
    const double designerTime = reporter.timeOf("BM_DesignerOpenAndPaint");
    // The ratio is left out unless both times are positive, which also keeps the division from
    // meeting a zero.
    if (engineTime > 0 && designerTime > 0)
        std::printf("Designer open + paint / engine read + paint: %.2f (target at most 2.00)\n",
                    designerTime / engineTime);
    benchmark::Shutdown();
    return 0;
}
