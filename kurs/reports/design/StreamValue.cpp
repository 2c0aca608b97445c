/*
 * Builds, reads and compares typed property values. The from functions choose the kind and fill
 * the one field that belongs to it, and the to functions read that field back or give no value
 * when the kind does not fit. There are two comparisons: operator== is strict about kind and
 * stored bytes, while sameValue looks through the kind and falls back on operator== for kinds it
 * has no rule for.
 */
#include "kurs/reports/design/StreamValue.h"

#include <bit>
#include <limits>

#include "platform/text/Cp1254.h"

namespace kurs::reports {
namespace {

// A character the code page lacks does not survive encoding, so decoding gives a different text.
bool fitsCodePage(const QString& text, const QByteArray& encoded)
{
    return platform::text::fromCp1254(encoded) == text;
}

} // namespace

// Defined here because comparing the properties needs the complete StreamProperty, which the
// header declares only after this type. The comparison descends through nested collections.
bool CollectionItem::operator==(const CollectionItem& other) const
{
    return orderKind == other.orderKind && order == other.order && properties == other.properties;
}

// An Int8 holding 5 and an Int16 holding 5 differ here, though sameValue finds them equal.
bool StreamValue::operator==(const StreamValue& other) const
{
    return kind == other.kind && integer == other.integer && extended == other.extended &&
           bytes == other.bytes && wide == other.wide && set == other.set && list == other.list &&
           items == other.items;
}

StreamValue StreamValue::fromInt(qint64 value)
{
    StreamValue v;
    v.integer = value;
    // The ranges are tried from the narrowest up: 127 is an Int8, 128 an Int16, 40000 an Int32 and
    // 3000000000 an Int64.
    if (value >= std::numeric_limits<qint8>::min() && value <= std::numeric_limits<qint8>::max())
        v.kind = ValueKind::Int8;
    else if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
        v.kind = ValueKind::Int16;
    else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        v.kind = ValueKind::Int32;
    else
        v.kind = ValueKind::Int64;
    return v;
}

StreamValue StreamValue::fromBool(bool value)
{
    return ofKind(value ? ValueKind::True : ValueKind::False);
}

StreamValue StreamValue::fromText(const QString& text)
{
    StreamValue v;
    const QByteArray encoded = platform::text::toCp1254(text);
    if (!fitsCodePage(text, encoded)) {
        v.kind = ValueKind::WString;
        v.wide = text;
        return v;
    }
    // The limit counts encoded bytes, because a String has a single length byte: 255 still fits,
    // 256 needs an LString.
    v.kind = encoded.size() <= 255 ? ValueKind::String : ValueKind::LString;
    v.bytes = encoded;
    return v;
}

StreamValue StreamValue::fromIdent(const QByteArray& identifier)
{
    StreamValue v;
    v.kind = ValueKind::Ident;
    v.bytes = identifier;
    return v;
}

StreamValue StreamValue::fromFloat(double value)
{
    StreamValue v;
    v.kind = ValueKind::Extended;
    v.extended = doubleToExtended(value);
    return v;
}

StreamValue StreamValue::fromSet(const QList<QByteArray>& elements)
{
    StreamValue v;
    v.kind = ValueKind::Set;
    v.set = elements;
    return v;
}

StreamValue StreamValue::fromBinary(const QByteArray& data)
{
    StreamValue v;
    v.kind = ValueKind::Binary;
    v.bytes = data;
    return v;
}

StreamValue StreamValue::fromTexts(const QStringList& lines)
{
    StreamValue v = ofKind(ValueKind::List);
    for (const QString& line : lines)
        v.list.push_back(fromText(line));
    return v;
}

StreamValue StreamValue::fromFloats(const QList<double>& values)
{
    StreamValue v = ofKind(ValueKind::List);
    for (double value : values)
        v.list.push_back(fromFloat(value));
    return v;
}

StreamValue StreamValue::ofKind(ValueKind kind)
{
    StreamValue v;
    v.kind = kind;
    return v;
}

bool StreamValue::isInteger() const
{
    switch (kind) {
    case ValueKind::Int8:
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Int64:
        return true;
    default:
        return false;
    }
}

bool StreamValue::isText() const
{
    switch (kind) {
    case ValueKind::String:
    case ValueKind::LString:
    case ValueKind::WString:
    case ValueKind::Utf8String:
        return true;
    default:
        return false;
    }
}

bool StreamValue::isFloat() const
{
    return kind == ValueKind::Extended || kind == ValueKind::Single || kind == ValueKind::Double;
}

std::optional<qint64> StreamValue::toInt() const
{
    if (isInteger())
        return integer;
    return std::nullopt;
}

std::optional<bool> StreamValue::toBool() const
{
    if (isBoolean())
        return kind == ValueKind::True;
    return std::nullopt;
}

std::optional<QString> StreamValue::toText() const
{
    switch (kind) {
    case ValueKind::String:
    case ValueKind::LString:
        return platform::text::fromCp1254(bytes);
    case ValueKind::WString:
        return wide;
    case ValueKind::Utf8String:
        return QString::fromUtf8(bytes);
    default:
        return std::nullopt;
    }
}

std::optional<double> StreamValue::toDouble() const
{
    switch (kind) {
    case ValueKind::Extended:
        return extendedToDouble(extended);
    case ValueKind::Single:
        // The pattern sits in the low 32 bits, so the cast cuts the field to the width of a float:
        // 0x3F800000 gives 1.0.
        return double(std::bit_cast<float>(quint32(integer)));
    case ValueKind::Double:
    case ValueKind::Date:
        return std::bit_cast<double>(integer);
    case ValueKind::Currency:
        // A stored 12345 is 1.2345.
        return double(integer) / 10000.0;
    default:
        if (isInteger())
            return double(integer);
        return std::nullopt;
    }
}

bool sameValue(const StreamValue& a, const StreamValue& b)
{
    // These three tests have to come before the kind check, since they are what lets an Int8 match
    // an Int16 or a String match a WString. Dates and currency count as none of the three and must
    // agree in kind.
    if (a.isInteger() && b.isInteger())
        return a.integer == b.integer;
    if (a.isText() && b.isText())
        return a.toText() == b.toText();
    if (a.isFloat() && b.isFloat())
        return a.toDouble() == b.toDouble();
    if (a.kind != b.kind)
        return false;
    // Identifiers are compared without regard to case, as Pascal does; the set elements below are
    // compared exactly.
    if (a.kind == ValueKind::Ident)
        return a.bytes.compare(b.bytes, Qt::CaseInsensitive) == 0;
    if (a.kind == ValueKind::Set) {
        if (a.set.size() != b.set.size())
            return false;
        // The order of the elements does not matter: fsBold, fsItalic equals fsItalic, fsBold.
        for (const QByteArray& element : a.set)
            if (!b.set.contains(element))
                return false;
        return true;
    }
    if (a.kind == ValueKind::List) {
        if (a.list.size() != b.list.size())
            return false;
        for (size_t i = 0; i < a.list.size(); ++i)
            if (!sameValue(a.list[i], b.list[i]))
                return false;
        return true;
    }
    return a == b;
}

} // namespace kurs::reports
