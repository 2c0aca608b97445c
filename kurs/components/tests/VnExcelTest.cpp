/*
 * Tests the spreadsheet component on real files in a temporary folder, along with the function
 * that reads a number out of a cell's text. A test writes a workbook or names a file that does not
 * exist yet, then opens it through one helper that sets program, file and sheet before activating.
 * It then reads or changes cells and checks the result in memory or after saving and reading back.
 * The two programs, MSExcel and OOExcel, differ in texts, used area, format codes, merging and
 * target sheets. The component takes column before row, the sheet library row before column, so
 * indices swap between them.
 */
#include <climits>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/components/services/VnExcel.h"
#include "platform/sheet/SheetFile.h"
#include "platform/sheet/testing/SheetTestFiles.h"

namespace kurs::components {
namespace {

namespace sheet = platform::sheet;

struct TextCase {
    const char* text;
    double number;
};

// The cases fix how separators are told apart. With both present the last one is the decimal sign;
// one that repeats is grouping. A single one followed by three digits is grouping too, so "1.234"
// is 1234, while "12.5" is 12.5. Signs and words around the number are dropped, a percent sign
// does not divide by 100, and a text without digits gives 0.
TEST(VnExcelNumbers, NumberFromCellTextKeepsSignAndSeparators)
{
    const TextCase cases[] = {
        {"-5", -5},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"1.234", 1234},
        {"1.234.567", 1234567},
        {"1,234,567", 1234567},
        {"₺ -1.234,50", -1234.5},
        {"−7", -7}, // the typographic minus
        {"%15", 15},
        {"12 TL", 12},
        {"-", 0},
        {"", 0},
        {"yok", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(numberFromCellText(QString::fromUtf8(c.text)), c.number) << c.text;
}

// googletest makes a new fixture for each test, so each gets its own empty folder and file names
// can repeat between tests without clashing.
class VnExcelFiles : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Sheet "Bir" shown when the file opens; sheet "İki" used from B5 to C10.
    QString twoSheetBook()
    {
        sheet::Workbook book;
        book.sheets = {sheet::Sheet(QStringLiteral("Bir")), sheet::Sheet(QStringLiteral("İki"))};
        sheet::Sheet& first = book.sheets[0];
        // Row first, then column, both counted from 1. The values cover the edges the reading
        // tests need: a number beyond an int, a very small one, numbers held as text, a date with
        // a time and a boolean.
        first.setCell(1, 1, sheet::Cell::fromNumber(-5));
        first.setCell(1, 2, sheet::Cell::fromNumber(1234.56));
        first.setCell(1, 3, sheet::Cell::fromNumber(1e20));
        first.setCell(1, 4, sheet::Cell::fromNumber(0.00001));
        first.setCell(2, 1, sheet::Cell::fromText(QStringLiteral("1,234.56")));
        first.setCell(2, 2, sheet::Cell::fromText(QStringLiteral("-5")));
        first.setCell(2, 3, sheet::Cell::fromDate(QDateTime(QDate(2000, 1, 1), QTime(12, 0))));
        first.setCell(2, 4, sheet::Cell::fromBoolean(true));
        first.setCell(3, 1, sheet::Cell::fromText(QStringLiteral("Ayşe")));
        book.sheets[1].setCell(5, 2, sheet::Cell::fromText(QStringLiteral("ikinci")));
        book.sheets[1].setCell(10, 3, sheet::Cell::fromNumber(7));
        sheet::writeXlsx(book, path("iki.xlsx"));
        return path("iki.xlsx");
    }

    // Activation is what opens the file, so program, name and sheet number have to be set before
    // it. Sheets are counted from 1.
    std::unique_ptr<TVnExcel> opened(const QString& file, TExcelTuru turu, int sayfaNo = 1)
    {
        auto excel = std::make_unique<TVnExcel>();
        excel->setExcelTuru(turu);
        excel->setDosyaAdi(file);
        excel->setSayfaNo(sayfaNo);
        excel->setActive(true);
        return excel;
    }

  private:
    QTemporaryDir m_dir;
};

// A cell that holds a number gives that number; a text gives the number written in it.
TEST_F(VnExcelFiles, ExtValueTakesTheCellsNumberOrParsesItsText)
{
    // Column before row here. Noon on 1 January 2000 is the serial 36526.5: the days since 30
    // December 1899 plus half a day. An empty cell gives 0.
    const struct {
        int column;
        int row;
        double value;
    } cases[] = {
        {1, 1, -5},      {2, 1, 1234.56}, {3, 1, 1e20},    {4, 1, 0.00001},
        {1, 2, 1234.56}, {2, 2, -5},      {3, 2, 36526.5}, {5, 5, 0},
    };
    const auto excel = opened(twoSheetBook(), OOExcel);
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(excel->GetExtValue(c.column, c.row), c.value) << c.column << "," << c.row;
    EXPECT_EQ(excel->GetIntValue(2, 1), 1235);
    EXPECT_EQ(excel->GetIntValue(1, 1), -5);
}

// Whole numbers round half to even; numbers beyond an int give its nearest end.
TEST_F(VnExcelFiles, IntValueRoundsAndStopsAtTheEndsOfAnInt)
{
    // A plain cast of 1e20 to int would be undefined, so the limits have to be applied first. The
    // two values just past the ends, such as 2147483647.4, must come out as the end itself; 2.5
    // goes to 2 and -3.5 to -4.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {1e20, INT_MAX},         {-1e20, INT_MIN},         {1e300, INT_MAX}, {-1e300, INT_MIN},
        {2147483647.4, INT_MAX}, {-2147483648.4, INT_MIN}, {2.5, 2},         {-3.5, -4},
    };
    sheet::Workbook book;
    book.sheets = {sheet::Sheet(QStringLiteral("Bir"))};
    for (int i = 0; i < int(std::size(cases)); ++i)
        book.sheets[0].setCell(1, i + 1, sheet::Cell::fromNumber(cases[i].value));
    sheet::writeXlsx(book, path("sinir.xlsx"));
    const auto excel = opened(path("sinir.xlsx"), MSExcel);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(excel->GetIntValue(i + 1, 1), cases[i].expected) << cases[i].value;
}

TEST_F(VnExcelFiles, TextsOfCellsAsEachProgramGivesThem)
{
    const QString file = twoSheetBook();
    // OOExcel gives Turkish texts (decimal comma, full date and time, DOĞRU), MSExcel gives True
    // for the same boolean. A cell outside the used area reads as an empty text.
    const struct {
        TExcelTuru turu;
        int column;
        int row;
        const char* text;
    } cases[] = {
        {OOExcel, 1, 1, "-5"},    {OOExcel, 2, 1, "1234,56"}, {OOExcel, 3, 2, "01.01.2000 12:00:00"},
        {OOExcel, 4, 2, "DOĞRU"}, {MSExcel, 4, 2, "True"},    {MSExcel, 1, 3, "Ayşe"},
        {MSExcel, 9, 9, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(opened(file, c.turu)->GetStrValue(c.column, c.row), QString::fromUtf8(c.text)) << c.text;
}

// The second sheet: both programs read its cells, and count its used area
// (the second from the top, the first from its first used row).
TEST_F(VnExcelFiles, SecondSheetAndItsUsedArea)
{
    const QString file = twoSheetBook();
    const auto calc = opened(file, OOExcel, 2);
    EXPECT_EQ(calc->GetStrValue(2, 5), "ikinci");
    // The used cells run from B5 to C10. OOExcel counts from the top left corner, so 10 rows and 3
    // columns.
    EXPECT_EQ(calc->UsedRows(), 10);
    EXPECT_EQ(calc->UsedColums(), 3);

    const auto excel = opened(file, MSExcel, 2);
    EXPECT_EQ(excel->GetStrValue(2, 5), "ikinci");
    EXPECT_EQ(excel->GetIntValue(3, 10), 7);
    EXPECT_EQ(excel->GetStrValue(1, 3), "");
    // MSExcel counts the used area itself: rows 5 to 10 are 6, columns B and C are 2. Here the
    // count is not the number of the last row, so a loop from row 1 to UsedRows would end before
    // row 10.
    EXPECT_EQ(excel->UsedRows(), 6);
    EXPECT_EQ(excel->UsedColums(), 2);
}

TEST_F(VnExcelFiles, OdsAndXlsReadThroughTheComponent)
{
    // Sheet B describes its cells by repetition: one row given twice, holding a number given twice
    // and then a text. Unfolded that is 2 rows by 3 columns, and reading cell (2, 2) works only if
    // both repeats are expanded.
    platform::sheet::testing::writeOds(path("k.ods"), QStringLiteral(R"(
      <table:table table:name="A"><table:table-row><table:table-cell/></table:table-row></table:table>
      <table:table table:name="B"><table:table-row table:number-rows-repeated="2">
        <table:table-cell table:number-columns-repeated="2" office:value-type="float" office:value="-2.5"/>
        <table:table-cell office:value-type="string"><text:p>son</text:p></table:table-cell>
      </table:table-row></table:table>)"));
    const auto ods = opened(path("k.ods"), OOExcel, 2);
    EXPECT_EQ(ods->GetStrValue(2, 2), "-2,5");
    EXPECT_DOUBLE_EQ(ods->GetExtValue(1, 2), -2.5);
    EXPECT_EQ(ods->GetStrValue(3, 1), "son");
    EXPECT_EQ(ods->UsedRows(), 2);
    EXPECT_EQ(ods->UsedColums(), 3);

    const auto xls = opened(QStringLiteral(SHEET_TEST_DATA "/iki_sayfa.xls"), OOExcel, 2);
    EXPECT_EQ(xls->GetStrValue(2, 3), "İkinci sayfa");
    EXPECT_EQ(xls->GetIntValue(3, 10), 7);
    EXPECT_EQ(xls->UsedRows(), 10);
    xls->setSayfaNo(1); // the second program counts the sheet SayfaNo names now
    EXPECT_EQ(xls->UsedRows(), 4);
}

TEST_F(VnExcelFiles, ReadingWhileClosedIsRefused)
{
    TVnExcel excel;
    // Each reading method is called once on a component that was never activated. Another
    // exception type would not be caught below and would fail the test.
    const std::function<void()> reads[] = {
        [&] { excel.GetStrValue(1, 1); }, [&] { excel.GetExtValue(1, 1); }, [&] { excel.GetIntValue(1, 1); },
        [&] { excel.UsedRows(); },        [&] { excel.UsedColums(); },
    };
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "read while closed";
        } catch (const TVnExcelError& e) {
            EXPECT_EQ(e.message(), "Baglanti Kurulmadı...");
        }
    }
    EXPECT_THROW(excel.SetDeger2(1, 1, "x"), TVnExcelError);
}

TEST_F(VnExcelFiles, OpeningFailuresLeaveItClosedWithTheReason)
{
    // Starts with the signature of a zip archive, which an xlsx file is, and then breaks off. It
    // looks right at first and fails only when its content is read.
    platform::sheet::testing::writeBytes(path("bozuk.xlsx"), "PK\x03\x04 kesik");
    const struct {
        QString file;
        int sayfaNo;
        const char* reason;
    } cases[] = {
        {path("bozuk.xlsx"), 1, "\"bozuk.xlsx\" okunamadı."},
        {twoSheetBook(), 3, "3. sayfa bulunamadı."},
        {twoSheetBook(), 0, "0. sayfa bulunamadı."},
    };
    for (const auto& c : cases) {
        TVnExcel excel;
        excel.setDosyaAdi(c.file);
        excel.setSayfaNo(c.sayfaNo);
        try {
            excel.setActive(true);
            ADD_FAILURE() << c.reason;
        } catch (const TVnExcelError& e) {
            // Compared by its beginning only, so further detail may follow the reason.
            EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.reason))) << e.what();
        }
        EXPECT_FALSE(excel.Active());
        EXPECT_EQ(excel.workbook(), nullptr);
    }
}

// The second program stores a new document under the name at once; the
// first keeps it in memory until saved.
TEST_F(VnExcelFiles, MissingFileGivesANewWorkbook)
{
    // The name is given with backslashes and has to come back with forward slashes.
    const auto calc = opened(path("yeni.xlsx").replace(QLatin1Char('/'), QLatin1Char('\\')), OOExcel);
    EXPECT_EQ(calc->DosyaAdi(), path("yeni.xlsx"));
    EXPECT_TRUE(QFile::exists(path("yeni.xlsx")));
    EXPECT_EQ(sheet::readWorkbook(path("yeni.xlsx")).sheets.size(), 1u);
    // A sheet without any cell still counts as one used row, not zero.
    EXPECT_EQ(calc->UsedRows(), 1);

    const auto excel = opened(path("sonra.xlsx"), MSExcel);
    EXPECT_FALSE(QFile::exists(path("sonra.xlsx")));
    excel->SetDeger2(2, 3, QStringLiteral("kayıt"));
    excel->Save();
    EXPECT_EQ(opened(path("sonra.xlsx"), OOExcel)->GetStrValue(2, 3), "kayıt");
}

TEST_F(VnExcelFiles, ActiveTwiceOpensOnce)
{
    const auto excel = opened(path("bir.xlsx"), MSExcel);
    excel->SetDeger2(1, 1, QStringLiteral("kaydedilmedi"));
    // Must not load again: the unsaved text exists only in memory and would be lost.
    excel->setActive(true);
    EXPECT_EQ(excel->GetStrValue(1, 1), "kaydedilmedi");
    excel->setActive(false);
    excel->setActive(true); // opened again: nothing was saved
    EXPECT_EQ(excel->GetStrValue(1, 1), "");
}

// SetDeger applies only what is given: colours above 0, sizes from 0, and
// the three flags when not below 0 (1 on, anything else off).
TEST_F(VnExcelFiles, SetDegerAppliesWhatIsGiven)
{
    const auto excel = opened(path("bicim.xlsx"), MSExcel);
    // Format 3, size 0, alignment 2 and the flags 1, 0, 5 for bold, italic and underline. The 5
    // counts as given but is not 1, so underline is set to off.
    excel->SetDeger(1, 1, "a", 3, 0, "Arial", colors::clRed, 0x00FF00, 2, 1, 0, 5);
    excel->SetFontBold(1, 2, true);
    // Nothing is given here, so the bold set before has to survive. Format 0 and alignment 0 mean
    // "leave it" in this call, whereas SetHucreFormati and SetHucreHiza act on 0.
    excel->SetDeger(1, 2, "b", 0, -1, "", 0, colors::clWindow, 0, -1, -1, -1);
    excel->SetFontBold(1, 3, true);
    excel->SetDeger(1, 3, "c", 0, -1, "", 0, 0, 0, 0, -1, 1);

    const sheet::Sheet& s = excel->workbook()->sheets[0];
    sheet::CellStyle full;
    full.numberFormat = "#,##0.00";
    full.fontSize = 0;
    full.fontName = "Arial";
    full.fontColor = 0xFF0000;
    full.backColor = 0x00FF00;
    full.alignment = sheet::HorizontalAlignment::Center;
    full.bold = true;
    full.italic = false;
    full.underline = false;
    EXPECT_EQ(s.style(1, 1), full);
    // A style starts with its properties unset. Comparing whole styles therefore also catches a
    // property that was changed without being asked for.
    sheet::CellStyle boldKept;
    boldKept.bold = true;
    EXPECT_EQ(s.style(2, 1), boldKept);
    sheet::CellStyle boldOffUnderlined;
    boldOffUnderlined.bold = false;
    boldOffUnderlined.underline = true;
    EXPECT_EQ(s.style(3, 1), boldOffUnderlined);
    EXPECT_EQ(excel->GetStrValue(1, 2), "b");
}

struct FormatCase {
    TExcelTuru turu;
    int code;
    const char* format; // empty: left as it was
};

// The same code can mean different formats: 4 is "0.00" in MSExcel but General in OOExcel, and 5
// is General in one and text in the other. Code 6 changes nothing.
TEST_F(VnExcelFiles, FormatAndAlignmentCodes)
{
    const FormatCase formats[] = {
        {MSExcel, 0, "@"},    {MSExcel, 1, "@"},        {MSExcel, 2, "dd-mm-yyyy"}, {MSExcel, 3, "#,##0.00"},
        {MSExcel, 4, "0.00"}, {MSExcel, 5, "General"},  {MSExcel, 6, ""},           {OOExcel, 4, "General"},
        {OOExcel, 5, "@"},    {OOExcel, 3, "#,##0.00"},
    };
    for (const auto& f : formats) {
        // Opened anew for each code and never saved, so no format from the round before is left in
        // the cell.
        const auto excel = opened(path(f.turu == MSExcel ? "ms.xlsx" : "oo.xlsx"), f.turu);
        excel->SetHucreFormati(2, 2, f.code);
        EXPECT_EQ(excel->workbook()->sheets[0].style(2, 2).numberFormat, QString::fromLatin1(f.format))
            << f.code;
    }
    const auto excel = opened(path("hiza.xlsx"), MSExcel);
    using A = sheet::HorizontalAlignment;
    // Indexed by code: 0 and 1 both align left, and 4 sets nothing. Each code gets a column of its
    // own.
    const std::optional<A> alignments[] = {A::Left, A::Left, A::Center, A::Right, std::nullopt};
    for (int code = 0; code < 5; ++code) {
        excel->SetHucreHiza(code + 1, 1, code);
        EXPECT_EQ(excel->workbook()->sheets[0].style(1, code + 1).alignment, alignments[code]) << code;
    }
}

TEST_F(VnExcelFiles, SizesInPixels)
{
    const auto excel = opened(path("olcu.xlsx"), MSExcel);
    excel->SetColumsWidth(2, 75);
    excel->SetRowsHeight(3, 20);
    excel->SetColumsAutoWidth(4);
    const sheet::Sheet& s = excel->workbook()->sheets[0];
    // Pixels are converted to the units of the file: 75 pixels become 10 characters, in line with
    // the usual (75 - 5) / 7, and 20 pixels become 15 points at 96 dpi.
    EXPECT_DOUBLE_EQ(s.columnWidths().at(2), 10.0);
    EXPECT_DOUBLE_EQ(s.rowHeights().at(3), 15.0);
    EXPECT_TRUE(s.autoWidthColumns().at(4));
}

// Writes after SayfaSec: the second program works on the chosen sheet, the
// first writes SetDeger2 on the sheet of the opening and SetDeger3 on the shown one.
TEST_F(VnExcelFiles, SheetSelectionAndWhereWritesLand)
{
    const QString file = twoSheetBook();
    for (const TExcelTuru turu : {MSExcel, OOExcel}) {
        const auto excel = opened(file, turu);
        excel->SayfaSec(QStringLiteral("İki"));
        excel->SetDeger2(1, 1, "iki");
        excel->SetDeger3(1, 2, "uc");
        const auto& sheets = excel->workbook()->sheets;
        // Opened on the first sheet, with the second one chosen afterwards: SetDeger2 lands on
        // index 0 in MSExcel and on index 1 in OOExcel, while SetDeger3 reaches index 1 in both.
        EXPECT_EQ(sheets[turu == MSExcel ? 0 : 1].cell(1, 1).text, "iki") << turu;
        EXPECT_EQ(sheets[1].cell(2, 1).text, "uc") << turu;
        EXPECT_THROW(excel->SayfaSec(QStringLiteral("Yok")), TVnExcelError);
    }
}

TEST_F(VnExcelFiles, MergingCells)
{
    const auto excel = opened(path("ms.xlsx"), MSExcel);
    excel->SetHucreBirlestir("A1", "C1");
    excel->SetHucreBirlestir("A1", "C1");
    // First row, first column, last row, last column. In MSExcel merging the same cells twice
    // leaves one range.
    EXPECT_EQ(excel->workbook()->sheets[0].merges(), (QList<sheet::CellRange>{{1, 1, 1, 3}}));
    EXPECT_THROW(excel->SetHucreBirlestir("A1", "1C"), TVnExcelError);

    const auto calc = opened(path("oo.xlsx"), OOExcel);
    calc->SetHucreBirlestir("B2", "B4");
    EXPECT_EQ(calc->workbook()->sheets[0].merges().size(), 1);
    calc->SetHucreBirlestir("B2", "B4"); // the merge command splits it again
    EXPECT_TRUE(calc->workbook()->sheets[0].merges().isEmpty());
}

TEST_F(VnExcelFiles, SavedFileReadsBack)
{
    const QString file = twoSheetBook();
    {
        // The block ends the component's life before the file is read, and the reading goes
        // through the sheet library, so nothing can come from memory.
        const auto excel = opened(file, OOExcel, 2);
        excel->SetDeger(1, 1, QStringLiteral("Çağrı"), 0, 12, "", colors::clNavy, 0, 3, 1, -1, -1);
        excel->SetHucreBirlestir("A1", "B1");
        excel->Save();
    }
    const sheet::Workbook saved = sheet::readWorkbook(file);
    ASSERT_EQ(saved.sheets.size(), 2u);
    EXPECT_EQ(saved.sheets[1].cell(1, 1).text, "Çağrı");
    // Cells that were not touched, on both sheets, must survive, because saving may not drop the
    // rest of the book.
    EXPECT_EQ(saved.sheets[1].cell(10, 3).number, 7);
    EXPECT_EQ(saved.sheets[0].cell(3, 1).text, "Ayşe");
}

TEST_F(VnExcelFiles, FailedSaveClosesIt)
{
    // Opening succeeds although the folders do not exist, since MSExcel does not write a new file
    // before Save. The failed save then closes the component, and reading is refused as if it had
    // never been opened.
    const auto excel = opened(path("yok/klasor/dosya.xlsx"), MSExcel);
    excel->SetDeger2(1, 1, "x");
    EXPECT_THROW(excel->Save(), TVnExcelError);
    EXPECT_FALSE(excel->Active());
    EXPECT_THROW(excel->GetStrValue(1, 1), TVnExcelError);
}

} // namespace
} // namespace kurs::components
