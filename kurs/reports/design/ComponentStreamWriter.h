#pragma once
// Writes values and components in the binary component stream form that
// ComponentStreamReader reads, each value under its own kind byte.
#include <QByteArray>

#include "kurs/reports/design/ComponentStream.h"

namespace kurs::reports {

class ComponentStreamWriter {
  public:
    void writeSignature();
    void writeComponent(const StreamComponent& component);
    void writeValue(const StreamValue& value);
    void writeEndOfList() { m_out.append('\0'); }
    const QByteArray& bytes() const { return m_out; }

  private:
    void writeProperties(const std::vector<StreamProperty>& properties);
    // Names and identifiers longer than 255 bytes cannot be stored: std::length_error.
    void writeShortString(const QByteArray& text);
    void writeCounted(const QByteArray& data, qint64 count);
    void writeLittleEndian(quint64 value, int size);
    void writeKind(ValueKind kind) { m_out.append(char(kind)); }

    QByteArray m_out;
};

} // namespace kurs::reports
