#include "platform/text/Cp1254.h"

#include "platform/text/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(Cp1254Test, EveryByteSurvivesARoundTrip)
{
    QByteArray all(256, Qt::Uninitialized);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<char>(b);

    const QString text = fromCp1254(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toCp1254(text), all);
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        EXPECT_EQ(text[b], cp1254ToUnicode(byte)) << "byte " << b;
        EXPECT_EQ(unicodeToCp1254(cp1254ToUnicode(byte).unicode()), byte) << "byte " << b;
    }
}

struct Mapping {
    unsigned char byte;
    char16_t unicode;
};

// The Turkish letters where the code page departs from Latin-1, and its other upper-half neighbours.
constexpr Mapping kMappings[] = {
    {0xF0, u'\u011F'}, // ğ
    {0xD0, u'\u011E'}, // Ğ
    {0xFD, u'\u0131'}, // ı
    {0xDD, u'\u0130'}, // İ
    {0xFE, u'\u015F'}, // ş
    {0xDE, u'\u015E'}, // Ş
    {0xE7, u'\u00E7'}, // ç
    {0xC7, u'\u00C7'}, // Ç
    {0xF6, u'\u00F6'}, // ö
    {0xDC, u'\u00DC'}, // Ü
    {0x80, u'\u20AC'}, // €
    {0x99, u'\u2122'}, // ™
    {0x9F, u'\u0178'}, // Ÿ
    {0x81, u'\u0081'}, // undefined in the code page: kept as the control character
    {0x9E, u'\u009E'}, // undefined as well
    {0x41, u'A'},
};

TEST(Cp1254Test, TurkishLettersAndEuroSignMapBothWays)
{
    for (const Mapping& m : kMappings) {
        EXPECT_EQ(cp1254ToUnicode(m.byte).unicode(), m.unicode) << "byte " << int(m.byte);
        EXPECT_EQ(unicodeToCp1254(m.unicode), m.byte) << "U+" << std::hex << int(m.unicode);
    }
    EXPECT_EQ(fromCp1254("\xDE"
                         "eker \xE7"
                         "ay\xFD"),
              QStringLiteral("Şeker çayı"));
    EXPECT_EQ(toCp1254(u"Ağrı İŞ 5€"), QByteArray("A\xF0r\xFD \xDD\xDE 5\x80"));
}

TEST(Cp1254Test, CharacterOutsideTheCodePageBecomesOneQuestionMark)
{
    struct Case {
        const char16_t* text;
        const char* expected;
    };
    const Case cases[] = {
        {u"a\u4E2Db", "a?b"},           // CJK
        {u"\u0101", "?"},               // ā
        {u"\u00D0\u00DD\u00FE", "???"}, // Latin-1 letters whose places the Turkish letters took
        {u"x\U0001F600y", "x?y"},       // beyond U+FFFF: one character, one '?'
        {u"?", "?"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(toCp1254(c.text), QByteArray(c.expected)) << QString::fromUtf16(c.text).toStdString();
}

// An edit refuses the first character the database could only store as '?'.
TEST(Cp1254Test, TheFirstCharacterTheCodePageLacksIsNamed)
{
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Şükrü Çağlar İğdır ıöü", u""}, // every Turkish letter is stored
        {u"5€ ™ Ÿ ?", u""},               // the upper-half signs, and a real question mark
        {u"a\r\n\tb", u""},               // line breaks and tabs as a memo holds them
        {u"", u""},
        {u"Əli", u"Ə"},                   // Azeri schwa
        {u"ŞəƏ", u"ə"},                   // the first one named
        {u"Ñandú ā", u"ā"},               // Latin-1 letters pass, ā does not
        {u"\u00D0", u"\u00D0"},           // Ð: its place holds Ğ in this code page
        {u"x\U0001F600y", u"\U0001F600"}, // beyond U+FFFF: both halves
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstCharacterNotInCp1254(c.text), QString::fromUtf16(c.expected))
            << QString::fromUtf16(c.text).toStdString();
}

TEST(Cp1254Test, NulCharacterIsKept)
{
    const QByteArray bytes("a\0b", 3);
    EXPECT_EQ(fromCp1254(bytes).size(), 3);
    EXPECT_EQ(toCp1254(fromCp1254(bytes)), bytes);
}

} // namespace
} // namespace platform::text
