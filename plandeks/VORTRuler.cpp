/*
 * Builds a surface ruler from the page's width or height and the matching coordinate of the page's
 * origin, depending on the orientation.
 */
#include "plandeks/VORTRuler.h"

#include "reportlayout/LayoutUnits.h"

namespace plandeks {

TVORTRuler surfaceRuler(TVORTRulerOrientation orientation, const reportlayout::PageRecord& page)
{
    const bool across = orientation == TVORTRulerOrientation::Horizontal;
    return TVORTRuler(orientation, reportlayout::kPixelsPerMillimetre,
                      across ? kPageOrigin.x() : kPageOrigin.y(), across ? page.width : page.height);
}

} // namespace plandeks
