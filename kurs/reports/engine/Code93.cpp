/*
 * Encodes a text as Code 93. code93Symbols reads the characters as table values and appends two
 * check values; code93Modules draws these between the start and stop patterns. A check value can
 * reach 46, so the pattern table has four entries more than the character table, and check values
 * must not be turned back into characters through the latter.
 */
#include "kurs/reports/engine/Code93.h"

#include "kurs/reports/engine/BarRuns.h"

#include <cstring>

namespace kurs::reports::engine {
namespace {

// The characters in the order of their values 0 to 42; 43 to 46 are the shift
// characters, drawn only as check characters here.
const char kCode93Characters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Widths of bar, space, bar, space, bar, space of each value, in modules.
const char* const kCode93Patterns[47] = {
    "131112", "111213", "111312", "111411", "121113", "121212", "121311", "111114", "131211", "141111",
    "211113", "211212", "211311", "221112", "221211", "231111", "112113", "112212", "112311", "122112",
    "132111", "111123", "111222", "111321", "121122", "131121", "212112", "212211", "211122", "211221",
    "221121", "222111", "112122", "112221", "122121", "123111", "121131", "311112", "311211", "321111",
    "112131", "113121", "211131", "121221", "312111", "311121", "122211"};
const char kCode93StartStop[] = "111141";
const char kClosingBar[] = "1";

int code93CheckValue(const std::vector<int>& values, int maxWeight)
{
    return weightedSumFromRight(values, maxWeight) % 47;
}

} // namespace

std::optional<std::vector<int>> code93Symbols(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<std::vector<int>> read = tableValues(text, kCode93Characters);
    if (!read)
        return std::nullopt;
    std::vector<int>& values = *read;
    // The order matters, because the second check also covers the first. For "A", value 10, C is
    // 10 and K is 10 * 1 + 10 * 2 = 30.
    values.push_back(code93CheckValue(values, 20));
    values.push_back(code93CheckValue(values, 15));
    return values;
}

std::optional<std::vector<bool>> code93Modules(const QString& text)
{
    const std::optional<std::vector<int>> symbols = code93Symbols(text);
    if (!symbols)
        return std::nullopt;
    std::vector<bool> modules;
    appendRuns(modules, kCode93StartStop);
    for (int value : *symbols)
        appendRuns(modules, kCode93Patterns[value]);
    appendRuns(modules, kCode93StartStop);
    // The stop pattern ends on a space, so this single bar is what marks its end. "A" takes 46
    // modules in all: five patterns of nine and this one.
    appendRuns(modules, kClosingBar);
    return modules;
}

} // namespace kurs::reports::engine
