#pragma once
// The boxes of the notes, through the dialog presenter.
namespace kurs::notes {

// "Not Dosyası bulunamadı. Silinmiş olabilir!.." under "Dikkat".
void notDosyasiYokMesaji();

} // namespace kurs::notes
