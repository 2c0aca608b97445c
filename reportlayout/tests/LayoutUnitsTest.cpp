#include <gtest/gtest.h>

#include "reportlayout/LayoutUnits.h"

using namespace reportlayout;

TEST(LayoutUnits, HalvesGoToTheEvenNeighbour)
{
    const struct {
        double value;
        int expected;
    } cases[] = {{2.5, 2}, {3.5, 4}, {1.5, 2}, {0.49, 0}, {2.51, 3}, {-2.5, -2}, {-3.5, -4}, {-0.6, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfToEven(c.value), c.expected) << c.value;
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
    EXPECT_NEAR(pixelsToMillimetres(38), 10.054, 0.001);
}
