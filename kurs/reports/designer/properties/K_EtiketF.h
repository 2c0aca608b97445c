#pragma once
// The label sheet of the open graphic report ("Etiket ayarlari"): margins,
// page size, columns, the space between them and the label's height.
#include "platform/ui/BaseDialog.h"

class QPushButton;

namespace kurs::components {
class TParaEdit;
}

namespace kurs::reports {
class Component;
}

namespace kurs::reports::designer {

class TK_EtiketF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // A text report (or none) leaves the edits empty and "&Tamam" idle.
    explicit TK_EtiketF(Component* report, QWidget* parent = nullptr);

    kurs::components::TParaEdit* ceSolBosluk;
    kurs::components::TParaEdit* ceSagBosluk;
    kurs::components::TParaEdit* ceUstBosluk;
    kurs::components::TParaEdit* ceAltBosluk;
    kurs::components::TParaEdit* ceGenislik;
    kurs::components::TParaEdit* ceYukseklik;
    kurs::components::TParaEdit* ceYatay;
    kurs::components::TParaEdit* ceSutun;
    kurs::components::TParaEdit* ceEtiketYukseklik;
    QPushButton* Button1; // "&Vazgec"
    QPushButton* Button2; // "&Tamam"

    void FormShow();
    void Button2Click();

  private:
    Component* m_report;
};

} // namespace kurs::reports::designer
