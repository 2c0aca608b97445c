#pragma once
// A margin line of the design surface: a dotted line 3 pixels thick that the
// mouse drags, the page's margin following it. The top and bottom lines move
// up and down, the left and right lines left and right.
#include <QPoint>
#include <QRect>

#include "reportlayout/LayoutFile.h"

namespace plandeks {

enum class MarginLine { Top, Left, Bottom, Right };
enum class TSizebleShapeStyle { Vertical, Horizontal };

class TShapeSizeable {
  public:
    static constexpr int kThickness = 3;

    explicit TShapeSizeable(MarginLine line = MarginLine::Top);

    MarginLine line() const { return m_line; }
    // Vertical: moved up and down (top and bottom lines); Horizontal: left and right.
    TSizebleShapeStyle ResizeStyle() const;
    // The line's place on the page: it stands 2 pixels before its margin.
    QRect rect(const reportlayout::PageRecord& page) const;

    // --- dragging with the mouse
    void press() { m_dragging = true; }
    void release() { m_dragging = false; }
    bool dragging() const { return m_dragging; }
    // The line's top (or left) follows the pointer, held inside the page, and
    // the margin follows the line.
    void moveTo(reportlayout::PageRecord& page, QPoint pointerOnPage) const;

  private:
    MarginLine m_line;
    bool m_dragging = false;
};

} // namespace plandeks
