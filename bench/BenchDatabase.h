#pragma once
// A throw-away embedded database holding one table filled with generated rows,
// for the benchmarks that read many rows.
#include <QStringList>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace bench {

struct BenchDatabase {
    QTemporaryDir dir;
    platform::db::Database db;

    // createTable: the CREATE TABLE lines; insertRow: an INSERT run once per
    // row with :I counting from 1 to rows.
    BenchDatabase(const QStringList& createTable, const QStringList& insertRow, int rows)
    {
        using namespace platform::db;
        ConnectionParams p;
        p.database = dir.filePath(QStringLiteral("bench.fdb"));
        p.user = QStringLiteral("SYSDBA");
        db.create(p, {}, ForcedWrites::Off);
        Transaction tr(db);
        Statement q(tr);
        q.setSql(createTable);
        q.execute();
        tr.commitRetaining();
        QStringList block{QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
                          QStringLiteral(" WHILE (I <= %1) DO BEGIN").arg(rows)};
        block << insertRow << QStringLiteral("  I = I + 1;") << QStringLiteral(" END")
              << QStringLiteral("END");
        q.setSql(block);
        q.execute();
        tr.commit();
    }
};

} // namespace bench
