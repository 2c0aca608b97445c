// Which cell editor serves the current cell (date columns, flag columns of
// tag 123) and where it stands: over the cell, in the column's colours; and
// the open text editor of a cell written or closed on request.
#include "kurs/components/grid/VNRXDBGrid.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QItemSelectionModel>

#include "kurs/components/grid/YaziHucreleri.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"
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
    if (m_dateEdit && f->fieldName() == m_dateEdit->DataField()) {
        // A date left half typed was told as the focus left it; it does not
        // follow the editor to another cell.
        m_dateEdit->yazidanVazgec();
        m_dateEdit->hide();
    } else if (m_checkBox && f->fieldName() == m_checkBox->DataField())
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
    // A narrow date column would hide the day's first digit behind the
    // calendar button: the date editor stands as wide as a whole date needs.
    const int width = editor == m_dateEdit ? qMax(cell.width(), editor->sizeHint().width()) : cell.width();
    editor->setGeometry(QRect(at, QSize(width, cell.height())));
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

bool TVNRXDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (!index.isValid() || !servesDate(m_model->fieldAt(index.column())))
        return QTableView::edit(index, trigger, event);
    if (m_readOnly || !(index.flags() & Qt::ItemIsEditable))
        return false;
    if (trigger != AllEditTriggers && !(editTriggers() & trigger))
        return false;
    if (currentIndex() != index)
        setCurrentIndex(index);
    if (currentIndex() != index)
        return false; // the row could not be left
    setFocus();
    updateEditors();
    if (!m_dateEdit->isVisible() || !m_dateEdit->isEnabled())
        return false;
    m_dateEdit->setFocus();
    m_dateEdit->selectAll();
    return true;
}

namespace {

// The grid's selection, which asks the grid before the current cell moves
// by a click, a key or a header, in the grid or in its frozen columns.
class HucreKapisi : public QItemSelectionModel {
  public:
    HucreKapisi(QAbstractItemModel* model, TVNRXDBGrid* grid, std::function<bool()> cikilabilir,
                std::function<bool()> tutuluyor)
        : QItemSelectionModel(model, grid), m_cikilabilir(std::move(cikilabilir)), m_tutuluyor(std::move(tutuluyor))
    {
    }

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override
    {
        if (index != currentIndex() && !m_cikilabilir())
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }
    void select(const QModelIndex& index, SelectionFlags command) override
    {
        if (!m_tutuluyor())
            QItemSelectionModel::select(index, command);
    }
    void select(const QItemSelection& selection, SelectionFlags command) override
    {
        if (!m_tutuluyor())
            QItemSelectionModel::select(selection, command);
    }

  private:
    std::function<bool()> m_cikilabilir;
    std::function<bool()> m_tutuluyor;
};

} // namespace

void TVNRXDBGrid::secimKapisiniKur()
{
    QItemSelectionModel* eski = selectionModel();
    setSelectionModel(new HucreKapisi(
        m_model, this, [this] { return hucredenCikilabilir(); }, [this] { return hucreTutuluyor(); }));
    delete eski;
}

bool TVNRXDBGrid::hucreTutuluyor() const
{
    if (m_syncing)
        return false; // the data set has moved already
    for (QWidget* editor : {static_cast<QWidget*>(m_dateEdit.data()), m_yaziHucresi.data()})
        if (editor && editor->isVisible() && yaziHucresiOkunamaz(editor))
            return true;
    return false;
}

bool TVNRXDBGrid::hucredenCikilabilir()
{
    if (m_syncing)
        return true;
    for (QWidget* editor : {static_cast<QWidget*>(m_dateEdit.data()), m_yaziHucresi.data()}) {
        if (editor && editor->isVisible() && yaziHucresiOkunamazsaSoyle(editor)) {
            editor->setFocus(Qt::OtherFocusReason);
            reddiSonraSoyle(editor);
            return false;
        }
    }
    return true;
}

void TVNRXDBGrid::bekleyeniYaz()
{
    closeCellEditor(true);
}

void TVNRXDBGrid::bekleyendenVazgec()
{
    closeCellEditor(false);
}

// The editor that holds the focus, in this view or in the frozen overlay,
// ends as when the focus leaves it: its delegate hands the text to the view.
void TVNRXDBGrid::closeCellEditor(bool write)
{
    for (QTableView* view : {static_cast<QTableView*>(this), m_frozen}) {
        QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != view->viewport())
            editor = editor->parentWidget();
        if (!editor)
            continue;
        // A date or time half typed or impossible, or a number that is none,
        // is not written: its editor stays open with the text, says why, and
        // what asked for the write stops.
        if (write && yaziHucresiOkunamazsaSoyle(editor)) {
            editor->setFocus();
            throw platform::db::SilentAbort();
        }
        QAbstractItemDelegate* delegate = view->itemDelegate();
        if (write)
            emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

} // namespace kurs::components
