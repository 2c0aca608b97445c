#pragma once
// The account card "Cari Kartlar": an account of CARI with its data on
// "Genel Bilgiler" and its movements on "Cari Hareketleri", the movement
// entry in its modes, the balance, the group check against CARIGRUP and the
// search dialog on F5.
#include <functional>
#include <QList>

#include "kurs/components/edits/DBKontroller.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/forms/KayitKartiF.h"

class QLabel;
class QWidget;

namespace kurs::components {
class TDBDateEdit;
class TDBEdit;
class TDBText;
struct TGridCellParams;
class TVNRXDBGrid;
class TVnSpeedButton;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {

inline const QString kCariKaydiTamamla = QStringLiteral("Öncelikle cari kaydını tamamlayınız");
inline const QString kGrupBulunamadi = QStringLiteral("Böyle bir grup bulunamadı. Yenisi kaydedilsin mi?");
inline const QString kCariBulunamadi = QStringLiteral("Seçilen cari kart bulunamadı...");

// The group combo, which tells when the focus leaves it (after it wrote
// what was typed into the field).
class TCariGrupKutusu : public kurs::components::TDBComboBox {
    Q_OBJECT
  public:
    using TDBComboBox::TDBComboBox;
    std::function<void()> OnExit;

  protected:
    void focusOutEvent(QFocusEvent* event) override;
};

class TK_CariF : public kurs::forms::TKayitKartiF, public kurs::data::CariKarti {
    Q_OBJECT
  public:
    explicit TK_CariF(QWidget* parent = nullptr);
    ~TK_CariF() override;

    kurs::components::TDBText* DBTextADISOYADI;
    kurs::components::TDBText* DBTextBLCRKODU;
    QLabel* LabelKaydeden;
    kurs::components::TDBText* DBTextKAYDEDEN;
    QLabel* LabelDuzenleyen;
    kurs::components::TDBText* DBTextDUZENLEYEN;
    QWidget* TabGenel;     // "Genel Bilgiler"
    QWidget* TabHareketler; // "Cari Hareketleri"
    TCariGrupKutusu* DBComboBox1; // GRUBU
    kurs::components::TVnSpeedButton* SpeedButton1; // "?"
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;     // the movements
    kurs::components::TVnWinButton* BtnDuzenle;
    kurs::components::TVnWinButton* BtnSil;
    kurs::components::TVnWinButton* BitBtn7; // "Bakiye Göster"
    kurs::components::TVnWinButton* BtnMaasEkle;
    kurs::components::TVnWinButton* BtnAvansEkle;
    kurs::components::TVnWinButton* BtnHareketEkle;

    // The movement buttons.
    void HareketEkleClick();
    void MaasEkleClick();
    void AvansEkleClick();
    void DuzenleClick();
    void SilClick();
    // "Bakiye Göster".
    void BitBtn7Click();
    // The general balance of the listed movements into BakiyeOzeti.
    void BakiyeHesapla();
    // "Ara" and F5.
    void ToolButton1Click();
    // The group check.
    void DBComboBox1Exit();
    // "?": the group form, then the list and the check again.
    void SpeedButton1Click();
    // The group names into the combo.
    void GrupListesiniDoldur();

    // What the account rules ask before a post.
    void grupSecildi() override;

    void KayitBulClick() override { ToolButton1Click(); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* genelSayfasi();
    QWidget* hareketSayfasi();
    void FormShow();
    void hareketFormu(bool* mod);
    static void HareketRengi(kurs::components::TVNRXDBGrid& grid, kurs::components::TGridCellParams& hucre);
    bool m_gosterildi = false;
    bool m_grupDenetiminde = false;
};

// The card while it is open; null otherwise.
extern TK_CariF* K_CariF;

// Whether a group row has exactly the name (letter case counts).
bool CariGrubuVarMi(const QString& grupAdi);

} // namespace kurs::accounting
