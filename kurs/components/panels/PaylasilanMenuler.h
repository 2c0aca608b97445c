#pragma once
// The main form's three shared popups, attached by the forms to their own
// controls: the grid popup to every data grid, the custom report popup to the
// "Özel Rapor" buttons, the print popup to the print buttons of report
// places. The forms sit below the main form, so they call these routines and
// the main form installs what they do; before it does, they do nothing.
#include <functional>
#include <QString>
#include <QToolButton>
#include <QVariant>

namespace kurs::components {

class TVNRXDBGrid;

// The property of a print button that holds its report place (form name, "_"
// and button name); the print popup reads the place from the button that
// dropped it down.
inline constexpr const char* kRaporYeriOzelligi = "RaporYeri";
// The property of a print button that holds the title of what it prints (a
// list's own title); the print popup hands it to the report it runs, whose
// report-title items print it.
inline constexpr const char* kRaporBasligiOzelligi = "RaporBasligi";

// YazdirAc drops the print popup at once under its button (one that checks
// and prepares on its own click before the popup opens).
enum class PaylasilanMenu { Izgara, OzelRapor, Yazdir, YazdirAc };

using MenuBaglamaRutini = std::function<void(PaylasilanMenu menu, QWidget* kontrol)>;

inline MenuBaglamaRutini& menuBaglamaRutini()
{
    static MenuBaglamaRutini rutin;
    return rutin;
}

// Installs the routine (empty: none); returns the previous one.
inline MenuBaglamaRutini setMenuBaglamaRutini(MenuBaglamaRutini rutin)
{
    std::swap(menuBaglamaRutini(), rutin);
    return rutin;
}

inline void menuBagla(PaylasilanMenu menu, QWidget* kontrol)
{
    if (kontrol && menuBaglamaRutini())
        menuBaglamaRutini()(menu, kontrol);
}

// Every data grid of the program gets the grid popup through this routine.
inline void IzgaraMenusuBagla(QWidget* grid)
{
    menuBagla(PaylasilanMenu::Izgara, grid);
}

inline void OzelRaporMenusuBagla(QToolButton* dugme)
{
    menuBagla(PaylasilanMenu::OzelRapor, dugme);
}

// A print button of a report place; without a place the form's name, "_" and
// the button's name are taken when the popup opens.
inline void YazdirMenusuBagla(QToolButton* dugme, const QString& raporYeri = {})
{
    if (dugme && !raporYeri.isEmpty())
        dugme->setProperty(kRaporYeriOzelligi, raporYeri);
    menuBagla(PaylasilanMenu::Yazdir, dugme);
}

// The title the button's prints go under (empty: the design's own).
inline void RaporBasligiVer(QAbstractButton* dugme, const QString& baslik)
{
    if (dugme)
        dugme->setProperty(kRaporBasligiOzelligi, baslik);
}

// Drops the print popup now under the button, for the report place.
inline void YazdirMenusunuAc(QAbstractButton* dugme, const QString& raporYeri)
{
    if (dugme && !raporYeri.isEmpty())
        dugme->setProperty(kRaporYeriOzelligi, raporYeri);
    menuBagla(PaylasilanMenu::YazdirAc, dugme);
}

} // namespace kurs::components
