#pragma once
// The student lists of the attendance forms show each student's state of the
// day in their "Devam Durumu" column, and the hint under the forms says a
// double click on it or Space changes the active student's state. There both
// change the student's current attendance row (the grid beneath) instead of
// opening the card; a double click elsewhere still opens it.
#include <functional>

class QObject;

namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::attendance {

// durumDegistir changes the current row of the attendance grid with its
// "Devam Durumu" column selected; kartiAc opens the active student's card.
// The form's own double-click connections on the student list are replaced.
void OgrenciDurumSutununuBagla(QObject* form, kurs::components::TVNRXDBGrid* ogrenciler, kurs::components::TVNRXDBGrid* devam,
                               std::function<void()> kartiAc, std::function<void()> durumDegistir);

} // namespace kurs::attendance
