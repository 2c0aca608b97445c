#pragma once
// The keys the invoice line edits take: quantities, prices and rates are
// typed as whole numbers, so a character other than a digit is refused;
// Backspace, Enter and the keys that type nothing pass.
class QKeyEvent;

namespace kurs::accounting {

bool SatirTusuReddedilir(const QKeyEvent& tus);

} // namespace kurs::accounting
