#pragma once
// " Numara Ekle / Düzenle": one recipient row of the bulk SMS form, which the
// opener has put into insert or edit.
#include "platform/ui/BaseDialog.h"

class QPushButton;

namespace kurs::components {
class TDBEdit;
}

namespace kurs::messaging::sms {

class TK_NumaraF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_NumaraF(QWidget* parent = nullptr);
    ~TK_NumaraF() override;

    // "Kaydet": the row posted (its numbers normalised) and the dialog closed.
    void Button2Click();
    // "Vazgeç" (Esc): the row given up and the dialog closed.
    void Button1Click();

    kurs::components::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;
    QPushButton *Button2, *Button1;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void keyPressEvent(QKeyEvent* event) override;
};

extern TK_NumaraF* K_NumaraF;

} // namespace kurs::messaging::sms
