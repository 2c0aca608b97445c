#pragma once
// Shared by the symbologies drawn as runs of bars and spaces: a character is
// written as the widths of its elements, bar first, in modules.
#include <QString>

#include <cstddef>
#include <cstring>
#include <optional>
#include <vector>

namespace kurs::reports::engine {

// A wide element of the two-width symbologies, in modules (narrow is one).
inline constexpr int kWideModules = 2;

// Elements from their widths in modules ("2113"): bar, space, bar, ...
inline void appendRuns(std::vector<bool>& modules, const char* widths)
{
    bool bar = true;
    for (const char* w = widths; *w; ++w, bar = !bar)
        modules.insert(modules.end(), std::size_t(*w - '0'), bar);
}

// Elements from narrow (0) and wide (1) flags: bar, space, bar, ...
inline void appendNarrowWide(std::vector<bool>& modules, const char* flags)
{
    bool bar = true;
    for (const char* f = flags; *f; ++f, bar = !bar)
        modules.insert(modules.end(), *f == '1' ? kWideModules : 1, bar);
}

// The values of a text's characters, their places in a symbology's character
// table; none when a character is not in the table.
inline std::optional<std::vector<int>> tableValues(const QString& text, const char* table)
{
    std::vector<int> values;
    for (QChar c : text) {
        if (c.unicode() > 127 || c.unicode() == 0)
            return std::nullopt;
        const char* at = std::strchr(table, char(c.unicode()));
        if (!at)
            return std::nullopt;
        values.push_back(int(at - table));
    }
    return values;
}

// The discrete two-width symbologies (Code 39, Code 11): start, each character
// after a narrow gap, a narrow gap, stop; the characters written are the
// table's characters of the values.
inline std::vector<bool> gappedNarrowWide(const std::vector<int>& values, const char* const* patterns,
                                          const char* startStop, const char* table, QString* fullCode)
{
    std::vector<bool> modules;
    appendNarrowWide(modules, startStop);
    QString code;
    for (int v : values) {
        modules.push_back(false);
        appendNarrowWide(modules, patterns[v]);
        code += QLatin1Char(table[v]);
    }
    modules.push_back(false);
    appendNarrowWide(modules, startStop);
    if (fullCode)
        *fullCode = code;
    return modules;
}

// The sum of the values weighted 1, 2, ... maxWeight from the right, then
// again from 1: the check characters of Code 11 and Code 93.
inline int weightedSumFromRight(const std::vector<int>& values, int maxWeight)
{
    int sum = 0;
    int weight = 1;
    for (auto v = values.rbegin(); v != values.rend(); ++v) {
        sum += *v * weight;
        weight = weight == maxWeight ? 1 : weight + 1;
    }
    return sum;
}

// The modulo 10 check digit of digits weighted 3 and 1 from the rightmost:
// the EAN/UPC family and Interleaved 2 of 5.
inline int mod10CheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, weight = 4 - weight)
        sum += digits.at(i).digitValue() * weight;
    return (10 - sum % 10) % 10;
}

} // namespace kurs::reports::engine
