/*
 * Picks row colours by exact, case-sensitive match of the side word, so "BORÇ" and "Borç" are
 * different inputs.
 */
#include "kurs/accounting/balancereports/BakiyeRenkleri.h"

namespace kurs::accounting::balancereports {

QColor cariBakiyeZemini(const QString& bakiyeTuru)
{
    if (bakiyeTuru == u"ALACAK")
        return QColor(242, 245, 180);
    if (bakiyeTuru == u"BORÇ")
        return QColor(253, 200, 210);
    return QColor(174, 255, 215);
}

QColor cariBakiyeYaziRengi(const QString& bakiyeTuru)
{
    if (bakiyeTuru == u"ALACAK")
        return QColor(Qt::darkGreen);
    if (bakiyeTuru == u"BORÇ")
        return QColor(Qt::red);
    return QColor(Qt::blue);
}

// The palette does not carry over from the account list: (242, 245, 180) marks credit there but
// debit here.
std::optional<QColor> cariOgrenciZemini(const QString& btr)
{
    if (btr == u"Borç")
        return QColor(242, 245, 180);
    if (btr == u"Alacak")
        return QColor(174, 255, 215);
    return std::nullopt;
}

} // namespace kurs::accounting::balancereports
