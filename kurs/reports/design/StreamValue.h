#pragma once
// One property value of the binary component stream, with the kind byte it is
// stored under. A value keeps its kind and its bytes as read (an Int16 that
// would fit an Int8 stays an Int16, a float keeps its bit pattern), so writing
// it back gives the same bytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

#include "kurs/reports/design/ExtendedFloat.h"

namespace kurs::reports {

// The kind byte before each value.
enum class ValueKind : std::uint8_t {
    Null = 0, // end of a list; never a value of its own
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,
    String = 6, // one length byte, code page 1254
    Ident = 7,  // one length byte: an enumeration value, a colour name, a component or method name
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12, // four length bytes, code page 1254
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16, // 64-bit integer in units of 1/10000
    Date = 17,     // double: days since 30 Dec 1899
    WString = 18,  // four bytes of length in UTF-16 units, then UTF-16LE
    Int64 = 19,
    Utf8String = 20,
    Double = 21,
};
constexpr int kLastValueKind = 21;

struct StreamValue;
struct StreamProperty;

// One item of a collection value: an optional index, then its properties.
struct CollectionItem {
    ValueKind orderKind = ValueKind::Null; // Null: the item has no index
    qint64 order = 0;
    std::vector<StreamProperty> properties;

    bool operator==(const CollectionItem& other) const;
};

struct StreamValue {
    ValueKind kind = ValueKind::Null;
    // Int8..Int64 and Currency: the number; Single, Double, Date: the bit pattern.
    qint64 integer = 0;
    Extended80 extended;
    // String, LString, Utf8String, Ident: the bytes as stored; Binary: the data.
    QByteArray bytes;
    QString wide; // WString
    QList<QByteArray> set;
    std::vector<StreamValue> list;
    std::vector<CollectionItem> items;

    bool operator==(const StreamValue& other) const;

    // Values built the way the writer of design files stores them.
    static StreamValue fromInt(qint64 value); // the smallest integer kind that holds it
    static StreamValue fromBool(bool value);
    // String (up to 255 bytes) or LString in code page 1254; WString when the
    // code page lacks one of the characters.
    static StreamValue fromText(const QString& text);
    static StreamValue fromIdent(const QByteArray& identifier);
    static StreamValue fromFloat(double value); // Extended
    static StreamValue fromSet(const QList<QByteArray>& elements);
    static StreamValue fromBinary(const QByteArray& data);
    static StreamValue fromTexts(const QStringList& lines);     // a list of texts
    static StreamValue fromFloats(const QList<double>& values); // a list of Extended values
    static StreamValue ofKind(ValueKind kind);                  // False, True, Nil or an empty list

    bool isInteger() const;
    bool isText() const;
    bool isFloat() const; // Extended, Single, Double
    bool isBoolean() const { return kind == ValueKind::False || kind == ValueKind::True; }

    std::optional<qint64> toInt() const;
    std::optional<bool> toBool() const;
    std::optional<QString> toText() const;
    std::optional<double> toDouble() const; // floats, dates, currency and integers
};

// Same meaning regardless of the kind a value is stored under: integers by
// number, texts by characters, floats by their double value.
bool sameValue(const StreamValue& a, const StreamValue& b);

struct StreamProperty {
    QByteArray name; // dotted for nested objects: "Font.Name", "Frame.DrawTop"
    StreamValue value;

    bool operator==(const StreamProperty&) const = default;
};

} // namespace kurs::reports
