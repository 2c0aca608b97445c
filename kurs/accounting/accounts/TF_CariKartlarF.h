#pragma once
// The account card list "Cari Kart Arama": accounts found by key range,
// names, group, special code and the users who wrote them, the account card
// opened on the chosen one, and the list printed.
#include <QString>

#include "kurs/accounting/accounts/CariSorgulari.h"
#include "kurs/lists/ListeFormu.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace kurs::accounting {

class TF_CariKartlarF : public kurs::lists::TListeFormu {
    Q_OBJECT
  public:
    explicit TF_CariKartlarF(QWidget* parent = nullptr);
    ~TF_CariKartlarF() override;

    QToolButton* ToolButtonKartAc;
    QLineEdit* EditBLCRKODU1;
    QLineEdit* EditBLCRKODU2;
    QLineEdit* EditAdi;
    QLineEdit* EditSoyadi;
    QComboBox* ComboBoxGrup;
    QLineEdit* EditTicUnvan;
    QLineEdit* EditOzelKod;
    QGroupBox* RadioGroupSIRA;
    QButtonGroup* SiraSecimi;
    QCheckBox* CheckBoxSira;
    QWidget* TabSheetYetkili;
    QComboBox* ComboKAYDEDEN;
    QComboBox* ComboDUZENLEYEN;

    // The filter values as the controls stand.
    CariListeFiltresi filtre() const;
    QStringList sorguSatirlari() const override;
    void Temizle() override;
    void KartiAc() override;
    void YazdirClick() override;
    void YazdirKisayolu() override;

  protected:
    void FormShow() override;
    void izgaraOzellestirildi() override;
    void kapanirken() override;

  private:
    bool yoneticiMi() const;
};

// The form while it is open; null otherwise.
extern TF_CariKartlarF* F_CariKartlarF;

} // namespace kurs::accounting
