/*
 * Turns the current content of each filter control into a condition by handing it, with the
 * control's settings struct, to a free function such as filtreEditKodu. Most controls read their
 * content at the moment of the call. The multi-select edit differs: its check list holds the
 * state, RefreshCheckedText derives the shown text and the checked values from it, and
 * GetFilterCode uses those values. That list is created on first need by createDropDown, so the
 * methods that may run earlier test for null. A timer scrolls the shown text when it is too wide
 * for the edit.
 */
#include "kurs/components/filters/VnFiltreEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace kurs::components {

// ---------------------------------------------------------------- edit

TVnFiltreEdit::TVnFiltreEdit(QWidget* parent) : QLineEdit(parent)
{
    // Mirrors each text change into the linked edit. The comparison ends the exchange when two
    // edits point at each other: the second one finds equal text and does not write back.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_syncEdit && m_syncEdit->text() != text)
            m_syncEdit->setText(text);
    });
}

QString TVnFiltreEdit::GetTanim() const
{
    return QString::fromUtf8("Yazılan değerden filtre koşulu üreten metin kutusu");
}

QString TVnFiltreEdit::GetFilterCode(const QString& fieldName, const QString& group) const
{
    return filtreEditKodu(m_ayar, text(), fieldName, group);
}

void TVnFiltreEdit::keyPressEvent(QKeyEvent* event)
{
    // An integer field lets digits, backspace and Enter through and swallows other keys that carry
    // text, so "7" passes and "-" or "." does not. Keys without text, such as the arrows, go on to
    // the base class.
    if (m_ayar.F_FieldType == ftInteger && !event->text().isEmpty()) {
        const QChar c = event->text().front();
        const bool pass = (c >= u'0' && c <= u'9') || c == u'\b' || c == u'\r' || c == u'\n';
        if (!pass) {
            event->accept();
            return;
        }
    }
    // Replaces the built-in paste, so clipboard text passes through pasteSingleLine first. The
    // selection start and length tell it what to replace; without a selection the length is 0 and
    // the text goes in at the caret. setText works on a read-only edit too, hence the test here.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        const SingleLinePaste p =
            pasteSingleLine(text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                            selectedText().size(), QApplication::clipboard()->text());
        setText(p.text);
        // Must follow setText, which moves the caret to the end.
        setCursorPosition(p.caret);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------- combo box

TVnFiltreComboBox::TVnFiltreComboBox(QWidget* parent) : QComboBox(parent) {}

QString TVnFiltreComboBox::GetTanim() const
{
    return QString::fromUtf8("Seçilen ya da yazılan değerden filtre koşulu üreten açılır kutu");
}

QString TVnFiltreComboBox::GetFilterCode(const QString& fieldName, const QString& group) const
{
    return filtreComboKodu(m_ayar, currentText(), currentIndex(), fieldName, group);
}

// ---------------------------------------------------------------- radio group

TVnFiltreRadioGroup::TVnFiltreRadioGroup(QWidget* parent)
    : QGroupBox(parent), m_buttons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
}

QString TVnFiltreRadioGroup::GetTanim() const
{
    return QString::fromUtf8("Seçilen şıkka göre filtre koşulu üreten seçenek grubu");
}

// Rebuilds the buttons with the item's index as its id, which makes checkedId equal to ItemIndex.
// The choice is kept by position, not by caption: with index 2 chosen and only two new items,
// setItemIndex finds no button 2 and leaves none checked.
void TVnFiltreRadioGroup::setItems(const QStringList& items)
{
    const int chosen = ItemIndex();
    for (QAbstractButton* b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_buttons->addButton(b, i);
        layout()->addWidget(b);
    }
    setItemIndex(chosen);
}

int TVnFiltreRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void TVnFiltreRadioGroup::setItemIndex(int index)
{
    // An index without a button, -1 included, falls through to the clearing below.
    if (QAbstractButton* b = m_buttons->button(index)) {
        b->setChecked(true);
        return;
    }
    // No choice: the exclusive group would keep one button on.
    m_buttons->setExclusive(false);
    for (QAbstractButton* b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

QString TVnFiltreRadioGroup::GetFilterCode(const QString& group) const
{
    return filtreRadioKodu(m_ayar, ItemIndex(), group);
}

// ---------------------------------------------------------------- check box

TVnFiltreCheckBox::TVnFiltreCheckBox(QWidget* parent) : QCheckBox(parent) {}

QString TVnFiltreCheckBox::GetTanim() const
{
    return QString::fromUtf8("İşaretli ya da boş durumuna göre filtre koşulu üreten onay kutusu");
}

QString TVnFiltreCheckBox::GetFilterCode(const QString& group) const
{
    return filtreCheckKodu(m_ayar, isChecked(), group);
}

// ---------------------------------------------------------------- date edit

namespace {
// The zero date: a date stored as it means none, so it shows blank too.
const QDate kSifirTarih(1899, 12, 30);
} // namespace

TVnFiltreDateEdit::TVnFiltreDateEdit(QWidget* parent) : TVnDateEdit(parent)
{
    setMinimumDate(kSifirTarih);
    setTarih(QDate());
}

QString TVnFiltreDateEdit::GetTanim() const
{
    return QString::fromUtf8("Girilen tarihten (ve eşli saatten) filtre koşulu üreten tarih kutusu");
}

QDate TVnFiltreDateEdit::Date() const
{
    return tarih();
}

void TVnFiltreDateEdit::SetDate(const QDate& date)
{
    setTarih(date);
}

QString TVnFiltreDateEdit::GetFilterCode(const QString& fieldName, const QString& timeFieldName,
                                         const QString& group) const
{
    // Stays empty when no time edit is linked or the linked one has been destroyed, because the
    // QPointer is then null. Otherwise it carries the time edit's own field name along with its
    // value.
    std::optional<EslesikZaman> time;
    if (m_timeEdit)
        time = EslesikZaman{m_timeEdit->F_FieldName(), m_timeEdit->GetTimeValue()};
    return filtreTarihKodu(m_ayar, Date(), time, fieldName, timeFieldName, group);
}

// ---------------------------------------------------------------- number edit

TVnFiltreCalcEdit::TVnFiltreCalcEdit(QWidget* parent) : QDoubleSpinBox(parent)
{
    // Qt's default range of 0 to 99.99 would clamp negative and larger amounts. With two decimals
    // the box rounds what it is given, so 0.004 becomes 0.
    setRange(-1e15, 1e15);
    setDecimals(2);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
}

QString TVnFiltreCalcEdit::GetTanim() const
{
    return QString::fromUtf8("Girilen sayıdan filtre koşulu üreten sayı kutusu");
}

QString TVnFiltreCalcEdit::GetFilterCode(const QString& fieldName, const QString& group) const
{
    return filtreSayiKodu(m_ayar, value(), fieldName, group);
}

// ---------------------------------------------------------------- time edit

TVnFiltreTimeEdit::TVnFiltreTimeEdit(QWidget* parent) : TVnTimeEdit(parent) {}

QString TVnFiltreTimeEdit::GetTanim() const
{
    return QString::fromUtf8("Girilen saatten filtre koşulu üreten saat kutusu");
}

QString TVnFiltreTimeEdit::GetFilterCode(const QString& fieldName, const QString& group) const
{
    // The flag tells the builder whether a date edit is linked, since that one also passes this
    // time on in its own GetFilterCode.
    return filtreZamanKodu(m_ayar, GetTimeValue(), !m_dateEdit.isNull(), fieldName, group);
}

// ---------------------------------------------------------------- multi-select edit

TVnFiltreLangEdit::TVnFiltreLangEdit(QWidget* parent) : TVnBtnEdit(parent)
{
    // The text is derived from the checked rows, so typing into it is barred.
    setReadOnly(true);
    setText(QString());
}

TVnFiltreLangEdit::~TVnFiltreLangEdit()
{
    // The timer exists only after createDropDown has run with animation on. It is a child of this
    // edit, so it is stopped here and deleted by QObject.
    if (m_timer)
        m_timer->stop();
}

QString TVnFiltreLangEdit::GetTanim() const
{
    return QString::fromUtf8("İşaretlenen değerlerden filtre koşulu üreten çoklu seçim kutusu");
}

void TVnFiltreLangEdit::setVN_Items(const QStringList& items)
{
    m_items = items;
    // Before the drop-down exists the items are only stored; createDropDown calls this again to
    // fill the new list.
    if (m_list) {
        m_list->clear();
        for (const QString& item : items) {
            auto* row = new QListWidgetItem(item, m_list);
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            // A row shows a check box only once it has a check state, so the unchecked state is
            // set explicitly.
            row->setCheckState(Qt::Unchecked);
        }
    }
}

QString TVnFiltreLangEdit::GetFilterCode(const QString& fieldName, const QString& group) const
{
    return filtreCokluKodu(m_ayar, m_checkedValues, fieldName, group);
}

void TVnFiltreLangEdit::VN_ItemsYukle(platform::db::Statement& rows, const QString& itemField,
                                      const QString& valueField)
{
    QStringList items;
    QStringList values;
    while (rows.fetch()) {
        items.append(rows.value(itemField).toString());
        values.append(rows.value(valueField).toString());
    }
    // Item i and value i come from the same row. RefreshCheckedText and VN_SetCheckedValue pair
    // the two lists by that index.
    m_values = values;
    setVN_Items(items);
}

void TVnFiltreLangEdit::VN_ItemsYukle(platform::db::AbstractDataSet& rows, const QString& itemField,
                                      const QString& valueField)
{
    QStringList items;
    QStringList values;
    for (rows.first(); !rows.eof(); rows.next()) {
        items.append(rows.field(itemField)->asString());
        values.append(rows.field(valueField)->asString());
    }
    m_values = values;
    setVN_Items(items);
}

QString TVnFiltreLangEdit::VN_GetCheckedValue() const
{
    return m_checkedValues.join(u',');
}

void TVnFiltreLangEdit::VN_SetCheckedValue(const QString& text)
{
    // The check states live in the list rows, so the list has to exist before they can be set.
    createDropDown();
    const QList<int> checked = checkedIndexesFor(m_values, text);
    {
        // Without the blocker each changed row would emit itemChanged and run a full refresh. The
        // block ends before the single refresh below. With values 10, 20, 30 and the text "10,30",
        // rows 0 and 2 end up checked.
        const QSignalBlocker block(m_list);
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(checked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }
    RefreshCheckedText();
}

void TVnFiltreLangEdit::VN_CheckClearSelection()
{
    // Without a list no row can be checked, so there is nothing to clear.
    if (!m_list)
        return;
    {
        const QSignalBlocker block(m_list);
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(Qt::Unchecked);
    }
    RefreshCheckedText();
}

void TVnFiltreLangEdit::createDropDown()
{
    if (m_dropDown)
        return;
    m_dropDown = new TfmDropDown(this);
    m_dropDown->setAnimationResolution(1);
    m_dropDown->setFont(font());
    auto* layout = new QVBoxLayout(m_dropDown);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new QListWidget(m_dropDown);
    m_list->setObjectName(QStringLiteral("CheckListBox"));
    layout->addWidget(m_list);
    // Runs before the connect below, so filling the list does not trigger a refresh for each row.
    setVN_Items(m_items);
    connect(m_list, &QListWidget::itemChanged, this, [this] { RefreshCheckedText(); });
    // Decided once, when the drop-down is created; switching the animation on or off later neither
    // creates nor removes the timer.
    if (m_animationActive) {
        m_timer = new QTimer(this);
        m_timer->setInterval(100);
        connect(m_timer, &QTimer::timeout, this, [this] { scrollStep(); });
    }
}

void TVnFiltreLangEdit::ButtonClick()
{
    createDropDown();
    const QPoint anchor = mapToGlobal(QPoint(-2, height() - 2));
    m_list->setCurrentRow(0);
    const QFontMetrics fm(m_list->font());
    // The popup is at least as wide as the edit, unless the maximum is smaller. An edit of 120
    // pixels with a widest item of 200 gives 230, or 180 with a maximum of 180. A maximum of 0
    // means no limit.
    if (m_autoWidth) {
        int widest = 0;
        for (const QString& item : m_items)
            widest = std::max(widest, fm.horizontalAdvance(item));
        int w = std::max(width(), widest + 30);
        if (m_popupMaxWidth > 0)
            w = std::min(w, m_popupMaxWidth);
        m_dropDown->resize(w, m_dropDown->height());
    }
    if (m_autoHeight) {
        // Five items at a font height of 16 give 10 + 80 = 90 pixels before the limit.
        int h = 10 + fm.height() * static_cast<int>(m_items.size());
        if (m_popupMaxHeight > 0)
            h = std::min(h, m_popupMaxHeight);
        m_dropDown->resize(m_dropDown->width(), h);
    }
    // The list takes the focus once the drop-down shows; ShowDropDown returns when it closes.
    QTimer::singleShot(0, m_list, [list = m_list] { list->setFocus(); });
    m_dropDown->ShowDropDown(window(), anchor.x(), anchor.y(), -1, -1);
}

int TVnFiltreLangEdit::availableWidth() const
{
    return contentsRect().width() - ButtonWidht() - 10;
}

// Rebuilds the shown text and the checked values from the rows, so both follow list order, not the
// order of clicking.
void TVnFiltreLangEdit::RefreshCheckedText()
{
    QStringList shown;
    m_checkedValues.clear();
    if (m_list) {
        for (int i = 0; i < m_list->count(); ++i) {
            if (m_list->item(i)->checkState() != Qt::Checked)
                continue;
            shown.append(m_list->item(i)->text());
            // A checked row beyond the end of m_values is shown but adds no value to the filter.
            if (i < m_values.size())
                m_checkedValues.append(m_values[i]);
        }
    }
    m_displayText = shown.join(u',');
    setText(m_displayText);
    m_scrollStart = 1;
    if (m_timer) {
        const bool wide = QFontMetrics(m_list->font()).horizontalAdvance(m_displayText) > availableWidth();
        if (wide)
            m_timer->start();
        else
            m_timer->stop();
    }
    // Listeners are told only while the drop-down is open; values set from code with it closed
    // change the edit without a signal.
    if (m_dropDown && m_dropDown->isVisible())
        emit OnVN_ValuesChange(this);
}

// One timer tick moves the text by one character. Positions count from 1, hence the "- 1" in the
// mid calls.
void TVnFiltreLangEdit::scrollStep()
{
    const QFontMetrics fm(m_list->font());
    const int avail = availableWidth();
    // With the drop-down closed and the focus in the edit, the whole text is shown and the scroll
    // waits at its start; the timer keeps running.
    if (!m_dropDown->isVisible() && hasFocus()) {
        setText(m_displayText);
        m_scrollForward = true;
        m_scrollPos = 1;
        return;
    }
    // Once the tail fits, the text stands still while the position runs on to the end, which makes
    // a pause. If 4 of 8 equally wide characters fit, starts 2 to 4 are shown, 5 to 9 change
    // nothing, and the empty tail at 9 turns the direction.
    if (m_scrollForward) {
        ++m_scrollPos;
        const QString tail = m_displayText.mid(m_scrollPos - 1);
        if (fm.horizontalAdvance(tail) > avail) {
            setText(tail);
            m_scrollStart = m_scrollPos;
        }
        if (tail.isEmpty())
            m_scrollForward = false;
    } else {
        // On the way back the start moves left while the text up to the position is still too
        // wide; after that the whole text is shown until the position reaches 0.
        --m_scrollPos;
        if (m_scrollStart > 1 && fm.horizontalAdvance(m_displayText.left(m_scrollPos)) > avail) {
            --m_scrollStart;
            setText(m_displayText.mid(m_scrollStart - 1, m_scrollPos));
        } else {
            setText(m_displayText);
        }
        if (m_scrollPos <= 0)
            m_scrollForward = true;
    }
}

} // namespace kurs::components
