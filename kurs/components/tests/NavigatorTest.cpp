/*
 * Drives the navigator over a small in-memory table, by keys sent to the focused widget and by
 * clicks on its buttons, and checks the table's state, position and contents. The base fixture
 * binds the buttons and the shortcut actions to one data source; derived fixtures add a parameter
 * for the order of setter calls or for the way the navigator is triggered. Several tests leave
 * text in an open editor and then act, to see that it is written first or, on cancel, dropped. Key
 * tests rely on the setup having shown and activated the form and focused an edit.
 */
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"

#include "platform/db/MemoryTable.h"
#include "platform/ui/DataSetModel.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "ComponentPrinters.h"

using kurs::components::TBiDiDBNavigator;
using kurs::components::TNavigateBtn;
using kurs::components::TVNRXDBGrid;
using kurs::components::naPost;
using kurs::components::nbCancel;
using kurs::components::nbDelete;
using kurs::components::nbEdit;
using kurs::components::nbFirst;
using kurs::components::nbLast;
using kurs::components::nbNext;
using kurs::components::nbPost;
using kurs::components::nbPrior;
using platform::db::DataSetState;
using platform::db::FieldType;

namespace {

// The form owns the navigator and the edit as child widgets. It is declared after the table and
// the source, so it is destroyed first and the navigator goes while its data source still exists.
class NavigatorTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("ADI"), FieldType::String, 20);
        table.open();
        table.appendRecord({1, QStringLiteral("Ali")});
        table.appendRecord({2, QStringLiteral("Ayşe")});
        table.appendRecord({3, QStringLiteral("Can")});
        // Tests count from record 1: "previous" is disabled there and one PgDn leads to record 2.
        table.first();

        form.resize(400, 200);
        navigator = new TBiDiDBNavigator(&form);
        navigator->setObjectName(QStringLiteral("BiDiDBNavigator1"));
        navigator->setGeometry(0, 0, 240, 25);
        navigator->setDataSource(&source);
        navigator->setDataSourceAct(&source);
        edit = new QLineEdit(&form);
        edit->move(0, 60);
        form.show();
        QApplication::setActiveWindow(&form);
        edit->setFocus();
    }

    // Splits the combination into key and modifiers; a bare key converts to one with no modifiers.
    // The key is sent to the line edit whichever widget has the focus.
    void press(QKeyCombination key) { QTest::keyClick(edit, key.key(), key.keyboardModifiers()); }

    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    TBiDiDBNavigator* navigator = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(NavigatorTest, ShortcutsMoveThroughTheRecords)
{
    press(Qt::Key_PageDown);
    EXPECT_EQ(table.recNo(), 2);
    press(Qt::Key_PageUp);
    EXPECT_EQ(table.recNo(), 1);
    // From record 1 a plain "next" would stop at 2, so reaching 3 shows that Ctrl makes it "last".
    // Likewise Ctrl+PgUp from 3 must give 1, not 2.
    press(Qt::ControlModifier | Qt::Key_PageDown);
    EXPECT_EQ(table.recNo(), 3);
    press(Qt::ControlModifier | Qt::Key_PageUp);
    EXPECT_EQ(table.recNo(), 1);
}

TEST_F(NavigatorTest, ShortcutsInsertPostCancelAndDelete)
{
    press(Qt::ControlModifier | Qt::Key_F2);
    ASSERT_EQ(table.state(), DataSetState::Insert);
    table.setFieldValue(QStringLiteral("KOD"), 4);
    press(Qt::AltModifier | Qt::Key_F2);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.recordCount(), 4);

    // A second new row is started and given up with F3, so the count stays at the 4 reached by the
    // post above.
    press(Qt::ControlModifier | Qt::Key_F2);
    press(Qt::Key_F3);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.recordCount(), 4);

    ASSERT_TRUE(table.locate(QStringLiteral("KOD"), 1));
    press(Qt::ControlModifier | Qt::Key_F3);
    EXPECT_EQ(table.recordCount(), 3);
    // The count alone would not tell which row went, so the deleted code is looked up as well.
    EXPECT_FALSE(table.locate(QStringLiteral("KOD"), 1));
}

TEST_F(NavigatorTest, DisabledActionsDoNothing)
{
    // Post and cancel need a row being edited.
    EXPECT_FALSE(navigator->action(naPost)->isEnabled());
    EXPECT_FALSE(navigator->action(kurs::components::naCancel)->isEnabled());
    EXPECT_FALSE(navigator->action(kurs::components::naPrior)->isEnabled()); // on the first row
    // Both keys are pressed in Browse, where their actions are disabled, so the state must not
    // move.
    press(Qt::Key_F3);
    press(Qt::AltModifier | Qt::Key_F2);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    // The table is changed directly, not through the navigator, so the action must pick up the new
    // state from the data source.
    table.edit();
    EXPECT_TRUE(navigator->action(naPost)->isEnabled());
    table.cancel();
    EXPECT_FALSE(navigator->action(naPost)->isEnabled());
}

TEST_F(NavigatorTest, ButtonsAndActionsOnOneSourceStayUpToDate)
{
    navigator->setActionList(&form); // rebinding the actions keeps the buttons watching
    table.edit();
    EXPECT_TRUE(navigator->button(nbPost)->isEnabled());
    table.cancel();

    platform::db::MemoryTable other;
    other.addField(QStringLiteral("KOD"), FieldType::Integer);
    other.open();
    platform::db::DataSource otherSource(&other);
    navigator->setDataSource(&otherSource); // the buttons leave; the actions stay
    // The buttons now watch the other table, which is not in edit. Had the actions moved along
    // with them, naPost would stay disabled here.
    table.edit();
    EXPECT_TRUE(navigator->action(naPost)->isEnabled());
    table.cancel();
}

// A form may store OldCreator before or after the action source and list.
enum class OldCreatorOrder { BeforeTheSource, AfterTheSource };

// The parameter interface is mixed in separately because NavigatorTest is already a plain test
// fixture.
class SecondNavigatorTest : public NavigatorTest, public ::testing::WithParamInterface<OldCreatorOrder> {};

// Two navigators on one form would claim the same keys, and Qt treats a key held by two enabled
// shortcuts as ambiguous. The second one must therefore give its actions up, whichever setter is
// called last.
TEST_P(SecondNavigatorTest, WithoutOldCreatorLeavesTheShortcutsToTheMainOne)
{
    platform::db::MemoryTable files;
    files.addField(QStringLiteral("DOSYA"), FieldType::String, 20);
    files.open();
    files.appendRecord({QStringLiteral("a")});
    files.appendRecord({QStringLiteral("b")});
    files.first();
    platform::db::DataSource filesSource(&files);
    auto* second = new TBiDiDBNavigator(&form);
    second->setDataSource(&filesSource);
    // Shared by both branches below, so that the place of setOldCreator is the one difference
    // between them.
    const auto bindToFiles = [&] {
        second->setDataSourceAct(&filesSource);
        second->setActionList(&form);
    };
    if (GetParam() == OldCreatorOrder::BeforeTheSource) {
        second->setOldCreator(false);
        bindToFiles();
    } else {
        bindToFiles();
        second->setOldCreator(false);
    }
    for (int i = 0; i < kurs::components::kNavigatorActionCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(second->action(kurs::components::TNavigatorAction(i))->isEnabled());
        // A QAction's shortcut works through the objects it was added to; an empty list means no
        // widget can deliver the key to it.
        EXPECT_TRUE(second->action(kurs::components::TNavigatorAction(i))->associatedObjects().isEmpty());
    }

    // The key must still work for the main navigator, 1 to 2, while the files table stays on its
    // first row.
    press(Qt::Key_PageDown);
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(files.recNo(), 1);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, SecondNavigatorTest,
                         ::testing::Values(OldCreatorOrder::BeforeTheSource, OldCreatorOrder::AfterTheSource),
                         [](const ::testing::TestParamInfo<OldCreatorOrder>& info) {
                             return info.param == OldCreatorOrder::BeforeTheSource ? "OldCreatorFirst"
                                                                                   : "OldCreatorLast";
                         });

TEST_F(NavigatorTest, NewRowFromTheButtonTakesTheKeysToTheGridUnlessAnEditorIsInUse)
{
    auto* grid = new TVNRXDBGrid(&form);
    grid->setGeometry(0, 90, 300, 100);
    grid->setDataSource(&source);
    grid->show();
    // The button is found by its object name, so renaming it would end the test at the assertion
    // below.
    auto* insert = navigator->findChild<QToolButton*>(QStringLiteral("nbInsert"));
    ASSERT_NE(insert, nullptr);

    // Typing in an editor: the editor keeps the keys.
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(table.state(), DataSetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    // Back to Browse, so that the second click starts a new row from the same state as the first.
    table.cancel();

    // Nothing being typed: the grid showing the new row takes them.
    edit->clearFocus();
    QTest::mouseClick(insert, Qt::LeftButton);
    EXPECT_EQ(table.state(), DataSetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    table.cancel();
}

// The ways the navigator acts while a cell editor still holds typed text.
enum class NavigatorAct { PostButton, NextButton, PostShortcut };

// Runs each test once per way of acting. The expectations are shared, so a button, a move and a
// shortcut must all write pending text before they do their own work.
class NavigatorCommitTest : public NavigatorTest, public ::testing::WithParamInterface<NavigatorAct> {
  protected:
    void act()
    {
        switch (GetParam()) {
        case NavigatorAct::PostButton:
            QTest::mouseClick(navigator->button(nbPost), Qt::LeftButton);
            break;
        // Moving on must store the edited row as well, which is why the tests can expect Browse
        // and the new name here too.
        case NavigatorAct::NextButton:
            QTest::mouseClick(navigator->button(nbNext), Qt::LeftButton);
            break;
        case NavigatorAct::PostShortcut:
            // The key goes to the widget being typed in, such as the open cell editor, and not to
            // the fixture's line edit as press() would send it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2, Qt::AltModifier);
            break;
        }
    }

    // A grid over the table, the current cell in the ADI column.
    TVNRXDBGrid* gridOnName()
    {
        auto* grid = new TVNRXDBGrid(&form);
        grid->setGeometry(0, 90, 300, 100);
        grid->setDataSource(&source);
        grid->show();
        // Takes the focus from the line edit, so that an insert finds no editor in use and later
        // keys can open a cell.
        grid->setFocus();
        return grid;
    }

    // Leaves an open editor with text not yet written to the record. For "Deniz" the grid gets
    // "D", which opens the editor, and the editor gets "eniz". The text must not be empty and its
    // first letter must exist in Latin-1. ASSERT_NE needs the void return type.
    void typeIntoCell(TVNRXDBGrid* grid, const QString& text)
    {
        // Column 1 is ADI, the second field added in the setup; the row is the one the table
        // stands on.
        grid->setCurrentIndex(grid->model()->index(grid->dataModel()->currentRow(), 1));
        QTest::keyClick(grid, text.front().toLatin1()); // opens the cell's editor
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid);
        QTest::keyClicks(editor, text.mid(1));
    }

    // Finds the row by its code instead of reading the current one, because "next" may have moved
    // the cursor off it.
    QString nameOf(int kod) { return table.lookup(QStringLiteral("KOD"), kod, QStringLiteral("ADI")).toString(); }
};

// On a new row: the first action already finds the name typed into the cell.
TEST_P(NavigatorCommitTest, CellBeingTypedIsWrittenBeforeTheNavigatorActs)
{
    TVNRXDBGrid* grid = gridOnName();
    table.first(); // rows follow it, so "next" is allowed too
    QTest::mouseClick(navigator->button(kurs::components::nbInsert), Qt::LeftButton);
    ASSERT_EQ(table.state(), DataSetState::Insert);
    // The code is written straight to the record, so the name is the one value that depends on the
    // cell editor.
    table.setFieldValue(QStringLiteral("KOD"), 4);
    typeIntoCell(grid, QStringLiteral("Deniz"));
    act();
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(nameOf(4), QStringLiteral("Deniz"));
    // Qt item views dispose of closed editors with deleteLater, so findChild would still find one
    // until the deferred deletes are handled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed editors go
    EXPECT_FALSE(grid->viewport()->findChild<QLineEdit*>()) << "the cell editor stays open";
}

// A row in edit: the cell typed last is not lost to the action either.
TEST_P(NavigatorCommitTest, SecondCellTypedOnARowInEditIsWrittenToo)
{
    TVNRXDBGrid* grid = gridOnName();
    table.first();
    table.edit();
    // The row already holds "Ali" and is in edit before typing, so this covers text added to a
    // running edit instead of to a new row.
    typeIntoCell(grid, QStringLiteral("Aliye"));
    act();
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(nameOf(1), QStringLiteral("Aliye"));
    // Still three rows: the typed name changed the existing record and the action added none.
    EXPECT_EQ(table.recordCount(), 3);
}

// A data-aware edit the user is typing in writes its text first too: here
// into a second table, whose row stays in edit with the text.
TEST_P(NavigatorCommitTest, FocusedDataAwareEditIsWrittenBeforeTheNavigatorActs)
{
    platform::db::MemoryTable notes;
    notes.addField(QStringLiteral("NOT"), FieldType::String, 40);
    notes.open();
    notes.appendRecord({QStringLiteral("eski")});
    platform::db::DataSource notesSource(&notes);
    auto* note = new kurs::components::TDBEdit(&form);
    note->setGeometry(0, 200, 200, 24);
    note->setDataSource(&notesSource);
    note->setDataField(QStringLiteral("NOT"));
    note->show();
    table.first();
    table.edit(); // the navigator's post is allowed
    note->setFocus();
    // Typing replaces the selection, so the field ends as "yeni" with nothing left of "eski".
    note->selectAll();
    QTest::keyClicks(note, QStringLiteral("yeni"));
    // The first key has put the notes row into edit, but the navigator is bound to the other
    // table. Its own post or move would not touch this row, so the text can arrive only if the
    // focused edit is made to write it.
    ASSERT_EQ(notes.state(), DataSetState::Edit);
    act();
    EXPECT_EQ(notes.field(QStringLiteral("NOT"))->asString(), QStringLiteral("yeni"));
}

INSTANTIATE_TEST_SUITE_P(Actions, NavigatorCommitTest,
                         ::testing::Values(NavigatorAct::PostButton, NavigatorAct::NextButton,
                                           NavigatorAct::PostShortcut),
                         [](const ::testing::TestParamInfo<NavigatorAct>& info) {
                             switch (info.param) {
                             case NavigatorAct::PostButton:
                                 return "PostButton";
                             case NavigatorAct::NextButton:
                                 return "NextButton";
                             case NavigatorAct::PostShortcut:
                                 return "PostShortcut";
                             }
                             // Reached for a value outside the enumerators, which the enum type
                             // can hold; the function needs a result on that path too.
                             return "";
                         });

// Cancelling gives the typed cell up: nothing of it comes back later.
TEST_F(NavigatorTest, CancelGivesUpTheCellBeingTyped)
{
    auto* grid = new TVNRXDBGrid(&form);
    grid->setGeometry(0, 90, 300, 100);
    grid->setDataSource(&source);
    grid->show();
    grid->setFocus();
    table.first();
    table.edit();
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // Opens the cell's editor with the letter typed, which the assertion below confirms by the
    // focus having left the grid itself.
    QTest::keyClick(grid, Qt::Key_X);
    ASSERT_NE(QApplication::focusWidget(), grid);
    QTest::mouseClick(navigator->button(nbCancel), Qt::LeftButton);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    // Qt item views commit an open editor when it loses the focus. If cancel had left the editor
    // alive, this step would write the letter and put the row back into edit.
    edit->setFocus(); // the focus leaves the grid
    EXPECT_EQ(table.state(), DataSetState::Browse);
    EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Ali"));
}

TEST_F(NavigatorTest, ButtonsActOnTheDataSource)
{
    // On record 1 there is nothing before the row, so "first" is off while "next" is allowed.
    EXPECT_FALSE(navigator->button(nbFirst)->isEnabled());
    EXPECT_TRUE(navigator->button(nbNext)->isEnabled());
    QTest::mouseClick(navigator->button(nbNext), Qt::LeftButton);
    EXPECT_EQ(table.recNo(), 2);
    QTest::mouseClick(navigator->button(nbEdit), Qt::LeftButton);
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_TRUE(navigator->button(nbPost)->isEnabled());
    // "Edit" is off while the row is already in edit, the opposite of "post".
    EXPECT_FALSE(navigator->button(nbEdit)->isEnabled());
    QTest::mouseClick(navigator->button(nbCancel), Qt::LeftButton);
    EXPECT_EQ(table.state(), DataSetState::Browse);
}

TEST_F(NavigatorTest, DeleteButtonAsksFirst)
{
    platform::ui::ScriptedDialogPresenter presenter;
    // Message boxes go to the scripted presenter while this object lives. Answers are given before
    // the click because the question is asked during it.
    platform::ui::ScopedDialogPresenter scope(presenter);
    presenter.answerMessage(platform::ui::mrCancel);
    navigator->BtnClick(nbDelete);
    EXPECT_EQ(table.recordCount(), 3);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Kayıt silinsin mi?"));
    // The same click with the other answer: Cancel left 3 rows, OK leaves 2.
    presenter.answerMessage(platform::ui::mrOk);
    navigator->BtnClick(nbDelete);
    EXPECT_EQ(table.recordCount(), 2);
}

TEST_F(NavigatorTest, RightToLeftMirrorsTheVisibleButtonsAndArrows)
{
    // Hiding these leaves just the four arrow buttons, so the order check below compares the
    // movement keys alone.
    for (TNavigateBtn b : {kurs::components::nbInsert, nbDelete, nbEdit, nbPost, nbCancel, kurs::components::nbRefresh})
        navigator->setButtonVisible(b, false);
    // Taken before mirroring, as the reference for both the swapped and the restored arrows.
    const QPixmap firstGlyph = navigator->GlyphFirst();
    const QPixmap priorGlyph = navigator->GlyphPrior();
    navigator->setBiDiMode(Qt::RightToLeft);
    // Sorts the four buttons by their x position, so the result reads as they stand on screen from
    // left to right.
    auto order = [&] {
        QList<TNavigateBtn> shown{nbFirst, nbPrior, nbNext, nbLast};
        std::sort(shown.begin(), shown.end(), [&](TNavigateBtn a, TNavigateBtn b) {
            return navigator->button(a)->x() < navigator->button(b)->x();
        });
        return shown;
    };
    EXPECT_EQ(order(), (QList<TNavigateBtn>{nbLast, nbNext, nbPrior, nbFirst}));
    EXPECT_TRUE(navigator->IsMirrored());
    // The arrows swap along with the places: "last" now stands leftmost and must carry the picture
    // "first" had.
    EXPECT_EQ(navigator->GlyphLast().toImage(), firstGlyph.toImage());
    // A resize lays the buttons out again, and the mirrored order has to survive it.
    navigator->resize(300, 25);
    EXPECT_EQ(order(), (QList<TNavigateBtn>{nbLast, nbNext, nbPrior, nbFirst}));

    navigator->setBiDiMode(Qt::LeftToRight);
    EXPECT_EQ(order(), (QList<TNavigateBtn>{nbFirst, nbPrior, nbNext, nbLast}));
    // Switching back must undo the swap exactly, leaving each arrow with its starting picture.
    EXPECT_EQ(navigator->GlyphFirst().toImage(), firstGlyph.toImage());
    EXPECT_EQ(navigator->GlyphPrior().toImage(), priorGlyph.toImage());
}

TEST_F(NavigatorTest, WritingOneGlyphChangesOnlyThatButton)
{
    const QPixmap cancelBefore = navigator->GlyphCancel();
    QPixmap red(16, 16);
    red.fill(Qt::red);
    navigator->setGlyphPost(red);
    // Pixmaps are compared through toImage because QPixmap has no equality operator of its own.
    EXPECT_EQ(navigator->GlyphPost().toImage(), red.toImage());
    EXPECT_EQ(navigator->GlyphCancel().toImage(), cancelBefore.toImage());
    // The indexed getter and the named one must give the same picture for the same button.
    EXPECT_EQ(navigator->Glyph(nbPost).toImage(), red.toImage());
}

} // namespace
