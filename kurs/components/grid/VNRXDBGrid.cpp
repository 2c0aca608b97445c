// The grid's construction, its properties, the selection and the current
// cell, which follows the data set's current row and moves it in turn.
// Beside it: VNRXDBGridColumns (column objects), VNRXDBGridView (columns on
// the view, frozen columns), VNRXDBGridPainting (cells, titles, row mark),
// VNRXDBGridKeys, VNRXDBGridEditors and VNRXDBGridCellEditors (the date and
// check-box editors over a cell), VNRXDBGridLayoutFile.
#include "kurs/components/grid/VNRXDBGrid.h"

#include <algorithm>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "kurs/components/grid/VNRXDBGridPainting.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DataSetModel.h"

using platform::db::AbstractDataSet;

namespace kurs::components {

// Builds two views on one model: the grid itself and m_frozen, an overlay that repeats the first
// m_fixedCols view columns. The connections below keep their scroll position and widths equal.
TVNRXDBGrid::TVNRXDBGrid(QWidget* parent)
    : QTableView(parent), m_model(new platform::ui::DataSetModel(this)), m_columns(this)
{
    // Both headers are put in before anything is set on them, since later calls go to whichever
    // header is installed.
    setHorizontalHeader(newGridTitleHeader(this, this));
    setVerticalHeader(newGridIndicatorHeader(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setItemDelegate(newGridCellDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setWordWrap(false);
    setModel(m_model);
    secimKapisiniKur();

    m_frozen = new QTableView(this);
    m_frozen->setHorizontalHeader(newGridTitleHeader(this, m_frozen));
    m_frozen->setItemDelegate(newGridCellDelegate(this));
    m_frozen->setModel(m_model);
    // Must follow both setModel calls, because each gives its view a new selection model. Sharing
    // one makes the current cell and the marked rows the same in both views.
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    // Equal row heights keep the overlay's rows level with the grid's.
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setWordWrap(false);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->hide();
    // The viewport and the overlay are both children of the grid; the overlay has to lie on top to
    // be seen.
    viewport()->stackUnder(m_frozen);

    // The overlay follows the grid's rows; its own range may lag behind
    // (rows just fetched), so it takes the grid's range, and only a visible
    // overlay scrolled by the user moves the grid.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (!m_frozen->isVisible())
            return;
        QScrollBar* bar = m_frozen->verticalScrollBar();
        // The range comes first because a scroll bar clamps its value: with an old maximum of 40,
        // a value of 60 would stop at 40.
        bar->setRange(verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
        bar->setValue(value);
    });
    // Until the maxima agree, a clamped overlay value would pull the grid back. The two handlers
    // do not chase each other, as setting an unchanged value emits no signal.
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (m_frozen->isVisible() &&
            m_frozen->verticalScrollBar()->maximum() == verticalScrollBar()->maximum())
            verticalScrollBar()->setValue(value);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // Widths that change while m_applying is set do not go back into the columns.
        if (m_applying)
            return;
        if (TVNRXDBGridColumn* c = m_columns.Items(columnOfViewColumn(section)))
            c->m_state.width = size;
        if (section < m_fixedCols) {
            // The overlay's own resize handler answers with the same width, which changes nothing
            // in the grid, so the exchange ends there.
            m_frozen->setColumnWidth(section, size);
            placeFrozen();
        }
        updateEditors();
    });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (!m_applying && section < m_fixedCols)
                    setColumnWidth(section, size);
            });
    // Serves both headers and reports the index of the column object, not the view's section.
    auto titleClick = [this](int section) {
        if (m_titleButtons)
            emit OnTitleBtnClick(columnOfViewColumn(section));
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, titleClick);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, titleClick);

    // The current cell is still valid here and gone after the reset. The field's name is kept
    // rather than its position, because columns may come back in another order.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (const platform::db::Field* f = SelectedField())
            m_keepField = f->fieldName();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumnsToView(); });
    connect(m_model, &platform::ui::DataSetModel::currentRowChanged, this, &TVNRXDBGrid::syncFromDataSet);
}

// The overlay is a child widget and would be deleted only after the grid's own members, m_columns
// among them, so both views let go of the model here.
TVNRXDBGrid::~TVNRXDBGrid()
{
    // The delegates ask the grid for columns while the views go away.
    m_frozen->setModel(nullptr);
    setModel(nullptr);
}

TVnDGDateEdit* TVNRXDBGrid::Cont_DateEdit() const
{
    return m_dateEdit;
}

void TVNRXDBGrid::setCont_DateEdit(TVnDGDateEdit* edit)
{
    m_dateEdit = edit;
}

TVnDGCheckBox* TVNRXDBGrid::Cont_CheckBox() const
{
    return m_checkBox;
}

void TVNRXDBGrid::setCont_CheckBox(TVnDGCheckBox* box)
{
    m_checkBox = box;
}

platform::db::DataSource* TVNRXDBGrid::DataSource() const
{
    return m_model->dataSource();
}

void TVNRXDBGrid::setDataSource(platform::db::DataSource* source)
{
    m_model->setDataSource(source);
}

AbstractDataSet* TVNRXDBGrid::dataSet() const
{
    return m_model->dataSet();
}

void TVNRXDBGrid::setFixedCols(int count)
{
    // A negative count means no frozen columns.
    count = qMax(0, count);
    if (count == m_fixedCols)
        return;
    m_fixedCols = count;
    updateFrozen();
}

void TVNRXDBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Only the user's ways of opening an editor are switched here.
    setEditTriggers(readOnly ? NoEditTriggers : (DoubleClicked | EditKeyPressed | AnyKeyPressed));
}

void TVNRXDBGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    // Both this and setMultiSelect look at the two flags together, so the order of the calls does
    // not matter: turning row selection off still selects whole rows while several may be marked.
    setSelectionBehavior(on || m_multiSelect ? SelectRows : SelectItems);
}

void TVNRXDBGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    setSelectionBehavior(on || m_rowSelect ? SelectRows : SelectItems);
}

void TVNRXDBGrid::setTitleButtons(bool on)
{
    m_titleButtons = on;
    horizontalHeader()->setSectionsClickable(on);
    m_frozen->horizontalHeader()->setSectionsClickable(on);
}

QStringList TVNRXDBGrid::ColumnFieldNames() const
{
    QStringList names;
    for (const TVNRXDBGridColumn* c : m_columns.m_items)
        names.append(c->FieldName());
    return names;
}

// One title per column, in the order of ColumnFieldNames: the column's own caption, else the
// field's label, else the bare field name when there is no field.
QStringList TVNRXDBGrid::ColumnTitles() const
{
    QStringList titles;
    for (const TVNRXDBGridColumn* c : m_columns.m_items) {
        QString title = c->TitleCaption();
        if (title.isEmpty()) {
            const platform::db::Field* field = c->Field();
            title = field ? field->displayLabel() : c->FieldName();
        }
        titles.append(title);
    }
    return titles;
}

void TVNRXDBGrid::setColumnVisible(int columnIndex, bool visible)
{
    if (TVNRXDBGridColumn* c = m_columns.Items(columnIndex))
        c->setVisible(visible);
}

QObject* TVNRXDBGrid::gridDataSet() const
{
    return dataSet();
}

// Makes this grid a second view of the other one's data, with its columns and cell handler. Title
// clicks here are passed on as the other grid's signal, so whoever listens there hears them. The
// grid itself is refused as a source, since its signal would then call itself without end.
void TVNRXDBGrid::assignView(QObject* source)
{
    auto* other = qobject_cast<TVNRXDBGrid*>(source);
    if (!other || other == this)
        return;
    setDataSource(other->DataSource());
    m_columns.Assign(other->Columns());
    OnGetCellParams = other->OnGetCellParams;
    connect(this, &TVNRXDBGrid::OnTitleBtnClick, other, &TVNRXDBGrid::OnTitleBtnClick);
}

// The position in m_viewToColumn is the view column, the value the column object's index. With 0,
// 2, 3 in it, view column 1 is column 2, while column 1 has no view column and viewColumnOf gives
// -1 for it.
int TVNRXDBGrid::columnOfViewColumn(int viewColumn) const
{
    return m_viewToColumn.value(viewColumn, -1);
}

int TVNRXDBGrid::viewColumnOf(int columnIndex) const
{
    return int(m_viewToColumn.indexOf(columnIndex));
}

int TVNRXDBGrid::SelectedIndex() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? columnOfViewColumn(cur.column()) : -1;
}

// Stays on the current row, or takes the data set's when no cell is current. A column that is not
// on the view is ignored.
void TVNRXDBGrid::setSelectedIndex(int columnIndex)
{
    const int view = viewColumnOf(columnIndex);
    if (view < 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : m_model->currentRow();
    if (row >= 0)
        setCurrentIndex(m_model->index(row, view));
}

platform::db::Field* TVNRXDBGrid::SelectedField() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? m_model->fieldAt(cur.column()) : nullptr;
}

QList<int> TVNRXDBGrid::SelectedRows() const
{
    QList<int> rows;
    // There is one index per selected cell: rows 3 and 5 marked across four columns give eight,
    // which sorting and removing repeats bring down to 3 and 5.
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TVNRXDBGrid::SelectAll()
{
    if (!m_multiSelect)
        return;
    // Every row of the data set, not only those fetched so far.
    while (m_model->canFetchMore({}))
        m_model->fetchMore({});
    selectAll();
}

// Brings the current cell to the data set's row, both when the model reports a move and when
// currentChanged has to undo one. The column stays; after a reset it is found again by the kept
// field name, else the first one is taken.
void TVNRXDBGrid::syncFromDataSet(int row)
{
    // Done before the checks, so that the row mark is redrawn even when the cell need not move.
    verticalHeader()->viewport()->update();
    if (m_syncing)
        return;
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    const QModelIndex cur = currentIndex();
    int col = cur.isValid() ? cur.column() : m_model->columnOf(m_keepField);
    if (col < 0)
        col = 0;
    if (m_model->columnCount() == 0)
        return;
    // Setting the same cell again would still apply the selection flags and clear the rows marked
    // by the user.
    if (cur.isValid() && cur.row() == row && cur.column() == col)
        return;
    // Rows that just arrived (Ctrl+End reads them all) must be laid out
    // before the view can scroll to them.
    executeDelayedItemsLayout();
    // Setting the cell calls currentChanged, which would otherwise send the move back to the data
    // set.
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_model->index(row, col), dataSetMoveFlags());
    m_syncing = false;
}

QItemSelectionModel::SelectionFlags TVNRXDBGrid::dataSetMoveFlags() const
{
    // Where staff mark rows with Ctrl, the row the data set moves to becomes
    // current without being marked: a list's first row stayed marked beside
    // the students picked, and went with them to the enrolment.
    QItemSelectionModel::SelectionFlags flags =
        m_multiSelect ? QItemSelectionModel::Clear : QItemSelectionModel::ClearAndSelect;
    // Widens the marking to the whole row; with Clear alone there is nothing to mark.
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    return flags;
}

void TVNRXDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A move within the same column leaves the editors to updateEditors below.
    if (previous.isValid() && (!current.isValid() || previous.column() != current.column()))
        hideEditorsLeaving(previous);
    if (current.isValid())
        m_keepField =
            m_model->fieldAt(current.column()) ? m_model->fieldAt(current.column())->fieldName() : QString();
    AbstractDataSet* ds = dataSet();
    // Moves that came from the data set are not returned to it, and a change of column alone does
    // not touch it.
    if (!m_syncing && current.isValid() && ds && ds->isActive() && current.row() != ds->displayCurrentRow()) {
        // The data set follows the grid; a refused move puts the grid back.
        try {
            ds->gotoDisplayRow(current.row());
        } catch (const platform::db::SilentAbort&) {
            // The abort ends here without a message; the grid only goes back to the row the data
            // set stayed on.
            syncFromDataSet(ds->displayCurrentRow());
        } catch (...) {
            syncFromDataSet(ds->displayCurrentRow());
            // Other failures go on to the caller, but only after grid and data set agree again.
            throw;
        }
    }
    verticalHeader()->viewport()->update();
    // Comes last, as the current cell may have been put back above.
    updateEditors();
}

void TVNRXDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    updateEditors();
}

} // namespace kurs::components
