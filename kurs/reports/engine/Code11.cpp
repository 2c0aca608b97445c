#include "kurs/reports/engine/Code11.h"

#include "kurs/reports/engine/BarRuns.h"

#include <cstring>

namespace kurs::reports::engine {
namespace {

// The characters in the order of their check values 0 to 10.
const char kCharacters[] = "0123456789-";
// Wide (1) or narrow (0) for bar, space, bar, space, bar of each character above.
const char* const kWide[11] = {"00001", "10001", "01001", "11000", "00101", "10100",
                               "01100", "00011", "10010", "10000", "00100"};
const char kStartStop[] = "00110";
constexpr int kLongestWithOneCheck = 10;

int valueOf(QChar c)
{
    if (c.unicode() > 127 || c.unicode() == 0)
        return -1;
    const char* at = std::strchr(kCharacters, char(c.unicode()));
    return at ? int(at - kCharacters) : -1;
}

int checkValue(const std::vector<int>& values, int maxWeight)
{
    return weightedSumFromRight(values, maxWeight) % 11;
}

} // namespace

std::optional<std::vector<bool>> code11Modules(const QString& text, bool addCheck, QString* fullCode)
{
    if (text.isEmpty())
        return std::nullopt;
    std::vector<int> values;
    for (QChar c : text) {
        const int v = valueOf(c);
        if (v < 0)
            return std::nullopt;
        values.push_back(v);
    }
    if (addCheck) {
        const bool twoChecks = values.size() > kLongestWithOneCheck;
        values.push_back(checkValue(values, 10));
        if (twoChecks)
            values.push_back(checkValue(values, 9));
    }
    std::vector<bool> modules;
    appendNarrowWide(modules, kStartStop);
    QString code;
    for (int v : values) {
        modules.push_back(false);
        appendNarrowWide(modules, kWide[v]);
        code += QLatin1Char(kCharacters[v]);
    }
    modules.push_back(false);
    appendNarrowWide(modules, kStartStop);
    if (fullCode)
        *fullCode = code;
    return modules;
}

} // namespace kurs::reports::engine
