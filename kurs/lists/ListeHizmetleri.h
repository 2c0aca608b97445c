#pragma once
// What the list forms take from the main form. The main form sits above the
// list forms, so it installs these routines at start-up and clears them at its
// end; a routine left empty does nothing (the grid keeps its design layout, a
// combo its items, and a print shows nothing).
#include <functional>
#include <QString>

class QComboBox;

namespace kurs::components {
class TVNRXDBGrid;
}

namespace kurs::lists {

struct ListeHizmetleri {
    // Keeps the grid's design layout and loads the user's layout (RaporGridSakla).
    std::function<void(kurs::components::TVNRXDBGrid* grid)> izgaraYerlesiminiYukle;
    // Saves the user's layout after the columns were customised (RaporGridKaydet).
    std::function<void(kurs::components::TVNRXDBGrid* grid)> izgaraYerlesiminiKaydet;
    // Fills a combo with the look-up names of one kind (ComboAktar).
    std::function<void(QComboBox* combo, const QString& tur)> comboAktar;
    // Runs a custom report file with its left and top offsets and previews it.
    std::function<void(const QString& raporDosyasi, int sol, int ust)> ozelRaporYukle;
    // The custom report settings form, modal.
    std::function<void()> ozelRaporAyarlari;
};

// The routines of the running program; tests and the main form set them.
ListeHizmetleri& listeHizmetleri();

} // namespace kurs::lists
