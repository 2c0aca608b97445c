/*
 * Tells from one key press whether a line edit must refuse it.
 */
#include "kurs/accounting/invoices/SatirTuslari.h"

#include <QKeyEvent>

namespace kurs::accounting {

bool SatirTusuReddedilir(const QKeyEvent& tus)
{
    switch (tus.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Control combinations pass, so copy and paste keep working; otherwise one character outside 0
    // to 9 refuses the press.
    const QString metin = tus.text();
    if (metin.isEmpty() || (tus.modifiers() & Qt::ControlModifier))
        return false;
    for (const QChar c : metin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return true;
    return false;
}

} // namespace kurs::accounting
