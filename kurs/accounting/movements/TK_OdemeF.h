#pragma once
// The movement entry form " Hareket Girişi": one movement row of the student
// or account card that opened it, new ("Hareket Ekle", "Maaş Ekle", "Avans
// Ekle") or the card's current one ("Düzenle"). The cash box is chosen only
// for the types that take money through a box ("Nakit", "Kredi Kartı").
#include "kurs/accounting/movements/HareketKartiF.h"

namespace kurs::accounting {

class TK_OdemeF : public THareketKartiF, public kurs::data::OdemeFormu {
    Q_OBJECT
  public:
    explicit TK_OdemeF(QWidget* parent = nullptr);

    // The data layer tells on every scroll whether the date may be changed.
    void islemTarihiDuzenlenebilir(bool evet) override;
    // The type rule: the box group only for "Nakit" and "Kredi Kartı", its
    // caption naming the type. A box stored on the row stays in KASA_ADI.
    void DBComboBox1Change();

  protected:
    void FormShow() override;
};

} // namespace kurs::accounting
