/*
 * Checks the conversion between double and the 80-bit extended format against byte patterns
 * written by hand. One table feeds both the reading and the writing test, and a flag in it holds
 * back the rows whose bytes do not come back from their double. NaN and invalid encodings have
 * their own test, and a run of random bit patterns covers values that the table does not list.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "kurs/reports/design/ExtendedFloat.h"

using kurs::reports::doubleToExtended;
using kurs::reports::Extended80;
using kurs::reports::extendedToDouble;

namespace {

// Bytes as they lie in a file: mantissa (low byte first, integer bit in the
// top bit of the eighth byte), then exponent and sign (low byte first).
Extended80 ext(std::initializer_list<int> bytes)
{
    Extended80 v;
    int i = 0;
    // Each call passes ten values, eight for the mantissa and two for exponent and sign. They
    // arrive as int so that a plain 0 and 0xFF can stand in one list, and are narrowed here.
    for (int b : bytes)
        v.bytes[size_t(i++)] = std::uint8_t(b);
    return v;
}

struct Case {
    const char* what;
    Extended80 bytes;
    double value;
    bool bothWays; // false: reading only (the double's own 80-bit form differs)
};

constexpr double inf = std::numeric_limits<double>::infinity();

// The exponent is biased by 0x3FFF, so 2 to the 100 has 0x3FFF + 100 = 0x4063, stored as 0x63,
// 0x40. A normal double keeps 53 of the 64 mantissa bits; of the 11 dropped bits 0x400 is exactly
// half, which is why 0x400 goes to the even neighbour 1.0 and 0x401 goes up.
const Case kCases[] = {
    {"zero", ext({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}), 0.0, true},
    {"negative zero", ext({0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x80}), -0.0, true},
    {"one", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0, true},
    {"minus two and a half", ext({0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}), -2.5, true},
    {"0.1 as an 80-bit literal", ext({0xCD, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}), 0.1,
     false},
    {"0.1 of a double", ext({0x00, 0xD0, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xFB, 0x3F}), 0.1, true},
    {"two to the 100", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0x63, 0x40}), 1267650600228229401496703205376.0, true},
    {"largest double", ext({0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}),
     std::numeric_limits<double>::max(), true},
    {"beyond double", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x43}), inf, false},
    {"largest 80-bit", ext({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x7F}), inf, false},
    {"rounds up past the largest double", ext({0x00, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0x43}),
     inf, false},
    {"half way rounds to even (down)", ext({0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0, false},
    {"above half way rounds up", ext({0x01, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}), 1.0000000000000002,
     false},
    {"smallest normal double", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0x01, 0x3C}),
     std::numeric_limits<double>::min(), true},
    {"smallest denormal double", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCD, 0x3B}),
     std::numeric_limits<double>::denorm_min(), true},
    {"half the smallest denormal rounds to even zero", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}), 0.0,
     false},
    {"one and a half of that rounds up", ext({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCC, 0x3B}),
     std::numeric_limits<double>::denorm_min(), false},
    {"80-bit denormal underflows", ext({1, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00}), 0.0, false},
    {"infinity", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}), inf, true},
    {"minus infinity", ext({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}), -inf, true},
};

} // namespace

TEST(ExtendedFloat, ReadsEachCaseToTheNearestDouble)
{
    for (const Case& c : kCases) {
        const double read = extendedToDouble(c.bytes);
        // Bits are compared because 0.0 == -0.0 holds for doubles, so a lost sign of zero would go
        // unnoticed.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(c.value)) << c.what;
    }
}

TEST(ExtendedFloat, WritesEachDoubleExactly)
{
    for (const Case& c : kCases) {
        if (c.bothWays) {
            EXPECT_EQ(doubleToExtended(c.value), c.bytes) << c.what;
        }
    }
}

TEST(ExtendedFloat, NotANumberAndInvalidEncodingsReadAsNaN)
{
    EXPECT_TRUE(std::isnan(extendedToDouble(ext({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F})))) << "quiet NaN";
    EXPECT_TRUE(std::isnan(extendedToDouble(ext({1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}))))
        << "signalling NaN";
    EXPECT_TRUE(std::isnan(extendedToDouble(ext({0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F}))))
        << "pseudo-infinity";
    // The exponent is an ordinary one, but the integer bit is clear, and that alone makes the
    // value invalid.
    EXPECT_TRUE(std::isnan(extendedToDouble(ext({0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F})))) << "unnormal";
    EXPECT_EQ(doubleToExtended(std::numeric_limits<double>::quiet_NaN()),
              ext({0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F}));
}

TEST(ExtendedFloat, EveryDoubleSurvivesTheRoundTrip)
{
    // The fixed seed gives the same sequence on each run, so the index printed on failure leads
    // back to the same value.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        const double value = std::bit_cast<double>(bits);
        // Patterns that are NaN are left out, so this test promises nothing about their payload
        // bits.
        if (std::isnan(value))
            continue;
        ASSERT_EQ(std::bit_cast<std::uint64_t>(extendedToDouble(doubleToExtended(value))), bits) << i;
    }
}
