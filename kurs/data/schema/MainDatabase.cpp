#include "kurs/data/schema/MainDatabase.h"

#include "kurs/data/schema/MainSchema.h"
#include "kurs/data/schema/SchemaUpgrade.h"
#include "kurs/data/schema/SchemaUpgradeItems.h"
#include "kurs/data/schema/UpperTr.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using platform::db::Transaction;

namespace kurs::data {

void createMainDatabase(platform::db::Database& db, const platform::db::ConnectionParams& params, const QString& collation)
{
    if (!platform::db::isSafeIdentifier(collation))
        throw platform::db::DbError(QStringLiteral("Geçersiz karşılaştırma (collation) adı: %1").arg(collation));
    // Hundreds of schema statements each commit; writing every page through to
    // disk only once the whole schema stands makes a new database quick.
    db.create(params, {}, platform::db::ForcedWrites::Off);
    try {
        Transaction tr(db);
        buildFirstLevelSchema(tr, collation);
        // The rest of the current level is what the upgrade items add; building it
        // through them keeps a new database and an upgraded one alike.
        const SchemaUpgradeRun upgrade = runSchemaItems(tr, schemaUpgradeItems(), collation);
        const QStringList failures = upgrade.logLines.filter(QStringLiteral("   Hata... : "));
        if (!failures.isEmpty())
            throw platform::db::DbError(QStringLiteral("Veritabanı oluşturulamadı:\n") + failures.join(QLatin1Char('\n')));
        tr.commit();
        db.detach();
        db.attach(params, platform::db::ForcedWrites::On);
    } catch (...) {
        try {
            db.drop();
        } catch (...) {
            try {
                db.detach();
            } catch (...) {
                // Nothing more can be done about a connection that broke while building.
            }
        }
        throw;
    }
}

void buildFirstLevelSchema(Transaction& tr, const QString& collation)
{
    auto run = [&](const QString& sql) {
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        tr.commitRetaining();
    };
    run(upperTrDeclaration());
    for (QString statement : firstLevelSchemaStatements())
        run(statement.replace(QLatin1String("PXW_TURK"), collation));
}

QString mainDatabaseLevel(platform::db::Database& db)
{
    Transaction tr(db);
    const QString level = schemaLevel(tr, schemaUpgradeItems());
    tr.rollback(); // a probe may touch a marker generator; nothing is kept
    return level;
}

QString currentMainDatabaseLevel()
{
    return schemaUpgradeItems().last().code;
}

} // namespace kurs::data
