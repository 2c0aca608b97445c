#include "kurs/reports/engine/Code11.h"

#include "kurs/reports/engine/BarRuns.h"

#include <cstring>

namespace kurs::reports::engine {
namespace {

// The characters in the order of their check values 0 to 10.
const char kCode11Characters[] = "0123456789-";
// Wide (1) or narrow (0) for bar, space, bar, space, bar of each character above.
const char* const kCode11Wide[11] = {"00001", "10001", "01001", "11000", "00101", "10100",
                               "01100", "00011", "10010", "10000", "00100"};
const char kCode11StartStop[] = "00110";
constexpr int kLongestWithOneCheck = 10;

int weightedCheckValue(const std::vector<int>& values, int maxWeight)
{
    return weightedSumFromRight(values, maxWeight) % 11;
}

} // namespace

std::optional<std::vector<bool>> code11Modules(const QString& text, bool addCheck, QString* fullCode)
{
    if (text.isEmpty())
        return std::nullopt;
    std::optional<std::vector<int>> read = tableValues(text, kCode11Characters);
    if (!read)
        return std::nullopt;
    std::vector<int>& values = *read;
    if (addCheck) {
        const bool twoChecks = values.size() > kLongestWithOneCheck;
        values.push_back(weightedCheckValue(values, 10));
        if (twoChecks)
            values.push_back(weightedCheckValue(values, 9));
    }
    return gappedNarrowWide(values, kCode11Wide, kCode11StartStop, kCode11Characters, fullCode);
}

} // namespace kurs::reports::engine
