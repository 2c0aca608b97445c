#pragma once
// The rulers of Plandeks's design surface: the shared surface ruler at the
// fixed scale of the layout files.
#include <QPoint>

#include "platform/surface/Ruler.h"
#include "reportlayout/LayoutFile.h"

namespace plandeks {

using platform::surface::RulerMark;
using platform::surface::TVORTRuler;
using platform::surface::TVORTRulerOrientation;

// The page's top-left corner on the design surface, right of and below the
// rulers, which are this thick.
inline constexpr QPoint kPageOrigin{31, 31};
inline constexpr int kRulerThickness = 30;

// A ruler of the design surface for this page, at the fixed scale of the
// layout files: it starts at the surface's edge and its zero mark stands on
// the page's edge, so it reads what prints.
TVORTRuler surfaceRuler(TVORTRulerOrientation orientation, const reportlayout::PageRecord& page);

} // namespace plandeks
