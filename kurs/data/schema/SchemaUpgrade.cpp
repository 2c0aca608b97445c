/*
 * Runs schema upgrade items against the database and works out how far a database has got. An
 * item's first line is a probe, and whether it executes is the sole test of whether the item is
 * needed. In runSchemaItems a failed probe sends the item's remaining lines one at a time, each
 * committed or rolled back alone, with the outcome added to the returned log lines. schemaLevel
 * uses the same probes but sends nothing else, so both functions judge an item alike. Items are
 * handled in list order, which matters because later ones build on tables and columns from earlier
 * ones.
 */
#include "kurs/data/schema/SchemaUpgrade.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;

namespace kurs::data {
namespace {

// Success means only that the probe executed: no row is fetched, so a column probe passes on an
// empty table too. A DbError is the expected answer for a missing item and goes no further than
// this function; other exceptions pass through.
bool probeSucceeds(Transaction& tr, const QString& probe)
{
    Statement q(tr);
    q.setSql(probe);
    try {
        q.execute();
        q.close();
        return true;
    } catch (const DbError&) {
        return false;
    }
}

// Keeps each log entry on one line. Breaks are removed, not replaced by a blank, so "a\r\nb"
// becomes "ab".
QString oneLine(QString statement)
{
    statement.remove(QLatin1Char('\r'));
    statement.remove(QLatin1Char('\n'));
    return statement;
}

} // namespace

// Blanks around the marker are ignored, but a line with anything else beside the three asterisks
// counts as a statement.
bool isCommitPoint(const QString& line)
{
    return line.trimmed() == QLatin1String("***");
}

QString schemaLogHeader(const QDateTime& when)
{
    // Fixed Turkish format, not the machine's, so logs read alike everywhere.
    return QStringLiteral("Update Database (") + when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
           QLatin1Char(')');
}

SchemaUpgradeRun runSchemaItems(Transaction& tr, const QList<SchemaUpgradeItem>& items, const QString& collation,
                                const std::function<void()>& keepAlive)
{
    SchemaUpgradeRun run;
    tr.start();
    for (const SchemaUpgradeItem& item : items) {
        if (keepAlive)
            keepAlive();
        // The empty check must come first, since first() needs at least one line.
        if (item.lines.isEmpty() || probeSucceeds(tr, item.lines.first()))
            continue;
        // Index 0 is the probe, so the statements start at 1.
        for (qsizetype i = 1; i < item.lines.size(); ++i) {
            if (keepAlive)
                keepAlive();
            const QString& line = item.lines[i];
            if (isCommitPoint(line)) {
                // The statements before the marker were already committed one by one, so this adds
                // a boundary without ending the transaction.
                tr.commitRetaining();
                continue;
            }
            // Set before execution, so a run in which every statement failed still reports that
            // something was sent.
            run.anyStatementRan = true;
            QString statement = line;
            // Works on a copy, so the shared item keeps its placeholder for a later run with
            // another collation.
            statement.replace(QLatin1String("PXW_TURK"), collation);
            Statement q(tr);
            q.setSql(statement);
            try {
                q.execute();
                // Firebird makes new tables and columns usable by later statements once they are
                // committed, so an UPDATE can fill a column added just before it.
                tr.commitRetaining();
                run.anyStatementSucceeded = true;
                run.logLines << QStringLiteral("   Ok...   : ") + oneLine(statement);
            } catch (const DbError& e) {
                // A statement that fails (a column that is already there) is logged and
                // skipped; the item's probe keeps failing, so it runs again next time.
                run.logLines << QStringLiteral("   Hata... : (") + oneLine(e.message()) + QStringLiteral(") ") +
                                    oneLine(statement);
                // Undoes the failed statement alone, because its predecessors are already
                // committed; the loop then goes on with the item's next line.
                tr.rollbackRetaining();
            }
        }
    }
    tr.commitRetaining();
    return run;
}

// Stops at the first gap: if 103 and 104 pass and 10603 fails, the result is "104", even if a
// later item would pass. An item without lines also ends the run here, whereas runSchemaItems
// skips it. The transaction is not started here.
QString schemaLevel(Transaction& tr, const QList<SchemaUpgradeItem>& items)
{
    QString level;
    for (const SchemaUpgradeItem& item : items) {
        if (item.lines.isEmpty() || !probeSucceeds(tr, item.lines.first()))
            break;
        level = item.code;
    }
    return level;
}

} // namespace kurs::data
