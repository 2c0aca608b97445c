#include <gtest/gtest.h>

#include "kurs/reports/engine/Barcode.h"
#include "kurs/reports/engine/Codabar.h"
#include "kurs/reports/engine/Code11.h"
#include "kurs/reports/engine/Code128.h"
#include "kurs/reports/engine/Code39.h"
#include "kurs/reports/engine/Code93.h"
#include "kurs/reports/engine/Interleaved2of5.h"

using kurs::reports::engine::Code128Subset;
using kurs::reports::engine::barcodeSymbol;
using kurs::reports::engine::codabarModules;
using kurs::reports::engine::code11Modules;
using kurs::reports::engine::code128Symbols;
using kurs::reports::engine::code39Modules;
using kurs::reports::engine::code93Symbols;
using kurs::reports::engine::ean13CheckDigit;
using kurs::reports::engine::ean13Modules;
using kurs::reports::engine::ean8Modules;
using kurs::reports::engine::interleaved2of5Modules;
using kurs::reports::engine::upcEModules;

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
    const auto modules = kurs::reports::engine::code128Modules(QStringLiteral("AB"), Code128Subset::B);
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
    const auto modules = kurs::reports::engine::code128Modules(QStringLiteral("1234"), Code128Subset::C);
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

// 1234567: 1*3 + 2 + 3*3 + 4 + 5*3 + 6 + 7*3 = 60, check digit 0; L codes on
// the left, R codes (the L codes inverted) on the right.
TEST(Ean8, ModulesWithTheCheckDigit)
{
    QString full;
    const auto modules = ean8Modules(QStringLiteral("1234567"), &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("12345670"));
    EXPECT_EQ(allBits(*modules), QStringLiteral("101"
                                                "0011001"
                                                "0010011"
                                                "0111101"
                                                "0100011" // L 1 2 3 4
                                                "01010"
                                                "1001110"
                                                "1010000"
                                                "1000100"
                                                "1110010" // R 5 6 7 0
                                                "101"));
    EXPECT_TRUE(ean8Modules(QStringLiteral("12345670")));
    EXPECT_FALSE(ean8Modules(QStringLiteral("12345671"))); // wrong check digit
    EXPECT_FALSE(ean8Modules(QStringLiteral("123456A")));
    EXPECT_FALSE(ean8Modules(QStringLiteral("123456")));
}

// 0 123456 stands for UPC-A 0 12345 00006: (0+2+4+0+0+6)*3 + (1+3+5+0+0) = 45,
// check digit 5; number system 0 with check 5 gives the parity G L L G G L.
TEST(UpcE, ModulesCarryTheCheckDigitInTheirParity)
{
    QString full;
    const auto modules = upcEModules(QStringLiteral("0123456"), &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("01234565"));
    EXPECT_EQ(allBits(*modules), QStringLiteral("101"
                                                "0110011"
                                                "0010011"
                                                "0111101" // G1 L2 L3
                                                "0011101"
                                                "0111001"
                                                "0101111" // G4 G5 L6
                                                "010101"));
    // number system 1 turns the parity over: L G G L L G
    EXPECT_EQ(bits(*upcEModules(QStringLiteral("1123456")), 3, 7), QStringLiteral("0011001")); // L1
    EXPECT_FALSE(upcEModules(QStringLiteral("01234566"))); // wrong check digit
    EXPECT_FALSE(upcEModules(QStringLiteral("2123456")));  // no number system 2
    EXPECT_FALSE(upcEModules(QStringLiteral("012345")));
}

// The UPC-A code behind each last digit: 0-2 -> ab(f)0000cde, 3 -> abc00000de,
// 4 -> abcd00000e, 5-9 -> abcde0000(f); the check digit worked out from it.
TEST(UpcE, CheckDigitOfEachExpansion)
{
    const struct {
        const char* code;
        const char* full;
    } cases[] = {
        {"0654321", "06543217"}, // 0 65 1 0000 432: (0+5+0+0+4+2)*3 + (6+1+0+0+3) = 43
        {"0123453", "01234531"}, // 0 123 00000 45: (0+2+0+0+0+5)*3 + (1+3+0+0+4) = 29
        {"0123444", "01234446"}, // 0 1234 00000 4: (0+2+4+0+0+4)*3 + (1+3+0+0+0) = 34
    };
    for (const auto& c : cases) {
        QString full;
        ASSERT_TRUE(upcEModules(QString::fromLatin1(c.code), &full)) << c.code;
        EXPECT_EQ(full, QString::fromLatin1(c.full)) << c.code;
    }
}

// Narrow one module, wide two. "1" with its check digit (1*3 = 3, check 7)
// is the pair 1 7: 1 (W N N N W) in the bars, 7 (N N N W W) in the spaces.
TEST(Interleaved2of5, PairsInterleavedWithTheCheckDigit)
{
    QString full;
    const auto modules = interleaved2of5Modules(QStringLiteral("1"), true, &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("17"));
    EXPECT_EQ(allBits(*modules), QStringLiteral("1010"           // start N N N N
                                                "11010101001100" // bar W, N, N, N, W; space N, N, N, W, W
                                                "1101"));        // stop W N N
    // an odd count of digits gets a leading 0
    interleaved2of5Modules(QStringLiteral("123"), false, &full);
    EXPECT_EQ(full, QStringLiteral("0123"));
    EXPECT_FALSE(interleaved2of5Modules(QStringLiteral("12A4"), false));
    EXPECT_FALSE(interleaved2of5Modules(QString(), true));
}

// A 1 A with the modulo 16 check over all four: 16 + 1 + 16 = 33, check
// (16 - 33 mod 16) = 15 is "+", before the stop; a narrow space between.
TEST(Codabar, StartStopAndTheModulo16Check)
{
    QString full;
    const auto modules = codabarModules(QStringLiteral("1"), true, &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("A1+A"));
    EXPECT_EQ(allBits(*modules), QStringLiteral("1011001001" // A  N N W W N W N
                                                "0"
                                                "101011001" // 1  N N N N W W N
                                                "0"
                                                "1011011011" // + N N W N W N W
                                                "0"
                                                "1011001001")); // A
    codabarModules(QStringLiteral("B12D"), false, &full);
    EXPECT_EQ(full, QStringLiteral("B12D"));
    EXPECT_FALSE(codabarModules(QStringLiteral("A12"), false)); // a start without a stop
    EXPECT_FALSE(codabarModules(QStringLiteral("A1B2A"), false));
    EXPECT_FALSE(codabarModules(QStringLiteral("12E"), false));
}

// "12": C = 2*1 + 1*2 = 4; start/stop N N W W N around, narrow spaces between.
TEST(Code11, CharactersAndTheCheckCharacters)
{
    QString full;
    const auto modules = code11Modules(QStringLiteral("12"), true, &full);
    ASSERT_TRUE(modules);
    EXPECT_EQ(full, QStringLiteral("124"));
    EXPECT_EQ(allBits(*modules), QStringLiteral("1011001" // start
                                                "0"
                                                "1101011" // 1 W N N N W
                                                "0"
                                                "1001011" // 2 N W N N W
                                                "0"
                                                "1011011" // 4 N N W N W
                                                "0"
                                                "1011001")); // stop
    // over ten characters K follows C: C = 246 mod 11 = 4, K = 252 mod 11 = 10 ("-")
    code11Modules(QStringLiteral("12345678901"), true, &full);
    EXPECT_EQ(full, QStringLiteral("123456789014-"));
    code11Modules(QStringLiteral("12"), false, &full);
    EXPECT_EQ(full, QStringLiteral("12"));
    EXPECT_FALSE(code11Modules(QStringLiteral("12A"), true));
}

// TEST93: C = (3*1 + 9*2 + 29*3 + 28*4 + 14*5 + 29*6) mod 47 = 464 mod 47 = 41
// ("+"), K = (41*1 + 3*2 + 9*3 + 29*4 + 28*5 + 14*6 + 29*7) mod 47 = 617 mod 47 = 6.
TEST(Code93, TheTwoCheckCharactersAndModules)
{
    EXPECT_EQ(code93Symbols(QStringLiteral("TEST93")), (std::vector<int>{29, 14, 28, 29, 9, 3, 41, 6}));
    // AB: C = 11 + 2*10 = 31 (V), K = 31 + 2*11 + 3*10 = 83 mod 47 = 36 (-)
    const auto modules = kurs::reports::engine::code93Modules(QStringLiteral("AB"));
    ASSERT_TRUE(modules);
    EXPECT_EQ(allBits(*modules), QStringLiteral("101011110"     // start 1 1 1 1 4 1
                                                "110101000"     // A     2 1 1 1 1 3
                                                "110100100"     // B     2 1 1 2 1 2
                                                "110011010"     // V     2 2 2 1 1 1
                                                "100101110"     // -     1 2 1 1 3 1
                                                "1010111101")); // stop and the closing bar
    EXPECT_FALSE(code93Symbols(QStringLiteral("ab")));
}

TEST(BarcodeKinds, EachKindByItsTypeName)
{
    const auto upc = barcodeSymbol("bcUPC_A", QStringLiteral("03600029145"), {}, true);
    ASSERT_TRUE(upc);
    EXPECT_EQ(upc->shownCode, QStringLiteral("036000291452"));
    EXPECT_EQ(upc->modules.size(), 95u);
    EXPECT_EQ(bits(upc->modules, 3, 7), QStringLiteral("0001101")); // 0 in the L set
    const auto code128 = barcodeSymbol("bcCode128", QStringLiteral("AB"), "csCodeB", false);
    ASSERT_TRUE(code128);
    EXPECT_EQ(code128->modules.size(), 57u);
    const auto code39 = barcodeSymbol("bcCode39", QStringLiteral("A"), {}, false);
    ASSERT_TRUE(code39);
    EXPECT_EQ(code39->shownCode, QStringLiteral("A"));
    const auto ean13 = barcodeSymbol("bcEAN_13", QStringLiteral("123456789012"), {}, false);
    ASSERT_TRUE(ean13);
    EXPECT_EQ(ean13->shownCode, QStringLiteral("1234567890128"));
    const struct {
        const char* kind;
        const char* code;
        bool addCheck;
        const char* shown;
    } kinds[] = {
        {"bcEAN_8", "9638507", false, "96385074"}, // 9*3 + 6 + 3*3 + 8 + 5*3 + 0 + 7*3 = 86
        {"bcUPC_E", "0123456", false, "01234565"}, // as worked out above
        {"bcInterleaved2of5", "1", true, "17"},    // 1*3 = 3, check 7
        {"bcCodabar", "A123A", false, "A123A"},    // start and stop as given
        {"bcCode11", "12", true, "124"},           // 2*1 + 1*2 = 4
    };
    for (const auto& k : kinds) {
        const auto symbol = barcodeSymbol(k.kind, QString::fromLatin1(k.code), {}, k.addCheck);
        ASSERT_TRUE(symbol) << k.kind;
        EXPECT_EQ(symbol->shownCode, QString::fromLatin1(k.shown)) << k.kind;
    }
    const auto code93 = barcodeSymbol("bcCode93", QStringLiteral("AB"), {}, true);
    ASSERT_TRUE(code93);
    EXPECT_EQ(code93->shownCode, QStringLiteral("AB")); // the check characters are not shown
    EXPECT_EQ(code93->modules.size(), 6 * 9 + 1u);      // start, A, B, C, K, stop, closing bar
    for (const char* kind : {"bcEAN_8", "bcUPC_E", "bcInterleaved2of5", "bcCodabar", "bcCode11", "bcCode93"})
        EXPECT_FALSE(barcodeSymbol(kind, QStringLiteral("x"), {}, true)) << kind;
    EXPECT_FALSE(barcodeSymbol("bcUnknown", QStringLiteral("1"), {}, false));
}

// The check of a long code is the weighted sum modulo 103 however large the
// sum grows: 10,000 pairs of "99" weigh 105 + 99 * (1 + ... + 10000), whose
// remainder is 28; "1234" repeated 5,000 times leaves 5.
TEST(Code128, TheCheckOfAVeryLongCodeStaysASymbol)
{
    struct Case {
        QString pair;
        int check;
    };
    for (const Case& c : {Case{QStringLiteral("99"), 28}, Case{QStringLiteral("1234"), 5}}) {
        const QString code = c.pair.repeated(20000 / c.pair.size());
        const auto symbols = code128Symbols(code, Code128Subset::C);
        ASSERT_TRUE(symbols) << c.pair.toStdString();
        EXPECT_EQ(symbols->back(), c.check) << c.pair.toStdString();
    }
}

// More characters than a page holds readable bars for give no symbol in any kind.
TEST(BarcodeKinds, ACodeLongerThanAPageHoldsGivesNoBars)
{
    for (const char* kind :
         {"bcCode128", "bcCode39", "bcCode93", "bcCodabar", "bcCode11", "bcInterleaved2of5"}) {
        EXPECT_TRUE(barcodeSymbol(kind, QString(80, QLatin1Char('2')), "csCodeC", true)) << kind;
        EXPECT_FALSE(barcodeSymbol(kind, QString(82, QLatin1Char('2')), "csCodeC", true)) << kind;
    }
}
