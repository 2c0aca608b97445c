#pragma once
// How an item's caption is set inside the item: its font, where the text
// stands, and whether the whole caption shows. The surface draws with these
// and asks them whether a hover hint must give the full caption.
#include <QFont>
#include <QRect>

#include "reportlayout/LayoutFile.h"

namespace plandeks {

// Points at 96 dots per inch, whatever the screen, as the page is measured.
QFont itemFont(const reportlayout::ItemRecord& record);
// The part of the item the caption is drawn in.
QRect itemTextRect(const QRect& itemRect);
// The flags for QPainter::drawText in itemTextRect.
int itemTextFlags(const reportlayout::ItemRecord& record);
// Whether the whole caption shows in the item.
bool captionFits(const reportlayout::ItemRecord& record);

} // namespace plandeks
