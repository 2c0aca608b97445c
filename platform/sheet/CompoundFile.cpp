/*
 * Pulls one named stream out of a compound file held in memory. The constructor checks the
 * signature and sector sizes and loads the allocation table, which must be complete before a chain
 * can be followed. A look-up then walks the directory, itself a chain, and gathers the stream's
 * bytes from full sectors or from the mini stream. Sector numbers come from the file and are
 * checked before use, with SheetError raised for damage.
 */
#include "platform/sheet/CompoundFile.h"

#include <QtEndian>
#include <vector>

#include "platform/sheet/Workbook.h"

namespace platform::sheet::detail {

namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderFatEntries = 109;
constexpr int kDirectoryEntrySize = 128;
constexpr quint8 kStreamEntry = 2;

[[noreturn]] void damagedFile()
{
    throw SheetError(QStringLiteral("Dosya bozuk: Excel dosyasının iç yapısı okunamadı."));
}

quint32 u32(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        damagedFile();
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 u16(const QByteArray& bytes, qsizetype at)
{
    if (at < 0 || at + 2 > bytes.size())
        damagedFile();
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

class Container {
  public:
    explicit Container(const QByteArray& file) : m_file(file)
    {
        if (!file.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
            damagedFile();
        const quint16 shift = u16(file, 0x1E);
        if (shift != 9 && shift != 12)
            damagedFile();
        m_sectorSize = 1 << shift;
        m_miniSectorSize = 1 << u16(file, 0x20);
        if (m_miniSectorSize != 64)
            damagedFile();
        // The header takes the place of one sector, so sector n starts at (n + 1) * m_sectorSize:
        // 5120 bytes in sectors of 512 give 9, numbered 0 to 8. A partial last sector is not
        // counted.
        m_sectorCount = quint32(std::max<qsizetype>(0, file.size() / m_sectorSize - 1));
        m_miniCutoff = u32(file, 0x38);
        readFat();
    }

    // The sectors of a chain, in order; a loop, a sector outside the file or
    // a chain too short for the size is damage.
    QByteArray chain(quint32 first, qint64 size = -1) const
    {
        QByteArray out;
        quint32 sector = first;
        for (std::size_t steps = 0; sector != kEndOfChain; ++steps) {
            // A chain without a loop cannot visit more sectors than the table has entries, so a
            // higher step count means a loop.
            if (sector >= m_sectorCount || sector >= m_fat.size() || steps > m_fat.size())
                damagedFile();
            out.append(m_file.constData() + (qsizetype(sector) + 1) * m_sectorSize, m_sectorSize);
            // With a known size the walk stops once it has enough, without looking at the next
            // link: 5000 bytes take ten sectors of 512, cut from 5120.
            if (size >= 0 && out.size() >= size)
                break;
            sector = m_fat[sector];
        }
        if (size >= 0) {
            if (out.size() < size)
                damagedFile();
            out.truncate(qsizetype(size));
        }
        return out;
    }

    // Entries of another type are passed over even if the name fits; the first matching stream
    // wins.
    std::optional<QByteArray> stream(const QString& name) const
    {
        const QByteArray directory = chain(u32(m_file, 0x30));
        for (qsizetype at = 0; at + kDirectoryEntrySize <= directory.size(); at += kDirectoryEntrySize) {
            if (quint8(directory.at(at + 0x42)) != kStreamEntry ||
                entryName(directory, at).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 size = u32(directory, at + 0x78);
            const quint32 start = u32(directory, at + 0x74);
            // The header's cut-off decides where the bytes lie: with 4096, a stream of 4096 bytes
            // is in full sectors and one of 4095 in the mini stream.
            if (size >= m_miniCutoff)
                return chain(start, size);
            return miniStream(u32(directory, 0x74), start, size); // the root entry holds the mini stream
        }
        return std::nullopt;
    }

  private:
    static QString entryName(const QByteArray& directory, qsizetype entry)
    {
        // The stored length counts bytes, closing zero included: 18 for "Workbook". The cap of 64
        // keeps a wrong length from reading on into the fields behind the name.
        const int bytes = std::min<int>(u16(directory, entry + 0x40), 64);
        QString name;
        for (int i = 0; i + 1 < bytes; i += 2) {
            const char16_t c = u16(directory, entry + i);
            if (c == 0)
                break;
            name += QChar(c);
        }
        return name;
    }

    // The allocation table: its sector numbers sit in the header, then in
    // a chain of sectors of their own.
    void readFat()
    {
        const quint32 fatSectors = u32(m_file, 0x2C);
        if (fatSectors > m_sectorCount)
            damagedFile();
        std::vector<quint32> fatSectorList;
        for (int i = 0; i < kHeaderFatEntries && fatSectorList.size() < fatSectors; ++i)
            fatSectorList.push_back(u32(m_file, 0x4C + 4 * i));
        quint32 extra = u32(m_file, 0x44);
        // The last number of such a sector is not a table sector but the link to the next one: 512
        // bytes hold 127 numbers and a link.
        const int perSector = m_sectorSize / 4 - 1;
        for (quint32 steps = 0; fatSectorList.size() < fatSectors; ++steps) {
            if (extra >= m_sectorCount || steps > m_sectorCount)
                damagedFile();
            const qsizetype base = (qsizetype(extra) + 1) * m_sectorSize;
            for (int i = 0; i < perSector && fatSectorList.size() < fatSectors; ++i)
                fatSectorList.push_back(u32(m_file, base + 4 * i));
            extra = u32(m_file, base + 4 * perSector);
        }
        m_fat.reserve(std::size_t(fatSectors) * (m_sectorSize / 4));
        // The tables are joined in list order, so that m_fat[n] is the sector that follows n.
        for (const quint32 sector : fatSectorList) {
            if (sector >= m_sectorCount)
                damagedFile();
            const qsizetype base = (qsizetype(sector) + 1) * m_sectorSize;
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(m_file, base + 4 * i));
        }
    }

    // A small stream: 64-byte sectors of the root entry's stream, chained
    // through the mini allocation table.
    QByteArray miniStream(quint32 rootStart, quint32 first, quint32 size) const
    {
        const quint32 miniFatStart = u32(m_file, 0x3C);
        const QByteArray miniFat = miniFatStart == kEndOfChain ? QByteArray() : chain(miniFatStart);
        const QByteArray container = rootStart == kEndOfChain ? QByteArray() : chain(rootStart);
        QByteArray out;
        quint32 sector = first;
        const qsizetype entries = miniFat.size() / 4;
        for (qsizetype steps = 0; out.size() < qsizetype(size); ++steps) {
            // Checked before each copy: the sector needs an entry in the mini table and 64 whole
            // bytes in the container.
            if (sector == kEndOfChain || sector == kNoStream || qsizetype(sector) >= entries ||
                steps > entries || (qsizetype(sector) + 1) * m_miniSectorSize > container.size())
                damagedFile();
            out.append(container.constData() + qsizetype(sector) * m_miniSectorSize, m_miniSectorSize);
            sector = u32(miniFat, 4 * qsizetype(sector));
        }
        // Whole mini sectors were copied: 100 bytes take two of them, cut from 128.
        out.truncate(size);
        return out;
    }

    // Held by reference, so the container must not outlive the file's bytes. The streams it
    // returns are copies.
    const QByteArray& m_file;
    int m_sectorSize = 512;
    int m_miniSectorSize = 64;
    quint32 m_sectorCount = 0;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
};

} // namespace

std::optional<QByteArray> compoundFileStream(const QByteArray& file, const QString& name)
{
    return Container(file).stream(name);
}

} // namespace platform::sheet::detail
