#pragma once
// Code 128 drawn by the engine: the symbol values of a code (start, data,
// check) and their module pattern of bars (true) and spaces (false).
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

enum class Code128Subset { A, B, C };

// Start symbol, data symbols and the check symbol (start value plus each data
// value times its place, modulo 103). A character the subset lacks switches
// between A and B for the rest of the code; subset C takes an even number of
// digits only. None for characters outside ASCII.
std::optional<std::vector<int>> code128Symbols(const QString& text, Code128Subset subset);
// The modules of the symbols followed by the stop pattern.
std::optional<std::vector<bool>> code128Modules(const QString& text, Code128Subset subset);

} // namespace kurs::reports::engine
