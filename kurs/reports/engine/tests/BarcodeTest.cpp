#include <gtest/gtest.h>

#include "kurs/reports/engine/Barcode.h"

using namespace kurs::reports::engine;

namespace {

QString bits(const std::vector<bool>& modules, size_t from, size_t count)
{
    QString s;
    for (size_t i = from; i < from + count; ++i)
        s += modules[i] ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

TEST(Ean13, CheckDigitWeighsOddPlacesOnceAndEvenPlacesThrice)
{
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("400638133393")), 1);
    EXPECT_EQ(ean13CheckDigit(QStringLiteral("123456789012")), 8);
}

TEST(Ean13, ModulesOfACode)
{
    QString full;
    const auto modules = ean13Modules(QStringLiteral("123456789012"), &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("1234567890128"));
    ASSERT_EQ(modules->size(), 95u);
    EXPECT_EQ(bits(*modules, 0, 3), QStringLiteral("101"));
    // first digit 1: parity L L G L G G; digit 2 in L, digit 3 in L, digit 4 in G
    EXPECT_EQ(bits(*modules, 3, 7), QStringLiteral("0010011"));
    EXPECT_EQ(bits(*modules, 10, 7), QStringLiteral("0111101"));
    EXPECT_EQ(bits(*modules, 17, 7), QStringLiteral("0011101"));
    EXPECT_EQ(bits(*modules, 45, 5), QStringLiteral("01010"));
    // right half: R codes are the L codes inverted
    EXPECT_EQ(bits(*modules, 50, 7), QStringLiteral("1001000")); // the 8th digit, 8, in R
    EXPECT_EQ(bits(*modules, 92, 3), QStringLiteral("101"));
}

TEST(Ean13, WrongCodesGiveNoBars)
{
    EXPECT_FALSE(ean13Modules(QStringLiteral("1234567890129")));
    EXPECT_FALSE(ean13Modules(QStringLiteral("12345")));
    EXPECT_FALSE(ean13Modules(QStringLiteral("12345678901A")));
}
