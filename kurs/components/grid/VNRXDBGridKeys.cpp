// The grid's keys: Ctrl+End and Ctrl+Home on the data set, and the keys
// that hand the current cell to its date or check-box editor.
#include "kurs/components/grid/VNRXDBGridKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"

using platform::db::AbstractDataSet;

namespace kurs::components {

bool isPrintableKey(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return false;
    const QString text = event->text();
    return text.size() == 1 && text.at(0).isPrint();
}

namespace {

bool canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

void TVNRXDBGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (key == Qt::Key_End && ctrl && !m_keyEnd) {
        event->accept();
        return;
    }
    const platform::db::Field* f = SelectedField();
    const QString name = f ? f->fieldName() : QString();
    const bool onDate = m_dateEdit && !name.isEmpty() && name == m_dateEdit->DataField();
    const bool onCheck = m_checkBox && !name.isEmpty() && name == m_checkBox->DataField();
    if (key == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && (onDate || onCheck)) {
        QWidget* editor = onDate ? static_cast<QWidget*>(m_dateEdit) : static_cast<QWidget*>(m_checkBox);
        if (canTakeFocus(editor)) {
            editor->setFocus();
            event->accept();
            return;
        }
    }
    if (isPrintableKey(event) && onDate && canTakeFocus(m_dateEdit)) {
        m_dateEdit->setFocus();
        // Typing on the cell starts a new date, as in a date edit the focus
        // has just entered: "07092026" or "07.09.2026", not a change of one part.
        m_dateEdit->selectAll();
        QKeyEvent typed(QEvent::KeyPress, key, event->modifiers(), event->text());
        QCoreApplication::sendEvent(m_dateEdit, &typed);
        event->accept();
        return;
    }
    if (isPrintableKey(event) && onCheck && canTakeFocus(m_checkBox)) {
        m_checkBox->setFocus();
        if (key == Qt::Key_Space)
            m_checkBox->click();
        event->accept();
        return;
    }
    AbstractDataSet* ds = dataSet();
    if (ctrl && (key == Qt::Key_End || key == Qt::Key_Home) && ds && ds->isActive()) {
        // Ctrl+End goes to the data set's last row (all rows are read), Ctrl+Home to the first.
        if (key == Qt::Key_End) {
            // The rows read on the way reach the view as one change, not batch by batch.
            ds->disableControls();
            try {
                ds->last();
            } catch (...) {
                ds->enableControls();
                throw;
            }
            ds->enableControls();
        } else {
            ds->first();
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace kurs::components
