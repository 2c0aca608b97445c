// How the grid's columns reach the view: the model's columns, the widths,
// the columns made from the fields, and the overlay of the frozen columns.
#include "kurs/components/grid/VNRXDBGrid.h"

#include <QHeaderView>
#include <QScrollBar>

#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSetModel.h"

using platform::db::AbstractDataSet;
using platform::db::FieldType;

namespace kurs::components {

namespace {

// A model column list that no field matches: the model shows nothing
// instead of falling back to every field.
const QString kNoColumns = QStringLiteral("<>");

} // namespace

GridFont TVNRXDBGrid::gridFont() const
{
    GridFont g;
    g.name = font().family();
    // A font sized in pixels reports a point size of -1, so 8 stands in, the same fallback toQFont
    // uses.
    g.size = font().pointSize() > 0 ? font().pointSize() : 8;
    g.bold = font().bold();
    g.italic = font().italic();
    g.underline = font().underline();
    g.strikeout = font().strikeOut();
    g.color = colors::clWindowText;
    return g;
}

// The field's own display width wins; without one, the type gives a character count. The result is
// the wider of the data and the title, so a heading is not cut off. With a "0" 7 pixels wide, an
// Integer needs 11 * 7 + 4 = 81; a label 90 pixels wide needs 98, and 98 is returned. The field
// must not be null.
int TVNRXDBGrid::defaultWidth(const platform::db::Field* field) const
{
    int chars = field->displayWidth();
    if (chars <= 0) {
        switch (field->dataType()) {
        case FieldType::String:
            chars = qMax(1, field->size());
            break;
        case FieldType::SmallInt:
            chars = 6;
            break;
        case FieldType::Integer:
        case FieldType::AutoInc:
            chars = 11;
            break;
        case FieldType::LargeInt:
            chars = 15;
            break;
        case FieldType::Boolean:
            chars = 5;
            break;
        case FieldType::Time:
            chars = 8;
            break;
        case FieldType::DateTime:
            chars = 18;
            break;
        default:
            chars = 10;
            break;
        }
    }
    const QFontMetrics fm(font());
    const int data = chars * fm.horizontalAdvance(QLatin1Char('0')) + 4;
    const int title = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(field->displayLabel()) + 8;
    return qMax(data, title);
}

// Fills the list from the visible fields of an open data set. Columns that are not the default
// ones are left alone, but an empty list is filled whatever its flag says.
void TVNRXDBGrid::rebuildDefaultColumns()
{
    AbstractDataSet* ds = dataSet();
    if (!ds || !ds->isActive())
        return;
    if (m_columns.Count() > 0 && !m_columns.isDefault())
        return;
    QStringList names;
    for (const platform::db::Field* f : ds->fields())
        if (f->isVisible())
            names.append(f->fieldName());
    QStringList current;
    for (int i = 0; i < m_columns.Count(); ++i)
        current.append(m_columns[i]->FieldName());
    // The same fields in the same order keep their column objects, and with them any width or
    // other setting changed since they were made.
    if (names == current && m_columns.Count() > 0)
        return;
    // The old column objects die here, so no pointer to a default column may be kept across a call
    // that lays the view out.
    qDeleteAll(m_columns.m_items);
    m_columns.m_items.clear();
    for (const QString& n : names) {
        auto* c = new TVNRXDBGridColumn(&m_columns);
        c->m_state.fieldName = n;
        c->m_state.width = defaultWidth(ds->findField(n));
        m_columns.m_items.append(c);
    }
    m_columns.m_default = true; // no notice: the caller lays the view out
}

void TVNRXDBGrid::columnsChanged(bool structural)
{
    if (structural) {
        applyColumnsToView();
        return;
    }
    applyWidths();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    m_frozen->viewport()->update();
    m_frozen->horizontalHeader()->viewport()->update();
    updateEditors();
}

// Lays the view out from the columns: the model shows the visible columns
// whose field exists, in column order; widths and the frozen part follow.
void TVNRXDBGrid::applyColumnsToView()
{
    rebuildDefaultColumns();
    QStringList names;
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TVNRXDBGridColumn* c = m_columns[i];
        if (c->Visible() && !c->FieldName().trimmed().isEmpty())
            names.append(c->FieldName());
    }
    if (names.isEmpty())
        names.append(kNoColumns);
    // The names are stored before setColumns because the reset comes back into this method. That
    // inner pass finds them equal and does the rest of the layout, so the outer one just returns;
    // stored afterwards, the names would differ again on each pass.
    if (names != m_modelNames) {
        m_modelNames = names;
        m_model->setColumns(names); // resets the model, which lays the view out again
        return;
    }
    // Which column each view column shows: the model keeps the names in order
    // and drops those without a field.
    m_viewToColumn.clear();
    // With columns A, B (hidden), C and D, where D has no field, the model shows A and C and the
    // map becomes 0, 2.
    const QStringList shown = m_model->columns();
    int at = 0;
    for (const QString& name : shown) {
        // The search only moves forward, so two columns on the same field each get their own view
        // column. A name that matches nothing is mapped to -1.
        while (at < m_columns.Count() && !(m_columns[at]->Visible() && m_columns[at]->FieldName().compare(
                                                                           name, Qt::CaseInsensitive) == 0))
            ++at;
        m_viewToColumn.append(at < m_columns.Count() ? at++ : -1);
    }
    applyWidths();
    updateFrozen();
    // A model reset drops the current cell; it is put back on the remembered field, in the data
    // set's current row.
    if (!m_keepField.isEmpty() && !currentIndex().isValid()) {
        const int col = m_model->columnOf(m_keepField);
        const int row = m_model->currentRow();
        if (col >= 0 && row >= 0) {
            // Runs the pending layout now, so that making the cell current scrolls by the new
            // geometry.
            executeDelayedItemsLayout();
            m_syncing = true;
            selectionModel()->setCurrentIndex(m_model->index(row, col), dataSetMoveFlags());
            m_syncing = false;
        }
    }
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TVNRXDBGrid::applyWidths()
{
    // setColumnWidth makes the header signal a resize; the flag marks those as coming from here
    // and not from the user's drag.
    m_applying = true;
    for (int v = 0; v < m_viewToColumn.size(); ++v) {
        if (const TVNRXDBGridColumn* c = m_columns.Items(m_viewToColumn[v])) {
            setColumnWidth(v, c->Width());
            m_frozen->setColumnWidth(v, c->Width());
        }
    }
    m_applying = false;
    placeFrozen();
}

void TVNRXDBGrid::updateFrozen()
{
    const int n = qMin(m_fixedCols, m_model->columnCount());
    for (int v = 0; v < m_model->columnCount(); ++v)
        m_frozen->setColumnHidden(v, v >= n);
    // Visibility is set before placeFrozen, which does nothing for a hidden overlay.
    m_frozen->setVisible(n > 0);
    placeFrozen();
}

void TVNRXDBGrid::placeFrozen()
{
    // isVisibleTo also holds while the grid itself is not yet on screen, so the overlay is already
    // in place when it first appears.
    if (!m_frozen || !m_frozen->isVisibleTo(this))
        return;
    int width = 0;
    for (int v = 0; v < qMin(m_fixedCols, m_model->columnCount()); ++v)
        width += columnWidth(v);
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width + 1,
                          viewport()->height() + horizontalHeader()->height());
    // Both views must stand at the same vertical position, or the frozen cells would sit beside
    // the wrong rows.
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TVNRXDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
    updateEditors();
}

// Qt calls this when headers or scroll bars change the viewport's margins, which the overlay's
// position and height depend on.
void TVNRXDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozen();
}

void TVNRXDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    updateEditors();
}

// A cell right of the frozen columns is scrolled out from under them.
void TVNRXDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || m_fixedCols <= 0 || index.column() < m_fixedCols)
        return;
    int frozenWidth = 0;
    for (int v = 0; v < qMin(m_fixedCols, m_model->columnCount()); ++v)
        frozenWidth += columnWidth(v);
    const QRect r = visualRect(index);
    // With 120 pixels frozen and the cell's left edge at 80, the bar goes back by 40 and the cell
    // starts at 120. This counts the bar's value in pixels, as in ScrollPerPixel mode.
    if (r.left() < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - r.left()));
}

} // namespace kurs::components
