#pragma once
// The cash-box cards "Kasa Kartları": the boxes of KASA as a list on the
// left and the current box's edits on the right, and the transfer of every
// movement of one box to another ("Tüm Hareketleri Aktar"), the way round
// for a box that movements use and that may therefore be neither renamed
// nor deleted.
#include <functional>
#include <QComboBox>

#include "kurs/forms/KayitKartiF.h"

namespace platform::db {
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBText;
class TVNRXDBGrid;
class TVnSpeedButton;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {

// A fixed list that fills itself as it drops down.
class TKasaListesi : public QComboBox {
  public:
    explicit TKasaListesi(QWidget* parent = nullptr) : QComboBox(parent) {}
    std::function<void()> OnDropDown;
    void showPopup() override;
};

class TK_KasaTanF : public kurs::forms::TKayitKartiF {
    Q_OBJECT
  public:
    explicit TK_KasaTanF(QWidget* parent = nullptr);
    ~TK_KasaTanF() override;

    kurs::components::TVNRXDBGrid* VNRXDBGrid1; // the list of the boxes
    kurs::components::TDBEdit* DBEditKASA_ADI;
    kurs::components::TDBText* DBTextBLKODU;
    kurs::components::TDBEdit* DBEditYETKILI;
    kurs::components::TDBMemo* DBMemoACIKLAMA;
    kurs::components::TDBDateEdit* DBDateEditKAYIT_TARIHI;
    kurs::components::TVnWinButton* ToolButton3;

    // The transfer panel, shown alone in a dialog.
    QWidget* PanUpdate;
    TKasaListesi* ComboKasaEski;
    TKasaListesi* ComboKasaYeni;
    kurs::components::TVNRXDBGrid* VNRXDBGrid2; // " Kullanılan Kasa Tanımları" on Kasalar_Q
    kurs::components::TVnSpeedButton* VnSpeedButton1;
    kurs::components::TVnSpeedButton* VnSpeedButton2;
    platform::db::DataSet* Kasalar_Q;
    platform::db::DataSource* Kasalar_S;

    // "Tüm Hareketleri Aktar": the current box as the source, the used names
    // in the grid, the panel in its dialog.
    void ToolButton3Click();
    // "Kasa Aktarım İşlemini Başlat".
    void VnSpeedButton1Click();
    // The lists as they drop down: the boxes movements name, the defined boxes.
    void ComboKasaEskiDropDown();
    void ComboKasaYeniDropDown();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* kartAlani();
    QWidget* aktarimPaneli();
    void ListeCiftTiklandi();
    void KasalarCiftTiklandi();
    void KasalariAc();
};

// The form while it is open; null otherwise.
extern TK_KasaTanF* K_KasaTanF;

// Opens the cash-box cards modally.
int KasaTanimAc(QWidget* parent);

} // namespace kurs::accounting
