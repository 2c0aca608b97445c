#pragma once
// The boxes of the notes, through the dialog presenter.
#include <QString>

namespace kurs::notes {

// A warning box under "Dikkat".
void notDikkatMesaji(const QString& metin);
// "Not Dosyası bulunamadı. Silinmiş olabilir!.." under "Dikkat".
void notDosyasiYokMesaji();

} // namespace kurs::notes
