#pragma once
// The account groups " Cari Grup Kayıt": the groups of CARIGRUP in a grid
// and the current group's name and description.
#include <QString>

#include "kurs/forms/KayitKartiF.h"

namespace kurs::components {
class TDBEdit;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::accounting {

// The name the account card hands over for a new group; empty: none.
extern QString YeniGrupAdi;

class TK_CariGrupF : public kurs::forms::TKayitKartiF {
    Q_OBJECT
  public:
    explicit TK_CariGrupF(QWidget* parent = nullptr);
    ~TK_CariGrupF() override;

    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    kurs::components::TDBEdit* DBEditGRUPADI;
    kurs::components::TDBEdit* DBEditACIKLAMA;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    bool m_gosterildi = false;
};

// The form while it is open; null otherwise.
extern TK_CariGrupF* K_CariGrupF;

} // namespace kurs::accounting
