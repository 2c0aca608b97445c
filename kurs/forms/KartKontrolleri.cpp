/*
 * Keeps a drop-down list in step with its data field, and refills typing combo boxes just before
 * they are used. Data changes come in through showField, which turns the stored value into a list
 * position; a user's pick goes back through choose. m_showing marks changes made by the code, so
 * that choose ignores them.
 */
#include "kurs/forms/KartKontrolleri.h"

#include <QSignalBlocker>

#include "platform/db/Field.h"

namespace kurs::forms {

TDBDegerListeComboBox::TDBDegerListeComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    m_link.onDataChange = [this] { showField(); };
    connect(this, &QComboBox::activated, this, &TDBDegerListeComboBox::choose);
}

void TDBDegerListeComboBox::setItems(const QStringList& adlar, const QStringList& degerler)
{
    m_degerler = degerler;
    m_showing = true;
    clear();
    addItems(adlar);
    m_showing = false;
    showField();
}

void TDBDegerListeComboBox::showField()
{
    const platform::db::Field* f = m_link.field();
    m_showing = true;
    // indexOf gives -1 for a value not in the list, so an unknown value shows an empty box, as
    // NULL does.
    setCurrentIndex(f && !f->isNull() ? int(m_degerler.indexOf(f->asString().trimmed())) : -1);
    m_showing = false;
}

void TDBDegerListeComboBox::choose(int index)
{
    platform::db::Field* f = m_link.field();
    if (m_showing || !f || index < 0)
        return;
    // If the data set will not go into edit mode, the box returns to the stored value.
    if (!m_link.isEditing() && !m_link.edit()) {
        showField();
        return;
    }
    m_link.field()->setAsString(m_degerler.value(index));
}

void TDBDoldurulanComboBox::yenidenDoldur()
{
    if (!Doldur)
        return;
    const QString metin = currentText();
    // Refilling can change the text, so signals are held back until the typed text is restored.
    const QSignalBlocker sessiz(this);
    Doldur(*this);
    setEditText(metin);
}

void TDBDoldurulanComboBox::showPopup()
{
    yenidenDoldur();
    TDBComboBox::showPopup();
}

void TDBDoldurulanComboBox::focusInEvent(QFocusEvent* event)
{
    yenidenDoldur();
    TDBComboBox::focusInEvent(event);
}

} // namespace kurs::forms
