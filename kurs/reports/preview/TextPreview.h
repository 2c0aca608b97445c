#pragma once
// A dot-matrix report on screen: its printer bytes read back into pages of
// fixed-pitch lines (10 characters an inch, 17 condensed; 6 lines an inch),
// one page per form feed, so the preview window can show it.
#include <QByteArray>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::preview {

std::vector<engine::DisplayPage> textPreviewPages(const QByteArray& printerBytes);

} // namespace kurs::reports::preview
