#pragma once
// The account search dialog " Cari Arama": an account found by a part of its
// name, surname or group, and chosen.
#include <array>

#include "kurs/accounting/accounts/CariSorgulari.h"
#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;

namespace kurs::components {
class TVNFormHeader;
class TVNRXDBGrid;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {

class TA_CariAraF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TA_CariAraF(QWidget* parent = nullptr);
    ~TA_CariAraF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLineEdit* Edit2;
    std::array<QRadioButton*, 3> RadioButtons{}; // "Ad", "Soyad", "Grubu"
    kurs::components::TVnWinButton* BtnFiltrele;  // "Filtrele" (F2)
    kurs::components::TVnWinButton* BtnVarsayilan; // "..."
    kurs::components::TVNRXDBGrid* DBGrid1;
    kurs::components::TVnWinButton* BtnTamam;
    kurs::components::TVnWinButton* BtnVazgec;
    QStatusBar* StatusBar1;
    QLabel* StatusKayitSayisi; // the second panel

    CariAramaKriteri kriter() const;
    // "Filtrele": the search data set reopened on the chosen criterion.
    void Filtrele();
    // "Tamam", Enter, a double click: chosen when rows are listed.
    void Sec();
    // "...": nothing is kept at close and the kept choice is deleted.
    void VarsayilanlaraDon();

    static QString ayarDosyasi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;

  private:
    void FormShow();
    bool satirdaGez(int tus);
    bool m_saklama = true;
    bool m_gosterildi = false;
};

// The dialog while it is open; null otherwise.
extern TA_CariAraF* A_CariAraF;

// Shows the search modally; true when an account was chosen (it stands
// current in D_Genel->CariAra_Ds).
bool CariAra(QWidget* parent);

} // namespace kurs::accounting
