#include "platform/text/DecimalRounding.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform::text {

namespace {

constexpr int kSignificantDigits = 15;

// The magnitude as 15 significant digits d0 d1 ... d14 and the power of ten
// of d0: value = d0.d1...d14 x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

Digits significantDigits(double magnitude)
{
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer, written.ptr);
    const std::size_t e = text.find('e');
    Digits d;
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    d.exponent = std::stoi(text.substr(e + 1));
    return d;
}

// Adds one to a string of decimal digits ("0999" gives "1000").
void increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

double roundDecimal(double value, int decimals, DecimalRounding mode)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    decimals = decimals < 0 ? 0 : (decimals > kSignificantDigits ? kSignificantDigits : decimals);
    const Digits d = significantDigits(std::fabs(value));
    // How many of the digits stand before the last decimal kept.
    const int kept = d.exponent + 1 + decimals;
    std::string whole;
    bool up = false;
    if (kept >= kSignificantDigits) {
        whole = d.digits + std::string(std::size_t(kept - kSignificantDigits), '0');
    } else {
        const std::string dropped = kept > 0 ? d.digits.substr(std::size_t(kept))
                                             : std::string(std::size_t(-kept), '0') + d.digits;
        whole = kept > 0 ? d.digits.substr(0, std::size_t(kept)) : std::string("0");
        switch (mode) {
        case DecimalRounding::HalfAwayFromZero:
            up = dropped.front() >= '5';
            break;
        case DecimalRounding::TowardZero:
            break;
        case DecimalRounding::AwayFromZero:
            up = dropped.find_first_not_of('0') != std::string::npos;
            break;
        }
    }
    if (up)
        increment(whole);
    // The whole number of steps, read back as the double nearest to it.
    const std::string text = whole + "e-" + std::to_string(decimals);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return value < 0 ? -result : result;
}

} // namespace platform::text
