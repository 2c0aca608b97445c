/*
 * Encodes a text as Code 39 in two steps: the characters become their table positions, which are
 * also their check values, and gappedNarrowWide draws those positions between the start/stop
 * patterns. The optional check character is just one more position appended before drawing, so it
 * appears both in the bars and in fullCode.
 */
#include "kurs/reports/engine/Code39.h"
#include "kurs/reports/engine/BarRuns.h"

#include <cstring>

namespace kurs::reports::engine {
namespace {

// The characters in the order of their check values 0 to 42.
const char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Wide (1) or narrow (0) for bar, space, bar, ... of each character above.
const char* const kWide[43] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
    "010100010", "010001010", "000101010"};
const char kStartStop[] = "010010100";

} // namespace

std::optional<std::vector<bool>> code39Modules(const QString& text, bool addCheck, QString* fullCode)
{
    // Without this an empty text would still yield a symbol holding no data.
    if (text.isEmpty())
        return std::nullopt;
    std::optional<std::vector<int>> read = tableValues(text, kCharacters);
    if (!read)
        return std::nullopt;
    std::vector<int>& values = *read;
    if (addCheck) {
        int sum = 0;
        for (int v : values)
            sum += v;
        // "AB" is 10 and 11, so the check value is 21, drawn as "L". The remainder stays below 43
        // and so is always a valid table position.
        values.push_back(sum % 43);
    }
    return gappedNarrowWide(values, kWide, kStartStop, kCharacters, fullCode);
}

} // namespace kurs::reports::engine
