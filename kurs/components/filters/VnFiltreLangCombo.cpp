/*
 * Turns the chosen row of a combo box into a filter condition or its stored value, pairing item n
 * with entry n of the value list in the settings.
 */
#include "kurs/components/filters/VnFiltreLangCombo.h"

#include <QLabel>

namespace kurs::components {

TVnFiltreLangCombo::TVnFiltreLangCombo(QWidget* parent) : QComboBox(parent) {}

QString TVnFiltreLangCombo::GetTanim() const
{
    return QString::fromUtf8("Liste değerlerinden filtre koşulu üreten açılır kutu");
}

QString TVnFiltreLangCombo::GetFilterCode(const QString& fieldName, const QString& group) const
{
    const int index = currentIndex();
    return filtreLangComboKodu(m_ayar, index, index >= 0 ? itemText(index) : QString(), fieldName, group);
}

QString TVnFiltreLangCombo::GetValue() const
{
    const int index = currentIndex();
    if (index < 0 || index >= m_ayar.Values.size())
        return {};
    return m_ayar.Values[index];
}

void TVnFiltreLangCombo::SetValue(const QString& value, int defaultIndex)
{
    // A match past the last item counts as not found; a default index outside the items clears the
    // choice.
    const int found = m_ayar.Values.indexOf(value);
    if (found >= 0 && found < count())
        setCurrentIndex(found);
    else
        setCurrentIndex(defaultIndex >= 0 && defaultIndex < count() ? defaultIndex : -1);
}

} // namespace kurs::components
