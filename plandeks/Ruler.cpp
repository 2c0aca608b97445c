/*
 * Walks upward in 5 mm steps from just before the visible range and stops at the ruler's end or
 * the range's, so it needs a positive scale to finish.
 */
#include "plandeks/Ruler.h"

#include <algorithm>
#include <cmath>

#include "platform/text/FloatFormat.h"

namespace plandeks {

QList<RulerMark> rulerMarks(double pixelsPerMillimetre, int zeroMark, int rulerLength, int visibleFrom,
                            int visibleTo)
{
    QList<RulerMark> marks;
    if (pixelsPerMillimetre <= 0)
        return marks;
    // Start a tick before the first visible millimetre: rounding may put it in view.
    const double firstVisible = (double(visibleFrom) - zeroMark) / pixelsPerMillimetre;
    // With 47.3 mm as the first visible point this gives 47, then 45, then 40. The clamp to 0
    // keeps ticks from starting before the zero mark.
    const long long first = std::max(0LL, static_cast<long long>(std::floor(firstVisible)) / 5 * 5 - 5);
    for (long long n = first;; n += 5) {
        // The limits are tested on the double, so only a value below rulerLength is cast to int.
        const double exact = platform::text::roundHalfEven(double(n) * pixelsPerMillimetre);
        if (exact >= rulerLength || exact + zeroMark > visibleTo)
            break;
        const int offset = static_cast<int>(exact);
        if (offset + zeroMark < visibleFrom)
            continue;
        RulerMark mark;
        mark.position = offset + zeroMark;
        if (n % 10 == 0) {
            mark.length = 10;
            mark.label = int(n / 10);
            mark.labelPosition = mark.position + 2;
        }
        marks.append(mark);
    }
    return marks;
}

} // namespace plandeks
