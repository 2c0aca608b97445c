/*
 * Holds two refusal checks on a report layout, one for its stored sizes and one for its margins
 * and font sizes, and two checks on lengths in millimetres to an exact text or answer. The refusal
 * tests run tables of named rows: a row changes a fresh layout, and the refusal text must equal
 * the expected one to the letter. An empty text means the layout is accepted. Layout sizes are in
 * pixels at 96 per inch, while the messages and the typed lengths are in millimetres.
 */
#include <gtest/gtest.h>

#include <functional>

#include "reportlayout/LayoutLimits.h"

using reportlayout::Band;
using reportlayout::ReportLayout;
using reportlayout::extentFits;
using reportlayout::layoutPrintRefusal;
using reportlayout::layoutSizeRefusal;
using reportlayout::lengthFits;

namespace {

// Compared letter for letter, with CR LF between the two lines, so a change of wording in the
// checked code has to be made here too.
const QString kTooLarge =
    QStringLiteral("Dosyadaki ölçüler çok büyük.\r\nSayfa ve nesne ölçüleri en fazla 5000 mm olabilir.");
const QString kNegative = QStringLiteral("Dosyadaki ölçüler geçersiz.\r\nGenişlik ve yükseklik eksi olamaz; "
                                         "sayfanın eni ve boyu sıfırdan büyük olmalıdır.");

} // namespace

// A page of 1.5 billion points made a PDF no reader opens, a negative one 41
// pages of the printer's own paper: both are refused with what is wrong.
TEST(LayoutLimits, PagesBandsAndItemsBeyondTheLimitsAreRefused)
{
    // The limit of 5000 mm is 5000 * 96 / 25.4 = 18897.6 pixels, rounded to 18898; that value
    // passes and 18899 is refused. Zero is refused for the page but allowed for a band or an item.
    // The last row has both faults and expects only the text for too large, so that check comes
    // first.
    const struct {
        const char* name;
        std::function<void(ReportLayout&)> change;
        QString expected;
    } cases[] = {
        {"A4 as made", [](ReportLayout&) {}, {}},
        {"five metres long", [](ReportLayout& d) { d.page.height = 18898; }, {}},
        {"just beyond", [](ReportLayout& d) { d.page.height = 18899; }, kTooLarge},
        {"1.5e9 points wide", [](ReportLayout& d) { d.page.width = 2'000'000'000; }, kTooLarge},
        {"negative width", [](ReportLayout& d) { d.page.width = -794; }, kNegative},
        {"negative length", [](ReportLayout& d) { d.page.height = -1; }, kNegative},
        {"page of no length", [](ReportLayout& d) { d.page.height = 0; }, kNegative},
        {"band of no height", [](ReportLayout& d) { d.band(Band::AltDetay).height = 0; }, {}},
        {"negative band", [](ReportLayout& d) { d.band(Band::Detay).height = -19; }, kNegative},
        {"huge band", [](ReportLayout& d) { d.band(Band::Ozet).height = 1'000'000; }, kTooLarge},
        {"negative item", [](ReportLayout& d) { d.items[0].width = -100; }, kNegative},
        {"huge item", [](ReportLayout& d) { d.items[0].height = 40'000; }, kTooLarge},
        {"item of no width", [](ReportLayout& d) { d.items[0].width = 0; }, {}},
        {"huge and negative", [](ReportLayout& d) { d.page.width = -5; d.items[0].width = 90'000; }, kTooLarge},
    };
    for (const auto& c : cases) {
        // A new layout for each row keeps one row's change out of the next.
        ReportLayout d;
        // The rows that change items[0] need an item to be there.
        d.items = {reportlayout::ItemRecord{}};
        c.change(d);
        EXPECT_EQ(layoutSizeRefusal(d), c.expected) << c.name;
    }
}

TEST(LayoutLimits, TypedLengthsAndExtents)
{
    // lengthFits takes both signs up to 5000, extentFits only 0 to 5000, with both ends included.
    EXPECT_TRUE(lengthFits(-5000));
    EXPECT_FALSE(lengthFits(-5000.1));
    // Comparisons with NaN are false, so a check that only asks whether a value lies outside the
    // range would let it through.
    EXPECT_FALSE(lengthFits(std::nan("")));
    EXPECT_TRUE(extentFits(0));
    EXPECT_TRUE(extentFits(5000));
    EXPECT_FALSE(extentFits(-0.1));
    EXPECT_FALSE(extentFits(5000.1));
    EXPECT_FALSE(extentFits(std::nan("")));
}

// A top margin of 300 mm on A4, or a page one pixel high, left no room and
// printed dozens of blank pages; a 2000-point font did the same.
TEST(LayoutLimits, MarginsThatLeaveNoRoomAndFontsNoPageShowsAreRefused)
{
    const QString margins = QStringLiteral("Kenar boşlukları sayfada en az 10 mm yazılacak yer bırakmalıdır.");
    const QString fonts = QStringLiteral("Yazı boyu 1 ile 200 punto arasında olmalıdır.");
    // With the A4 height of 1123 pixels, margins of 542 each leave 39 pixels or 10.3 mm, and
    // margins of 543 leave 37 pixels or 9.8 mm. Side margins of 400 each exceed the width of 794.
    // Font sizes are accepted at both ends, 1 and 200.
    const struct {
        const char* name;
        std::function<void(ReportLayout&)> change;
        QString expected;
    } cases[] = {
        {"A4 as made", [](ReportLayout&) {}, {}},
        {"top margin of 300 mm", [](ReportLayout& d) { d.page.topMargin = 1134; }, margins},
        {"a page one pixel high", [](ReportLayout& d) { d.page.height = 1; }, margins},
        {"a page one pixel wide", [](ReportLayout& d) { d.page.width = 1; }, margins},
        // 297 mm less 10 mm of room: 143.5 mm each way is the most.
        {"margins leaving 10 mm", [](ReportLayout& d) { d.page.topMargin = d.page.bottomMargin = 542; }, {}},
        {"margins leaving 9.8 mm", [](ReportLayout& d) { d.page.topMargin = d.page.bottomMargin = 543; }, margins},
        {"left and right meeting", [](ReportLayout& d) { d.page.leftMargin = d.page.rightMargin = 400; }, margins},
        // Landscape prints on A4 turned, whatever the stored size.
        {"landscape, 200 mm top margin", [](ReportLayout& d) {
             d.page.landscape = true;
             // 756 pixels are 200 mm. Turned A4 is 210 mm high, which leaves 10 mm before the
             // bottom margin is taken off; upright, about 97 mm would be left.
             d.page.topMargin = 756;
         }, margins},
        {"font of 200 points", [](ReportLayout& d) { d.items[0].fontSize = 200; }, {}},
        {"font of 1 point", [](ReportLayout& d) { d.items[0].fontSize = 1; }, {}},
        {"font of 2000 points", [](ReportLayout& d) { d.items[0].fontSize = 2000; }, fonts},
        {"font of no size", [](ReportLayout& d) { d.items[0].fontSize = 0; }, fonts},
        {"negative font", [](ReportLayout& d) { d.items[0].fontSize = -12; }, fonts},
        {"both", [](ReportLayout& d) {
             // Two faults give both texts, margins first, joined by CR LF, unlike the size check,
             // which reports one.
             d.page.height = 1;
             d.items[0].fontSize = 900;
         }, margins + QStringLiteral("\r\n") + fonts},
    };
    for (const auto& c : cases) {
        ReportLayout d;
        d.items = {reportlayout::ItemRecord{}};
        c.change(d);
        EXPECT_EQ(layoutPrintRefusal(d), c.expected) << c.name;
    }
}
