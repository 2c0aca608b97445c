#include "kurs/components/edits/DropDownForm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "ComponentPrinters.h"
#include <stdexcept>

using kurs::components::DropDownEdge;
using kurs::components::TfmDropDown;
using kurs::components::ddpAbove;
using kurs::components::ddpBelow;
using kurs::components::dropDownEdgeAt;
using kurs::components::dropDownPlacement;
using kurs::components::rollDownSteps;

namespace kurs::components {
void PrintTo(const kurs::components::RollDownSteps& steps, std::ostream* os)
{
    *os << steps.count << " steps of " << steps.stepHeight;
}
} // namespace kurs::components

namespace {

struct PlacementCase {
    QPoint at;
    QSize size;
    QRect workArea;
    kurs::components::DropDownPlacement expected;
};

class DropDownPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(DropDownPlacementTest, BelowAboveOrFlushWithTheBottom)
{
    const PlacementCase c = GetParam();
    EXPECT_EQ(dropDownPlacement(c.at, c.size, c.workArea), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DropDownPlacementTest,
                         ::testing::Values(
                             // Fits below the point.
                             PlacementCase{{100, 200}, {410, 222}, {0, 0, 1024, 768}, {{100, 200}, ddpBelow}},
                             // Exactly reaches the bottom: still below.
                             PlacementCase{{100, 546}, {410, 222}, {0, 0, 1024, 768}, {{100, 546}, ddpBelow}},
                             // Would pass the bottom: above the point.
                             PlacementCase{{100, 700}, {410, 222}, {0, 0, 1024, 768}, {{100, 478}, ddpAbove}},
                             // Point below the work area (on a task bar): flush with its bottom.
                             PlacementCase{{100, 900}, {410, 222}, {0, 0, 1024, 768}, {{100, 546}, ddpAbove}},
                             // A work area that does not start at the top.
                             PlacementCase{{0, 600}, {200, 150}, {0, 30, 1024, 700}, {{0, 450}, ddpAbove}}));

struct RollDownCase {
    int height;
    int resolution;
    kurs::components::RollDownSteps expected;
};

void PrintTo(const RollDownCase& c, std::ostream* os)
{
    *os << "height " << c.height << ", resolution " << c.resolution;
}

class DropDownRollDownTest : public ::testing::TestWithParam<RollDownCase> {};

TEST_P(DropDownRollDownTest, StepsFollowTheResolution)
{
    const RollDownCase c = GetParam();
    EXPECT_EQ(rollDownSteps(c.height, c.resolution), c.expected);
}

// Step height a = round(height / resolution), steps n = round(height / a);
// a half goes to the even neighbour.
INSTANTIATE_TEST_SUITE_P(Cases, DropDownRollDownTest,
                         ::testing::Values(RollDownCase{222, 16, {14, 16}}, // 13.875 -> 14; 15.86 -> 16
                                           RollDownCase{222, 1, {222, 1}},
                                           RollDownCase{10, 40, {1, 10}}, // 0.25 -> 0: one row a step
                                           RollDownCase{8, 16, {1, 8}},   // 0.5 -> 0
                                           RollDownCase{40, 16, {2, 20}}, // 2.5 -> 2
                                           RollDownCase{56, 16, {4, 14}}, // 3.5 -> 4
                                           RollDownCase{12, 8, {2, 6}},   // 1.5 -> 2
                                           RollDownCase{18, 5, {4, 4}})); // 3.6 -> 4; 4.5 -> 4

TEST(DropDownEdges, FreeEdgesSize)
{
    const QSize size(200, 100);
    EXPECT_EQ(dropDownEdgeAt({195, 95}, size, ddpBelow), DropDownEdge::BottomRight);
    EXPECT_EQ(dropDownEdgeAt({50, 97}, size, ddpBelow), DropDownEdge::Bottom);
    EXPECT_EQ(dropDownEdgeAt({197, 50}, size, ddpBelow), DropDownEdge::Right);
    EXPECT_EQ(dropDownEdgeAt({50, 2}, size, ddpBelow), DropDownEdge::None);
    EXPECT_EQ(dropDownEdgeAt({50, 2}, size, ddpAbove), DropDownEdge::Top);
    EXPECT_EQ(dropDownEdgeAt({197, 2}, size, ddpAbove), DropDownEdge::TopRight);
}

TEST(DropDownForm, NeedsAParentForm)
{
    TfmDropDown dropDown;
    try {
        dropDown.ShowDropDown(nullptr, 0, 0);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "DropDownForm must have a parent form.");
    }
}

class DropDownFormTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        form.resize(400, 300);
        form.show();
        QApplication::setActiveWindow(&form);
        dropDown = new TfmDropDown(&form);
        dropDown->setAnimationResolution(1);
        dropDown->setRollDownSpeed(0);
        edit = new QLineEdit(dropDown);
    }

    // Runs `action` once the drop-down is open, then returns when it closed.
    bool closesAfter(const std::function<void()>& action)
    {
        bool wasOpen = false;
        QTimer::singleShot(0, [&] {
            wasOpen = dropDown->isOpen() && dropDown->isVisible();
            action();
        });
        // A safety net so a failure cannot hang the run.
        QTimer::singleShot(5000, [&] { dropDown->DoClose(); });
        dropDown->ShowDropDown(&form, 10, 10, 200, 120);
        return wasOpen && !dropDown->isVisible();
    }

    QWidget form;
    TfmDropDown* dropDown = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(DropDownFormTest, EscCloses)
{
    QString typed;
    EXPECT_TRUE(closesAfter([&] {
        // Other keys reach the focused control inside.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
        typed = edit->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }));
    EXPECT_EQ(typed, QStringLiteral("ab"));
}

TEST_F(DropDownFormTest, ClickOutsideClosesAndIsNotDelivered)
{
    // Qt hands the press that closes a popup on to the window under the pointer
    // (where the platform lets the popup hold the mouse) unless the popup
    // carries Qt::WA_NoMouseReplay at the moment it closes: that is read here.
    struct Watch : QObject {
        int formPresses = 0;
        bool closedRefusingReplay = false;
        QWidget* form = nullptr;
        bool eventFilter(QObject* watched, QEvent* e) override
        {
            if (watched == form && e->type() == QEvent::MouseButtonPress)
                ++formPresses;
            if (watched != form && e->type() == QEvent::Hide)
                closedRefusingReplay = static_cast<QWidget*>(watched)->testAttribute(Qt::WA_NoMouseReplay);
            return false;
        }
    } watch;
    watch.form = &form;
    form.installEventFilter(&watch);
    dropDown->installEventFilter(&watch);
    EXPECT_TRUE(closesAfter([&] {
        // A click through the window system, as the user's: the open popup
        // holds the mouse, so the press reaches its window, outside its rectangle.
        QWindow* popup = dropDown->windowHandle();
        ASSERT_NE(popup, nullptr);
        const QPoint outside = popup->mapFromGlobal(form.mapToGlobal(QPoint(380, 280)));
        QTest::mouseClick(popup, Qt::LeftButton, {}, outside);
    }));
    // A press handed on comes through the event queue.
    QCoreApplication::processEvents();
    EXPECT_TRUE(watch.closedRefusingReplay);
    EXPECT_EQ(watch.formPresses, 0);
}

TEST_F(DropDownFormTest, ClickInsideKeepsItOpen)
{
    bool openAfterClick = false;
    EXPECT_TRUE(closesAfter([&] {
        QTest::mouseClick(dropDown, Qt::LeftButton, {}, QPoint(50, 50));
        openAfterClick = dropDown->isVisible();
        dropDown->DoClose();
    }));
    EXPECT_TRUE(openAfterClick);
}

} // namespace
