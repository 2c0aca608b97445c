/*
 * Checks a progress bar from its arithmetic up to its painting. Free functions turn a position and
 * a Max into a percentage, the percentage into a caption and the bar's length into the length of
 * the fill; they are tested with plain numbers. The widget tests then set Max and position, paint
 * the bar with grab() and read back what that painting left: the rounded percentage and the
 * caption. Halves round to the even neighbour in the captions and in the percentage read back.
 */
#include "kurs/components/panels/VNProgress.h"

#include <gtest/gtest.h>

#include "ComponentPrinters.h"

using kurs::components::TVNProgress;
using kurs::components::progressFillLength;
using kurs::components::progressPercent;
using kurs::components::progressText;

namespace {

struct PercentCase {
    double position;
    double max;
    double percent;
};

class ProgressPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercentTest, OfMax)
{
    const PercentCase c = GetParam();
    // Equal within a few units in the last place, so a percentage that is not exact in binary
    // still passes.
    EXPECT_DOUBLE_EQ(progressPercent(c.position, c.max), c.percent);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressPercentTest,
                         ::testing::Values(PercentCase{50, 200, 25}, PercentCase{3, 10, 30},
                                           PercentCase{0, 100, 0}, PercentCase{100, 100, 100},
                                           PercentCase{5, 0, 0}, // Max 0: an empty bar, no division
                                           PercentCase{5, -10, 0}));

TEST(ProgressText, StatementPositionAndPercent)
{
    EXPECT_EQ(progressText(QStringLiteral("Aktarılıyor"), true, 3, 10, 30),
              QStringLiteral("Aktarılıyor (3/10) %30"));
    // An empty statement still leaves the space before the percent sign.
    EXPECT_EQ(progressText(QString(), false, 50, 200, 25), QStringLiteral(" %25"));
    EXPECT_EQ(progressText(QStringLiteral("Yedek"), false, 0, 0, 0), QStringLiteral("Yedek %0"));
}

struct RoundingCase {
    double percent;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print as raw
// bytes, the pointer's among them.
void PrintTo(const RoundingCase& c, std::ostream* os)
{
    *os << c.percent;
}

class ProgressTextRoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(ProgressTextRoundingTest, HalvesGoToTheEvenNeighbour)
{
    const RoundingCase c = GetParam();
    EXPECT_EQ(progressText(QString(), false, 0, 0, c.percent), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressTextRoundingTest,
                         ::testing::Values(RoundingCase{12.5, " %12"}, RoundingCase{13.5, " %14"},
                                           RoundingCase{0.5, " %0"}, RoundingCase{1.5, " %2"},
                                           RoundingCase{2.5, " %2"}, RoundingCase{99.5, " %100"},
                                           RoundingCase{12.4, " %12"}, RoundingCase{12.6, " %13"}));

TEST(ProgressText, PositionAndMaxRoundHalvesToEven)
{
    // 2.5 goes down to 2 and 10.5 to 10, while 3.5 and 11.5 below go up to 4 and 12. The
    // percentage is shown as handed in, not worked out from the two numbers.
    EXPECT_EQ(progressText(QStringLiteral("Aktarılıyor"), true, 2.5, 10.5, 25),
              QStringLiteral("Aktarılıyor (2/10) %25"));
    EXPECT_EQ(progressText(QStringLiteral("Aktarılıyor"), true, 3.5, 11.5, 25),
              QStringLiteral("Aktarılıyor (4/12) %25"));
}

TEST(ProgressFill, LengthOfTheFilledPart)
{
    EXPECT_EQ(progressFillLength(200, 25), 50);
    EXPECT_EQ(progressFillLength(200, 0), 0);
    EXPECT_EQ(progressFillLength(200, 100), 200);
}

TEST(VNProgress, PaintsAndRemembersThePercentage)
{
    TVNProgress bar;
    bar.resize(204, 20);
    bar.setMax(200);
    bar.setPosition(50);
    bar.show();
    const QImage shot = bar.grab().toImage();
    // GetPosition() gives the percentage, 50 of 200 being 25; Position() gives the 50 itself.
    EXPECT_EQ(bar.GetPosition(), 25);
    EXPECT_EQ(bar.paintedText(), QStringLiteral(" %25"));
    // The fill (blue) covers the left quarter of the area inside the frame.
    EXPECT_EQ(shot.pixelColor(4, 3), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(150, 3), QColor(Qt::white));

    bar.setPosition(300); // above Max: kept
    EXPECT_EQ(bar.Position(), 50);
    bar.setPosition(-1); // negative: ignored
    EXPECT_EQ(bar.Position(), 50);

    // The position is still 50 here; painting again with no Max must give 0.
    bar.setMax(0);
    bar.grab();
    EXPECT_EQ(bar.GetPosition(), 0);
}

TEST(VNProgress, GetPositionRoundsHalvesToEven)
{
    TVNProgress bar;
    bar.setMax(200);
    bar.setPosition(25); // 12.5 per cent
    bar.grab();
    EXPECT_EQ(bar.GetPosition(), 12);
    EXPECT_EQ(bar.paintedText(), QStringLiteral(" %12"));
    bar.setPosition(27); // 13.5 per cent
    bar.grab();
    EXPECT_EQ(bar.GetPosition(), 14);
}

TEST(VNProgress, OrientationChangeResetsThePosition)
{
    TVNProgress bar;
    bar.setPosition(40);
    bar.setOriention(kurs::components::vnHorizontal);
    EXPECT_EQ(bar.Position(), 0);
}

} // namespace
