/*
 * Builds parameterised single-row SQL from table and column names, as lists of lines that
 * Statement::setSql() accepts. Names pass through sqlIdentifier() on their way into the text, and
 * the update, delete and refresh statements share one key condition as their second line.
 */
#include "platform/db/WriteStatements.h"

#include "platform/db/Statement.h"

namespace platform::db {
namespace {

QStringList identifiers(const QStringList& names, const QString& suffix = {})
{
    QStringList out;
    out.reserve(names.size());
    for (const QString& n : names)
        out.append(sqlIdentifier(n) + suffix);
    return out;
}

QString keyCondition(const QString& keyColumn)
{
    return QStringLiteral("WHERE %1 = ?").arg(sqlIdentifier(keyColumn));
}

} // namespace

// Firebird folds unquoted names to upper case, so a name with lower-case letters must be quoted to
// keep its spelling: ID stays ID, Ad becomes "Ad", and A"B becomes "A""B".
QString sqlIdentifier(const QString& name)
{
    if (isSafeIdentifier(name) && name == name.toUpper())
        return name;
    QString q = name;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QStringList insertStatement(const QString& table, const QStringList& columns)
{
    const QStringList marks(columns.size(), QStringLiteral("?"));
    // Both names go into one arg() call, so a "%2" inside a table name is not taken for a
    // placeholder.
    return QStringList{QStringLiteral("INSERT INTO %1 (%2)")
                           .arg(sqlIdentifier(table), identifiers(columns).join(QStringLiteral(", "))),
                       QStringLiteral("VALUES (%1)").arg(marks.join(QStringLiteral(", ")))};
}

QStringList updateStatement(const QString& table, const QStringList& columns, const QString& keyColumn)
{
    // Without this, SET would be followed directly by WHERE. With columns A and B the values bind
    // at 0 and 1, the key at 2.
    if (columns.isEmpty())
        return {};
    return QStringList{QStringLiteral("UPDATE %1 SET %2")
                           .arg(sqlIdentifier(table),
                                identifiers(columns, QStringLiteral(" = ?")).join(QStringLiteral(", "))),
                       keyCondition(keyColumn)};
}

QStringList deleteStatement(const QString& table, const QString& keyColumn)
{
    return QStringList{QStringLiteral("DELETE FROM %1").arg(sqlIdentifier(table)), keyCondition(keyColumn)};
}

QStringList refreshStatement(const QString& table, const QStringList& columns, const QString& keyColumn)
{
    return QStringList{QStringLiteral("SELECT %1 FROM %2")
                           .arg(identifiers(columns).join(QStringLiteral(", ")), sqlIdentifier(table)),
                       keyCondition(keyColumn)};
}

} // namespace platform::db
