/*
 * Turns a barcode type and its text into a row of modules, true for a bar and false for a space,
 * with the text to show beneath. barcodeSymbol picks the encoder by type name; the EAN and UPC
 * kinds are built here from one digit table, the others come from their own encoders. Text that a
 * symbology cannot carry gives no value, and that result is passed up unchanged. The encoders here
 * check everything first and write the full code and modules afterwards, so a refusal leaves the
 * caller's text alone.
 */
#include "kurs/reports/engine/Barcode.h"

#include "kurs/reports/engine/BarRuns.h"
#include "kurs/reports/engine/Codabar.h"
#include "kurs/reports/engine/Code11.h"
#include "kurs/reports/engine/Code128.h"
#include "kurs/reports/engine/Code39.h"
#include "kurs/reports/engine/Code93.h"
#include "kurs/reports/engine/Interleaved2of5.h"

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

// Swaps bars and spaces of the L code: for 0, 0001101 becomes 1110010.
QString rightCode(int digit)
{
    QString code = QString::fromLatin1(kLeftOdd[digit]);
    for (QChar& c : code)
        c = c == QLatin1Char('1') ? QLatin1Char('0') : QLatin1Char('1');
    return code;
}

// The R code read backwards: for 0, 1110010 becomes 0100111.
QString evenCode(int digit)
{
    QString code = rightCode(digit);
    std::reverse(code.begin(), code.end());
    return code;
}

// isDigit() also accepts digits of other scripts, so the range is held to ASCII. Empty text
// passes; callers check the length themselves.
bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; });
}

// The data digits with their check digit, from the digits alone or with a
// check digit that must be the right one; none for anything else.
std::optional<QString> withCheckDigit(const QString& digits, qsizetype dataLength)
{
    if (!allDigits(digits) || (digits.size() != dataLength && digits.size() != dataLength + 1))
        return std::nullopt;
    // For 123456789012 the weighted sum is 92, so the check digit is 8 and the code becomes
    // 1234567890128.
    const QString code = digits.left(dataLength) + QString::number(mod10CheckDigit(digits.left(dataLength)));
    // A check digit that was supplied is compared, never replaced: a wrong one refuses the whole
    // code.
    if (digits.size() == dataLength + 1 && code != digits)
        return std::nullopt;
    return code;
}

// The UPC-A data digits a UPC-E code stands for, by its sixth digit.
QString upcAOfUpcE(const QString& ns, const QString& d)
{
    // Each branch puts back the zeros that were left out and returns 11 digits. With number system
    // 0, 123452 gives 01220000345, 123453 gives 01230000045, 123454 gives 01234000005 and 123456
    // gives 01234500006.
    const QChar last = d.at(5);
    if (last <= QLatin1Char('2'))
        return ns + d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
    if (last == QLatin1Char('3'))
        return ns + d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    if (last == QLatin1Char('4'))
        return ns + d.left(4) + QStringLiteral("00000") + d.at(4);
    return ns + d.left(5) + QStringLiteral("0000") + last;
}

} // namespace

int ean13CheckDigit(const QString& twelveDigits)
{
    // Digits past the twelfth are ignored, so a full 13-digit code gives the same answer. The text
    // must consist of digits.
    return mod10CheckDigit(twelveDigits.left(12));
}

std::optional<std::vector<bool>> ean13Modules(const QString& digits, QString* fullCode)
{
    const std::optional<QString> checked = withCheckDigit(digits, 12);
    if (!checked)
        return std::nullopt;
    const QString& code = *checked;
    if (fullCode)
        *fullCode = code;
    std::vector<bool> modules;
    append(modules, QStringLiteral("101"));
    // The first digit gets no modules of its own; it shows in which of the next six use the G set.
    // A 5 selects 011001, so the second, third and sixth of them do. The whole symbol has 3 + 42 +
    // 5 + 42 + 3 = 95 modules.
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

std::optional<std::vector<bool>> ean8Modules(const QString& digits, QString* fullCode)
{
    const std::optional<QString> checked = withCheckDigit(digits, 7);
    if (!checked)
        return std::nullopt;
    const QString& code = *checked;
    if (fullCode)
        *fullCode = code;
    std::vector<bool> modules;
    append(modules, QStringLiteral("101"));
    // All eight digits are drawn, so there is no hidden digit and the left half is plain L codes:
    // 3 + 28 + 5 + 28 + 3 = 67 modules.
    for (int i = 0; i < 4; ++i)
        append(modules, QString::fromLatin1(kLeftOdd[code.at(i).digitValue()]));
    append(modules, QStringLiteral("01010"));
    for (int i = 4; i < 8; ++i)
        append(modules, rightCode(code.at(i).digitValue()));
    append(modules, QStringLiteral("101"));
    return modules;
}

std::optional<std::vector<bool>> upcEModules(const QString& digits, QString* fullCode)
{
    // The number system digit is required: seven digits are that digit and the six data digits,
    // and an eighth is the check digit.
    if (!allDigits(digits) || (digits.size() != 7 && digits.size() != 8))
        return std::nullopt;
    const QString ns = digits.left(1);
    if (ns != QLatin1String("0") && ns != QLatin1String("1"))
        return std::nullopt;
    const QString six = digits.mid(1, 6);
    // The check digit belongs to the expanded UPC-A number, not to the short one: 0123456 expands
    // to 01234500006, whose weighted sum of 45 gives 5.
    const int check = mod10CheckDigit(upcAOfUpcE(ns, six));
    const QString code = ns + six + QString::number(check);
    if (digits.size() == 8 && code != digits)
        return std::nullopt;
    if (fullCode)
        *fullCode = code;
    // The check digit and number system are carried by the parity of the six
    // digits: for number system 1 it is the EAN-13 first-digit pattern of the
    // check digit, for 0 its opposite.
    const bool systemOne = ns == QLatin1String("1");
    std::vector<bool> modules;
    append(modules, QStringLiteral("101"));
    for (int i = 0; i < 6; ++i) {
        const int d = six.at(i).digitValue();
        // For 0123456 the check digit 5 selects 011001. In number system 0 the match is reversed,
        // so the first, fourth and fifth digits take the even code.
        const bool even = (kParity[check][i] == '1') == systemOne;
        append(modules, even ? evenCode(d) : QString::fromLatin1(kLeftOdd[d]));
    }
    // The closing guard differs from EAN's, as there is no right half: 3 + 42 + 6 = 51 modules.
    append(modules, QStringLiteral("010101"));
    return modules;
}

namespace {

// Any name other than the two tested here falls back to subset A.
Code128Subset subsetOf(const QByteArray& subset)
{
    if (subset == "csCodeB")
        return Code128Subset::B;
    if (subset == "csCodeC")
        return Code128Subset::C;
    return Code128Subset::A;
}

// Carries an encoder's refusal through as no symbol, in which case the shown text is dropped.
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
    // Checked before an encoder is chosen, so the limit holds for every type.
    if (code.size() > kMaxBarcodeCharacters)
        return std::nullopt;
    // Starts as the text given; encoders that complete the code, for example with a check digit,
    // overwrite it.
    QString shown = code;
    if (type == "bcEAN_13") {
        auto modules = ean13Modules(code, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcUPC_A") {
        // UPC-A is EAN-13 with a leading 0 that is neither drawn as a digit nor shown.
        if (code.size() != 11 && code.size() != 12)
            return std::nullopt;
        // The added 0 puts nothing into the weighted sum, so the check digit is the one UPC-A
        // needs, and as first digit it selects L codes for the whole left half. Encoding has its
        // own statement because shown must be filled before mid(1) cuts the 0 off, and arguments
        // of one call have no fixed order.
        auto modules = ean13Modules(QLatin1Char('0') + code, &shown);
        return symbol(std::move(modules), shown.mid(1));
    }
    if (type == "bcCode128")
        return symbol(code128Modules(code, subsetOf(subset)), code);
    if (type == "bcCode39") {
        // addCheck matters for Code 39, Interleaved 2 of 5, Codabar and Code 11; the other types
        // take no notice of it.
        auto modules = code39Modules(code, addCheck, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcEAN_8") {
        auto modules = ean8Modules(code, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcUPC_E") {
        auto modules = upcEModules(code, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcInterleaved2of5") {
        auto modules = interleaved2of5Modules(code, addCheck, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcCodabar") {
        auto modules = codabarModules(code, addCheck, &shown);
        return symbol(std::move(modules), shown);
    }
    if (type == "bcCode11") {
        auto modules = code11Modules(code, addCheck, &shown);
        return symbol(std::move(modules), shown);
    }
    // Code 93's check characters are part of the symbol and are not shown.
    if (type == "bcCode93")
        return symbol(code93Modules(code), code);
    // An unknown type name is treated like text that cannot be encoded.
    return std::nullopt;
}

} // namespace kurs::reports::engine
