/*
 * Walks a folder on disk and fills Files with the paths or names that pass the filters. A scan
 * clears Files, checks that CurDirectory is a folder, hands over to a recursive helper and sorts
 * at the end if asked. The file scan turns FileOptions into a bit mask once, but reads the other
 * filter fields afresh for each entry. The folder scan uses neither the mask nor the name, size,
 * date and contents filters.
 */
#include "kurs/components/files/VnFindFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "platform/text/Cp1254.h"

namespace kurs::components {

namespace {

// Each constant but the last is a single bit, so they combine with OR. kAnyFile is all six
// together: 1+2+4+8+16+32 = 63.
constexpr int kReadOnly = 1;
constexpr int kHidden = 2;
constexpr int kSysFile = 4;
constexpr int kVolumeId = 8;
constexpr int kDirectory = 16;
constexpr int kArchive = 32;
constexpr int kAnyFile = 63;

// Each entry gets exactly one of kDirectory, kArchive and kSysFile, so an empty mask lets nothing
// through. A read-only ".profile" yields 2+32+1 = 35.
int attributesOf(const QFileInfo& info)
{
    int a = 0;
    if (info.fileName().startsWith(QLatin1Char('.')))
        a |= kHidden;
    if (info.isDir())
        a |= kDirectory;
    else if (info.isFile())
        a |= kArchive;
    else
        a |= kSysFile;
    if (!(info.permissions() & QFileDevice::WriteOwner))
        a |= kReadOnly;
    return a;
}

// Event handlers run here in the middle of a scan, when Files is still partly filled. Without an
// application object there is nothing to dispatch.
void letMessagesThrough()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Bytes above 127 stay unchanged, so accented Turkish letters match in their own case only.
QByteArray asciiLower(QByteArray text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// Hidden and System are needed for dot names and devices to be listed at all; the mask then
// decides on them.
constexpr QDir::Filters kEveryEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

int fileAttributeMask(const TFileOpt& options)
{
    int mask = 0;
    for (TFileOp op : options) {
        switch (op) {
        case TFileOp::foReadOnly: mask |= kReadOnly; break;
        case TFileOp::foHidden: mask |= kHidden; break;
        case TFileOp::foSysFile: mask |= kSysFile; break;
        case TFileOp::foVolumeID: mask |= kVolumeId; break;
        case TFileOp::foArchive: mask |= kArchive; break;
        case TFileOp::foDirectory: mask |= kDirectory; break;
        case TFileOp::foAnyFile: mask |= kAnyFile; break;
        }
    }
    return mask;
}

TVnFindFile::TVnFindFile(QObject* parent) : QObject(parent) {}

QString TVnFindFile::GetTanim() const
{
    return QStringLiteral("Dosya arama bileşeni: bir klasörün dosyalarını ya da alt klasörlerini "
                          "ad, öznitelik, boyut, tarih ve içerikle süzerek listeler.");
}

void TVnFindFile::ScanFiles(bool NameOnly, bool Sort)
{
    Files.clear();
    if (!QFileInfo(CurDirectory).isDir())
        return;
    scanFolderFiles(CurDirectory, NameOnly, fileAttributeMask(FileOptions));
    if (Sort)
        Files.sort();
}

void TVnFindFile::ScanDirectories(bool NameOnly, bool Sort)
{
    Files.clear();
    if (!QFileInfo(CurDirectory).isDir())
        return;
    scanFolderDirectories(CurDirectory, NameOnly);
    if (Sort)
        Files.sort();
}

// Lists this folder's files first, then descends into its sub-folders in name order.
void TVnFindFile::scanFolderFiles(const QString& folder, bool nameOnly, int mask)
{
    letMessagesThrough();
    // As a wildcard "*.*" demands a dot, which would lose names such as "Makefile".
    const QStringList pattern{FileName == QLatin1String("*.*") ? QStringLiteral("*") : FileName};
    QDirIterator it(folder, pattern, kEveryEntry);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const int attributes = attributesOf(info);
        // One attribute outside the mask rejects the entry: 35 against a mask of 32 leaves 3.
        if ((attributes & ~mask) != 0 || info.isDir())
            continue;
        if (FileSize != 0 && !keptBySize(info.size()))
            continue;
        if (FileDate.isValid() && !keptByDate(info.lastModified()))
            continue;
        // The contents test comes last because it opens and reads the file.
        if (!FileContents.isEmpty() && !keptByContents(info.filePath()))
            continue;
        Files << (nameOnly ? info.fileName() : QDir(folder).filePath(info.fileName()));
    }
    if (!SubFiles)
        return;
    // A second pass without the name pattern, since "*.txt" would hide the folders to descend
    // into.
    QDirIterator sub(folder, kEveryEntry);
    QStringList folders;
    while (sub.hasNext()) {
        sub.next();
        const QFileInfo info = sub.fileInfo();
        // Folders must fit the mask too, so without foDirectory there is no descent; dot folders
        // are skipped whatever the mask.
        if ((attributesOf(info) & ~mask) == 0 && info.isDir() && !info.fileName().startsWith(QLatin1Char('.')))
            folders << info.filePath();
    }
    folders.sort();
    for (const QString& f : folders)
        scanFolderFiles(f, nameOnly, mask);
}

// Adds each folder ahead of its own sub-folders; the starting folder itself is not listed.
void TVnFindFile::scanFolderDirectories(const QString& folder, bool nameOnly)
{
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList folders;
    while (it.hasNext()) {
        it.next();
        if (!it.fileName().startsWith(QLatin1Char('.')))
            folders << it.filePath();
    }
    folders.sort();
    for (const QString& f : folders) {
        Files << (nameOnly ? QFileInfo(f).fileName() : f);
        if (SubFiles)
            scanFolderDirectories(f, nameOnly);
    }
}

// Whole kilobytes, rounded down: 2047 bytes count as 1, so fsEqual with 1 keeps 1024 to 2047
// bytes. fsMax keeps sizes from the limit upward, fsMin up to it.
bool TVnFindFile::keptBySize(qint64 bytes) const
{
    const qint64 kb = bytes / 1024;
    switch (FileState) {
    case TFileSt::fsMax: return kb >= FileSize;
    case TFileSt::fsMin: return kb <= FileSize;
    case TFileSt::fsEqual: return kb == FileSize;
    }
    return false;
}

bool TVnFindFile::keptByDate(const QDateTime& written) const
{
    switch (FileState) {
    case TFileSt::fsMax: return written >= FileDate;
    case TFileSt::fsMin: return written <= FileDate;
    case TFileSt::fsEqual: return written == FileDate;
    }
    return false;
}

// Reads line by line, so text continuing past a line break is not found. A file that cannot be
// opened is left out.
bool TVnFindFile::keptByContents(const QString& path) const
{
    letMessagesThrough();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The program's text files are in code page 1254; only ASCII letters are folded.
    const QByteArray needle = asciiLower(platform::text::toCp1254(FileContents));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (asciiLower(line).contains(needle))
            return true;
    }
    return false;
}

} // namespace kurs::components
