#include "kurs/reports/engine/Codabar.h"

#include "kurs/reports/engine/BarRuns.h"

#include <cstring>

namespace kurs::reports::engine {
namespace {

// The characters in the order of their check values 0 to 19.
const char kCodabarCharacters[] = "0123456789-$:/.+ABCD";
constexpr int kFirstStartStop = 16;
// Wide (1) or narrow (0) for bar, space, bar, ... of each character above.
const char* const kCodabarWide[20] = {"0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001",
                               "0100100", "0110000", "1001000", "0001100", "0011000", "1000101", "1010001",
                               "1010100", "0010101", "0011010", "0101001", "0001011", "0001110"};

bool isStartStop(int value)
{
    return value >= kFirstStartStop;
}

// Start, data and stop values; none when a character is unknown or the
// start/stop letters are not exactly at both ends.
std::optional<std::vector<int>> values(const QString& text)
{
    std::optional<std::vector<int>> read = tableValues(text, kCodabarCharacters);
    if (!read)
        return std::nullopt;
    std::vector<int>& values = *read;
    if (values.empty())
        return std::nullopt;
    const bool hasEnds = isStartStop(values.front()) && isStartStop(values.back()) && values.size() >= 2;
    if (!hasEnds) {
        values.insert(values.begin(), kFirstStartStop);
        values.push_back(kFirstStartStop);
    }
    for (size_t i = 1; i + 1 < values.size(); ++i)
        if (isStartStop(values[i]))
            return std::nullopt;
    return values;
}

int checkValue(const std::vector<int>& values)
{
    int sum = 0;
    for (int v : values)
        sum += v;
    return (16 - sum % 16) % 16;
}

} // namespace

std::optional<std::vector<bool>> codabarModules(const QString& text, bool addCheck, QString* fullCode)
{
    std::optional<std::vector<int>> encoded = values(text);
    if (!encoded)
        return std::nullopt;
    if (addCheck)
        encoded->insert(encoded->end() - 1, checkValue(*encoded));
    std::vector<bool> modules;
    QString code;
    for (int v : *encoded) {
        if (!modules.empty())
            modules.push_back(false);
        appendNarrowWide(modules, kCodabarWide[v]);
        code += QLatin1Char(kCodabarCharacters[v]);
    }
    if (fullCode)
        *fullCode = code;
    return modules;
}

} // namespace kurs::reports::engine
