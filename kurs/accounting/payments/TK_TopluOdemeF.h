#pragma once
// "Toplu Ödeme": one amount spread over the student's open instalments in the
// card's list order; the rest of a partly paid instalment becomes a new one.
#include <memory>

#include "platform/ui/BaseDialog.h"

class QGroupBox;
class QComboBox;

namespace platform::db {
class MemoryTable;
}

namespace kurs::components {
class TParaEdit;
class TVnDateEdit;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {

class TKasaComboBox;
struct IslemTuruKasasi;

class TK_TopluOdemeF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_TopluOdemeF(QWidget* parent = nullptr);
    ~TK_TopluOdemeF() override;

    // "Öde".
    void Button1Click();

    kurs::components::TParaEdit* CalcEditOdemeTutari;
    QComboBox* ComboBox1;
    QGroupBox* GroupKASA;
    TKasaComboBox* ComboKASA;
    QGroupBox* GroupBox1;
    kurs::components::TVnDateEdit* DateEditTARIH1;
    kurs::components::TVnWinButton* Button1;
    kurs::components::TVnWinButton* Button2;
    // The instalments being paid: BLODEMEKODU, TUTAR.
    platform::db::MemoryTable* Rx_Taksit;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    std::unique_ptr<IslemTuruKasasi> m_tur;
};

// The form while it is shown; null otherwise.
extern TK_TopluOdemeF* K_TopluOdemeF;

} // namespace kurs::accounting
