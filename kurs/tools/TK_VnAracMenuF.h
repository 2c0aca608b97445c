#pragma once
// "Araçlar Menüsünü Düzenle": the fixed tools followed by the user's tools,
// with add, remove and edit; the changes go straight into the tools' lists.
#include "platform/ui/BaseDialog.h"

class QLabel;
class QListWidget;

namespace kurs::components {
class TVNFormHeader;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::tools {

class TVnAraclar;

inline const QString kElemanSeciniz = QStringLiteral("Düzenlenecek elemanı seçiniz.");

class TK_VnAracMenuF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_VnAracMenuF(TVnAraclar& araclar, QWidget* parent = nullptr);

    kurs::components::TVNFormHeader* VNFormHeader1;
    QLabel* Label1;
    QListWidget* ListBox1;
    kurs::components::TVnWinButton* BtnEkle;
    kurs::components::TVnWinButton* BtnKaldir;
    kurs::components::TVnWinButton* BtnDuzenle;
    kurs::components::TVnWinButton* BtnKapat;

    // The list from the tools' lists: fixed captions, then the user's.
    void ListeyiDoldur();
    void BtnEkleClick();
    void BtnDuzenleClick();
    void BtnKaldirClick();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void satirSecildi();
    void ekleDuzenle(int satir);
    TVnAraclar& m_araclar;
};

} // namespace kurs::tools
