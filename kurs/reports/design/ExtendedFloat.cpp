/*
 * Converts between double and the 80-bit extended format, held as ten little-endian bytes: eight
 * of mantissa, then exponent and sign. It works on integer bits only, so the result depends
 * neither on the host's long double nor on its rounding mode. Widening a finite double is exact;
 * narrowing rounds to nearest even, and goes to infinity or through denormals to zero when the
 * exponent does not fit.
 */
#include "kurs/reports/design/ExtendedFloat.h"

#include <bit>
#include <limits>

namespace kurs::reports {
namespace {

constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
// Extended stores its leading 1 explicitly in bit 63. The same bit serves as the double's sign in
// withSign and as the halfway point in shiftRounded.
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;

std::uint64_t mantissaOf(const Extended80& v)
{
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | v.bytes[i];
    return m;
}

unsigned signAndExponentOf(const Extended80& v)
{
    return v.bytes[8] | (unsigned(v.bytes[9]) << 8);
}

Extended80 makeExtended(bool negative, unsigned exponent, std::uint64_t mantissa)
{
    Extended80 v;
    for (int i = 0; i < 8; ++i)
        v.bytes[i] = std::uint8_t(mantissa >> (8 * i));
    const unsigned top = (negative ? 0x8000u : 0u) | (exponent & 0x7FFFu);
    v.bytes[8] = std::uint8_t(top);
    v.bytes[9] = std::uint8_t(top >> 8);
    return v;
}

// m shifted right by `shift` bits, rounded to nearest with ties to even.
std::uint64_t shiftRounded(std::uint64_t m, int shift)
{
    if (shift <= 0)
        return m;
    // Beyond 64 the value is below one half, so it rounds to 0. Exactly 64 is handled apart
    // because shifting a 64-bit integer by 64 is undefined; there a tie goes to the even 0.
    if (shift > 64)
        return 0;
    if (shift == 64)
        return m > kIntegerBit ? 1 : 0;
    const std::uint64_t quotient = m >> shift;
    const std::uint64_t rest = m & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    // With shift 2, m = 6 (1.5) has an odd quotient 1 and goes up to 2, while m = 10 (2.5) stays
    // at the even 2.
    if (rest > half || (rest == half && (quotient & 1)))
        return quotient + 1;
    return quotient;
}

double withSign(bool negative, std::uint64_t magnitudeBits)
{
    return std::bit_cast<double>(magnitudeBits | (negative ? kIntegerBit : 0));
}

} // namespace

double extendedToDouble(const Extended80& value)
{
    std::uint64_t m = mantissaOf(value);
    const unsigned top = signAndExponentOf(value);
    const bool negative = top & 0x8000u;
    const int exponent = int(top & 0x7FFFu);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    if (exponent == 0x7FFF) {
        // Only a bare integer bit means infinity; other mantissas become a plain quiet NaN that
        // keeps the sign but not the payload.
        if (m == kIntegerBit)
            return withSign(negative, std::uint64_t{0x7FF} << 52);
        return negative ? -nan : nan;
    }
    // Must come before the normalising shift: a zero mantissa has 64 leading zeros, and that shift
    // would be undefined.
    if (m == 0)
        return withSign(negative, 0);
    if (exponent != 0 && !(m & kIntegerBit))
        return negative ? -nan : nan; // unnormal

    // value = m * 2^(e - bias - 63); a zero exponent counts as 1 (denormals).
    int e = (exponent == 0 ? 1 : exponent) - kExtendedBias;
    const int leadingZeros = std::countl_zero(m);
    m <<= leadingZeros;
    e -= leadingZeros; // now value = 1.f * 2^e with the integer bit in bit 63

    if (e > kDoubleBias)
        return withSign(negative, std::uint64_t{0x7FF} << 52);
    if (e >= 1 - kDoubleBias) {
        // Drops 11 of 64 bits to leave the double's 53. A mantissa of all ones carries to 2^53, so
        // it is halved and the exponent raised, which can itself reach infinity.
        std::uint64_t q = shiftRounded(m, 11);
        if (q == (std::uint64_t{1} << 53)) {
            q >>= 1;
            ++e;
            if (e > kDoubleBias)
                return withSign(negative, std::uint64_t{0x7FF} << 52);
        }
        // The mask removes the leading 1, which a double implies: for 1.0, e = 0 and q = 2^52,
        // leaving only 1023 in the exponent field.
        return withSign(negative, (std::uint64_t(e + kDoubleBias) << 52) | (q & kFractionMask));
    }
    // Denormal double: value = q * 2^-1074. A carry into bit 52 gives the
    // smallest normal number, which the same bits encode.
    const std::uint64_t q = shiftRounded(m, 11 + (1 - kDoubleBias - e));
    // At e = -1074 the shift is 63, and m = 2^63 gives q = 1, the smallest denormal; at e = -1075
    // the same m is a tie and gives 0.
    return withSign(negative, q);
}

Extended80 doubleToExtended(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kFractionMask;

    if (exponent == 0x7FF) {
        if (fraction == 0)
            return makeExtended(negative, 0x7FFF, kIntegerBit);
        // The quiet bit is forced on and the payload moves up 11 bits, in line with the wider
        // mantissa.
        return makeExtended(negative, 0x7FFF, kIntegerBit | (std::uint64_t{1} << 62) | (fraction << 11));
    }
    if (exponent == 0) {
        if (fraction == 0)
            return makeExtended(negative, 0, 0);
        const int leadingZeros = std::countl_zero(fraction);
        // value = fraction * 2^-1074 = (fraction << lz) * 2^(-1074 - lz)
        const int e = -1074 - leadingZeros + 63;
        // Extended's wider exponent makes each denormal double a normal number: fraction 1 has 63
        // leading zeros, e = -1074, and is stored with exponent 15309 and mantissa 2^63.
        return makeExtended(negative, unsigned(e + kExtendedBias), fraction << leadingZeros);
    }
    // Rebiasing always fits the 15-bit field; 1.0 turns 1023 into 16383 with only the integer bit
    // set.
    return makeExtended(negative, unsigned(exponent - kDoubleBias + kExtendedBias),
                        kIntegerBit | (fraction << 11));
}

} // namespace kurs::reports
