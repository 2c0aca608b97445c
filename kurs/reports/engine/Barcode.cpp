#include "kurs/reports/engine/Barcode.h"

#include "kurs/reports/engine/Code128.h"
#include "kurs/reports/engine/Code39.h"

namespace kurs::reports::engine {
namespace {

// Left-hand odd parity (L) codes; G codes are the reversed R codes, R codes
// are the complement of L.
const char* const kLeftOdd[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
// Which of the six left digits use the G set, by the first digit (1 = G).
const char* const kParity[10] = {"000000", "001011", "001101", "001110", "010011",
                                 "011001", "011100", "010101", "010110", "011010"};

void append(std::vector<bool>& modules, const QString& pattern)
{
    for (QChar c : pattern)
        modules.push_back(c == QLatin1Char('1'));
}

QString rightCode(int digit)
{
    QString code = QString::fromLatin1(kLeftOdd[digit]);
    for (QChar& c : code)
        c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return code;
}

QString evenCode(int digit)
{
    QString code = rightCode(digit);
    std::reverse(code.begin(), code.end());
    return code;
}

bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

} // namespace

int ean13CheckDigit(const QString& twelveDigits)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelveDigits.at(i).digitValue() * (i % 2 == 0 ? 1 : 3);
    return (10 - sum % 10) % 10;
}

std::optional<std::vector<bool>> ean13Modules(const QString& digits, QString* fullCode)
{
    if (!allDigits(digits) || (digits.size() != 12 && digits.size() != 13))
        return std::nullopt;
    const QString code = digits.left(12) + QString::number(ean13CheckDigit(digits));
    if (digits.size() == 13 && code != digits)
        return std::nullopt;
    if (fullCode)
        *fullCode = code;
    std::vector<bool> modules;
    append(modules, QStringLiteral("101"));
    const char* parity = kParity[code.at(0).digitValue()];
    for (int i = 1; i <= 6; ++i) {
        const int d = code.at(i).digitValue();
        append(modules, parity[i - 1] == '1' ? evenCode(d) : QString::fromLatin1(kLeftOdd[d]));
    }
    append(modules, QStringLiteral("01010"));
    for (int i = 7; i <= 12; ++i)
        append(modules, rightCode(code.at(i).digitValue()));
    append(modules, QStringLiteral("101"));
    return modules;
}

namespace {

Code128Subset subsetOf(const QByteArray& subset)
{
    if (subset == "csCodeB")
        return Code128Subset::B;
    if (subset == "csCodeC")
        return Code128Subset::C;
    return Code128Subset::A;
}

std::optional<BarcodeSymbol> symbol(std::optional<std::vector<bool>> modules, const QString& shown)
{
    if (!modules)
        return std::nullopt;
    return BarcodeSymbol{std::move(*modules), shown};
}

} // namespace

std::optional<BarcodeSymbol> barcodeSymbol(const QByteArray& type, const QString& code,
                                           const QByteArray& subset, bool addCheck)
{
    QString shown = code;
    if (type == "bcEAN_13") {
        auto modules = ean13Modules(code, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcUPC_A") {
        // UPC-A is EAN-13 with a leading 0 that is neither drawn as a digit nor shown.
        if (code.size() != 11 && code.size() != 12)
            return std::nullopt;
        auto modules = ean13Modules(QLatin1Char('0') + code, &shown);
        return symbol(std::move(modules), shown.mid(1));
    }
    if (type == "bcCode128")
        return symbol(code128Modules(code, subsetOf(subset)), code);
    if (type == "bcCode39") {
        auto modules = code39Modules(code, addCheck, &shown);
        return symbol(std::move(modules), shown);
    }
    return std::nullopt;
}

} // namespace kurs::reports::engine
