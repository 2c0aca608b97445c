/*
 * Gives the designer's dialogs a common title, position and header, and makes their number edits.
 */
#include "kurs/reports/designer/properties/DesignerDialogs.h"

#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "platform/ui/BaseDialog.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::reports::designer {

// The header is a child of the dialog and is returned so that the caller can place it in its own
// layout; it shows the plain title, while the window's caption is made by mainFormCaption.
kurs::components::TVNFormHeader* prepareDesignerDialog(platform::ui::BaseDialog* dialog, const char* objectName,
                                                       const QString& title)
{
    dialog->setObjectName(QLatin1String(objectName));
    dialog->setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(title));
    dialog->setPosition(platform::ui::BaseDialog::Position::DesktopCenter);
    auto* header = new kurs::components::TVNFormHeader(dialog);
    header->setObjectName(QStringLiteral("VNFormHeader1"));
    header->SetTitle(title);
    return header;
}

// The edit has no parent, so the caller must place or own it.
kurs::components::TParaEdit* numberEdit(const char* objectName, int decimals)
{
    auto* edit = new kurs::components::TParaEdit;
    edit->setObjectName(QLatin1String(objectName));
    edit->setOndalik(decimals);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace kurs::reports::designer
