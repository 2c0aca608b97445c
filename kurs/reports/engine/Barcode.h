#pragma once
// Barcodes drawn by the engine itself as the module pattern of bars (true)
// and spaces (false): the EAN/UPC family here, the other symbologies beside.
#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace kurs::reports::engine {

// The check digit of the first 12 digits of an EAN-13 code.
int ean13CheckDigit(const QString& twelveDigits);
// The 95 modules of an EAN-13 code from 12 digits (the check digit added) or
// 13 digits; none for anything else.
std::optional<std::vector<bool>> ean13Modules(const QString& digits, QString* fullCode = nullptr);

// The 67 modules of an EAN-8 code from 7 digits (the check digit added) or 8
// digits; none for anything else.
std::optional<std::vector<bool>> ean8Modules(const QString& digits, QString* fullCode = nullptr);
// The 51 modules of a UPC-E code from the number system (0 or 1) and six
// digits, or those and the check digit of the UPC-A code they stand for;
// none for anything else. fullCode receives all eight digits.
std::optional<std::vector<bool>> upcEModules(const QString& digits, QString* fullCode = nullptr);

// The most characters a code may have: with more, the narrowest bars of a
// symbol across an A4 page get thinner than a printer draws and a scanner reads.
inline constexpr qsizetype kMaxBarcodeCharacters = 80;

struct BarcodeSymbol {
    std::vector<bool> modules;
    QString shownCode; // the text under the bars
};

// The bars of a barcode item's code by its BarCodeType (bcUPC_A, bcUPC_E,
// bcEAN_8, bcEAN_13, bcCode128 in its Code128Subset, bcCode93, and with
// AddCheckChar bcInterleaved2of5, bcCodabar, bcCode11, bcCode39); none for a
// code the kind cannot hold, one longer than kMaxBarcodeCharacters and an
// unknown kind.
std::optional<BarcodeSymbol> barcodeSymbol(const QByteArray& type, const QString& code,
                                           const QByteArray& subset, bool addCheck);

} // namespace kurs::reports::engine
