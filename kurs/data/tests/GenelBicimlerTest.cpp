/*
 * Checks the shared helper routines for rounding, amounts in words, ID and number checks, money
 * formats, phone and SMS text, SQL literals and the folders under the installation root. Rounding
 * and amounts in words run mainly on tables of cases, each fed through one parameterized body;
 * loops cover wide ranges of amounts digit by digit. Most routines are plain functions of their
 * arguments. Two groups are not: the money formats follow the precision last set by
 * OndalikBicimAyarla, and the folder functions follow the root set by setKurulumKoku, so in those
 * tests the setter has to run before the values are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <QDir>
#include <QTemporaryDir>

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::CepTelefonuBicimle;
using kurs::data::DataDizini;
using kurs::data::DizaynDizini;
using kurs::data::EsittirParcasi;
using kurs::data::IniDizini;
using kurs::data::KimlikNoGecerliMi;
using kurs::data::OndalikBicimAyarla;
using kurs::data::ParaBicimi;
using kurs::data::ParaBicimiDuz;
using kurs::data::ParaGosterimBicimi;
using kurs::data::ParaOndalik;
using kurs::data::ProgramDizini;
using kurs::data::RaporDizini;
using kurs::data::SayiMi;
using kurs::data::SayiYaziyla;
using kurs::data::SmsMetniTemizle;
using kurs::data::SqlTarihMetni;
using kurs::data::TarihMetni;
using kurs::data::TempDizini;
using kurs::data::Tirnakla;
using kurs::data::TutarYaziyla;
using kurs::data::UcHaneYaziyla;
using kurs::data::Yuvarla;

namespace {

using platform::text::U;

// --- Yuvarla

struct YuvarlaCase {
    // Picks the direction: 0 goes to the nearest step, 1 goes down, 2 goes up. In the tables below
    // 10.006 at two decimals gives 10.01, 10.00 and 10.01 in that order.
    int tur;
    double deger;
    int ondalik;
    double beklenen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// YuvarlaCase; without it a failing case is printed as raw bytes. The stream keeps its default six
// digits, so 25000000.126 shows as 2.5e+07.
void PrintTo(const YuvarlaCase& c, std::ostream* os)
{
    *os << "kind " << c.tur << " of " << c.deger << " at " << c.ondalik;
}

// Empty on purpose: it only ties the parameter type to a suite name, which the TEST_P body and
// each INSTANTIATE line must repeat exactly.
class YuvarlaTest : public ::testing::TestWithParam<YuvarlaCase> {};

TEST_P(YuvarlaTest, RoundsTheScaledValue)
{
    const YuvarlaCase& c = GetParam();
    // EXPECT_DOUBLE_EQ lets the result differ by up to 4 units in the last place. The loops
    // further down compare with EXPECT_EQ or != instead and so demand the very same double.
    EXPECT_DOUBLE_EQ(Yuvarla(c.tur, c.deger, c.ondalik), c.beklenen);
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, YuvarlaTest,
                         ::testing::Values(
                             // halves go away from zero, as on a commercial document
                             YuvarlaCase{0, 2.5, 0, 3}, YuvarlaCase{0, 3.5, 0, 4},
                             YuvarlaCase{0, 2500.5, 0, 2501}, YuvarlaCase{0, 0.125, 2, 0.13},
                             YuvarlaCase{0, 0.375, 2, 0.38}, YuvarlaCase{0, 1000.005, 2, 1000.01},
                             YuvarlaCase{2, 1.001, 2, 1.01}, YuvarlaCase{1, 1.009, 2, 1},
                             // nothing at or below zero
                             YuvarlaCase{0, 0, 2, 0}, YuvarlaCase{0, -5, 2, 0}, YuvarlaCase{1, -0.5, 2, 0},
                             YuvarlaCase{2, -0.01, 2, 0}));

// The decimal the user typed decides, not the binary value just below or
// above it: 1,005 is held as 1.00499999999999989..., and its half still goes up.
INSTANTIATE_TEST_SUITE_P(BinaryNeighbours, YuvarlaTest,
                         ::testing::Values(YuvarlaCase{0, 1.005, 2, 1.01}, YuvarlaCase{1, 1.005, 2, 1.00},
                                           YuvarlaCase{2, 1.005, 2, 1.01}, YuvarlaCase{0, 1.015, 2, 1.02},
                                           YuvarlaCase{0, 0.145, 2, 0.15}, YuvarlaCase{0, 2.135, 2, 2.14},
                                           YuvarlaCase{2, 1.015, 2, 1.02}, YuvarlaCase{0, 2.675, 2, 2.68},
                                           YuvarlaCase{0, 10.006, 2, 10.01}, YuvarlaCase{1, 10.006, 2, 10.00},
                                           YuvarlaCase{2, 10.006, 2, 10.01},
                                           YuvarlaCase{2, 1.0000001, 2, 1.01},
                                           YuvarlaCase{1, 1.0099999, 2, 1.00},
                                           YuvarlaCase{0, 1234.56789, 5, 1234.56789},
                                           YuvarlaCase{2, 1.000001, 5, 1.00001}));

// An amount exact at n decimals comes back as it is, whichever side of the
// decimal step its binary value lies (0.57 x 100 gives 56.999999999999993).
INSTANTIATE_TEST_SUITE_P(ExactAmounts, YuvarlaTest,
                         ::testing::Values(YuvarlaCase{1, 0.57, 2, 0.57}, YuvarlaCase{2, 0.57, 2, 0.57},
                                           YuvarlaCase{1, 8.2, 2, 8.2}, YuvarlaCase{2, 8.2, 2, 8.2},
                                           YuvarlaCase{1, 19.99, 2, 19.99}, YuvarlaCase{2, 19.99, 2, 19.99},
                                           YuvarlaCase{1, 1.1, 2, 1.1}, YuvarlaCase{2, 1.1, 2, 1.1},
                                           YuvarlaCase{1, 0.29, 2, 0.29}, YuvarlaCase{2, 0.29, 2, 0.29},
                                           YuvarlaCase{1, 4.35, 2, 4.35}, YuvarlaCase{2, 4.35, 2, 4.35},
                                           // a VAT of 10 % on 11: 1.1000000000000001
                                           YuvarlaCase{2, 11 * 0.1, 2, 1.1}, YuvarlaCase{1, 0.1 * 3, 2, 0.3},
                                           YuvarlaCase{2, 0.1 * 3, 2, 0.3}, YuvarlaCase{1, 1.234, 3, 1.234},
                                           YuvarlaCase{2, 9.87654, 5, 9.87654}, YuvarlaCase{1, 1.7, 1, 1.7},
                                           YuvarlaCase{1, 12345678.91, 2, 12345678.91},
                                           YuvarlaCase{2, 12345678.91, 2, 12345678.91}));

// Every half kuruş from 0,005 to 9.999,995, typed as its decimal text, goes
// up to the next kuruş; the expected kuruş is written by digits, not by rounding.
TEST(Yuvarla, EveryHalfKurusUpToTenThousandGoesUp)
{
    // Counts the mismatches. Only the first five are printed, since a broken rounding could
    // otherwise produce up to a million messages; the check after the loop still reports the full
    // count.
    int asagi = 0;
    char yazilan[32], beklenen[32];
    for (int kurus = 0; kurus < 1000000; ++kurus) {
        // Built from integer digits so that no floating-point arithmetic enters the input: kurus
        // 100 gives "1.005" and, on the next line, "1.01". The last pass, 999999, gives "9999.995"
        // and "10000.00", where the carry comes from the integer division.
        std::snprintf(yazilan, sizeof yazilan, "%d.%02d5", kurus / 100, kurus % 100);
        std::snprintf(beklenen, sizeof beklenen, "%d.%02d", (kurus + 1) / 100, (kurus + 1) % 100);
        // The comparison is exact: the routine has to return the double nearest to the expected
        // decimal, not just a close one. strtod follows the C numeric locale, so these texts need
        // one with a dot as decimal sign.
        if (Yuvarla(0, std::strtod(yazilan, nullptr), 2) != std::strtod(beklenen, nullptr)) {
            if (++asagi <= 5)
                ADD_FAILURE() << yazilan << " did not give " << beklenen;
        }
    }
    EXPECT_EQ(asagi, 0);
}

TEST(Yuvarla, EveryCentUpToAHundredComesBackUnchanged)
{
    // The upper bound is included, so the last amount is 100.00; zero is tried as well and has to
    // come back as zero.
    for (int kurus = 0; kurus <= 10000; ++kurus) {
        // Both operands are exact, so the division gives the double nearest to the decimal, the
        // same value that typing 0.57 would give. That is why equality can be asked for below.
        const double tutar = kurus / 100.0;
        EXPECT_EQ(Yuvarla(1, tutar, 2), tutar) << "down " << kurus;
        EXPECT_EQ(Yuvarla(2, tutar, 2), tutar) << "up " << kurus;
    }
}

TEST(Yuvarla, ExactAtOtherDecimalsComesBackUnchanged)
{
    // Two decimals are left out because the test before this one covers them.
    for (int ondalik : {0, 1, 3, 4, 5}) {
        const double birim = std::pow(10.0, ondalik);
        // The same 5001 steps reach a different top amount at each precision: 5000 with no
        // decimals, 5 with three and 0.05 with five.
        for (int adim = 0; adim <= 5000; ++adim) {
            const double tutar = adim / birim;
            EXPECT_EQ(Yuvarla(1, tutar, ondalik), tutar) << "down " << adim << " at " << ondalik;
            EXPECT_EQ(Yuvarla(2, tutar, ondalik), tutar) << "up " << adim << " at " << ondalik;
        }
    }
}

// A thousandth above each cent is no binary hair: down gives the cent, up the next one.
TEST(Yuvarla, AThousandthAboveACentStillRounds)
{
    for (int kurus = 0; kurus < 10000; ++kurus) {
        // Takes the cent and adds 3 in the third decimal: kurus 12 gives 0.123, which must go down
        // to 0.12 and up to 0.13. A tolerance meant for binary noise must stay well below this
        // distance, or one of the two directions would return the wrong cent.
        const double tutar = (kurus * 10 + 3) / 1000.0;
        EXPECT_EQ(Yuvarla(1, tutar, 2), kurus / 100.0) << tutar;
        EXPECT_EQ(Yuvarla(2, tutar, 2), (kurus + 1) / 100.0) << tutar;
    }
}

// Beyond the 32-bit range of the scaled value (about 21.4 million at two decimals).
INSTANTIATE_TEST_SUITE_P(LargeAmounts, YuvarlaTest,
                         ::testing::Values(YuvarlaCase{1, 21474836.47, 2, 21474836.47},
                                           YuvarlaCase{2, 21474836.46, 2, 21474836.46},
                                           YuvarlaCase{1, 25000000.126, 2, 25000000.12},
                                           YuvarlaCase{2, 25000000.121, 2, 25000000.13},
                                           YuvarlaCase{0, 25000000.125, 2, 25000000.13}, // a half, away from zero
                                           YuvarlaCase{1, 123456789.987, 2, 123456789.98},
                                           YuvarlaCase{2, 123456789.981, 2, 123456789.99},
                                           YuvarlaCase{1, 3000000000.5, 0, 3000000000},
                                           YuvarlaCase{2, 1000000000000.25, 2, 1000000000000.25}));

// --- amounts in words

TEST(SayiYaziyla, GroupsWithBlanksAndATurkishCapital)
{
    // One group of three digits, in small letters and with no closing dot. Leading zeros add
    // nothing, a hundred is "yüz" without "bir" before it, and a group of zeros gives an empty
    // text.
    EXPECT_EQ(UcHaneYaziyla(QStringLiteral("235")), U("ikiyüzotuzbeş"));
    EXPECT_EQ(UcHaneYaziyla(QStringLiteral("101")), U("yüzbir"));
    EXPECT_EQ(UcHaneYaziyla(QStringLiteral("010")), U("on"));
    EXPECT_EQ(UcHaneYaziyla(QStringLiteral("000")), QString());

    // Neither an empty text nor zero has words here. The "Sıfır" expected for zero amounts further
    // down appears only in the results of TutarYaziyla.
    EXPECT_EQ(SayiYaziyla(QString()), QString());
    EXPECT_EQ(SayiYaziyla(QStringLiteral("0")), QString());
    EXPECT_EQ(SayiYaziyla(QStringLiteral("100")), U("Yüz ."));
    // Thousand drops its "bir" when its group is exactly 1, so 1000 is "Bin". The 101 in 101000
    // keeps it as "Yüzbirbin", and a million keeps it too, as "Birmilyon". Groups that hold only
    // zeros are skipped together with their unit name.
    EXPECT_EQ(SayiYaziyla(QStringLiteral("1000")), U("Bin ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("1001")), U("Bin bir ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("2500")), U("İkibin beşyüz ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("101000")), U("Yüzbirbin ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("1000001")), U("Birmilyon bir ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("333")), U("Üçyüzotuzüç ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("3")), U("Üç ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("4")), U("Dört ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("6")), U("Altı ."));
    EXPECT_EQ(SayiYaziyla(QStringLiteral("2000000000")), U("İkimilyar ."));
}

// One amount with the number of fraction digits to read from it. The expected text includes its
// blanks, and the one after "TL" counts even when nothing follows it.
struct TutarCase {
    int ondalik;
    double tutar;
    const char* beklenen;
};

void PrintTo(const TutarCase& c, std::ostream* os)
{
    *os << c.tutar << " at " << c.ondalik;
}

// Separate from YuvarlaTest because a parameterized fixture carries one parameter type, here
// TutarCase.
class TutarYaziylaTest : public ::testing::TestWithParam<TutarCase> {};

TEST_P(TutarYaziylaTest, WholeAndFraction)
{
    const TutarCase& c = GetParam();
    // The whole part comes first, then the fraction; a part that is zero is left out with its
    // unit, so 0.75 gives only "Yetmişbeş . Kr". If both are zero the text is "Sıfır . TL ". The
    // sign is judged after the cut: -0.001 at two digits leaves nothing and gets no "Eksi".
    EXPECT_EQ(TutarYaziyla(QStringLiteral("TL"), QStringLiteral("Kr"), c.ondalik, c.tutar), U(c.beklenen));
}

// The fraction is read as a whole number of exactly the digits asked for: 12.5 is 5 at one digit
// and 500 at three, and 0.0125 at four digits is 0125, so 125. At two digits 1.2345 gives 23, and
// 1.005 gives 00, which drops the "Kr" part.
INSTANTIATE_TEST_SUITE_P(
    Amounts, TutarYaziylaTest,
    ::testing::Values(TutarCase{2, 0, "Sıfır . TL "}, TutarCase{2, 1, "Bir . TL "}, TutarCase{2, 10, "On . TL "},
                      TutarCase{2, 1000, "Bin . TL "}, TutarCase{2, 3, "Üç . TL "},
                      TutarCase{2, 125.5, "Yüzyirmibeş . TL Elli . Kr"}, TutarCase{2, 0.75, "Yetmişbeş . Kr"},
                      TutarCase{2, 2500000, "İkimilyon beşyüzbin . TL "},
                      TutarCase{2, 1.05, "Bir . TL Beş . Kr"},
                      // the sub-unit follows the digits asked for (PARAORAN + 1)
                      TutarCase{1, 12.5, "Oniki . TL Beş . Kr"}, TutarCase{3, 12.5, "Oniki . TL Beşyüz . Kr"},
                      TutarCase{4, 0.0125, "Yüzyirmibeş . Kr"},
                      // no fraction with 0 digits; more decimals than asked are cut, not rounded
                      TutarCase{0, 12.5, "Oniki . TL "}, TutarCase{2, 1.2345, "Bir . TL Yirmiüç . Kr"},
                      TutarCase{2, 1.005, "Bir . TL "}));

// The sign in words, and amounts the platform would write with an exponent.
INSTANTIATE_TEST_SUITE_P(
    SignAndSize, TutarYaziylaTest,
    ::testing::Values(TutarCase{2, -5.5, "Eksi Beş . TL Elli . Kr"}, TutarCase{2, -3, "Eksi Üç . TL "},
                      TutarCase{2, -0.75, "Eksi Yetmişbeş . Kr"}, TutarCase{2, -0.001, "Sıfır . TL "},
                      TutarCase{2, 1e15, "Birkatrilyon . TL "},
                      TutarCase{
                          2, 1234567890123456,
                          "Birkatrilyon ikiyüzotuzdörttrilyon beşyüzaltmışyedimilyar sekizyüzdoksanmilyon "
                          "yüzyirmiüçbin dörtyüzellialtı . TL "},
                      TutarCase{2, 25000000000000000, "Yirmibeşkatrilyon . TL "},
                      TutarCase{2, -2e16, "Eksi Yirmikatrilyon . TL "}, TutarCase{2, 0.000001, "Sıfır . TL "},
                      TutarCase{6, 0.000009, "Dokuz . Kr"}));

// --- citizen-ID numbers

TEST(KimlikNoGecerliMi, AcceptsValidNumbers)
{
    // Worked through for 10000000146: the digits at odd places 1 to 9 add up to 2, those at even
    // places 2 to 8 to 0, and (7 x 2 - 0) mod 10 = 4 is the tenth digit. The first ten digits add
    // up to 6, which is the eleventh.
    for (const char* no : {"10000000146", "12345678950", "98765432150", "01234567840"})
        EXPECT_TRUE(KimlikNoGecerliMi(QString::fromLatin1(no))) << no;
}

TEST(KimlikNoGecerliMi, RejectsEachWayToBeInvalid)
{
    // In the last entry the eleventh digit is right, as the first ten add up to 38. Only the
    // tenth-digit rule can refuse it, which makes it the one entry that catches a change in how
    // the negative remainder is treated.
    const char* const gecersiz[] = {
        "",             // empty
        "1000000014",   // ten digits
        "100000001460", // twelve digits
        "1000000014A",  // a letter
        "10000000147",  // last digit changed
        "10000000156",  // tenth digit changed
        "+1000000014",  // a sign in front (the number check would take it)
        " 1000000014",  // a blank in front
        "1000000014 ",  // a blank behind
        "1,000000014",  // a decimal comma
        // 7 x odd - even = -29: the remainder keeps the sign and matches no
        // digit (a positive modulus would give 1 and pass)
        "19090909018",
    };
    for (const char* no : gecersiz)
        EXPECT_FALSE(KimlikNoGecerliMi(QString::fromLatin1(no))) << no;
    // The first digit may be 0: no separate rule.
    EXPECT_TRUE(KimlikNoGecerliMi(QStringLiteral("00000000000")));
}

TEST(SayiMi, WholeTextIsANumber)
{
    // The decimal sign is a comma, blanks around the number are allowed, and so are a sign and an
    // exponent.
    for (const char* s : {"12", " -1,5 ", "+3", "1E3", "0,5"})
        EXPECT_TRUE(SayiMi(QString::fromLatin1(s))) << s;
    // A dot is refused even between digits, so text in the programming notation has to be
    // converted before it is tested. A lone comma and an exponent without digits do not count as
    // numbers either.
    for (const char* s : {"", "1.5", "12a", ",", "1E", "--1"})
        EXPECT_FALSE(SayiMi(QString::fromLatin1(s))) << s;
}

// --- money formats

TEST(OndalikBicimAyarla, FormatsForEachPrecision)
{
    // The expected results for one precision: the two format strings, then what each makes of a
    // sample value. The part after the semicolon is used for negative values, and the leading
    // comma asks for thousands separators.
    struct Case {
        int ondalik;
        const char* bicim;
        const char* duz;
        const char* metin; // 1234567.891 in the display format
        const char* eksi;  // -0.5 in the plain format
    };
    // With no decimals both samples round: 1234567.891 to 1.234.568, and -0.5 away from zero to
    // -1. The entry with 7 shows the limit: the formats stop at five decimals.
    const Case cases[] = {
        {0, ",0.;-,0.", "0.;-0.", "1.234.568", "-1"},
        {1, ",0.0;-,0.0", "0.0;-0.0", "1.234.567,9", "-0,5"},
        {2, ",0.00;-,0.00", "0.00;-0.00", "1.234.567,89", "-0,50"},
        {3, ",0.000;-,0.000", "0.000;-0.000", "1.234.567,891", "-0,500"},
        {4, ",0.0000;-,0.0000", "0.0000;-0.0000", "1.234.567,8910", "-0,5000"},
        {5, ",0.00000;-,0.00000", "0.00000;-0.00000", "1.234.567,89100", "-0,50000"},
        {7, ",0.00000;-,0.00000", "0.00000;-0.00000", "1.234.567,89100", "-0,50000"},
    };
    for (const Case& c : cases) {
        // Sets a precision shared by the whole process; the getters below take no argument and
        // answer for the last call.
        OndalikBicimAyarla(c.ondalik);
        // The number is handed back as it was set, so 7 stays 7 although the formats for it hold
        // only five decimals. Code that needs the decimals shown cannot rely on this value alone.
        EXPECT_EQ(ParaOndalik(), c.ondalik);
        EXPECT_EQ(ParaBicimi(), QString::fromLatin1(c.bicim));
        EXPECT_EQ(ParaBicimiDuz(), QString::fromLatin1(c.duz));
        EXPECT_EQ(ParaGosterimBicimi(), ParaBicimi());
        EXPECT_EQ(platform::text::formatFloat(ParaBicimi(), 1234567.891), QString::fromLatin1(c.metin));
        EXPECT_EQ(platform::text::formatFloat(ParaBicimiDuz(), -0.5), QString::fromLatin1(c.eksi));
    }
    // The setting outlives this test, so it is put to 0 instead of staying at the 7 of the last
    // case.
    OndalikBicimAyarla(0);
}

// --- texts

TEST(CepTelefonuBicimle, MobileNumbersOnly)
{
    // Ten digits, eleven with a leading 0 and twelve with 90 all end in one form, whatever blanks,
    // brackets or plus sign they were typed with.
    EXPECT_EQ(CepTelefonuBicimle(QStringLiteral("(532) 123 45 67")), QStringLiteral("90-532-1234567"));
    EXPECT_EQ(CepTelefonuBicimle(QStringLiteral("0532 123 45 67")), QStringLiteral("90-532-1234567"));
    EXPECT_EQ(CepTelefonuBicimle(QStringLiteral("+90 532 123 45 67")), QStringLiteral("90-532-1234567"));
    // A landline has the right length but is not a mobile number. It gives the same twelve
    // question marks as blank or empty input, so callers get a text in each case and have to
    // compare it to notice the refusal.
    EXPECT_EQ(CepTelefonuBicimle(QStringLiteral("0212 123 45 67")), QStringLiteral("????????????"));
    EXPECT_EQ(CepTelefonuBicimle(QStringLiteral("   ")), QStringLiteral("????????????"));
    EXPECT_EQ(CepTelefonuBicimle(QString()), QStringLiteral("????????????"));
}

TEST(SmsMetniTemizle, OneLineOfPlainLetters)
{
    // Turkish letters turn into their plain Latin forms, and quotes, apostrophes and angle
    // brackets each into a blank. The line break, two characters long, leaves a single blank:
    // after "Ogrenci" there are two, one for the quote and one for the break. Blanks are neither
    // merged nor trimmed.
    EXPECT_EQ(SmsMetniTemizle(U("Sayın \"Öğrenci\"\r\nÇİŞ çığ <ü>'")),
              QStringLiteral("Sayin  Ogrenci  CIS cig  u  "));
    EXPECT_EQ(SmsMetniTemizle(QString()), QString());
}

TEST(SqlMetinleri, QuotingDatesAndParts)
{
    // An apostrophe inside the text is doubled, so it cannot end the SQL literal early.
    EXPECT_EQ(Tirnakla(QStringLiteral("O'Neil"), false), QStringLiteral("'O''Neil'"));
    // The second argument asks for trimming. It takes off the outer blanks only; the one between a
    // and b stays.
    EXPECT_EQ(Tirnakla(QStringLiteral("  a b "), true), QStringLiteral("'a b'"));
    EXPECT_EQ(Tirnakla(QStringLiteral(" a "), false), QStringLiteral("' a '"));
    // Empty text gives an empty result, not a pair of quotes, so a caller that pastes it into a
    // statement has to handle that case itself.
    EXPECT_EQ(Tirnakla(QString(), true), QString());

    // Months are English short names even though the rest of the texts are Turkish. The day has no
    // leading zero in the SQL form: 5.Jan, not 05.Jan.
    EXPECT_EQ(TarihMetni(QDate(2010, 12, 31)), QStringLiteral("31.Dec.2010"));
    EXPECT_EQ(SqlTarihMetni(QDate(2009, 1, 5)), QStringLiteral("5.Jan.2009"));
}

TEST(EsittirParcasi, PartsOfAFieldLine)
{
    // The blanks around the parts are deliberate, as each part has to come back trimmed. Parts
    // count from 1; 0 and numbers past the last part give an empty text.
    const QString satir = QStringLiteral(" ADI = Adı =S");
    EXPECT_EQ(EsittirParcasi(satir, 1), QStringLiteral("ADI"));
    EXPECT_EQ(EsittirParcasi(satir, 2), U("Adı"));
    EXPECT_EQ(EsittirParcasi(satir, 3), QStringLiteral("S"));
    EXPECT_EQ(EsittirParcasi(satir, 4), QString());
    EXPECT_EQ(EsittirParcasi(satir, 0), QString());
    // Two signs in a row enclose an empty part that still counts, so B is part 3 and not part 2.
    EXPECT_EQ(EsittirParcasi(QStringLiteral("A==B"), 2), QString());
    EXPECT_EQ(EsittirParcasi(QStringLiteral("A==B"), 3), QStringLiteral("B"));
    EXPECT_EQ(EsittirParcasi(QString(), 1), QString());
}

// --- folders

TEST(Klasorler, UnderTheInstallationRoot)
{
    // Deletes its folder when the test ends, so the folders created below do not pile up.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Has to come before the folder calls, as they all build on this root.
    kurs::data::setKurulumKoku(platform::files::InstallRoot(tmp.path()));
    // Each folder function returns an absolute path that ends in a slash, so callers can append a
    // file name directly.
    const QString kok = QDir(tmp.path()).absolutePath() + QLatin1Char('/');
    EXPECT_EQ(ProgramDizini(), kok);
    EXPECT_EQ(DataDizini(), kok + QStringLiteral("Data/"));
    EXPECT_EQ(RaporDizini(), kok + QStringLiteral("Raporlar/"));
    EXPECT_EQ(DizaynDizini(), kok + QStringLiteral("DefDizayn/"));
    // Must stay ahead of the IniDizini call. Asking for the data folder only builds its name,
    // while IniDizini creates Data/Ini and with it Data.
    EXPECT_FALSE(QDir(kok + QStringLiteral("Data")).exists());
    EXPECT_EQ(IniDizini(), kok + QStringLiteral("Data/Ini/"));
    EXPECT_TRUE(QDir(kok + QStringLiteral("Data/Ini")).exists());
    EXPECT_EQ(TempDizini(), kok + QStringLiteral("Temp/"));
    // TempDizini creates its folder on the call, unlike the program, data, report and design
    // folders.
    EXPECT_TRUE(QDir(kok + QStringLiteral("Temp")).exists());
}

} // namespace
