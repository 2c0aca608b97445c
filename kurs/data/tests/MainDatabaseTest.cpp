/*
 * The tests build a main database in two ways, newly created and upgraded from the first level,
 * and check that both end with one schema. SchemaDescription reads Firebird's system tables into
 * sorted text lines, goldenSchema reads the expected lines from the file KURS_SCHEMA_GOLDEN names,
 * and schemaDiff merges the two sorted lists into a readable difference. Both fixtures take the
 * engine as a parameter, so their tests are set up for the embedded engine and for a server. Two
 * plain tests at the end cover a refused collation name and the format of the schema log.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/MainSchema.h"
#include "kurs/data/schema/SchemaUpgrade.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"

using kurs::data::RunSchemaUpgrade;
using kurs::data::createMainDatabase;
using kurs::data::isCommitPoint;
using kurs::data::mainDatabaseLevel;
using kurs::data::schemaLogHeader;
using platform::db::Database;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// Runs the query in a read transaction of its own and returns its first column as a set, so row
// order and repeated values are lost. The trimming is needed because the catalogue's name columns
// come back padded with blanks, and a padded name would match none of the names looked up.
QSet<QString> names(Database& db, const QString& sql)
{
    Transaction tr(db, platform::db::TransactionParams::forReading());
    // Declared after the transaction, so it is destroyed before it.
    Statement q(tr);
    q.setSql(sql);
    q.execute();
    QSet<QString> out;
    while (q.fetch())
        out.insert(q.value(0).toString().trimmed());
    return out;
}

// One line per column, key, index, generator and function of the database, in
// the form of the golden description beside this test.
class SchemaDescription {
  public:
    // One read transaction stays open for the life of the object and serves the column and index
    // queries. The database passed in must outlive the object.
    explicit SchemaDescription(Database& db) : m_tr(db, platform::db::TransactionParams::forReading()) {}

    // The final sort is what schemaDiff relies on: the queries give no order, and the generator
    // and function names come out of a set.
    QStringList lines()
    {
        QStringList out = columns() + indexes();
        for (const QString& name :
             userNames(QStringLiteral("RDB$GENERATOR_NAME"), QStringLiteral("RDB$GENERATORS")))
            out << QStringLiteral("GENERATOR ") + name;
        for (const QString& name :
             userNames(QStringLiteral("RDB$FUNCTION_NAME"), QStringLiteral("RDB$FUNCTIONS")))
            out << QStringLiteral("FUNCTION ") + name;
        out.sort();
        return out;
    }

  private:
    // The type as it would be declared; field types as the catalogue numbers them.
    static QString typeText(int type, int subType, int length, int precision, int scale, int segment)
    {
        // Types whose declaration needs no length. Character types, blobs and scaled integers need
        // further values from the catalogue and are handled below.
        static const QMap<int, QString> plain = {
            {7, QStringLiteral("SMALLINT")},
            {8, QStringLiteral("INTEGER")},
            {16, QStringLiteral("BIGINT")},
            {10, QStringLiteral("FLOAT")},
            {27, QStringLiteral("DOUBLE PRECISION")},
            {12, QStringLiteral("DATE")},
            {13, QStringLiteral("TIME")},
            {35, QStringLiteral("TIMESTAMP")},
            {23, QStringLiteral("BOOLEAN")},
        };
        const bool integral = type == 7 || type == 8 || type == 16;
        // Firebird keeps NUMERIC and DECIMAL in integer fields with a scale of zero or less. Type
        // 8 with subtype 1, precision 9 and scale -2 becomes NUMERIC(9,2); type 16 with subtype 2,
        // precision 18 and scale -4 becomes DECIMAL(18,4). A scaled integer without a subtype is
        // shown as NUMERIC.
        if (integral && (subType == 1 || subType == 2 || scale != 0))
            return QStringLiteral("%1(%2,%3)")
                .arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(precision)
                .arg(-scale);
        if (type == 14)
            return QStringLiteral("CHAR(%1)").arg(length);
        if (type == 37)
            return QStringLiteral("VARCHAR(%1)").arg(length);
        if (type == 261)
            return QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(subType).arg(segment);
        // A type number missing from the table is still described, for example as TYPE 99, so such
        // a column shows up in the difference instead of vanishing.
        return plain.value(type, QStringLiteral("TYPE %1").arg(type));
    }

    // Tells which columns get a character set and collation in their line. Of the blobs, those of
    // subtype 1, which hold text, qualify.
    static bool isText(int type, int subType)
    {
        return type == 14 || type == 37 || (type == 261 && subType == 1);
    }

    // Describes the columns of the user's relations, one line each, such as COLUMN T.C VARCHAR(20)
    // CHARACTER SET WIN1254 COLLATE PXW_TURK NOT NULL.
    QStringList columns()
    {
        Statement q(m_tr);
        // A column's own null flag and collation go before those of its domain. The character set
        // and collation are left joins, so that numbers and dates, which have neither, keep their
        // rows. Collation numbers are unique within one character set only, hence the join on
        // both.
        q.setSql(QStringLiteral(
            "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
            "COALESCE(F.RDB$FIELD_SUB_TYPE, 0), COALESCE(F.RDB$CHARACTER_LENGTH, 0), "
            "COALESCE(F.RDB$FIELD_PRECISION, 0), COALESCE(F.RDB$FIELD_SCALE, 0), "
            "COALESCE(F.RDB$SEGMENT_LENGTH, 0), "
            "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), TRIM(CS.RDB$CHARACTER_SET_NAME), "
            "TRIM(CO.RDB$COLLATION_NAME) "
            "FROM RDB$RELATION_FIELDS RF "
            "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
            "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
            "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
        q.execute();
        QStringList out;
        while (q.fetch()) {
            // The value positions used from here on follow the order of the select list, so a
            // column added to the query must go at its end or the numbers must move with it.
            const int type = q.value(2).toInt();
            const int subType = q.value(3).toInt();
            QString line = QStringLiteral("COLUMN %1.%2 ").arg(q.value(0).toString(), q.value(1).toString()) +
                           typeText(type, subType, q.value(4).toInt(), q.value(5).toInt(), q.value(6).toInt(),
                                    q.value(7).toInt());
            if (isText(type, subType))
                line += QStringLiteral(" CHARACTER SET %1 COLLATE %2")
                            .arg(q.value(9).toString(), q.value(10).toString());
            if (q.value(8).toInt() == 1)
                line += QStringLiteral(" NOT NULL");
            out << line;
        }
        return out;
    }

    // Maps each index name to its columns in index order. The sort by field position matters: an
    // index on (A, B) is not the same as one on (B, A), and the text must show the difference.
    QMap<QString, QStringList> indexSegments()
    {
        Statement q(m_tr);
        q.setSql(QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                                "ORDER BY RDB$INDEX_NAME, RDB$FIELD_POSITION"));
        q.execute();
        QMap<QString, QStringList> segments;
        while (q.fetch())
            segments[q.value(0).toString()] << q.value(1).toString();
        return segments;
    }

    // An index that backs a key is named by the server; it shows as the key.
    QStringList indexes()
    {
        // The columns are collected beforehand, so the query below returns one row for an index
        // however many columns it has.
        const QMap<QString, QStringList> segments = indexSegments();
        Statement q(m_tr);
        // The left join yields a constraint type for an index that backs a key and null for an
        // ordinary one, which decides the form of the line further down. The expression source is
        // a blob, cast so that it reads as text.
        q.setSql(QStringLiteral(
            "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
            "COALESCE(I.RDB$INDEX_TYPE, 0), COALESCE(I.RDB$INDEX_INACTIVE, 0), "
            "CAST(I.RDB$EXPRESSION_SOURCE AS VARCHAR(1000)), TRIM(RC.RDB$CONSTRAINT_TYPE) "
            "FROM RDB$INDICES I "
            "LEFT JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0"));
        q.execute();
        QStringList out;
        while (q.fetch()) {
            const QString name = q.value(0).toString();
            const QString table = q.value(1).toString();
            // A computed index has an expression in place of columns, so a null expression means
            // the collected columns describe it.
            const QString on =
                q.isNull(5) ? QStringLiteral("(%1)").arg(segments.value(name).join(QStringLiteral(", ")))
                            : QStringLiteral("COMPUTED BY ") + q.value(5).toString().trimmed();
            QString line;
            if (!q.isNull(6)) {
                // The constraint type stands where the index name would, as in PRIMARY KEY ON
                // OGRENCI (BLOGRKODU). A name the server chose could differ between two databases
                // of the same schema and would show as a false difference.
                line = QStringLiteral("%1 ON %2 %3").arg(q.value(6).toString(), table, on);
            } else {
                if (q.value(2).toInt() == 1)
                    line += QStringLiteral("UNIQUE ");
                if (q.value(3).toInt() == 1)
                    line += QStringLiteral("DESCENDING ");
                line += QStringLiteral("INDEX %1 ON %2 %3").arg(name, table, on);
            }
            if (q.value(4).toInt() == 1)
                line += QStringLiteral(" INACTIVE");
            out << line;
        }
        return out;
    }

    // Goes through names(), which opens a second read transaction on the same database beside the
    // one held here. The result has no order; lines() sorts it.
    QStringList userNames(const QString& column, const QString& table)
    {
        return QStringList(
            names(m_tr.database(),
                  QStringLiteral("SELECT TRIM(%1) FROM %2 WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")
                      .arg(column, table))
                .values());
    }

    Transaction m_tr;
};

// The golden description without its comments and blank lines, sorted.
QStringList goldenSchema()
{
    QFile file(QStringLiteral(KURS_SCHEMA_GOLDEN));
    // An unreadable file gives an empty list, which expectGoldenSchema reports as such instead of
    // listing the whole database as surplus.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList out;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            out << line;
    }
    // Must be the same ordering as in SchemaDescription::lines(), or the merge in schemaDiff would
    // report equal lines as different.
    out.sort();
    return out;
}

// "- line" for what the golden description has and the database lacks, "+ line" for the reverse.
QString schemaDiff(const QStringList& expected, const QStringList& actual)
{
    // A merge of two sorted lists that steps over equal pairs. With A, B expected and B, C found,
    // it writes "- A", passes over B and writes "+ C". Repeats count one by one: A against A, A
    // gives "+ A". Equal lists give an empty text.
    QStringList out;
    qsizetype e = 0;
    qsizetype a = 0;
    while (e < expected.size() || a < actual.size()) {
        // The size checks come first, so neither list is read past its end once it is used up
        // while the other still has lines.
        if (a == actual.size() || (e < expected.size() && expected[e] < actual[a]))
            out << QStringLiteral("- ") + expected[e++];
        else if (e == expected.size() || actual[a] < expected[e])
            out << QStringLiteral("+ ") + actual[a++];
        else
            ++e, ++a;
    }
    return out.join(QLatin1Char('\n'));
}

// The assertion leaves this helper but not the test that called it, so statements after the call
// still run.
void expectGoldenSchema(Database& db)
{
    const QStringList golden = goldenSchema();
    ASSERT_FALSE(golden.isEmpty()) << "golden schema not readable: " << KURS_SCHEMA_GOLDEN;
    const QString diff = schemaDiff(golden, SchemaDescription(db).lines());
    EXPECT_TRUE(diff.isEmpty()) << "schema differs from " << KURS_SCHEMA_GOLDEN
                                << " (- only there, + only in the database):\n"
                                << diff.toStdString();
}

// Gives each test a newly created main database on the engine under test, left attached for the
// test to query directly.
class NewMainDatabase : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        // Asked before the scratch database is made, since making one for this engine needs the
        // server.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        scratch = std::make_unique<ScratchDatabase>(GetParam(), QStringLiteral("KURS"));
        createMainDatabase(scratch->db(), scratch->params());
    }
    std::unique_ptr<ScratchDatabase> scratch;
};

} // namespace

// Looks for the tables, key columns and generators the schema code itself lists, then for sample
// indexes and collations by name. Surplus objects pass here; the golden comparison catches those.
TEST_P(NewMainDatabase, HasEveryTableKeyAndGenerator)
{
    Database& db = scratch->db();
    const QSet<QString> tables =
        names(db, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"));
    // Both parts are trimmed in the SQL because names() trims only the ends, and padding before
    // the dot would stay inside the joined name.
    const QSet<QString> notNullColumns = names(
        db, QStringLiteral(
                "SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                "WHERE RDB$NULL_FLAG = 1"));
    for (const kurs::data::TableKey& t : kurs::data::mainTables()) {
        EXPECT_TRUE(tables.contains(t.table)) << t.table.toStdString();
        EXPECT_TRUE(notNullColumns.contains(t.table + QLatin1Char('.') + t.keyColumn))
            << t.table.toStdString() << "." << t.keyColumn.toStdString();
    }
    EXPECT_TRUE(tables.contains(QStringLiteral("AYAR")));

    const QSet<QString> generators =
        names(db, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0"));
    for (const QString& g : kurs::data::mainGenerators())
        EXPECT_TRUE(generators.contains(g)) << g.toStdString();

    const QSet<QString> indexes =
        names(db, QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0"));
    for (const char* index : {"OGRDERS_GRUPADI_C", "OGRDERS_ARASINAV2_C", "ODEME_IDX1", "FATURA_IDX1",
                              "OGRDERS_BLOGRKODU", "DEVAMSIZLIK_BLOGRKODU", "FATURAHR_BLFTKODU",
                              "OGRGORUSME_BLOGRKODU", "OGRDERS_BLGRUPKODU", "OGRDERS_DERS_TARIHI",
                              "OGRENCI_VATRAPONO"})
        EXPECT_TRUE(indexes.contains(QString::fromLatin1(index))) << index;

    // Text columns carry the Turkish collation.
    const QSet<QString> turkish =
        names(db, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                                 "FROM RDB$RELATION_FIELDS RF "
                                 "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                                 "JOIN RDB$COLLATIONS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                                 "AND C.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
                                 "WHERE C.RDB$COLLATION_NAME = 'PXW_TURK'"));
    // The inner joins leave out columns without a character set, so finding a name here proves
    // both that it is text and that it has this collation.
    for (const char* column : {"OGRENCI.ADI", "OGRENCI.KURSTURU", "GRUP.DERSLIK", "AYAR.OGRENCI_ZORUNLUALAN"})
        EXPECT_TRUE(turkish.contains(QString::fromLatin1(column))) << column;

    // Built quickly, then left writing safely.
    EXPECT_EQ(names(db, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")), QSet<QString>{"1"});
}

// Guards against the creation and the upgrade drifting apart. An upgrade item whose change is not
// in the newly created schema would run its statement here, and the log lines in the failure name
// it.
TEST_P(NewMainDatabase, IsAtTheCurrentLevelAndTheUpgradeFindsNothingToDo)
{
    Database& db = scratch->db();
    EXPECT_EQ(mainDatabaseLevel(db), kurs::data::currentMainDatabaseLevel());
    Transaction tr(db);
    const kurs::data::SchemaUpgradeRun run = kurs::data::runSchemaItems(tr, kurs::data::schemaUpgradeItems(), kurs::data::kDefaultCollation);
    EXPECT_FALSE(run.anyStatementRan) << run.logLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.logLines.isEmpty());
}

// Fills a course kind of 50 and a classroom of 15 characters, the full widths, and expects one
// character more to be refused and not cut.
TEST_P(NewMainDatabase, WidenedColumnsHaveTheirCurrentWidth)
{
    Transaction tr(scratch->db());
    Statement q(tr);
    q.setSql(QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, KURSTURU) VALUES (1, ?)"));
    q.setParam(0, QString(50, QLatin1Char('K')));
    q.execute();
    q.setSql(QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, DERSLIK) VALUES (1, ?)"));
    q.setParam(0, QString(15, QLatin1Char('D')));
    q.execute();
    // The key 2 is still free, so the width is the one thing the server can object to.
    q.setSql(QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, DERSLIK) VALUES (2, ?)"));
    q.setParam(0, QString(16, QLatin1Char('D')));
    EXPECT_THROW(q.execute(), platform::db::DbError);
}

TEST_P(NewMainDatabase, MatchesTheGoldenSchema)
{
    expectGoldenSchema(scratch->db());
}

// The generator gives the engines readable names in the test list; googletest accepts only
// letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Engines, NewMainDatabase, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

// A database of the first level, brought up by the upgrade that runs after
// every connection, ends with the same schema as a new one.
class UpgradedMainDatabase : public ::testing::TestWithParam<Engine> {};

TEST_P(UpgradedMainDatabase, MatchesTheGoldenSchema)
{
    if (GetParam() == Engine::Server)
        KURS_REQUIRE_SERVER();
    ScratchDatabase scratch(GetParam(), QStringLiteral("KURS"));
    {
        // The block ends the transaction before the database is detached below.
        Transaction tr(scratch.create());
        kurs::data::buildFirstLevelSchema(tr);
        tr.commit();
    }
    scratch.db().detach();

    // The upgrade goes through the same kind of connection the application's data module uses, not
    // through the scratch database's own attachment.
    kurs::data::DatabaseConnection connection(QStringLiteral("Kurs_DB"));
    const platform::db::ConnectionParams p = scratch.params();
    kurs::data::ConnectDatabase(connection, p.database, true,
                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    kurs::data::SchemaUpgradeOptions options;
    // The upgrade's callback has nothing to do in a test, but is given a function that can be
    // called.
    options.keepAlive = [] {};
    // Takes the upgrade's log and is removed with its contents when the test ends.
    QTemporaryDir logDir;
    ASSERT_TRUE(RunSchemaUpgrade(connection, logDir.path(), kurs::data::kDefaultCollation, options));

    expectGoldenSchema(connection.database());
    connection.close();
}

INSTANTIATE_TEST_SUITE_P(Engines, UpgradedMainDatabase, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

// The text after the semicolon must not reach a statement: creation throws, and no attachment is
// left open afterwards.
TEST(MainDatabaseCreation, RefusesACollationThatIsNoPlainName)
{
    ScratchDatabase scratch;
    EXPECT_THROW(createMainDatabase(scratch.db(), scratch.params(), QStringLiteral("PXW_TURK; DROP")),
                 platform::db::DbError);
    EXPECT_FALSE(scratch.db().isAttached());
}

// Three stars mark a commit point even with blanks around them, but not with other text on the
// line. The header pads day, month and time to two digits, so 5 January 2026, 7:08:09 reads
// 05.01.2026 07:08:09.
TEST(SchemaLog, CommitPointsAndHeader)
{
    EXPECT_TRUE(isCommitPoint(QStringLiteral("***")));
    EXPECT_TRUE(isCommitPoint(QStringLiteral("  ***\t")));
    EXPECT_FALSE(isCommitPoint(QStringLiteral("*** x")));
    EXPECT_EQ(schemaLogHeader(QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9))),
              QStringLiteral("Update Database (05.01.2026 07:08:09)"));
}
