#pragma once
// The parts of a design surface that both designers share and that need no
// model: the eight sizing handles around a selected rectangle, which handle a
// point grabs, the rectangle a handle drag gives, and snapping to the grid.
#include <QPoint>
#include <QRect>

#include <array>

namespace platform::surface {

// Handles clockwise from the top left corner.
enum class Handle { TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left, None };

inline constexpr int kHandleSize = 6;

// The handles' squares, centred on the rectangle's corners and edge middles.
std::array<QRect, 8> handleRects(const QRect& rect);
// The handle under a point; Handle::None when there is none.
Handle handleAt(const QRect& rect, QPoint point);
// The rectangle after its handle was dragged by delta; edges that the
// handle does not hold stay, and no side gets shorter than minSize.
QRect resizedByHandle(const QRect& rect, Handle handle, QPoint delta, int minSize = 1);

// A value in steps of the grid, rounded to the nearest step (grid 1 or less: unchanged).
int snapped(int value, int grid);
QPoint snapped(QPoint point, int grid);

} // namespace platform::surface
