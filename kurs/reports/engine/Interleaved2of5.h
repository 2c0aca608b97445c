#pragma once
// Interleaved 2 of 5 drawn by the engine: digits in pairs, the first of a pair
// in the five bars, the second in the five spaces between them.
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The modules of the digits between start and stop, the modulo 10 check digit
// (weights 3 and 1 from the right) added when asked and a leading 0 when the
// count is odd; none for an empty code or anything but digits. fullCode
// receives the digits encoded.
std::optional<std::vector<bool>> interleaved2of5Modules(const QString& text, bool addCheck,
                                                        QString* fullCode = nullptr);

} // namespace kurs::reports::engine
