#include "kurs/accounting/core/KasaComboBox.h"

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/data/modules/D_Genel.h"

namespace kurs::accounting {

TKasaComboBox::TKasaComboBox(QWidget* parent) : QComboBox(parent) {}

void TKasaComboBox::doldur()
{
    if (!kurs::data::D_Genel)
        return;
    const QString secili = currentText();
    const QSignalBlocker sessiz(this);
    clear();
    addItems(KasaAdlari(*kurs::data::D_Genel));
    setCurrentIndex(secili.isEmpty() ? -1 : findText(secili));
}

void TKasaComboBox::showPopup()
{
    doldur();
    QComboBox::showPopup();
}

void TKasaComboBox::focusInEvent(QFocusEvent* event)
{
    doldur();
    QComboBox::focusInEvent(event);
}

} // namespace kurs::accounting
