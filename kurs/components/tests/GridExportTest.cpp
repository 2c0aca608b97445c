#include "kurs/components/grid/GridExport.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNProgress.h"
#include "platform/db/MemoryTable.h"
#include "platform/uicore/FileOpener.h"

using namespace kurs::components;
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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(GridExport, TextFileOfTinyTableByteForByte)
{
    // 0xFD is the dotless i of code page 1254.
    const QByteArray expected = "Ad\xFD Soyad\xFD\tNot\tTutar\r\n"
                                "Ali Can\tsat\xFDr1 sat\xFDr2\t1.234,50\r\n"
                                "<&>\t\t-5,00\r\n";
    EXPECT_EQ(gridTextFileBytes(tinyTable(), false), expected);
}

TEST(GridExport, HtmlFileOfTinyTableByteForByteDeclaresItsCodePage)
{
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
    const char* textCell;
    const char* htmlCell;
};

// The one record line of a one-record table: the line before the closing one.
QString htmlRecordLine(const GridExportTable& t)
{
    const QStringList lines = gridHtmlLines(t, false);
    return lines.value(lines.size() - 2);
}

TEST(GridExport, CellsOfBothExports)
{
    const CellCase cases[] = {
        {"", GridAlignment::Right, "", "<TD>&nbsp</TD>"},
        {" ", GridAlignment::Center, " ", "<TD>&nbsp</TD>"},
        {"a b", GridAlignment::Center, "a b", "<TD class=ALIGNCENTER>a&nbspb</TD>"},
        {"\"x\"", GridAlignment::Left, "x", "<TD>x</TD>"},
        {"a\rb\nc", GridAlignment::Left, "a b c", "<TD>a\rb\nc</TD>"},
        {"1 < 2 & 3", GridAlignment::Right, "1 < 2 & 3",
         "<TD class=ALIGNRIGHT>1&nbsp&lt;&nbsp2&nbsp&amp;&nbsp3</TD>"},
    };
    for (const CellCase& c : cases) {
        GridExportTable t;
        t.columns = {{QStringLiteral("T"), c.alignment}};
        t.rows = {{QString::fromUtf8(c.text)}};
        EXPECT_EQ(gridTextLines(t).value(1), QString::fromUtf8(c.textCell)) << c.text;
        EXPECT_EQ(htmlRecordLine(t),
                  QStringLiteral("<TR>") + QString::fromUtf8(c.htmlCell) + QStringLiteral("</TR>"))
            << c.text;
    }
}

TEST(GridExport, AzeriExportsAreUnicodeWithTheirCharset)
{
    GridExportTable t;
    t.columns = {{QStringLiteral("~!"), GridAlignment::Left}};
    // BOM, then U+018F U+0259 CR LF as UTF-16LE.
    EXPECT_EQ(gridTextFileBytes(t, true), QByteArray("\xFF\xFE\x8F\x01\x59\x02\r\0\n\0", 10));
    const QByteArray html = gridHtmlFileBytes(t, true);
    EXPECT_TRUE(html.startsWith("<HTML>\r\n<meta charset=\"utf-8\">\r\n")) << html.left(40).toStdString();
    EXPECT_TRUE(html.contains("<strong>\xC6\x8F\xC9\x99</strong>"));
}

TEST(GridExport, NumberedFileNeverRewritesAnExistingOne)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Temp"));
    {
        QFile open1(base + QStringLiteral("1.txt"));
        ASSERT_TRUE(open1.open(QIODevice::WriteOnly));
        open1.write("still open");
        open1.flush();
        EXPECT_EQ(writeNumberedFile(base, QStringLiteral(".txt"), "new"), base + QStringLiteral("2.txt"));
    }
    EXPECT_EQ(readAll(base + QStringLiteral("1.txt")), QByteArray("still open"));
    EXPECT_EQ(readAll(base + QStringLiteral("2.txt")), QByteArray("new"));
    EXPECT_EQ(writeNumberedFile(base, QStringLiteral(".txt"), "third"), base + QStringLiteral("3.txt"));
}

// Installs a recording opener for one test.
class OpenerScope {
  public:
    OpenerScope() : m_previous(platform::ui::setFileOpener(&recorder)) {}
    ~OpenerScope() { platform::ui::setFileOpener(m_previous); }
    platform::ui::RecordingFileOpener recorder;

  private:
    platform::ui::FileOpener* m_previous;
};

TEST(GridExport, SpreadsheetOpenedThroughAnArgumentList)
{
    const QString file = QStringLiteral("/tmp/a b;rm -rf x/Temp1.txt");
    struct Case {
        QString found;   // the program name the finder knows
        QString program; // expected program ("" = the desktop's opener)
        QStringList arguments;
    };
    const Case cases[] = {
        {QStringLiteral("localc"), QStringLiteral("/opt/lo/localc"), {file}},
        {QStringLiteral("libreoffice"),
         QStringLiteral("/opt/lo/libreoffice"),
         {QStringLiteral("--calc"), file}},
        {QString(), QString(), {}},
    };
    for (const Case& c : cases) {
        OpenerScope scope;
        const auto finder = [&c](const QString& name) {
            return name == c.found ? QStringLiteral("/opt/lo/") + name : QString();
        };
        EXPECT_TRUE(openInSpreadsheet(file, {}, finder));
        ASSERT_EQ(scope.recorder.requests.size(), 1);
        const auto& request = scope.recorder.requests.first();
        EXPECT_EQ(request.path, c.program.isEmpty() ? file : c.program) << c.found.toStdString();
        EXPECT_EQ(request.arguments, c.arguments) << c.found.toStdString();
    }
}

TEST(GridExport, SpreadsheetOfTheGivenFolderComesFirst)
{
    QTemporaryDir folder;
    QFile scalc(folder.filePath(QStringLiteral("scalc")));
    ASSERT_TRUE(scalc.open(QIODevice::WriteOnly));
    scalc.close();
    scalc.setPermissions(scalc.permissions() | QFileDevice::ExeOwner);
    OpenerScope scope;
    const auto finder = [](const QString& name) { return QStringLiteral("/opt/lo/") + name; };

    EXPECT_TRUE(openInSpreadsheet(QStringLiteral("/tmp/Temp1.txt"), folder.path(), finder));

    ASSERT_EQ(scope.recorder.requests.size(), 1);
    EXPECT_EQ(scope.recorder.requests.first().path, QFileInfo(scalc).absoluteFilePath());
    EXPECT_EQ(scope.recorder.requests.first().arguments, QStringList{QStringLiteral("/tmp/Temp1.txt")});
}

// A grid over a memory table with a hidden column between two shown ones.
class GridExportGridTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("ADI"), FieldType::String, 30);
        table.addField(QStringLiteral("GIZLI"), FieldType::String, 10);
        table.addField(QStringLiteral("TUTAR"), FieldType::Float)->setDisplayFormat(QStringLiteral(",0.00"));
        table.open();
        table.appendRecord({QStringLiteral("Ayşe <A&B>"), QStringLiteral("gizli"), 1234.5});
        table.appendRecord({QStringLiteral("Veli"), QStringLiteral("x"), QVariant()});
        table.first();
        form.resize(400, 300);
        grid = new TVNRXDBGrid(&form);
        grid->setDataSource(&source);
        grid->Columns().Clear();
        grid->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"));
        grid->Columns().Add(QStringLiteral("GIZLI"), QStringLiteral("Gizli"))->setVisible(false);
        grid->Columns().Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
        bar = new QStatusBar(&form);
        bar->setGeometry(0, 270, 400, 22);
        bar->addWidget(new QLabel(QStringLiteral("Kayıt"), bar));
        bar->addWidget(new QLabel(QStringLiteral("2"), bar));
        grid->setStatusBar(bar);
        form.show();
    }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    TVNRXDBGrid* grid = nullptr;
    QStatusBar* bar = nullptr;
    QTemporaryDir dir;
};

TEST_F(GridExportGridTest, TextExportHasVisibleColumnsOnlyAndOpensTheFile)
{
    OpenerScope scope;
    int afterScrolls = 0;
    table.afterScroll = [&afterScrolls](platform::db::AbstractDataSet&) { ++afterScrolls; };
    const QString base = dir.filePath(QStringLiteral("TEMP/Temp"));

    const QString path = ExportGridToExcel(*grid, base, 1);

    EXPECT_EQ(path, base + QStringLiteral("1.txt"));
    EXPECT_EQ(readAll(path), QByteArray("Ad\xFD\tTutar\r\n"
                                        "Ay\xFE"
                                        "e <A&B>\t1.234,50\r\n"
                                        "Veli\t\r\n"));
    ASSERT_EQ(scope.recorder.requests.size(), 1);
    EXPECT_TRUE(scope.recorder.requests.first().arguments.isEmpty() ||
                scope.recorder.requests.first().arguments.last() == QDir::toNativeSeparators(path));
    EXPECT_EQ(afterScrolls, 1); // detached while reading, called once after
    EXPECT_TRUE(bar->findChildren<TVNProgress*>().isEmpty());
}

TEST_F(GridExportGridTest, HtmlExportRightAlignsTheAmountAndOpensTheBrowser)
{
    OpenerScope scope;
    const QString base = dir.filePath(QStringLiteral("Temp"));

    const QString path = ExportGridToHtml(*grid, base);

    EXPECT_EQ(path, base + QStringLiteral(".html"));
    const QByteArray html = readAll(path);
    EXPECT_TRUE(html.contains("<TD><strong>Ad\xFD</strong></TD><TD><strong>Tutar</strong></TD></TR>\r\n"
                              "<TR><TD>Ay\xFE"
                              "e&nbsp&lt;A&amp;B&gt;</TD><TD class=ALIGNRIGHT>1.234,50</TD></TR>\r\n"
                              "<TR><TD>Veli</TD><TD>&nbsp</TD></TR>\r\n"))
        << html.toStdString();
    ASSERT_EQ(scope.recorder.requests.size(), 1);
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
        if (bars.size() != 1)
            return;
        seen = {true, bars.first()->geometry(), bars.first()->Max(), bars.first()->Position(),
                bars.first()->Statement()};
    });

    ExportGridToHtml(*grid, dir.filePath(QStringLiteral("Temp")));

    ASSERT_TRUE(seen.found);
    EXPECT_EQ(seen.geometry, QRect(230, 2, bar->width() - 232, bar->height() - 2));
    EXPECT_EQ(seen.max, 2); // the number of the status bar's second panel
    EXPECT_EQ(seen.position, 1);
    EXPECT_EQ(seen.statement, QStringLiteral("HTML e Aktarılıyor... "));
    EXPECT_TRUE(bar->findChildren<TVNProgress*>().isEmpty());
}

TEST_F(GridExportGridTest, ClosedDataSetExportsNothing)
{
    OpenerScope scope;
    table.close();
    EXPECT_TRUE(ExportGridToExcel(*grid, dir.filePath(QStringLiteral("Temp")), 1).isEmpty());
    EXPECT_TRUE(ExportGridToHtml(*grid, dir.filePath(QStringLiteral("Temp"))).isEmpty());
    EXPECT_TRUE(scope.recorder.requests.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
