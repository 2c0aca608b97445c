#pragma once
// The row colours of the two balance lists, by the row's side word.
#include <optional>
#include <QColor>
#include <QString>

namespace kurs::accounting::balancereports {

// The account balance list (BAKIYETURU "ALACAK", "BORÇ", anything else).
QColor cariBakiyeZemini(const QString& bakiyeTuru);
QColor cariBakiyeYaziRengi(const QString& bakiyeTuru);

// The account/student report (BTR "Borç", "Alacak"); none: the window colour.
std::optional<QColor> cariOgrenciZemini(const QString& btr);

} // namespace kurs::accounting::balancereports
