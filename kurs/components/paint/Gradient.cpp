/*
 * Paints a rectangle as a row of solid bands whose colours step evenly from one end colour to the
 * other.
 */
#include "kurs/components/paint/Gradient.h"

#include <QPainter>

namespace kurs::components {

QColor gradientBandColor(const QColor& from, const QColor& to, int band, int steps)
{
    // A single band takes the start colour, which also keeps steps - 1 from being a zero divisor
    // below.
    if (steps <= 1)
        return from;
    // Both ends are met exactly: 0 to 255 in 4 steps gives 0, 85, 170, 255.
    auto mix = [&](int a, int b) { return a + (b - a) * band / (steps - 1); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

void fillBandedGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to, int steps,
                        GradientDirection direction)
{
    if (rect.isEmpty())
        return;
    steps = qMax(1, steps);
    const bool horizontal =
        direction == GradientDirection::LeftToRight || direction == GradientDirection::RightToLeft;
    const bool reversed =
        direction == GradientDirection::BottomToTop || direction == GradientDirection::RightToLeft;
    const int length = horizontal ? rect.width() : rect.height();
    // More bands than pixels would leave some of them empty.
    steps = qMin(steps, length);
    for (int band = 0; band < steps; ++band) {
        // Each edge is computed from the full length, so rounding leaves no gaps: 10 pixels in 3
        // bands split at 0, 3, 6 and 10.
        const int start = length * band / steps;
        const int end = length * (band + 1) / steps;
        const QColor colour = gradientBandColor(from, to, reversed ? steps - 1 - band : band, steps);
        const QRect part = horizontal ? QRect(rect.left() + start, rect.top(), end - start, rect.height())
                                      : QRect(rect.left(), rect.top() + start, rect.width(), end - start);
        painter.fillRect(part, colour);
    }
}

} // namespace kurs::components
