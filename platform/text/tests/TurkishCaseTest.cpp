#include "platform/text/TurkishCase.h"
#include "platform/text/Cp1254.h"

#include "platform/text/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(TurkishCaseTest, UpperCasesTheTurkishWay)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"ışık", u"IŞIK"},
        {u"i", u"İ"},
        {u"ı", u"I"},
        {u"çğöşü", u"ÇĞÖŞÜ"},
        {u"abcdefghijklmnopqrstuvwxyz", u"ABCDEFGHİJKLMNOPQRSTUVWXYZ"},
        {u"İIÇĞÖŞÜ", u"İIÇĞÖŞÜ"},
        {u"0123456789 .,;:!?-'()/", u"0123456789 .,;:!?-'()/"},
        {u"kâtip hâlâ îmân Sûre", u"KÂTİP HÂLÂ ÎMÂN SÛRE"},
        {u"éäà", u"éäà"}, // not Turkish letters: the search texts leave them as they are
        {u"Kadıköy şube 2", u"KADIKÖY ŞUBE 2"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(turkishUpper(text), QString::fromUtf16(c.expected)) << text.toStdString();
    }
    EXPECT_TRUE(turkishUpper(QString()).isEmpty());
}

TEST(TurkishCaseTest, CharacterAndCodePageVersionsAgreeOnEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const QChar upper = turkishUpper(cp1254ToUnicode(byte));
        EXPECT_EQ(unicodeToCp1254(upper.unicode()), turkishUpperCp1254(byte)) << "byte " << b;
    }
}

} // namespace
} // namespace platform::text

TEST(TurkishCaseTest, TurkishLettersBecomeTheirPlainLatinLetters)
{
    EXPECT_EQ(platform::text::turkishToAscii(QString::fromUtf8("Çağrı Işık Öğün Şükrü İzmir")),
              QStringLiteral("Cagri Isik Ogun Sukru Izmir"));
    EXPECT_EQ(platform::text::turkishToAscii(QString::fromUtf8("Ää 1,5 € ''")),
              QString::fromUtf8("Ää 1,5 € ''"));
}
