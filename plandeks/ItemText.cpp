#include "plandeks/ItemText.h"

#include <algorithm>
#include <QFontMetrics>

#include "platform/uicore/PrintFonts.h"
#include "reportlayout/LayoutUnits.h"

namespace plandeks {

namespace {

int horizontalAlignment(quint8 alignment)
{
    switch (static_cast<reportlayout::Alignment>(alignment)) {
    case reportlayout::Alignment::Right:
        return Qt::AlignRight;
    case reportlayout::Alignment::Centre:
        return Qt::AlignHCenter;
    case reportlayout::Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

QFont itemFont(const reportlayout::ItemRecord& r)
{
    QFont font = platform::ui::printFont(r.fontName);
    font.setPixelSize(std::max(1, reportlayout::millimetresToPixels(r.fontSize * 25.4 / 72.0)));
    font.setBold(r.fontStyle & reportlayout::Bold);
    font.setItalic(r.fontStyle & reportlayout::Italic);
    font.setUnderline(r.fontStyle & reportlayout::Underline);
    font.setStrikeOut(r.fontStyle & reportlayout::StrikeOut);
    return font;
}

// As the main program prints it: from the item's top left corner (or right
// edge, or middle, by the alignment), cut at the item's left and right edges
// and no higher than the item; below it, the font's descent still shows, so
// the tail of a g, ş or ç in an item of a line's height is whole.
CaptionPlace captionPlace(const reportlayout::ItemRecord& r, const QRect& itemRect)
{
    CaptionPlace place;
    const QFontMetrics metrics(itemFont(r));
    const int below = std::max(metrics.descent(), metrics.boundingRect(QLatin1Char('_')).bottom() + 1);
    place.box = itemRect;
    place.clip = itemRect.adjusted(0, 0, 0, below);
    const int horizontal = horizontalAlignment(r.alignment);
    place.flags = horizontal | Qt::AlignTop | (r.wordWrap ? Qt::TextWordWrap : Qt::TextDontClip);
    return place;
}

bool captionFits(const reportlayout::ItemRecord& r)
{
    const CaptionPlace place = captionPlace(r, QRect(0, 0, r.width, r.height));
    const QFontMetrics metrics(itemFont(r));
    if (!r.wordWrap)
        return metrics.horizontalAdvance(r.caption) <= place.box.width() && metrics.height() <= place.clip.height();
    const QRect needed = metrics.boundingRect(place.box, place.flags, r.caption);
    return needed.width() <= place.box.width() && needed.height() <= place.clip.height();
}

} // namespace plandeks
