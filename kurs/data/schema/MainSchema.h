#pragma once
// The main database's tables: the statements of a fresh installation and the
// names that checks look for once the upgrade items have run.
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::data {

// The statements that create the first level of the main database: every
// table of the schema with its first-level columns (those without a version
// mark), not-null key columns and primary keys, and the first-level generators.
// Text columns carry " COLLATE PXW_TURK" (the caller substitutes the configured collation).
QStringList firstLevelSchemaStatements();

// Tables and their key columns of the current level, for checks: {"OGRENCI","BLOGRKODU"}, ...
struct TableKey {
    QString table;
    QString keyColumn;
};
const QList<TableKey>& mainTables();

// Every generator of the current level (including the marker generators UPDATEGEN10607 and
// UPDATEGEN10614 and the custom-field ones OZELALANGRUP_GEN, OZELALANTANIM_GEN).
const QStringList& mainGenerators();

} // namespace kurs::data
