#pragma once
// A new main database: created at the current level, with UPPERTR declared.
#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

// Name of the main database file.
inline const QString kMainDatabaseFile = QStringLiteral("KURS.FDB");
inline const QString kDefaultCollation = QStringLiteral("PXW_TURK");

// Creates the database named in params and builds every table, column, key,
// generator and index of the current level in it. Throws DbError; a database
// that could not be built whole is dropped again.
void createMainDatabase(platform::db::Database& db, const platform::db::ConnectionParams& params,
                        const QString& collation = kDefaultCollation);

// Declares UPPERTR and builds the first level of the schema (the tables as
// they were before any upgrade item), committing after each statement.
void buildFirstLevelSchema(platform::db::Transaction& tr, const QString& collation = kDefaultCollation);

// The level of a main database: the code of its last applied upgrade item.
QString mainDatabaseLevel(platform::db::Database& db);

// The level of a database created by this program.
QString currentMainDatabaseLevel();

} // namespace kurs::data
