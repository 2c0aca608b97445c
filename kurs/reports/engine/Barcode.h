#pragma once
// Barcodes drawn by the engine itself: EAN-13 as the module pattern of bars
// (true) and spaces (false), with its check digit.
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The check digit of the first 12 digits of an EAN-13 code.
int ean13CheckDigit(const QString& twelveDigits);
// The 95 modules of an EAN-13 code from 12 digits (the check digit added) or
// 13 digits; none for anything else.
std::optional<std::vector<bool>> ean13Modules(const QString& digits, QString* fullCode = nullptr);

} // namespace kurs::reports::engine
