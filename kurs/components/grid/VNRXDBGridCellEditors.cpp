// The two editors that float over a grid cell: the date edit and the check
// box, each bound to the current column's field while it stands there.
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/grid/VNRXDBGridKeys.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"

namespace kurs::components {

namespace {

void sendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

} // namespace

// ---- date editor ----

TVnDGDateEdit::TVnDGDateEdit(QWidget* parent) : TVnDateEdit(parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] { writeField(); };
    m_link.onSettle = [this] {
        if (!kayitIcinBitir())
            throw platform::db::SilentAbort();
    };
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_showing || !m_link.field())
            return;
        // The first change puts the row into edit, which shows the stored
        // value again; the typed date is then put back.
        if (!m_link.isEditing() && !m_link.edit()) {
            showField();
            return;
        }
        m_showing = true;
        setDate(d);
        m_showing = false;
        m_link.modified();
    });
    showField();
}

void TVnDGDateEdit::showField()
{
    m_showing = true;
    const platform::db::Field* f = m_link.field();
    setTarih(f && !f->isNull() ? f->asDate() : QDate());
    m_showing = false;
}

void TVnDGDateEdit::bekleyeniYaz()
{
    yaziyiOku(); // a date still half typed is told as the write refuses it
    m_link.updateRecord();
}

void TVnDGDateEdit::writeField()
{
    platform::db::Field* f = m_link.field();
    if (!f)
        return;
    const QDate d = value();
    if (d.isValid())
        f->setValue(d);
    else
        f->clear();
}

bool TVnDGDateEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // Tab acts as Enter: back to the grid, next column.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    return TVnDateEdit::event(event);
}

void TVnDGDateEdit::backToGrid(int key)
{
    yaziyiBitir();
    if (yaziliyor())
        return; // not a date yet: it stays here to be finished, and was told
    m_link.updateRecord();
    if (!m_grid)
        return;
    m_grid->setFocus();
    sendKey(m_grid, key);
}

void TVnDGDateEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The grid moves the row; the date itself does not step.
        backToGrid(key);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !calendarWidget()->isVisible()) {
        backToGrid(Qt::Key_Tab);
        event->accept();
        return;
    }
    TVnDateEdit::keyPressEvent(event);
}

// A text typed over the cell puts the row into edit before it lands; entering
// edit shows the stored date again, and the edit puts the text back.
bool TVnDGDateEdit::duzenlemeyeBasla()
{
    return !m_link.field() || m_link.isEditing() || m_link.edit();
}

void TVnDGDateEdit::focusOutEvent(QFocusEvent* event)
{
    TVnDateEdit::focusOutEvent(event);
    // A date left half typed stays in view, told; the row's save stops on it.
    if (!yaziliyor())
        m_link.updateRecord();
}

// ---- check box editor ----

TVnDGCheckBox::TVnDGCheckBox(QWidget* parent) : QCheckBox(parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        if (platform::db::Field* f = m_link.field())
            f->setAsString(isChecked() ? m_valueChecked : m_valueUnchecked);
    };
}

void TVnDGCheckBox::showField()
{
    m_showing = true;
    const platform::db::Field* f = m_link.field();
    setChecked(f && f->asString() == m_valueChecked);
    m_showing = false;
}

void TVnDGCheckBox::nextCheckState()
{
    const bool bound = m_link.field() != nullptr;
    // Edit first: entering edit shows the stored value, the toggle follows.
    if (bound && !m_link.isEditing() && !m_link.edit())
        return;
    QCheckBox::nextCheckState();
    const qsizetype sep = m_caption2.indexOf(QLatin1Char(';'));
    if (sep >= 0)
        setText(isChecked() ? m_caption2.left(sep) : m_caption2.mid(sep + 1));
    if (bound) {
        m_link.modified();
        m_link.updateRecord();
    }
}

bool TVnDGCheckBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    return QCheckBox::event(event);
}

void TVnDGCheckBox::backToGrid(int key)
{
    if (!m_grid)
        return;
    m_grid->setFocus();
    sendKey(m_grid, key);
}

void TVnDGCheckBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        backToGrid(event->key());
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->accept(); // taken by the box
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        backToGrid(Qt::Key_Tab);
        event->accept();
        return;
    default:
        QCheckBox::keyPressEvent(event);
    }
}

} // namespace kurs::components
