#pragma once
// Codabar drawn by the engine: digits and - $ : / . + between start and stop
// characters A to D, each character seven elements, a narrow space between.
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The modules of a code that carries its own start and stop characters (A to
// D at both ends) or none (then A around it); the modulo 16 check character
// over all characters, start and stop included, goes before the stop when
// asked. None for any other character or a start/stop letter in the middle.
// fullCode receives the characters encoded, start and stop included.
std::optional<std::vector<bool>> codabarModules(const QString& text, bool addCheck,
                                                QString* fullCode = nullptr);

} // namespace kurs::reports::engine
