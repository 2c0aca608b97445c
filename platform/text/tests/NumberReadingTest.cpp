#include <gtest/gtest.h>

#include "platform/text/NumberReading.h"

using platform::text::NumberReadingKind;
using platform::text::NumberRules;
using platform::text::readNumber;

namespace {

using K = NumberReadingKind;

// What a secretary types, with what a person reading it takes it for.
TEST(NumberReading, ReadsTheWholeTextTheTurkishWay)
{
    const NumberRules amount{true, false}, signedAmount{true, true}, whole{false, false};
    const struct {
        const char* text;
        NumberRules rules;
        K kind;
        double value;
    } cases[] = {
        // grouping points, with and without a decimal comma
        {"1.250", amount, K::Number, 1250},
        {"1.250.000", amount, K::Number, 1250000},
        {"1.250,50", amount, K::Number, 1250.5},
        {"12.500,", amount, K::Number, 12500},
        {"999.999.999,99", amount, K::Number, 999999999.99},
        {"1.250", whole, K::Number, 1250},
        // the decimal comma
        {"12,5", amount, K::Number, 12.5},
        {"1250,50", amount, K::Number, 1250.5},
        {",5", amount, K::Number, 0.5},
        {"12,", amount, K::Number, 12},
        {"0,005", amount, K::Number, 0.005},
        // a lone decimal point that cannot be grouping: the keypad's decimal key
        {"12.5", amount, K::Number, 12.5},
        {"1.25", amount, K::Number, 1.25},
        {"1.2500", amount, K::Number, 1.25},
        {"0.250", amount, K::Number, 0.25},
        {"1250.50", amount, K::Number, 1250.5},
        // digits alone, blanks around them
        {"0", amount, K::Number, 0},
        {"  1250 ", amount, K::Number, 1250},
        {"007", whole, K::Number, 7},
        // the exponent the program writes tiny and huge numbers with
        {"1e-05", amount, K::Number, 0.00001},
        {"1,5E20", amount, K::Number, 1.5e20},
        {"-2E3", signedAmount, K::Number, -2000},
        // a minus where it may be
        {"-2", signedAmount, K::Number, -2},
        {"-1.250,5", signedAmount, K::Number, -1250.5},
        // nothing typed
        {"", amount, K::Empty, 0},
        {"   ", amount, K::Empty, 0},
        // no number in any way of writing one
        {"12,5,3", amount, K::NotANumber, 0},
        {"1.250.00", amount, K::NotANumber, 0},
        {"1.25.000", amount, K::NotANumber, 0},
        {"1.2.3", amount, K::NotANumber, 0},
        {"1.250.5", amount, K::NotANumber, 0},
        {"12,5.3", amount, K::NotANumber, 0},
        {"1,250.50", amount, K::NotANumber, 0},
        {"12.05.2024", amount, K::NotANumber, 0},
        {"abc", amount, K::NotANumber, 0},
        {"12a", amount, K::NotANumber, 0},
        {"1 250", amount, K::NotANumber, 0},
        {",", amount, K::NotANumber, 0},
        {".", amount, K::NotANumber, 0},
        {"-", signedAmount, K::NotANumber, 0},
        {"--2", signedAmount, K::NotANumber, 0},
        {"2-", signedAmount, K::NotANumber, 0},
        {"+2", signedAmount, K::NotANumber, 0},
        {"e5", amount, K::NotANumber, 0},
        {"1e", amount, K::NotANumber, 0},
        {"1,5,E5", amount, K::NotANumber, 0},
        {"-abc", amount, K::NotANumber, 0},
        // a number where the rules do not let it in
        {"-2", amount, K::Negative, 0},
        {"-0", amount, K::Negative, 0},
        {"-12,5", whole, K::Negative, 0},
        {"12,5", whole, K::Fraction, 0},
        {"12.5", whole, K::Fraction, 0},
        {"12,0", whole, K::Number, 12},
    };
    for (const auto& c : cases) {
        const auto r = readNumber(QString::fromUtf8(c.text), c.rules);
        EXPECT_EQ(r.kind, c.kind) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(r.value, c.value) << '"' << c.text << '"';
    }
}

} // namespace
