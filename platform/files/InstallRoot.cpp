#include "platform/files/InstallRoot.h"

#include <QDir>
#include <QFileInfo>

namespace platform::files {
namespace {

QString relativePath(InstallRoot::Folder folder)
{
    switch (folder) {
    case InstallRoot::Folder::Root: return {};
    case InstallRoot::Folder::Data: return QStringLiteral("Data");
    case InstallRoot::Folder::Ini: return QStringLiteral("Data/Ini");
    case InstallRoot::Folder::Temp: return QStringLiteral("Temp");
    case InstallRoot::Folder::Reports: return QStringLiteral("Raporlar");
    case InstallRoot::Folder::DefaultDesigns: return QStringLiteral("DefDizayn");
    case InstallRoot::Folder::Sms: return QStringLiteral("SMS");
    case InstallRoot::Folder::Database: return QStringLiteral("Veritabani");
    }
    return {};
}

constexpr InstallRoot::Folder kAllFolders[] = {
    InstallRoot::Folder::Root, InstallRoot::Folder::Data,           InstallRoot::Folder::Ini,
    InstallRoot::Folder::Temp, InstallRoot::Folder::Reports,        InstallRoot::Folder::DefaultDesigns,
    InstallRoot::Folder::Sms,  InstallRoot::Folder::Database};

} // namespace

InstallRoot::InstallRoot(QString rootPath) : m_root(QDir::cleanPath(QDir(rootPath).absolutePath())) {}

InstallRoot InstallRoot::fromArguments(const QStringList& arguments, const QString& programDir)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--root"));
    if (at >= 0 && at + 1 < arguments.size())
        return InstallRoot(arguments.at(at + 1));
    const QString env = qEnvironmentVariable("DADO_ROOT");
    if (!env.isEmpty())
        return InstallRoot(env);
    return InstallRoot(programDir);
}

QString InstallRoot::path(Folder folder) const
{
    const QString rel = relativePath(folder);
    return rel.isEmpty() ? m_root : m_root + QLatin1Char('/') + rel;
}

QString InstallRoot::filePath(Folder folder, const QString& fileName) const
{
    return path(folder) + QLatin1Char('/') + fileName;
}

bool InstallRoot::ensureFolders() const
{
    for (Folder f : kAllFolders)
        if (!QDir().mkpath(path(f)))
            return false;
    return true;
}

QString InstallRoot::findFile(Folder folder, const QString& fileName) const
{
    const QString exact = filePath(folder, fileName);
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(path(folder)).entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return filePath(folder, entry);
    return exact;
}

} // namespace platform::files
