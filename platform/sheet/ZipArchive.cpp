#include "platform/sheet/ZipArchive.h"

#include <minizip/unzip.h>
#include <QFile>

#include "platform/sheet/Workbook.h"

namespace platform::sheet {

namespace {

// No part of a sheet the program reads comes near this; a larger one is a
// damaged or hostile file that would only exhaust memory.
constexpr qint64 kMaxPartSize = 256LL * 1024 * 1024;

[[noreturn]] void damaged(const QString& part)
{
    throw SheetError(QStringLiteral("Dosya bozuk ya da eksik: \"%1\" bölümü açılamadı.").arg(part));
}

[[noreturn]] void tooLarge(const QString& part)
{
    throw SheetError(QStringLiteral("Dosya çok büyük: \"%1\" bölümü okunmadı.").arg(part));
}

// The current file of the archive, unpacked as it is read; what goes wrong
// is kept for the caller, as the reader of the device only sees its end.
class PartDevice : public QIODevice {
  public:
    explicit PartDevice(void* zip) : m_zip(zip) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    bool damaged() const { return m_damaged; }
    bool tooLarge() const { return m_tooLarge; }

  protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        if (m_damaged || m_tooLarge)
            return -1;
        const int want = int(std::min<qint64>(maxSize, 1 << 20));
        const int got = unzReadCurrentFile(m_zip, data, unsigned(want));
        if (got < 0) {
            m_damaged = true;
            return -1;
        }
        m_total += got;
        // The size in the directory may lie; the cap holds for what is unpacked.
        if (m_total > kMaxPartSize) {
            m_tooLarge = true;
            return -1;
        }
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    void* m_zip;
    qint64 m_total = 0;
    bool m_damaged = false;
    bool m_tooLarge = false;
};

} // namespace

ZipArchive::ZipArchive(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    m_zip = unzOpen64(name.constData());
    if (!m_zip)
        throw SheetError(QStringLiteral("Dosya açılamadı ya da bir hesap tablosu paketi değil."));
}

ZipArchive::~ZipArchive()
{
    unzClose(m_zip);
}

bool ZipArchive::contains(const QString& part) const
{
    return unzLocateFile(m_zip, part.toUtf8().constData(), 1) == UNZ_OK;
}

void ZipArchive::readPart(const QString& part, const std::function<void(QIODevice&)>& reader) const
{
    if (!contains(part))
        throw SheetError(QStringLiteral("Dosya eksik: \"%1\" bölümü bulunamadı.").arg(part));
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        damaged(part);
    if (info.uncompressed_size > quint64(kMaxPartSize))
        tooLarge(part);
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        damaged(part);
    PartDevice device(m_zip);
    const auto reason = [&] {
        if (device.tooLarge())
            tooLarge(part);
        if (device.damaged())
            damaged(part);
    };
    try {
        reader(device);
    } catch (const SheetError&) {
        unzCloseCurrentFile(m_zip);
        reason(); // the device's own fault, not what its reader made of it
        throw;
    } catch (...) {
        unzCloseCurrentFile(m_zip);
        throw;
    }
    // Closing checks the checksum when the part was read to its end.
    const int closed = unzCloseCurrentFile(m_zip);
    reason();
    if (closed != UNZ_OK)
        damaged(part);
}

QByteArray ZipArchive::read(const QString& part) const
{
    QByteArray bytes;
    readPart(part, [&](QIODevice& device) { bytes = device.readAll(); });
    return bytes;
}

} // namespace platform::sheet
