#pragma once
// "Taksit Ödeme": pays the instalment the student card's movement grid shows,
// whole, in part (the rest becomes a new instalment) or with an excess that
// lowers another open instalment or stays as a credit; then offers the
// collection receipt.
#include <memory>

#include "platform/ui/BaseDialog.h"

class QGroupBox;
class QComboBox;

namespace platform::db {
class DataSet;
class DataSource;
} // namespace platform::db

namespace kurs::components {
class TParaEdit;
class TVnDateEdit;
class TVnWinButton;
class TVNRXDBGrid;
} // namespace kurs::components

namespace kurs::accounting {

class TKasaComboBox;
struct IslemTuruKasasi;

class TK_TaksitOdemeF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_TaksitOdemeF(QWidget* parent = nullptr);
    ~TK_TaksitOdemeF() override;

    // "Öde": the payment of the current row of D_Genel.Odeme_Ds.
    void RxSpeedButton1Click();

    kurs::components::TParaEdit* CalcEditOdemeTutari;
    QComboBox* ComboBox1;
    QGroupBox* GroupKASA;
    TKasaComboBox* ComboKASA;
    kurs::components::TVnDateEdit* DateIslemTarihi;
    QGroupBox* GroupBox1;
    kurs::components::TParaEdit* RxCalcEdit2;
    kurs::components::TVnDateEdit* DateEditTARIH1;
    kurs::components::TVnWinButton* Button1;
    kurs::components::TVnWinButton* Button2;

    // The excess panel, shown alone in a dialog of its own.
    QWidget* PanelFAZLAODEME;
    kurs::components::TVNRXDBGrid* VNRXDBGrid1;
    kurs::components::TVnWinButton* VnSpeedButton1;
    kurs::components::TVnWinButton* VnSpeedButton2;
    platform::db::DataSet* Taksitler_Q;

    // The excess choice: taken off the chosen instalment, or kept as a credit.
    bool SecilenTaksittenDus = false;
    bool AlacakOlarakKaydet = false;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* fazlaOdemePaneli();
    void kalaniHesapla();
    // Offers the open instalments that can take the excess; false when there are none.
    bool fazlaOdemeSor(double fazla, qint64 ogrenciKodu, qint64 odemeKodu);
    void makbuzSor(qint64 odemeKodu);

    std::unique_ptr<IslemTuruKasasi> m_tur;
    platform::db::DataSource* m_taksitlerKaynagi;
    double m_taksitTutari = 0;
};

// The form while it is shown; null otherwise.
extern TK_TaksitOdemeF* K_TaksitOdemeF;

} // namespace kurs::accounting
