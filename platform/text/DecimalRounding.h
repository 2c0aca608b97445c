#pragma once
// Rounding a number at a count of decimals as the decimal number it stands
// for, not as its binary neighbour: 1.005 is stored as 1.00499999999999989...,
// yet the user typed and sees 1,005, whose half goes up to 1,01. The value is
// first read as its 15 significant digits (every decimal typed or shown with at
// most 15 digits comes back exactly, and a sum or product a few last places
// off is read as the amount it stands for), then rounded on those digits.
namespace platform::text {

enum class DecimalRounding {
    HalfAwayFromZero, // to the nearest, an exact half away from zero
    TowardZero,       // the digits beyond the decimals are dropped
    AwayFromZero,     // any digit beyond the decimals takes the next step
};

// The value rounded at `decimals` places (0 to 15); the sign is kept and the
// rounding works on the magnitude. Not-finite values come back as they are.
double roundDecimal(double value, int decimals, DecimalRounding mode = DecimalRounding::HalfAwayFromZero);

} // namespace platform::text
