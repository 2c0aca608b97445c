#pragma once
// The numbers the settings row shows (CRNO, FTNO) next to the generators that
// give them. The row is shared by every desk, so a counter is written in a
// short unit of work of its own, never inside a user's save.
#include <QString>

namespace kurs::data {

class TD_Genel;

// What a counter column holds: FTNO the last invoice number drawn, CRNO the
// next student number to give.
bool AyarSayaciSonVerileniTutar(const QString& kolon);
// The next number to give, as the settings form shows it, from the column's value.
double AyarSayacindakiHazirNumara(const QString& kolon, double deger);

// Writes the settings row's counter column from the generator's value (as
// AyarSayaciSonVerileniTutar tells), in a transaction of its own committed at once. Another desk
// writing the row at the same moment is waited out with a few tries; a
// counter that still cannot be written stays as it was (the generator, not
// the column, is what numbers are drawn from), so a save never fails for it.
// The module's settings row then shows the counter.
void AyarSayaciniYaz(TD_Genel& m, const QString& kolon, const QString& generator);

} // namespace kurs::data
