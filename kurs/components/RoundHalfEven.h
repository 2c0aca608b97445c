#pragma once
// Rounding to the nearest whole number with a half going to the even
// neighbour (12.5 gives 12, 13.5 gives 14), as the figures shown to the user
// have always been rounded.
#include <cmath>
#include <QtGlobal>

namespace kurs::components {

inline qint64 roundHalfEven(double value)
{
    // The default floating-point rounding mode is to nearest, ties to even.
    return qint64(std::nearbyint(value));
}

} // namespace kurs::components
