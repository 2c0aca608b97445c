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

struct CaptionPlace {
    QRect clip; // what of the caption shows: the item, with the font's descent below it
    QRect box;  // the rectangle for QPainter::drawText
    int flags = 0;
};
// Where the caption of an item drawn in `itemRect` stands.
CaptionPlace captionPlace(const reportlayout::ItemRecord& record, const QRect& itemRect);
// Whether the whole caption shows in the item.
bool captionFits(const reportlayout::ItemRecord& record);

} // namespace plandeks
