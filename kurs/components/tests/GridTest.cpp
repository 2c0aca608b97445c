/*
 * Exercises the grid and its two in-cell editors from the outside, with keys, clicks and painted
 * pixels, and reads the outcome from the data set. Most tests run over a small memory table:
 * moving to a cell moves the data set's cursor and may bring up an editor, the editor writes the
 * field, and a post or a move to another row stores it. A second group saves column layouts to
 * files in a temporary folder and loads them back, including the old binary format. The last group
 * repeats the cursor, selection and editor checks on a large Firebird table, where rows are read
 * in batches. Tests that send keys need the form shown and active first, which the fixtures see
 * to.
 */
#include "kurs/components/grid/VNRXDBGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "ComponentPrinters.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/IniFile.h"
#include "platform/ui/DataSetModel.h"

namespace colors = kurs::components::colors;
using kurs::components::TVNRXDBGrid;
using kurs::components::TVnDGCheckBox;
using kurs::components::TVnDGDateEdit;
using platform::db::DataSetState;
using platform::db::FieldType;

namespace {

// A form with a grid over a memory table of 40 rows, and the two in-cell
// editors placed hidden beside the grid.
class GridTest : public ::testing::Test {
  protected:
    // Row i holds KOD i, the date i days after 1 January 2024, ODENDI "1" for odd and "0" for even
    // i, and TUTAR i * 10.5. Row 1 is therefore 2 January with "1", and the tests count on these
    // values.
    void SetUp() override
    {
        table.addField(QStringLiteral("KOD"), FieldType::Integer);
        table.addField(QStringLiteral("ADI"), FieldType::String, 30);
        table.addField(QStringLiteral("TARIH"), FieldType::Date);
        table.addField(QStringLiteral("ODENDI"), FieldType::String, 1)->setTag(123);
        table.addField(QStringLiteral("TUTAR"), FieldType::Float);
        table.open();
        for (int i = 1; i <= 40; ++i)
            table.appendRecord({i, QStringLiteral("Öğrenci %1").arg(i), QDate(2024, 1, 1).addDays(i),
                                i % 2 ? QStringLiteral("1") : QStringLiteral("0"), i * 10.5});
        // The tests start from record 1, whatever record the appending left current.
        table.first();

        form.resize(420, 260);
        grid = new TVNRXDBGrid(&form);
        grid->setObjectName(QStringLiteral("VNRXDBGrid1"));
        grid->setGeometry(10, 10, 400, 240);
        dateEdit = new TVnDGDateEdit(&form);
        dateEdit->hide();
        checkBox = new TVnDGCheckBox(&form);
        checkBox->hide();
        grid->setDataSource(&source);
        // Showing the form matters: a child of a hidden window never reports itself visible, and
        // hasFocus() holds only inside the active window. The editor tests ask for both.
        form.show();
        QApplication::setActiveWindow(&form);
    }

    // Grid and editors are tied in both directions: the grid has to know which editor to bring up,
    // and the editor which grid to go back to. It is kept out of SetUp because one test checks
    // that a new grid has no editor.
    void useEditors()
    {
        grid->setCont_DateEdit(dateEdit);
        grid->setCont_CheckBox(checkBox);
        dateEdit->setDBGrid(grid);
        checkBox->setDBGrid(grid);
    }

    // Replaces the automatic columns with five of its own. Their indexes, KOD 0, ADI 1, TARIH 2,
    // ODENDI 3 and TUTAR 4, appear as bare numbers in many tests, so a new column belongs at the
    // end.
    void addColumns()
    {
        kurs::components::TVNRXDBGridColumns& c = grid->Columns();
        c.BeginUpdate();
        c.Clear();
        c.Add(QStringLiteral("KOD"), QStringLiteral("Kod"), 50);
        c.Add(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
        c.Add(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90);
        c.Add(QStringLiteral("ODENDI"), QStringLiteral("Ödendi"), 60);
        c.Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 80);
        c.EndUpdate();
    }

    // Turns the field name into the column's place in the collection, which still counts hidden
    // columns. The field must have a column. The focus is set first, so that keys sent next start
    // from the grid.
    void goToCell(const QString& field)
    {
        grid->setFocus();
        grid->setSelectedIndex(grid->Columns().IndexOf(grid->Columns().ColumnByField(field)));
    }

    // The cell's drop-down editor, if one is open (editors closed before are gone).
    QComboBox* pickListEditor() const
    {
        // Qt disposes of a closed cell editor with deleteLater(), so it stays a child of the
        // viewport for a while. Without this flush the search could return the previous cell's
        // drop-down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return grid->viewport()->findChild<QComboBox*>();
    }

    // Lists the titles in the order shown. The model counts only visible columns, so each view
    // column is mapped back to its place in the collection before the title is read.
    QStringList viewTitles() const
    {
        QStringList titles;
        for (int v = 0; v < grid->model()->columnCount(); ++v)
            titles << grid->Columns()[grid->columnOfViewColumn(v)]->TitleCaption();
        return titles;
    }

    // Members are destroyed from the last to the first, so the form and its child widgets go while
    // the source and the table still exist.
    platform::db::MemoryTable table;
    platform::db::DataSource source{&table};
    QWidget form;
    TVNRXDBGrid* grid = nullptr;
    TVnDGDateEdit* dateEdit = nullptr;
    TVnDGCheckBox* checkBox = nullptr;
};

TEST_F(GridTest, PublishedDefaultsAndReferencesClearedWithTheirObjects)
{
    EXPECT_EQ(grid->About(), QStringLiteral("s1.09"));
    EXPECT_TRUE(grid->KeyVK_END());
    EXPECT_FALSE(grid->Azerice());
    EXPECT_EQ(grid->Cont_DateEdit(), nullptr);
    EXPECT_EQ(checkBox->ValueChecked(), QStringLiteral("1"));
    EXPECT_EQ(checkBox->ValueUnchecked(), QStringLiteral("0"));

    useEditors();
    auto* bar = new QStatusBar(&form);
    grid->setStatusBar(bar);
    // The objects are deleted while the grid still refers to them, and each getter must then give
    // null instead of a dangling pointer. A deleted child also leaves its parent's list, so the
    // form does not delete it again.
    delete dateEdit;
    delete checkBox;
    delete bar;
    EXPECT_EQ(grid->Cont_DateEdit(), nullptr);
    EXPECT_EQ(grid->Cont_CheckBox(), nullptr);
    EXPECT_EQ(grid->StatusBar(), nullptr);
    auto* edit = new TVnDGDateEdit(&form);
    {
        // The same check the other way round: this grid ends with the block, and the editor that
        // pointed to it has to forget it.
        TVNRXDBGrid other;
        edit->setDBGrid(&other);
    }
    EXPECT_EQ(edit->DBGrid(), nullptr);
}

TEST_F(GridTest, WithoutColumnsShowsEveryVisibleField)
{
    // The field is hidden after the grid was attached, so the automatic columns have to follow
    // later changes to the fields as well.
    table.field(QStringLiteral("TUTAR"))->setVisible(false);
    EXPECT_EQ(grid->dataModel()->columns(), (QStringList{QStringLiteral("KOD"), QStringLiteral("ADI"),
                                                         QStringLiteral("TARIH"), QStringLiteral("ODENDI")}));
    EXPECT_TRUE(grid->Columns().isDefault());
}

TEST_F(GridTest, ColumnsGiveOrderVisibilityAndWidth)
{
    addColumns();
    grid->Columns()[0]->setVisible(false);
    // The collection becomes KOD, TUTAR, ADI, TARIH, ODENDI. As KOD is hidden, view column 1 is
    // ADI and view column 2 is TARIH, and the widths below are read and set by those view numbers.
    grid->Columns().Move(4, 1); // TUTAR after KOD
    EXPECT_EQ(viewTitles(), (QStringList{QStringLiteral("Tutar"), QStringLiteral("Adı"),
                                         QStringLiteral("Tarih"), QStringLiteral("Ödendi")}));
    EXPECT_EQ(grid->columnWidth(1), 120);
    grid->Columns().ColumnByField(QStringLiteral("ADI"))->setWidth(150);
    EXPECT_EQ(grid->columnWidth(1), 150);
    // A width dragged by the user is the column's width.
    grid->horizontalHeader()->resizeSection(2, 77);
    EXPECT_EQ(grid->Columns().ColumnByField(QStringLiteral("TARIH"))->Width(), 77);
    // The model's header gives the field name, not the title "Adı", which belongs to the column.
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ADI"));
}

TEST_F(GridTest, GridAndDataSetCursorFollowEachOther)
{
    addColumns();
    goToCell(QStringLiteral("ADI"));
    // Rows count from 0 and records from 1: row 5 is record 6, and after next() record 7 is row 6.
    // The column must stay on ADI throughout.
    grid->setCurrentIndex(grid->model()->index(5, 1));
    EXPECT_EQ(table.recNo(), 6);
    table.next();
    EXPECT_EQ(grid->currentIndex().row(), 6);
    EXPECT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("ADI"));
}

TEST_F(GridTest, CtrlEndSwitch)
{
    addColumns();
    goToCell(QStringLiteral("ADI"));
    // With the switch off, Ctrl+End must leave the cursor on record 1. End alone is tried as well,
    // to show that the switch does not affect moves within the row.
    grid->setKeyVK_END(false);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.recNo(), 1);
    QTest::keyClick(grid, Qt::Key_End); // End alone: last column
    EXPECT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("TUTAR"));
    EXPECT_EQ(table.recNo(), 1);

    grid->setKeyVK_END(true);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.recNo(), 40);
    EXPECT_EQ(grid->currentIndex().row(), 39);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(table.recNo(), 1);
}

TEST_F(GridTest, DateEditorStandsOverTheCellAndWritesItsField)
{
    addColumns();
    useEditors();
    goToCell(QStringLiteral("TARIH"));
    ASSERT_TRUE(dateEdit->isVisible());
    EXPECT_EQ(dateEdit->DataField(), QStringLiteral("TARIH"));
    EXPECT_EQ(dateEdit->value(), QDate(2024, 1, 2));
    // visualRect() answers in viewport coordinates, but the editor is a child of the form. The
    // corner therefore has to be mapped to the form before the two can be compared.
    const QRect cell = grid->visualRect(grid->currentIndex());
    // Over the cell, and never narrower than a whole date needs.
    EXPECT_EQ(dateEdit->geometry(),
              QRect(grid->viewport()->mapTo(&form, cell.topLeft()),
                    QSize(qMax(cell.width(), dateEdit->sizeHint().width()), cell.height())));

    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_TRUE(dateEdit->hasFocus());
    // Setting a date already puts the table into the Edit state, before Enter is pressed. Enter
    // then writes the field and hands the focus back, and the row stays unposted until post().
    dateEdit->setDate(QDate(2025, 3, 15)); // as the calendar picks it
    EXPECT_EQ(table.state(), DataSetState::Edit);
    QTest::keyClick(dateEdit, Qt::Key_Return);
    EXPECT_EQ(table.field(QStringLiteral("TARIH"))->asDate(), QDate(2025, 3, 15));
    EXPECT_TRUE(grid->hasFocus());
    // Enter sent the grid a Tab: the next column, and the editor left with it.
    EXPECT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("ODENDI"));
    EXPECT_FALSE(dateEdit->isVisible());
    table.post();
    EXPECT_EQ(table.field(QStringLiteral("TARIH"))->asDate(), QDate(2025, 3, 15));
}

TEST_F(GridTest, DateEditorKeys)
{
    addColumns();
    useEditors();
    goToCell(QStringLiteral("TARIH"));
    // A typed character goes into the editor.
    const QString before = dateEdit->text();
    QTest::keyClick(grid, Qt::Key_2, Qt::NoModifier);
    EXPECT_TRUE(dateEdit->hasFocus());
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_NE(dateEdit->text(), before) << before.toStdString();
    // Down, once the date is whole: back to the grid, which moves on (posting
    // the row). A date still half typed holds the editor (HucreYazimiTest).
    QTest::keyClicks(dateEdit, QStringLiteral("0022024"));
    QTest::keyClick(dateEdit, Qt::Key_Down);
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(table.recNo(), 2);
    EXPECT_EQ(table.state(), DataSetState::Browse);
    // Tab becomes Enter: back to the grid, next column.
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(dateEdit->hasFocus());
    QTest::keyClick(dateEdit, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("ODENDI"));
}

// A date typed into an empty date cell, the first key on the grid and the
// rest in the editor it hands them to, is the field's once Enter takes it.
TEST_F(GridTest, DateTypedIntoAnEmptyCellReachesTheField)
{
    addColumns();
    useEditors();
    // The same date is typed without and with its dots, and both forms must be read as 1 February
    // 2010, day first.
    for (const char* keys : {"01022010", "01.02.2010"}) {
        SCOPED_TRACE(keys);
        // Each pass empties the cell again, since the one before stored a date in it. The clearing
        // is posted first, so the typing starts from a row at rest.
        table.first();
        table.edit();
        table.field(QStringLiteral("TARIH"))->clear();
        table.post();
        goToCell(QStringLiteral("TARIH"));
        ASSERT_TRUE(dateEdit->isVisible());
        const QString typed = QString::fromLatin1(keys);
        // Only the first character goes to the grid. The editor must have the focus before the
        // others follow, and typed.mid(1) sends just those, so the first one is not entered twice.
        QTest::keyClick(grid, typed.front().toLatin1());
        ASSERT_TRUE(dateEdit->hasFocus());
        QTest::keyClicks(dateEdit, typed.mid(1));
        EXPECT_EQ(dateEdit->text(), typed) << "shown as typed until it is read";
        QTest::keyClick(dateEdit, Qt::Key_Return);
        EXPECT_EQ(table.field(QStringLiteral("TARIH"))->asDate(), QDate(2010, 2, 1));
        table.post();
        EXPECT_EQ(table.field(QStringLiteral("TARIH"))->asDate(), QDate(2010, 2, 1));
    }
}

TEST_F(GridTest, EmptyDateCellsCalendarOpensOnTodayAndClearingStoresNull)
{
    addColumns();
    useEditors();
    table.first();
    table.edit();
    table.field(QStringLiteral("TARIH"))->clear();
    table.post();
    goToCell(QStringLiteral("TARIH"));
    ASSERT_TRUE(dateEdit->isVisible());
    // Clicks four pixels in from the right edge, halfway down, where the editor has its drop-down
    // button.
    QTest::mouseClick(dateEdit, Qt::LeftButton, {}, QPoint(dateEdit->width() - 4, dateEdit->height() / 2));
    QCalendarWidget* calendar = dateEdit->calendarWidget();
    ASSERT_TRUE(calendar && calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), QDate::currentDate().year());
    EXPECT_EQ(calendar->monthShown(), QDate::currentDate().month());
    // Closes the popup without picking a day. Merely having looked at the calendar must not write
    // today's date into the empty field.
    calendar->window()->hide();
    EXPECT_TRUE(table.field(QStringLiteral("TARIH"))->isNull());

    table.next(); // a row with a date: erased whole, it stores null
    goToCell(QStringLiteral("TARIH"));
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_TRUE(dateEdit->hasFocus());
    // Everything is selected first, so that one Delete clears the whole text and not a single part
    // of the date. Enter then has to store null and not keep the old date.
    dateEdit->selectAll();
    QTest::keyClick(dateEdit, Qt::Key_Delete);
    QTest::keyClick(dateEdit, Qt::Key_Return);
    table.post();
    EXPECT_TRUE(table.field(QStringLiteral("TARIH"))->isNull());
}

TEST_F(GridTest, CheckBoxEditorWritesOneAndZero)
{
    addColumns();
    useEditors();
    // The part before the semicolon is shown while the box is checked, the part after it while it
    // is not.
    checkBox->setCaption2(QStringLiteral("Ödendi;Ödenmedi"));
    table.first();
    goToCell(QStringLiteral("ODENDI"));
    ASSERT_TRUE(checkBox->isVisible());
    EXPECT_TRUE(checkBox->isChecked()); // row 1 holds "1"

    // From "1" the field goes to "0" with Space, back to "1" with the first click and to "0" with
    // the second. Each change reaches the field at once; only the last one is posted.
    QTest::keyClick(grid, Qt::Key_Space); // into the box and toggled
    EXPECT_TRUE(checkBox->hasFocus());
    EXPECT_EQ(table.field(QStringLiteral("ODENDI"))->asString(), QStringLiteral("0"));
    EXPECT_EQ(checkBox->text(), QStringLiteral("Ödenmedi"));
    checkBox->click();
    EXPECT_EQ(table.field(QStringLiteral("ODENDI"))->asString(), QStringLiteral("1"));
    EXPECT_EQ(checkBox->text(), QStringLiteral("Ödendi"));
    checkBox->click();
    table.post();
    EXPECT_EQ(table.field(QStringLiteral("ODENDI"))->asString(), QStringLiteral("0"));

    QTest::keyClick(checkBox, Qt::Key_Left); // taken by the box
    EXPECT_TRUE(checkBox->hasFocus());
    QTest::keyClick(checkBox, Qt::Key_Return); // back to the grid, next column
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("TUTAR"));
    EXPECT_FALSE(checkBox->isVisible());
}

// A column with a pick list edits through a drop-down of exactly its lines:
// a picked line, or typed text, is what the field takes. Columns without
// one keep the plain editor.
TEST_F(GridTest, PickListColumnEditsThroughADropDownOfItsLines)
{
    addColumns();
    const QStringList lines{QStringLiteral("Nakit"), QStringLiteral("Kredi kartı"), QStringLiteral("Havale")};
    grid->Columns().ColumnByField(QStringLiteral("ADI"))->setPickList(lines);
    table.first();
    goToCell(QStringLiteral("ADI"));
    QTest::keyClick(grid, Qt::Key_F2);
    QComboBox* combo = pickListEditor();
    ASSERT_TRUE(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    EXPECT_EQ(items, lines);
    // The value in the field is none of the lines, and the drop-down must show it all the same
    // without adding it to them.
    EXPECT_EQ(combo->currentText(), QStringLiteral("Öğrenci 1"));

    combo->showPopup();
    combo->view()->setCurrentIndex(combo->model()->index(2, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    // The picked line is in the field as soon as it is chosen, while the drop-down is still open.
    EXPECT_EQ(table.state(), DataSetState::Edit);
    EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Havale"));
    QTest::keyClick(combo, Qt::Key_Return); // the editor closes on the next turn of the event loop
    QCoreApplication::processEvents();
    table.post();
    EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Havale"));

    table.next();
    goToCell(QStringLiteral("ADI"));
    QTest::keyClick(grid, Qt::Key_F2);
    combo = pickListEditor();
    ASSERT_TRUE(combo && combo->isEditable());
    // Replaces the whole text with a word that is not among the lines, to show that typed text is
    // taken too.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("Çek"));
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    table.post();
    EXPECT_EQ(table.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Çek"));

    goToCell(QStringLiteral("ODENDI"));
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_FALSE(pickListEditor());
    // Direct children only: an editable drop-down has a line edit of its own further down, and a
    // deeper search could mistake it for the plain editor.
    EXPECT_TRUE(grid->viewport()->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly));

    // A copied view must bring the pick lists along, not just titles and widths.
    TVNRXDBGrid copy;
    copy.assignView(grid);
    EXPECT_EQ(copy.Columns().ColumnByField(QStringLiteral("ADI"))->PickList(), lines);
}

TEST_F(GridTest, FrozenColumnStaysWhileScrolling)
{
    addColumns();
    // Five columns of 150 need 750 pixels in a grid 400 wide, so there is something to scroll
    // sideways.
    for (int i = 0; i < grid->Columns().Count(); ++i)
        grid->Columns()[i]->setWidth(150);
    grid->setFixedCols(1);
    QTableView* frozen = grid->frozenView();
    ASSERT_TRUE(frozen->isVisible());
    EXPECT_FALSE(frozen->isColumnHidden(0));
    EXPECT_TRUE(frozen->isColumnHidden(1));
    const QRect before = frozen->geometry();
    // One pixel more than the frozen column's own 150.
    EXPECT_EQ(before.width(), 151);

    grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
    grid->verticalScrollBar()->setValue(10);
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(frozen->geometry(), before);
    // The frozen part follows the rows but not the columns: vertically it must keep level with the
    // grid, while sideways its first column stays at 0.
    EXPECT_EQ(frozen->verticalScrollBar()->value(), 10);
    EXPECT_EQ(frozen->columnViewportPosition(0), 0);

    // Moving to a cell under the frozen part scrolls it into view.
    goToCell(QStringLiteral("ADI"));
    // The first 150 pixels lie under the frozen column, so a cell starting further left would be
    // partly covered.
    EXPECT_GE(grid->visualRect(grid->currentIndex()).left(), 150);
}

TEST_F(GridTest, CellParamsColourRowsByTheirOwnValues)
{
    addColumns();
    grid->Columns().ColumnByField(QStringLiteral("ADI"))->setColor(colors::clYellow);
    QList<QString> seen;
    grid->OnGetCellParams = [&](TVNRXDBGrid&, kurs::components::TGridCellParams& p) {
        // Leaves a highlighted row as it is, so the selection keeps its own colour.
        if (p.Highlight)
            return;
        // The value has to come from the row being painted. The cursor stands on record 40, whose
        // ODENDI is "0", so a handler that was given the current record's value would colour every
        // row.
        if (p.value(QStringLiteral("ODENDI")).toString() == QStringLiteral("0"))
            p.Background = kurs::components::fromQColor(QColor(242, 171, 153));
        if (p.Field && p.Field->fieldName() == QStringLiteral("KOD"))
            seen << p.displayText(QStringLiteral("KOD"));
    };
    table.last();
    const QImage image = grid->grab().toImage();
    const auto pixel = [&](int row, int view) {
        const QRect r = grid->visualRect(grid->model()->index(row, view));
        // Takes a pixel three in from the right and top edges of the cell. The picture covers the
        // whole grid, header included, so the point is mapped from the viewport first.
        return image.pixelColor(grid->viewport()->mapTo(grid, r.topLeft() + QPoint(r.width() - 3, 3)));
    };
    const int top = grid->rowAt(0);
    // The name refers to KOD, not to the row index. With top = 30 it is display row 31, holding
    // KOD 32 and "0", which is coloured. The row below holds KOD 33 and "1" and stays white, or
    // yellow in the ADI column.
    const int evenRow = top % 2 ? top : top + 1; // display row n holds KOD n + 1
    EXPECT_EQ(pixel(evenRow, 0), QColor(242, 171, 153));
    EXPECT_EQ(pixel(evenRow + 1, 0), QColor(Qt::white));
    EXPECT_EQ(pixel(evenRow + 1, 1), QColor(Qt::yellow));
    EXPECT_TRUE(seen.contains(QString::number(evenRow + 1)));
}

TEST_F(GridTest, MultiSelectPicksRowsAndTitlesActAsButtons)
{
    addColumns();
    grid->setMultiSelect(true);
    grid->setCurrentIndex(grid->model()->index(2, 1));
    // Adds row 7 to the row already selected. Select without Clear keeps row 2, and Rows widens
    // the single cell to its whole row.
    grid->selectionModel()->select(grid->model()->index(7, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(grid->SelectedRows(), (QList<int>{2, 7}));
    grid->SelectAll();
    EXPECT_EQ(grid->SelectedRows().size(), 40);

    QList<int> clicked;
    QObject::connect(grid, &TVNRXDBGrid::OnTitleBtnClick, [&](int column) { clicked << column; });
    // With KOD hidden, the first title on screen is ADI, number 0 in the view but 1 in the
    // collection. This tells the two ways of counting apart.
    grid->Columns()[0]->setVisible(false);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->columnViewportPosition(0) + 5, 5));
    EXPECT_TRUE(clicked.isEmpty());
    grid->setTitleButtons(true);
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->columnViewportPosition(0) + 5, 5));
    EXPECT_EQ(clicked, QList<int>{1}); // the collection's index of the first shown column
}

// Gives each test a temporary folder of its own, removed together with the fixture, so that no
// layout file carries over from one test to the next.
class GridLayoutFileTest : public GridTest {
  protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(GridLayoutFileTest, SaveAndLoadRestoreTheColumns)
{
    addColumns();
    // A column without a field has no name to file it under. It gets no section in the saved file,
    // yet it must still be there after loading.
    grid->Columns().Add(QString(), QStringLiteral("Boş"), 30);
    kurs::components::TVNRXDBGridColumn* tutar = grid->Columns().ColumnByField(QStringLiteral("TUTAR"));
    // Moves TUTAR to the front. The sections are expected in column order, which is why TUTAR
    // leads the list below.
    tutar->setIndex(0);
    tutar->setWidth(111);
    tutar->setColor(colors::clYellow);
    kurs::components::GridFont bold = tutar->Font();
    bold.bold = true;
    bold.color = colors::clRed;
    tutar->setFont(bold);
    grid->Columns().ColumnByField(QStringLiteral("KOD"))->setVisible(false);
    grid->setFixedCols(2);
    // The name is given with ".ini", but the layout is written beside it with the extension
    // ".agr". Loading makes the same change, so callers can keep passing the old name.
    grid->SaveGridLayout(path(QStringLiteral("F_OgrenciF.ini")));

    const platform::files::IniFile ini(path(QStringLiteral("F_OgrenciF.agr")));
    EXPECT_EQ(ini.sections(),
              (QStringList{QStringLiteral("TUTAR"), QStringLiteral("KOD"), QStringLiteral("ADI"),
                           QStringLiteral("TARIH"), QStringLiteral("ODENDI"), QStringLiteral("SELFGRID")}));
    EXPECT_EQ(ini.readString(QStringLiteral("TUTAR"), QStringLiteral("COLOR"), {}),
              QStringLiteral("clYellow"));
    EXPECT_EQ(ini.readString(QStringLiteral("TUTAR"), QStringLiteral("FONT_COLOR"), {}),
              QStringLiteral("clRed"));
    EXPECT_EQ(ini.readString(QStringLiteral("KOD"), QStringLiteral("VISIBLE"), {}), QStringLiteral("0"));

    TVNRXDBGrid other(&form);
    other.setDataSource(&source);
    other.Columns().Assign(grid->Columns());
    // Puts two settings out of step with the file, the place of TUTAR and the visibility of KOD,
    // so that loading has something to restore.
    other.Columns().ColumnByField(QStringLiteral("TUTAR"))->setIndex(4);
    other.Columns().ColumnByField(QStringLiteral("KOD"))->setVisible(true);
    other.LoadGridLayout(path(QStringLiteral("F_OgrenciF.ini"))); // reads the ".agr"
    ASSERT_EQ(other.Columns().Count(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(other.Columns()[i]->FieldName(), grid->Columns()[i]->FieldName());
        EXPECT_EQ(other.Columns()[i]->Visible(), grid->Columns()[i]->Visible());
        EXPECT_EQ(other.Columns()[i]->Width(), grid->Columns()[i]->Width());
    }
    EXPECT_EQ(other.Columns()[0]->Color(), colors::clYellow);
    EXPECT_TRUE(other.Columns()[0]->Font().bold);
    EXPECT_EQ(other.Columns()[0]->Font().color, colors::clRed);
    EXPECT_EQ(other.FixedCols(), 2);
    // Loading must not mark the alignment as set by hand, or the column would stop taking it from
    // its field.
    EXPECT_FALSE(other.Columns()[0]->alignmentAssigned()); // numbers stay right-aligned
    EXPECT_EQ(other.columnWidth(0), 111);
}

TEST_F(GridLayoutFileTest, IndexBeyondTheLastMovesToTheEndAndForeignSectionsStay)
{
    addColumns();
    {
        // One section names a field the grid does not have, and the other asks for place 99 among
        // five columns. The block makes sure the file is saved and closed before the grid reads
        // it.
        platform::files::IniFile ini(path(QStringLiteral("g.agr")));
        ini.writeInteger(QStringLiteral("ESKIALAN"), QStringLiteral("INDEX"), 0);
        ini.writeInteger(QStringLiteral("KOD"), QStringLiteral("INDEX"), 99);
        ASSERT_TRUE(ini.save());
    }
    grid->LoadGridLayout(path(QStringLiteral("g.agr")));
    EXPECT_EQ(grid->Columns()[4]->FieldName(), QStringLiteral("KOD"));
    EXPECT_EQ(grid->Columns()[4]->Font().color, colors::clWindowText);
    grid->SaveGridLayout(path(QStringLiteral("g.agr")));
    const platform::files::IniFile ini(path(QStringLiteral("g.agr")));
    // Saving updates the file in place: the section without a column survives, while KOD now has
    // the index it really got, 4 instead of 99.
    EXPECT_EQ(ini.sections().first(), QStringLiteral("ESKIALAN"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("KOD"), QStringLiteral("INDEX"), -1), 4);
}

TEST_F(GridLayoutFileTest, MissingFileLeavesTheGridAsItWas)
{
    grid->LoadGridLayout(path(QStringLiteral("F_Yok.ini")));
    EXPECT_TRUE(grid->Columns().isDefault());

    addColumns();
    grid->LoadGridLayout(path(QStringLiteral("F_Yok.ini")));
    QFont larger(QStringLiteral("Arial"), 14);
    larger.setBold(true);
    // Changing the grid's font afterwards shows that the failed load fixed nothing: a column given
    // a font of its own would keep it and not turn to Arial 14.
    grid->setFont(larger);
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grid->Columns()[i]->Font().name, QStringLiteral("Arial"));
        EXPECT_EQ(grid->Columns()[i]->Font().size, 14);
        EXPECT_TRUE(grid->Columns()[i]->Font().bold);
    }
}

TEST_F(GridLayoutFileTest, ColumnsWithoutASectionKeepFollowingTheGridFont)
{
    addColumns();
    {
        platform::files::IniFile ini(path(QStringLiteral("g.agr")));
        // KOD gets a size but no font name. One key is enough to give the column its own font,
        // with "MS Sans Serif" filling in the missing name, and from then on it ignores the grid's
        // font.
        ini.writeInteger(QStringLiteral("KOD"), QStringLiteral("FONT_SIZE"), 9);
        ASSERT_TRUE(ini.save());
    }
    grid->LoadGridLayout(path(QStringLiteral("g.agr")));
    grid->setFont(QFont(QStringLiteral("Arial"), 14));
    EXPECT_EQ(grid->Columns().ColumnByField(QStringLiteral("KOD"))->Font().size, 9);
    EXPECT_EQ(grid->Columns().ColumnByField(QStringLiteral("KOD"))->Font().name,
              QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(grid->Columns().ColumnByField(QStringLiteral("ADI"))->Font().size, 14);
    EXPECT_EQ(grid->Columns().ColumnByField(QStringLiteral("TUTAR"))->Font().name, QStringLiteral("Arial"));
}

// One record of the old layout file.
QByteArray legacyRecord(const QString& field, const QString& title, int width, bool visible)
{
    // The record has a fixed size and starts out as zeros, so whatever is not set below reads as
    // zero or as an empty string.
    QByteArray r(kurs::components::kLegacyLayoutRecordSize, '\0');
    // Writes a string as one length byte followed by its Latin-1 characters: "KOD" at 185 puts 3
    // there and the letters at 186 to 188. It replaces exactly as many bytes as it writes, so the
    // record keeps its length and the later offsets hold.
    const auto put = [&](int at, const QString& s) {
        const QByteArray b = s.toLatin1();
        r[at] = char(b.size());
        r.replace(at + 1, b.size(), b);
    };
    put(0, QStringLiteral("Tahoma"));
    r[52] = 8;
    put(64, title);
    put(115, QStringLiteral("Arial"));
    r[166] = 10;
    r[176] = char(0xFF); // $00FFFFFF white... red byte first
    r[177] = char(0xFF);
    r[178] = char(0xFF);
    // The width is stored low byte first: 300 becomes 44 at 180 and 1 at 181.
    r[180] = char(width & 0xFF);
    r[181] = char(width >> 8);
    r[184] = visible ? 1 : 0;
    put(185, field);
    return r;
}

TEST_F(GridLayoutFileTest, OldLayoutIsAppliedOnceAndReplaced)
{
    addColumns();
    QFile old(path(QStringLiteral("F_Liste.ini")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    const char* fields[] = {"TUTAR", "KOD", "ADI", "TARIH", "ODENDI"};
    // Record i gets the title T followed by i and the width 40 + i, and only record 1, KOD, is
    // hidden. The order of the records, with TUTAR first, is the column order expected after
    // loading.
    for (int i = 0; i < 5; ++i)
        old.write(legacyRecord(QString::fromLatin1(fields[i]), QStringLiteral("T%1").arg(i), 40 + i, i != 1));
    // Closing writes out what is still buffered, so the grid reads all five records.
    old.close();

    grid->LoadGridLayout(path(QStringLiteral("F_Liste.ini")));
    // The old file is gone and its ".agr" successor exists, so the next load finds the new format
    // and cannot apply the old layout over later changes.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("F_Liste.ini"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("F_Liste.agr"))));
    EXPECT_EQ(grid->Columns()[0]->FieldName(), QStringLiteral("TUTAR"));
    EXPECT_EQ(grid->Columns()[0]->TitleCaption(), QStringLiteral("T0"));
    EXPECT_EQ(grid->Columns()[0]->Width(), 40);
    EXPECT_FALSE(grid->Columns()[1]->Visible());
    EXPECT_EQ(grid->Columns()[2]->Font().name, QStringLiteral("Arial"));
    EXPECT_EQ(grid->dataModel()->columns().first(), QStringLiteral("TUTAR"));
}

// ---- on Firebird: a DataSet of 100,000 rows ----

class GridOnDataSetTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        scratch = new platform::db::testing::ScratchDatabase();
        platform::db::Database& db = scratch->create();
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("CREATE TABLE KAYIT (KOD INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(30),"
                                " TARIH DATE, ODENDI CHAR(1), TUTAR NUMERIC(15,2))"));
        q.execute();
        // Firebird lets other statements use a new table only once its creation is committed. The
        // retaining form does that and keeps the transaction open for the insert that follows.
        tr.commitRetaining();
        // The loop runs inside the server as one statement, which spares 100,000 separate inserts.
        q.setSql(QStringList{QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
                             QStringLiteral(" WHILE (I <= 100000) DO BEGIN"),
                             QStringLiteral("  INSERT INTO KAYIT VALUES (:I, 'Kayıt ' || :I,"
                                            " DATEADD(:I DAY TO DATE '2000-01-01'), MOD(:I, 2), :I * 1.5);"),
                             QStringLiteral("  I = I + 1;"), QStringLiteral(" END"), QStringLiteral("END")});
        q.execute();
        tr.commit();
    }
    static void TearDownTestSuite()
    {
        delete scratch;
        scratch = nullptr;
    }

    // Each test gets a transaction and a data set of its own on the shared table. They are built
    // from the bottom up, as each needs the one before it. No columns are added, so the grid shows
    // all fields in the query's order.
    void SetUp() override
    {
        tr = std::make_unique<platform::db::Transaction>(scratch->db());
        ds = std::make_unique<platform::db::DataSet>(*tr);
        ds->setSql(QStringLiteral("SELECT * FROM KAYIT ORDER BY KOD"));
        ds->setTableName(QStringLiteral("KAYIT"));
        ds->open();
        ds->field(QStringLiteral("ODENDI"))->setTag(123);
        source = std::make_unique<platform::db::DataSource>(ds.get());
        form.resize(520, 300);
        grid = new TVNRXDBGrid(&form);
        grid->setGeometry(0, 0, 500, 280);
        grid->setDataSource(source.get());
        form.show();
        QApplication::setActiveWindow(&form);
        grid->setFocus();
    }

    static platform::db::testing::ScratchDatabase* scratch;
    // Declared in the order they depend on each other, so they are released the other way round:
    // the form with its grid, the source, the data set and at last the transaction.
    std::unique_ptr<platform::db::Transaction> tr;
    std::unique_ptr<platform::db::DataSet> ds;
    std::unique_ptr<platform::db::DataSource> source;
    QWidget form;
    TVNRXDBGrid* grid = nullptr;
};

platform::db::testing::ScratchDatabase* GridOnDataSetTest::scratch = nullptr;

TEST_F(GridOnDataSetTest, OpensOnTheFirstBatchAndCtrlEndReachesTheLastRow)
{
    EXPECT_LT(grid->model()->rowCount(), 100000); // not everything read to open
    // Column 1 is ADI, the second field of the query. The jump to the end must keep this column as
    // well as reach the last row.
    grid->setSelectedIndex(1);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ds->recNo(), 100000);
    EXPECT_EQ(grid->model()->rowCount(), 100000);
    EXPECT_EQ(grid->currentIndex().row(), 99999);
    EXPECT_EQ(grid->SelectedField()->fieldName(), QStringLiteral("ADI"));
    const QRect cell = grid->visualRect(grid->currentIndex());
    // Being current is not enough: the cell must also have been scrolled into view after the row
    // count grew. The values printed on failure show where the scroll bar stopped.
    EXPECT_TRUE(grid->viewport()->rect().contains(cell.center()))
        << cell.y() << " " << grid->viewport()->height() << " sb " << grid->verticalScrollBar()->value()
        << "/" << grid->verticalScrollBar()->maximum();
    EXPECT_EQ(grid->model()->data(grid->currentIndex()).toString(), QStringLiteral("Kayıt 100000"));
}

TEST_F(GridOnDataSetTest, SelectAllTakesRowsNotReadYet)
{
    grid->setMultiSelect(true);
    // The rows still unread have to be fetched to be selected, and doing so must not move the
    // cursor from record 1.
    grid->SelectAll();
    EXPECT_EQ(grid->SelectedRows().size(), 100000);
    EXPECT_EQ(ds->recNo(), 1);
}

TEST_F(GridOnDataSetTest, EditorsWriteTheDatabaseRow)
{
    auto* dateEdit = new TVnDGDateEdit(&form);
    auto* checkBox = new TVnDGCheckBox(&form);
    dateEdit->hide();
    checkBox->hide();
    grid->setCont_DateEdit(dateEdit);
    grid->setCont_CheckBox(checkBox);
    dateEdit->setDBGrid(grid);
    checkBox->setDBGrid(grid);

    grid->setSelectedIndex(grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("ODENDI"))));
    ASSERT_TRUE(checkBox->isVisible());
    EXPECT_TRUE(checkBox->isChecked()); // KOD 1: MOD(1, 2) = 1
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(ds->field(QStringLiteral("ODENDI"))->asString(), QStringLiteral("0"));
    // Enter gives the focus back to the grid, so that F2 further down starts from there. The row
    // is not posted yet, and the date goes into the same pending change.
    QTest::keyClick(checkBox, Qt::Key_Return);

    grid->setSelectedIndex(grid->Columns().IndexOf(grid->Columns().ColumnByField(QStringLiteral("TARIH"))));
    ASSERT_TRUE(dateEdit->isVisible());
    QTest::keyClick(grid, Qt::Key_F2);
    dateEdit->setDate(QDate(2030, 6, 1));
    QTest::keyClick(dateEdit, Qt::Key_Down); // writes, back to the grid, next row (posts)
    EXPECT_EQ(ds->recNo(), 2);
    EXPECT_EQ(ds->state(), DataSetState::Browse);

    // Reads the row through the same transaction, which sees its own posted changes before any
    // commit. This shows that both editors' values reached the database and not only the data
    // set's buffer.
    platform::db::Statement q(*tr);
    q.setSql(QStringLiteral("SELECT ODENDI, TARIH FROM KAYIT WHERE KOD = 1"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("0"));
    EXPECT_EQ(q.value(1).toDate(), QDate(2030, 6, 1));
}

} // namespace
