/*
 * Checks the database layer against real scratch databases, with the parameterised tests run once
 * per engine. A typical test creates a scratch database, commits a table through its own short
 * transaction, then runs statements on a transaction and judges the result by the values read back
 * or by how the thrown DbError classifies itself. Where a result must be visible to others, a
 * second attachment reads it, so nothing rests on the state of the connection that wrote it.
 * Statements depend on their transaction and transactions on their attachment, and the last test
 * covers what happens when that order is broken.
 */
#include <gtest/gtest.h>

#include <thread>
#include <QElapsedTimer>

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Cp1254.h"

using platform::db::Database;
using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::db::testing::testServer;

namespace {

class OnBothEngines : public ::testing::TestWithParam<Engine> {
protected:
    // The embedded engine needs no server, so only the server case has to pass the requirement
    // check before its test body.
    void SetUp() override
    {
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
    }
};

// The commit comes before the return, so a table made here is visible to transactions the caller
// starts afterwards. If execute() throws, the commit is never reached.
void runSql(Database& db, const QString& sql)
{
    Transaction tr(db);
    Statement q(tr);
    q.setSql(sql);
    q.execute();
    tr.commit();
}

} // namespace

TEST_P(OnBothEngines, EveryCodePageCharacterRoundTrips)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    runSql(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL, S VARCHAR(300) COLLATE PXW_TURK, B BLOB SUB_TYPE 1)"));

    // Bytes 1 to 255 in order; zero is left out. With the 12 characters added below the text stays
    // under the 300 that column S takes.
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    const QString text = platform::text::fromCp1254(all) + QStringLiteral(" ışık İĞÜŞÖÇ");

    Transaction tr(db);
    Statement ins(tr);
    ins.setSql(QStringLiteral("INSERT INTO T (ID, S, B) VALUES (?, ?, ?)"));
    ins.setParam(0, 1);
    ins.setParam(1, text);
    ins.setParam(2, text);
    ins.execute();
    tr.commit();

    // The text is read back through a second attachment after the commit, so it has made the whole
    // way into the database and out again.
    Database other;
    other.attach(scratch.params());
    Transaction tr2(other);
    Statement sel(tr2);
    // The query is given as two lines. They must be joined with something between them, or "N" and
    // "FROM" would run together and the statement would not parse.
    sel.setSql(QStringList{QStringLiteral("SELECT S, B, CHAR_LENGTH(S) AS N"), QStringLiteral("FROM T WHERE ID = 1")});
    sel.execute();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(QStringLiteral("S")).toString(), text);
    EXPECT_EQ(sel.value(QStringLiteral("B")).toString(), text);
    EXPECT_EQ(sel.value(QStringLiteral("N")).toInt(), text.size()); // one byte a character on the server
    EXPECT_FALSE(sel.fetch());
}

// An attachment made on a worker thread is handed to this one and used here;
// it knows the server's number for it without asking again.
TEST_P(OnBothEngines, AnAttachmentMadeOnAnotherThreadIsTakenOver)
{
    ScratchDatabase scratch(GetParam());
    scratch.create();
    Database there;
    // join() returns after the worker has ended, so the attachment is never used by two threads at
    // once.
    std::thread([&] { there.attach(scratch.params()); }).join();
    Database here;
    // Kept to show that taking over an attachment changes the generation, even though attach() is
    // never called on this object.
    const quint64 before = here.generation();
    here.takeOver(there);
    EXPECT_FALSE(there.isAttached());
    EXPECT_EQ(there.attachmentId(), -1);
    ASSERT_TRUE(here.isAttached());
    EXPECT_NE(here.generation(), before);
    EXPECT_EQ(here.params().database, scratch.params().database);

    {
        // The inner block ends the statement and the transaction before detach(), which refuses
        // while a transaction is open.
        Transaction tr(here, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        EXPECT_GT(q.value(0).toLongLong(), 0);
        EXPECT_EQ(here.attachmentId(), q.value(0).toLongLong());
    }
    here.detach();
    EXPECT_EQ(here.attachmentId(), -1);
}

TEST_P(OnBothEngines, CommitRetainingKeepsAnOpenCursorUsable)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    runSql(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));

    Transaction tr(db);
    Statement ins(tr);
    // Set once and executed five times; each turn changes just the ID parameter.
    ins.setSql(QStringLiteral("INSERT INTO T (ID, V) VALUES (?, 0)"));
    for (int id = 1; id <= 5; ++id) {
        ins.setParam(0, id);
        ins.execute();
    }
    tr.commit();

    // The statement works on the same transaction object that was committed above, with no
    // explicit restart. One row is read before the update, so the cursor is open with four rows
    // still to come.
    Statement sel(tr);
    sel.setSql(QStringLiteral("SELECT ID FROM T ORDER BY ID"));
    sel.execute();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0).toInt(), 1);

    Statement upd(tr);
    upd.setSql(QStringLiteral("UPDATE T SET V = 1 WHERE ID = 1"));
    upd.execute();
    EXPECT_EQ(upd.rowsAffected(), 1);
    // A plain commit would close the open cursor. The retaining one makes the update permanent and
    // keeps the transaction's context, so sel can go on fetching.
    tr.commitRetaining();

    // Starts at 1 for the row fetched before the commit; the four left bring it to 5.
    int seen = 1;
    while (sel.fetch())
        ++seen;
    EXPECT_EQ(seen, 5);

    // The retained work is visible to others.
    Database other;
    other.attach(scratch.params());
    Transaction tr2(other);
    Statement check(tr2);
    check.setSql(QStringLiteral("SELECT V FROM T WHERE ID = 1"));
    check.execute();
    ASSERT_TRUE(check.fetch());
    EXPECT_EQ(check.value(0).toInt(), 1);
}

TEST_P(OnBothEngines, SecondEditorOfAHeldRowGetsLockConflictAtOnce)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    runSql(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, V INTEGER)"));
    runSql(db, QStringLiteral("INSERT INTO T VALUES (1, 0)"));

    // Left uncommitted to the end of the test, so the changed row stays held while the second
    // editor tries it.
    Transaction first(db);
    Statement hold(first);
    hold.setSql(QStringLiteral("UPDATE T SET V = 1 WHERE ID = 1"));
    hold.execute();

    Database secondDb;
    // The rival update comes from an attachment of its own, as another user's would.
    secondDb.attach(scratch.params());
    Transaction second(secondDb);
    Statement clash(second);
    clash.setSql(QStringLiteral("UPDATE T SET V = 2 WHERE ID = 1"));
    QElapsedTimer timer;
    timer.start();
    try {
        clash.execute();
        FAIL() << "the second update went through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        // A held row and a missing table must not be confused: exactly one of the two
        // classifications may answer yes.
        EXPECT_FALSE(e.isUnknownObject());
    }
    EXPECT_LT(timer.elapsed(), 5000); // nowait: no waiting for the holder
}

TEST_P(OnBothEngines, UnitOfWorkLandsWholeOrNotAtAll)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    runSql(db, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY)"));

    Transaction tr(db);
    // Inserts two rows as one unit. With fail set the keys are 1 and 1, so the second insert
    // throws and the unit is left without work.commit(); otherwise they are 1 and 2 and the unit
    // is committed.
    auto insertTwo = [&](bool fail) {
        platform::db::UnitOfWork work(tr);
        Statement q(tr);
        q.setSql(QStringLiteral("INSERT INTO T VALUES (?)"));
        q.setParam(0, 1);
        q.execute();
        q.setParam(0, fail ? 1 : 2); // a duplicate key breaks the unit half way
        q.execute();
        work.commit();
    };
    // The inner handler checks the kind of error and throws it on, because EXPECT_THROW sees the
    // type alone.
    EXPECT_THROW(
        {
            try {
                insertTwo(true);
            } catch (const DbError& e) {
                EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
                throw;
            }
        },
        DbError);
    // Counts in a transaction of its own, so it sees what the unit has committed and not what is
    // merely pending in tr.
    auto count = [&] {
        Transaction t(db);
        Statement q(t);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM T"));
        q.execute();
        q.fetch();
        return q.value(0).toInt();
    };
    // Zero and not one: the first insert went in without error and must be undone with the second.
    // Were it left, the next insertTwo() would fail on key 1.
    EXPECT_EQ(count(), 0);
    insertTwo(false);
    EXPECT_EQ(count(), 2);
}

TEST_P(OnBothEngines, UnknownTableAndColumnAreToldByCode)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    runSql(db, QStringLiteral("CREATE TABLE T (ID INTEGER)"));
    for (const QString& sql : {QStringLiteral("SELECT * FROM NOSUCHTABLE"), QStringLiteral("SELECT NOSUCH FROM T")}) {
        // A new transaction for each statement, so the first failure cannot influence the second.
        Transaction tr(db);
        Statement q(tr);
        q.setSql(sql);
        try {
            q.execute();
            FAIL() << sql.toStdString();
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isUnknownObject()) << e.message().toStdString();
            EXPECT_FALSE(e.isLockConflict());
        }
    }
}

// Gives each OnBothEngines test one run per engine, named by the lambda. The tests are put
// together at run time, so those defined further down are included too.
INSTANTIATE_TEST_SUITE_P(Engines, OnBothEngines, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) { return info.param == Engine::Embedded ? "Embedded" : "Server"; });

TEST(ServerConnection, WrongPasswordIsToldApartFromAnUnreachableServer)
{
    KURS_REQUIRE_SERVER();
    ScratchDatabase scratch(Engine::Server);
    scratch.create();

    // Only the password differs from parameters that work, so the login is the one thing that can
    // fail.
    platform::db::ConnectionParams wrong = scratch.params();
    wrong.password = QStringLiteral("yanlis-sifre");
    try {
        Database db;
        db.attach(wrong);
        FAIL() << "attached with a wrong password";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLoginFailure()) << e.message().toStdString();
        EXPECT_FALSE(e.isServerUnreachable());
    }

    platform::db::ConnectionParams nowhere = scratch.params();
    // Port 1 on loopback: nothing listens there.
    nowhere.database = platform::db::remoteDatabaseName(QStringLiteral("127.0.0.1"), QStringLiteral("1"), scratch.filePath());
    try {
        Database db;
        db.attach(nowhere);
        FAIL() << "attached to a closed port";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isServerUnreachable()) << e.message().toStdString();
        EXPECT_FALSE(e.isLoginFailure());
    }
}

// A statement or transaction that outlives its attachment is let go without
// asking the client about it: the client library ends the program inside
// close() of a cursor whose attachment it has already dropped.
TEST_P(OnBothEngines, StatementsThatOutliveTheirAttachmentEndQuietly)
{
    ScratchDatabase scratch(GetParam());
    Database& db = scratch.create();
    {
        // Open transaction and cursor: the detach refuses, and drops the handle.
        Transaction tr(db, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        // The detach reports the open transaction by throwing, yet the object counts as detached
        // afterwards. The statement and transaction are then destroyed at the end of the block
        // with no attachment behind them, which is part of the test.
        EXPECT_THROW(db.detach(), DbError);
        EXPECT_FALSE(db.isAttached());
        EXPECT_THROW(q.fetch(), DbError) << "the cursor's attachment is gone";
        EXPECT_THROW(tr.commit(), DbError);
        EXPECT_FALSE(tr.isActive());
    }
    db.attach(scratch.params());
    {
        // A prepared statement kept after a clean detach.
        Transaction tr(db, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        q.execute();
        ASSERT_TRUE(q.fetch());
        // Closing the cursor and committing first lets the detach succeed. The statement itself
        // lives on to the end of the block and is destroyed after the attachment is gone.
        q.close();
        tr.commit();
        db.detach();
        EXPECT_FALSE(db.isAttached());
    }
    // Attaching the same object again shows that neither kind of ending left it unusable.
    db.attach(scratch.params());
    EXPECT_TRUE(db.isAttached());
}
