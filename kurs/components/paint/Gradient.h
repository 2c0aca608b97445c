#pragma once
// The banded gradient of the owner-drawn controls: the rectangle is cut into
// a fixed number of bands, each filled with one colour between the two ends.
#include <QColor>
#include <QRect>

class QPainter;

namespace kurs::components {

enum class GradientDirection { TopToBottom, BottomToTop, LeftToRight, RightToLeft };

// Colour of band `band` (0-based) of `steps` bands from `from` to `to`.
QColor gradientBandColor(const QColor& from, const QColor& to, int band, int steps);

// A non-positive step count is treated as one band.
void fillBandedGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, int steps,
                        GradientDirection direction);

} // namespace kurs::components
