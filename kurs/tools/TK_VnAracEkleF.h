#pragma once
// "Menü Ekle/Düzenle": a tool's name, program path and shortcut. For a new
// tool (row -1) an entry is appended on "Tamam"; an edited entry is changed
// in place; "İptal" leaves it as it was.
#include "platform/ui/BaseDialog.h"

class QKeySequenceEdit;
class QLabel;
class QLineEdit;

namespace kurs::components {
class TVNFormHeader;
class TVnWinButton;
class TVnBtnEdit;
} // namespace kurs::components

namespace kurs::tools {

class TVnAraclar;

inline const QString kProgramAdiGirin = QStringLiteral("Program Adını girmelisiniz.");

class TK_VnAracEkleF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // `satir` is the management list's row (fixed tools first), -1 for a new tool.
    TK_VnAracEkleF(TVnAraclar& araclar, int satir, const QString& satirYazisi, QWidget* parent = nullptr);

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLineEdit* Edit1;                      // "Program Adı"
    kurs::components::TVnBtnEdit* BtnEdit1; // "Program Yolu"
    QKeySequenceEdit* HotKey1;             // "Kısayol"
    kurs::components::TVnWinButton* BtnTamam;
    kurs::components::TVnWinButton* BtnIptal;

    void BtnTamamClick();
    // The path button: the chosen program's full path and its file name.
    void DosyaSec();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TVnAraclar& m_araclar;
    int m_satir;
};

} // namespace kurs::tools
