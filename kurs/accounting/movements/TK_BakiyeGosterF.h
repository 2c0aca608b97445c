#pragma once
// The balance breakdown " Bakiye Dökümü": the instalment and general
// balances and the invoice follow-up of the balance summary BakiyeOzeti,
// which the opening card has just worked out. Opened over the student card it
// shows all three groups; over another card (an account) only "Genel".
#include "platform/ui/BaseDialog.h"

class QGroupBox;
class QLabel;

namespace kurs::components {
class TVNFormHeader;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::accounting {

class TK_BakiyeGosterF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_BakiyeGosterF(QWidget* parent = nullptr);

    kurs::components::TVNFormHeader* VNFormHeader1;
    QGroupBox* GroupTaksit;
    QLabel* LabelTaksitBorc;
    QLabel* LabelTaksitAlacak;
    QLabel* LabelTaksitBakiye;
    QLabel* LabelTaksitBTR;
    QGroupBox* GroupGenel;
    QLabel* LabelGenelBorc;
    QLabel* LabelGenelAlacak;
    QLabel* LabelGenelBakiye;
    QLabel* LabelGenelBTR;
    QGroupBox* GroupFatura;
    QLabel* LabelFaturayaTabiBorc;
    QLabel* LabelFaturasiKesilen;
    QLabel* LabelFaturaKesilmesiGereken;
    kurs::components::TVnWinButton* BitBtn1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
};

} // namespace kurs::accounting
