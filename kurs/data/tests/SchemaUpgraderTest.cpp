/*
 * Runs the schema upgrade on scratch databases and checks the resulting schema, the kept rows and
 * the log. One fixture starts from a first-level schema on both engines; the other starts from a
 * current database, where tests drop single objects or bring their own upgrade items. The first
 * line of an item is a probe: if it executes, the item is skipped, otherwise the lines after it
 * run. Both fixtures detach the scratch handle before the connection under test opens the same
 * database. Several tests run the upgrade twice, and the second run must return false because
 * nothing is left to do.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/MainSchema.h"
#include "kurs/data/schema/SchemaUpgrade.h"
#include "kurs/data/schema/SchemaUpgradeItems.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/schema/UpperTr.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1254.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::ConnectDatabase;
using kurs::data::DatabaseAccount;
using kurs::data::DatabaseConnection;
using kurs::data::RunSchemaUpgrade;
using kurs::data::SchemaUpgradeItem;
using kurs::data::SchemaUpgradeOptions;
using kurs::data::isPlainCollationName;
using kurs::data::schemaLevel;
using kurs::data::schemaUpgradeItems;
using platform::db::ConnectionParams;
using platform::db::DbError;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::TransactionParams;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// A fixed clock makes the log header predictable: it reads 04.03.2026 09:05:07, with leading
// zeros.
const QDateTime kRunTime(QDate(2026, 3, 4), QTime(9, 5, 7));

// The commit matters: the upgrade works through another connection, which sees only committed
// tables.
void buildFirstLevel(platform::db::Database& db)
{
    Transaction tr(db);
    kurs::data::buildFirstLevelSchema(tr);
    tr.commit();
}

// The codes of the upgrade items whose probe holds on the database as it is.
QStringList itemsWhoseProbeHolds(platform::db::Database& db)
{
    // Tries the first line of each item and keeps the code if it executes; a DbError means that
    // the probe does not hold. Whether a probe returns rows plays no part. The closing rollback
    // ends the transaction without storing anything.
    QStringList codes;
    Transaction tr(db);
    for (const SchemaUpgradeItem& item : schemaUpgradeItems()) {
        Statement q(tr);
        q.setSql(item.lines.first());
        try {
            q.execute();
            codes << item.code;
        } catch (const DbError&) {
        }
    }
    tr.rollback();
    return codes;
}

// A file that cannot be opened reads as empty, so this alone does not tell a missing log from an
// empty one.
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList logLines(const QString& path)
{
    // The log is Windows-1254 text in which each line ends with CR LF. "A\r\nB\r\n" splits into A,
    // B and an empty rest, which is dropped, leaving two lines; an empty file gives none.
    QStringList lines = platform::text::fromCp1254(readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Options for a repeatable run: the real upgrade items unless a test passes its own, the fixed
// clock, and a keepAlive that does nothing.
SchemaUpgradeOptions quietOptions(QList<SchemaUpgradeItem> items = schemaUpgradeItems())
{
    SchemaUpgradeOptions o;
    o.StrUpdateSql = std::move(items);
    o.now = [] { return kRunTime; };
    o.keepAlive = [] {};
    return o;
}

class Upgrader : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        // The server check comes before the scratch database is made, so nothing is created for an
        // engine that cannot be used.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        scratch = std::make_unique<ScratchDatabase>(GetParam(), QStringLiteral("KURS"));
    }
    void TearDown() override
    {
        // The connection is closed before the database it is attached to goes away. Resetting an
        // empty pointer does nothing, so this also holds for tests that never connected.
        connection.reset();
        scratch.reset();
    }
    // Opens the database the way the program does, through ConnectDatabase with the account of the
    // scratch database.
    void connect()
    {
        connection = std::make_unique<DatabaseConnection>(QStringLiteral("Kurs_DB"));
        const ConnectionParams p = scratch->params();
        ConnectDatabase(*connection, p.database, true,
                        DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    QString logPath() const { return QDir(logDir.path()).filePath(QStringLiteral("SqlQuery.Log.txt")); }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<DatabaseConnection> connection;
    QTemporaryDir logDir;
};

} // namespace

TEST_P(Upgrader, BringsAFirstLevelDatabaseToTheCurrentLevel)
{
    buildFirstLevel(scratch->create());
    scratch->db().detach();
    connect();
    // Has to be taken before the upgrade: afterwards the probes of the items it has just applied
    // hold as well, and the expected log would come out too short.
    const QStringList alreadyThere = itemsWhoseProbeHolds(connection->database());

    // An earlier run's lines stay in front, byte for byte.
    {
        // The old lines contain Turkish letters, so reading the log and writing it back in another
        // encoding would show.
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(platform::text::toCp1254(
            QStringLiteral("Update Database (01.01.2020 10:00:00)\r\n   Ok...   : eski ğüşİ\r\n")));
    }
    // PXW_TURK is the name the statements already carry, so the collation replacement leaves their
    // text alone and the expected log can be built from the items as they stand.
    EXPECT_TRUE(RunSchemaUpgrade(*connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));

    {
        Transaction tr(connection->database());
        EXPECT_EQ(schemaLevel(tr, schemaUpgradeItems()), kurs::data::currentMainDatabaseLevel());
        tr.rollback();
    }

    // The two lines written by hand come first, then the header of this run.
    QStringList expected{QStringLiteral("Update Database (01.01.2020 10:00:00)"),
                         QStringLiteral("   Ok...   : eski ğüşİ"),
                         QStringLiteral("Update Database (04.03.2026 09:05:07)")};
    for (const SchemaUpgradeItem& item : schemaUpgradeItems()) {
        // A first-level database is made with the program's own UPPERTR, so
        // an item whose probe already holds there runs nothing.
        if (alreadyThere.contains(item.code))
            continue;
        for (qsizetype i = 1; i < item.lines.size(); ++i) {
            // The log gives each statement one line.
            if (!kurs::data::isCommitPoint(item.lines[i]))
                expected << QStringLiteral("   Ok...   : ") + QString(item.lines[i]).remove(QLatin1Char('\n'));
        }
    }
    // Line by line, so a failure names the line that differs.
    const QStringList logged = logLines(logPath());
    // EXPECT and not ASSERT, so that the lines are still compared when the counts differ; the
    // smaller count keeps both indexes in range.
    EXPECT_EQ(logged.size(), expected.size());
    for (qsizetype i = 0; i < std::min(logged.size(), expected.size()); ++i)
        EXPECT_EQ(logged[i], expected[i]) << "line " << i;

    // The next connection finds nothing to do and leaves the log alone.
    const QByteArray before = readBytes(logPath());
    // Compares raw bytes, so even a lone header written by a run without work would fail.
    EXPECT_FALSE(RunSchemaUpgrade(*connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
    EXPECT_EQ(readBytes(logPath()), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, Upgrader, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             // Gives the tests readable endings, Embedded or Server, in place of a
                             // number.
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

namespace {

class UpgraderOnCurrentLevel : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Builds the database at the current level at once, so what a test then finds to upgrade
        // is only what it removed or supplied itself.
        kurs::data::createMainDatabase(scratch.db(), scratch.params());
        scratch.db().detach();
        const ConnectionParams p = scratch.params();
        ConnectDatabase(connection, p.database, true,
                        DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    QString logPath() const { return QDir(logDir.path()).filePath(QStringLiteral("SqlQuery.Log.txt")); }
    // A statement committed on the connection; the first value a query reads.
    void calistir(const QString& sql)
    {
        // Each call has its own transaction, so one refused statement does not undo earlier ones.
        // On an error the exception leaves before the commit.
        Transaction tr(connection.database());
        Statement q(tr);
        q.setSql(sql);
        q.execute();
        tr.commit();
    }
    // Each statement is committed or refused by a unique index, as its case says.
    struct TekilYazma {
        const char* sql;
        bool kabul;
    };
    void tekilYazmalar(std::initializer_list<TekilYazma> cases)
    {
        // The cases run in order on the same database, so a row accepted by one can be the reason
        // why a later one is refused.
        for (const TekilYazma& c : cases) {
            bool kabul = true;
            try {
                calistir(QString::fromLatin1(c.sql));
            } catch (const DbError& e) {
                kabul = false;
                // A refusal counts only if it comes from uniqueness; a misspelt column would also
                // throw a DbError, but fails the test here.
                EXPECT_TRUE(e.isUniqueViolation()) << c.sql << " " << e.message().toStdString();
            }
            EXPECT_EQ(kabul, c.kabul) << c.sql;
        }
    }
    // Returns the first column of the first row, or -1 if there is no row, which no COUNT can
    // give.
    int sayi(const char* sql)
    {
        Transaction tr(connection.database(), TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QString::fromLatin1(sql));
        q.execute();
        return q.fetch() ? q.value(0).toInt() : -1;
    }
    // Reads the collation from the system tables: the column's own setting if it has one,
    // otherwise that of its underlying domain. Collation ids repeat between character sets, so the
    // join needs both ids. Names must be given as stored, here in upper case; an unknown column
    // gives an empty string.
    QString columnCollation(const QString& table, const QString& column)
    {
        Transaction tr(connection.database(), TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT TRIM(C.RDB$COLLATION_NAME) FROM RDB$RELATION_FIELDS RF "
                                "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                "JOIN RDB$COLLATIONS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                                "AND C.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
                                "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ?"));
        q.setParam(0, table);
        q.setParam(1, column);
        q.execute();
        return q.fetch() ? q.value(0).toString() : QString();
    }

    ScratchDatabase scratch;
    // Declared after scratch, so it is destroyed first and no longer holds the database when
    // scratch goes.
    DatabaseConnection connection{QStringLiteral("Kurs_DB")};
    QTemporaryDir logDir;
};

} // namespace

TEST_F(UpgraderOnCurrentLevel, UpToDateDatabaseWritesNoLog)
{
    EXPECT_FALSE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
    // The log file is not even created, so its existence shows that some run had work to do.
    EXPECT_FALSE(QFileInfo::exists(logPath()));
}

TEST_F(UpgraderOnCurrentLevel, FailingStatementIsLoggedWithTheServersMessageAndTheItemGoesOn)
{
    // The probe fails because AYAR has no DENEME column yet. The first statement then fails
    // because EVRAK1 is already there, the starred line is a commit point, and the last statement
    // must still run.
    const QList<SchemaUpgradeItem> items{
        {QStringLiteral("900"),
         {QStringLiteral("SELECT DENEME FROM AYAR"),
          QStringLiteral("ALTER TABLE AYAR ADD EVRAK1 VARCHAR(5);"), QStringLiteral("  ***  "),
          QStringLiteral("ALTER TABLE AYAR ADD DENEME INTEGER;")}}};
    // The result says that upgrade work was done, not that each statement succeeded.
    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions(items)));

    const QStringList lines = logLines(logPath());
    // The header and two statements; the commit point leaves no line. ASSERT protects the indexing
    // below.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Update Database (04.03.2026 09:05:07)"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("   Hata... : (")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(") ALTER TABLE AYAR ADD EVRAK1 VARCHAR(5);")));
    // The server's own words, naming the column, stand in the parentheses.
    const qsizetype statementAt = lines[1].indexOf(QStringLiteral(") ALTER TABLE"));
    // Searches only the part before the statement, because the statement contains EVRAK1 too and
    // would match by itself.
    EXPECT_GT(lines[1].left(statementAt).indexOf(QStringLiteral("unsuccessful metadata update")), 0);
    EXPECT_GT(lines[1].left(statementAt).indexOf(QStringLiteral("EVRAK1")), 0) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("   Ok...   : ALTER TABLE AYAR ADD DENEME INTEGER;"));
}

TEST_F(UpgraderOnCurrentLevel, CollationReplacesPxwTurkInStatementsButNotInProbes)
{
    // The probe fails at first because DENEME1 does not exist. It carries the collation name
    // inside a string literal, where a replacement would change data and not a collation.
    const QList<SchemaUpgradeItem> items{
        {QStringLiteral("901"),
         {QStringLiteral("SELECT A FROM DENEME1 WHERE A = 'PXW_TURK'"),
          QStringLiteral(
              "CREATE TABLE DENEME1 (A VARCHAR(10) COLLATE PXW_TURK, B VARCHAR(10) COLLATE PXW_TURK);")}}};
    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("WIN1254"), quietOptions(items)));
    // B is the second place in the statement where the name stands, so this shows that more than
    // the first occurrence is replaced.
    EXPECT_EQ(columnCollation(QStringLiteral("DENEME1"), QStringLiteral("B")), QStringLiteral("WIN1254"));
    // The probe was sent unchanged, so it now succeeds and nothing runs again.
    EXPECT_FALSE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("WIN1254"), quietOptions(items)));
}

TEST_F(UpgraderOnCurrentLevel, CollationThatIsNoPlainNameIsRefusedAndLogged)
{
    // Put in place of PXW_TURK, this text would close the CREATE TABLE early and bring a second
    // statement with it.
    const QString hostile = QStringLiteral("WIN1254); DROP TABLE AYAR; --");
    const QList<SchemaUpgradeItem> items{
        {QStringLiteral("902"),
         {QStringLiteral("SELECT A FROM DENEME2"),
          QStringLiteral("CREATE TABLE DENEME2 (A VARCHAR(10) COLLATE PXW_TURK);")}}};
    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), hostile, quietOptions(items)));
    // The statement is not lost with the refused name: it runs with its own PXW_TURK, and the
    // table exists.
    EXPECT_EQ(columnCollation(QStringLiteral("DENEME2"), QStringLiteral("A")), QStringLiteral("PXW_TURK"));
    const QStringList lines = logLines(logPath());
    // The header, one line for the refusal, and one for the statement as it was really run.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("   Hata... : (")));
    EXPECT_TRUE(lines[1].contains(hostile));
    EXPECT_EQ(lines[2],
              QStringLiteral("   Ok...   : CREATE TABLE DENEME2 (A VARCHAR(10) COLLATE PXW_TURK);"));

    for (const char* name : {"PXW_TURK", "WIN1254", "UNICODE_CI_AI"})
        EXPECT_TRUE(isPlainCollationName(QLatin1String(name))) << name;
    // A plain name is not empty, does not begin with a digit and has no blank, semicolon, dollar
    // sign or letter outside ASCII.
    for (const char* name : {"", "PXW TURK", "PXW_TURK;", "X$Y", "ÇÖL", "1ABC"})
        EXPECT_FALSE(isPlainCollationName(QString::fromUtf8(name))) << name;
}

TEST_F(UpgraderOnCurrentLevel, MissingLogFolderRunsWithoutLogAndProcsRunAfterAnUpgrade)
{
    const QList<SchemaUpgradeItem> items{{QStringLiteral("903"),
                                          {QStringLiteral("SELECT DENEME3 FROM AYAR"),
                                           QStringLiteral("ALTER TABLE AYAR ADD DENEME3 INTEGER;")}}};
    SchemaUpgradeOptions o = quietOptions(items);
    // The two lines of P1 are only halves of a CREATE TABLE, so they work only when joined into
    // one statement. P2 is no SQL at all, and its failure must not end the run with an exception.
    o.StrUpdateProc = {
        {QStringLiteral("P1"),
         {QStringLiteral("  CREATE TABLE DENEME4"), QStringLiteral("(A VARCHAR(5) COLLATE PXW_TURK)  ")}},
        {QStringLiteral("P2"), {QStringLiteral("BU BIR HATA")}}};
    const QString missing = QDir(logDir.path()).filePath(QStringLiteral("yok"));
    EXPECT_TRUE(RunSchemaUpgrade(connection, missing, QStringLiteral("WIN1254"), o));
    // The upgrade does not create the log folder; without one it still does its work.
    EXPECT_FALSE(QFileInfo::exists(missing));
    // Shows three things at once: P1 ran after the item, its lines were joined, and the collation
    // was replaced there too.
    EXPECT_EQ(columnCollation(QStringLiteral("DENEME4"), QStringLiteral("A")), QStringLiteral("WIN1254"));
}

// A database from before the owner-key indexes gets them on its next connection,
// and the connection after that finds nothing left to do.
TEST_F(UpgraderOnCurrentLevel, DatabaseWithoutTheOwnerKeyIndexesGetsThem)
{
    // Each index with the table and column it must cover, in the form that indexedColumn returns.
    const struct {
        const char* index;
        const char* onColumn;
    } ownerKeys[] = {{"OGRDERS_BLOGRKODU", "OGRENCIDERS.BLOGRKODU"},
                     {"DEVAMSIZLIK_BLOGRKODU", "DEVAMSIZLIK.BLOGRKODU"},
                     {"FATURAHR_BLFTKODU", "FATURAHR.BLFTKODU"},
                     {"OGRGORUSME_BLOGRKODU", "OGRENCIGORUSME.BLOGRKODU"},
                     {"OGRDERS_BLGRUPKODU", "OGRENCIDERS.BLGRUPKODU"},
                     {"OGRDERS_DERS_TARIHI", "OGRENCIDERS.DERS_TARIHI"},
                     {"OGRENCI_VATRAPONO", "OGRENCI.VATRAPONO"}};
    // Looks the index up by name and gives "TABLE.COLUMN", or an empty string if there is none. It
    // reads one segment, which is enough for these single-column indexes.
    auto indexedColumn = [&](const char* index) {
        Transaction tr(connection.database(), TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT TRIM(I.RDB$RELATION_NAME) || '.' || TRIM(S.RDB$FIELD_NAME) "
                                "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = "
                                "I.RDB$INDEX_NAME WHERE I.RDB$INDEX_NAME = ?"));
        q.setParam(0, QLatin1String(index));
        q.execute();
        return q.fetch() ? q.value(0).toString() : QString();
    };
    {
        // Takes the database back to the older state; the drops are committed together before the
        // upgrade looks at it.
        Transaction tr(connection.database());
        for (const auto& key : ownerKeys) {
            Statement q(tr);
            q.setSql(QStringLiteral("DROP INDEX ") + QLatin1String(key.index));
            q.execute();
        }
        tr.commit();
    }
    // Makes sure that the indexes are really gone; otherwise the check after the upgrade would
    // pass without the upgrade doing anything.
    for (const auto& key : ownerKeys)
        ASSERT_EQ(indexedColumn(key.index), QString()) << key.index;

    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
    for (const auto& key : ownerKeys)
        EXPECT_EQ(indexedColumn(key.index), QLatin1String(key.onColumn)) << key.index;
    // Each index just made must satisfy the probe of its own item, or the upgrade would repeat on
    // every connection.
    EXPECT_FALSE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
}

// A database from before the one-enrolment-per-group guard may already hold a
// student twice in a group: the upgrade keeps both rows (with what hangs on
// them), and from then on a student enters a group once, by insert or by move.
TEST_F(UpgraderOnCurrentLevel, AStudentTwiceInAGroupSurvivesTheUpgradeButNoNewTwiceIsWritten)
{
    // The trigger goes before the exception, because Firebird does not drop an exception while a
    // trigger depends on it.
    calistir(QStringLiteral("DROP TRIGGER OGRDERS_GRUP_TEKIL"));
    calistir(QStringLiteral("DROP EXCEPTION OGRDERS_GRUPTA_VAR"));
    calistir(QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, KONTENJAN) VALUES (7, 10)"));
    // The values are enrolment, student and group. Student 1 is twice in group 7, student 2 is
    // once in 7 and twice in group 0, which means no group, and student 3 waits in group 8 for the
    // move tried below.
    for (const char* satir : {"(1, 1, 7)", "(2, 1, 7)", "(3, 2, 7)", "(4, 2, 0)", "(5, 2, 0)", "(6, 3, 8)"})
        calistir(QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES ") +
                 QLatin1String(satir));
    // Hangs an absence on enrolment 2, one of the twins, so that removing or merging twins would
    // show in the count below.
    calistir(
        QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU) VALUES (1, 1, 2)"));

    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 6);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM DEVAMSIZLIK WHERE BLOGRDERSKODU = 2"), 1);
    EXPECT_FALSE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));

    // The order matters: enrolment 11 brings student 3 into group 7, and only then are enrolment
    // 12 and the move of enrolment 6 from group 8 refused.
    const struct {
        const char* sql;
        bool kabul;
    } cases[] = {
        {"UPDATE OGRENCIDERS SET FINAL = 70 WHERE BLOGRDERSKODU = 2", true}, // a kept twin is still edited
        {"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (10, 1, 7)", false},
        {"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (11, 3, 7)", true},
        {"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (12, 3, 7)", false},
        {"UPDATE OGRENCIDERS SET BLGRUPKODU = 7 WHERE BLOGRDERSKODU = 6", false}, // moved in twice
        {"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (13, 2, 0)",
         true}, // no group
        {"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (14, 2)", true},
    };
    // Any DbError counts as a refusal here, as the guard is a trigger with its own exception and
    // not a unique index.
    for (const auto& c : cases) {
        bool kabul = true;
        try {
            calistir(QString::fromLatin1(c.sql));
        } catch (const DbError&) {
            kabul = false;
        }
        EXPECT_EQ(kabul, c.kabul) << c.sql;
    }
    // The six old rows plus the accepted inserts 11, 13 and 14; the accepted update adds none.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 9);
}

// Invoice and student numbers become unique: rows that shared a number
// before the upgrade are kept and can still be edited; no new row takes a
// number another holds, whatever the blanks around it; empty numbers are many.
TEST_F(UpgraderOnCurrentLevel, NumbersStoredTwiceSurviveTheUpgradeButNoNewTwiceIsWritten)
{
    // Without these indexes the table accepts repeated numbers, as a database from before the
    // upgrade could.
    calistir(QStringLiteral("DROP INDEX FATURA_FATURANO_TEKIL"));
    calistir(QStringLiteral("DROP INDEX OGRENCI_NUMARA_TEKIL"));
    for (const char* satir : {"(1, 'A00004')", "(2, 'A00004')", "(3, 'A00005')", "(4, '')", "(5, '')", "(6, NULL)"})
        calistir(QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES ") + QLatin1String(satir));
    // The second number has a trailing blank: it is stored differently but counts as the same
    // number as the first.
    for (const char* satir : {"(1, 'CR1')", "(2, 'CR1 ')", "(3, '')", "(4, '')"})
        calistir(QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES ") + QLatin1String(satir));

    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM FATURA"), 6);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCI"), 4);
    EXPECT_FALSE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));

    // Row 3 holds A00005, so the insert with a trailing blank and the update of row 4, which had
    // no number, are both refused. CR1 is refused although the rows that hold it were there before
    // the index.
    tekilYazmalar({
        {"UPDATE FATURA SET VADESI = CURRENT_DATE WHERE BLFATURAKODU = 2", true}, // a kept twin is still edited
        {"INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (10, 'A00004')", false},
        {"INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (11, 'A00005 ')", false},
        {"UPDATE FATURA SET FATURANO = 'A00005' WHERE BLFATURAKODU = 4", false},
        {"INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (12, 'A00006')", true},
        {"INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (13, '')", true},
        {"INSERT INTO FATURA (BLFATURAKODU) VALUES (14)", true},
        {"UPDATE OGRENCI SET ADI = 'X' WHERE BLOGRKODU = 2", true},
        {"INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES (10, 'CR1')", false},
        {"INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES (11, 'CR2')", true},
        {"INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES (12, '')", true},
    });
}

// More rows sharing a number than a list of keys may name (1,500) still
// leave the upgrade with its unique indexes; a kept twin stays out of the
// index only while it keeps the number it shared: once renumbered it is
// checked like any row.
TEST_F(UpgraderOnCurrentLevel, ThousandsOfNumbersStoredTwiceStillGetTheUniqueIndexes)
{
    calistir(QStringLiteral("DROP INDEX FATURA_FATURANO_TEKIL"));
    calistir(QStringLiteral("DROP INDEX OGRENCI_NUMARA_TEKIL"));
    // One block on the server fills both tables. Invoices 1 to 1600 share A00004, and 1601 to 1700
    // get A11601 to A11700. Student rows come in pairs: 1 gets 'CR1 ' and 2 gets 'CR1', up to
    // CR850 for 1699 and 1700. That makes 1600 and 1700 rows with a shared number, both above
    // 1,500.
    calistir(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1700) DO BEGIN "
        "INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (:I, IIF(:I <= 1600, 'A00004', 'A' || (10000 + :I))); "
        "INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES (:I, IIF(MOD(:I, 2) = 0, 'CR' || (:I / 2), 'CR' || ((:I + 1) / 2) || ' ')); "
        "I = I + 1; END END"));

    EXPECT_TRUE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));
    // Counts by name and by the unique flag, so an ordinary index under the right name would not
    // do.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME IN "
                   "('FATURA_FATURANO_TEKIL', 'OGRENCI_NUMARA_TEKIL') AND RDB$UNIQUE_FLAG = 1"),
              2);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM FATURA WHERE FATURANO = 'A00004'"), 1600);
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCI"), 1700);
    EXPECT_FALSE(RunSchemaUpgrade(connection, logDir.path(), QStringLiteral("PXW_TURK"), quietOptions()));

    // A11650 and A11690 belong to invoices 1650 and 1690. A00009 is free until invoice 1599 takes
    // it, so 1598 is then refused. CR850 is the number of the last student pair, and CR851 is the
    // first free one.
    tekilYazmalar({
        {"UPDATE FATURA SET VADESI = CURRENT_DATE WHERE BLFATURAKODU = 1500", true}, // a kept twin is still edited
        {"INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (5000, 'A00004')", false},
        {"INSERT INTO FATURA (BLFATURAKODU, FATURANO) VALUES (5001, 'A11650')", false},
        {"UPDATE FATURA SET FATURANO = 'A00009' WHERE BLFATURAKODU = 1599", true}, // a twin renumbered...
        {"UPDATE FATURA SET FATURANO = 'A00009' WHERE BLFATURAKODU = 1598", false}, // ...is checked
        {"UPDATE FATURA SET FATURANO = 'A11690' WHERE BLFATURAKODU = 1597", false},
        {"INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES (5000, 'CR850')", false},
        {"INSERT INTO OGRENCI (BLOGRKODU, NUMARA) VALUES (5001, 'CR851')", true},
    });
}

TEST_F(UpgraderOnCurrentLevel, ConnectDatabaseSetsTheAccountParameters)
{
    const ConnectionParams p = scratch.params();
    // SetUp left the connection open, so a call with false also has to close it. Nothing is opened
    // with this made-up password.
    ConnectDatabase(connection, p.database, false,
                    DatabaseAccount{QStringLiteral("SYSDBA"), QStringLiteral("gizli"), {}});
    EXPECT_FALSE(connection.connected());
    EXPECT_EQ(connection.databaseName(), p.database);
    // An empty character set adds no entry at all, so the list holds only the user and the
    // password.
    EXPECT_EQ(connection.Params,
              (QStringList{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=gizli")}));
    EXPECT_TRUE(connection.connectionParams().charset.isEmpty());
    // The same object is used again: the new account replaces the old one, and this time the
    // connection opens.
    ConnectDatabase(connection, p.database, true,
                    DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    EXPECT_TRUE(connection.connected());
    EXPECT_EQ(connection.connectionParams().charset, QStringLiteral("WIN1254"));
}

namespace {

// A client installation's connection to the server's database is encrypted;
// a file of this machine needs no such setting.
TEST(DatabaseConnectionWire, AConnectionOverTheNetworkIsEncrypted)
{
    // An embedded engine has no network link that could be encrypted, so this needs a real server.
    KURS_REQUIRE_SERVER();
    ScratchDatabase scratch{Engine::Server, QStringLiteral("KURS")};
    scratch.create();
    scratch.db().detach();
    DatabaseConnection connection{QStringLiteral("Kurs_DB")};
    const ConnectionParams p = scratch.params();
    ConnectDatabase(connection, p.database, true, DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    const QString config = connection.connectionParams().config;
    // Checks what was asked for; the query below checks what the server reports about this very
    // connection.
    EXPECT_TRUE(config.contains(QStringLiteral("WireCrypt = Required"))) << config.toStdString();
    Transaction tr(connection.database());
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'WIRE_ENCRYPTED') FROM RDB$DATABASE"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("TRUE"));
    tr.commit();

    DatabaseConnection yerel{QStringLiteral("Kurs_DB")};
    // This connection is not opened, so the path need not exist; only the settings made from it
    // are read.
    ConnectDatabase(yerel, QStringLiteral("/tmp/yok/KURS.FDB"), false, DatabaseAccount{p.user, p.password, {}});
    EXPECT_TRUE(yerel.connectionParams().config.isEmpty());
}

} // namespace
