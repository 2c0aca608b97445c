#include <gtest/gtest.h>

#include "kurs/reports/engine/Barcode.h"
#include "kurs/reports/engine/Code128.h"
#include "kurs/reports/engine/Code39.h"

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

namespace {

QString allBits(const std::vector<bool>& modules)
{
    return bits(modules, 0, modules.size());
}

} // namespace

// "AB" in subset B: start B (104), A (33), B (34), check (104 + 1*33 + 2*34)
// mod 103 = 102, stop; each pattern written out from its bar and space widths.
TEST(Code128, SubsetBSymbolsWithTheirCheckAndModules)
{
    const auto symbols = code128Symbols(QStringLiteral("AB"), Code128Subset::B);
    ASSERT_TRUE(symbols);
    EXPECT_EQ(*symbols, (std::vector<int>{104, 33, 34, 102}));
    const auto modules = code128Modules(QStringLiteral("AB"), Code128Subset::B);
    ASSERT_TRUE(modules);
    EXPECT_EQ(allBits(*modules), QStringLiteral("11010010000"      // start B 2 1 1 2 1 4
                                                "10100011000"      // A       1 1 1 3 2 3
                                                "10001011000"      // B       1 3 1 1 2 3
                                                "11110101110"      // check   4 1 1 1 3 1
                                                "1100011101011")); // stop   2 3 3 1 1 1 2
}

TEST(Code128, SubsetsAAndC)
{
    // a lower-case letter leaves subset A: CODE B (100), then a as 65;
    // check (103 + 1*100 + 2*65) mod 103 = 24
    EXPECT_EQ(code128Symbols(QStringLiteral("a"), Code128Subset::A), (std::vector<int>{103, 100, 65, 24}));
    // control characters sit above the letters in A: TAB (9) is 73
    EXPECT_EQ(code128Symbols(QStringLiteral("\t"), Code128Subset::A), (std::vector<int>{103, 73, 73}));
    // digit pairs: start C (105), 12, 34, check (105 + 12 + 2*34) mod 103 = 82
    EXPECT_EQ(code128Symbols(QStringLiteral("1234"), Code128Subset::C), (std::vector<int>{105, 12, 34, 82}));
    const auto modules = code128Modules(QStringLiteral("1234"), Code128Subset::C);
    ASSERT_TRUE(modules);
    EXPECT_EQ(bits(*modules, 0, 22), QStringLiteral("11010011100"    // start C 2 1 1 2 3 2
                                                    "10110011100")); // 12   1 1 2 2 3 2
    EXPECT_FALSE(code128Symbols(QStringLiteral("123"), Code128Subset::C));
    EXPECT_FALSE(code128Symbols(QStringLiteral("12AB"), Code128Subset::C));
    EXPECT_FALSE(code128Symbols(QStringLiteral("ğ"), Code128Subset::B));
}

// Narrow one module, wide two; "*" around, a narrow space between characters.
TEST(Code39, CharactersAndTheModulo43Check)
{
    QString full;
    const auto modules = code39Modules(QStringLiteral("A1"), true, &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("A1B"));                             // 10 + 1 = 11 is B
    EXPECT_EQ(allBits(*modules).left(38), QStringLiteral("100101101101" // *
                                                         "0"
                                                         "110101001011" // A
                                                         "0"
                                                         "110100101011")); // 1
    EXPECT_EQ(modules->size(), 5 * 12 + 4u);
    EXPECT_EQ(code39Modules(QStringLiteral("A1"), false, &full)->size(), 4 * 12 + 3u);
    EXPECT_FALSE(code39Modules(QStringLiteral("a"), false));
}

TEST(BarcodeKinds, EachKindByItsTypeName)
{
    const auto upc = barcodeSymbol("bcUPC_A", QStringLiteral("03600029145"), {}, true);
    ASSERT_TRUE(upc);
    EXPECT_EQ(upc->shownCode, QStringLiteral("036000291452"));
    EXPECT_EQ(upc->modules.size(), 95u);
    EXPECT_EQ(bits(upc->modules, 3, 7), QStringLiteral("0001101")); // 0 in the L set
    EXPECT_EQ(barcodeSymbol("bcCode128", QStringLiteral("AB"), "csCodeB", false)->modules.size(), 57u);
    EXPECT_EQ(barcodeSymbol("bcCode39", QStringLiteral("A"), {}, false)->shownCode, QStringLiteral("A"));
    EXPECT_EQ(barcodeSymbol("bcEAN_13", QStringLiteral("123456789012"), {}, false)->shownCode,
              QStringLiteral("1234567890128"));
    EXPECT_FALSE(barcodeSymbol("bcCodabar", QStringLiteral("A123A"), {}, false));
}
