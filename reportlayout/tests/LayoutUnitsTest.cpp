/*
 * Checks the number rules that layouts rest on: rounding, the scale between millimetres and
 * pixels, the stored form of colours, and the codes that tie an item to its parent. Each test
 * calls plain conversion functions with fixed values and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "platform/text/FloatFormat.h"
#include "reportlayout/LayoutColours.h"
#include "reportlayout/LayoutFile.h"
#include "reportlayout/LayoutUnits.h"

using reportlayout::Band;
using reportlayout::ItemPlace;
using reportlayout::bandOfParent;
using reportlayout::colourFromStored;
using reportlayout::kPixelsPerMillimetre;
using reportlayout::millimetresToPixels;
using reportlayout::pixelsToMillimetres;
using reportlayout::placeOfParent;
using reportlayout::storedFromColour;

TEST(LayoutUnits, HalvesGoToTheEvenNeighbour)
{
    // An exact half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; other values go to
    // the nearest whole number, also below zero.
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {1.5, 2}, {0.49, 0}, {2.51, 3}, {-2.5, -2}, {-3.5, -4}, {-0.6, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::text::roundHalfEven(c.value), c.expected) << c.value;
}

// 96 dots per inch, the same in both programs on any screen: A4 is 794 by 1123
// pixels and a 10 mm margin is 38.
TEST(LayoutUnits, OneFixedScale)
{
    EXPECT_NEAR(kPixelsPerMillimetre, 3.7795, 0.0001);
    EXPECT_EQ(millimetresToPixels(10), 38);
    EXPECT_EQ(millimetresToPixels(210), 794);
    EXPECT_EQ(millimetresToPixels(297), 1123);
    EXPECT_EQ(millimetresToPixels(25.4), 96);
    EXPECT_DOUBLE_EQ(pixelsToMillimetres(96), 25.4);
    // Whole pixels lose a little on the way back: 10 mm is 37.795 pixels, stored as 38, which
    // reads as 10.054 mm.
    EXPECT_NEAR(pixelsToMillimetres(38), 10.054, 0.001);
}

TEST(LayoutColours, StoredValuesAreBgrOrSystemColours)
{
    EXPECT_EQ(colourFromStored(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(colourFromStored(0x00FF0000), QColor(0, 0, 255));
    // The lowest byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    EXPECT_EQ(colourFromStored(0x00336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(colourFromStored(reportlayout::kWindowTextColour), QColor(Qt::black));
    // The value has its top bit set and does not fit a positive qint32, hence the cast.
    EXPECT_EQ(colourFromStored(static_cast<qint32>(0x80000005u)), QColor(Qt::white));
    EXPECT_EQ(storedFromColour(QColor(0x11, 0x22, 0x33)), 0x00332211);
    EXPECT_EQ(storedFromColour(QColor(Qt::yellow)), 0x0000FFFF);
}

TEST(LayoutFile, ParentCodesNameThePageABandOrNothing)
{
    // Code 1 is the page, and 2 and 8 are the ends of the band codes; 0, 9 and -1 lie just
    // outside.
    const struct {
        qint32 parent;
        ItemPlace place;
    } cases[] = {{1, ItemPlace::Page},    {2, ItemPlace::Band},    {8, ItemPlace::Band},
                 {0, ItemPlace::Nowhere}, {9, ItemPlace::Nowhere}, {-1, ItemPlace::Nowhere}};
    for (const auto& c : cases)
        EXPECT_EQ(placeOfParent(c.parent), c.place) << c.parent;
    EXPECT_EQ(bandOfParent(2), Band::SayfaBaslik);
    EXPECT_EQ(bandOfParent(6), Band::AltDetay);
    EXPECT_EQ(bandOfParent(8), Band::SayfaAlti);
}
