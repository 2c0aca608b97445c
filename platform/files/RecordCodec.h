#pragma once
// Files of fixed-size records as other programs of the system read them: no
// header, integers little-endian, texts as short strings (one length byte,
// then that many code page 1254 bytes, the rest of the field unused).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <stdexcept>

namespace platform::files {

// An input or output failure of a record file (cannot open, short record).
class RecordFileError : public std::runtime_error {
  public:
    explicit RecordFileError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Builds one record; unused bytes stay zero.
class RecordWriter {
  public:
    explicit RecordWriter(int size) : m_bytes(size, '\0') {}
    // A short string in a field of `fieldSize` bytes: cut to fieldSize - 1 characters.
    void putShortString(int offset, int fieldSize, const QString& text);
    void putInt32(int offset, qint32 value);
    const QByteArray& bytes() const { return m_bytes; }

  private:
    QByteArray m_bytes;
};

// Reads the fields of one record.
class RecordReader {
  public:
    explicit RecordReader(QByteArrayView record) : m_bytes(record) {}
    // A length byte beyond the field reads as the whole field.
    QString shortString(int offset, int fieldSize) const;
    qint32 int32(int offset) const;

  private:
    QByteArrayView m_bytes;
};

// The whole records of a file; a missing file has none. A trailing partial
// record is a RecordFileError.
QList<QByteArray> readRecords(const QString& path, int recordSize);
// Writes one record at its index (index == count appends); the rest of the
// file stays as it is. A missing file is created.
void writeRecord(const QString& path, int recordSize, qint64 index, const QByteArray& record);

} // namespace platform::files
