#pragma once
// Saving laid-out pages as a PDF file: vector pages at each page's own size
// and orientation, with the texts kept as text.
#include <QString>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

// False when the file cannot be written or there are no pages.
bool savePagesAsPdf(const std::vector<DisplayPage>& pages, const QString& path, const QString& title = {});

} // namespace kurs::reports::engine
