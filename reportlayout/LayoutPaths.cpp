/*
 * Resolves stored layout names to paths and reads and writes the short text file that lists
 * several layouts. mergedListLayouts ties the two together: it reads the slots, drops empty ones
 * and resolves the rest against the list's own folder. Reading and writing both work on a fixed
 * number of slots, so a slot keeps its position even when those before it are empty. File failures
 * are thrown as LayoutFileError.
 */
#include "reportlayout/LayoutPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"
#include "reportlayout/LayoutFile.h"

namespace reportlayout {

namespace {

// Stored names may come from Windows: either separator names a folder.
bool hasFolder(const QString& name)
{
    return name.contains(u'/') || name.contains(u'\\');
}

QString inFolder(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

} // namespace

QString resolveLayoutPath(const QString& name, const QString& reportFolder, const QString& listFolder)
{
    const QStringView mark(kUserFolderMark);
    // Tested before the folder check, since a marked name may hold a separator too:
    // "[pf]alt/a.rap" must go below the report folder, not be returned as it is.
    if (name.startsWith(mark))
        return inFolder(reportFolder, name.mid(mark.size()));
    if (hasFolder(name))
        return name;
    return inFolder(listFolder.isEmpty() ? reportFolder : listFolder, name);
}

bool isMergedList(const QString& path)
{
    // Only the part after the last dot counts, so "ocak.2.ORB" is a merged list.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"orb" || suffix == u"brp";
}

QString layoutDialogFilter()
{
    return QStringLiteral("Rapor Dosyası (*.rap)");
}

QString mergedListDialogFilter()
{
    return QStringLiteral("Birleştirilmiş Rapor Dosyası (*.brp *.orb)");
}

QString printableDialogFilter()
{
    // Qt separates filters with ";;" and starts on the first one, so the combined entry has to
    // lead.
    return QStringLiteral("Rapor Dosyaları (*.rap *.brp *.orb);;") + layoutDialogFilter() +
           QStringLiteral(";;") + mergedListDialogFilter();
}

QStringList readMergedList(const QString& path)
{
    QFile f(path);
    if (!f.exists())
        throw LayoutFileError(LayoutFileError::Reason::NotFound, path);
    if (!f.open(QIODevice::ReadOnly))
        throw LayoutFileError(LayoutFileError::Reason::Unreadable, path);
    // Splitting at LF and dropping one CR accepts both line endings. "a.rap", an empty line and
    // "b.rap" give a.rap, empty, b.rap, empty; lines after the fourth are ignored.
    QStringList lines = platform::text::fromCp1254(f.readAll()).split(u'\n');
    QStringList entries;
    for (int i = 0; i < kMergedListSlots; ++i) {
        QString line = i < lines.size() ? lines[i] : QString();
        if (line.endsWith(u'\r'))
            line.chop(1);
        entries.append(line);
    }
    return entries;
}

void writeMergedList(const QString& path, const QStringList& entries)
{
    QByteArray bytes;
    // Missing entries become empty lines, and entries past the fourth are not written.
    for (int i = 0; i < kMergedListSlots; ++i)
        bytes += platform::text::toCp1254(i < entries.size() ? entries[i] : QString()) + "\r\n";
    if (!platform::files::writeFileAtomically(path, bytes))
        throw LayoutFileError(LayoutFileError::Reason::Unwritable, path);
}

QStringList mergedListLayouts(const QString& listPath, const QString& reportFolder)
{
    // Absolute even for a relative list path, so resolveLayoutPath gets a list folder and plain
    // names stay beside the list.
    const QString listFolder = QFileInfo(listPath).absolutePath();
    QStringList layouts;
    for (const QString& slot : readMergedList(listPath)) {
        if (!slot.isEmpty())
            layouts.append(resolveLayoutPath(slot, reportFolder, listFolder));
    }
    return layouts;
}

QString joinCommandLine(const QStringList& arguments)
{
    return arguments.join(u' ');
}

QString dataFieldName(const QString& info)
{
    // "ADI-Adı" gives "ADI". A text that starts with the hyphen gives an empty name, just like one
    // without a hyphen.
    const qsizetype hyphen = info.indexOf(u'-');
    return hyphen < 0 ? QString() : info.left(hyphen);
}

} // namespace reportlayout
