#pragma once
// The schema-upgrade items of the main database, in run order.
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::data {

// One schema-upgrade item: its version code and its lines (line 1 the probe,
// then statements; a line "***" is a commit point).
struct SchemaUpgradeItem {
    QString code;
    QStringList lines;
};

// Every item in run order.
const QList<SchemaUpgradeItem>& schemaUpgradeItems();

} // namespace kurs::data
