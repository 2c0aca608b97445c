#pragma once
// On which pages an item prints ("Yazdirma Secenekleri"): the index of the
// chosen entry is its PRINTOPTION value.
#include <vector>

#include "platform/ui/BaseDialog.h"

class QButtonGroup;
class QGroupBox;
class QPushButton;

namespace kurs::reports {
class Component;
}

namespace kurs::reports::designer {

class TPrintOptF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    // Preset from the first selected item's PRINTOPTION (4 when missing).
    explicit TPrintOptF(int option, QWidget* parent = nullptr);

    QGroupBox* RadioGroup1;
    QButtonGroup* RadioButtons;
    QPushButton* BtnTamam;
    QPushButton* BtnVazgec;

    int ItemIndex() const;
    void setItemIndex(int index);
};

// "PRINTOPTION=" and the option on every selected item, replacing the line or adding it.
void setPrintOption(const std::vector<Component*>& selection, int option);

} // namespace kurs::reports::designer
