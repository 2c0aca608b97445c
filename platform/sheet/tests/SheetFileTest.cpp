/*
 * Checks reading of .xlsx, .ods and .xls files and writing of .xlsx. Workbooks are written and
 * read back, packages are built by hand from XML to fix what the reader must accept, and ready
 * .xls files come from the test data directory. What was read goes through one helper that
 * compares cells with a list, while written formatting and dates are looked up in the raw XML of
 * the package. Files made on the way live in a temporary directory that belongs to the single
 * test.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/sheet/SheetFile.h"
#include "platform/sheet/testing/SheetTestFiles.h"
#include "platform/sheet/tests/LocalZone.h"
#include "platform/sheet/ZipArchive.h"

namespace platform::sheet {
namespace {

using testing::writeBytes;
using testing::writeOds;
using testing::writeZip;

// The QDateTime is in local time, so it follows the zone in force when it is called. Without a
// clock time it means midnight.
QDateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hh, mm));
}

// Expected cell: kind and the value it must hold.
struct Expected {
    int row;
    int column;
    Cell cell;
};

// Looks only at the listed cells; a stray cell elsewhere goes unnoticed, which is why the tests
// also compare usedRange. A gap is checked by listing an empty Cell.
void expectCells(const Sheet& sheet, const QList<Expected>& expected)
{
    for (const Expected& e : expected) {
        const Cell& got = sheet.cell(e.row, e.column);
        // The place as a spreadsheet names it: row 2, column 3 is C2.
        const QString where = columnName(e.column) + QString::number(e.row);
        // The kind comes first because it decides which field holds the value. A mismatch leaves
        // this helper at once, but the calling test runs on.
        ASSERT_EQ(int(got.kind), int(e.cell.kind)) << where.toStdString();
        switch (e.cell.kind) {
        // Truth values are held in the number field too, so both kinds compare the same way.
        case CellKind::Number:
        case CellKind::Boolean:
            // Allows for the last bits of rounding, which a value such as 0.5 + 1/48 needs.
            EXPECT_DOUBLE_EQ(got.number, e.cell.number) << where.toStdString();
            break;
        case CellKind::Text:
            EXPECT_EQ(got.text, e.cell.text) << where.toStdString();
            break;
        case CellKind::Date:
            EXPECT_EQ(got.date, e.cell.date) << where.toStdString();
            break;
        case CellKind::Empty:
            break;
        }
    }
}

class SheetFiles : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private:
    // Removed with its contents when the fixture is destroyed after each test.
    QTemporaryDir m_dir;
};

// Round trip through the project's own writer and reader. A mistake made the same way in both
// would cancel out here; the hand-made packages below cover the reader alone.
TEST_F(SheetFiles, XlsxWrittenAndReadBackOnTwoSheets)
{
    Workbook book;
    Sheet first(QStringLiteral("Öğrenciler"));
    first.setCell(1, 1, Cell::fromText(QStringLiteral("Ayşe Çığ")));
    first.setCell(1, 2, Cell::fromNumber(-5));
    first.setCell(1, 3, Cell::fromNumber(1234.56));
    first.setCell(2, 1, Cell::fromDate(at(2001, 3, 15)));
    first.setCell(2, 2, Cell::fromDate(at(2026, 12, 16, 14, 30)));
    first.setCell(2, 4, Cell::fromBoolean(true));
    // The line break inside the text has to survive the XML.
    first.setCell(3, 1, Cell::fromText(QStringLiteral("iki\nsatır")));
    Sheet second(QStringLiteral("Notlar"));
    // The only cell of this sheet, far from A1, so that rows and columns left out before it are
    // seen to be counted.
    second.setCell(10, 3, Cell::fromNumber(7));
    book.sheets = {first, second};
    // Counted from 0, so this is the second sheet; the default would not show whether the value is
    // stored.
    book.activeSheet = 1;

    writeXlsx(book, path("kitap.xlsx"));
    const Workbook read = readWorkbook(path("kitap.xlsx"));

    // Must stop the test, as the lines below index both sheets.
    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name(), "Öğrenciler");
    EXPECT_EQ(read.sheets[1].name(), "Notlar");
    EXPECT_EQ(read.activeSheet, 1);
    expectCells(read.sheets[0], {{1, 1, Cell::fromText(QStringLiteral("Ayşe Çığ"))},
                                 {1, 2, Cell::fromNumber(-5)},
                                 {1, 3, Cell::fromNumber(1234.56)},
                                 {2, 1, Cell::fromDate(at(2001, 3, 15))},
                                 {2, 2, Cell::fromDate(at(2026, 12, 16, 14, 30))},
                                 {2, 3, Cell{}},
                                 {2, 4, Cell::fromBoolean(true)},
                                 {3, 1, Cell::fromText(QStringLiteral("iki\nsatır"))}});
    // The range is first row, first column, last row, last column. It starts at the first used
    // cell and not at A1, so a single cell at C10 gives 10, 3 twice.
    EXPECT_EQ(read.sheets[1].usedRange(), (CellRange{10, 3, 10, 3}));
    expectCells(read.sheets[1], {{10, 3, Cell::fromNumber(7)}});
}

// A package written by hand with forms other programs use and the writer here need not produce:
// rich text, inline strings, custom formats and cells without references.
TEST_F(SheetFiles, XlsxSharedAndInlineStringsAndDateStyles)
{
    // A sheet finds its part through r:id and the relations. The ids 7 and 8 differ from the sheet
    // ids 1 and 2, so mixing the two up would find nothing.
    const QByteArray workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
             xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
           <bookViews><workbookView activeTab="1"/></bookViews>
           <sheets><sheet name="Bir" sheetId="1" r:id="rId7"/><sheet name="İki" sheetId="2" r:id="rId8"/></sheets>
           </workbook>)";
    // One target is relative to the xl folder, the other absolute from the package root; both must
    // lead to a part under xl/worksheets.
    const QByteArray relations =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
           <Relationship Id="rId7" Target="worksheets/a.xml" Type="x"/>
           <Relationship Id="rId8" Target="/xl/worksheets/b.xml" Type="x"/></Relationships>)";
    // Cells refer to these by position from 0. Entry 1 is joined from its runs Ay and şe, without
    // the phonetic text in rPh. Entry 2 holds an escaped carriage return, so it reads as a,
    // return, b.
    const QByteArray strings = R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
           <si><t>Ali</t></si>
           <si><r><t>Ay</t></r><r><rPr><b/></rPr><t>şe</t></r><rPh><t>okunuş</t></rPh></si>
           <si><t>a_x000D_b</t></si></sst>)";
    // A cell's s attribute is a position in cellXfs, not in cellStyleXfs. Position 1 is the
    // built-in date format 14 and position 2 a custom date. Positions 3 and 4 must stay numbers
    // although [Red] and the quoted word day contain date letters.
    const QByteArray styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
           <numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/>
             <numFmt numFmtId="165" formatCode="[Red]0.00"/><numFmt numFmtId="166" formatCode="&quot;day &quot;0"/>
           </numFmts>
           <cellStyleXfs><xf numFmtId="14"/></cellStyleXfs>
           <cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="166"/></cellXfs>
           </styleSheet>)";
    // Day count 36526 is 1 January 2000 and the added .5 is noon. The second row and its cells
    // carry no r attribute, so their place follows from their order: row 2, columns 1 to 5, with
    // the empty fourth cell still taking its column.
    const QByteArray sheetA =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
           <row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>
             <c r="C1" t="inlineStr"><is><t>Satır içi</t></is></c><c r="D1" s="1"><v>36526</v></c>
             <c r="E1" s="2"><v>36526.5</v></c><c r="F1" s="3"><v>2.5</v></c><c r="G1" s="4"><v>3</v></c>
             <c r="H1" t="s"><v>2</v></c></row>
           <row><c t="b"><v>1</v></c><c t="str"><f>A1</f><v>formül</v></c><c t="e"><v>#DIV/0!</v></c><c/>
             <c><v>-7.25</v></c></row>
           </sheetData></worksheet>)";
    const QByteArray sheetB = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
           <sheetData><row r="10"><c r="C10"><v>7</v></c></row></sheetData></worksheet>)";
    writeZip(path("el.xlsx"), {{"xl/workbook.xml", workbook},
                               {"xl/_rels/workbook.xml.rels", relations},
                               {"xl/sharedStrings.xml", strings},
                               {"xl/styles.xml", styles},
                               {"xl/worksheets/a.xml", sheetA},
                               {"xl/worksheets/b.xml", sheetB}});

    const Workbook read = readWorkbook(path("el.xlsx"));

    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[1].name(), "İki");
    EXPECT_EQ(read.activeSheet, 1);
    // The formula cell gives its stored result and not the formula, and an error value arrives as
    // text.
    expectCells(read.sheets[0], {{1, 1, Cell::fromText("Ali")},
                                 {1, 2, Cell::fromText(QStringLiteral("Ayşe"))},
                                 {1, 3, Cell::fromText(QStringLiteral("Satır içi"))},
                                 {1, 4, Cell::fromDate(at(2000, 1, 1))},
                                 {1, 5, Cell::fromDate(at(2000, 1, 1, 12))},
                                 {1, 6, Cell::fromNumber(2.5)},
                                 {1, 7, Cell::fromNumber(3)},
                                 {1, 8, Cell::fromText("a\rb")},
                                 {2, 1, Cell::fromBoolean(true)},
                                 {2, 2, Cell::fromText(QStringLiteral("formül"))},
                                 {2, 3, Cell::fromText("#DIV/0!")},
                                 {2, 4, Cell{}},
                                 {2, 5, Cell::fromNumber(-7.25)}});
    expectCells(read.sheets[1], {{10, 3, Cell::fromNumber(7)}});
}

// The values come from the office attributes and not from the displayed paragraphs: the cell
// showing %15 must read as 0.15.
TEST_F(SheetFiles, OdsRepeatsTextsAndValueTypes)
{
    // Three repeated rows fill rows 2 to 4. The closing block repeats 1024 empty cells over
    // 1048570 rows; a reader that made a cell for each would need over a billion.
    writeOds(path("kitap.ods"), QStringLiteral(R"(
      <table:table table:name="Birinci">
        <table:table-column table:number-columns-repeated="4"/>
        <table:table-row>
          <table:table-cell office:value-type="string"><text:p>Ad</text:p></table:table-cell>
          <table:table-cell office:value-type="float" office:value="-1234.56"><text:p>-1.234,56</text:p></table:table-cell>
          <table:table-cell office:value-type="date" office:date-value="2001-03-15"><text:p>15.03.2001</text:p></table:table-cell>
          <table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>DOĞRU</text:p></table:table-cell>
          <table:table-cell office:value-type="percentage" office:value="0.15"><text:p>%15</text:p></table:table-cell>
          <table:table-cell office:value-type="time" office:time-value="PT12H30M00S"><text:p>12:30</text:p></table:table-cell>
          <table:table-cell office:value-type="date" office:date-value="2026-12-16T14:30:00"/>
        </table:table-row>
        <table:table-row table:number-rows-repeated="3">
          <table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p></table:table-cell>
          <table:table-cell/>
          <table:table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:table-cell>
        </table:table-row>
        <table:table-row>
          <table:table-cell office:value-type="string"><text:p>a</text:p><text:p>b<text:s text:c="2"/>c<text:span>d<text:tab/></text:span></text:p><office:annotation><text:p>not</text:p></office:annotation></table:table-cell>
          <table:covered-table-cell table:number-columns-repeated="2"/>
          <table:table-cell office:value-type="string" office:string-value="gizli değer"><text:p>görünen</text:p></table:table-cell>
        </table:table-row>
        <table:table-row table:number-rows-repeated="1048570">
          <table:table-cell table:number-columns-repeated="1024"/>
        </table:table-row>
      </table:table>
      <table:table table:name="İkinci">
        <table:table-row table:number-rows-repeated="9"><table:table-cell/></table:table-row>
        <table:table-row><table:table-cell table:number-columns-repeated="2"/>
          <table:table-cell office:value-type="float" office:value="7"/></table:table-row>
      </table:table>)"));

    const Workbook read = readWorkbook(path("kitap.ods"));

    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name(), "Birinci");
    EXPECT_EQ(read.sheets[1].name(), "İkinci");
    // Rows 1 + 3 + 1 make 5, and the seven cells of the first row give the last column. The empty
    // repeated block must not stretch the range.
    EXPECT_EQ(read.sheets[0].usedRange(), (CellRange{1, 1, 5, 7}));
    // A time becomes a fraction of a day: 12:30 is 0.5 + 1/48. In A5 the two paragraphs are joined
    // by a line break, the space element gives two spaces, the tab is kept and the annotation left
    // out. Two covered cells take columns 2 and 3, so the next text lands in D5, where
    // string-value wins over the paragraph.
    expectCells(read.sheets[0], {{1, 1, Cell::fromText("Ad")},
                                 {1, 2, Cell::fromNumber(-1234.56)},
                                 {1, 3, Cell::fromDate(at(2001, 3, 15))},
                                 {1, 4, Cell::fromBoolean(true)},
                                 {1, 5, Cell::fromNumber(0.15)},
                                 {1, 6, Cell::fromNumber(0.5 + 1.0 / 48)},
                                 {1, 7, Cell::fromDate(at(2026, 12, 16, 14, 30))},
                                 {2, 1, Cell::fromText("x")},
                                 {4, 2, Cell::fromText("x")},
                                 {4, 3, Cell{}},
                                 {4, 4, Cell::fromNumber(7)},
                                 {5, 1, Cell::fromText("a\nb  cd\t")},
                                 {5, 2, Cell{}},
                                 {5, 4, Cell::fromText(QStringLiteral("gizli değer"))},
                                 {6, 1, Cell{}}});
    // Nine repeated empty rows and two repeated empty cells still count as places, which puts the
    // value at row 10, column 3.
    EXPECT_EQ(read.sheets[1].usedRange(), (CellRange{10, 3, 10, 3}));
    expectCells(read.sheets[1], {{10, 3, Cell::fromNumber(7)}});
}

TEST_F(SheetFiles, XlsReadCellByCellOnBothSheets)
{
    // SHEET_TEST_DATA is joined to the file name by the compiler, so the build must define it as a
    // string literal.
    const Workbook read = readWorkbook(QStringLiteral(SHEET_TEST_DATA "/iki_sayfa.xls"));

    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name(), "Öğrenciler");
    EXPECT_EQ(read.sheets[1].name(), "Notlar");
    EXPECT_EQ(read.sheets[0].usedRange(), (CellRange{1, 1, 4, 5}));
    // The last entry, 1,234.56, looks like a number but is stored as text and must stay so. E3 and
    // B4 are gaps inside the used range.
    expectCells(read.sheets[0], {{1, 1, Cell::fromText(QStringLiteral("Adı"))},
                                 {1, 2, Cell::fromText(QStringLiteral("Soyadı"))},
                                 {1, 3, Cell::fromText(QStringLiteral("Doğum Tarihi"))},
                                 {1, 4, Cell::fromText(QStringLiteral("Borç"))},
                                 {1, 5, Cell::fromText(QStringLiteral("Not"))},
                                 {2, 1, Cell::fromText(QStringLiteral("Ayşe"))},
                                 {2, 2, Cell::fromText(QStringLiteral("Çelik"))},
                                 {2, 3, Cell::fromDate(at(2001, 3, 15))},
                                 {2, 4, Cell::fromNumber(1234.56)},
                                 {2, 5, Cell::fromNumber(85)},
                                 {3, 1, Cell::fromText("Mehmet")},
                                 {3, 2, Cell::fromText(QStringLiteral("Öztürk"))},
                                 {3, 3, Cell::fromDate(at(1999, 12, 31))},
                                 {3, 4, Cell::fromNumber(-5)},
                                 {3, 5, Cell{}},
                                 {4, 1, Cell::fromText(QStringLiteral("İsmail Şahin"))},
                                 {4, 2, Cell{}},
                                 {4, 4, Cell::fromNumber(0.5)},
                                 {4, 5, Cell::fromText("1,234.56")}});
    EXPECT_EQ(read.sheets[1].usedRange(), (CellRange{3, 2, 10, 3}));
    expectCells(read.sheets[1],
                {{3, 2, Cell::fromText(QStringLiteral("İkinci sayfa"))}, {10, 3, Cell::fromNumber(7)}});
}

// Formula cells give the result stored with them; truth values and errors
// keep their kind (the file is made by tests/data/formul_xls.py).
TEST_F(SheetFiles, XlsFormulaResultsAndTruthValues)
{
    const Workbook read = readWorkbook(QStringLiteral(SHEET_TEST_DATA "/formul.xls"));

    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].usedRange(), (CellRange{1, 1, 6, 3}));
    // Results of the different kinds stand side by side, so a truth value read as 1 or an error
    // read as a number fails on its kind.
    expectCells(read.sheets[0], {{1, 2, Cell::fromText("Tutar")},
                                 {2, 1, Cell::fromText(QStringLiteral("Ayşe"))},
                                 {2, 2, Cell::fromNumber(1200.5)},
                                 {2, 3, Cell::fromBoolean(true)},
                                 {3, 2, Cell::fromNumber(2401)},
                                 {3, 3, Cell::fromBoolean(false)},
                                 {4, 1, Cell::fromText(QStringLiteral("Ayşe Çelik"))},
                                 {4, 2, Cell::fromBoolean(true)},
                                 {4, 3, Cell::fromText("#DIV/0!")},
                                 {5, 1, Cell{}},
                                 {5, 2, Cell::fromDate(at(2026, 12, 16))},
                                 {5, 3, Cell::fromText("#N/A")},
                                 {6, 1, Cell::fromText(QStringLiteral("Toplam satırı"))},
                                 {6, 2, Cell::fromNumber(-12.25)},
                                 {6, 3, Cell::fromBoolean(false)}});
    // The second sheet runs to row 252, and the cell there holds its own row number, so a shift of
    // rows would show in the value.
    EXPECT_EQ(read.sheets[1].usedRange(), (CellRange{1, 1, 252, 2}));
    expectCells(read.sheets[1], {{1, 1, Cell::fromText(QStringLiteral("İkinci"))},
                                 {2, 2, Cell::fromNumber(7)},
                                 {252, 1, Cell::fromNumber(252)}});
}

// A formula whose text result is missing would import as an empty cell: the
// file is refused naming the cell.
TEST_F(SheetFiles, XlsFormulaWithoutItsResultIsNamed)
{
    try {
        readWorkbook(QStringLiteral(SHEET_TEST_DATA "/formul_eksik.xls"));
        // Reached only when nothing was thrown; without it a file that reads quietly would pass.
        ADD_FAILURE() << "read";
    } catch (const SheetError& e) {
        // The whole message is compared: the file name without its directory, then the sheet and
        // cell as Hesap!B2.
        EXPECT_EQ(e.message(),
                  QStringLiteral(
                      "\"formul_eksik.xls\" okunamadı. Şu hücrelerin formül sonucu okunamadı: Hesap!B2."));
    }
}

TEST_F(SheetFiles, UnreadableFilesGiveTheReasonInTurkish)
{
    // Each file fails at a different stage: plain text that is no package, a zip without a
    // workbook part, an .xls that breaks off into filler, XML cut inside a tag on its first line,
    // and a sound .ods with no table in it.
    writeBytes(path("metin.xlsx"), "merhaba dünya");
    writeZip(path("bos.xlsx"), {{"readme.txt", "boş"}});
    writeBytes(path("bozuk.xls"), QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(600, 'x'));
    writeZip(path("xml.xlsx"), {{"xl/workbook.xml", "<workbook><sheets><sheet name='a'"}});
    writeOds(path("tablosuz.ods"), QString());
    // The first file is never made, which covers the case of a missing one. The reasons are
    // fragments, since a message may say more after them.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {"yok.xlsx", "Dosya açılamadı."},
        {"metin.xlsx", "Dosya bir hesap tablosu değil"},
        {"bos.xlsx", "Dosya bir hesap tablosu değil"},
        {"bozuk.xls", "Dosya bozuk ya da tanınmayan bir Excel dosyası."},
        {"xml.xlsx", "\"xl/workbook.xml\" bölümünün 1. satırında XML hatası."},
        {"tablosuz.ods", "Dosyada hiç sayfa yok."},
    };
    for (const auto& c : cases) {
        try {
            readWorkbook(path(QString::fromUtf8(c.file)));
            ADD_FAILURE() << c.file << " was read";
        } catch (const SheetError& e) {
            // The message names the file as the user knows it, without the path of the temporary
            // directory.
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("\"%1\" okunamadı. ").arg(QString::fromUtf8(c.file))))
                << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.reason))) << e.what();
        }
    }
}

// The formatting lands in the package's XML where the spreadsheet programs look for it.
TEST_F(SheetFiles, XlsxKeepsFormattingMergesAndSizes)
{
    Workbook book;
    Sheet sheet(QStringLiteral("Sayfa1"));
    sheet.setCell(1, 1, Cell::fromText("Başlık"));
    // Filled in through the reference, so the changes land in the sheet itself; they must be made
    // before the sheet is put into the book below.
    CellStyle& style = sheet.styleForChange(1, 1);
    style.numberFormat = QStringLiteral("#,##0.00");
    style.fontSize = 14;
    style.fontName = QStringLiteral("Arial");
    // Colours are written as 0xRRGGBB. The file puts an opaque alpha byte in front, so 0xFF0000 is
    // looked for as FFFF0000.
    style.fontColor = 0xFF0000;
    style.backColor = 0xFFFF00;
    style.alignment = HorizontalAlignment::Center;
    style.bold = true;
    style.italic = true;
    style.underline = true;
    // First row, first column, last row, last column: row 1 from column 1 to 3, written as A1:C1.
    sheet.merge({1, 1, 1, 3});
    sheet.setColumnWidth(2, 20);
    sheet.setCell(2, 3, Cell::fromText(QStringLiteral("uzun bir açıklama metni")));
    // The width is to be fitted to the text set in C2 just above, the only cell in that column
    // with a text of its own.
    sheet.setColumnAutoWidth(3);
    sheet.setRowHeight(3, 30);
    book.sheets = {sheet};
    writeXlsx(book, path("bicim.xlsx"));

    // Opened as a plain package, so the check does not depend on what readWorkbook understands of
    // formatting.
    const ZipArchive zip(path("bicim.xlsx"));
    const QString sheetXml = QString::fromUtf8(zip.read("xl/worksheets/sheet1.xml"));
    const QString stylesXml = QString::fromUtf8(zip.read("xl/styles.xml"));
    EXPECT_TRUE(sheetXml.contains(R"(<mergeCell ref="A1:C1"/>)")) << sheetXml.toStdString();
    // The stored width is 0.7109375 more than the 20 that was set. The fragment ends before the
    // tag does, leaving room for further attributes.
    EXPECT_TRUE(sheetXml.contains(R"(<col min="2" max="2" width="20.7109375")")) << sheetXml.toStdString();
    EXPECT_TRUE(sheetXml.contains(R"(<row r="3" ht="30" customHeight="1")")) << sheetXml.toStdString();
    // The fitted width has no fixed value, so it is captured and only given a lower bound.
    const auto fitted = QRegularExpression(R"re(<col min="3" max="3" width="([0-9.]+)")re").match(sheetXml);
    ASSERT_TRUE(fitted.hasMatch()) << sheetXml.toStdString();
    EXPECT_GT(fitted.captured(1).toDouble(), 23.0); // wider than its 23 letters
    // These are searched for anywhere in the styles part; that they belong to the style of A1 is
    // not checked.
    for (const char* fragment : {R"(formatCode="#,##0.00")", "<b/>", "<i/>", "<u/>", R"(<sz val="14"/>)",
                                 R"(<color rgb="FFFF0000"/>)", R"(<name val="Arial"/>)",
                                 R"(<fgColor rgb="FFFFFF00"/>)", R"(horizontal="center")"})
        EXPECT_TRUE(stylesXml.contains(QString::fromUtf8(fragment))) << fragment;
    EXPECT_EQ(readWorkbook(path("bicim.xlsx")).sheets[0].cell(1, 1).text, "Başlık");
}

// A computer away from UTC reads and writes the same calendar days: a birth
// date stays a date without a clock time, and is stored as its own day count.
TEST_F(SheetFiles, XlsxDatesKeepTheirDayAwayFromUtc)
{
    constexpr char kIstanbul[] = "Europe/Istanbul";
    if (!testing::LocalZone::available(kIstanbul))
        GTEST_SKIP() << "no time zone data";
    // Has to stand before the first date is made, since dates are built in local time. It lives to
    // the end of the test and then puts the old zone back.
    const testing::LocalZone istanbul(kIstanbul);

    Workbook book;
    book.sheets = {Sheet(QStringLiteral("Sayfa1"))};
    book.sheets[0].setCell(1, 1, Cell::fromDate(at(2026, 1, 15)));
    book.sheets[0].setCell(1, 2, Cell::fromDate(at(2026, 1, 15, 18)));
    writeXlsx(book, path("tarih.xlsx"));

    const QString sheetXml =
        QString::fromUtf8(ZipArchive(path("tarih.xlsx")).read("xl/worksheets/sheet1.xml"));
    // 15 January 2026 is 9511 days after 36526, the count for 1 January 2000, which gives 46037;
    // 18:00 adds 18/24 = 0.75. Turning local midnight into UTC, three hours back, would store
    // 46036.875 and so the day before.
    for (const auto& [cellName, serial] : {std::pair{"A1", 46037.0}, std::pair{"B1", 46037.75}}) {
        // The pattern lets other attributes, such as the style, stand between the cell's reference
        // and its value.
        const auto stored =
            QRegularExpression(QStringLiteral(R"re(<c r="%1"[^>]*><v>([^<]+)</v>)re").arg(cellName))
                .match(sheetXml);
        ASSERT_TRUE(stored.hasMatch()) << sheetXml.toStdString();
        EXPECT_DOUBLE_EQ(stored.captured(1).toDouble(), serial) << cellName;
    }

    // The same two values in a hand-made file check the reader by itself: if writer and reader
    // shifted dates in opposite directions, the round trip would hide it.
    const QByteArray workbook =
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
             xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
           <sheets><sheet name="Bir" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray relations =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
           <Relationship Id="rId1" Target="worksheets/a.xml" Type="x"/></Relationships>)";
    // Style 1 is the built-in date format 14, style 2 the built-in format 22 with date and time.
    const QByteArray styles =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
           <cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="22"/></cellXfs></styleSheet>)";
    const QByteArray sheetA = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
           <sheetData><row r="1"><c r="A1" s="1"><v>46037</v></c><c r="B1" s="2"><v>46037.75</v></c></row>
           </sheetData></worksheet>)";
    writeZip(path("el.xlsx"), {{"xl/workbook.xml", workbook},
                               {"xl/_rels/workbook.xml.rels", relations},
                               {"xl/styles.xml", styles},
                               {"xl/worksheets/a.xml", sheetA}});
    for (const QString& file : {QStringLiteral("el.xlsx"), QStringLiteral("tarih.xlsx")}) {
        const Sheet read = readWorkbook(path(file)).sheets[0];
        // Midnight is shown as a bare date, so any shift by the zone would show up as a clock time
        // or another day.
        EXPECT_EQ(displayText(read.cell(1, 1)).toStdString(), "15.01.2026") << file.toStdString();
        EXPECT_EQ(displayText(read.cell(1, 2)).toStdString(), "15.01.2026 18:00:00") << file.toStdString();
    }
}

// Covers both outcomes of saving over an existing file: success replaces it and leaves nothing
// else behind, refusal leaves it as it was.
TEST_F(SheetFiles, SavingReplacesTheOldFileWhole)
{
    Workbook book;
    book.sheets = {Sheet(QStringLiteral("Sayfa1"))};
    book.sheets[0].setCell(1, 1, Cell::fromNumber(1));
    writeXlsx(book, path("iki.xlsx"));
    book.sheets[0].setCell(1, 1, Cell::fromNumber(2));
    writeXlsx(book, path("iki.xlsx"));
    EXPECT_EQ(readWorkbook(path("iki.xlsx")).sheets[0].cell(1, 1).number, 2);
    // Hidden files are listed as well, because the finished file is first written beside the
    // target under a name starting with a dot; a leftover would appear here.
    EXPECT_EQ(QDir(path("")).entryList(QDir::Files | QDir::Hidden), QStringList{"iki.xlsx"});

    // setName takes the name as it is; the refusal comes from writeXlsx.
    book.sheets[0].setName(QStringLiteral("a/b")); // not a sheet name
    EXPECT_THROW(writeXlsx(book, path("iki.xlsx")), SheetError);
    // Still the value of the last good save, so the refused one did not touch the file.
    EXPECT_EQ(readWorkbook(path("iki.xlsx")).sheets[0].cell(1, 1).number, 2);
}

} // namespace
} // namespace platform::sheet
