#pragma once
// The 80-bit extended float of design files: eight bytes of mantissa with an
// explicit integer bit, then two bytes of sign and biased exponent (bias
// 16383), all little-endian. Values keep their bytes, so a value read from a
// file is written back unchanged; arithmetic goes through double.
#include <array>
#include <cstdint>

namespace kurs::reports {

struct Extended80 {
    std::array<std::uint8_t, 10> bytes{};

    bool operator==(const Extended80&) const = default;
};

// The nearest double, ties to even. Too large a value gives an infinity, too
// small a value a denormal or zero. NaNs, and the encodings the 80-bit format
// itself treats as invalid (unnormals, pseudo-infinities), give a NaN.
double extendedToDouble(const Extended80& value);

// Exact: every double has an 80-bit form. A NaN keeps its payload and is quiet.
Extended80 doubleToExtended(double value);

} // namespace kurs::reports
