#pragma once
// The stock item form "Yeni Kalem Girişi": opens on a new, empty item of
// D_Genel.Stok_Ds and can browse, edit and delete the items as well. The
// stock search dialog shows it for its new-item button.
#include "kurs/forms/KayitKartiF.h"

namespace kurs::components {
class TDBCalcEdit;
class TDBComboBox;
class TDBEdit;
class TDBText;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::accounting::stock {

class TK_StokF : public kurs::forms::TKayitKartiF {
    Q_OBJECT
  public:
    explicit TK_StokF(QWidget* parent = nullptr);
    ~TK_StokF() override;

    kurs::components::TDBEdit* DBEdit1;             // "Kalem Adı"
    kurs::components::TDBText* DBText1;             // "Kalem Kodu"
    kurs::components::TDBEdit* DBEdit2;             // "Kdv Oranı %"
    kurs::components::TDBComboBox* RxDBComboBox3;   // "Birimi"
    kurs::components::TDBCalcEdit* RxDBCalcBrFiyat; // "Satiş Fiyatı"
    kurs::components::TVNRXDBGrid* DBGrid1;         // every item

    // The first showing: money formats, the items open, a new item started.
    void FormShow();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool m_gosterildi = false;
};

// The form while it is open; null otherwise.
extern TK_StokF* K_StokF;

} // namespace kurs::accounting::stock
