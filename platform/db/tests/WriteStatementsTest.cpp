// The write statements run against rows: each touches the keyed row and the
// columns named, whatever the names hold, and nothing else.
#include <gtest/gtest.h>

#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteStatements.h"
#include "platform/text/testing/QtPrinters.h"

using platform::db::Statement;
using platform::db::Transaction;
using platform::db::sqlIdentifier;
using platform::db::updateStatement;
using platform::db::testing::ScratchDatabase;

namespace {

// All the lines together form one statement, in spite of the plural name. The values are bound by
// position from 0, so their order must follow the markers in the text. The result is the number of
// rows affected.
qint64 runStatements(Transaction& tr, const QStringList& lines, const QVariantList& values = {})
{
    Statement q(tr);
    q.setSql(lines);
    for (int i = 0; i < values.size(); ++i)
        q.setParam(i, values[i]);
    q.execute();
    return q.rowsAffected();
}

// Every row as "key:plain|odd|quoted", in key order.
QString rows(Transaction& tr)
{
    Statement q(tr);
    // Inside a quoted identifier a double quote is written twice, so the last column is really
    // named Not"u.
    q.setSql(QStringLiteral("SELECT K, AD, \"Soy Adı\", \"Not\"\"u\" FROM T ORDER BY K"));
    q.execute();
    QStringList out;
    // The three texts go into one arg call, which fills their places in a single pass, so a "%3"
    // within a value would not be replaced in turn. A NULL reads as an empty string.
    while (q.fetch())
        out << QStringLiteral("%1:%2|%3|%4")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(WriteStatements, EachTouchesTheKeyedRowAndTheColumnsNamedOnly)
{
    ScratchDatabase scratch;
    Transaction tr(scratch.create());
    runStatements(tr, {QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, AD VARCHAR(20),"),
             QStringLiteral(" \"Soy Adı\" VARCHAR(20), \"Not\"\"u\" VARCHAR(20))")});
    // Firebird lets rows into a new table only once its creation is committed. The retaining form
    // does that and keeps tr usable for the inserts.
    tr.commitRetaining();
    runStatements(tr, {QStringLiteral("INSERT INTO T VALUES (1, 'a', 'b', 'c')")});
    runStatements(tr, {QStringLiteral("INSERT INTO T VALUES (2, 'd', 'e', 'f')")});
    const QString odd = QStringLiteral("Soy Adı");
    const QString quoted = QStringLiteral("Not\"u");

    // A value that looks like SQL stays a value.
    EXPECT_EQ(runStatements(tr, updateStatement(QStringLiteral("T"), {quoted, odd}, QStringLiteral("K")),
                  {QStringLiteral("x' WHERE 1=1 --"), QStringLiteral("y"), 2}),
              1);
    // The values follow the column list, with the key last: Not"u gets the SQL-like text, "Soy
    // Adı" gets "y", and 2 picks the row. Row 1 must stay as it was.
    EXPECT_EQ(rows(tr), QStringLiteral("1:a|b|c 2:d|y|x' WHERE 1=1 --"));
    EXPECT_TRUE(updateStatement(QStringLiteral("T"), {}, QStringLiteral("K")).isEmpty())
        << "nothing changed, nothing written";
    EXPECT_EQ(runStatements(tr, updateStatement(QStringLiteral("T"), {QStringLiteral("AD")}, QStringLiteral("K")),
                  {QStringLiteral("z"), 9}),
              0)
        << "no such row";

    EXPECT_EQ(
        runStatements(tr, platform::db::insertStatement(QStringLiteral("T"), {QStringLiteral("K"), odd}), {3, QStringLiteral("g")}),
        1);
    Statement back(tr);
    // The refresh statement selects the columns in the order given, so index 0 is Not"u, which the
    // insert left out and which is therefore NULL. Its one parameter is the key.
    back.setSql(platform::db::refreshStatement(QStringLiteral("T"), {quoted, odd}, QStringLiteral("K")));
    back.setParam(0, 3);
    back.execute();
    ASSERT_TRUE(back.fetch());
    EXPECT_TRUE(back.value(0).isNull());
    EXPECT_EQ(back.value(1).toString(), QStringLiteral("g"));
    back.close();

    EXPECT_EQ(runStatements(tr, platform::db::deleteStatement(QStringLiteral("T"), QStringLiteral("K")), {1}), 1);
    // Row 1 is gone, and row 3 shows its two NULL columns as empty text.
    EXPECT_EQ(rows(tr), QStringLiteral("2:d|y|x' WHERE 1=1 -- 3:|g|"));
    tr.commit();
}

// Firebird folds unquoted names to upper case, so Adi without quotes would mean ADI. Such names
// must be quoted, and a double quote within one is doubled so that the whole text remains a single
// identifier.
TEST(WriteStatements, NamesArePlainOnlyWhenTheyAreSafeAndUpperCase)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"OGRENCI", "OGRENCI"},
        {"OZELALANTANIM_12", "OZELALANTANIM_12"},
        {"Adi", "\"Adi\""},
        {"Soy Adı", "\"Soy Adı\""},
        {"A\"; DROP TABLE T; --", "\"A\"\"; DROP TABLE T; --\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sqlIdentifier(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}
