#include "plandeks/ItemText.h"

#include <algorithm>
#include <QFontMetrics>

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
    QFont font(r.fontName);
    font.setPixelSize(std::max(1, reportlayout::millimetresToPixels(r.fontSize * 25.4 / 72.0)));
    font.setBold(r.fontStyle & reportlayout::Bold);
    font.setItalic(r.fontStyle & reportlayout::Italic);
    font.setUnderline(r.fontStyle & reportlayout::Underline);
    font.setStrikeOut(r.fontStyle & reportlayout::StrikeOut);
    return font;
}

QRect itemTextRect(const QRect& itemRect)
{
    return itemRect.adjusted(kTextInset, 0, -kTextInset, 0);
}

// Wrapped text starts at the top. One line stands in the middle of the item;
// a line higher than the item stands on its bottom edge instead, so what lies
// below the baseline (underscores, the tails of g, ş and ç) still shows and
// only the empty room above the capitals is cut.
int itemTextFlags(const reportlayout::ItemRecord& r)
{
    if (r.wordWrap)
        return horizontalAlignment(r.alignment) | Qt::AlignTop | Qt::TextWordWrap;
    const bool tooHigh = QFontMetrics(itemFont(r)).height() > r.height;
    return horizontalAlignment(r.alignment) | (tooHigh ? Qt::AlignBottom : Qt::AlignVCenter);
}

bool captionFits(const reportlayout::ItemRecord& r)
{
    const QRect area = itemTextRect(QRect(0, 0, r.width, r.height));
    const QRect needed = QFontMetrics(itemFont(r)).boundingRect(area, itemTextFlags(r), r.caption);
    return needed.width() <= area.width() && (!r.wordWrap || needed.height() <= area.height());
}

} // namespace plandeks
