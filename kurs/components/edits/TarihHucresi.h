#pragma once
// The editor of a date cell in a grid that has no date editor of its own
// standing over its cells: the program's date edit, read whole as the cell
// is left, so a typed date is read by the one reader wherever it is typed.
#include <functional>

#include "kurs/components/edits/VnDateEdit.h"

namespace kurs::components {

class TTarihHucresi : public TVnDateEdit {
    Q_OBJECT
  public:
    explicit TTarihHucresi(QWidget* parent = nullptr);

    // Asked before the first change of the date shown: the grid puts its row
    // into edit there, so the save button stands ready; false refuses the key.
    std::function<bool()> duzenlemeIstegi;

  protected:
    bool duzenlemeyeBasla() override { return !duzenlemeIstegi || duzenlemeIstegi(); }
};

} // namespace kurs::components
