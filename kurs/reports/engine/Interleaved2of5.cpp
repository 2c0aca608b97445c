/*
 * Turns a string of digits into the bar and space modules of a barcode. The text is checked first,
 * then given its check digit, padded to an even length and encoded pair by pair between start and
 * stop patterns. Each step appends to one growing vector, so the calls must stay in that order.
 */
#include "kurs/reports/engine/Interleaved2of5.h"

#include "kurs/reports/engine/BarRuns.h"

#include <algorithm>

namespace kurs::reports::engine {
namespace {

// Wide (1) or narrow (0) elements of each digit.
const char* const kInterleavedWide[10] = {"00110", "10001", "01001", "11000", "00101",
                               "10100", "01100", "00011", "10010", "01010"};
const char kStart[] = "0000";
const char kInterleavedStop[] = "100";

bool interleavedAllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

void appendPair(std::vector<bool>& modules, int barDigit, int spaceDigit)
{
    // The eleventh char stays zero and ends the flags as a string. Digits 1 and 2, 10001 and
    // 01001, weave to 1001000011.
    char flags[11] = {};
    for (int i = 0; i < 5; ++i) {
        flags[2 * i] = kInterleavedWide[barDigit][i];
        flags[2 * i + 1] = kInterleavedWide[spaceDigit][i];
    }
    appendNarrowWide(modules, flags);
}

} // namespace

std::optional<std::vector<bool>> interleaved2of5Modules(const QString& text, bool addCheck, QString* fullCode)
{
    if (text.isEmpty() || !interleavedAllDigits(text))
        return std::nullopt;
    QString code = text;
    if (addCheck)
        code += QString::number(mod10CheckDigit(text));
    // Must follow the check digit, which changes the parity: 123 becomes four digits and needs no
    // zero, 1234 becomes five and gets one.
    if (code.size() % 2 != 0)
        code.prepend(QLatin1Char('0'));
    std::vector<bool> modules;
    appendNarrowWide(modules, kStart);
    for (qsizetype i = 0; i < code.size(); i += 2)
        appendPair(modules, code.at(i).digitValue(), code.at(i + 1).digitValue());
    appendNarrowWide(modules, kInterleavedStop);
    if (fullCode)
        *fullCode = code;
    return modules;
}

} // namespace kurs::reports::engine
