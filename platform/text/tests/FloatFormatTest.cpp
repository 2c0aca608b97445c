#include <gtest/gtest.h>

#include "platform/text/FloatFormat.h"
#include "platform/text/testing/QtPrinters.h"

using platform::text::floatToStr;
using platform::text::formatFloat;
using platform::text::sqlNumberLiteral;
using platform::text::sqlTimeLiteral;
using platform::text::sqlTimestampLiteral;

namespace {

struct FormatCase {
    const char* format;
    double value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.format << " of " << c.value;
}

class FormatFloatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloatTest, WritesTurkishSeparators)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FormatFloatTest,
    ::testing::Values(FormatCase{"#,##0.00", 1234567.891, "1.234.567,89"}, FormatCase{"#,##0.00", 0, "0,00"},
                      FormatCase{"#,##0.00", -1234.5, "-1.234,50"},
                      FormatCase{"#,##0.00", 999.995, "1.000,00"},
                      FormatCase{",0.00;-,0.00", -1234.5, "-1.234,50"},
                      FormatCase{",0.;-,0.", 1234.5, "1.235"}, FormatCase{",0.;-,0.", 0.4, "0"},
                      FormatCase{"0.00;-0.00", 1234.5, "1234,50"},
                      FormatCase{",0.00##;-,0.00##", 12.34567, "12,3457"},
                      FormatCase{",0.00##;-,0.00##", 12.3, "12,30"}, FormatCase{"#.##", 0.5, ",5"},
                      FormatCase{"0.00;-0.00;'sıfır'", 0, "sıfır"}, FormatCase{"'TL '0.00", 5, "TL 5,00"},
                      // Rounded on the 18-digit decimal form: 1.005 is 1.00499999999999989...
                      FormatCase{"0.00", 1.005, "1,00"}, FormatCase{"0.00", 1.015625, "1,02"},
                      FormatCase{"0.00", 129809.495, "129809,49"}, FormatCase{"0.00", -0.001, "0,00"},
                      FormatCase{"000", 7, "007"}));

TEST(FloatToStr, ShortestTextWithFifteenDigits)
{
    EXPECT_EQ(floatToStr(125.5), QStringLiteral("125,5"));
    EXPECT_EQ(floatToStr(3), QStringLiteral("3"));
    EXPECT_EQ(floatToStr(0.75), QStringLiteral("0,75"));
    EXPECT_EQ(floatToStr(-2.25), QStringLiteral("-2,25"));
    EXPECT_EQ(floatToStr(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(floatToStr(1234567890.123456789), QStringLiteral("1234567890,12346"));
    EXPECT_EQ(floatToStr(1234567890123456.123), QStringLiteral("1,23456789012346E15"));
    EXPECT_EQ(floatToStr(1e100), QStringLiteral("1E100"));
    EXPECT_EQ(floatToStr(0.00001), QStringLiteral("0,00001"));
    EXPECT_EQ(floatToStr(0.000001), QStringLiteral("1E-6"));
    EXPECT_EQ(floatToStr(0), QStringLiteral("0"));
}

TEST(SqlValueLiterals, IndependentOfLocale)
{
    EXPECT_EQ(sqlNumberLiteral(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(sqlNumberLiteral(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(sqlNumberLiteral(qint64(9000000000)), QStringLiteral("9000000000"));
    EXPECT_EQ(sqlTimeLiteral(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(sqlTimeLiteral(QTime()), QString());
    EXPECT_EQ(sqlTimestampLiteral(QDateTime(QDate(2009, 1, 5), QTime(14, 0, 30))),
              QStringLiteral("5.Jan.2009 14:00:30"));
}

} // namespace
