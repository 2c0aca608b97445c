#include "platform/text/HtmlEntities.h"

#include "platform/text/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace platform::text {
namespace {

TEST(HtmlEntities, EveryReferenceIsDecodedOnceAndAnythingElseStays)
{
    struct Case {
        QString html;
        QString text;
    };
    const Case cases[] = {
        // Turkish letters as editors write them
        {QStringLiteral("&ouml;&uuml;&ccedil;&scedil;&gbreve;&inodot;&Ouml;&Uuml;&Ccedil;&Scedil;&Gbreve;&Idot;"),
         QString::fromUtf8("öüçşğıÖÜÇŞĞİ")},
        {QStringLiteral("&euro; &hellip; &rsquo; &ldquo;x&rdquo; &nbsp;"),
         QString::fromUtf8("€ … ’ “x” \u00A0")},
        // the longest name, and names of two characters
        {QStringLiteral("&CounterClockwiseContourIntegral;"), QString::fromUtf8("\u2233")},
        {QStringLiteral("&NotEqualTilde;&ThickSpace;"), QString::fromUtf8("\u2242\u0338\u205F\u200A")},
        // old names a browser takes without ";", the longest that fits
        {QStringLiteral("&copy 2024 &ampx &notit; &notin;"), QString::fromUtf8("© 2024 &x ¬it; ∉")},
        // numeric ones, decimal and hexadecimal
        {QStringLiteral("&#305;&#x15F;&#X130;&#0000065;"), QString::fromUtf8("ışİA")},
        // decoded once: a decoded "&" starts nothing
        {QStringLiteral("&amp;lt; &#38;lt; &amp;amp;"), QStringLiteral("&lt; &lt; &amp;")},
        // not references
        {QStringLiteral("&foo; & ; a&b &; &# &#; &#x; &#0; &#xD800; &#1114112; &#65 &"),
         QStringLiteral("&foo; & ; a&b &; &# &#; &#x; &#0; &#xD800; &#1114112; &#65 &")},
        {QStringLiteral("&Ouml"), QString::fromUtf8("Ö")},
        {QStringLiteral("&ouml"), QString::fromUtf8("ö")},
        {QStringLiteral("&scedil"), QStringLiteral("&scedil")}, // only with its ";"
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeHtmlReferences(c.html), c.text) << c.html.toStdString();
}

} // namespace
} // namespace platform::text
