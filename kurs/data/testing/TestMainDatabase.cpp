#include "kurs/data/testing/TestMainDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "platform/db/DbError.h"

namespace kurs::data::testing {

namespace {

using platform::db::ConnectionParams;
using platform::db::Database;
using platform::db::DbError;

// The template belongs to the program that built it: a rebuilt program (new
// schema code) gets a new file, so a template never outlives its schema.
QString templatePath(const QString& collation)
{
    const QFileInfo program(QStringLiteral("/proc/self/exe"));
    const QFileInfo exe(program.canonicalFilePath());
    QDir dir(exe.absolutePath());
    dir.mkpath(QStringLiteral("test-templates"));
    dir.cd(QStringLiteral("test-templates"));
    const QString prefix = exe.fileName() + QLatin1Char('-');
    const QString name = prefix + QString::number(exe.lastModified().toMSecsSinceEpoch()) + QLatin1Char('-') +
                         collation + QStringLiteral(".fdb");
    // Templates of earlier builds of this program are of no more use.
    for (const QString& old : dir.entryList({prefix + QStringLiteral("*.fdb")}, QDir::Files))
        if (old != name && !old.contains(QStringLiteral(".tmp")))
            QFile::remove(dir.filePath(old));
    return dir.filePath(name);
}

void buildTemplate(const QString& path, const QString& collation)
{
    // Built under a name of its own and renamed whole, so programs running side
    // by side never copy a half-built file.
    const QString building = path + QStringLiteral(".tmp") + QString::number(::getpid());
    QFile::remove(building);
    ConnectionParams params;
    params.database = building;
    params.user = QStringLiteral("SYSDBA");
    Database db;
    createMainDatabase(db, params, collation);
    db.detach();
    // A test's rows need not reach the disk page by page: without forced
    // writes a test database takes its commits many times faster.
    db.attach(params, platform::db::ForcedWrites::Off);
    db.detach();
    if (!QFile::rename(building, path)) {
        QFile::remove(building);
        if (!QFileInfo::exists(path))
            throw DbError(QStringLiteral("Test template could not be stored: %1").arg(path));
    }
}

} // namespace

void createTestMainDatabase(platform::db::testing::ScratchDatabase& scratch, const QString& collation)
{
    const QString path = templatePath(collation);
    if (!QFileInfo::exists(path))
        buildTemplate(path, collation);
    QFile::remove(scratch.filePath());
    if (!QFile::copy(path, scratch.filePath()))
        throw DbError(QStringLiteral("Test database could not be copied to %1").arg(scratch.filePath()));
    scratch.db().attach(scratch.params());
}

} // namespace kurs::data::testing
