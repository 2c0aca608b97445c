#include "platform/text/SqlLiteral.h"

#include "platform/text/testing/QtPrinters.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(SqlLiteralTest, QuotedDoublesApostrophes)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"O'Neil", u"'O''Neil'"},   {u"", u"''"}, {u"'", u"''''"}, {u"a''b", u"'a''''b'"},
        {u"Işık'ın", u"'Işık''ın'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sqlQuoted(QString::fromUtf16(c.text)), QString::fromUtf16(c.expected));
}

TEST(SqlLiteralTest, DateLiteralHasNoLeadingZeroAndEnglishMonth)
{
    EXPECT_EQ(sqlDateLiteral(QDate(2010, 12, 31)), QStringLiteral("31.Dec.2010"));
    EXPECT_EQ(sqlDateLiteral(QDate(2009, 1, 5)), QStringLiteral("5.Jan.2009"));
    EXPECT_EQ(sqlDateLiteral(QDate()), QString());
}

TEST(SqlLiteralTest, DateLiteralIgnoresTheDefaultLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString literal = sqlDateLiteral(QDate(2009, 8, 15));
    QLocale::setDefault(saved);
    EXPECT_EQ(literal, QStringLiteral("15.Aug.2009"));
}

} // namespace
} // namespace platform::text
