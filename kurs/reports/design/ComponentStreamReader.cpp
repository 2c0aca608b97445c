/*
 * Decodes a byte buffer into values and component trees by recursive descent. All methods share
 * the cursor m_pos; lengths are checked through need() before bytes are taken, and a failed check
 * throws with the current offset. Lists, properties and children are read until takeEndOfList()
 * meets a zero byte. The component and value totals run for the life of the reader and are not
 * reset, so one reader serves one stream: the signature first, where the stream has one, then the
 * component.
 */
#include "kurs/reports/design/ComponentStreamReader.h"

namespace kurs::reports {

StreamFormatError::StreamFormatError(const QString& reason)
    : std::runtime_error(reason.toStdString()), m_reason(reason)
{
}

ComponentStreamReader::ComponentStreamReader(QByteArrayView bytes, const StreamLimits& limits)
    : m_bytes(bytes), m_limits(limits)
{
}

void ComponentStreamReader::fail(const QString& reason) const
{
    // The offset reported is m_pos at the moment of the throw, which is why some callers step the
    // cursor back before failing.
    throw StreamFormatError(QStringLiteral("%1 (konum: %2. bayt)").arg(reason).arg(m_pos));
}

void ComponentStreamReader::need(qsizetype count) const
{
    // Subtracting from the size cannot overflow, as m_pos + count could with a huge count. The
    // count must not be negative, or the check would pass.
    if (count > m_bytes.size() - m_pos)
        fail(QStringLiteral("Dosya yarıda kesilmiş, beklenen veri yok"));
}

std::uint8_t ComponentStreamReader::peekByte() const
{
    need(1);
    return std::uint8_t(m_bytes[m_pos]);
}

std::uint8_t ComponentStreamReader::readByte()
{
    const std::uint8_t b = peekByte();
    ++m_pos;
    return b;
}

// Reads a little-endian two's complement integer of 1 to 8 bytes. The loop starts at the highest
// byte, so 34 12 gives 0x12 and then 0x1234.
qint64 ComponentStreamReader::readSigned(int size)
{
    need(size);
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | std::uint8_t(m_bytes[m_pos + i]);
    m_pos += size;
    // One byte FF has bit 7 set, so the bits above it are filled and the result is -1. Eight bytes
    // need no filling, and a shift by 64 would be undefined.
    if (size < 8 && (value >> (8 * size - 1)) & 1)
        value |= ~quint64(0) << (8 * size); // sign extension
    return qint64(value);
}

// Consumes the byte only when it is zero; otherwise it stays for the next read as a kind byte or a
// name length.
bool ComponentStreamReader::takeEndOfList()
{
    if (peekByte() != 0)
        return false;
    ++m_pos;
    return true;
}

// The counter belongs to the caller's loop, so this limit holds for one list, while countValue()
// adds up over the whole stream.
void ComponentStreamReader::countListItem(qsizetype& count)
{
    if (++count > m_limits.maxListItems)
        fail(QStringLiteral("Listede çok fazla öğe var (en çok %1)").arg(m_limits.maxListItems));
}

void ComponentStreamReader::countValue()
{
    if (++m_values > m_limits.maxValues)
        fail(QStringLiteral("Dosyada çok fazla değer var (en çok %1)").arg(m_limits.maxValues));
}

void ComponentStreamReader::readSignature()
{
    need(4);
    if (m_bytes.sliced(m_pos, 4) != QByteArrayView("TPF0"))
        fail(QStringLiteral("Nesne kaydının \"TPF0\" imzası yok; dosya bir rapor tasarımı değil"));
    m_pos += 4;
}

QByteArray ComponentStreamReader::readShortString()
{
    const qsizetype length = readByte();
    need(length);
    QByteArray text = m_bytes.sliced(m_pos, length).toByteArray();
    m_pos += length;
    return text;
}

QByteArray ComponentStreamReader::readCountedBytes(qsizetype unitSize, qsizetype maxBytes,
                                                   const QString& what)
{
    const qint64 count = readSigned(4);
    // A negative count has to be refused before the product below, since it would pass both the
    // size limit and need().
    if (count < 0)
        fail(QStringLiteral("%1 uzunluğu geçersiz (%2)").arg(what).arg(count));
    // The count is in units, not bytes: a wide string of 3 characters takes 6 bytes. The 64-bit
    // product of a 4-byte count and a unit of 1 or 2 cannot overflow.
    if (count * unitSize > maxBytes)
        fail(QStringLiteral("%1 çok büyük (%2 bayt; en çok %3)")
                 .arg(what)
                 .arg(count * unitSize)
                 .arg(maxBytes));
    need(count * unitSize);
    QByteArray data = m_bytes.sliced(m_pos, count * unitSize).toByteArray();
    m_pos += count * unitSize;
    return data;
}

StreamValue ComponentStreamReader::readValue()
{
    return readValue(0);
}

StreamValue ComponentStreamReader::readValue(int depth)
{
    // Kept so that a bad kind is reported at its own byte and not at the one after it.
    const qsizetype start = m_pos;
    countValue();
    const int kindByte = readByte();
    if (kindByte > kLastValueKind) {
        m_pos = start;
        fail(QStringLiteral("Tanınmayan değer türü (%1)").arg(kindByte));
    }
    StreamValue v = StreamValue::ofKind(ValueKind(kindByte));
    switch (v.kind) {
    case ValueKind::Null:
        m_pos = start;
        fail(QStringLiteral("Değer beklenen yerde liste sonu var"));
    case ValueKind::List:
        return readList(depth);
    case ValueKind::Collection:
        return readCollection(depth);
    case ValueKind::Set:
        return readSet();
    case ValueKind::Int8:
        v.integer = readSigned(1);
        break;
    case ValueKind::Int16:
        v.integer = readSigned(2);
        break;
    case ValueKind::Int32:
        v.integer = readSigned(4);
        break;
    case ValueKind::Single:
        // The four bytes are kept as a bit pattern, not a number. The mask removes the sign
        // extension: BF800000 would otherwise fill the upper half with ones.
        v.integer = readSigned(4) & 0xFFFFFFFF;
        break;
    case ValueKind::Int64:
    case ValueKind::Currency:
    case ValueKind::Double:
    case ValueKind::Date:
        // Currency, floating point and date values also stay as raw 64 bits here, so writing them
        // back gives the same bytes.
        v.integer = readSigned(8);
        break;
    case ValueKind::Extended:
        need(10);
        for (int i = 0; i < 10; ++i)
            v.extended.bytes[i] = std::uint8_t(m_bytes[m_pos + i]);
        m_pos += 10;
        break;
    case ValueKind::String:
    case ValueKind::Ident:
        v.bytes = readShortString();
        break;
    case ValueKind::LString:
    case ValueKind::Utf8String:
        v.bytes = readCountedBytes(1, m_limits.maxTextBytes, QStringLiteral("Metin"));
        break;
    case ValueKind::WString: {
        const QByteArray utf16 = readCountedBytes(2, m_limits.maxTextBytes, QStringLiteral("Metin"));
        v.wide.resize(utf16.size() / 2);
        // The low byte comes first: 5F 01 becomes U+015F. The casts to unsigned keep a byte above
        // 7F from spreading its sign into the other half.
        for (qsizetype i = 0; i < v.wide.size(); ++i)
            v.wide[i] = QChar(char16_t(std::uint8_t(utf16[2 * i]) | (std::uint8_t(utf16[2 * i + 1]) << 8)));
        break;
    }
    case ValueKind::Binary:
        v.bytes = readCountedBytes(1, m_limits.maxBinaryBytes, QStringLiteral("Resim ya da ikili veri"));
        break;
    case ValueKind::False:
    case ValueKind::True:
    case ValueKind::Nil:
        break;
    }
    return v;
}

StreamValue ComponentStreamReader::readList(int depth)
{
    // The outermost list has depth 0, so a limit of 8 admits depths 0 to 7. This bounds the
    // recursion between readValue() and the list readers.
    if (depth >= m_limits.maxValueDepth)
        fail(QStringLiteral("Değerler çok derin iç içe (en çok %1 düzey)").arg(m_limits.maxValueDepth));
    StreamValue v = StreamValue::ofKind(ValueKind::List);
    qsizetype count = 0;
    while (!takeEndOfList()) {
        countListItem(count);
        v.list.push_back(readValue(depth + 1));
    }
    return v;
}

StreamValue ComponentStreamReader::readSet()
{
    StreamValue v = StreamValue::ofKind(ValueKind::Set);
    qsizetype count = 0;
    // A set has no separate end mark: the zero length byte of an empty string closes it. Each
    // element is counted here because readValue() counted only the set itself.
    for (QByteArray element = readShortString(); !element.isEmpty(); element = readShortString()) {
        countListItem(count);
        countValue();
        v.set.append(element);
    }
    return v;
}

StreamValue ComponentStreamReader::readCollection(int depth)
{
    if (depth >= m_limits.maxValueDepth)
        fail(QStringLiteral("Değerler çok derin iç içe (en çok %1 düzey)").arg(m_limits.maxValueDepth));
    StreamValue v = StreamValue::ofKind(ValueKind::Collection);
    qsizetype count = 0;
    while (!takeEndOfList()) {
        countListItem(count);
        CollectionItem item;
        // An item may start with an order number under its own integer kind byte. It is only
        // peeked at, since without a number this byte is already the item's list mark.
        const auto kind = ValueKind(peekByte());
        if (kind == ValueKind::Int8 || kind == ValueKind::Int16 || kind == ValueKind::Int32) {
            ++m_pos;
            item.orderKind = kind;
            item.order = readSigned(kind == ValueKind::Int8 ? 1 : kind == ValueKind::Int16 ? 2 : 4);
        }
        if (readByte() != std::uint8_t(ValueKind::List)) {
            // Steps back onto the wrong byte so that the error points at it.
            --m_pos;
            fail(QStringLiteral("Koleksiyon öğesinin başı bozuk"));
        }
        // Takes the item's own closing zero as well; the next zero at the top of the loop ends the
        // collection.
        item.properties = readProperties(depth + 1);
        v.items.push_back(std::move(item));
    }
    return v;
}

std::vector<StreamProperty> ComponentStreamReader::readProperties(int depth)
{
    std::vector<StreamProperty> properties;
    qsizetype count = 0;
    while (!takeEndOfList()) {
        countListItem(count);
        StreamProperty p;
        // A name is never empty here, because its zero length byte would have been taken as the
        // end of the list.
        p.name = readShortString();
        p.value = readValue(depth);
        properties.push_back(std::move(p));
    }
    return properties;
}

StreamComponent ComponentStreamReader::readComponent()
{
    return readComponent(0);
}

StreamComponent ComponentStreamReader::readComponent(int depth)
{
    if (depth >= m_limits.maxComponentDepth)
        fail(QStringLiteral("Nesneler çok derin iç içe (en çok %1 düzey)").arg(m_limits.maxComponentDepth));
    if (++m_components > m_limits.maxComponents)
        fail(QStringLiteral("Tasarımda çok fazla nesne var (en çok %1)").arg(m_limits.maxComponents));
    StreamComponent c;
    // A first byte of 0xF0 or more is taken as flags, not as the class name's length. F2 gives
    // flags 2, so a child position follows.
    if ((peekByte() & 0xF0) == 0xF0) {
        c.filerFlags = readByte() & 0x0F;
        if (c.filerFlags & FilerChildPosition) {
            // Passing the greatest depth makes a list or collection fail at once, as only an
            // integer is accepted here.
            c.childPosition = readValue(m_limits.maxValueDepth);
            if (!c.childPosition.isInteger())
                fail(QStringLiteral("Nesnenin sıra numarası tam sayı değil"));
        }
    }
    c.className = readShortString();
    c.name = readShortString();
    // Value depth starts again at 0 for each component; component depth is counted separately.
    c.properties = readProperties(0);
    while (!takeEndOfList())
        c.children.push_back(readComponent(depth + 1));
    return c;
}

} // namespace kurs::reports
