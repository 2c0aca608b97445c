/*
 * Checks a label's geometry, its shadow layers and its link handling. The angle and address rules
 * are free functions and are tested by value, without a widget. The click tests show a real label
 * and send it mouse events. Their fixture swaps in a recording URL opener, so a test reads the
 * address from the fake and no browser starts. An address goes through two steps: the label style
 * turns the text into a URL, and a scheme check then decides whether that URL may be opened.
 */
#include "kurs/components/panels/Label3D.h"
#include "kurs/components/services/UrlOpener.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::RotatedText;
using kurs::components::TLabel3D;
using kurs::components::isOpenableAddress;
using kurs::components::labelLinkUrl;
using kurs::components::lsWWWAddress;
using kurs::components::normalizeEscapement;
using kurs::components::rotatedTextPlacement;

namespace {

class EscapementTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(EscapementTest, BroughtIntoOneTurn)
{
    EXPECT_EQ(normalizeEscapement(GetParam().first), GetParam().second);
}

// Both ends of the range are kept: 0 stays 0 and 360 stays 360. Multiples of a turn end on the
// side they came from, so 720 gives 360 and -360 gives 0. Otherwise whole turns are added or taken
// away: -750 + 3 * 360 = 330 and 1000 - 2 * 360 = 280.
INSTANTIATE_TEST_SUITE_P(Angles, EscapementTest,
                         ::testing::Values(std::pair{-30, 330}, std::pair{400, 40}, std::pair{360, 360},
                                           std::pair{0, 0}, std::pair{90, 90},
                                           // Several turns, which one correction would leave out of range.
                                           std::pair{-750, 330}, std::pair{1000, 280}, std::pair{720, 360},
                                           std::pair{-360, 0}, std::pair{3600, 360}));

TEST(RotatedText, OriginAndBoxPerQuadrant)
{
    // Width and height differ, so that a quadrant that forgets to swap them fails.
    const QSize text(40, 10);
    EXPECT_EQ(rotatedTextPlacement(text, 0), (RotatedText{{0, 0}, {40, 10}}));
    // The text runs upwards, counter-clockwise: it starts at the bottom of a box 10 wide and 40
    // high. At 270 it runs down from the top right corner instead.
    EXPECT_EQ(rotatedTextPlacement(text, 90), (RotatedText{{0, 40}, {10, 40}}));
    EXPECT_EQ(rotatedTextPlacement(text, 180), (RotatedText{{40, 10}, {40, 10}}));
    EXPECT_EQ(rotatedTextPlacement(text, 270), (RotatedText{{10, 0}, {10, 40}}));
    // An angle outside the turn is normalised, not rejected.
    EXPECT_EQ(rotatedTextPlacement(text, -270), rotatedTextPlacement(text, 90));
}

TEST(TLabel3D, SettingTheEscapementNormalises)
{
    TLabel3D label;
    label.setEscapement(-30);
    EXPECT_EQ(label.Escapement(), 330);
    label.setEscapement(400);
    EXPECT_EQ(label.Escapement(), 40);
}

TEST(TLabel3D, ShadowLayerMovesByShift)
{
    TLabel3D label;
    label.setTextStyle(kurs::components::tsShadow);
    label.setShift(5);
    const auto layers = label.textLayers();
    // An assert, because first() and last() must not be called on an empty list.
    ASSERT_EQ(layers.size(), 2);
    // The shifted shadow is first in the list and the text itself last, so painting in list order
    // leaves the text on top.
    EXPECT_EQ(layers.first().offset, QPoint(5, 5));
    EXPECT_EQ(layers.last().offset, QPoint(0, 0));
}

TEST(UrlOpening, OnlyWebAndMailAddresses)
{
    EXPECT_TRUE(isOpenableAddress(QUrl(QStringLiteral("http://www.example.com"))));
    // QUrl lowers the scheme while parsing, so capitals make no difference.
    EXPECT_TRUE(isOpenableAddress(QUrl(QStringLiteral("HTTPS://example.com/a?b=1"))));
    EXPECT_TRUE(isOpenableAddress(QUrl(QStringLiteral("mailto:info@example.com"))));
    EXPECT_FALSE(isOpenableAddress(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(isOpenableAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    EXPECT_FALSE(isOpenableAddress(QUrl(QStringLiteral("ftp://example.com"))));
    // Without a scheme this is a relative URL, and it is refused like a wrong scheme.
    EXPECT_FALSE(isOpenableAddress(QUrl(QStringLiteral("calc.exe"))));
    EXPECT_FALSE(isOpenableAddress(QUrl()));
}

TEST(UrlOpening, LinkAddressesOfTheLabelStyles)
{
    EXPECT_EQ(labelLinkUrl(lsWWWAddress, QStringLiteral("www.example.com")),
              QUrl(QStringLiteral("http://www.example.com")));
    EXPECT_EQ(labelLinkUrl(lsWWWAddress, QStringLiteral("https://example.com")),
              QUrl(QStringLiteral("https://example.com")));
    EXPECT_EQ(labelLinkUrl(kurs::components::lsEMailAddress, QStringLiteral("info@example.com")),
              QUrl(QStringLiteral("mailto:info@example.com")));
    // A command written as an address never gets through.
    EXPECT_FALSE(isOpenableAddress(labelLinkUrl(lsWWWAddress, QStringLiteral("file:///bin/sh"))));
    // The default style is no link, even when the text looks like an address.
    EXPECT_TRUE(labelLinkUrl(kurs::components::lsDefault, QStringLiteral("www.example.com")).isEmpty());
}

// The opener is shared state outside the label. The fake is a member and dies with the fixture, so
// TearDown has to put the previous opener back or the pointer would dangle.
class LinkLabelTest : public ::testing::Test {
  protected:
    void SetUp() override { previous = kurs::components::setUrlOpener(&fake); }
    void TearDown() override { kurs::components::setUrlOpener(previous); }
    kurs::components::FakeUrlOpener fake;
    kurs::components::UrlOpener* previous = nullptr;
};

TEST_F(LinkLabelTest, ClickOpensTheAddressAndFiresClick)
{
    TLabel3D label;
    label.setText(QStringLiteral("Web sayfamız"));
    label.setLabelStyle(lsWWWAddress);
    label.setAddress(QStringLiteral("www.example.com"));
    label.show();
    // The spy has to be connected before the click, as it records nothing emitted earlier.
    QSignalSpy clicks(&label, &TLabel3D::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(fake.opened.size(), 1);
    EXPECT_EQ(fake.opened.first(), QUrl(QStringLiteral("http://www.example.com")));
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(LinkLabelTest, EmptyAddressOnlyFiresClick)
{
    TLabel3D label;
    label.setText(QStringLiteral("E-posta"));
    label.setLabelStyle(kurs::components::lsEMailAddress);
    label.show();
    QSignalSpy clicks(&label, &TLabel3D::clicked);
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    // A link style without an address hands nothing to the opener, not even a bare "mailto:",
    // while the click signal still fires.
    EXPECT_TRUE(fake.opened.isEmpty());
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(LinkLabelTest, RefusedSchemeIsNotOpened)
{
    TLabel3D label;
    label.setText(QStringLiteral("x"));
    label.setLabelStyle(lsWWWAddress);
    label.setAddress(QStringLiteral("file:///etc/passwd"));
    label.show();
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(2, 2));
    // The scheme check is tested here through the whole click path, not just as a function.
    EXPECT_TRUE(fake.opened.isEmpty());
}

} // namespace
