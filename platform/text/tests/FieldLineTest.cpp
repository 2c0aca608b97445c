#include "platform/text/FieldLine.h"

#include "platform/text/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(FieldLine, EveryTextComesBackWhole)
{
    const QList<QStringList> cases = {
        {QStringLiteral("OGRENCI"), QString(), QStringLiteral("ADI"), QStringLiteral("Adı"), QString()},
        {QStringLiteral("a|b"), QStringLiteral("|"), QStringLiteral("||")},
        {QStringLiteral("sonda \\"), QStringLiteral("\\|"), QStringLiteral("\\\\")},
        {QString()},
    };
    for (const QStringList& fields : cases)
        EXPECT_EQ(splitFields(joinFields(fields, u'|'), u'|'), fields) << joinFields(fields, u'|').toStdString();
}

TEST(FieldLine, SeparatorAndBackslashAreWrittenAfterABackslash)
{
    EXPECT_EQ(joinFields({QStringLiteral("Anne|Baba"), QStringLiteral("C:\\yol")}, u'|'),
              QStringLiteral("Anne\\|Baba|C:\\\\yol"));
    // A line with neither reads as a plain split; a lone backslash at the end stands for itself.
    EXPECT_EQ(splitFields(QStringLiteral("A|B||C|"), u'|'),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("C"), QString()}));
    EXPECT_EQ(splitFields(QStringLiteral("A|B\\"), u'|'), (QStringList{QStringLiteral("A"), QStringLiteral("B\\")}));
}

} // namespace
} // namespace platform::text
