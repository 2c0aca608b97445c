/*
 * Binds a button edit and a time edit to a dataset field through a FieldDataLink. The link calls
 * showField when the data changes and the update callback when the typed text is to be stored; in
 * between, keys must first get the field into edit through startEdit, and typing marks the link
 * modified. Leaving the edit writes what is pending. Times travel as a double counting days, whose
 * fraction is the time of day, with kEmptyTime standing for null.
 */
#include "kurs/components/edits/VnDBEdit.h"

#include "kurs/components/edits/KarakterDenetimi.h"
#include "platform/db/AbstractDataSet.h"

#include <algorithm>
#include <cmath>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace kurs::components {

using platform::db::FieldType;

namespace {

// Day 0 of the double's whole part: 31.12.1899 is 1.
const QDate kDayZero(1899, 12, 30);

double fractionOf(const QTime& time)
{
    // Milliseconds over those of a day: 18:00 is 64800000 / 86400000 = 0.75. An invalid time
    // counts as 0.
    return time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
}

QTime timeOf(double value)
{
    double whole = 0;
    const double fraction = std::modf(std::fabs(value), &whole);
    // Rounding can reach a full 86400000, which is no time of day; the remainder turns it into
    // midnight.
    const int ms = int(std::lround(fraction * 86400000.0)) % 86400000;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

// Keys that start an edit of the bound field.
bool startsEditing(const QKeyEvent* event, bool readOnly)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    // Backspace, Ctrl+V and Ctrl+X count even on a read-only link, while Delete and Shift+Insert
    // count only on a writable one.
    if (key == Qt::Key_Backspace || (ctrl && (key == Qt::Key_V || key == Qt::Key_X)))
        return true;
    if (!readOnly &&
        (key == Qt::Key_Delete || (key == Qt::Key_Insert && event->modifiers() & Qt::ShiftModifier)))
        return true;
    const QString text = event->text();
    return !ctrl && text.size() == 1 && text.at(0).isDigit();
}

} // namespace

double timeValueOfField(const platform::db::Field* field)
{
    if (!field || field->isNull())
        return kEmptyTime;
    switch (field->dataType()) {
    case FieldType::Time:
        return fractionOf(field->asTime());
    case FieldType::DateTime: {
        const QDateTime value = field->asDateTime();
        return kDayZero.daysTo(value.date()) + fractionOf(value.time());
    }
    case FieldType::Float:
        return field->asFloat();
    case FieldType::String: {
        // Both forms are tried, and the one with seconds wins: "9:15:30" fits the first, "9:15"
        // only the second.
        const QTime parsed = QTime::fromString(field->asString().trimmed(), QStringLiteral("H:mm:ss"));
        const QTime shortForm = QTime::fromString(field->asString().trimmed(), QStringLiteral("H:mm"));
        return fractionOf(parsed.isValid() ? parsed : shortForm);
    }
    default:
        return kEmptyTime;
    }
}

QVariant fieldValueForTime(FieldType type, double value)
{
    // The empty time becomes a null variant. It is matched exactly, so callers must pass
    // kEmptyTime itself, not a computed near value.
    if (value == kEmptyTime)
        return {};
    const QTime time = timeOf(value);
    // Only DateTime and Float keep the whole days; Time and the text form hold the time of day
    // alone.
    switch (type) {
    case FieldType::Time:
        return time;
    case FieldType::DateTime:
        return QDateTime(kDayZero.addDays(qint64(std::floor(value))), time);
    case FieldType::Float:
        return value;
    default:
        return time.toString(QStringLiteral("hh:mm:ss"));
    }
}

// ---- button edit ----

TVnDBCustomEdit::TVnDBCustomEdit(QWidget* parent)
    : QLineEdit(parent), m_host(this), m_denetim(TKarakterDenetimi::kur(this, this))
{
    resize(121, 21);
    m_host.relayout();
    // Called through a lambda so that the virtual ButtonClick of a derived class is reached.
    connect(m_host.button(), &QAbstractButton::clicked, this, [this] { ButtonClick(); });
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        if (platform::db::Field* f = m_link.field())
            f->setAsString(text());
    };
    // textEdited comes from the user's typing, not from setText, so showField does not mark the
    // field modified.
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.modified(); });
}

void TVnDBCustomEdit::showField()
{
    platform::db::Field* f = m_link.field();
    // With the focus the field's text for editing is shown, otherwise its display form. Line
    // breaks are taken out, since this is a one-line edit.
    QLineEdit::setText(f ? RemoveLineBreaks(hasFocus() ? f->editText() : f->displayText()) : QString());
}

void TVnDBCustomEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link.isModified()) {
        // Esc takes back what was typed into the field's text.
        showField();
        // Accepted here, so this Esc does not also reach the parent, where it could close a
        // dialog.
        event->accept();
        return;
    }
    const bool changes = !event->text().isEmpty() || event->key() == Qt::Key_Delete ||
                         event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Paste) ||
                         event->matches(QKeySequence::Cut);
    // Enter and Tab carry text too but change nothing, so they must not put the record into edit.
    if (changes && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter &&
        event->key() != Qt::Key_Tab && m_link.field()) {
        // The dataset would not go into edit: the key is swallowed, so the edit never shows text
        // the field cannot take.
        if (!startEdit(this, m_link)) {
            event->accept();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        // With or without a field, a read-only edit takes nothing. The paste
        // sets the whole text, which the validator would not refuse.
        if (!isReadOnly() && m_denetim->kabulEder(QGuiApplication::clipboard()->text()) && pasteOnOneLine(this))
            m_link.modified();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TVnDBCustomEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_link.updateRecord();
}

void TVnDBCustomEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    m_host.relayout();
}

// ---- time edit ----

TVnDBTimeEdit::TVnDBTimeEdit(QWidget* parent) : TVnTimeEdit(parent)
{
    // Locked until the link reports editing; editingChanged then opens and closes the text for
    // typing.
    QLineEdit::setReadOnly(true);
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(&m_link, &FieldDataLink::editingChanged, this,
            [this](bool editing) { QLineEdit::setReadOnly(!editing); });
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.modified(); });
    showField();
}

void TVnDBTimeEdit::showField()
{
    platform::db::Field* f = m_link.field();
    SetTimeValue(f ? timeValueOfField(f) : kEmptyTime);
}

void TVnDBTimeEdit::writeField()
{
    platform::db::Field* f = m_link.field();
    if (!f)
        return;
    const QString shown = timeText();
    // A text with no digit left, such as a bare separator, clears the field whatever value it
    // would read as.
    const bool hasDigit = std::any_of(shown.begin(), shown.end(), [](QChar c) { return c.isDigit(); });
    const double value = GetTimeValue();
    if (hasDigit && value != kEmptyTime)
        f->setValue(fieldValueForTime(f->dataType(), value));
    else
        f->clear();
}

void TVnDBTimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (startsEditing(event, m_link.isReadOnly()) && m_link.field()) {
        if (!startEdit(this, m_link)) {
            event->accept();
            return;
        }
        // Unlocked before the key is passed on, or the key that began the edit would be lost.
        QLineEdit::setReadOnly(false);
    }
    TVnTimeEdit::keyPressEvent(event);
}

void TVnDBTimeEdit::leaveEdit()
{
    // Normalising changes the text without the user typing, so it is compared with the field's
    // value in the same format, and the link is marked modified only when they differ. Passing
    // through an unchanged time thus leaves the field alone. Normalising must come first, or a
    // mere difference in writing would count as a change.
    NormalizeTimeText();
    if (m_link.isEditing() && timeText() != timeTextFromValue(timeValueOfField(m_link.field()),
                                                              TimeSeperator(), TVnTimeFormat(TimeFormat())))
        m_link.modified();
    try {
        m_link.updateRecord();
    } catch (...) {
        selectAll();
        if (isEnabled() && isVisible())
            setFocus();
        // Rethrown so the caller, such as one using bekleyeniYaz, learns that the value was not
        // stored.
        throw;
    }
}

void TVnDBTimeEdit::focusOutEvent(QFocusEvent* event)
{
    // QLineEdit's handler is called directly, passing over TVnTimeEdit's; leaveEdit does the
    // normalising and the writing.
    QLineEdit::focusOutEvent(event);
    leaveEdit();
}

} // namespace kurs::components
