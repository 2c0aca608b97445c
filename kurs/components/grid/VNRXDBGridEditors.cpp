// Which cell editor serves the current cell (date columns, flag columns of
// tag 123) and where it stands: over the cell, in the column's colours.
#include "kurs/components/grid/VNRXDBGrid.h"

#include "platform/db/Field.h"
#include "platform/ui/DataSetModel.h"

using platform::db::FieldType;

namespace kurs::components {

bool TVNRXDBGrid::servesDate(const platform::db::Field* field) const
{
    return m_dateEdit && field && field->dataType() == FieldType::Date;
}

bool TVNRXDBGrid::servesCheck(const platform::db::Field* field) const
{
    return m_checkBox && field && field->tag() == 123;
}

void TVNRXDBGrid::hideEditorsLeaving(const QModelIndex& previous)
{
    const platform::db::Field* f = m_model->fieldAt(previous.column());
    if (!f)
        return;
    if (m_dateEdit && f->fieldName() == m_dateEdit->DataField())
        m_dateEdit->hide();
    else if (m_checkBox && f->fieldName() == m_checkBox->DataField())
        m_checkBox->hide();
}

// The editor of the current cell's column stands over that cell while the
// grid has the focus, and stays there (following the scrolling) once shown.
void TVNRXDBGrid::updateEditors()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    const platform::db::Field* f = m_model->fieldAt(cur.column());
    const TVNRXDBGridColumn* column = m_columns.Items(columnOfViewColumn(cur.column()));
    QWidget* editor = nullptr;
    if (servesDate(f))
        editor = m_dateEdit;
    else if (servesCheck(f))
        editor = m_checkBox;
    if (!editor || !(hasFocus() || editor->isVisible()))
        return;
    if (editor == m_dateEdit) {
        m_dateEdit->setDBGrid(this);
        m_dateEdit->setDataSource(DataSource());
        m_dateEdit->setDataField(f->fieldName());
    } else {
        m_checkBox->setDBGrid(this);
        m_checkBox->setDataSource(DataSource());
        m_checkBox->setDataField(f->fieldName());
    }
    placeEditor(editor, cur, column);
}

void TVNRXDBGrid::placeEditor(QWidget* editor, const QModelIndex& index, const TVNRXDBGridColumn* column)
{
    const bool frozen = index.column() < m_fixedCols && m_frozen->isVisibleTo(this);
    QTableView* view = frozen ? m_frozen : this;
    const QRect cell = view->visualRect(index);
    QRect visible = view->viewport()->rect();
    if (!frozen && m_frozen->isVisibleTo(this))
        visible.setLeft(m_frozen->geometry().right() - viewport()->x());
    if (cell.isEmpty() || !visible.intersects(cell)) {
        editor->hide();
        return;
    }
    const QPoint global = view->viewport()->mapToGlobal(cell.topLeft());
    const QPoint at = editor->parentWidget() ? editor->parentWidget()->mapFromGlobal(global) : global;
    editor->setGeometry(QRect(at, cell.size()));
    if (column) {
        QPalette pal = editor->palette();
        const QColor back = toQColor(column->Color(), palette());
        const QColor text = toQColor(column->Font().color, palette());
        if (back.isValid()) {
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Window, back);
        }
        if (text.isValid()) {
            pal.setColor(QPalette::Text, text);
            pal.setColor(QPalette::WindowText, text);
        }
        editor->setPalette(pal);
        editor->setAutoFillBackground(true);
    }
    editor->show();
    editor->raise();
}

} // namespace kurs::components
