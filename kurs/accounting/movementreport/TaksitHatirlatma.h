#pragma once
// The main form's instalment reminder after login: when the settings row asks
// for it, the unpaid debts due from today to today + the settings' days are
// listed, and the list is shown only when it found rows.
#include <QDate>

class QWidget;

namespace kurs::accounting::movementreport {

// Whether the settings row asks for the reminder, and its days.
struct HatirlatmaAyari {
    bool etkin = false;
    int gunOnce = 0;
};
// From D_Genel's settings row; off without one.
HatirlatmaAyari hatirlatmaAyari();

// Runs the reminder over the days from `bugun`; the unpaid-debts list comes
// up modally over the parent when it has rows. The report kind is restored on
// every path. True when the list was shown.
bool TaksitHatirlat(QWidget* parent, const QDate& bugun, int gunOnce);

} // namespace kurs::accounting::movementreport
