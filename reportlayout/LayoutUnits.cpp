#include "reportlayout/LayoutUnits.h"

#include <cmath>

namespace reportlayout {

int roundHalfToEven(double value)
{
    // Independent of the floating-point rounding mode, unlike std::rint.
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower + 1;
    if (fraction < 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) == 0))
        result = lower;
    return static_cast<int>(result);
}

int millimetresToPixels(double millimetres)
{
    return roundHalfToEven(millimetres * kPixelsPerMillimetre);
}

double pixelsToMillimetres(int pixels)
{
    return pixels / kPixelsPerMillimetre;
}

} // namespace reportlayout
