#pragma once
// Hand-over of prepared pages to the optional print helper library, which the
// report service loads (`PrintHelperLibrary`); the program prints custom paper
// itself when there is none.
#include <QByteArray>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"
#include "kurs/reports/VnRapor.h"

namespace kurs::reports::output {

// The pages as the helper takes them: each page a one-page PDF, Base64
// without line breaks, the pages joined by "|||".
QByteArray helperPagesText(const std::vector<engine::DisplayPage>& pages);

// Calls the helper with the job's printer and copies, the mode (1 preview,
// 2 print), the first page's portrait width and length in millimetres and the
// pages; false (nothing called) without a helper or pages.
bool handToPrintHelper(PrintHelperExecute execute, const JobPrinter& printer, int mode,
                       const std::vector<engine::DisplayPage>& pages);

} // namespace kurs::reports::output
