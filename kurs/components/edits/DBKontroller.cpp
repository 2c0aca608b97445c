#include "kurs/components/edits/DBKontroller.h"

#include "platform/db/SilentAbort.h"

#include <cmath>
#include <limits>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>
#include <QRadioButton>
#include <QVBoxLayout>

#include "kurs/components/edits/KarakterDenetimi.h"
#include "kurs/components/edits/MetinSiniri.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/text/DecimalRounding.h"
#include "platform/text/FloatFormat.h"

namespace kurs::components {

using DbField = platform::db::Field;
using platform::db::FieldType;

namespace {

// Keys that change the text of an edit.
bool changesText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return false;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut))
        return true;
    return !event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier);
}

// Writes a chosen value: the row goes into edit first (which shows the
// stored value again until the write shows the new one).
bool writeChoice(FieldDataLink& link, const std::function<void(DbField&)>& write)
{
    if (!link.field() || (!link.isEditing() && !link.edit()))
        return false;
    write(*link.field());
    return true;
}

// The size of a text field; 0 for a field of any other kind (a memo blob too).
int textFieldSize(const DbField* field)
{
    return field && field->dataType() == FieldType::String && field->size() > 0 ? field->size() : 0;
}

// Typing stops at the form's length, else at a text field's size, rather
// than the stored row losing the rest. A longer text shown (stored before a
// shorter limit, or a display handler's) is not cut: cut, the next edit of
// it would store it shortened.
void fitLength(QLineEdit& edit, const DbField* field, const QString& shown, LengthFit& fit)
{
    if (edit.maxLength() != fit.applied)
        fit.formLimit = edit.maxLength(); // the form set a length of its own since
    const int size = textFieldSize(field);
    const int limit = fit.formLimit > 0 ? fit.formLimit : size > 0 ? size : kUnlimitedLength;
    fit.applied = qMax(limit, int(shown.size()));
    edit.setMaxLength(fit.applied);
}

// What a key types into a memo: a line break for Enter, else its printable text.
QString typedIntoMemo(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() ? text : QString();
}

} // namespace

// ---- edit ----

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    TKarakterDenetimi::kur(this, this);
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        if (DbField* f = m_link.field())
            f->setAsString(text());
    };
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.modified(); });
}

void TDBEdit::showField()
{
    const DbField* f = m_link.field();
    const QString shown = f ? (hasFocus() ? f->editText() : f->displayText()) : QString();
    fitLength(*this, f, shown, m_length);
    QLineEdit::setText(shown);
}

void TDBEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_link.isModified()) {
        showField(); // Esc takes back what was typed
        event->accept();
        return;
    }
    if (changesText(event) && m_link.field() && !startEdit(this, m_link)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!m_link.isModified())
        showField();
}

void TDBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    m_link.updateRecord();
    if (!m_link.isModified())
        showField();
}

// ---- text ----

TDBText::TDBText(QWidget* parent) : QLabel(parent)
{
    m_link.onDataChange = [this] { showField(); };
}

void TDBText::setDataSource(platform::db::DataSource* source)
{
    disconnect(m_anyField);
    DBBaglanti::setDataSource(source);
    if (source)
        m_anyField = connect(source, &platform::db::DataSource::fieldChanged, this, [this] {
            if (const DbField* f = m_link.field(); f && f->isCalculated())
                showField();
        });
}

void TDBText::showField()
{
    const DbField* f = m_link.field();
    setText(f ? f->displayText() : QString());
}

// ---- check box ----

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    m_link.onDataChange = [this] { showField(); };
}

void TDBCheckBox::setValueChecked(const QString& value)
{
    m_checked = value;
    showField();
}

void TDBCheckBox::setValueUnchecked(const QString& value)
{
    m_unchecked = value;
    showField();
}

void TDBCheckBox::showField()
{
    const DbField* f = m_link.field();
    setChecked(f && f->asString() == m_checked);
}

void TDBCheckBox::nextCheckState()
{
    const QString value = isChecked() ? m_unchecked : m_checked;
    if (!writeChoice(m_link, [&value](DbField& f) { f.setAsString(value); }))
        showField();
}

// ---- radio group ----

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    m_link.onDataChange = [this] { showField(); };
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_showing)
            chooseItem(id);
    });
}

void TDBRadioGroup::setItems(const QStringList& items)
{
    m_items = items;
    for (QAbstractButton* b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        m_buttons->addButton(button, i);
        layout()->addWidget(button);
    }
    showField();
}

void TDBRadioGroup::setValues(const QStringList& values)
{
    m_values = values;
    showField();
}

int TDBRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

QString TDBRadioGroup::valueOf(int index) const
{
    return index < m_values.size() ? m_values.value(index) : m_items.value(index);
}

QString TDBRadioGroup::Value() const
{
    return ItemIndex() < 0 ? QString() : valueOf(ItemIndex());
}

void TDBRadioGroup::chooseItem(int index)
{
    const QString value = valueOf(index);
    if (!writeChoice(m_link, [&value](DbField& f) { f.setAsString(value); }))
        showField();
}

void TDBRadioGroup::showField()
{
    const DbField* f = m_link.field();
    int index = -1;
    if (f && !f->isNull())
        for (int i = 0; i < m_items.size() && index < 0; ++i)
            if (valueOf(i) == f->asString())
                index = i;
    m_showing = true;
    if (index >= 0) {
        m_buttons->button(index)->setChecked(true);
    } else if (QAbstractButton* checked = m_buttons->checkedButton()) {
        m_buttons->setExclusive(false);
        checked->setChecked(false);
        m_buttons->setExclusive(true);
    }
    m_showing = false;
    emit Change();
}

// ---- memo ----

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent), m_denetim(TKarakterDenetimi::kur(this))
{
    // Tab moves on to the next field, as in every other edit.
    setTabChangesFocus(true);
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        if (DbField* f = m_link.field())
            f->setAsString(toPlainText().replace(u'\n', QStringLiteral("\r\n")));
    };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_link.modified();
    });
}

void TDBMemo::showField()
{
    const DbField* f = m_link.field();
    m_showing = true;
    setPlainText(f ? f->asString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
    m_showing = false;
}

int TDBMemo::roomLeft() const
{
    const int size = textFieldSize(m_link.field());
    if (size <= 0)
        return std::numeric_limits<int>::max();
    const QString selected = textCursor().selection().toPlainText();
    return size - (saklananUzunluk(toPlainText()) - saklananUzunluk(selected));
}

void TDBMemo::keyPressEvent(QKeyEvent* event)
{
    // A key whose text no longer fits in the field is refused whole.
    if (const QString typed = typedIntoMemo(event);
        !typed.isEmpty() && sigacakKadari(typed, roomLeft()).size() < typed.size()) {
        event->accept();
        return;
    }
    if (changesText(event) && m_link.field() && !m_link.isEditing()) {
        const int caret = textCursor().position();
        if (!m_link.edit()) {
            event->accept();
            return;
        }
        QTextCursor cursor = textCursor();
        cursor.setPosition(qMin(caret, int(toPlainText().size())));
        setTextCursor(cursor);
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TDBMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // Pasted or dropped: refused with a character the field cannot store,
    // otherwise cut where the field is full, as a line edit cuts.
    const QString text = memoSatirSonlari(source->text());
    if (!m_denetim->kabulEder(text))
        return;
    QMimeData fitting;
    fitting.setText(sigacakKadari(text, roomLeft()));
    QPlainTextEdit::insertFromMimeData(&fitting);
}

void TDBMemo::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_link.updateRecord();
}

// ---- combo box ----

TDBComboBox::TDBComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    TKarakterDenetimi::kur(this, lineEdit());
    setInsertPolicy(QComboBox::NoInsert);
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        if (DbField* f = m_link.field())
            f->setAsString(currentText());
    };
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_link.modified(); });
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
        if (!m_showing && !writeChoice(m_link, [&text](DbField& f) { f.setAsString(text); }))
            showField();
    });
}

void TDBComboBox::showField()
{
    const DbField* f = m_link.field();
    const QString shown = f ? f->asString() : QString();
    fitLength(*lineEdit(), f, shown, m_length);
    m_showing = true;
    setEditText(shown);
    m_showing = false;
}

void TDBComboBox::keyPressEvent(QKeyEvent* event)
{
    if (changesText(event) && m_link.field() && !startEdit(lineEdit(), m_link)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TDBComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    m_link.updateRecord();
}

// ---- date edit ----

TDBDateEdit::TDBDateEdit(QWidget* parent) : TVnDateEdit(parent)
{
    m_link.onDataChange = [this] { showField(); };
    // Every save of the row (a card's save button, a settings form's, a
    // move to another row) asks here first: a date half typed stops it.
    m_link.onSettle = [this] {
        if (!kayitIcinBitir())
            throw platform::db::SilentAbort();
    };
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_showing)
            return;
        const QVariant value = d == minimumDate() ? QVariant() : QVariant(d);
        if (!writeChoice(m_link, [&value](DbField& f) { f.setValue(value); }))
            showField();
    });
    showField();
}

bool TDBDateEdit::duzenlemeyeBasla()
{
    return !m_link.field() || m_link.isEditing() || m_link.edit();
}

void TDBDateEdit::showField()
{
    const DbField* f = m_link.field();
    m_showing = true;
    setTarih(f && !f->isNull() ? f->asDate() : QDate());
    m_showing = false;
}

// ---- number edit ----

TDBCalcEdit::TDBCalcEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight);
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] { writeField(); };
    // Every save of the row asks here first: a text that is no number stops
    // it, said on the edit, which takes the focus to be mended.
    m_link.onSettle = [this] {
        const QString red = yaziReddi();
        if (red.isEmpty())
            return;
        if (isVisible() && isEnabled())
            setFocus(Qt::OtherFocusReason);
        sayiReddiniSoyle(this, red);
        throw platform::db::SilentAbort();
    };
    connect(this, &QLineEdit::textEdited, this, [this] { m_link.modified(); });
}

void TDBCalcEdit::setDecimalPlaces(int decimals)
{
    m_decimals = qMax(0, decimals);
    showField();
}

void TDBCalcEdit::setDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    showField();
}

QString TDBCalcEdit::yaziReddi() const
{
    if (!m_link.field() || !m_link.isModified())
        return {};
    const SayiOkumasi o = okuma();
    return o.sonuc == YaziSonucu::Gecersiz ? o.red : QString();
}

void TDBCalcEdit::showField()
{
    const DbField* f = m_link.field();
    if (!f || f->isNull()) {
        QLineEdit::setText(QString());
        return;
    }
    const double v = f->asFloat();
    if (!hasFocus()) {
        QLineEdit::setText(m_displayFormat.isEmpty() ? f->displayText()
                                                     : platform::text::formatFloat(m_displayFormat, v));
        return;
    }
    // Editing: the value with its decimals (decimal comma, no grouping).
    const QString picture = m_formatOnEditing && m_decimals > 0
                                ? QStringLiteral("0.") + QString(m_decimals, u'0')
                                : QStringLiteral("0.") + QString(qMax(m_decimals, 10), u'#');
    QLineEdit::setText(platform::text::formatFloat(m_decimals == 0 ? QStringLiteral("0") : picture, v));
}

void TDBCalcEdit::writeField()
{
    DbField* f = m_link.field();
    if (!f)
        return;
    // The save asked onSettle first: what is written reads whole.
    const SayiOkumasi o = okuma();
    if (o.sonuc != YaziSonucu::Tamam) {
        f->clear();
        return;
    }
    // The decimal as typed is rounded, not its binary neighbour: 1,005 is 1,01.
    const double v = platform::text::roundDecimal(o.deger, m_decimals);
    if (f->dataType() == FieldType::Float)
        f->setValue(v);
    else
        f->setValue(qint64(std::llround(v)));
}

void TDBCalcEdit::keyPressEvent(QKeyEvent* event)
{
    if (changesText(event) && m_link.field() && !startEdit(this, m_link)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDBCalcEdit::focusInEvent(QFocusEvent* event)
{
    // The value is shown for editing first, so that Tab selects it all (a
    // refused text kept too) and what is typed replaces it.
    if (!m_link.isModified())
        showField();
    QLineEdit::focusInEvent(event);
}

void TDBCalcEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu opened over the edit (the one that pastes) does not end the typing.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // A text that is no number is said and stays; the field keeps its value.
    if (const QString red = yaziReddi(); !red.isEmpty()) {
        ayrilirkenReddiSoyle(this, red);
        return;
    }
    m_link.updateRecord();
    if (!m_link.isModified())
        showField();
}

} // namespace kurs::components
