#pragma once
// The statements a data set writes one row of its table with, built from
// column names alone. Values never go into the text: each column and the key
// is a "?" parameter, in the order the columns are given, the key last.
#include <QString>
#include <QStringList>

namespace platform::db {

// A table or column name as it goes into a statement: a plain upper-case
// name as it is, any other in double quotes with its own quotes doubled, so
// that no name can end the identifier early.
QString sqlIdentifier(const QString& name);

// INSERT INTO T (A, B) VALUES (?, ?)
QStringList insertStatement(const QString& table, const QStringList& columns);
// UPDATE T SET A = ?, B = ? WHERE KEY = ?; empty without columns: a row
// that did not change writes nothing.
QStringList updateStatement(const QString& table, const QStringList& columns, const QString& keyColumn);
// DELETE FROM T WHERE KEY = ?
QStringList deleteStatement(const QString& table, const QString& keyColumn);
// SELECT A, B FROM T WHERE KEY = ?
QStringList refreshStatement(const QString& table, const QStringList& columns, const QString& keyColumn);

} // namespace platform::db
