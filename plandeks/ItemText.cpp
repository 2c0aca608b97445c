#include "plandeks/ItemText.h"

#include <algorithm>
#include <QFontMetrics>

#include "platform/uicore/PrintFonts.h"
#include "reportlayout/LayoutUnits.h"

namespace plandeks {

namespace {

// Left and right of the caption, inside the item's border.
constexpr int kTextInset = 2;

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

// Wrapped text starts at the top. One line stands in the middle of the item,
// raised when what a font sets below the baseline (the underscore lies below
// the font's own descent) would pass the item's bottom edge: then only the
// empty room above the capitals is cut, never an underscore or the tail of a
// g, ş or ç. The painter clips to `clip`, so the line box may be higher than
// the item.
CaptionPlace captionPlace(const reportlayout::ItemRecord& r, const QRect& itemRect)
{
    CaptionPlace place;
    place.clip = itemRect.adjusted(kTextInset, 0, -kTextInset, 0);
    const int horizontal = horizontalAlignment(r.alignment);
    if (r.wordWrap) {
        place.box = place.clip;
        place.flags = horizontal | Qt::AlignTop | Qt::TextWordWrap;
        return place;
    }
    const QFontMetrics metrics(itemFont(r));
    const int below = std::max(metrics.descent(), metrics.boundingRect(QLatin1Char('_')).bottom() + 1);
    const int centred = itemRect.top() + (itemRect.height() - metrics.height()) / 2 + metrics.ascent();
    const int baseline = std::min(centred, itemRect.bottom() + 1 - below);
    place.box = QRect(place.clip.left(), baseline - metrics.ascent(), place.clip.width(), metrics.height());
    place.flags = horizontal | Qt::AlignTop | Qt::TextDontClip;
    return place;
}

bool captionFits(const reportlayout::ItemRecord& r)
{
    const CaptionPlace place = captionPlace(r, QRect(0, 0, r.width, r.height));
    const QFontMetrics metrics(itemFont(r));
    if (!r.wordWrap)
        return metrics.horizontalAdvance(r.caption) <= place.clip.width();
    const QRect needed = metrics.boundingRect(place.clip, place.flags, r.caption);
    return needed.width() <= place.clip.width() && needed.height() <= place.clip.height();
}

} // namespace plandeks
