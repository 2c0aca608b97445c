/*
 * Runs Statement, Transaction and their helper functions against a real scratch database. The
 * tests built on the fixture start from an empty table T and a generator T_GEN, created and
 * committed in SetUp, and then open a Transaction of their own on the same database. Two plain
 * tests need no database, since parseNamedParams and isSafeIdentifier work on text alone.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::generatorValue;
using platform::db::isSafeIdentifier;
using platform::db::testing::ScratchDatabase;

namespace {

class StatementTest : public ::testing::Test {
protected:
    // The table and the generator are committed here, in a transaction that ends with SetUp, so a
    // test's own transaction finds them in place. No rows are inserted, which the COUNT(*) in the
    // last test relies on.
    void SetUp() override
    {
        platform::db::Database& db = scratch.create();
        Transaction tr(db);
        Statement q(tr);
        q.setSql(QStringList{
            QStringLiteral("CREATE TABLE T ("),
            QStringLiteral("  ID DOUBLE PRECISION NOT NULL PRIMARY KEY, S SMALLINT, I INTEGER, BI BIGINT,"),
            QStringLiteral("  D DOUBLE PRECISION, N NUMERIC(15,2), DT DATE, TM TIME, TS TIMESTAMP,"),
            QStringLiteral("  TX VARCHAR(50) COLLATE PXW_TURK, TB BLOB SUB_TYPE 1, BB BLOB)")});
        q.execute();
        q.setSql(QStringLiteral("CREATE GENERATOR T_GEN"));
        q.execute();
        tr.commit();
    }
    ScratchDatabase scratch;
};

} // namespace

TEST_F(StatementTest, EveryColumnTypeRoundTripsThroughNamedParameters)
{
    const QDate date(2026, 2, 28);
    const QTime time(23, 59, 58, 120);
    const QDateTime stamp(QDate(1999, 12, 31), QTime(8, 0, 1));
    QByteArray binary;
    // Since 7 is odd, i * 7 runs through all 256 byte values before it repeats. Zero bytes are
    // therefore included, and code that treated the blob as text ending at a zero would fail the
    // comparison below.
    for (int i = 0; i < 100000; ++i) // larger than one blob segment
        binary.append(char(i * 7));

    Transaction tr(scratch.db());
    Statement ins(tr);
    // Checking is off by default, so it is turned on before the SQL is handed over. Only then do
    // :ID and the rest count as named parameters, twelve in all, one for each column.
    ins.setParamCheck(true);
    ins.setSql(QStringList{QStringLiteral("INSERT INTO T (ID, S, I, BI, D, N, DT, TM, TS, TX, TB, BB)"),
                           QStringLiteral("VALUES (:ID, :S, :I, :BI, :D, :N, :DT, :TM, :TS, :TX, :TB, :BB)")});
    EXPECT_EQ(ins.paramCount(), 12);
    ins.setParam(QStringLiteral("ID"), 1.0);
    ins.setParam(QStringLiteral("S"), -7);
    ins.setParam(QStringLiteral("I"), 2000000000);
    ins.setParam(QStringLiteral("BI"), qint64(9000000000000000000LL));
    ins.setParam(QStringLiteral("D"), 1234.5678);
    // Two decimals fit the column's NUMERIC(15,2), so the value comes back without rounding.
    ins.setParam(QStringLiteral("N"), 12345.67);
    ins.setParam(QStringLiteral("DT"), date);
    ins.setParam(QStringLiteral("TM"), time);
    ins.setParam(QStringLiteral("TS"), stamp);
    ins.setParam(QStringLiteral("TX"), QStringLiteral("Çağrı Işıl"));
    ins.setParam(QStringLiteral("TB"), QStringLiteral("uzun not: ğüşiöç"));
    ins.setParam(QStringLiteral("BB"), binary);
    ins.execute();
    // The same Statement runs a second time with new values. ID is NOT NULL and so gets a real
    // key, while an invalid QVariant writes NULL to the eleven other columns.
    ins.setParam(QStringLiteral("ID"), 2.0);
    for (const char* col : {"S", "I", "BI", "D", "N", "DT", "TM", "TS", "TX", "TB", "BB"})
        ins.setParam(QString::fromLatin1(col), QVariant());
    ins.execute();
    tr.commit();

    // This uses the same Transaction object after its commit, with no explicit start in between.
    Statement sel(tr);
    sel.setSql(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    sel.execute();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(QStringLiteral("S")).toInt(), -7);
    EXPECT_EQ(sel.value(QStringLiteral("I")).toInt(), 2000000000);
    EXPECT_EQ(sel.value(QStringLiteral("BI")).toLongLong(), 9000000000000000000LL);
    EXPECT_DOUBLE_EQ(sel.value(QStringLiteral("D")).toDouble(), 1234.5678);
    EXPECT_DOUBLE_EQ(sel.value(QStringLiteral("N")).toDouble(), 12345.67);
    EXPECT_EQ(sel.value(QStringLiteral("DT")).toDate(), date);
    EXPECT_EQ(sel.value(QStringLiteral("TM")).toTime(), time);
    EXPECT_EQ(sel.value(QStringLiteral("TS")).toDateTime(), stamp);
    // The lower-case name checks that columns are found without regard to case.
    EXPECT_EQ(sel.value(QStringLiteral("tx")).toString(), QStringLiteral("Çağrı Işıl"));
    EXPECT_EQ(sel.value(QStringLiteral("TB")).toString(), QStringLiteral("uzun not: ğüşiöç"));
    EXPECT_EQ(sel.value(QStringLiteral("BB")).toByteArray(), binary);
    // The column also reports the table it comes from.
    EXPECT_EQ(sel.column(sel.columnIndex(QStringLiteral("TX"))).relation, QStringLiteral("T"));

    ASSERT_TRUE(sel.fetch());
    for (const char* col : {"S", "I", "BI", "D", "N", "DT", "TM", "TS", "TX", "TB", "BB"})
        EXPECT_TRUE(sel.value(QString::fromLatin1(col)).isNull()) << col;
    // Only the two inserted rows may come back, so a third fetch must report the end.
    EXPECT_FALSE(sel.fetch());
    // An unknown column name has to throw; a null value would look the same as a real NULL.
    EXPECT_THROW(sel.value(QStringLiteral("NOSUCH")), DbError);
}

TEST_F(StatementTest, TextIsSentAsWrittenUnlessParametersAreAsked)
{
    Transaction tr(scratch.db());
    Statement q(tr);
    // PSQL with colons: sent untouched when parameter checking is off (the default).
    q.setSql(QStringList{QStringLiteral("EXECUTE BLOCK RETURNS (R VARCHAR(20)) AS"),
                         QStringLiteral("DECLARE X VARCHAR(20) = 'a:b ?';"),
                         QStringLiteral("BEGIN R = :X; SUSPEND; END")});
    q.execute();
    ASSERT_TRUE(q.fetch());
    // The text holds both a colon and a question mark, and :X in the block is a PSQL variable.
    // Getting "a:b ?" back shows that none of them was taken for a parameter.
    EXPECT_EQ(q.value(QStringLiteral("R")).toString(), QStringLiteral("a:b ?"));
}

TEST_F(StatementTest, GeneratorsAndIdentifiers)
{
    Transaction tr(scratch.db());
    // The third argument is the step, 1 when left out. The calls give 0 + 1 = 1, then 1 + 5 = 6,
    // then 6 + 0 = 6, so a step of 0 reads the current value without moving it.
    EXPECT_EQ(generatorValue(tr, QStringLiteral("T_GEN")), 1);
    EXPECT_EQ(generatorValue(tr, QStringLiteral("T_GEN"), 5), 6);
    EXPECT_EQ(generatorValue(tr, QStringLiteral("T_GEN"), 0), 6);
    // The argument is SQL text and not a name, and must be refused with a DbError.
    EXPECT_THROW(generatorValue(tr, QStringLiteral("T_GEN, 1) FROM RDB$DATABASE --")), DbError);
    // A try block in place of EXPECT_THROW, because the error itself is examined: a missing
    // generator must be recognisable as an unknown object.
    try {
        generatorValue(tr, QStringLiteral("NO_SUCH_GEN"));
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUnknownObject()) << e.message().toStdString();
    }
}

TEST(NamedParameters, MarkersOutsideQuotesAndCommentsOnly)
{
    struct Case {
        const char* sql;
        const char* sent;
        QStringList names;
    };
    // Names are listed in order of appearance, with their case kept and repeats included, so that
    // each ? has its entry: (:A, :A) gives "A" twice. A colon followed by a blank is no marker and
    // stays in the text.
    const Case cases[] = {
        {"SELECT * FROM T WHERE A = :A AND B = :b", "SELECT * FROM T WHERE A = ? AND B = ?", {"A", "b"}},
        {"WHERE S = ':NOT' AND X = :X", "WHERE S = ':NOT' AND X = ?", {"X"}},
        {"WHERE \"Col:umn\" = :V -- :C\n/* :D */", "WHERE \"Col:umn\" = ? -- :C\n/* :D */", {"V"}},
        {"VALUES (:A, :A)", "VALUES (?, ?)", {"A", "A"}},
        {"SELECT 1 : 2", "SELECT 1 : 2", {}},
    };
    for (const Case& c : cases) {
        const platform::db::ParsedSql p = platform::db::parseNamedParams(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.text, QString::fromUtf8(c.sent)) << c.sql;
        EXPECT_EQ(p.names, c.names) << c.sql;
    }
}

TEST(Identifiers, OnlyPlainNamesPass)
{
    EXPECT_TRUE(isSafeIdentifier(QStringLiteral("OGRENCI_GEN")));
    EXPECT_TRUE(isSafeIdentifier(QStringLiteral("PXW_TURK")));
    // The rejected names cover an empty one, a leading digit, a blank, SQL punctuation and letters
    // outside ASCII.
    for (const char* bad : {"", "1ABC", "A B", "A;DROP", "A'B", "A--", "ÇAĞ"})
        EXPECT_FALSE(isSafeIdentifier(QString::fromUtf8(bad))) << bad;
}

TEST_F(StatementTest, AStatementOutlivesAReconnection)
{
    platform::db::Database& db = scratch.db();
    Transaction tr(db);
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    // The transaction ends before the connection is dropped, while q and tr live on and are used
    // again after the attach.
    tr.commit();

    db.detach();
    db.attach(scratch.params());
    q.execute(); // prepared again on the new attachment
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toInt(), 0);
}
