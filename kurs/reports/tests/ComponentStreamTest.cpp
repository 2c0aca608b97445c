/*
 * Checks the byte form of component streams from both sides: values and components built in memory
 * are written and compared with hand-made bytes, and the same bytes are read back and compared
 * with the objects. A table pairing values with their bytes feeds the main round trip, and one
 * label with its encoding serves the component, filer prefix and truncation tests. Other tests
 * give the reader broken or oversized bytes and expect StreamFormatError; where a limit is
 * lowered, the accepted and refused inputs lie one step apart.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/ComponentStreamReader.h"
#include "kurs/reports/design/ComponentStreamWriter.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::ComponentStreamReader;
using kurs::reports::ComponentStreamWriter;
using kurs::reports::StreamComponent;
using kurs::reports::StreamFormatError;
using kurs::reports::StreamValue;
using kurs::reports::ValueKind;
using kurs::reports::sameValue;

namespace {

// Takes ints so that a byte above 0x7F, such as 0xFF, can stand in a braced list without a
// narrowing error; char(b) keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(char(b));
    return out;
}

StreamValue ofKind(ValueKind kind)
{
    return StreamValue::ofKind(kind);
}

// Sets the raw integer field whatever the kind. For Single, Double and Date that field holds the
// floating-point bit pattern, and for Currency the amount times 10000, so callers pass those and
// not the plain number.
StreamValue withInteger(ValueKind kind, qint64 integer)
{
    StreamValue v = ofKind(kind);
    v.integer = integer;
    return v;
}

// The bytes go in undecoded, so the caller chooses the encoding: code page 1254 for String, UTF-8
// for Utf8String.
StreamValue withBytes(ValueKind kind, const QByteArray& data)
{
    StreamValue v = ofKind(kind);
    v.bytes = data;
    return v;
}

QByteArray writeValue(const StreamValue& v)
{
    ComponentStreamWriter w;
    w.writeValue(v);
    return w.bytes();
}

// One row is used in both directions: value must be written as encoded, and encoded must be read
// back as value. The text in what names the row in a failure message.
struct ValueCase {
    const char* what;
    StreamValue value;
    QByteArray encoded;
};

std::vector<ValueCase> valueCases()
{
    // The length of a wide string counts UTF-16 units and not bytes: the single letter U+015F
    // gives length 1, then 5F 01.
    StreamValue wide = ofKind(ValueKind::WString);
    wide.wide = QStringLiteral("ş");
    // Two items cover both item forms. The first has no order value and begins at once with its
    // property list, 0x01. The second puts its order in front, 0x02 0x05, followed by an empty
    // list, 0x01 0x00. The last 0x00 ends the collection.
    StreamValue collection = ofKind(ValueKind::Collection);
    collection.items.resize(2);
    collection.items[0].properties.push_back({"Name", withBytes(ValueKind::String, "A")});
    collection.items[1].orderKind = ValueKind::Int8;
    collection.items[1].order = 5;
    // No element count is stored. The elements follow one another, each with its own kind byte,
    // until 0x00.
    StreamValue list = ofKind(ValueKind::List);
    list.list = {withInteger(ValueKind::Int8, 1), withBytes(ValueKind::String, "a")};
    // Numbers are little-endian after the kind byte: 300 is 0x012C, stored as 2C 01. Extended 1.0
    // takes ten bytes, the mantissa 0x8000000000000000 with its leading one written out, then the
    // exponent word 0x3FFF. Text that fits a one-byte length uses kind 0x06; 300 x's do not, so
    // they get kind 0x0C and four length bytes. The names of a set are short strings, and an empty
    // one ends it.
    return {
        {"int8", withInteger(ValueKind::Int8, -1), bytes({0x02, 0xFF})},
        {"int16", withInteger(ValueKind::Int16, 300), bytes({0x03, 0x2C, 0x01})},
        {"int32", withInteger(ValueKind::Int32, 100000), bytes({0x04, 0xA0, 0x86, 0x01, 0x00})},
        {"int32 negative", withInteger(ValueKind::Int32, -2), bytes({0x04, 0xFE, 0xFF, 0xFF, 0xFF})},
        {"int64", withInteger(ValueKind::Int64, qint64(1) << 40), bytes({0x13, 0, 0, 0, 0, 0, 0x01, 0, 0})},
        {"extended", StreamValue::fromFloat(1.0), bytes({0x05, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})},
        {"single", withInteger(ValueKind::Single, 0x3FC00000), bytes({0x0F, 0x00, 0x00, 0xC0, 0x3F})},
        {"double", withInteger(ValueKind::Double, 0x4000000000000000),
         bytes({0x15, 0, 0, 0, 0, 0, 0, 0, 0x40})},
        {"date", withInteger(ValueKind::Date, 0x3FF0000000000000),
         bytes({0x11, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F})},
        {"currency", withInteger(ValueKind::Currency, 12345), bytes({0x10, 0x39, 0x30, 0, 0, 0, 0, 0, 0})},
        {"string", StreamValue::fromText(QStringLiteral("Ağ")), bytes({0x06, 0x02, 'A', 0xF0})},
        {"long string", StreamValue::fromText(QString(300, QLatin1Char('x'))),
         bytes({0x0C, 0x2C, 0x01, 0x00, 0x00}) + QByteArray(300, 'x')},
        {"wide string", wide, bytes({0x12, 0x01, 0x00, 0x00, 0x00, 0x5F, 0x01})},
        {"utf-8 string", withBytes(ValueKind::Utf8String, "\xC5\x9F"),
         bytes({0x14, 0x02, 0, 0, 0, 0xC5, 0x9F})},
        {"identifier", StreamValue::fromIdent("clWhite"), bytes({0x07, 0x07}) + "clWhite"},
        {"false", StreamValue::fromBool(false), bytes({0x08})},
        {"true", StreamValue::fromBool(true), bytes({0x09})},
        {"nil", ofKind(ValueKind::Nil), bytes({0x0D})},
        {"binary", StreamValue::fromBinary(bytes({1, 2, 3})), bytes({0x0A, 0x03, 0, 0, 0, 1, 2, 3})},
        {"set", StreamValue::fromSet({"fsBold", "fsItalic"}),
         bytes({0x0B, 0x06}) + "fsBold" + bytes({0x08}) + "fsItalic" + bytes({0x00})},
        {"empty set", StreamValue::fromSet({}), bytes({0x0B, 0x00})},
        {"list", list, bytes({0x01, 0x02, 0x01, 0x06, 0x01, 'a', 0x00})},
        {"collection", collection,
         bytes({0x0E, 0x01, 0x04}) + "Name" + bytes({0x06, 0x01, 'A', 0x00, 0x02, 0x05, 0x01, 0x00, 0x00})},
    };
}

StreamComponent labelComponent()
{
    StreamComponent c;
    c.className = "TQRLabel";
    c.name = "Label1";
    c.properties.push_back({"Left", withInteger(ValueKind::Int8, 8)});
    c.properties.push_back({"Caption", withBytes(ValueKind::String, "Ad")});
    return c;
}

// The order is class name, name, properties, children. Names carry a length byte but no kind byte,
// so the 0x07 after 0x02 0x08 is the length of "Caption" and not the identifier kind. Of the last
// two zeros the first ends the properties and the second the children.
const QByteArray kLabelBytes = bytes({0x08}) + "TQRLabel" + bytes({0x06}) + "Label1" + bytes({0x04}) +
                               "Left" + bytes({0x02, 0x08, 0x07}) + "Caption" + bytes({0x06, 0x02}) + "Ad" +
                               bytes({0x00, 0x00});

} // namespace

TEST(ComponentStream, EachValueKindHasItsBytes)
{
    for (const ValueCase& c : valueCases()) {
        EXPECT_EQ(writeValue(c.value), c.encoded) << c.what;
        ComponentStreamReader reader(c.encoded);
        EXPECT_EQ(reader.readValue(), c.value) << c.what;
        // A reader that took too few bytes could still return an equal value, but the next read in
        // a longer stream would start in the wrong place.
        EXPECT_TRUE(reader.atEnd()) << c.what;
    }
}

TEST(ComponentStream, ValueKindsConvertToNumbersAndTexts)
{
    // fromInt picks the narrowest kind that holds the number: 127 is the top of Int8, -129 lies
    // one below its bottom, 40000 is past the Int16 limit of 32767, and 2 to the power 33 needs
    // more than 32 bits.
    EXPECT_EQ(StreamValue::fromInt(127).kind, ValueKind::Int8);
    EXPECT_EQ(StreamValue::fromInt(-129).kind, ValueKind::Int16);
    EXPECT_EQ(StreamValue::fromInt(40000).kind, ValueKind::Int32);
    EXPECT_EQ(StreamValue::fromInt(qint64(1) << 33).kind, ValueKind::Int64);
    EXPECT_EQ(withInteger(ValueKind::Single, 0x3FC00000).toDouble(), 1.5);
    EXPECT_EQ(withInteger(ValueKind::Currency, 12345).toDouble(), 1.2345);
    EXPECT_EQ(withBytes(ValueKind::Utf8String, "\xC5\x9F").toText(), QStringLiteral("ş"));
    EXPECT_EQ(StreamValue::fromText(QStringLiteral("€ ş")).kind, ValueKind::String)
        << "both in code page 1254";
    // This letter is not in code page 1254, so fromText falls back to the wide kind and keeps it.
    EXPECT_EQ(StreamValue::fromText(QStringLiteral("Ж")).kind, ValueKind::WString);
    // sameValue compares the number and ignores the width it is stored in; operator== compares the
    // kind as well, which is what makes the round trips above strict.
    EXPECT_TRUE(sameValue(withInteger(ValueKind::Int16, 5), withInteger(ValueKind::Int8, 5)));
    EXPECT_FALSE(withInteger(ValueKind::Int16, 5) == withInteger(ValueKind::Int8, 5));
}

TEST(ComponentStream, ComponentWithPropertiesAndChildren)
{
    StreamComponent band;
    band.className = "TQRBand";
    band.name = "Detay";
    band.children.push_back(labelComponent());
    // The child's bytes sit between the 0x00 that ends the band's properties and the 0x00 that
    // ends its children. No child count is stored.
    const QByteArray encoded =
        bytes({0x07}) + "TQRBand" + bytes({0x05}) + "Detay" + bytes({0x00}) + kLabelBytes + bytes({0x00});
    ComponentStreamWriter w;
    w.writeComponent(band);
    EXPECT_EQ(w.bytes(), encoded);
    ComponentStreamReader reader(encoded);
    EXPECT_EQ(reader.readComponent(), band);
    EXPECT_TRUE(reader.atEnd());
}

TEST(ComponentStream, FilerFlagsAndChildPositionSurvive)
{
    StreamComponent c = labelComponent();
    // Both flags are merged into one prefix byte, 0xF0 | 0x03, ahead of the class name. The child
    // position follows as an ordinary value, Int8 3.
    c.filerFlags = kurs::reports::FilerInherited | kurs::reports::FilerChildPosition;
    c.childPosition = withInteger(ValueKind::Int8, 3);
    const QByteArray encoded = bytes({0xF3, 0x02, 0x03}) + kLabelBytes;
    ComponentStreamWriter w;
    w.writeComponent(c);
    EXPECT_EQ(w.bytes(), encoded);
    EXPECT_EQ(ComponentStreamReader(encoded).readComponent(), c);
}

TEST(ComponentStream, EveryCutShortComponentIsAnError)
{
    // The cuts run from no bytes at all to one byte short of the whole. The last one drops just
    // the zero that ends the children, so the end of the data must not pass for the end of a list.
    for (qsizetype n = 0; n < kLabelBytes.size(); ++n)
        EXPECT_THROW(ComponentStreamReader(kLabelBytes.left(n)).readComponent(), StreamFormatError) << n;
}

TEST(ComponentStream, HostileValuesAreRefusedBeforeAnythingIsAllocated)
{
    // The exception type is the same for every row, so reasonPart is looked for in the error text
    // to show which check refused the value.
    struct Bad {
        const char* what;
        QByteArray encoded;
        const char* reasonPart;
    };
    // The oversized lengths have no data behind them, so the reader must compare a length with its
    // limit first, or these rows would report truncated data instead. The lengths are 0x7FFFFFFF
    // for the long string, 0x00100000 for the wide one and 0x10000000 for the binary value. Twenty
    // bytes of 0x01 open twenty lists, one inside the other. The collection row has 0x09 where the
    // item's list must start.
    const Bad cases[] = {
        {"unknown kind", bytes({0x16}), "Tanınmayan değer türü"},
        {"end of list as a value", bytes({0x00}), "liste sonu"},
        {"huge long string", bytes({0x0C, 0xFF, 0xFF, 0xFF, 0x7F}), "çok büyük"},
        {"negative length", bytes({0x0A, 0xFF, 0xFF, 0xFF, 0xFF}), "geçersiz"},
        {"huge wide string", bytes({0x12, 0x00, 0x00, 0x10, 0x00}), "çok büyük"},
        {"huge picture", bytes({0x0A, 0x00, 0x00, 0x00, 0x10}), "çok büyük"},
        {"length beyond the data", bytes({0x0A, 0x05, 0, 0, 0, 1, 2}), "yarıda kesilmiş"},
        {"lists nested too deep", QByteArray(20, 0x01), "çok derin"},
        {"collection item without its list", bytes({0x0E, 0x02, 0x01, 0x09}), "Koleksiyon"},
    };
    for (const Bad& c : cases) {
        try {
            ComponentStreamReader(c.encoded).readValue();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const StreamFormatError& e) {
            EXPECT_TRUE(e.reason().contains(QString::fromUtf8(c.reasonPart))) << c.what << ": " << e.what();
        }
    }
}

TEST(ComponentStream, LimitsBoundCountsAndNesting)
{
    kurs::reports::StreamLimits limits;
    limits.maxListItems = 3;
    // 0x09 is the value true in a single byte, so this list has four items against a limit of
    // three and the next one exactly three.
    EXPECT_THROW(ComponentStreamReader(bytes({0x01, 0x09, 0x09, 0x09, 0x09, 0x00}), limits).readValue(),
                 StreamFormatError);
    EXPECT_NO_THROW(ComponentStreamReader(bytes({0x01, 0x09, 0x09, 0x09, 0x00}), limits).readValue());

    // Back to the defaults, so that the item limit of 3 plays no part in the checks that follow.
    limits = {};
    limits.maxValues = 4; // the list and three values in it
    EXPECT_NO_THROW(ComponentStreamReader(bytes({0x01, 0x09, 0x09, 0x09, 0x00}), limits).readValue());
    // The first list counts as two values and the second as three. Either fits the limit of 4
    // alone, but the running total of 5 does not.
    const QByteArray twoListBytes = bytes({0x01, 0x09, 0x00, 0x01, 0x09, 0x09, 0x00});
    ComponentStreamReader twoLists(twoListBytes, limits);
    twoLists.readValue();
    EXPECT_THROW(twoLists.readValue(), StreamFormatError) << "the count runs over the whole stream";
    // The set and its four names make five values against the limit of 4.
    EXPECT_THROW(
        ComponentStreamReader(bytes({0x0B, 0x01, 'a', 0x01, 'b', 0x01, 'c', 0x01, 'd', 0x00}), limits)
            .readValue(),
        StreamFormatError)
        << "set elements count";

    // A label inside a label inside ... deeper than the limit.
    QByteArray nested;
    // Each round opens a component with class name "T", an empty name and no properties, and
    // leaves its child list open. The ten zeros added afterwards close those lists from the inside
    // out, so the data is complete and depth alone decides.
    for (int i = 0; i < 10; ++i)
        nested += bytes({0x01, 'T', 0x00, 0x00});
    nested += QByteArray(10, '\0');
    limits = {};
    limits.maxComponentDepth = 9;
    EXPECT_THROW(ComponentStreamReader(nested, limits).readComponent(), StreamFormatError);
    limits.maxComponentDepth = 10;
    EXPECT_NO_THROW(ComponentStreamReader(nested, limits).readComponent());
}

TEST(ComponentStream, SignatureIsChecked)
{
    // The digit belongs to the signature: TPF1 differs in that byte alone and is refused.
    ComponentStreamReader good("TPF0");
    EXPECT_NO_THROW(good.readSignature());
    ComponentStreamReader bad("TPF1");
    EXPECT_THROW(bad.readSignature(), StreamFormatError);
}
