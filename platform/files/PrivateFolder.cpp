#include "platform/files/PrivateFolder.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <memory>

namespace platform::files {
namespace {

// Destroyed with the program's static objects, which removes the folders.
QMap<QString, std::shared_ptr<QTemporaryDir>>& folders()
{
    static QMap<QString, std::shared_ptr<QTemporaryDir>> made;
    return made;
}

QString safeBase(const QString& base)
{
    QString out = base.trimmed();
    for (QChar& c : out)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String(".."))
        out = QStringLiteral("Dosya");
    return out;
}

} // namespace

QString privateFolder(const QString& parent)
{
    const QString key = QDir(parent).absolutePath();
    auto& made = folders();
    if (const auto found = made.constFind(key);
        found != made.constEnd() && QDir(found.value()->path()).exists())
        return found.value()->path();
    QDir().mkpath(key);
    // QTemporaryDir makes the folder for its owner only.
    auto folder = std::make_shared<QTemporaryDir>(QDir(key).filePath(QStringLiteral("Dado-XXXXXX")));
    if (!folder->isValid())
        return {};
    made.insert(key, folder);
    return folder->path();
}

void removePrivateFolders()
{
    folders().clear();
}

QString reserveNewFile(const QString& folder, const QString& base, const QString& extension)
{
    if (folder.isEmpty())
        return {};
    const QString name = safeBase(base);
    // A bound keeps an unwritable folder from looping for ever.
    for (int n = 1; n <= 10000; ++n) {
        const QString fileName =
            n == 1 ? name + extension : QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(extension);
        QFile file(QDir(folder).filePath(fileName));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        if (!QDir(folder).exists())
            return {};
    }
    return {};
}

} // namespace platform::files
