/*
 * Drives the preview window and the print output without a person at the screen. PreviewFixture
 * swaps in a scripted dialog presenter, a recording print sink and a fixed printer list; a test
 * scripts the answer to a dialog first, then calls the preview's action and reads what the sink or
 * the presenter recorded. The PrintSinkTest cases work on the real output code instead, with a PDF
 * file, a recording launcher or shell scripts standing in for the printer. The last test renders a
 * prepared list report and saves a picture of the window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>

#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/preview/PrintChoiceDialog.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/ui/testing/TestApplication.h"

namespace engine = kurs::reports::engine;
namespace output = kurs::reports::output;
using kurs::reports::engine::DisplayPage;
using kurs::reports::preview::TRaporOnizlemeF;
using kurs::reports::testing::pdfPageCount;
using platform::ui::ScriptedDialogPresenter;

namespace {

// The page carries a single text item, so the first text recorded by the sink identifies the page.
// The default size is A4 upright, in millimetres.
DisplayPage pageWith(const QString& text, QSizeF sizeMm = {210, 297})
{
    DisplayPage page;
    page.sizeMm = sizeMm;
    kurs::reports::engine::DisplayItem item;
    item.rect = QRectF(20, 20, 100, 10);
    item.text = text;
    page.items.push_back(item);
    return page;
}

std::vector<DisplayPage> threePages()
{
    return {pageWith(QStringLiteral("Birinci")), pageWith(QStringLiteral("İkinci")),
            pageWith(QStringLiteral("Üçüncü"))};
}

// The order of the members matters: each scoped installer is declared after the fake it installs,
// so it is destroyed first and the previous object is back in place before the fake goes away. The
// printer catalogue has no such guard and is swapped by hand in SetUp and TearDown.
struct PreviewFixture : ::testing::Test {
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scopedPresenter{presenter};
    kurs::reports::testing::FakePrintSink sink;
    kurs::reports::testing::ScopedPrintSink scopedSink{sink};
    kurs::reports::FakePrinterCatalogue printers;
    kurs::reports::PrinterCatalogue* previousPrinters = nullptr;

    void SetUp() override
    {
        // Widgets need a running QApplication, so this comes before a test body can build a
        // preview.
        platform::ui::testing::testApplication();
        printers.names = {QStringLiteral("Ofis"), QStringLiteral("Muhasebe")};
        // Makes Ofis the default printer; a test that names Muhasebe can then tell the job's own
        // printer from the default.
        printers.current = 0;
        previousPrinters = kurs::reports::setPrinterCatalogue(&printers);
    }
    void TearDown() override { kurs::reports::setPrinterCatalogue(previousPrinters); }
};

} // namespace

TEST_F(PreviewFixture, PageStepsStayWithinTheReport)
{
    TRaporOnizlemeF preview(threePages(), {});
    EXPECT_EQ(preview.pageText(), QStringLiteral("Sayfa 1 / 3"));
    struct Step {
        void (TRaporOnizlemeF::*action)();
        int expected;
    };
    // The steps run in order on one preview, so each expected index builds on the one before. The
    // first asks for page -1 and stays at 0; the fourth asks for index 3 of three pages and stays
    // at 2.
    const Step steps[] = {{&TRaporOnizlemeF::previousPage, 0}, {&TRaporOnizlemeF::nextPage, 1},
                          {&TRaporOnizlemeF::lastPage, 2},     {&TRaporOnizlemeF::nextPage, 2},
                          {&TRaporOnizlemeF::previousPage, 1}, {&TRaporOnizlemeF::firstPage, 0}};
    for (const Step& step : steps) {
        (preview.*step.action)();
        EXPECT_EQ(preview.pageIndex(), step.expected);
    }
    preview.showPage(1);
    EXPECT_EQ(preview.pageText(), QStringLiteral("Sayfa 2 / 3"));
    // Typing a page number in the page box goes there.
    auto* box = preview.findChild<QSpinBox*>(QStringLiteral("SpinSayfa"));
    ASSERT_TRUE(box);
    // The box counts from 1 and pageIndex() from 0: index 1 shows as 2, and entering 3 leads to
    // index 2.
    EXPECT_EQ(box->value(), 2);
    box->setValue(3);
    EXPECT_EQ(preview.pageIndex(), 2);
}

TEST_F(PreviewFixture, TheTitleNamesTheReportOnce)
{
    const struct {
        const char* report;
        const char* window;
    } cases[] = {
        {"", "Baskı Önizleme"},
        {"Öğrenci Listesi", "Baskı Önizleme - Öğrenci Listesi"},
        {"Baskı Önizleme", "Baskı Önizleme"}, // a custom report's own title
    };
    for (const auto& c : cases) {
        // The window title is the fixed caption plus the report's name, but an empty name adds no
        // dash, and a name equal to the caption is not repeated.
        TRaporOnizlemeF preview(threePages(), {QString::fromUtf8(c.report), {}, 1});
        EXPECT_EQ(preview.windowTitle(), QString::fromUtf8(c.window));
    }
}

TEST_F(PreviewFixture, AReportWithoutPagesShowsPageNought)
{
    TRaporOnizlemeF preview({}, {});
    EXPECT_EQ(preview.pageText(), QStringLiteral("Sayfa 0 / 0"));
    auto* box = preview.findChild<QSpinBox*>(QStringLiteral("SpinSayfa"));
    ASSERT_TRUE(box);
    // text() is what the box displays, including any prefix and suffix, so this checks that the
    // box agrees with pageText() when there is no page to number.
    EXPECT_EQ(box->text(), QStringLiteral("Sayfa 0 / 0"));
}

TEST_F(PreviewFixture, PageDownScrollsThroughAPageBeforeTurningIt)
{
    TRaporOnizlemeF preview(threePages(), {});
    // The preview is a maximised window; without clearing that state the size set next might not
    // be the one shown, and the scroll range depends on it.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1000, 700);
    preview.show();
    // Lets the pending show, resize and layout events run, so that the scroll bar's range is up to
    // date before it is read.
    QCoreApplication::processEvents();
    QScrollBar* bar = preview.scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0); // page width: an A4 page runs below the window
    int presses = 0;
    // The limit of 50 ends the loop if the page never turns; the check on the index below then
    // fails instead of the test hanging.
    while (preview.pageIndex() == 0 && presses < 50) {
        preview.pageDown();
        ++presses;
    }
    // More than one press means that the first only scrolled. The new page must then start at its
    // top, and Page Up from there must land at the bottom of the page before.
    EXPECT_GT(presses, 1);
    EXPECT_EQ(preview.pageIndex(), 1);
    EXPECT_EQ(bar->value(), 0);
    preview.pageUp();
    EXPECT_EQ(preview.pageIndex(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(PreviewFixture, ZoomStepsAndItsLimits)
{
    TRaporOnizlemeF preview(threePages(), {});
    preview.resize(1000, 700);
    // Gives a starting zoom that comes from the window's size, so the steps are checked relative
    // to it. The first manual step also ends the fit.
    preview.fitWholePage();
    const double start = preview.zoom();
    preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), start * 1.25);
    EXPECT_EQ(preview.fit(), TRaporOnizlemeF::Fit::None);
    preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), start);
    // Steps of 1.25 take 20 presses to get from 0.1 to 8.0, since 1.25 to the power 20 is about 87
    // and 80 is needed. 40 presses therefore reach the upper limit from any allowed zoom, and 80
    // are more than enough for the way back.
    for (int i = 0; i < 40; ++i)
        preview.zoomIn();
    EXPECT_DOUBLE_EQ(preview.zoom(), TRaporOnizlemeF::kMaxZoom);
    for (int i = 0; i < 80; ++i)
        preview.zoomOut();
    EXPECT_DOUBLE_EQ(preview.zoom(), TRaporOnizlemeF::kMinZoom);
    // The percent sign stands before the number, as Turkish writes it: 0.1 shows as %10.
    EXPECT_EQ(preview.zoomText(), QStringLiteral("%10"));
}

TEST_F(PreviewFixture, PageWidthFillsTheWindowAndWholePageShowsAllOfIt)
{
    TRaporOnizlemeF preview(threePages(), {});
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1000, 700);
    preview.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.fit(), TRaporOnizlemeF::Fit::PageWidth); // how the preview opens

    // maximumViewportSize() is the room without scroll bars. At page width the vertical bar is
    // needed, so its width is taken off before comparing; the few pixels either way allow for
    // rounding.
    const QSize room = preview.scrollArea()->maximumViewportSize();
    const int bar = preview.scrollArea()->verticalScrollBar()->sizeHint().width();
    const int sheetWidth = preview.canvas()->width();
    EXPECT_LE(sheetWidth, room.width() - bar + 1);
    EXPECT_GE(sheetWidth, room.width() - bar - 3);
    EXPECT_GT(preview.canvas()->height(), room.height()); // an A4 page runs below

    preview.fitWholePage();
    EXPECT_LE(preview.canvas()->width(), room.width() + 1);
    EXPECT_LE(preview.canvas()->height(), room.height() + 1);

    // A fit follows the window's size.
    preview.resize(1400, 900);
    QCoreApplication::processEvents();
    EXPECT_LE(preview.canvas()->height(), preview.scrollArea()->maximumViewportSize().height() + 1);
    // room still holds the viewport of the 700 pixel window. The window grew by 200, so a sheet
    // over 100 pixels taller than the old room shows that the fit was worked out again.
    EXPECT_GT(preview.canvas()->height(), room.height() + 100);
}

TEST_F(PreviewFixture, PrintSendsEveryPageToThePrinterChosenForTheJob)
{
    TRaporOnizlemeF preview(threePages(), {QStringLiteral("Liste"), QStringLiteral("Muhasebe"), 2});
    QString offered;
    int offeredCopies = 0;
    // The function runs in place of the modal dialog: it reads what the dialog offers, changes the
    // copies and returns the button pressed. It has to be set before printReport(), which opens
    // the dialog, and its cast relies on that dialog being the printer choice.
    presenter.answerModal([&](QDialog& dialog) {
        auto& choice = static_cast<kurs::reports::preview::TYaziciSecF&>(dialog);
        offered = choice.printerName();
        offeredCopies = choice.copies();
        choice.SpinKopya->setValue(3);
        return int(platform::ui::mrOk);
    });
    preview.printReport();
    EXPECT_EQ(offered, QStringLiteral("Muhasebe")); // the run's printer, not the default
    EXPECT_EQ(offeredCopies, 2);
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].printer, QStringLiteral("Muhasebe"));
    // The dialog opened with the job's 2 copies, and the 3 entered there must win.
    EXPECT_EQ(sink.sent[0].copies, 3);
    EXPECT_EQ(sink.sent[0].title, QStringLiteral("Liste"));
    EXPECT_EQ(sink.sent[0].firstTexts,
              QStringList({QStringLiteral("Birinci"), QStringLiteral("İkinci"), QStringLiteral("Üçüncü")}));
}

TEST_F(PreviewFixture, PrintCancelledOrWithoutPrintersSendsNothing)
{
    TRaporOnizlemeF preview(threePages(), {});
    presenter.answerModal([](QDialog&) { return int(platform::ui::mrCancel); });
    preview.printReport();
    EXPECT_TRUE(sink.sent.isEmpty());

    // With no printers no answer is scripted for a choice dialog. The count covers both attempts,
    // so cancelling and the empty list together may give only one message.
    printers.names.clear();
    preview.printReport();
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
}

TEST_F(PreviewFixture, AQueueThatRefusesJobsIsToldByThePreview)
{
    kurs::reports::testing::StubPrograms programs;
    programs.add(QStringLiteral("lpstat"), "echo \"Ofis not accepting requests since Thu 17 Dec 2026 -\"");
    output::QtPrintSink system;
    // Replaces the fixture's recording sink with the real one for this test. Being a local, it is
    // undone before the fixture's own guard, so the sinks are restored in reverse order. The
    // lpstat script comes first on the search path and answers for the queue.
    kurs::reports::testing::ScopedPrintSink systemSink(system);
    TRaporOnizlemeF preview(threePages(), {QStringLiteral("Liste"), QStringLiteral("Ofis"), 1});
    presenter.answerModal([](QDialog&) { return int(platform::ui::mrOk); });
    preview.printReport();
    EXPECT_EQ(
        presenter.last().text,
        QStringLiteral("\"Ofis\" yazıcısı şu anda iş kabul etmiyor. Yazıcının kuyruğunu denetleyiniz."));
}

TEST_F(PreviewFixture, AFailedPrintIsReported)
{
    TRaporOnizlemeF preview(threePages(), {});
    // The fake sink then fails with no reason given, so the preview has to fall back on its
    // general message; a refusing queue gives its own text instead.
    sink.result = false;
    presenter.answerModal([](QDialog&) { return int(platform::ui::mrOk); });
    preview.printReport();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Yazdirma esnasında problem oluştu"));
}

TEST_F(PreviewFixture, SaveAsPdfWritesEveryPageToTheChosenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.pdf"));
    TRaporOnizlemeF preview(threePages(), {});
    presenter.answerFiles({path});
    preview.savePdf();
    // pdfPageCount() gives -1 for a file that cannot be opened, so this also proves that the file
    // was written at the chosen path.
    EXPECT_EQ(pdfPageCount(path), 3);
    const auto files = presenter.shown(ScriptedDialogPresenter::Kind::Files);
    ASSERT_EQ(files.size(), 1);

    // Cancelling the dialog writes nothing and says nothing.
    presenter.clear();
    preview.savePdf();
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST(PrintSinkTest, StandardSizesKeepTheirPaperOthersGetTheirOwnName)
{
    EXPECT_EQ(output::pageLayoutFor(pageWith({}, {210, 297})).pageSize().id(), QPageSize::A4);
    // 297 x 210 is A4 lying across: it keeps the standard paper and changes only the orientation,
    // rather than becoming a custom size.
    const QPageLayout landscape = output::pageLayoutFor(pageWith({}, {297, 210}));
    EXPECT_EQ(landscape.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(landscape.orientation(), QPageLayout::Landscape);

    const QPageLayout custom = output::pageLayoutFor(pageWith({}, {140, 240}));
    EXPECT_EQ(custom.pageSize().id(), QPageSize::Custom);
    // The longer side comes first in the name, so a sheet 140 wide and 240 long is 240X140.
    EXPECT_EQ(custom.pageSize().name(), QStringLiteral("VORTELANCF_240X140"));
    EXPECT_NEAR(custom.pageSize().size(QPageSize::Millimeter).width(), 140, 0.01);
    // A custom sheet lying across is named by its paper, length first.
    EXPECT_EQ(output::pageLayoutFor(pageWith({}, {240, 140})).pageSize().name(),
              QStringLiteral("VORTELANCF_240X140"));
}

TEST(PrintSinkTest, PrintedPagesKeepEachPagesPaper)
{
    platform::ui::testing::testApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("yazici.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    // Printing into a PDF file needs no printer and leaves page sizes that can be read back. Two
    // papers in one job show that the layout is set for each page and not once for the job.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const std::vector<DisplayPage> pages{pageWith(QStringLiteral("A4")),
                                         pageWith(QStringLiteral("Fiş"), {140, 240})};
    ASSERT_TRUE(output::printPages(printer, pages));
    EXPECT_EQ(pdfPageCount(path), 2);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Whole points: A4 is 595 x 842, 140 x 240 mm is 397 x 680.
    const QByteArray pdf = file.readAll();
    QStringList boxes;
    // Captures the digits before a decimal point and skips the rest. 140 mm is 396.85 points,
    // which would be read as 396, so 397 is matched only if the file holds the rounded size.
    for (const auto& m : QRegularExpression(QStringLiteral("/MediaBox \\[0 0 (\\d+)[.\\d]* (\\d+)"))
                             .globalMatch(QString::fromLatin1(pdf)))
        boxes.append(m.captured(1) + 'x' + m.captured(2));
    EXPECT_EQ(boxes.join(' ').toStdString(), "595x842 397x680");
}

TEST(PrintSinkTest, RawBytesGoToLpAsAnArgumentListWithTheSpoolFile)
{
    kurs::reports::testing::FakeLauncher launcher;
    kurs::reports::testing::ScopedLauncher scoped(launcher);
    QTemporaryDir dir;
    output::RawPrintJob job;
    // A leading dash, a semicolon and spaces must reach lp unchanged as one argument, which works
    // because the arguments go as a list and not as a command line for a shell.
    job.printerName = QStringLiteral("-Epson; rm x");
    job.copies = 3;
    job.title = QStringLiteral("Senet");
    job.bytes = QByteArray("\x1B@  Ali\r\n\x0C");
    job.spoolFile = dir.filePath(QStringLiteral("rapor.prn"));
    output::QtPrintSink sink;
    ASSERT_TRUE(sink.printRaw(job));
    EXPECT_EQ(launcher.program, QStringLiteral("lp"));
    // The -- ends the options, so what follows is read as a file name. The bytes themselves travel
    // in the spool file, which must still hold them unchanged, control codes included, after the
    // call.
    EXPECT_EQ(
        launcher.arguments,
        QStringList({QStringLiteral("-d"), QStringLiteral("-Epson; rm x"), QStringLiteral("-n"),
                     QStringLiteral("3"), QStringLiteral("-o"), QStringLiteral("raw"), QStringLiteral("-t"),
                     QStringLiteral("Senet"), QStringLiteral("--"), job.spoolFile}));
    QFile spool(job.spoolFile);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    EXPECT_EQ(spool.readAll(), job.bytes);

    // A launcher that reports failure must turn the print result to false, even though the spool
    // file can be written.
    launcher.result = false;
    EXPECT_FALSE(sink.printRaw(job));
}

// The print system's own programs, replaced by scripts: lp and lpstat answer
// as CUPS does for a queue that takes jobs and for one that refuses them.
TEST(PrintSinkTest, AJobTheQueueRefusesIsToldNotTakenForSent)
{
    platform::ui::testing::testApplication();
    struct Case {
        const char* lp;     // the script's body
        const char* lpstat; // the script's body
        bool sent;
        const char* told; // to the user, when not sent
    };
    const Case cases[] = {
        {"exit 0", "echo \"Ofis accepting requests since Thu 17 Dec 2026\"", true, ""},
        {"echo 'lp: Destination \"Ofis\" is not accepting jobs.' >&2; exit 1",
         "echo \"Ofis not accepting requests since Thu 17 Dec 2026 -\"; echo '\treason unknown'", false,
         "\"Ofis\" yazıcısı şu anda iş kabul etmiyor. Yazıcının kuyruğunu denetleyiniz."},
    };
    for (const Case& c : cases) {
        // Built anew for each case: its destructor puts the old search path back, so one case's
        // scripts cannot answer for the next.
        kurs::reports::testing::StubPrograms programs;
        programs.add(QStringLiteral("lp"), c.lp);
        programs.add(QStringLiteral("lpstat"), c.lpstat);
        QTemporaryDir dir;
        output::QtPrintSink sink;

        output::RawPrintJob raw;
        raw.printerName = QStringLiteral("Ofis");
        raw.bytes = "\x1B@  Ali\r\n\x0C";
        raw.spoolFile = dir.filePath(QStringLiteral("rapor.prn"));
        const output::PrintResult rawResult = sink.printRaw(raw);
        // Here the refusal is known from lp's exit code, 1 against 0. The script's text is added
        // to a failure message to show which case broke.
        EXPECT_EQ(rawResult.sent, c.sent) << c.lp;
        if (!c.sent) {
            EXPECT_EQ(
                rawResult.problemText(),
                QStringLiteral("\"Ofis\" yazıcısı işi kabul etmedi. Yazıcının kuyruğunu denetleyiniz."));
        }

        // A graphic job asks the queue first: Qt would drop a refused job without a word.
        if (!c.sent) {
            const std::vector<DisplayPage> pages = threePages();
            output::PrintJob job;
            job.printerName = QStringLiteral("Ofis");
            // The job holds only a pointer to the pages, so they are kept in a local that outlives
            // the print call.
            job.pages = &pages;
            EXPECT_EQ(sink.print(job).problemText(), QString::fromUtf8(c.told));
        }
    }
}

TEST_F(PreviewFixture, PictureOfAListReport)
{
    auto table = engine::testing::studentTable(120);
    engine::testing::FakeHost host;
    // The host is given a bare pointer, so table must stay alive while the report is prepared.
    host.dataSets.insert(QStringLiteral("LISTE"), table.get());
    kurs::reports::Design design;
    design.components.push_back(engine::testing::listReport());
    kurs::reports::engine::PreparedReport report = kurs::reports::engine::prepareReport(design, &host);
    // Stops here if the report is too short, as the picture is taken after turning to the second
    // page.
    ASSERT_GE(report.pages.size(), 2u);

    // Moves the pages into the preview; report.pages is not to be read after this.
    TRaporOnizlemeF preview(std::move(report.pages), {QStringLiteral("Öğrenci Listesi"), {}, 1});
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(1280, 800);
    preview.show();
    QCoreApplication::processEvents();
    preview.nextPage();
    QCoreApplication::processEvents();
    EXPECT_EQ(preview.pageText(), QStringLiteral("Sayfa 2 / 3"));
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(QStringLiteral(KURS_PREVIEW_PICTURE_DIR));
    EXPECT_TRUE(preview.grab().save(QStringLiteral(KURS_PREVIEW_PICTURE_DIR "/preview.png")));
}
