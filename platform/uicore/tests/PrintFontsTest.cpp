#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/uicore/PrintFonts.h"
#include "platform/uicore/testing/GuiApplication.h"

using namespace platform::ui;

namespace {

// Advance width of a text in font units (an em of 2048), unhinted.
double advanceInFontUnits(const QString& designFamily, const QString& text)
{
    QFont font = printFont(designFamily);
    font.setPixelSize(2048);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

TEST(PrintFonts, WindowsFamiliesDrawWithTheirTwinOthersWithAFixedFamily)
{
    platform::ui::testing::guiApplication();
    const struct {
        const char* design;
        const char* drawn;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"arial", "Liberation Sans"},
        {" Arial ", "Liberation Sans"},
        {"Helvetica", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        // No metric twin: the fixed choice of its kind, whatever the machine has.
        {"Tahoma", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Georgia", "Liberation Serif"},
        {"Lucida Console", "Liberation Mono"},
        // Not on this machine, or no name at all.
        {"Kursiyer Yazısı Olmayan", "Liberation Sans"},
        {"", "Liberation Sans"},
        // A family this machine really has is drawn as named.
        {"Liberation Serif", "Liberation Serif"},
    };
    for (const auto& c : cases) {
        const QString design = QString::fromUtf8(c.design);
        EXPECT_EQ(printFamily(design), QLatin1String(c.drawn)) << c.design;
        // fontconfig gives that very family, not one it prefers for the name.
        EXPECT_EQ(QFontInfo(printFont(design)).family(), QLatin1String(c.drawn)) << c.design;
    }
}

// The widths are the published advance widths of the Windows fonts (an em
// of 2048 units): a text laid out for Arial on one machine fits the same on
// every other.
TEST(PrintFonts, TheDrawnFamiliesHaveTheWidthsOfTheWindowsFonts)
{
    platform::ui::testing::guiApplication();
    const struct {
        const char* design;
        const char* text;
        double units;
    } cases[] = {
        // S 1366, e 1139, n 1139, e, t 569, space 569, N 1479, o 1139
        {"Arial", "Senet No", 1366 + 1139 + 1139 + 1139 + 569 + 569 + 1479 + 1139},
        // T 1251, i 569, m 1593, e 909, s 797
        {"Times New Roman", "Times", 1251 + 569 + 1593 + 909 + 797},
        // every character 1229
        {"Courier New", "Kasa 01", 7 * 1229},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(advanceInFontUnits(QLatin1String(c.design), QLatin1String(c.text)), c.units, 2) << c.design;
}

TEST(PrintFonts, AFontDialogOpensOnTheDrawnFamilyAndKeepsTheDesignsName)
{
    platform::ui::testing::guiApplication();
    QFont design(QStringLiteral("Arial"));
    design.setPointSize(10);
    const QFont asked = fontForDialog(design);
    EXPECT_EQ(asked.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(asked.pointSize(), 10);
    EXPECT_EQ(familyFromDialog(asked.family(), design.family()), QStringLiteral("Arial"));
    EXPECT_EQ(familyFromDialog(QStringLiteral("Liberation Serif"), design.family()), QStringLiteral("Liberation Serif"));
}
