/*
 * Turns a display font into the Qt font that text is drawn and measured with, and picks a page's
 * text items from its list.
 */
#include "kurs/reports/engine/DisplayList.h"

#include <algorithm>

#include "platform/uicore/PrintFonts.h"

namespace kurs::reports::engine {

QFont drawnFont(const DisplayFont& f, double pointSize)
{
    QFont font = platform::ui::printFont(f.family);
    // Qt takes no point size of zero or less.
    font.setPointSizeF(std::max(0.1, pointSize));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

std::vector<const DisplayItem*> DisplayPage::texts() const
{
    std::vector<const DisplayItem*> result;
    for (const DisplayItem& item : items)
        if (item.kind == DisplayKind::Text)
            result.push_back(&item);
    return result;
}

} // namespace kurs::reports::engine
