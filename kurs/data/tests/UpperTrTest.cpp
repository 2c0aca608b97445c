/*
 * Runs the database function UPPERTR against the client's turkishUpper, because a search folds its
 * text on the client and the column in SQL, and the two must agree letter for letter. The tests go
 * from single code page characters to a LIKE search on group names and then to a schema upgrade
 * over an older fold. They share a fixture that builds the main database in a scratch database
 * before each test, so rows and redefined functions do not carry over.
 */
#include <gtest/gtest.h>

#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrade.h"
#include "kurs/data/schema/UpperTr.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1254.h"
#include "platform/text/TurkishCase.h"

using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

class UpperTrOnServer : public ::testing::Test {
protected:
    void SetUp() override { kurs::data::testing::createTestMainDatabase(scratch); }
    ScratchDatabase scratch;
};

} // namespace

TEST_F(UpperTrOnServer, FoldsEveryCodePageCharacterAsTheClientDoes)
{
    Transaction tr(scratch.db());
    Statement q(tr);
    // RDB$DATABASE holds one row, so each execute gives one result. The CAST gives the parameter a
    // type and limits it to one WIN1254 character.
    q.setSql(QStringLiteral("SELECT UPPERTR(CAST(? AS VARCHAR(1) CHARACTER SET WIN1254)) FROM RDB$DATABASE"));
    for (int b = 1; b < 256; ++b) {
        const QChar ch = platform::text::cp1254ToUnicode(static_cast<unsigned char>(b));
        q.setParam(0, QString(ch));
        q.execute();
        ASSERT_TRUE(q.fetch());
        const QString server = q.value(0).toString();
        const QString client = platform::text::turkishUpper(QString(ch));
        EXPECT_EQ(server, client) << "byte " << b;
        // The cursor is closed before the same prepared statement runs again with the next
        // character.
        q.close();
    }
}

TEST_F(UpperTrOnServer, ContainsSearchFindsTurkishTextInAnyCase)
{
    Transaction tr(scratch.db());
    Statement ins(tr);
    ins.setSql(QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, GRUPADI) VALUES (?, ?)"));
    const QStringList groups = {QStringLiteral("ışık grubu"), QStringLiteral("Işıklar"), QStringLiteral("isik"),
                                QStringLiteral("İŞİK")};
    // The codes are i + 1, so the first two groups become 1 and 2, the values expected in found.
    for (int i = 0; i < groups.size(); ++i) {
        ins.setParam(0, i + 1);
        ins.setParam(1, groups[i]);
        ins.execute();
    }
    tr.commitRetaining();

    const QString search = platform::text::turkishUpper(QStringLiteral("ışık"));
    EXPECT_EQ(search, QStringLiteral("IŞIK"));
    Statement sel(tr);
    sel.setSql(QStringList{QStringLiteral("SELECT BLOGRDERSKODU FROM OGRENCIDERS"),
                           QStringLiteral("WHERE UPPERTR(GRUPADI) LIKE ?"), QStringLiteral("ORDER BY 1")});
    sel.setParam(0, QLatin1Char('%') + search + QLatin1Char('%'));
    sel.execute();
    QList<int> found;
    while (sel.fetch())
        found << sel.value(0).toInt();
    EXPECT_EQ(found, (QList<int>{1, 2})); // "isik" and "İŞİK" are other words in Turkish
}

// A database made before UPPERTR folded â î û gets the new fold from the
// upgrade, and the group-name index on UPPERTR takes the new keys.
TEST_F(UpperTrOnServer, TheUpgradeGivesAnOlderDatabaseTheCircumflexFold)
{
    Transaction tr(scratch.db());
    // Commits after each statement, so the redefined function is in force before the insert builds
    // its index key.
    auto run = [&](const QString& sql) {
        Statement q(tr);
        q.setSql(sql);
        q.execute();
        tr.commitRetaining();
    };
    // The older fold: â î û left as they are.
    QString older = kurs::data::upperTrDeclaration();
    // The quotes belong to the pattern, so just whole one-letter literals in the declaration are
    // swapped.
    const struct {
        const char *now, *before;
    } folds[] = {{"'Â'", "'â'"}, {"'Î'", "'î'"}, {"'Û'", "'û'"}};
    for (const auto& f : folds)
        older.replace(QString::fromUtf8(f.now), QString::fromUtf8(f.before));
    run(older);
    run(QString::fromUtf8("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, GRUPADI) VALUES (1, 'kâtip')"));

    const kurs::data::SchemaUpgradeRun upgrade =
        kurs::data::runSchemaItems(tr, kurs::data::schemaUpgradeItems(), QStringLiteral("PXW_TURK"));
    EXPECT_TRUE(upgrade.logLines.filter(QStringLiteral("Hata")).isEmpty())
        << upgrade.logLines.join(u'\n').toStdString();

    // The PLAN forces the lookup through the index. A plain table scan would find the row even if
    // the index still held the key made by the older fold, "KâTİP" instead of "KÂTİP".
    Statement sel(tr);
    sel.setSql(QStringList{QStringLiteral("SELECT BLOGRDERSKODU FROM OGRENCIDERS WHERE UPPERTR(GRUPADI) = ?"),
                           QStringLiteral("PLAN (OGRENCIDERS INDEX (OGRDERS_GRUPADI_C))")});
    sel.setParam(0, platform::text::turkishUpper(QString::fromUtf8("KÂTİP")));
    sel.execute();
    ASSERT_TRUE(sel.fetch());
    EXPECT_EQ(sel.value(0).toInt(), 1);
}
