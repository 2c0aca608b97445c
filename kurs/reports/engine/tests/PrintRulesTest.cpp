/*
 * Checks the small rules that decide what prints where and how, by calling each one directly with
 * fixed values, without preparing a report. The paging tests build a hint text, parse it and query
 * the result; the row style tests pass a look through the style functions and read back what
 * changed. The remaining tests compare plain return values. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/PrintRules.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::engine::BandLook;
using kurs::reports::engine::InvoicePaging;
using kurs::reports::engine::applyRowStyle;
using kurs::reports::engine::printsOnPage;
using kurs::reports::engine::stripTurkishLetters;
using kurs::reports::engine::tagCharacter;
using kurs::reports::engine::textLabelPrints;

namespace {

// Area and count go in as text, not numbers, so that a case can pass an empty or unreadable value
// through the same parsing.
QString invoiceHint(const QString& area, const QString& count)
{
    return kurs::reports::hintText({hintkey::InvoiceAreaTop + "=75", hintkey::InvoiceAreaHeight + '=' + area,
                     hintkey::InvoiceLineCount + '=' + count});
}

} // namespace

// Row height is the area divided by the line count: 150 / 20 = 7.5 mm. A count of zero, below zero
// or not a number gives 10 mm rows, so an area of 100 holds 10. An empty area with 20 lines gives
// 5 mm, as an area of 100 would.
TEST(InvoicePaging, RowHeightAndRowsPerPageFromTheHint)
{
    struct Case {
        QString area, count;
        double rowHeight;
        int rowsPerPage;
    };
    const Case cases[] = {
        {"150", "20", 7.5, 20}, {"200", "40", 5.0, 40}, {"100", "0", 10.0, 10},
        {"100", "-3", 10.0, 10}, {"100", "abc", 10.0, 10}, {"", "20", 5.0, 20},
    };
    for (const Case& c : cases) {
        const InvoicePaging p = InvoicePaging::fromHint(invoiceHint(c.area, c.count));
        EXPECT_DOUBLE_EQ(p.rowHeightMm, c.rowHeight) << c.area.toStdString() << "/" << c.count.toStdString();
        EXPECT_EQ(p.rowsPerPage, c.rowsPerPage) << c.area.toStdString() << "/" << c.count.toStdString();
    }
}

// Rows count from 1. With 20 to a page, 50 records break after 20 and 40; with 40 records row 40
// fills its page but is the last, so no empty page follows.
TEST(InvoicePaging, BreaksAfterEveryFullPageButNotAfterTheLastRecord)
{
    const InvoicePaging p = InvoicePaging::fromHint(invoiceHint("150", "20"));
    std::vector<int> breaks50, breaks40;
    for (int row = 1; row <= 50; ++row)
        if (p.breaksAfter(row, 50))
            breaks50.push_back(row);
    for (int row = 1; row <= 40; ++row)
        if (p.breaksAfter(row, 40))
            breaks40.push_back(row);
    EXPECT_EQ(breaks50, (std::vector<int>{20, 40}));
    EXPECT_EQ(breaks40, (std::vector<int>{20}));
}

// Option 9 stands for a number outside 0 to 4: it prints on each page, as 4 does.
TEST(PrintOptions, GraphicItemsByPage)
{
    // option, then whether it prints on pages 1, 2, 3 of three
    const struct {
        int option;
        bool pages[3];
    } cases[] = {{0, {true, false, false}}, {1, {false, false, true}}, {2, {false, true, true}},
                 {3, {true, true, false}},  {4, {true, true, true}},   {9, {true, true, true}}};
    for (const auto& c : cases)
        for (int page = 1; page <= 3; ++page)
            EXPECT_EQ(printsOnPage(c.option, page, 3), c.pages[page - 1]) << c.option << " page " << page;
}

// For option 2 the second argument decides, with the third held at 0; for option 3 the third
// decides, with the second held at 1.
TEST(PrintOptions, TextLabelsByPageAndRecord)
{
    EXPECT_TRUE(textLabelPrints(0, 1, 5));
    EXPECT_FALSE(textLabelPrints(0, 2, 0));
    EXPECT_TRUE(textLabelPrints(1, 3, 0));
    EXPECT_FALSE(textLabelPrints(1, 1, 1));
    EXPECT_FALSE(textLabelPrints(2, 1, 0));
    EXPECT_TRUE(textLabelPrints(2, 2, 0));
    EXPECT_FALSE(textLabelPrints(3, 1, 0));
    EXPECT_TRUE(textLabelPrints(3, 1, 2));
    EXPECT_TRUE(textLabelPrints(4, 7, 7));
}

// The same look goes through both calls, as from one row to the next: the empty style clears bold
// but leaves the yellow.
TEST(RowStyle, ColourStaysWhileStylesAreResetEachRow)
{
    BandLook look;
    applyRowStyle(QStringLiteral("COLOR=clYellow|FONT.STYLE=BOLD|"), look);
    EXPECT_EQ(look.color, QColor(255, 255, 0));
    EXPECT_TRUE(look.bold);
    applyRowStyle(QString(), look);
    EXPECT_EQ(look.color, QColor(255, 255, 0));
    EXPECT_FALSE(look.bold);
}

TEST(RowStyle, SettingsNeedTheirBarAndTakeNumbersAsColours)
{
    BandLook look;
    applyRowStyle(QStringLiteral("FONT.SIZE=12|FONT.COLOR=255|FONT.STYLE=ITALIC,STRIKEOUT|COLOR=clRed"), look);
    EXPECT_EQ(look.fontSize, 12);
    EXPECT_EQ(look.fontColor, QColor(255, 0, 0)); // 255 is red in blue-green-red order
    EXPECT_TRUE(look.italic);
    EXPECT_TRUE(look.strikeOut);
    EXPECT_FALSE(look.color.isValid()); // no "|" after the last setting

    // The text variant takes the underline but ignores strikeout and colour, though both settings
    // end with their bar.
    BandLook text;
    kurs::reports::engine::applyTextRowStyle(QStringLiteral("COLOR=clRed|FONT.STYLE=UNDERLINE,STRIKEOUT|"), text);
    EXPECT_TRUE(text.underline);
    EXPECT_FALSE(text.strikeOut);
    EXPECT_FALSE(text.color.isValid());
}

// Positions count from 1, and one past the end gives an empty string.
TEST(DataTextTag, PositiveTagPicksOneCharacter)
{
    EXPECT_EQ(tagCharacter(QStringLiteral("12345"), 3), QStringLiteral("3"));
    EXPECT_EQ(tagCharacter(QStringLiteral("12"), 3), QString());
}

// The circumflex letter stays as it is, since only the Turkish letters are replaced.
TEST(TextLetters, TurkishLettersBecomePlain)
{
    EXPECT_EQ(stripTurkishLetters(QStringLiteral("ÇĞÖÜİŞçğöüış âx")), QStringLiteral("CGOUIScgouis âx"));
}
