/*
 * Serialises values and component trees by appending to one growing buffer, m_out. Components
 * recurse into their children and values into their items, and each open sequence is closed by a
 * zero byte. The caller sets the order: the signature, if wanted, must come before the component.
 * When a name is too long the exception leaves the bytes written so far in the buffer.
 */
#include "kurs/reports/design/ComponentStreamWriter.h"

#include <stdexcept>

namespace kurs::reports {

void ComponentStreamWriter::writeSignature()
{
    m_out.append("TPF0", 4);
}

void ComponentStreamWriter::writeLittleEndian(quint64 value, int size)
{
    // Only the low bytes are kept: -2 in one byte becomes FE, which the reader's sign extension
    // turns back into -2. The value must therefore fit the width of its kind.
    for (int i = 0; i < size; ++i)
        m_out.append(char(value >> (8 * i)));
}

void ComponentStreamWriter::writeShortString(const QByteArray& text)
{
    if (text.size() > 255)
        throw std::length_error("a short string holds at most 255 bytes");
    m_out.append(char(text.size()));
    m_out.append(text);
}

// The count is passed apart from the data because wide strings count characters, not bytes.
void ComponentStreamWriter::writeCounted(const QByteArray& data, qint64 count)
{
    writeLittleEndian(quint64(count), 4);
    m_out.append(data);
}

void ComponentStreamWriter::writeValue(const StreamValue& v)
{
    writeKind(v.kind);
    switch (v.kind) {
    case ValueKind::Null:
    case ValueKind::False:
    case ValueKind::True:
    case ValueKind::Nil:
        break;
    case ValueKind::List:
        for (const StreamValue& item : v.list)
            writeValue(item);
        writeEndOfList();
        break;
    case ValueKind::Collection:
        for (const CollectionItem& item : v.items) {
            // Null as the order kind means that the item carries no order number.
            if (item.orderKind != ValueKind::Null) {
                writeKind(item.orderKind);
                writeLittleEndian(quint64(item.order), item.orderKind == ValueKind::Int8    ? 1
                                                       : item.orderKind == ValueKind::Int16 ? 2
                                                                                            : 4);
            }
            // The list mark opens the item's properties, and the zero from writeProperties()
            // closes them.
            writeKind(ValueKind::List);
            writeProperties(item.properties);
        }
        writeEndOfList();
        break;
    case ValueKind::Set:
        // Elements must not be empty, since an empty string is what ends a set.
        for (const QByteArray& element : v.set)
            writeShortString(element);
        writeEndOfList();
        break;
    case ValueKind::Int8:
        writeLittleEndian(quint64(v.integer), 1);
        break;
    case ValueKind::Int16:
        writeLittleEndian(quint64(v.integer), 2);
        break;
    case ValueKind::Int32:
    case ValueKind::Single:
        // For a single the integer holds the raw bit pattern, so its low four bytes go out without
        // conversion.
        writeLittleEndian(quint64(v.integer), 4);
        break;
    case ValueKind::Int64:
    case ValueKind::Currency:
    case ValueKind::Double:
    case ValueKind::Date:
        writeLittleEndian(quint64(v.integer), 8);
        break;
    case ValueKind::Extended:
        m_out.append(reinterpret_cast<const char*>(v.extended.bytes.data()),
                     qsizetype(v.extended.bytes.size()));
        break;
    case ValueKind::String:
    case ValueKind::Ident:
        writeShortString(v.bytes);
        break;
    case ValueKind::LString:
    case ValueKind::Utf8String:
    case ValueKind::Binary:
        writeCounted(v.bytes, v.bytes.size());
        break;
    case ValueKind::WString: {
        QByteArray utf16;
        utf16.reserve(v.wide.size() * 2);
        // Low byte first, whatever the byte order of the machine. Three characters give a count of
        // 3 and six bytes.
        for (QChar ch : v.wide) {
            utf16.append(char(ch.unicode() & 0xFF));
            utf16.append(char(ch.unicode() >> 8));
        }
        writeCounted(utf16, v.wide.size());
        break;
    }
    }
}

void ComponentStreamWriter::writeProperties(const std::vector<StreamProperty>& properties)
{
    for (const StreamProperty& p : properties) {
        writeShortString(p.name);
        writeValue(p.value);
    }
    writeEndOfList();
}

void ComponentStreamWriter::writeComponent(const StreamComponent& c)
{
    // Without flags the record starts directly with the class name. The flags must fit in the low
    // four bits, as the upper four mark the byte as flags.
    if (c.filerFlags != 0) {
        m_out.append(char(0xF0 | c.filerFlags));
        if (c.filerFlags & FilerChildPosition)
            writeValue(c.childPosition);
    }
    writeShortString(c.className);
    writeShortString(c.name);
    writeProperties(c.properties);
    for (const StreamComponent& child : c.children)
        writeComponent(child);
    // Written even when there are no children; the reader would otherwise take the next sibling as
    // a child.
    writeEndOfList();
}

} // namespace kurs::reports
