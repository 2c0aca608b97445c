#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text/DecimalRounding.h"

using platform::text::DecimalRounding;
using platform::text::roundDecimal;

namespace {

using R = DecimalRounding;

// Each value written as the decimal a user types, with what a person rounding
// that decimal on paper gets.
TEST(DecimalRounding, RoundsTheDecimalAsWritten)
{
    const struct {
        const char* value;
        int decimals;
        R mode;
        const char* expected;
    } cases[] = {
        {"1.005", 2, R::HalfAwayFromZero, "1.01"},
        {"0.145", 2, R::HalfAwayFromZero, "0.15"},
        {"1.015", 2, R::HalfAwayFromZero, "1.02"},
        {"2.135", 2, R::HalfAwayFromZero, "2.14"},
        {"1.0049", 2, R::HalfAwayFromZero, "1"},
        {"-1.005", 2, R::HalfAwayFromZero, "-1.01"},
        {"2500.5", 0, R::HalfAwayFromZero, "2501"},
        {"0.005", 2, R::HalfAwayFromZero, "0.01"},
        {"0.004", 2, R::HalfAwayFromZero, "0"},
        {"0.0005", 2, R::HalfAwayFromZero, "0"},
        {"9999999.995", 2, R::HalfAwayFromZero, "10000000"},
        {"1.005", 2, R::TowardZero, "1"},
        {"1.009", 2, R::TowardZero, "1"},
        {"0.57", 2, R::TowardZero, "0.57"},
        {"1.001", 2, R::AwayFromZero, "1.01"},
        {"0.0001", 2, R::AwayFromZero, "0.01"},
        {"0.57", 2, R::AwayFromZero, "0.57"},
        {"12345678.91", 2, R::AwayFromZero, "12345678.91"},
        {"1e20", 2, R::HalfAwayFromZero, "1e20"},
        {"123.456789", 5, R::HalfAwayFromZero, "123.45679"},
    };
    for (const auto& c : cases) {
        const double value = std::strtod(c.value, nullptr);
        EXPECT_EQ(roundDecimal(value, c.decimals, c.mode), std::strtod(c.expected, nullptr))
            << c.value << " at " << c.decimals << " mode " << int(c.mode);
    }
}

// A sum or a product a few last places off is the amount it stands for.
TEST(DecimalRounding, BinaryHairsOfSumsAndProductsAreNoDigits)
{
    EXPECT_EQ(roundDecimal(0.1 * 11, 2, R::AwayFromZero), 1.1);
    EXPECT_EQ(roundDecimal(0.1 * 3, 2, R::TowardZero), 0.3);
    EXPECT_EQ(roundDecimal(0.1 + 0.045, 2, R::HalfAwayFromZero), 0.15);
}

TEST(DecimalRounding, ZeroAndNotFiniteValuesStay)
{
    EXPECT_EQ(roundDecimal(0, 2), 0);
    EXPECT_TRUE(std::isnan(roundDecimal(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(roundDecimal(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

} // namespace
