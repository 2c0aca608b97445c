// The navigator's shortcuts on a data set over a real Firebird table: what
// they post and delete reaches the database.
#include "kurs/components/buttons/BiDiDBNavigator.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ComponentPrinters.h"

using platform::db::DataSetState;
using platform::db::Database;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// Executes one statement in a transaction of its own and commits it before returning. Firebird
// needs CREATE TABLE committed before an INSERT can use the table, so setup calls this once per
// statement.
void run(Database& db, const QString& sql)
{
    Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    tr.commit();
}

// Returns the first column of the first row, or an invalid QVariant when no row matches. The
// transaction is new on each call, so it sees what others have committed and not what the data
// set's own transaction still holds.
QVariant scalar(Database& db, const QString& sql)
{
    Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    return q.fetch() ? q.value(0) : QVariant();
}

class NavigatorFirebirdTest : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        // This check precedes the creation of the scratch database, and the embedded run does not
        // go through it.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        Database& db = scratch->create();
        run(db, QStringLiteral("CREATE TABLE KURS (BLKURSKODU INTEGER NOT NULL PRIMARY KEY, "
                               "ADI VARCHAR(30) COLLATE PXW_TURK)"));
        run(db, QStringLiteral("INSERT INTO KURS VALUES (1, 'Matematik')"));
        run(db, QStringLiteral("INSERT INTO KURS VALUES (2, 'Türkçe')"));
        // Started after both rows were committed, and kept open for the whole test because the
        // data set works inside it.
        tr = std::make_unique<Transaction>(db);
        ds = std::make_unique<platform::db::DataSet>(*tr);
        // The ordering makes the row numbers predictable: code 1 is record 1 and code 2 is record
        // 2.
        ds->setSql(QStringList{QStringLiteral("SELECT * FROM KURS"), QStringLiteral("ORDER BY BLKURSKODU")});
        ds->setTableName(QStringLiteral("KURS"));
        // The owner commits retaining after every write, as the data modules do.
        ds->afterPost = [this](platform::db::AbstractDataSet&) { tr->commitRetaining(); };
        // Without this commit the delete would stay inside tr, and scalar() would still count the
        // row. Retaining keeps the transaction usable for the open data set.
        ds->afterDelete = [this](platform::db::AbstractDataSet&) { tr->commitRetaining(); };
        ds->open();
        source = std::make_unique<platform::db::DataSource>(ds.get());

        form = std::make_unique<QWidget>();
        auto* navigator = new kurs::components::TBiDiDBNavigator(form.get());
        navigator->setDataSource(source.get());
        // The buttons follow the first source and the shortcut actions follow this one, so the key
        // tests depend on this call.
        navigator->setDataSourceAct(source.get());
        edit = new QLineEdit(form.get());
        edit->move(0, 40);
        form->show();
        // Qt matches window shortcuts against the active window, so the form is shown and
        // activated before any key is sent.
        QApplication::setActiveWindow(form.get());
        edit->setFocus();
    }

    void TearDown() override
    {
        // Users go before what they use: the form with its navigator, the source, the data set,
        // then the transaction. The scratch database is left for last and goes with the fixture.
        form.reset();
        source.reset();
        ds.reset();
        // TearDown also runs when SetUp stopped early, and then there may be no transaction yet.
        if (tr)
            tr->rollback();
        tr.reset();
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<Transaction> tr;
    std::unique_ptr<platform::db::DataSet> ds;
    std::unique_ptr<platform::db::DataSource> source;
    std::unique_ptr<QWidget> form;
    QLineEdit* edit = nullptr;
};

TEST_P(NavigatorFirebirdTest, InsertPostAndDeleteReachTheTable)
{
    QTest::keyClick(edit, Qt::Key_F2, Qt::ControlModifier);
    ASSERT_EQ(ds->state(), DataSetState::Insert);
    ds->setFieldValue(QStringLiteral("BLKURSKODU"), 3);
    ds->setFieldValue(QStringLiteral("ADI"), QStringLiteral("Fizik"));
    QTest::keyClick(edit, Qt::Key_F2, Qt::AltModifier);
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(scalar(scratch->db(), QStringLiteral("SELECT ADI FROM KURS WHERE BLKURSKODU = 3")).toString(),
              QStringLiteral("Fizik"));

    // The delete takes the current row, so the cursor is first put on code 1. Of codes 1, 2 and 3,
    // two rows then remain.
    ASSERT_TRUE(ds->locate(QStringLiteral("BLKURSKODU"), 1));
    QTest::keyClick(edit, Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(scalar(scratch->db(), QStringLiteral("SELECT COUNT(*) FROM KURS")).toInt(), 2);
    EXPECT_FALSE(
        scalar(scratch->db(), QStringLiteral("SELECT ADI FROM KURS WHERE BLKURSKODU = 1")).isValid());

    // Moving: PgDn goes to the next row of the data set.
    ds->first();
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(ds->recNo(), 2);
}

TEST_P(NavigatorFirebirdTest, CancelShortcutDropsTheTypedValues)
{
    // Opening left the data set on code 1, so the value to come back is "Matematik".
    ds->edit();
    ds->setFieldValue(QStringLiteral("ADI"), QStringLiteral("Değişti"));
    QTest::keyClick(edit, Qt::Key_F3);
    EXPECT_EQ(ds->state(), DataSetState::Browse);
    EXPECT_EQ(ds->fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("Matematik"));
    EXPECT_EQ(scalar(scratch->db(), QStringLiteral("SELECT ADI FROM KURS WHERE BLKURSKODU = 1")).toString(),
              QStringLiteral("Matematik"));
}

INSTANTIATE_TEST_SUITE_P(Engines, NavigatorFirebirdTest, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             return info.param == Engine::Embedded ? std::string("Embedded")
                                                                   : std::string("Server");
                         });

} // namespace
