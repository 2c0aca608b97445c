/*
 * Converts both ways between a page's margins and the lines that stand for them: rect() places a
 * line from its margin, and moveTo() sets the margin from the pointer. Both use the same lead, so
 * after a move the line starts at the held pointer position. The page is passed in on each call,
 * and moveTo() works whether or not press() was called.
 */
#include "plandeks/ShapeSizeable.h"

#include <algorithm>

namespace plandeks {

namespace {

// The line stands this far before its margin.
constexpr int kLineLead = 2;
// The pointer dragging a line is held this far inside the page.
constexpr int kLineHold = 5;

} // namespace

TShapeSizeable::TShapeSizeable(MarginLine line) : m_line(line) {}

TSizebleShapeStyle TShapeSizeable::ResizeStyle() const
{
    return m_line == MarginLine::Top || m_line == MarginLine::Bottom ? TSizebleShapeStyle::Vertical
                                                                     : TSizebleShapeStyle::Horizontal;
}

QRect TShapeSizeable::rect(const reportlayout::PageRecord& page) const
{
    const int w = page.width;
    const int h = page.height;
    switch (m_line) {
    case MarginLine::Top:
        return QRect(0, page.topMargin - kLineLead, w, kThickness);
    case MarginLine::Bottom:
        // On a page 1123 high with a bottom margin of 38 the line starts at 1083, and moveTo()
        // with y = 1083 gives 38 back.
        return QRect(0, h - page.bottomMargin - kLineLead, w, kThickness);
    case MarginLine::Left:
        return QRect(page.leftMargin - kLineLead, 0, kThickness, h);
    case MarginLine::Right:
        return QRect(w - page.rightMargin - kLineLead, 0, kThickness, h);
    }
    return {};
}

void TShapeSizeable::moveTo(reportlayout::PageRecord& page, QPoint pointerOnPage) const
{
    // std::clamp needs an upper bound no lower than the lower one, so the inner max covers pages
    // under 5 pixels.
    const int y = std::clamp(pointerOnPage.y(), 0, std::max(0, page.height - kLineHold));
    const int x = std::clamp(pointerOnPage.x(), 0, std::max(0, page.width - kLineHold));
    switch (m_line) {
    case MarginLine::Top:
        page.topMargin = y + kLineLead;
        break;
    case MarginLine::Bottom:
        page.bottomMargin = page.height - y - kLineLead;
        break;
    case MarginLine::Left:
        page.leftMargin = x + kLineLead;
        break;
    case MarginLine::Right:
        page.rightMargin = page.width - x - kLineLead;
        break;
    }
}

} // namespace plandeks
