#pragma once
// The columns a list form gives its grid, written as tables of field names
// and captions, and the student's own columns that the student lists show.
#include <QList>

namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::lists {

struct SutunTanimi {
    const char* alan;
    const char* baslik; // UTF-8
};

// The grid's columns are these, in this order.
void sutunlariYaz(kurs::components::TVNRXDBGrid* grid, const QList<SutunTanimi>& sutunlar);
// These after the grid's columns.
void sutunlariEkle(kurs::components::TVNRXDBGrid* grid, const QList<SutunTanimi>& sutunlar);

// From the student's number to the key: contact, school, family, special
// codes and the registration date, under the lists' short captions.
QList<SutunTanimi> ogrenciBilgiSutunlari();

} // namespace kurs::lists
