/*
 * Checks that DataSetModel presents a data set as a table: batches, display texts, the current
 * row, cell edits and hidden columns. The first test runs over a query on a scratch database, the
 * second over a MemoryTable without any server or file. In both, a DataSource links the data to
 * the model, and changes made on the data side are then read back through the model.
 */
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/DataSetModel.h"

using platform::db::testing::ScratchDatabase;
using platform::ui::DataSetModel;

// The steps build on each other: the row counts depend on what earlier steps loaded, and the edit
// starts from the row that the locate left current.
TEST(DataSetModel, FetchesAsTheViewAsksAndShowsDisplayTexts)
{
    ScratchDatabase scratch;
    platform::db::Database& db = scratch.create();
    {
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, TUTAR DOUBLE PRECISION)"));
        q.execute();
        // Firebird lets the table be used only after its creation is committed; retaining keeps
        // the same transaction going for the insert.
        tr.commitRetaining();
        q.setSql(QStringList{
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
            QStringLiteral(
                "  WHILE (I <= 1000) DO BEGIN INSERT INTO T VALUES (:I, :I * 1000.5); I = I + 1; END"),
            QStringLiteral("END")});
        q.execute();
        tr.commit();
    }
    platform::db::Transaction tr(db);
    platform::db::DataSet ds(tr);
    ds.setSql(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    ds.setTableName(QStringLiteral("T"));
    // The fields must exist before open() here, so that format and label can be set on them first.
    ds.prepareFields();
    ds.field(QStringLiteral("TUTAR"))->setDisplayFormat(QStringLiteral(",0.00"));
    ds.field(QStringLiteral("TUTAR"))->setDisplayLabel(QStringLiteral("Tutar"));
    ds.setFetchBatch(100);
    platform::db::DataSource source(&ds);
    DataSetModel model(&source);
    // Different batch sizes show who asked: opening loads the data set's 100 rows, and the model's
    // fetchMore() adds 300, giving 400.
    model.setFetchBatch(300);
    ds.open();

    EXPECT_EQ(model.rowCount(), 100); // only the first batch
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tutar"));
    // Row 1 holds ID 2, so the value is 2 * 1000.5 = 2001, shown with a dot for thousands and a
    // decimal comma; FieldValueRole gives the bare number.
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("2.001,00"));
    EXPECT_EQ(model.data(model.index(1, 1), DataSetModel::FieldValueRole).toDouble(), 2001.0);
    ASSERT_TRUE(model.canFetchMore({}));
    model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 400);

    // Rows appear and go with insert and cancel; a locate far down brings rows in.
    int currentChanges = 0;
    QObject::connect(&model, &DataSetModel::currentRowChanged, [&](int) { ++currentChanges; });
    ds.append();
    // Appending loads the 600 rows still missing and adds the new one: 400 + 600 + 1.
    EXPECT_EQ(model.rowCount(), 1001);
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_TRUE(ds.locate(QStringLiteral("ID"), 900));
    // IDs start at 1 and model rows at 0, so ID 900 is row 899.
    EXPECT_EQ(model.currentRow(), 899);
    EXPECT_GT(currentChanges, 0);

    // Editing a cell writes the field on that row.
    ASSERT_TRUE(model.flags(model.index(5, 1)) & Qt::ItemIsEditable);
    // The edit moves the data set from record 900 to record 6, which is model row 5. It stays in
    // Edit state until post(), yet the model already shows the new value.
    EXPECT_TRUE(model.setData(model.index(5, 1), QStringLiteral("7,5")));
    EXPECT_EQ(ds.recNo(), 6);
    EXPECT_EQ(ds.state(), platform::db::DataSetState::Edit);
    EXPECT_EQ(model.data(model.index(5, 1)).toString(), QStringLiteral("7,50"));
    ds.post();

    // Hidden fields leave the grid.
    ds.field(QStringLiteral("ID"))->setVisible(false);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(DataSetModel, WorksOverAMemoryTable)
{
    platform::db::MemoryTable t;
    t.addField(QStringLiteral("AD"), platform::db::FieldType::String, 10);
    // The text before the semicolon stands for true, the one after it for false.
    t.addField(QStringLiteral("VAR"), platform::db::FieldType::Boolean)->setDisplayValues(QStringLiteral("Var;Yok"));
    platform::db::DataSource source(&t);
    DataSetModel model(&source);
    t.open();
    t.appendRecord({QStringLiteral("Bir"), true});
    t.appendRecord({QStringLiteral("İki"), false});
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Var"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Yok"));
    // Closing the table must empty the model as well, although the model itself lives on.
    t.close();
    EXPECT_EQ(model.rowCount(), 0);
}
