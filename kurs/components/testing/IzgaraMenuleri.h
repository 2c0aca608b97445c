#pragma once
// Records the grids that are given the shared grid popup while it lives, so
// that a form's test can find the data grids left without it.
#include <QList>
#include <QPointer>
#include <QStringList>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/PaylasilanMenuler.h"

namespace kurs::components::testing {

class IzgaraMenuleri {
  public:
    IzgaraMenuleri()
    {
        m_onceki = setMenuBaglamaRutini([this](PaylasilanMenu menu, QWidget* kontrol) {
            if (menu == PaylasilanMenu::Izgara)
                m_izgaralar << kontrol;
        });
    }
    ~IzgaraMenuleri() { setMenuBaglamaRutini(m_onceki); }
    IzgaraMenuleri(const IzgaraMenuleri&) = delete;
    IzgaraMenuleri& operator=(const IzgaraMenuleri&) = delete;

    // The names of the form's data grids that were not given the popup.
    QStringList menusuzler(const QWidget& form) const
    {
        QStringList out;
        for (const TVNRXDBGrid* grid : form.findChildren<TVNRXDBGrid*>())
            if (!verildi(grid))
                out << grid->objectName();
        return out;
    }

  private:
    bool verildi(const QWidget* grid) const
    {
        for (const QPointer<QWidget>& verilen : m_izgaralar)
            if (verilen.data() == grid)
                return true;
        return false;
    }

    MenuBaglamaRutini m_onceki;
    QList<QPointer<QWidget>> m_izgaralar;
};

} // namespace kurs::components::testing
