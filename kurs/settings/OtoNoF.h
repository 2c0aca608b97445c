#pragma once
// The small dialog " Otomatik Numara Servisi": the next number to be given,
// typed as digits only, applied ("Uygula") or left ("İptal").
#include <QString>

#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;

namespace kurs::components {
class TVNFormHeader;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::settings {

class TK_OtoNoF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // The caption the dialog takes on show: the main form's.
    explicit TK_OtoNoF(const QString& anaFormBasligi, QWidget* parent = nullptr);

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLabel* Label1;
    QLineEdit* Edit1;
    kurs::components::TVnWinButton* BtnUygula;
    kurs::components::TVnWinButton* BtnIptal;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString m_anaFormBasligi;
};

// The dialog while GeneratorSet shows it, else null.
extern TK_OtoNoF* K_OtoNoF;

} // namespace kurs::settings
