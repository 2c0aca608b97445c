#include <gtest/gtest.h>

#include <QSet>

#include "kurs/data/MainDatabase.h"
#include "kurs/data/MainSchema.h"
#include "kurs/data/SchemaUpgrade.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

using namespace kurs::data;
using namespace platform::db;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

QSet<QString> names(Database& db, const QString& sql)
{
    Transaction tr(db, TransactionParams::forReading());
    Statement q(tr);
    q.setSql(sql);
    q.execute();
    QSet<QString> out;
    while (q.fetch())
        out.insert(q.value(0).toString().trimmed());
    return out;
}

class NewMainDatabase : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        scratch = std::make_unique<ScratchDatabase>(GetParam(), QStringLiteral("KURS"));
        createMainDatabase(scratch->db(), scratch->params());
    }
    std::unique_ptr<ScratchDatabase> scratch;
};

} // namespace

TEST_P(NewMainDatabase, HasEveryTableKeyAndGenerator)
{
    Database& db = scratch->db();
    const QSet<QString> tables =
        names(db, QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0"));
    const QSet<QString> notNullColumns = names(
        db, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) || '.' || TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                           "WHERE RDB$NULL_FLAG = 1"));
    for (const TableKey& t : mainTables()) {
        EXPECT_TRUE(tables.contains(t.table)) << t.table.toStdString();
        EXPECT_TRUE(notNullColumns.contains(t.table + QLatin1Char('.') + t.keyColumn))
            << t.table.toStdString() << "." << t.keyColumn.toStdString();
    }
    EXPECT_TRUE(tables.contains(QStringLiteral("AYAR")));

    const QSet<QString> generators =
        names(db, QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0"));
    for (const QString& g : mainGenerators())
        EXPECT_TRUE(generators.contains(g)) << g.toStdString();

    const QSet<QString> indexes =
        names(db, QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE RDB$SYSTEM_FLAG = 0"));
    for (const char* index : {"OGRDERS_GRUPADI_C", "OGRDERS_ARASINAV2_C", "ODEME_IDX1", "FATURA_IDX1"})
        EXPECT_TRUE(indexes.contains(QString::fromLatin1(index))) << index;

    // Text columns carry the Turkish collation.
    const QSet<QString> turkish = names(
        db, QStringLiteral("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                           "FROM RDB$RELATION_FIELDS RF "
                           "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "JOIN RDB$COLLATIONS C ON C.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
                           "AND C.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID) "
                           "WHERE C.RDB$COLLATION_NAME = 'PXW_TURK'"));
    for (const char* column : {"OGRENCI.ADI", "OGRENCI.KURSTURU", "GRUP.DERSLIK", "AYAR.OGRENCI_ZORUNLUALAN"})
        EXPECT_TRUE(turkish.contains(QString::fromLatin1(column))) << column;

    // Built quickly, then left writing safely.
    EXPECT_EQ(names(db, QStringLiteral("SELECT MON$FORCED_WRITES FROM MON$DATABASE")), QSet<QString>{"1"});
}

TEST_P(NewMainDatabase, IsAtTheCurrentLevelAndTheUpgradeFindsNothingToDo)
{
    Database& db = scratch->db();
    EXPECT_EQ(mainDatabaseLevel(db), currentMainDatabaseLevel());
    Transaction tr(db);
    const SchemaUpgradeRun run = runSchemaItems(tr, schemaUpgradeItems(), kDefaultCollation);
    EXPECT_FALSE(run.anyStatementRan) << run.logLines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(run.logLines.isEmpty());
}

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
    q.setSql(QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, DERSLIK) VALUES (2, ?)"));
    q.setParam(0, QString(16, QLatin1Char('D')));
    EXPECT_THROW(q.execute(), DbError);
}

INSTANTIATE_TEST_SUITE_P(Engines, NewMainDatabase, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) { return info.param == Engine::Embedded ? "Embedded" : "Server"; });

TEST(MainDatabaseCreation, RefusesACollationThatIsNoPlainName)
{
    ScratchDatabase scratch;
    EXPECT_THROW(createMainDatabase(scratch.db(), scratch.params(), QStringLiteral("PXW_TURK; DROP")), DbError);
    EXPECT_FALSE(scratch.db().isAttached());
}

TEST(SchemaLog, CommitPointsAndHeader)
{
    EXPECT_TRUE(isCommitPoint(QStringLiteral("***")));
    EXPECT_TRUE(isCommitPoint(QStringLiteral("  ***\t")));
    EXPECT_FALSE(isCommitPoint(QStringLiteral("*** x")));
    EXPECT_EQ(schemaLogHeader(QDateTime(QDate(2026, 1, 5), QTime(7, 8, 9))),
              QStringLiteral("Update Database (05.01.2026 07:08:09)"));
}
