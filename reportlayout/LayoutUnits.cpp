/*
 * Scales lengths by one constant; 10 mm become 38 pixels, which read back as about 10.05 mm.
 */
#include "reportlayout/LayoutUnits.h"

#include "platform/text/FloatFormat.h"

namespace reportlayout {

int millimetresToPixels(double millimetres)
{
    return static_cast<int>(platform::text::roundHalfEven(millimetres * kPixelsPerMillimetre));
}

double pixelsToMillimetres(int pixels)
{
    return pixels / kPixelsPerMillimetre;
}

} // namespace reportlayout
