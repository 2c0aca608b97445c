#pragma once
// What the designer's small dialogs share: the main form's caption, the
// place on the desktop and the coloured header with the dialog's title.
#include <QString>

namespace platform::ui {
class BaseDialog;
}
namespace kurs::components {
class TVNFormHeader;
class TParaEdit;
}

namespace kurs::reports::designer {

kurs::components::TVNFormHeader* prepareDesignerDialog(platform::ui::BaseDialog* dialog, const char* objectName,
                                                       const QString& title);
// A number edit: four decimals (",0.0000;-,0.0000") or none (",0;-,0").
kurs::components::TParaEdit* numberEdit(const char* objectName, int decimals);

} // namespace kurs::reports::designer
