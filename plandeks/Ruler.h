#pragma once
// The marks of a millimetre ruler: a tick every 5 mm, a longer tick and the
// centimetre number every 10 mm, from the zero mark to the ruler's end.
#include <limits>
#include <QList>

namespace plandeks {

struct RulerMark {
    int position = 0; // pixels from the ruler's start
    int length = 5;   // 5 or 10 pixels
    int label = -1;   // centimetres at a 10 mm tick, else -1
    int labelPosition = 0;
};

// `pixelsPerMillimetre` the scale, `zeroMark` the zero mark's offset from the
// ruler's start, `rulerLength` its length in pixels. Only the marks whose
// position lies from `visibleFrom` to `visibleTo` are made, so a window asks
// for what it shows and a long page costs no more than a short one.
QList<RulerMark> rulerMarks(double pixelsPerMillimetre, int zeroMark, int rulerLength, int visibleFrom = 0,
                            int visibleTo = std::numeric_limits<int>::max());

} // namespace plandeks
