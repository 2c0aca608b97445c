/*
 * Keeps a fixed list and one field in step: a data change on the link selects the item matching
 * the stored text, and a user's pick writes that item's text into the field.
 */
#include "kurs/components/edits/DBListComboBox.h"

#include "platform/db/Field.h"
#include "platform/text/TurkishCase.h"

namespace kurs::components {

int itemIndexOfText(const QStringList& items, const QString& text)
{
    // Letter case by the Turkish rules: "Sıfır" is "SIFIR".
    const QString aranan = platform::text::turkishUpper(text);
    // The first match wins: with "Açık" before "AÇIK", a stored "AÇIK" gives 0.
    for (int i = 0; i < items.size(); ++i)
        if (platform::text::turkishUpper(items[i]) == aranan)
            return i;
    return -1;
}

TDBListComboBox::TDBListComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    m_link.onDataChange = [this] { showField(); };
    connect(this, &QComboBox::activated, this, &TDBListComboBox::choose);
}

void TDBListComboBox::setItems(const QStringList& items)
{
    m_items = items;
    m_showing = true;
    clear();
    addItems(items);
    m_showing = false;
    showField();
}

void TDBListComboBox::showField()
{
    const platform::db::Field* f = m_link.field();
    m_showing = true;
    setCurrentIndex(f ? itemIndexOfText(m_items, f->asString()) : -1);
    m_showing = false;
}

void TDBListComboBox::choose(int index)
{
    platform::db::Field* f = m_link.field();
    if (m_showing || !f || index < 0)
        return;
    // Entering edit shows the stored text again; the choice is written after.
    if (!m_link.isEditing() && !m_link.edit()) {
        showField();
        return;
    }
    // The text comes from index, not from the box's current item, which entering edit may have put
    // back to the stored one.
    m_link.field()->setAsString(m_items.value(index));
}

} // namespace kurs::components
