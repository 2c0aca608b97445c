#pragma once
// Barcodes drawn by the engine itself as the module pattern of bars (true)
// and spaces (false): EAN-13 and UPC-A here, Code 128 and Code 39 beside.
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

struct BarcodeSymbol {
    std::vector<bool> modules;
    QString shownCode; // the text under the bars
};

// The bars of a barcode item's code by its BarCodeType (bcEAN_13, bcUPC_A,
// bcCode128 in its Code128Subset, bcCode39 with AddCheckChar); none for a
// code the kind cannot hold and for the kinds the engine does not draw.
std::optional<BarcodeSymbol> barcodeSymbol(const QByteArray& type, const QString& code,
                                           const QByteArray& subset, bool addCheck);

} // namespace kurs::reports::engine
