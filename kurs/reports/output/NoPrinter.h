#pragma once
// Without a printer a print is not lost: the user is told and offered the
// preview, from which the pages can be saved as a PDF file. Every print path
// that lays out pages asks the same question.
#include <QString>

class QWidget;

namespace kurs::reports::output {

// True when the job names no printer and the computer has none installed.
bool noPrinterFor(const QString& jobPrinterName);

// Tells that no printer is installed and asks whether to preview instead;
// true for "Yes" (the default button).
bool previewInsteadOfPrinting(const QString& caption, QWidget* parent);

} // namespace kurs::reports::output
