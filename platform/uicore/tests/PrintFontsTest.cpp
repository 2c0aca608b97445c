#include <gtest/gtest.h>

#include <algorithm>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/uicore/PrintFonts.h"
#include "platform/uicore/testing/GuiApplication.h"

using platform::ui::familyFromDialog;
using platform::ui::printFamily;
using platform::ui::printFont;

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
        {"Arial Narrow", "Liberation Sans Narrow"},
        // Windows's copies of a family for the Turkish and other code pages.
        {"Times New Roman Tur", "Liberation Serif"},
        {"Courier New Tur", "Liberation Mono"},
        {"Arial Tur", "Liberation Sans"},
        {"arial ce", "Liberation Sans"},
        {"Arial Narrow Tur", "Liberation Sans Narrow"},
        // No metric twin: the fixed choice of its kind, whatever the machine has.
        {"Tahoma", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Georgia", "Liberation Serif"},
        {"Lucida Console", "Liberation Mono"},
        // Not on this machine, or no name at all.
        {"Kursiyer Yazısı Olmayan", "Liberation Sans"},
        {"", "Liberation Sans"},
        // A family this machine really has is drawn as named.
        {"DejaVu Sans", "DejaVu Sans"},
        // A suffix alone does not make a Windows family.
        {"Tur", "Liberation Sans"},
    };
    for (const auto& c : cases) {
        const QString design = QString::fromUtf8(c.design);
        EXPECT_EQ(printFamily(design), QLatin1String(c.drawn)) << c.design;
        // fontconfig gives that very family, not one it prefers for the name.
        EXPECT_EQ(QFontInfo(printFont(design)).family(), QLatin1String(c.drawn)) << c.design;
    }
}

// Families this machine has as OpenType and as Type 1 files (two foundries)
// are its own: drawn as named, not with the fallback.
TEST(PrintFonts, AFamilyTheMachineHasInTwoFileFormsIsDrawnAsNamed)
{
    platform::ui::testing::guiApplication();
    const QStringList listed = QFontDatabase::families();
    int checked = 0;
    for (const char* name : {"Nimbus Sans", "Nimbus Roman", "Nimbus Sans Narrow"}) {
        const QString family = QLatin1String(name);
        const QString twoFoundries = family + QLatin1String(" [");
        const bool present = std::any_of(listed.begin(), listed.end(), [&](const QString& f) {
            return f == family || f.startsWith(twoFoundries);
        });
        if (!present)
            continue;
        ++checked;
        EXPECT_EQ(printFamily(family), family);
        // fontconfig gives the family itself, from either foundry ("Nimbus Sans [urw]").
        const QString drawn = QFontInfo(printFont(family)).family();
        EXPECT_TRUE(drawn == family || drawn.startsWith(twoFoundries)) << drawn.toStdString();
    }
    if (checked == 0)
        GTEST_SKIP() << "fonts-urw-base35 is not installed";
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
        {"Times New Roman Tur", "Times", 1251 + 569 + 1593 + 909 + 797},
        {"Courier New Tur", "Kasa 01", 7 * 1229},
        // Arial Narrow is Arial at 82 % of its width: S 1120, e 934, n 934,
        // t 467, space 467, N 1213, o 934
        {"Arial Narrow", "Senet No", 1120 + 934 + 934 + 934 + 467 + 467 + 1213 + 934},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(advanceInFontUnits(QLatin1String(c.design), QLatin1String(c.text)), c.units, 2) << c.design;
}

TEST(PrintFonts, AFontDialogOpensOnTheDrawnFamilyAndKeepsTheDesignsName)
{
    platform::ui::testing::guiApplication();
    QFont design(QStringLiteral("Arial"));
    design.setPointSize(10);
    const QFont asked = platform::ui::fontForDialog(design);
    EXPECT_EQ(asked.family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(asked.pointSize(), 10);
    EXPECT_EQ(familyFromDialog(asked.family(), design.family()), QStringLiteral("Arial"));
    EXPECT_EQ(familyFromDialog(QStringLiteral("Liberation Serif"), design.family()), QStringLiteral("Liberation Serif"));
}
