#pragma once
// Lays one graphic report page of a design out over its bound data into
// display-list pages: page header, title, column header, detail rows with
// their sub-details, summary and page footer, breaking pages where the next
// band does not fit, where a row asks for it and where an invoice's line
// items fill the page.
#include <QDateTime>

#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/Binding.h"
#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

struct LayoutOptions {
    QDateTime now = QDateTime::currentDateTime();
};

// Two passes where items print only on the last page (or on all but the
// last): the first counts the pages, the second lays them out. Otherwise one.
std::vector<DisplayPage> layOutGraphicReport(const Component& report, const Binding& binding, ReportHost* host,
                                             const LayoutOptions& options = {});

// One pass; knownPageCount is 0 while counting.
std::vector<DisplayPage> layOutGraphicPass(const Component& report, const Binding& binding, ReportHost* host,
                                           const LayoutOptions& options, int knownPageCount);

} // namespace kurs::reports::engine
