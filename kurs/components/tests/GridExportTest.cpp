/*
 * Follows a grid export from a plain table of texts to the finished file and the program that
 * opens it. The first tests feed hand-made tables to the HTML and workbook builders and hand-made
 * program finders to the spreadsheet opener. The fixture tests then run the whole export on a grid
 * over a memory table, checking the file, the cursor, the progress bar and the messages. The file
 * opener is a global setting, so tests put a recorder in its place before exporting and restore
 * the former one afterwards; otherwise a real program would start.
 */
#include "kurs/components/grid/GridExport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNProgress.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/PrivateFolder.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::components::ExportGridToExcel;
using kurs::components::ExportGridToHtml;
using kurs::components::GridAlignment;
using kurs::components::GridExportTable;
using kurs::components::TVNProgress;
using kurs::components::gridHtmlFileBytes;
using kurs::components::openInSpreadsheet;
using platform::db::FieldType;

namespace {

// Names, a note with a line break and quotes, an amount right-aligned, an
// empty cell and the three characters HTML must escape.
GridExportTable tinyTable()
{
    GridExportTable t;
    t.columns = {{QStringLiteral("Adı Soyadı"), GridAlignment::Left},
                 {QStringLiteral("Not"), GridAlignment::Left},
                 {QStringLiteral("Tutar"), GridAlignment::Right}};
    // The quotes, the CR LF pair and the null text are there because the HTML export treats each
    // of them in its own way, as the byte comparison shows.
    t.rows = {{QStringLiteral("Ali \"Can\""), QStringLiteral("satır1\r\nsatır2"), QStringLiteral("1.234,50")},
              {QStringLiteral("<&>"), QString(), QStringLiteral("-5,00")}};
    return t;
}

const QByteArray kStyleLine = "<STYLE TYPE=\"TEXT/CSS\"> TD {HEIGHT:12PX;FONT-FAMILY:TAHOMA;FONT-SIZE:12PX;"
                              "BORDER-RIGHT:#000000 1px Solid;BORDER-BOTTOM:#000000 1px Solid}  .ALIGNRIGHT "
                              "{TEXT-ALIGN : RIGHT} .ALIGNCENTER {TEXT-ALIGN:CENTER} </STYLE>\r\n";
const QByteArray kTableLine =
    "<TABLE BORDER= \"0\" CELLSPACING=\"0\" CELLPADDING=\"3\" style=\"BORDER-LEFT:#000000 "
    "1px Solid;BORDER-TOP:#000000 1px Solid\">\r\n";

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker text, so a comparison fails visibly instead of
    // matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(GridExport, HtmlFileOfTinyTableByteForByteDeclaresItsCodePage)
{
    // The bytes are Windows-1254, where \xFD is the dotless i. Quotes vanish, a space becomes
    // &nbsp without a semicolon, and the line break inside the note stays as it is. The empty cell
    // is filled with &nbsp.
    const QByteArray expected =
        "<HTML>\r\n"
        "<meta charset=\"windows-1254\">\r\n" +
        kStyleLine +
        "<title>Rapor</title>\r\n"
        "<BODY>\r\n" +
        kTableLine +
        "<TR style=\"BACKGROUND=silver; color:black\"><TD><strong>Ad\xFD&nbspSoyad\xFD</strong></TD>"
        "<TD><strong>Not</strong></TD><TD><strong>Tutar</strong></TD></TR>\r\n"
        "<TR><TD>Ali&nbspCan</TD><TD>sat\xFDr1\r\nsat\xFDr2</TD><TD class=ALIGNRIGHT>1.234,50</TD></TR>\r\n"
        "<TR><TD>&lt;&amp;&gt;</TD><TD>&nbsp</TD><TD class=ALIGNRIGHT>-5,00</TD></TR>\r\n"
        "</TABLE> </BODY> </HTML>\r\n";
    EXPECT_EQ(gridHtmlFileBytes(tinyTable(), false), expected);
}

struct CellCase {
    const char* text;
    GridAlignment alignment;
    const char* htmlCell;
};

// The one record line of a one-record table: the line before the closing one.
QString htmlRecordLine(const GridExportTable& t)
{
    const QStringList lines = kurs::components::gridHtmlLines(t, false);
    // value() returns an empty string for an index out of range, so a result with too few lines
    // fails the comparison instead of stopping the run.
    return lines.value(lines.size() - 2);
}

TEST(GridExport, CellsOfTheHtmlExport)
{
    // An empty or blank cell loses its alignment class even in a right-aligned or centred column.
    // Left alignment writes no class at all, and a lone CR or LF passes through unchanged.
    const CellCase cases[] = {
        {"", GridAlignment::Right, "<TD>&nbsp</TD>"},
        {" ", GridAlignment::Center, "<TD>&nbsp</TD>"},
        {"a b", GridAlignment::Center, "<TD class=ALIGNCENTER>a&nbspb</TD>"},
        {"\"x\"", GridAlignment::Left, "<TD>x</TD>"},
        {"a\rb\nc", GridAlignment::Left, "<TD>a\rb\nc</TD>"},
        {"1 < 2 & 3", GridAlignment::Right, "<TD class=ALIGNRIGHT>1&nbsp&lt;&nbsp2&nbsp&amp;&nbsp3</TD>"},
    };
    for (const CellCase& c : cases) {
        GridExportTable t;
        // One column and one record put the whole result in a single line, so the expected cell
        // only needs the row tags around it.
        t.columns = {{QStringLiteral("T"), c.alignment}};
        t.rows = {{QString::fromUtf8(c.text)}};
        EXPECT_EQ(htmlRecordLine(t),
                  QStringLiteral("<TR>") + QString::fromUtf8(c.htmlCell) + QStringLiteral("</TR>"))
            << c.text;
    }
}

TEST(GridExport, AzeriExportsAreUnicodeWithTheirCharset)
{
    GridExportTable t;
    // The Azeri flag turns ~ into the capital schwa and ! into the small one, in titles and values
    // alike: "~!" becomes U+018F U+0259.
    t.columns = {{QStringLiteral("~!"), GridAlignment::Left}};
    // The workbook takes its records from the typed values, not from the text rows that the HTML
    // tests fill.
    t.values = {{platform::sheet::Cell::fromText(QStringLiteral("a~"))}};
    const platform::sheet::Sheet& sheet = kurs::components::gridWorkbook(t, true).sheets.at(0);
    // Cells are counted from 1 and the titles take row 1, so the first record is in row 2.
    EXPECT_EQ(sheet.cell(1, 1).text, QString::fromUtf8("\u018F\u0259"));
    EXPECT_EQ(sheet.cell(2, 1).text, QString::fromUtf8("a\u018F"));
    const QByteArray html = gridHtmlFileBytes(t, true);
    EXPECT_TRUE(html.startsWith("<HTML>\r\n<meta charset=\"utf-8\">\r\n")) << html.left(40).toStdString();
    // These are the UTF-8 bytes of the same two letters, which shows that the bytes agree with the
    // declared charset.
    EXPECT_TRUE(html.contains("<strong>\xC6\x8F\xC9\x99</strong>"));
}

// Installs a recording opener for one test.
class OpenerScope {
  public:
    // The recorder is declared before m_previous and so is constructed before its address is
    // handed out. Swapping the two members would install an opener that does not exist yet.
    OpenerScope() : m_previous(platform::ui::setFileOpener(&recorder)) {}
    // This body runs before the members are destroyed, so the global opener does not point at a
    // dead recorder. Nested scopes must end in reverse order, as local variables do.
    ~OpenerScope() { platform::ui::setFileOpener(m_previous); }
    platform::ui::RecordingFileOpener recorder;

  private:
    platform::ui::FileOpener* m_previous;
};

TEST(GridExport, SpreadsheetOpenedThroughAnArgumentList)
{
    // The space and the semicolon would split this path if it went through a command line; as an
    // element of an argument list it must arrive whole.
    const QString file = QStringLiteral("/tmp/a b;rm -rf x/Temp1.txt");
    struct Case {
        QString found;   // the program name the finder knows
        QString program; // expected program ("" = the desktop's opener)
        QStringList arguments;
    };
    // The first program takes the file alone, while libreoffice needs --calc before it. When
    // nothing is found, the file itself is the requested path and the argument list is empty.
    const Case cases[] = {
        {QStringLiteral("localc"), QStringLiteral("/opt/lo/localc"), {file}},
        {QStringLiteral("libreoffice"),
         QStringLiteral("/opt/lo/libreoffice"),
         {QStringLiteral("--calc"), file}},
        {QString(), QString(), {}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the request count at one.
        OpenerScope scope;
        // The finder knows just the one name of its case. In the last case that name is null,
        // which equals no real program name, so each search fails.
        const auto finder = [&c](const QString& name) {
            return name == c.found ? QStringLiteral("/opt/lo/") + name : QString();
        };
        EXPECT_TRUE(openInSpreadsheet(file, {}, finder));
        ASSERT_EQ(scope.recorder.requests.size(), 1);
        const auto& request = scope.recorder.requests.first();
        EXPECT_EQ(request.path, c.program.isEmpty() ? file : c.program) << c.found.toStdString();
        EXPECT_EQ(request.arguments, c.arguments) << c.found.toStdString();
    }

    // Without a spreadsheet program the desktop's opener's failure is handed on.
    OpenerScope scope;
    // The recorder now reports that opening failed, which must reach the caller through the last
    // argument, exactly once.
    scope.recorder.result = false;
    int failures = 0;
    openInSpreadsheet(
        file, {}, [](const QString&) { return QString(); }, [&failures] { ++failures; });
    EXPECT_EQ(failures, 1);
}

TEST(GridExport, SpreadsheetOfTheGivenFolderComesFirst)
{
    QTemporaryDir folder;
    QFile scalc(folder.filePath(QStringLiteral("scalc")));
    ASSERT_TRUE(scalc.open(QIODevice::WriteOnly));
    scalc.close();
    // The file is empty and is not run, but it carries the execute bit as a program would.
    scalc.setPermissions(scalc.permissions() | QFileDevice::ExeOwner);
    OpenerScope scope;
    // This finder claims to know each name it is asked for, so a result from the temporary folder
    // proves that the folder was tried before the finder.
    const auto finder = [](const QString& name) { return QStringLiteral("/opt/lo/") + name; };

    EXPECT_TRUE(openInSpreadsheet(QStringLiteral("/tmp/Temp1.txt"), folder.path(), finder));

    ASSERT_EQ(scope.recorder.requests.size(), 1);
    EXPECT_EQ(scope.recorder.requests.first().path, QFileInfo(scalc).absoluteFilePath());
    EXPECT_EQ(scope.recorder.requests.first().arguments, QStringList{QStringLiteral("/tmp/Temp1.txt")});
}

// A grid over a memory table with a hidden column between two shown ones;
// the columns after them are hidden until a test shows them.
class GridExportGridTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The fields cover the kinds of value an export must tell apart: texts, a formatted
        // amount, digits kept as text, an integer and a formatted date.
        table.addField(QStringLiteral("ADI"), FieldType::String, 30);
        table.addField(QStringLiteral("GIZLI"), FieldType::String, 10);
        table.addField(QStringLiteral("TUTAR"), FieldType::Float)->setDisplayFormat(QStringLiteral(",0.00"));
        table.addField(QStringLiteral("TELEFON"), FieldType::String, 15);
        table.addField(QStringLiteral("ADET"), FieldType::Integer);
        table.addField(QStringLiteral("TARIH"), FieldType::Date)
            ->setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
        table.addField(QStringLiteral("NOTU"), FieldType::String, 40);
        table.open();
        // The first record fills each field. The later ones mix null values, an empty text, a zero
        // and a negative amount, so that blank and zero can be told apart in the result.
        table.appendRecord({QStringLiteral("Ayşe <A&B>"), QStringLiteral("gizli"), 1234.5,
                            QStringLiteral("05321234567"), 3, QDate(2026, 3, 5),
                            QStringLiteral("ön\tkayıt")});
        table.appendRecord({QStringLiteral("Veli"), QStringLiteral("x"), QVariant(),
                            QStringLiteral("0212 555 00 11"), QVariant(), QVariant(),
                            QStringLiteral("\"VIP\"")});
        table.appendRecord({QStringLiteral("Şule"), QStringLiteral("y"), -5.0, QString(), 0,
                            QDate(1999, 12, 31), QVariant()});
        // Appending leaves the cursor at the end, so it goes back to the first record before a
        // test starts.
        table.first();
        form.resize(400, 300);
        grid = new kurs::components::TVNRXDBGrid(&form);
        grid->setDataSource(&source);
        grid->Columns().Clear();
        grid->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"));
        // The hidden column sits between two shown ones, so an export that counted columns without
        // skipping it would put the amount in the wrong place.
        grid->Columns().Add(QStringLiteral("GIZLI"), QStringLiteral("Gizli"))->setVisible(false);
        grid->Columns().Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
        for (const char* name : {"TELEFON", "ADET", "TARIH", "NOTU"})
            grid->Columns().Add(QString::fromLatin1(name), QString::fromLatin1(name))->setVisible(false);
        bar = new QStatusBar(&form);
        bar->setGeometry(0, 270, 400, 22);
        bar->addWidget(new QLabel(QStringLiteral("Kayıt"), bar));
        // The progress bar takes its maximum from this second label. It says 2 although the table
        // has three records, so a test can tell which of the two numbers was used.
        bar->addWidget(new QLabel(QStringLiteral("2"), bar));
        grid->setStatusBar(bar);
        form.show();
    }

    // Members are destroyed in reverse order: the form goes first and takes the grid and the bar
    // with it, then the source, then the table. The grid therefore does not outlive the data it
    // points to.
    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    // The form owns the grid and the status bar as its children; these pointers must not be
    // deleted.
    kurs::components::TVNRXDBGrid* grid = nullptr;
    QStatusBar* bar = nullptr;
    QTemporaryDir dir;
};

// The cells of the first sheet as another program reads them (openpyxl):
// one line per row, cells joined by " | ", each "type:value" and, for a
// formatted cell, "{format}"; empty cells are "".
QStringList readBack(const QString& path)
{
    // With -c Python puts "-c" in sys.argv[0], so the file's path is argv[1]. Tabs are written as
    // a visible mark so that they show up in a failed comparison.
    static const char* const script = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        if cell.value is None:
            cells.append("")
            continue
        text = type(cell.value).__name__ + ":" + str(cell.value)
        if cell.number_format != "General":
            text += "{" + cell.number_format + "}"
        cells.append(text)
    print(" | ".join(cells).replace("\t", "<tab>"))
)";
    // Debian's own Python, which the python3-openpyxl package serves.
    const QString debianPython = QStringLiteral("/usr/bin/python3");
    QProcess python;
    python.start(QFileInfo::exists(debianPython) ? debianPython : QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // A start that fails, a run over 60 seconds and an error exit all end here. The error output
    // is returned as the only line, so the comparison that fails also shows the reason.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {QStringLiteral("python3 with openpyxl failed: ") +
                QString::fromUtf8(python.readAllStandardError())};
    // The empty part after the last line feed is dropped. A row of several empty cells survives,
    // because its separators are still there.
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST_F(GridExportGridTest, SpreadsheetExportIsReadBackWithItsTextsNumbersAndDates)
{
    OpenerScope scope;
    // GIZLI is not in this list and stays hidden, so neither its title nor its values may appear
    // in the file.
    for (const char* name : {"TELEFON", "ADET", "TARIH", "NOTU"})
        grid->Columns().ColumnByField(QString::fromLatin1(name))->setVisible(true);
    int afterScrolls = 0;
    table.afterScroll = [&afterScrolls](platform::db::AbstractDataSet&) { ++afterScrolls; };
    table.next(); // the user is on Veli's row
    // The move made by the test itself must not count, only what the export causes.
    afterScrolls = 0;

    const QString path = ExportGridToExcel(*grid, dir.filePath(QStringLiteral("Temp")), 1);

    ASSERT_FALSE(path.isEmpty());
    // The phone number stays text and keeps its leading zero. The display format ,0.00 arrives as
    // #,##0.00, and whole amounts are read as int, hence int:-5. Null values give empty cells,
    // while the integer 0 stays a number.
    EXPECT_EQ(readBack(path),
              QStringList({
                  "str:Adı | str:Tutar | str:TELEFON | str:ADET | str:TARIH | str:NOTU",
                  "str:Ayşe <A&B> | float:1234.5{#,##0.00} | str:05321234567 | int:3 | "
                  "datetime:2026-03-05 00:00:00{dd.mm.yyyy} | str:ön<tab>kayıt",
                  "str:Veli |  | str:0212 555 00 11 |  |  | str:\"VIP\"",
                  "str:Şule | int:-5{#,##0.00} |  | int:0 | datetime:1999-12-31 00:00:00{dd.mm.yyyy} | ",
              }));
    EXPECT_EQ(table.recNo(), 2); // the grid stays on the user's row
    ASSERT_EQ(scope.recorder.requests.size(), 1);
    // What is opened depends on the machine: an installed spreadsheet program gets the file as its
    // last argument, the desktop's opener gets no arguments. Both are accepted.
    EXPECT_TRUE(scope.recorder.requests.first().arguments.isEmpty() ||
                scope.recorder.requests.first().arguments.last() == QDir::toNativeSeparators(path));
    EXPECT_EQ(afterScrolls, 1); // detached while reading, called once after
    EXPECT_TRUE(bar->findChildren<TVNProgress*>().isEmpty());
}

TEST_F(GridExportGridTest, ExportsGoToAPrivateFolderAndNeverRewriteAnOpenFile)
{
    OpenerScope scope;
    const QString temp = dir.filePath(QStringLiteral("Temp"));
    const QString first = ExportGridToExcel(*grid, temp, 1);
    const QString second = ExportGridToExcel(*grid, temp, 1);
    const QString html = ExportGridToHtml(*grid, temp);

    // The folder is taken from the first export, and the later paths are compared with it, so all
    // three must share it.
    const QFileInfo folder(QFileInfo(first).absolutePath());
    EXPECT_EQ(folder.absolutePath(), QDir(temp).absolutePath());
    // Qt keeps each set of rights in one hex digit. The mask 0x0777 drops the owner digit and
    // keeps user, group and others, so the result also proves that group and others have no
    // rights.
    EXPECT_EQ(folder.permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(QDir(temp).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{folder.fileName()});
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("Liste.xlsx"));
    // The number is added because Liste.xlsx is already there. The HTML file has another suffix,
    // so it keeps the plain name.
    EXPECT_EQ(second, folder.filePath() + QStringLiteral("/Liste (2).xlsx"));
    EXPECT_EQ(html, folder.filePath() + QStringLiteral("/Liste.html"));
    EXPECT_EQ(readBack(first), readBack(second));
    // The private folder goes with all its files, so no exported path may be used after this call.
    platform::files::removePrivateFolders(); // as at the program's end
    EXPECT_FALSE(QFileInfo::exists(folder.filePath()));
}

TEST_F(GridExportGridTest, AnExportThatCannotBeWrittenIsTold)
{
    OpenerScope scope;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scopedPresenter{presenter};
    // A plain file stands where the export needs a folder, so no folder can be made below it and
    // writing must fail.
    QFile notAFolder(dir.filePath(QStringLiteral("Temp")));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();

    EXPECT_TRUE(ExportGridToExcel(*grid, notAFolder.fileName(), 1).isEmpty());
    ASSERT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_TRUE(presenter.last().text.startsWith(QStringLiteral("Dosya yazılamadı: ")))
        << presenter.last().text.toStdString();
    // After a failed write there is no file to show, so the opener must not be asked.
    EXPECT_TRUE(scope.recorder.requests.isEmpty());
}

// No program for the page: the opener refuses at once, or the desktop's
// opener (a script standing for xdg-open) ends with "nothing can open it".
TEST_F(GridExportGridTest, AnHtmlExportNoProgramOpensTellsWhereTheFileIs)
{
    QTemporaryDir programs;
    QFile opener(programs.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    const QString asked = programs.filePath(QStringLiteral("asked.txt"));
    // The script stores its first argument without a line feed, so the stored bytes can be
    // compared with the path directly. It then ends with code 3, which must be taken as a failure
    // to open.
    opener.write("#!/bin/sh\nprintf '%s' \"$1\" > '" + QFile::encodeName(asked) +
                 "'\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    opener.close();
    opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes in front, so it is found before an xdg-open of the system, and the
    // other programs stay within reach.
    qputenv("PATH", QFile::encodeName(programs.path()) + ':' + path);
    // The guard restores PATH even when an ASSERT leaves the test early; later tests in the same
    // process would otherwise find the script.
    const auto pathBack = qScopeGuard([&path] { qputenv("PATH", path); });

    for (const bool desktop : {false, true}) {
        platform::ui::ScriptedDialogPresenter presenter;
        platform::ui::ScopedDialogPresenter scopedPresenter{presenter};
        platform::ui::RecordingFileOpener refusing;
        refusing.result = false;
        // A null opener brings the desktop's own opener into play, which starts the script. The
        // other round uses the recorder that refuses at once.
        platform::ui::FileOpener* previous = platform::ui::setFileOpener(desktop ? nullptr : &refusing);
        // Declared after the recorder, this guard runs before the recorder is destroyed, so the
        // former opener is back in time.
        const auto openerBack = qScopeGuard([previous] { platform::ui::setFileOpener(previous); });

        const QString file = ExportGridToHtml(*grid, dir.filePath(QStringLiteral("Temp")));
        // The desktop's opener answers when it ends; the guard only keeps a broken run from hanging.
        QDeadlineTimer guard(60000);
        // The script's end is reported through the event loop, so events must be processed until
        // the message comes. In the refusing round the message may already be there, and the loop
        // is skipped.
        while (presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message) == 0 &&
               !guard.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

        ASSERT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 1) << desktop;
        // The text must name the file and warn that its folder is deleted when the program closes,
        // since the user now has to fetch the file by hand.
        EXPECT_EQ(presenter.last().text,
                  QStringLiteral("Dosyayı açacak bir program bulunamadı. Dosya şuraya kaydedildi:\n") + file +
                      QStringLiteral("\nProgram kapanınca bu klasör silinir; dosyayı saklamak için başka bir yere "
                                     "kopyalayınız."));
        if (desktop) {
            EXPECT_EQ(readAll(asked), QFile::encodeName(file)); // the desktop's opener was asked
        }
    }
}

TEST_F(GridExportGridTest, HtmlExportRightAlignsTheAmountAndOpensTheBrowser)
{
    OpenerScope scope;
    const QString path = ExportGridToHtml(*grid, dir.filePath(QStringLiteral("Temp")));

    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Liste.html"));
    const QByteArray html = readAll(path);
    // The literal is split after \xFE because the following e is a hex digit and would be read as
    // part of the escape. Veli's null amount gives &nbsp without the right-aligned class.
    EXPECT_TRUE(html.contains("<TD><strong>Ad\xFD</strong></TD><TD><strong>Tutar</strong></TD></TR>\r\n"
                              "<TR><TD>Ay\xFE"
                              "e&nbsp&lt;A&amp;B&gt;</TD><TD class=ALIGNRIGHT>1.234,50</TD></TR>\r\n"
                              "<TR><TD>Veli</TD><TD>&nbsp</TD></TR>\r\n"))
        << html.toStdString();
    ASSERT_EQ(scope.recorder.requests.size(), 1);
    // The page itself is the requested path and there are no arguments, so the choice of browser
    // is left to the desktop.
    EXPECT_EQ(scope.recorder.requests.first().path, path);
    EXPECT_TRUE(scope.recorder.requests.first().arguments.isEmpty());
}

TEST_F(GridExportGridTest, ProgressBarOnTheStatusBarWhileReading)
{
    OpenerScope scope;
    struct Seen {
        bool found = false;
        QRect geometry;
        double max = -1;
        double position = -1;
        QString statement;
    } seen;
    // Fires in the first pause for events, after the first record.
    QTimer::singleShot(0, [this, &seen] {
        const auto bars = bar->findChildren<TVNProgress*>();
        // Without exactly one bar, found stays false and the assertion after the export stops the
        // test.
        if (bars.size() != 1)
            return;
        seen = {true, bars.first()->geometry(), bars.first()->Max(), bars.first()->Position(),
                bars.first()->Statement()};
    });

    ExportGridToHtml(*grid, dir.filePath(QStringLiteral("Temp")));

    ASSERT_TRUE(seen.found);
    // The bar starts at x = 230 and ends 2 pixels before the right edge. For the status bar of 400
    // by 22 this is QRect(230, 2, 168, 20).
    EXPECT_EQ(seen.geometry, QRect(230, 2, bar->width() - 232, bar->height() - 2));
    EXPECT_EQ(seen.max, 2); // the number of the status bar's second panel
    EXPECT_EQ(seen.position, 1);
    EXPECT_EQ(seen.statement, QStringLiteral("HTML e Aktarılıyor... "));
    EXPECT_TRUE(bar->findChildren<TVNProgress*>().isEmpty());
}

TEST_F(GridExportGridTest, ClosedDataSetExportsNothing)
{
    OpenerScope scope;
    // The grid keeps its columns, but there are no records to read. Both exports must return an
    // empty path and ask no opener.
    table.close();
    EXPECT_TRUE(ExportGridToExcel(*grid, dir.filePath(QStringLiteral("Temp")), 1).isEmpty());
    EXPECT_TRUE(ExportGridToHtml(*grid, dir.filePath(QStringLiteral("Temp"))).isEmpty());
    EXPECT_TRUE(scope.recorder.requests.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
