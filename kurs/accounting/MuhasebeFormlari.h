#pragma once
// Opens the money forms by their class names, as the student card and the
// main menu ask for them ("TK_OdemeF", "TK_TaksitF", ...).
#include <QString>

class QWidget;

namespace kurs::accounting {

// Shows the form modally over the parent; false when no such form is known.
bool MuhasebeFormuGoster(const QString& formAdi, QWidget* parent = nullptr);

// Whether a form of that name can be shown.
bool MuhasebeFormuVar(const QString& formAdi);

// Sets the hooks by which one money form opens another (core/Kancalar.h).
void MuhasebeKancalariniKur();
// Empties them again.
void MuhasebeKancalariniKaldir();

} // namespace kurs::accounting
