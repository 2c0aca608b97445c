#pragma once
// Code 39 drawn by the engine: each character five bars and four spaces, three
// of them wide (two modules), a narrow space between characters, "*" around.
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The modules of the code between start and stop characters, the modulo 43
// check character added when asked; none for a character Code 39 lacks.
// fullCode receives the characters encoded (without the "*").
std::optional<std::vector<bool>> code39Modules(const QString& text, bool addCheck,
                                               QString* fullCode = nullptr);

} // namespace kurs::reports::engine
