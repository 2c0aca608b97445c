#pragma once
// The stock search dialog "Kalem Ara": the only way to pick an item for an
// invoice line. The chosen item is the current row of D_Genel.StokAra_Q;
// KalemSecimSonucu and AramaSecildi tell the opener how the dialog ended.
#include <array>

#include "kurs/accounting/stock/StokAramaSorgusu.h"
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

namespace kurs::accounting::stock {

class TA_StokAraF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TA_StokAraF(QWidget* parent = nullptr);
    ~TA_StokAraF() override;

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLineEdit* EditArama;
    QRadioButton* RadioKalAdi;  // "Kalem Adı"
    QRadioButton* RadioKalKodu; // "Kalem Kodu"
    QRadioButton* RadioBirimi;  // "Birimi"
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    kurs::components::TVnWinButton* BtnFiltrele;  // "Filtrele" (F2)
    kurs::components::TVnWinButton* BtnTamam;     // "Tamam" (Enter)
    kurs::components::TVnWinButton* BtnKapat;     // "Kapat" (Esc)
    kurs::components::TVnWinButton* BtnYeni;      // "Yeni Kayıt"
    kurs::components::TVnWinButton* VnWinButton4; // "..."
    QStatusBar* StatusBar1;
    QLabel* StatusKayitSayisi; // the second status panel

    // The choices of the moment.
    StokAramaSecimi secim() const;

    void FormShow();
    // F2, "Filtrele": the list again on the search text.
    void FiltreleExecute();
    // Enter, "Tamam", a double-click on the list: the current row is chosen.
    void TamamExecute();
    // Esc, "Kapat".
    void KapatExecute();
    // The new-item form, then the search again so the new item is listed.
    void BtnYeniClick();
    // "...": the choices are not kept at this closing and the kept ones are deleted.
    void VnWinButton4Click();

    // The file of the kept choices.
    static QString ayarDosyasi();

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    std::array<QRadioButton*, 3> radyolar() const { return {RadioKalAdi, RadioKalKodu, RadioBirimi}; }
    void secimleriYukle();
    void secimleriSakla() const;
    bool m_saklama = true;
    bool m_gosterildi = false;
};

// The dialog while it is open; null otherwise.
extern TA_StokAraF* A_StokAraF;

// Shows the dialog modally; true when an item was chosen (D_Genel.StokAra_Q
// stands on it).
bool StokAra(QWidget* parent);

} // namespace kurs::accounting::stock
