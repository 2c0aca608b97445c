#pragma once
// Reads values and components of the binary component stream from a byte
// buffer. Every read checks the bytes left first; a short buffer, an unknown
// kind byte or a count beyond the limits raises StreamFormatError.
#include <QByteArrayView>

#include "kurs/reports/design/ComponentStream.h"

namespace kurs::reports {

class ComponentStreamReader {
  public:
    // The reader keeps a view: the bytes must outlive it.
    explicit ComponentStreamReader(QByteArrayView bytes, const StreamLimits& limits = {});

    qsizetype position() const { return m_pos; }
    bool atEnd() const { return m_pos >= m_bytes.size(); }
    // The next byte without taking it; an error at the end of the buffer.
    std::uint8_t peekByte() const;
    // Takes the four bytes "TPF0"; an error when they are something else.
    void readSignature();
    StreamComponent readComponent();
    StreamValue readValue();

  private:
    StreamComponent readComponent(int depth);
    StreamValue readValue(int depth);
    StreamValue readList(int depth);
    StreamValue readCollection(int depth);
    StreamValue readSet();
    std::vector<StreamProperty> readProperties(int depth);
    QByteArray readShortString();
    QByteArray readCountedBytes(qsizetype unitSize, qsizetype maxBytes, const QString& what);
    qint64 readSigned(int size);
    std::uint8_t readByte();
    void need(qsizetype count) const;
    bool takeEndOfList();
    void countListItem(qsizetype& count);
    void countValue();
    [[noreturn]] void fail(const QString& reason) const;

    QByteArrayView m_bytes;
    StreamLimits m_limits;
    qsizetype m_pos = 0;
    qsizetype m_components = 0;
    qsizetype m_values = 0;
};

} // namespace kurs::reports
