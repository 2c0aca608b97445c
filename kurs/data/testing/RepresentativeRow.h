#pragma once
// One row with a value in every column of a table, for tests that run SQL
// conditions. On an empty table a literal that the column cannot take never
// converts; with this row every condition meets a value of the column's type.
#include <gtest/gtest.h>
#include <ibase.h>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data::testing {

// Column name -> SQL literal to write instead of the representative value.
using ColumnLiterals = QMap<QString, QString>;

// A literal every column of the type takes: numbers 1, texts 'a', the date
// 5 January 2008, the time 09:05:00.
inline QString representativeLiteral(const platform::db::Column& column)
{
    switch (column.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QStringLiteral("1");
    case SQL_TYPE_DATE:
        return QStringLiteral("DATE '2008-01-05'");
    case SQL_TYPE_TIME:
        return QStringLiteral("TIME '09:05:00'");
    case SQL_TIMESTAMP:
        return QStringLiteral("TIMESTAMP '2008-01-05 09:05:00'");
    case SQL_BOOLEAN:
        return QStringLiteral("TRUE");
    default: // texts and blobs
        return QStringLiteral("'a'");
    }
}

// The numbers the database keeps unique (an invoice's, a student's).
inline bool uniqueNumberColumn(const QString& table, const QString& column)
{
    return (table == QLatin1String("OGRENCI") && column == QLatin1String("NUMARA")) ||
           (table == QLatin1String("FATURA") && column == QLatin1String("FATURANO"));
}

// The representative text for the table's first row, then one more distinct
// for every row after it ('a', 'a1', 'a2', ...).
inline QString distinctRepresentativeText(const QString& table)
{
    return QStringLiteral("(SELECT IIF(COUNT(*) = 0, 'a', 'a' || COUNT(*)) FROM %1)").arg(table);
}

// Inserts one row into the table with every column filled; `given` names the
// columns whose literal the test chooses itself.
inline void insertRepresentativeRow(platform::db::Transaction& tr, const QString& table,
                                    const ColumnLiterals& given = {})
{
    platform::db::Statement columns(tr);
    columns.setSql(QStringLiteral("SELECT * FROM ") + table);
    QStringList names;
    QStringList literals;
    for (int i = 0; i < columns.columnCount(); ++i) {
        const platform::db::Column& column = columns.column(i);
        names << column.field;
        literals << given.value(column.field, uniqueNumberColumn(table, column.field)
                                                  ? distinctRepresentativeText(table)
                                                  : representativeLiteral(column));
    }
    for (const QString& name : given.keys())
        if (!names.contains(name))
            ADD_FAILURE() << table.toStdString() << " has no column " << name.toStdString();
    platform::db::Statement insert(tr);
    insert.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), literals.join(QStringLiteral(", "))));
    insert.execute();
}

} // namespace kurs::data::testing
