#pragma once
// The attendance grid of the two attendance lists: its columns, the status
// cycle on "Devam Durumu" (double click or Space) and its keys (Enter moves
// right past the columns nobody types into; the down arrow on the last row
// never appends an empty row). Both lists work on the shared attendance data
// set, so one copy serves both.
namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::attendance {

// The columns in order; the lesson list shows the student's number and name first.
void DevamSutunlariniKur(kurs::components::TVNRXDBGrid* grid, bool ogrenciSutunlari);

// The current row's next status, posted at once; only on "Devam Durumu" of a
// listed row. Returns whether a row was changed.
bool DevamDurumunuDegistir(kurs::components::TVNRXDBGrid* grid);

// Enter: the next column a user types into, stopping at the last.
void DevamSonrakiSutun(kurs::components::TVNRXDBGrid* grid);

// A key pressed in the grid; true when it was taken (Space, Enter, the down
// arrow on the last row).
bool DevamIzgaraTusu(kurs::components::TVNRXDBGrid* grid, int tus);

} // namespace kurs::attendance
