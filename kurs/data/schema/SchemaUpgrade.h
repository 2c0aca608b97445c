#pragma once
// Brings a main database up to the program's level by its upgrade items: an
// item whose probe fails has its statements run in order; "***" commits.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "kurs/data/schema/SchemaUpgradeItems.h"

namespace platform::db {
class Transaction;
}

namespace kurs::data {

struct SchemaUpgradeRun {
    bool anyStatementRan = false; // at least one statement was sent
    bool anyStatementSucceeded = false;
    QStringList logLines;         // "   Ok...   : ..." / "   Hata... : (...) ..."
};

// Runs the items on the transaction (started when needed). Every
// "PXW_TURK" of a statement line becomes the collation; probes go unchanged.
// keepAlive runs before each probe and statement so a window stays responsive.
SchemaUpgradeRun runSchemaItems(platform::db::Transaction& tr, const QList<SchemaUpgradeItem>& items,
                                const QString& collation, const std::function<void()>& keepAlive = {});

// Whether the line is a commit point rather than a statement.
bool isCommitPoint(const QString& line);

// The header line of one run in the upgrade log.
QString schemaLogHeader(const QDateTime& when);

// Code of the last item of the unbroken run of items from the first whose
// probes succeed; empty when the first probe fails.
QString schemaLevel(platform::db::Transaction& tr, const QList<SchemaUpgradeItem>& items);

} // namespace kurs::data
