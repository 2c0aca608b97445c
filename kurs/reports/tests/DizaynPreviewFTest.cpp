/*
 * Runs whole reports from a place file to their output, with fakes standing in for the printer,
 * the mail program, the printer list and the dialogs. The fixture writes a design and its place
 * file into a temporary installation, and TVnRapor asks the fixture's handlers for data sets,
 * printer and copies. Dialog answers must be queued before outputReportPlace is called, because
 * the dialogs open inside that call. The print sink records its jobs in order and is not emptied
 * within a test, so later expectations count earlier jobs as well.
 */
#include <gtest/gtest.h>

#include <QScreen>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "kurs/reports/output/MailOutput.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "kurs/reports/preview/TextPreview.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/RaporYeriCiktisi.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "kurs/reports/VnRapor.h"
#include "platform/files/PrivateFolder.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace engine = kurs::reports::engine;
namespace hintkey = kurs::reports::hintkey;
namespace output = kurs::reports::output;
namespace preview = kurs::reports::preview;
using kurs::reports::Component;
using kurs::reports::Design;
using kurs::reports::ReportOutput;
using kurs::reports::ReportPlace;
using kurs::reports::outputReportPlace;
using kurs::reports::testing::FakeLauncher;
using kurs::reports::testing::FakePrintSink;
using kurs::reports::testing::pdfPageCount;
using platform::files::InstallRoot;
using platform::ui::ScriptedDialogPresenter;

namespace {

// A text design of 80 columns and 66 lines: one detail line with the name.
Design textListDesign()
{
    Design design = kurs::reports::newDesign(kurs::reports::DesignKind::Text);
    // Component 0 is the marker that makes this a text design; the page follows it.
    Component& page = design.components[1];
    page.setInteger("Width", 80);
    // LISTE is the key under which the fixture offers its student table. The page and the label
    // must both use it, or the run is refused.
    page.setHint(hintkey::DataSet + "=LISTE");
    Component name(kurs::reports::ComponentClass::ZRLabel);
    name.setHint(kurs::reports::hintText({hintkey::DataSet + "=LISTE", hintkey::DataField + "=AD"}));
    // Two columns from the left, which is why the expected printer lines begin with two spaces.
    name.setInteger("Left", 2);
    name.setInteger("Width", 20);
    page.children()[0].addChild(name);
    return design;
}

// Members are destroyed in reverse order, so each scoped registration ends before the fake or form
// it refers to. A new member that uses another one has to be declared after it.
struct DizaynPreviewFTest : ::testing::Test {
    QTemporaryDir dir;
    InstallRoot root{dir.path()};
    kurs::reports::PlainReportHost host{root, QStringLiteral("Dado Kurs Otomasyonu")};
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scopedPresenter{presenter};
    FakePrintSink sink;
    kurs::reports::testing::ScopedPrintSink scopedSink{sink};
    FakeLauncher launcher;
    kurs::reports::testing::ScopedLauncher scopedLauncher{launcher};
    kurs::reports::FakePrinterCatalogue printers;
    kurs::reports::PrinterCatalogue* previousPrinters = nullptr;
    kurs::reports::TDizaynPreviewF previewForm;
    kurs::reports::ScopedReportEngine scopedEngine{previewForm};
    std::unique_ptr<platform::db::MemoryTable> students = engine::testing::studentTable(120); // 3 pages
    // Holds plain pointers, not ownership. A test that replaces students must also store the new
    // pointer here before running a report, since the old table is destroyed by the assignment.
    QHash<QString, platform::db::AbstractDataSet*> dataSets{{QStringLiteral("LISTE"), students.get()}};
    std::unique_ptr<kurs::reports::TVnRapor> service;

    void SetUp() override
    {
        platform::ui::testing::testApplication();
        // Qt's test mode moves the standard locations away from the user's own settings and data.
        QStandardPaths::setTestModeEnabled(true);
        root.ensureFolders();
        printers.names = {QStringLiteral("HP LaserJet"), QStringLiteral("Epson LX-300"),
                          QStringLiteral("PDF")};
        // The current printer is PDF, at index 2, while the place file names the Epson. A job
        // therefore shows by its printer name which of the two was used.
        printers.current = 2;
        // The catalogue is a member of this fixture, so the previous one is kept and put back in
        // TearDown, before the fake is destroyed.
        previousPrinters = kurs::reports::setPrinterCatalogue(&printers);
        service = std::make_unique<kurs::reports::TVnRapor>();
        service->setHost(&host);
        // For an unknown key found is left untouched. That is how a test makes a report ask for
        // data that the host does not have.
        service->OnGetDataSet = [this](QObject*, const QString& key, platform::db::AbstractDataSet*& found) {
            if (dataSets.contains(key))
                found = dataSets.value(key);
        };
        // As the main form answers: the current place file's printer and copies.
        service->OnGetPrinterIndex = [this](QObject*, int& index) {
            // Without a place file the index stays as the caller set it, and the report goes to
            // the current printer.
            if (!host.YaziciAyarDosyasi().isEmpty())
                index = service->PrinterIndexFromIni(host.YaziciAyarDosyasi());
        };
        service->OnGetPrinterCopies = [this](QObject*, int& copies) {
            if (!host.YaziciAyarDosyasi().isEmpty())
                copies = service->CopiesFromIni(host.YaziciAyarDosyasi());
        };
    }
    void TearDown() override { kurs::reports::setPrinterCatalogue(previousPrinters); }

    // A place whose design our own writer put into the installation; the
    // place prints on the Epson with 2 copies.
    ReportPlace placeWith(const Design& design)
    {
        // The file name is fixed, so a second call in the same test replaces the first design.
        // Some tests use this path directly after calling placeWith.
        const QString designFile = root.filePath(InstallRoot::Folder::Reports, QStringLiteral("Liste.arp"));
        kurs::reports::writeDesignFile(designFile, design);
        const QString placeFile =
            root.filePath(InstallRoot::Folder::Ini, QStringLiteral("F_Test_Yazdir.ini"));
        QFile f(placeFile);
        f.open(QIODevice::WriteOnly);
        // The [def] line holds the design's path and its title, separated by a bar; the [*] lines
        // hold the printer and copies that the two handlers read back. The path is written in the
        // local 8-bit encoding.
        f.write("[def]" + designFile.toLocal8Bit() + "|Liste\r\n[*]PRINTER=Epson LX-300\r\n[*]COPY=2\r\n");
        // The second path is the place's default design. No such file is created, so the design
        // has to come from the [def] line.
        return {placeFile, root.filePath(InstallRoot::Folder::DefaultDesigns, QStringLiteral("Yok.arp"))};
    }
    static Design listDesign()
    {
        Design design;
        design.components.push_back(engine::testing::listReport());
        return design;
    }
};

} // namespace

TEST_F(DizaynPreviewFTest, PreviewShowsEveryPageWithThePlacesPrinter)
{
    int pages = 0;
    QRect geometry;
    QRect screenArea;
    // The values are copied out while the window is open, because it cannot be relied on after
    // outputReportPlace returns.
    presenter.answerModal([&](QDialog& dialog) {
        // The cast is valid only while the preview is the window that opens here; a different
        // dialog at this point would be undefined behaviour.
        auto& window = static_cast<preview::TRaporOnizlemeF&>(dialog);
        pages = window.pageCount();
        // It fills the screen's free area even where no window manager maximises it.
        geometry = window.geometry();
        screenArea = window.screen()->availableGeometry();
        return 0;
    });
    ASSERT_TRUE(outputReportPlace(*service, placeWith(listDesign()), ReportOutput::Preview));
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
    // The fixture's 120 students fill three pages.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(geometry, screenArea);
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(DizaynPreviewFTest, PrintSendsEveryPageToThePlacesPrinterWithItsCopies)
{
    ASSERT_TRUE(outputReportPlace(*service, placeWith(listDesign()), ReportOutput::Print));
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].printer, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(sink.sent[0].copies, 2);
    // One entry for each page, holding its first text. The title appears only on the first page,
    // so the second and third begin with the column heading.
    EXPECT_EQ(sink.sent[0].firstTexts,
              QStringList({QStringLiteral("Öğrenci Listesi"), QStringLiteral("Adı"), QStringLiteral("Adı")}));

    // The place's printer was the job's alone: a print without a place takes the current printer.
    service->PrintReport(root.filePath(InstallRoot::Folder::Reports, QStringLiteral("Liste.arp")));
    ASSERT_EQ(sink.sent.size(), 2);
    EXPECT_EQ(sink.sent[1].printer, QStringLiteral("PDF"));
    EXPECT_EQ(sink.sent[1].copies, 1);
}

TEST_F(DizaynPreviewFTest, TheLastLookAtTheReportShowsOnItsPages)
{
    // One report: the handler gets the report itself.
    service->OnBeforeReportPrint = [](QObject*, Component* report) {
        // The first child of the report is its title band, and the first child of that band is the
        // label with the title.
        report->children()[0].children()[0].setText("Caption", QStringLiteral("Sınıf Listesi"));
    };
    ASSERT_TRUE(outputReportPlace(*service, placeWith(listDesign()), ReportOutput::Print));
    ASSERT_EQ(sink.sent.size(), 1);
    EXPECT_EQ(sink.sent[0].firstTexts.value(0), QStringLiteral("Sınıf Listesi"));

    // Several reports: it gets the composite, which holds them in order.
    Design two = listDesign();
    two.components.push_back(engine::testing::listReport(QStringLiteral("Report2")));
    QStringList seen;
    service->OnBeforeReportPrint = [&](QObject*, Component* composite) {
        // The children of the composite are the reports, one level above the bands, so the path to
        // the second title below starts with the report's index.
        for (const Component& report : composite->children())
            seen << report.name();
        composite->children()[1].children()[0].children()[0].setText("Caption",
                                                                     QStringLiteral("Yoklama Listesi"));
    };
    ASSERT_TRUE(outputReportPlace(*service, placeWith(two), ReportOutput::Print));
    // The job of the single report is still recorded, so the composite is the second job. Both of
    // its reports went out together in that one job.
    ASSERT_EQ(sink.sent.size(), 2);
    EXPECT_EQ(seen, QStringList({QStringLiteral("Report1"), QStringLiteral("Report2")}));
    // Two reports of three pages each. Index 3 is the first page of the second report, where the
    // changed title is expected; index 0 shows that the first report was left alone.
    ASSERT_EQ(sink.sent[1].firstTexts.size(), 6);
    EXPECT_EQ(sink.sent[1].firstTexts[0], QStringLiteral("Öğrenci Listesi"));
    EXPECT_EQ(sink.sent[1].firstTexts[3], QStringLiteral("Yoklama Listesi"));
}

TEST_F(DizaynPreviewFTest, PdfHasThePagesOfTheLayout)
{
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    // Answers the save dialog with this path, which is then where the PDF is expected.
    presenter.answerFiles({pdf});
    ASSERT_TRUE(outputReportPlace(*service, placeWith(listDesign()), ReportOutput::Pdf));
    EXPECT_EQ(pdfPageCount(pdf), 3);
}

TEST_F(DizaynPreviewFTest, EMailStartsTheMailProgramWithThePdfKeptUntilTheProgramEnds)
{
    const ReportPlace place = placeWith(listDesign());
    // Queues one answer for the address dialog. It is called before each e-mail output in this
    // test.
    const auto answerAddress = [this] {
        presenter.answerModal([](QDialog& dialog) {
            static_cast<output::TMailSorF&>(dialog).EditEmail->setText(QStringLiteral("veli@ornek.com"));
            return int(platform::ui::mrOk);
        });
    };
    answerAddress();
    ASSERT_TRUE(outputReportPlace(*service, place, ReportOutput::EMail));
    EXPECT_EQ(launcher.program, QStringLiteral("xdg-email"));
    const QString attachment = launcher.attachment();
    // Named by the report's title (its title band), not by its file "Liste.arp".
    EXPECT_EQ(launcher.arguments.mid(0, 3),
              QStringList({QStringLiteral("--utf8"), QStringLiteral("--subject"), QStringLiteral("Öğrenci Listesi")}));
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("Öğrenci Listesi.pdf"));
    // The attachment has a folder of its own directly under the installation's Temp folder.
    const QFileInfo folder(QFileInfo(attachment).absolutePath());
    EXPECT_EQ(folder.absolutePath(), QDir(root.path(InstallRoot::Folder::Temp)).absolutePath());
    // The mask keeps the user, group and other bits and drops Qt's separate owner bits (0x7000).
    // What remains must be read, write and enter for the user and nothing for anyone else.
    EXPECT_EQ(folder.permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(pdfPageCount(attachment), 3); // still there for the mail program after the output returned
    EXPECT_TRUE(service->OutputFile.isEmpty());

    // The next outputs keep it: a mail program may read it only when the message is sent.
    presenter.answerFiles({});
    outputReportPlace(*service, place, ReportOutput::Pdf);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Files), 1);
    answerAddress();
    outputReportPlace(*service, place, ReportOutput::EMail);
    // The same title a second time gives a numbered file name, and the first attachment still has
    // its three pages.
    EXPECT_EQ(QFileInfo(launcher.attachment()).fileName(), QStringLiteral("Öğrenci Listesi (2).pdf"));
    EXPECT_EQ(pdfPageCount(attachment), 3);
    platform::files::removePrivateFolders(); // as at the program's end
    EXPECT_FALSE(QFileInfo::exists(attachment));
}

// A mailed report is named by its title: the design's own title when it has
// one, else the caption of its title band; its file name only without either.
TEST_F(DizaynPreviewFTest, AMailedReportIsNamedByItsTitleNotByItsFile)
{
    // An empty title leaves the property unset, so the caption of the title band decides the name.
    const auto withTitle = [](const QString& reportTitle) {
        Design design = listDesign();
        if (!reportTitle.isEmpty())
            design.components.front().setText("ReportTitle", reportTitle);
        return design;
    };
    Design untitled = listDesign();
    auto& bands = untitled.components.front().children();
    // With the title band erased and no ReportTitle set, only the file name Liste is left.
    bands.erase(bands.begin()); // no title band
    const struct {
        Design design;
        QString subject;
    } cases[] = {
        {withTitle(QStringLiteral("Öğrenci Kartı")), QStringLiteral("Öğrenci Kartı")},
        {withTitle(QString()), QStringLiteral("Öğrenci Listesi")},
        {untitled, QStringLiteral("Liste")},
    };
    // The designs are ordered by falling precedence: own title, title band, file name. Their
    // expected names all differ, so no attachment needs a number added to its name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject.toStdString());
        presenter.answerModal([](QDialog& dialog) {
            static_cast<output::TMailSorF&>(dialog).EditEmail->setText(QStringLiteral("veli@ornek.com"));
            return int(platform::ui::mrOk);
        });
        ASSERT_TRUE(outputReportPlace(*service, placeWith(c.design), ReportOutput::EMail));
        // Argument 2 is the subject, after --utf8 and --subject.
        EXPECT_EQ(launcher.arguments.value(2), c.subject);
        EXPECT_EQ(QFileInfo(launcher.attachment()).completeBaseName(), c.subject);
    }
}

TEST_F(DizaynPreviewFTest, ATextDesignSendsItsBytesRawToThePlacesPrinter)
{
    students = engine::testing::studentTable(2);
    // The old table was destroyed by the line above, so the map must point to the new one before
    // the service asks for LISTE.
    dataSets[QStringLiteral("LISTE")] = students.get();
    ASSERT_TRUE(outputReportPlace(*service, placeWith(textListDesign()), ReportOutput::Print));
    // A text design goes out as raw bytes and not as drawn pages, so the ordinary job list stays
    // empty.
    EXPECT_TRUE(sink.sent.isEmpty());
    ASSERT_EQ(sink.sentRaw.size(), 1);
    const output::RawPrintJob& raw = sink.sentRaw[0];
    EXPECT_EQ(raw.printerName, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(raw.copies, 2);
    // ESC @ resets the printer and ESC C sets the page length in lines, here 66. Two rows follow,
    // and a form feed ends the page. The literal is split before C because C is a hex digit and
    // would be read as part of the \x1B escape.
    EXPECT_EQ(raw.bytes, QByteArray("\x1B@\x1B"
                                    "C") +
                             char(66) + "  Ogrenci 1\r\n  Ogrenci 2\r\n\x0C");

    // The preview shows the lines of each page; no e-mail of a dot-matrix report.
    int previewPages = 0;
    presenter.answerModal([&](QDialog& dialog) {
        previewPages = static_cast<preview::TRaporOnizlemeF&>(dialog).pageCount();
        return 0;
    });
    outputReportPlace(*service, placeWith(textListDesign()), ReportOutput::Preview);
    EXPECT_EQ(previewPages, 1);
    // Still the one job of the direct print: showing the preview sends nothing to the printer.
    EXPECT_EQ(sink.sentRaw.size(), 1);
    outputReportPlace(*service, placeWith(textListDesign()), ReportOutput::EMail);
    // The e-mail request ends with this message, and the mail program is not started.
    EXPECT_EQ(presenter.last().text, QStringLiteral("Dot Matrix raporlar icin email gonderilemez"));
    EXPECT_EQ(launcher.calls, 0);
}

TEST_F(DizaynPreviewFTest, PrintingATextReportsPreviewSendsItsBytesRawAsTheDirectPrintDoes)
{
    students = engine::testing::studentTable(2);
    dataSets[QStringLiteral("LISTE")] = students.get();
    ASSERT_TRUE(outputReportPlace(*service, placeWith(textListDesign()), ReportOutput::Print));
    ASSERT_EQ(sink.sentRaw.size(), 1);
    // Copied out now as the reference for the preview's bytes, which arrive later as a second job.
    const QByteArray direct = sink.sentRaw[0].bytes;

    // Two answers are queued in the order in which the dialogs open. The preview comes first, and
    // its printReport() opens the printer choice while the preview is still open, so swapping the
    // two would give each dialog the wrong answer.
    presenter.answerModal([](QDialog& dialog) {
        static_cast<preview::TRaporOnizlemeF&>(dialog).printReport();
        return 0;
    });
    presenter.answerModal([](QDialog&) { return int(platform::ui::mrOk); }); // the printer choice
    outputReportPlace(*service, placeWith(textListDesign()), ReportOutput::Preview);
    EXPECT_TRUE(sink.sent.isEmpty()); // nothing printed as a picture
    ASSERT_EQ(sink.sentRaw.size(), 2);
    EXPECT_EQ(sink.sentRaw[1].bytes, direct);
    EXPECT_EQ(sink.sentRaw[1].printerName, QStringLiteral("Epson LX-300"));
    EXPECT_EQ(sink.sentRaw[1].copies, 2);
    // The job printed from the preview carries the name of a spool file as well as the bytes.
    EXPECT_FALSE(sink.sentRaw[1].spoolFile.isEmpty());
}

TEST_F(DizaynPreviewFTest, EveryPrintPathSaysAlikeThatTheComputerHasNoPrinter)
{
    // No names and an index of -1 together describe a computer without a printer.
    printers.names.clear();
    printers.current = -1;
    students = engine::testing::studentTable(2);
    dataSets[QStringLiteral("LISTE")] = students.get();
    struct Case {
        const char* what;
        Design design;
        ReportOutput output;
    };
    const Case cases[] = {
        {"graphic print", listDesign(), ReportOutput::Print},
        {"text print", textListDesign(), ReportOutput::Print},
        {"graphic preview", listDesign(), ReportOutput::Preview},
        {"text preview", textListDesign(), ReportOutput::Preview},
    };
    for (const Case& c : cases) {
        // Starts each case with no dialogs recorded from the one before.
        presenter.clear();
        // The preview cases reach the missing printer only when printing is asked for inside the
        // window, so this answer presses print there.
        presenter.answerModal([](QDialog& dialog) {
            static_cast<preview::TRaporOnizlemeF&>(dialog).printReport();
            return 0;
        });
        outputReportPlace(*service, placeWith(c.design), c.output);
        // Only the last message is compared, since a graphic print first asks the longer question
        // checked in the next test.
        EXPECT_EQ(presenter.last().text, QStringLiteral("Bu bilgisayarda yüklü bir yazıcı bulunamadı."))
            << c.what;
    }
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_TRUE(sink.sentRaw.isEmpty());
}

// Printing a picture report on a computer without a printer offers the
// preview, from which the report can be saved as a PDF file; "No" leaves it.
TEST_F(DizaynPreviewFTest, PrintingWithoutAPrinterOffersThePreview)
{
    printers.names.clear();
    printers.current = -1;
    students = engine::testing::studentTable(2);
    dataSets[QStringLiteral("LISTE")] = students.get();
    const QString soru = QStringLiteral("Bu bilgisayarda yüklü bir yazıcı bulunamadı.\r\n"
                                        "Rapor ekranda önizlensin mi? Önizlemeden PDF dosyası olarak kaydedebilirsiniz.");
    // The same design is run once with each answer, and only "Yes" may lead to the preview.
    for (const int cevap : {int(platform::ui::mrYes), int(platform::ui::mrNo)}) {
        presenter.clear();
        presenter.answerMessage(cevap);
        bool onizlendi = false;
        presenter.answerModal([&onizlendi](QDialog& dialog) {
            // A dynamic cast, because the aim is to learn whether the window that opened is the
            // preview. If none opens, the flag keeps the false it is given in each round.
            onizlendi = dynamic_cast<preview::TRaporOnizlemeF*>(&dialog) != nullptr;
            return 0;
        });
        outputReportPlace(*service, placeWith(listDesign()), ReportOutput::Print);
        const auto mesajlar = presenter.shown(ScriptedDialogPresenter::Kind::Message);
        // The question is the only message in either case; after "No" the run ends without a
        // further notice.
        ASSERT_EQ(mesajlar.size(), 1) << cevap;
        EXPECT_EQ(mesajlar[0].text, soru);
        EXPECT_EQ(mesajlar[0].defaultButton, platform::ui::mrYes);
        EXPECT_EQ(onizlendi, cevap == platform::ui::mrYes);
    }
    // Neither answer may send a print job, not even the one that opens the preview.
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST(TextPreviewTest, PrinterBytesBecomeFixedPitchLinesOnePagePerFormFeed)
{
    // A page length of 12 lines, then two pages that each end in a form feed. The last form feed
    // closes the second page and must not open an empty third one.
    const QByteArray bytes = QByteArray("\x1B@\x1B"
                                        "C") +
                             char(12) + "  LISTE\r\n\r\n  Ali\r\n\x0C  Veli\r\n\x0C";
    const std::vector<engine::DisplayPage> pages = preview::textPreviewPages(bytes);
    ASSERT_EQ(pages.size(), 2u);
    const auto texts = [](const engine::DisplayPage& page) {
        QStringList out;
        for (const engine::DisplayItem* item : page.texts())
            out << item->text;
        return out;
    };
    // The blank line between the two texts gives no item of its own, but it keeps its space, which
    // the distance checked below proves.
    EXPECT_EQ(texts(pages[0]), QStringList({QStringLiteral("  LISTE"), QStringLiteral("  Ali")}));
    EXPECT_EQ(texts(pages[1]), QStringList({QStringLiteral("  Veli")}));
    // 12 lines of a sixth of an inch, 10 mm margins; the third line 2 lines below the first.
    EXPECT_NEAR(pages[0].sizeMm.height(), 12 * 25.4 / 6 + 20, 0.01);
    // Two lines of 25.4 / 6 mm each are about 8.47 mm; without the blank line it would be half of
    // that.
    EXPECT_NEAR(pages[0].texts()[1]->rect.top() - pages[0].texts()[0]->rect.top(), 2 * 25.4 / 6, 0.01);
    EXPECT_EQ(pages[0].texts()[0]->font.family, QStringLiteral("Courier New"));
}

TEST_F(DizaynPreviewFTest, AKeyTheHostCannotAnswerRefusesTheRunWithNoOutput)
{
    Design design = listDesign();
    // Band 2 is the detail band, after the title and the column heading.
    Component& detail = design.components[0].children()[2];
    // YOK is not in the fixture's map, so the data set handler leaves the request unanswered. The
    // rest of the report is valid and could be printed, which shows that one missing key stops the
    // whole run.
    detail.addChild(engine::testing::dataText(QStringLiteral("YOK"), QStringLiteral("AD"), 120));
    const ReportPlace place = placeWith(design);
    for (ReportOutput output :
         {ReportOutput::Preview, ReportOutput::Print, ReportOutput::Pdf, ReportOutput::EMail}) {
        presenter.clear();
        // The call returns true although the report is refused, so its result does not tell
        // whether anything was output. The counts below and the fakes show that.
        ASSERT_TRUE(outputReportPlace(*service, place, output));
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1)
            << kurs::reports::outputModeText(output).toStdString();
        EXPECT_EQ(presenter.last().text,
                  QStringLiteral("Bu raporu yazdirmak icin uygun raporlama formunda degilsiniz"));
        // The caption is the title that the fixture gave to the host.
        EXPECT_EQ(presenter.last().caption, QStringLiteral("Dado Kurs Otomasyonu"));
        // Neither a window nor a file dialog was opened, so the refusal comes before the user is
        // asked for an address or a file name.
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0);
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Files), 0);
    }
    EXPECT_TRUE(sink.sent.isEmpty());
    EXPECT_EQ(launcher.calls, 0);
}

// A design with an item no page holds is refused with a message naming the
// item, before anything is shown, printed or sent.
TEST_F(DizaynPreviewFTest, AnItemOutsideThePageRefusesTheRunWithItsMessage)
{
    Design design = listDesign();
    Component far = engine::testing::label(QStringLiteral("Uzak"), 5);
    // The message identifies the item by this name and not by its caption Uzak.
    far.setName(QStringLiteral("UzakEtiket"));
    // An offset of 2e8 mm is 200 km, far beyond any page.
    engine::testing::placeMm(far, 5, 2e8, 40, 4);
    design.components[0].children()[0].addChild(far);
    const ReportPlace place = placeWith(design);
    for (ReportOutput output : {ReportOutput::Preview, ReportOutput::Print}) {
        presenter.clear();
        ASSERT_TRUE(outputReportPlace(*service, place, output));
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1)
            << kurs::reports::outputModeText(output).toStdString();
        EXPECT_EQ(presenter.last().text,
                  QStringLiteral(
                      "Rapor yazdırılamadı: \"UzakEtiket\" öğesinin konumu sayfanın sınırları dışında."));
        // The preview window does not open either, so the position is checked before the first
        // page is shown.
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0);
    }
    EXPECT_TRUE(sink.sent.isEmpty());
}

TEST_F(DizaynPreviewFTest, DbImageSizeIsThatOfTheFirstDataPicture)
{
    Design design = listDesign();
    Component photo(kurs::reports::ComponentClass::QRDBImage, QStringLiteral("Foto"));
    photo.setInteger("Width", 96);
    photo.setInteger("Height", 120);
    design.components[0].children()[0].addChild(photo);
    // Only the design file written here is needed, so the returned place is ignored.
    placeWith(design);
    // Starting at -1 shows that the call really writes both values, since neither expected result
    // is -1.
    int width = -1;
    int height = -1;
    service->DbImageSize(root.filePath(InstallRoot::Folder::Reports, QStringLiteral("Liste.arp")), width,
                         height);
    EXPECT_EQ(width, 96);
    EXPECT_EQ(height, 120);

    // Overwrites the same file with a design that has no data picture. Both sizes must then become
    // 0 and not keep the 96 and 120 of the first call.
    placeWith(listDesign());
    service->DbImageSize(root.filePath(InstallRoot::Folder::Reports, QStringLiteral("Liste.arp")), width,
                         height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}
