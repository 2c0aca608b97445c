#include "plandeks/Ruler.h"

#include "platform/text/FloatFormat.h"

namespace plandeks {

QList<RulerMark> rulerMarks(double pixelsPerMillimetre, int zeroMark, int rulerLength)
{
    QList<RulerMark> marks;
    for (int n = 0;; ++n) {
        const int offset = static_cast<int>(platform::text::roundHalfEven(n * pixelsPerMillimetre));
        if (offset >= rulerLength)
            break;
        if (n % 5 != 0)
            continue;
        RulerMark mark;
        mark.position = offset + zeroMark;
        if (n % 10 == 0) {
            mark.length = 10;
            mark.label = n / 10;
            mark.labelPosition = mark.position + 2;
        }
        marks.append(mark);
    }
    return marks;
}

} // namespace plandeks
