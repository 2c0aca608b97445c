/*
 * Checks how a menu tree becomes a panel of numbered entries, and how keyboard and mouse work on
 * it. Collecting the entries and working out the next selected number are free functions, tested
 * without the panel. The widget tests then build a panel from a menu, send it keys and clicks, and
 * watch the triggered signals of the original actions. Numbers start at 1 and run through the
 * commands first and the reports after them, in a second column.
 */
#include "kurs/components/panels/VNOzelMenu.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::MenuEntryKind;
using kurs::components::MenuPanelEntry;
using kurs::components::menuPanelKeySelection;

namespace {

// Marks a submenu whose commands are reports. The widget tests do not pass it to the panel yet
// expect a report there, so it must equal the tag the panel itself goes by.
constexpr int kRaporTag = 65;

// A menu tree built the way the main form builds its menus.
class MenuTree {
  public:
    // Menus are handed around as their menuAction(), from which menu() leads back to the children.
    // The owner widget deletes them, so the tree has to outlive the actions it returned.
    QAction* top(const QString& caption)
    {
        auto* menu = new QMenu(caption, &m_owner);
        return menu->menuAction();
    }
    // The parent must come from top() or subMenu(), as a plain command has no menu() to add to.
    QAction* command(QAction* parent, const QString& caption, int tag = 0)
    {
        QAction* action = parent->menu()->addAction(caption);
        action->setProperty("Tag", tag);
        return action;
    }
    QAction* subMenu(QAction* parent, const QString& caption, int tag = 0)
    {
        QMenu* menu = parent->menu()->addMenu(caption);
        // The tag goes on the menu's action, since that is what the parent menu lists among its
        // actions.
        menu->menuAction()->setProperty("Tag", tag);
        return menu->menuAction();
    }

  private:
    QWidget m_owner;
};

// Keeps the order of the entries and the raw action text, so a "&" marker is still in the result.
QStringList captions(const QList<MenuPanelEntry>& entries, MenuEntryKind kind)
{
    QStringList result;
    for (const MenuPanelEntry& entry : entries) {
        if (entry.kind == kind)
            result << entry.item->text();
    }
    return result;
}

TEST(MenuPanelEntries, CommandsSeparatorsReportsAndHiddenItems)
{
    MenuTree tree;
    QAction* top = tree.top(QStringLiteral("Öğrenci"));
    tree.command(top, QStringLiteral("&Yeni Öğrenci"));
    top->menu()->addSeparator();
    QAction* reports = tree.subMenu(top, QStringLiteral("Raporlar"), kRaporTag);
    // The children have no tag of their own; they count as reports because of the submenu they are
    // in.
    tree.command(reports, QStringLiteral("Liste"));
    tree.command(reports, QStringLiteral("Kart"));
    tree.command(reports, QStringLiteral("Etiket"));
    tree.command(top, QStringLiteral("Gizli"))->setVisible(false);
    // A tag of -1 keeps a command off the panel although it is visible.
    tree.command(top, QStringLiteral("Etiketsiz"), -1);

    const QList<MenuPanelEntry> entries = kurs::components::menuPanelEntries(top, kRaporTag);
    EXPECT_EQ(captions(entries, MenuEntryKind::Command), QStringList{QStringLiteral("&Yeni Öğrenci")});
    EXPECT_EQ(captions(entries, MenuEntryKind::Report),
              (QStringList{QStringLiteral("Liste"), QStringLiteral("Kart"), QStringLiteral("Etiket")}));
}

TEST(MenuPanelEntries, ReportTaggedChildOfACommandMenuGivesItsCommands)
{
    MenuTree tree;
    QAction* top = tree.top(QStringLiteral("Muhasebe"));
    QAction* commands = tree.subMenu(top, QStringLiteral("Hareketler"));
    tree.command(commands, QStringLiteral("Borç"));
    // The report tag does not count at this depth: the submenu is below a command menu, so its
    // plain command is listed as a command, in its place between the neighbours. A single command
    // with the report tag is left out of the commands.
    QAction* nested = tree.subMenu(commands, QStringLiteral("Rapor alt"), kRaporTag);
    tree.command(nested, QStringLiteral("İç komut"));
    tree.command(nested, QStringLiteral("İç rapor"), kRaporTag);
    tree.command(commands, QStringLiteral("Alacak"));

    EXPECT_EQ(captions(kurs::components::menuPanelEntries(top, kRaporTag), MenuEntryKind::Command),
              (QStringList{QStringLiteral("Borç"), QStringLiteral("İç komut"), QStringLiteral("Alacak")}));
}

// One key press: selected is the number before it, expected the number after it, or nullopt when
// the key moves nothing.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    int selected;
    std::optional<int> expected;
};

class MenuPanelKeyTest : public ::testing::TestWithParam<KeyCase> {};

// 5 commands (1-5) and 2 reports (6-7).
TEST_P(MenuPanelKeyTest, MovesTheSelection)
{
    const KeyCase c = GetParam();
    EXPECT_EQ(menuPanelKeySelection(c.key, c.modifiers, c.selected, 7, 5, 2), c.expected);
}

// Right adds the 5 commands to reach the same row of the reports, 2 + 5 = 7, and Left takes them
// away, 7 - 5 = 2. Either gives nullopt when the selection is already in that column. Home and End
// stay within the column, so End goes from 2 to 5, and with Ctrl they span the whole list. Down
// and Up wrap around, 7 to 1 and 1 to 7.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuPanelKeyTest,
    ::testing::Values(KeyCase{Qt::Key_Right, {}, 4, 6}, // 9 is past 7: the first report
                      KeyCase{Qt::Key_Right, {}, 1, 6}, KeyCase{Qt::Key_Right, {}, 2, 7},
                      KeyCase{Qt::Key_Right, {}, 6, std::nullopt}, KeyCase{Qt::Key_Left, {}, 7, 2},
                      KeyCase{Qt::Key_Left, {}, 3, std::nullopt}, KeyCase{Qt::Key_End, {}, 2, 5},
                      KeyCase{Qt::Key_End, {}, 6, 7}, KeyCase{Qt::Key_End, Qt::ControlModifier, 2, 7},
                      KeyCase{Qt::Key_Home, {}, 7, 6}, KeyCase{Qt::Key_Home, {}, 4, 1},
                      KeyCase{Qt::Key_Home, Qt::ControlModifier, 7, 1}, KeyCase{Qt::Key_Down, {}, 7, 1},
                      KeyCase{Qt::Key_Down, {}, 3, 4}, KeyCase{Qt::Key_Up, {}, 1, 7},
                      KeyCase{Qt::Key_A, {}, 3, std::nullopt}));

// Three commands and one report, numbered 1 to 4. The actions start without handlers, and a test
// connects what it needs.
class MenuPanelWidgetTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        form.resize(640, 400);
        panel = new kurs::components::TVNOzelMenu(&form);
        panel->setGeometry(0, 0, 640, 400);
        top = tree.top(QStringLiteral("Öğrenci"));
        first = tree.command(top, QStringLiteral("&Yeni Öğrenci"));
        second = tree.command(top, QStringLiteral("Öğrenci Listesi"));
        tree.command(top, QStringLiteral("Elsiz"));
        QAction* reports = tree.subMenu(top, QStringLiteral("Raporlar"), kRaporTag);
        report = tree.command(reports, QStringLiteral("Sınıf Listesi"));
        form.show();
        // Keyboard focus goes to widgets of the active window, which the tests that call
        // setFocus() depend on.
        QApplication::setActiveWindow(&form);
    }

    QWidget form;
    MenuTree tree;
    kurs::components::TVNOzelMenu* panel = nullptr;
    QAction* top = nullptr;
    QAction* first = nullptr;
    QAction* second = nullptr;
    QAction* report = nullptr;
};

TEST_F(MenuPanelWidgetTest, EntriesArePlacedInTwoColumns)
{
    panel->MenuOlustur(nullptr, nullptr, top);
    ASSERT_EQ(panel->entryCount(), 4);
    EXPECT_EQ(panel->commandCount(), 3);
    EXPECT_EQ(panel->reportCount(), 1);
    // The label drops the "&" that the action's text has.
    EXPECT_EQ(panel->LabelBul(1)->Caption(), QStringLiteral("Yeni Öğrenci"));
    EXPECT_EQ(panel->LabelBul(1)->pos(), QPoint(panel->MenuLeft(), panel->LabelTop()));
    EXPECT_EQ(panel->LabelBul(2)->pos(), QPoint(panel->MenuLeft(), panel->LabelTop() + panel->DikeyAralik()));
    // The report starts its own column at the top row, while its number goes on from the commands.
    EXPECT_EQ(panel->LabelBul(4)->pos(), QPoint(panel->RaporLeft(), panel->LabelTop()));
    EXPECT_EQ(panel->LabelBul(4)->Tag(), 4);
}

TEST_F(MenuPanelWidgetTest, KeyboardRunsTheCommand)
{
    QSignalSpy firstRuns(first, &QAction::triggered);
    QSignalSpy secondRuns(second, &QAction::triggered);
    // Gives the action a handler, as Enter on an entry without one is passed on to the edit.
    QObject::connect(second, &QAction::triggered, [] {});
    panel->MenuOlustur(nullptr, nullptr, top);
    panel->VNOzelEdit()->setFocus();
    // Focus in the edit is enough to highlight entry 1; no key is needed.
    EXPECT_TRUE(panel->highlighted());
    EXPECT_EQ(panel->selectedNumber(), 1);
    QTest::keyClick(panel->VNOzelEdit(), Qt::Key_Down);
    EXPECT_EQ(panel->selectedEntry(), panel->LabelBul(2));
    QTest::keyClick(panel->VNOzelEdit(), Qt::Key_Return);
    EXPECT_EQ(secondRuns.count(), 1);
    EXPECT_EQ(firstRuns.count(), 0);
}

TEST_F(MenuPanelWidgetTest, EnterWithoutHandlerReachesTheEdit)
{
    panel->MenuOlustur(nullptr, nullptr, top);
    panel->VNOzelEdit()->setFocus();
    // Two steps down lead from 1 to 3, the command nothing is connected to.
    QTest::keyClick(panel->VNOzelEdit(), Qt::Key_Down);
    QTest::keyClick(panel->VNOzelEdit(), Qt::Key_Down);
    QSignalSpy returnPressed(panel->VNOzelEdit(), &QLineEdit::returnPressed);
    EXPECT_FALSE(panel->selectedEntry()->hasClickHandler());
    QTest::keyClick(panel->VNOzelEdit(), Qt::Key_Return);
    // The panel does not swallow the key when there is nothing to run, so the edit still reports
    // Return.
    EXPECT_EQ(returnPressed.count(), 1);
}

TEST_F(MenuPanelWidgetTest, ClickingAnEntrySelectsAndRunsIt)
{
    QSignalSpy reportRuns(report, &QAction::triggered);
    panel->MenuOlustur(nullptr, nullptr, top);
    QTest::mouseClick(panel->LabelBul(4), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(panel->selectedNumber(), 4);
    EXPECT_EQ(reportRuns.count(), 1);
}

TEST_F(MenuPanelWidgetTest, RebuildingNumbersFromOneAndClearsTheSelection)
{
    panel->MenuOlustur(nullptr, nullptr, top);
    // Moves away from 1, so that the reset by the second build can be seen.
    panel->selectNumber(3);
    panel->MenuOlustur(nullptr, nullptr, top);
    EXPECT_EQ(panel->selectedNumber(), 1);
    // After a rebuild the number is 1 but no label is selected, so the pointer must be tested
    // before use.
    EXPECT_EQ(panel->selectedEntry(), nullptr);
    EXPECT_EQ(panel->LabelBul(1)->Tag(), 1);
    // Still 4 and not 8: a rebuild replaces the old entries.
    EXPECT_EQ(panel->entryCount(), 4);
}

} // namespace
