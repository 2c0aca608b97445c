#include "platform/files/RecordCodec.h"

#include <QFile>
#include <QtEndian>

#include "platform/text/Cp1254.h"

namespace platform::files {

void RecordWriter::putShortString(int offset, int fieldSize, const QString& text)
{
    // Cut by characters first: every character is one byte in code page 1254.
    const QByteArray bytes = platform::text::toCp1254(QStringView(text).left(fieldSize - 1));
    const int n = static_cast<int>(std::min<qsizetype>(bytes.size(), fieldSize - 1));
    m_bytes[offset] = static_cast<char>(n);
    for (int i = 0; i < n; ++i)
        m_bytes[offset + 1 + i] = bytes[i];
}

void RecordWriter::putInt32(int offset, qint32 value)
{
    qToLittleEndian(value, m_bytes.data() + offset);
}

QString RecordReader::shortString(int offset, int fieldSize) const
{
    const int n = std::min(static_cast<unsigned char>(m_bytes[offset]) + 0, fieldSize - 1);
    return platform::text::fromCp1254(m_bytes.sliced(offset + 1, n));
}

qint32 RecordReader::int32(int offset) const
{
    return qFromLittleEndian<qint32>(m_bytes.data() + offset);
}

QList<QByteArray> readRecords(const QString& path, int recordSize)
{
    QList<QByteArray> out;
    QFile f(path);
    if (!f.exists())
        return out;
    if (!f.open(QIODevice::ReadOnly))
        throw RecordFileError(QStringLiteral("Dosya açılamadı: %1").arg(path));
    const QByteArray all = f.readAll();
    if (all.size() % recordSize != 0)
        throw RecordFileError(QStringLiteral("Dosyada eksik kayıt var: %1").arg(path));
    for (qsizetype at = 0; at < all.size(); at += recordSize)
        out.append(all.mid(at, recordSize));
    return out;
}

void writeRecord(const QString& path, int recordSize, qint64 index, const QByteArray& record)
{
    if (record.size() != recordSize)
        throw RecordFileError(QStringLiteral("Kayıt boyu hatalı: %1").arg(path));
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        throw RecordFileError(QStringLiteral("Dosya açılamadı: %1").arg(path));
    if (!f.seek(index * recordSize) || f.write(record) != recordSize || !f.flush())
        throw RecordFileError(QStringLiteral("Dosyaya yazılamadı: %1").arg(path));
}

} // namespace platform::files
