/*
 * Detects that a job has no printer to go to and puts the choice of a preview to the user.
 */
#include "kurs/reports/output/NoPrinter.h"

#include <QWidget>

#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/output/PrintSink.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::output {

bool noPrinterFor(const QString& jobPrinterName)
{
    // A named printer answers false without asking the catalogue, even if that printer is not
    // installed.
    return jobPrinterName.isEmpty() && printerCatalogue().printerNames().isEmpty();
}

bool previewInsteadOfPrinting(const QString& caption, QWidget* parent)
{
    platform::ui::MessageRequest request;
    request.caption = caption;
    request.text = kNoPrinterMessage + QStringLiteral("\r\n") + kNoPrinterPreviewQuestion;
    request.icon = platform::ui::MessageIcon::Question;
    request.buttons = {platform::ui::mrYes, platform::ui::mrNo};
    request.defaultButton = platform::ui::mrYes;
    request.parent = parent;
    // Any answer but Yes counts as a refusal.
    return platform::ui::dialogPresenter().message(request) == platform::ui::mrYes;
}

} // namespace kurs::reports::output
