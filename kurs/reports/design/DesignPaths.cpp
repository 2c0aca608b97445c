/*
 * Maps a stored Windows-style path to a file on this system. Separators are normalised first,
 * since the later steps split and test on "/" only. A path that exists as given wins; otherwise
 * its segments are matched one folder at a time under the installation root, ignoring case.
 */
#include "kurs/reports/design/DesignPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kurs::reports {
namespace {

bool isAbsoluteStoredPath(const QString& path)
{
    // Needs the slash after the colon, so "C:A.arp" counts as relative.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:/"));
    return path.startsWith(QLatin1Char('/')) || drive.match(path).hasMatch();
}

// The entry of `folder` named like `name`; empty when there is none.
QString matchingEntry(const QString& folder, const QString& name)
{
    // The exact spelling goes first: it saves listing the folder and wins when two entries differ
    // only in case.
    if (QFileInfo::exists(folder + QLatin1Char('/') + name))
        return name;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (sameFileName(entry, name))
            return entry;
    return {};
}

// The file under `base` that the segments name, each matched by sameFileName.
QString findUnder(const QString& base, const QStringList& segments)
{
    // Refused before the disk is consulted, so no segment can step up out of `base`.
    if (segments.isEmpty() || segments.contains(QStringLiteral("..")))
        return {};
    QString path = base;
    for (const QString& segment : segments) {
        const QString entry = matchingEntry(path, segment);
        if (entry.isEmpty())
            return {};
        path += QLatin1Char('/') + entry;
    }
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

bool sameFileName(const QString& a, const QString& b)
{
    // toUpper does not depend on the locale: "ı" and "i" both become "I", while "İ" stays a letter
    // of its own.
    return a.toUpper() == b.toUpper();
}

QString resolveDesignPath(const QString& storedPath, const platform::files::InstallRoot& root)
{
    QString path = storedPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return path;
    // A relative path is tried against the working directory here, before the root.
    if (QFileInfo(path).isFile())
        return path;
    QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    segments.removeAll(QStringLiteral("."));
    if (!isAbsoluteStoredPath(path)) {
        const QString found = findUnder(root.root(), segments);
        return found.isEmpty() ? root.root() + QLatin1Char('/') + path : found;
    }
    // Empty parts were skipped in the split, so a path starting with "/" has no drive segment to
    // remove.
    if (!path.startsWith(QLatin1Char('/')))
        segments.removeFirst(); // the drive
    // Longest tail first: "C:/Kurs/DefDizayn/A.arp" tries Kurs/DefDizayn/A.arp, then
    // DefDizayn/A.arp, then A.arp. After a "..", only the tails behind it can match.
    for (qsizetype first = 0; first < segments.size(); ++first) {
        const QString found = findUnder(root.root(), segments.mid(first));
        if (!found.isEmpty())
            return found;
    }
    return path;
}

} // namespace kurs::reports
