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

QByteArray ZipArchive::read(const QString& part) const
{
    if (!contains(part))
        throw SheetError(QStringLiteral("Dosya eksik: \"%1\" bölümü bulunamadı.").arg(part));
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(m_zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        damaged(part);
    if (info.uncompressed_size > quint64(kMaxPartSize))
        throw SheetError(QStringLiteral("Dosya çok büyük: \"%1\" bölümü okunmadı.").arg(part));
    if (unzOpenCurrentFile(m_zip) != UNZ_OK)
        damaged(part);
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min<quint64>(info.uncompressed_size, 1 << 24))); // the size may lie
    char buffer[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(m_zip, buffer, sizeof buffer)) > 0) {
        // The size in the directory may lie; the cap holds for what is unpacked.
        if (bytes.size() + got > kMaxPartSize) {
            unzCloseCurrentFile(m_zip);
            throw SheetError(QStringLiteral("Dosya çok büyük: \"%1\" bölümü okunmadı.").arg(part));
        }
        bytes.append(buffer, got);
    }
    // Closing checks the checksum of what was read.
    if (unzCloseCurrentFile(m_zip) != UNZ_OK || got < 0)
        damaged(part);
    return bytes;
}

} // namespace platform::sheet
