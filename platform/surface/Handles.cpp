/*
 * Does the geometry of selecting and sizing a rectangle on a design surface. One function lays out
 * the handle squares, hit testing searches them in that same order, and a drag moves the edges its
 * handle holds. Right and bottom are taken as left plus width and top plus height, one pixel past
 * QRect::right() and QRect::bottom(), so widths come back exactly by subtraction.
 */
#include "platform/surface/Handles.h"

#include <algorithm>
#include <cmath>

namespace platform::surface {

std::array<QRect, 8> handleRects(const QRect& r)
{
    const int half = kHandleSize / 2;
    const int l = r.left(), t = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
    const int cx = l + r.width() / 2, cy = t + r.height() / 2;
    // The order must match the Handle enum, because handleAt turns the index found here straight
    // into a Handle.
    const QPoint centres[] = {{l, t},          {cx, t},          {right, t},  {right, cy},
                              {right, bottom}, {cx, bottom},     {l, bottom}, {l, cy}};
    std::array<QRect, 8> rects;
    for (int i = 0; i < 8; ++i)
        rects[std::size_t(i)] = QRect(centres[i].x() - half, centres[i].y() - half, kHandleSize, kHandleSize);
    return rects;
}

Handle handleAt(const QRect& rect, QPoint point)
{
    const std::array<QRect, 8> rects = handleRects(rect);
    // Where a small rectangle makes the squares overlap, the first in enum order wins.
    for (int i = 0; i < 8; ++i)
        if (rects[std::size_t(i)].contains(point))
            return Handle(i);
    return Handle::None;
}

QRect resizedByHandle(const QRect& rect, Handle handle, QPoint delta, int minSize)
{
    int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    const bool left = handle == Handle::TopLeft || handle == Handle::Left || handle == Handle::BottomLeft;
    const bool right = handle == Handle::TopRight || handle == Handle::Right || handle == Handle::BottomRight;
    const bool top = handle == Handle::TopLeft || handle == Handle::Top || handle == Handle::TopRight;
    const bool bottom = handle == Handle::BottomLeft || handle == Handle::Bottom || handle == Handle::BottomRight;
    // A dragged edge stops minSize short of the opposite edge, which stays put: with edges at 10
    // and 110 and minSize 3, dragging left by 200 gives min(210, 107) = 107.
    if (left)
        l = std::min(l + delta.x(), r - minSize);
    if (right)
        r = std::max(r + delta.x(), l + minSize);
    if (top)
        t = std::min(t + delta.y(), b - minSize);
    if (bottom)
        b = std::max(b + delta.y(), t + minSize);
    return QRect(l, t, r - l, b - t);
}

int snapped(int value, int grid)
{
    if (grid <= 1)
        return value;
    // Divides as double because integer division would drop the fraction; lround takes halves away
    // from zero, so on a grid of 8, 12 gives 16 and -12 gives -16.
    return int(std::lround(double(value) / grid)) * grid;
}

QPoint snapped(QPoint point, int grid)
{
    return QPoint(snapped(point.x(), grid), snapped(point.y(), grid));
}

} // namespace platform::surface
