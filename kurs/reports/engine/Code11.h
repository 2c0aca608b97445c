#pragma once
// Code 11 drawn by the engine: digits and "-", each character three bars and
// two spaces, a narrow space between characters, start/stop around.
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The modules of the code between start and stop; when asked, the modulo 11
// check character C (weights 1 to 10 from the right) and, for codes longer
// than ten characters, K over the code and C (weights 1 to 9). None for any
// other character. fullCode receives the characters encoded.
std::optional<std::vector<bool>> code11Modules(const QString& text, bool addCheck,
                                               QString* fullCode = nullptr);

} // namespace kurs::reports::engine
