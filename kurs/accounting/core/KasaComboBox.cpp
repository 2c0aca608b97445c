#include "kurs/accounting/core/KasaComboBox.h"

#include <QFocusEvent>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/data/modules/D_Genel.h"

namespace kurs::accounting {

TKasaComboBox::TKasaComboBox(QWidget* parent) : QComboBox(parent) {}

QStringList TKasaComboBox::adlar() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        l << itemText(i);
    return l;
}

void TKasaComboBox::doldur()
{
    if (!kurs::data::D_Genel)
        return;
    const QStringList yeni = KasaAdlari(*kurs::data::D_Genel);
    // An unchanged list is left as it is: clearing it would drop a row the
    // popup is just handing over.
    if (yeni == adlar())
        return;
    const QString secili = currentIndex() < 0 ? QString() : currentText();
    const QSignalBlocker sessiz(this);
    clear();
    addItems(yeni);
    setCurrentIndex(secili.isEmpty() ? -1 : findText(secili));
}

void TKasaComboBox::showPopup()
{
    doldur();
    QComboBox::showPopup();
}

void TKasaComboBox::focusInEvent(QFocusEvent* event)
{
    // The focus comes back from the popup before the picked row is applied;
    // the list was read when it dropped down.
    if (event->reason() != Qt::PopupFocusReason)
        doldur();
    QComboBox::focusInEvent(event);
}

} // namespace kurs::accounting
