/*
 * Converts between Windows-1254 bytes and UTF-16 through two lookup tables built at compile time
 * from one decoding function, so both directions agree. Decoding maps each byte to one code unit;
 * encoding puts '?' for what the code page lacks, and the last function finds such a character
 * before it is lost.
 */
#include "platform/text/Cp1254.h"

#include <array>

namespace platform::text {
namespace {

// 0x80..0x9F; undefined positions keep their own value.
constexpr std::array<char16_t, 32> kHigh80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

constexpr char16_t decode(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kHigh80[b - 0x80];
    switch (b) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return b;        // the rest of the upper half is Latin-1
    }
}

// The reverse table ends at 0x2200 because the highest character decoded is U+2122. Bytes decode
// to distinct characters, so no entry overwrites another and each byte survives a round trip.
struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::array<unsigned char, 0x2200> fromUnicode{}; // 0 = not encodable (except for U+0000)
    constexpr Tables()
    {
        for (int b = 0; b < 256; ++b) {
            const char16_t u = decode(static_cast<unsigned char>(b));
            toUnicode[b] = u;
            fromUnicode[u] = static_cast<unsigned char>(b);
        }
    }
};

constexpr Tables kTables;

} // namespace

QChar cp1254ToUnicode(unsigned char byte)
{
    return QChar(kTables.toUnicode[byte]);
}

unsigned char unicodeToCp1254(char16_t ch)
{
    // Zero in the table means not encodable, so U+0000 has to be answered before the lookup.
    if (ch == 0)
        return 0;
    if (ch < kTables.fromUnicode.size()) {
        const unsigned char b = kTables.fromUnicode[ch];
        if (b != 0)
            return b;
    }
    return '?';
}

QString fromCp1254(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    // Plain char may be signed; without the cast, bytes from 0x80 up could become negative
    // indexes.
    for (const char c : bytes)
        *dst++ = QChar(kTables.toUnicode[static_cast<unsigned char>(c)]);
    return out;
}

QByteArray toCp1254(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char* dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character beyond U+FFFF is one character in two code units; it becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        *dst++ = static_cast<char>(unicodeToCp1254(c.unicode()));
    }
    // Each surrogate pair leaves the buffer one byte too long: a letter, a pair and a letter are 4
    // code units but 3 bytes.
    out.truncate(dst - out.constData());
    return out;
}

QString firstCharacterNotInCp1254(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Returns both halves of a pair so the result is a whole character; an unpaired surrogate
        // falls through and is returned alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return text.mid(i, 2).toString();
        // '?' is the only character that honestly encodes as '?'.
        if (c != u'?' && unicodeToCp1254(c.unicode()) == '?')
            return QString(c);
    }
    return {};
}

} // namespace platform::text
