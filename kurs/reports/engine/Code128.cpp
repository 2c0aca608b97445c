/*
 * Turns a text into Code 128 symbol values and those into bars. code128Symbols picks digitPairs
 * for subset C or characters for A and B, then appends the check symbol; code128Modules looks each
 * value up in the width table and closes with the stop pattern. Every value the two readers and
 * the modulo 103 check produce lies between 0 and 105, which is what keeps the unchecked table
 * lookup in range.
 */
#include "kurs/reports/engine/Code128.h"

namespace kurs::reports::engine {
namespace {

// Widths of bar, space, bar, space, bar, space of each symbol value, in modules.
const char* const kPatterns[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
const char kStop[] = "2331112";

constexpr int kCodeB = 100; // in subset A: the rest in B
constexpr int kCodeA = 101; // in subset B: the rest in A
// The start values of B and C follow directly, 104 and 105, and are written as offsets from this
// one.
constexpr int kStartA = 103;

bool inA(ushort c)
{
    return c < 96;
}
bool inB(ushort c)
{
    return c >= 32 && c < 128;
}
int valueInA(ushort c)
{
    return c < 32 ? c + 64 : c - 32;
}

std::optional<std::vector<int>> digitPairs(const QString& text)
{
    if (text.isEmpty() || text.size() % 2 != 0)
        return std::nullopt;
    // Two digits share one symbol: "1234" gives 105, 12, 34.
    std::vector<int> values{kStartA + 2};
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const QChar hi = text.at(i), lo = text.at(i + 1);
        // isDigit also accepts digits of other scripts, so the code point is tested as well.
        if (!hi.isDigit() || !lo.isDigit() || hi.unicode() > 127 || lo.unicode() > 127)
            return std::nullopt;
        values.push_back(hi.digitValue() * 10 + lo.digitValue());
    }
    return values;
}

std::optional<std::vector<int>> characters(const QString& text, bool startInA)
{
    if (text.isEmpty())
        return std::nullopt;
    std::vector<int> values{startInA ? kStartA : kStartA + 1};
    bool a = startInA;
    for (QChar ch : text) {
        const ushort c = ch.unicode();
        // Must come before the subset switch: beyond ASCII neither subset fits, and the value
        // computed below would run past the pattern table.
        if (c >= 128)
            return std::nullopt;
        // One switch is always enough, since an ASCII character missing from one subset is in the
        // other. Starting in B, "a" and a line feed give 104, 65, 101, 74.
        if (a && !inA(c)) {
            values.push_back(kCodeB);
            a = false;
        } else if (!a && !inB(c)) {
            values.push_back(kCodeA);
            a = true;
        }
        values.push_back(a ? valueInA(c) : c - 32);
    }
    return values;
}

void appendWidths(std::vector<bool>& modules, const char* widths)
{
    // Each call starts with a bar. Six widths end on a space, so the next symbol can follow at
    // once; the seven of the stop pattern end on a bar.
    bool bar = true;
    for (const char* w = widths; *w; ++w, bar = !bar)
        modules.insert(modules.end(), size_t(*w - '0'), bar);
}

} // namespace

std::optional<std::vector<int>> code128Symbols(const QString& text, Code128Subset subset)
{
    std::optional<std::vector<int>> values =
        subset == Code128Subset::C ? digitPairs(text) : characters(text, subset == Code128Subset::A);
    if (!values)
        return std::nullopt;
    // Reduced at each step: a long code's weighted sum would not fit an int.
    int sum = values->front() % 103;
    // The start value counts once and the data from place 1. "AB" in subset B is 104, 33, 34: 104
    // leaves 1, then 1 + 33 = 34, then 34 + 2 * 34 = 102, the check symbol.
    for (size_t place = 1; place < values->size(); ++place)
        sum = int((sum + (place % 103) * size_t((*values)[place])) % 103);
    values->push_back(sum);
    return values;
}

std::optional<std::vector<bool>> code128Modules(const QString& text, Code128Subset subset)
{
    const std::optional<std::vector<int>> symbols = code128Symbols(text, subset);
    if (!symbols)
        return std::nullopt;
    std::vector<bool> modules;
    for (int value : *symbols)
        appendWidths(modules, kPatterns[value]);
    appendWidths(modules, kStop);
    return modules;
}

} // namespace kurs::reports::engine
