#include <gtest/gtest.h>

#include "plandeks/ShapeSizeable.h"
#include "plandeks/VNBands.h"

using plandeks::MarginLine;
using plandeks::TShapeSizeable;
using plandeks::TSizebleShapeStyle;
using plandeks::TVNBands;

// The seven bands stack downwards in number order, each with its caption,
// and the strip remembers the band last pressed.
TEST(TVNBands, SevenCaptionedBandsStackInNumberOrder)
{
    const QString captions[] = {"Sayfa Başı", "Başlık",      "Detay Basligi", "Detaylar",
                                "Alt Detay",  "Detay Özeti", "Sayfa Altı"};
    TVNBands strip;
    reportlayout::PageRecord page;
    for (int number = 1; number <= 7; ++number) {
        strip.band(number).switchOn(true);
        strip.band(number).setHeight(10 * number);
    }
    int top = page.topMargin;
    for (int number = 1; number <= 7; ++number) {
        EXPECT_EQ(strip.band(number).Tag(), number);
        EXPECT_EQ(strip.band(number).caption(), captions[number - 1]) << number;
        EXPECT_EQ(strip.bandRect(page, number), QRect(page.leftMargin, top, 794 - 2 * 38, 10 * number))
            << number;
        top += 10 * number;
    }
    EXPECT_EQ(strip.height(), 10 * (1 + 2 + 3 + 4 + 5 + 6 + 7));

    strip.mousePress(3, {5, 5}, true);
    strip.mouseRelease();
    EXPECT_EQ(strip.Tag(), 3);
}

// The top and bottom margin lines move up and down, the left and right ones
// left and right.
TEST(TShapeSizeable, TopAndBottomLinesMoveVerticallyTheOthersHorizontally)
{
    const struct {
        MarginLine line;
        TSizebleShapeStyle style;
    } cases[] = {
        {MarginLine::Top, TSizebleShapeStyle::Vertical},
        {MarginLine::Left, TSizebleShapeStyle::Horizontal},
        {MarginLine::Bottom, TSizebleShapeStyle::Vertical},
        {MarginLine::Right, TSizebleShapeStyle::Horizontal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TShapeSizeable(c.line).ResizeStyle(), c.style) << int(c.line);
}
