#pragma once
// A number typed as text, read whole, the Turkish way: the decimal mark is a
// comma and points group the thousands ("1.250" is one thousand two hundred
// and fifty, "1.250,50" has fifty kuruş). A lone point that cannot be
// grouping ("12.5", "0.25", "1.2500") is the decimal mark, as a keypad types it.
// An exponent ends a number as the program writes very small or large ones
// ("1E-6", "1,5E20").
// A text that is not a number in one of these ways is refused as a whole; no
// number is ever made from part of it.
#include <QString>

namespace platform::text {

struct NumberRules {
    bool decimals = true; // may have a fractional part
    bool negative = true; // may be below 0
};

enum class NumberReadingKind {
    Empty,      // nothing but blanks
    Number,     // a whole number in one of the forms above, within the rules
    NotANumber, // no number in any of the forms
    Negative,   // a number with a minus where none may be
    Fraction,   // a number with a fractional part where none may be
};

struct NumberReading {
    NumberReadingKind kind = NumberReadingKind::Empty;
    double value = 0; // set only for Number
};

NumberReading readNumber(const QString& text, NumberRules rules = {});

} // namespace platform::text
