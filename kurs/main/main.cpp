// Dado's entry. For now it prepares the installation: the folders of the
// installation root and the main database, which it creates when missing,
// then reports where the database is and at which level.
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "kurs/data/MainDatabase.h"
#include "platform/db/DbError.h"
#include "platform/files/InstallRoot.h"

using platform::files::InstallRoot;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dado"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    const InstallRoot root = InstallRoot::fromArguments(app.arguments(), app.applicationDirPath());
    if (!root.ensureFolders()) {
        err << "Kurulum klasörleri oluşturulamadı: " << root.root() << Qt::endl;
        return 1;
    }

    const QString dbPath = root.filePath(InstallRoot::Folder::Database, kurs::data::kMainDatabaseFile);
    platform::db::ConnectionParams params;
    params.database = dbPath;
    params.user = QStringLiteral("SYSDBA"); // the embedded engine checks no password
    try {
        platform::db::Database db;
        if (QFileInfo::exists(dbPath)) {
            db.attach(params);
        } else {
            out << "Yeni veritabanı oluşturuluyor..." << Qt::endl;
            kurs::data::createMainDatabase(db, params);
        }
        out << "Veritabanı: " << dbPath << Qt::endl;
        out << "Seviye: " << kurs::data::mainDatabaseLevel(db) << Qt::endl;
    } catch (const platform::db::DbError& e) {
        err << "Veritabanına bağlanılamadı: " << dbPath << Qt::endl << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
