#pragma once
// Code 93 drawn by the engine: each character nine modules in three bars and
// three spaces, start and stop around, the two check characters always.
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The values of the code's characters followed by the check characters C
// (weights 1 to 20 from the right, modulo 47) and K (over the code and C,
// weights 1 to 15); none for a character outside digits, capitals and
// "- . $/+%" (space included).
std::optional<std::vector<int>> code93Symbols(const QString& text);
// The modules of start, the symbols, stop and the closing bar.
std::optional<std::vector<bool>> code93Modules(const QString& text);

} // namespace kurs::reports::engine
