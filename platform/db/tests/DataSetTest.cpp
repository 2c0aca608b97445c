/*
 * Tests a data set against real scratch databases: moving through rows, finding them, editing and
 * posting them, the order and refusal of events, and how the row cache gives values back. A
 * typical test configures a closed data set, opens it, changes a row and posts, and the owner of
 * the transaction then commits. What reached the database is checked through helpers that run one
 * statement in a transaction of their own, so uncommitted work of the data set does not show
 * there. Tests for two installations attach a second connection to the same database, and the
 * cache tests compare the data set with a plain statement or with fixed expected values.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetError;
using platform::db::DataSetState;
using platform::db::DataSource;
using platform::db::Database;
using platform::db::Field;
using platform::db::FieldType;
using platform::db::LocateOption;
using platform::db::LocateOptions;
using platform::db::SilentAbort;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// Executes one statement, given as lines of text, in its own transaction and commits it. The
// commit matters twice: a new table can be used by the statements that follow, and a change made
// here counts as the work of another writer for a data set that is open on a different
// transaction.
void run(Database& db, const QStringList& lines)
{
    Transaction tr(db);
    Statement q(tr);
    q.setSql(lines);
    q.execute();
    tr.commit();
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. With
// toInt() a missing row therefore reads as 0, just like a count of 0. The transaction is not
// committed because the callers pass nothing but SELECTs.
QVariant scalar(Database& db, const QString& sql)
{
    Transaction tr(db);
    Statement q(tr);
    q.setSql(sql);
    q.execute();
    return q.fetch() ? q.value(0) : QVariant();
}

// A small student table: key, names, a mark, a date and a note.
void makeStudents(Database& db)
{
    // The key is a DOUBLE PRECISION column although it holds whole numbers, so queries that print
    // it cast it to INTEGER first.
    run(db, {QStringLiteral("CREATE TABLE STU (BLOGRKODU DOUBLE PRECISION NOT NULL PRIMARY KEY,"),
             QStringLiteral(" ADI VARCHAR(30) COLLATE PXW_TURK, SOYADI VARCHAR(30) COLLATE PXW_TURK,"),
             QStringLiteral(" NOTU NUMERIC(15,2), KAYITTARIHI DATE, ACIKLAMA BLOB SUB_TYPE 1)")});
    run(db, {QStringLiteral("CREATE GENERATOR STU_GEN")});
    // The next value drawn is 101, well clear of the fixed keys 1 to 5.
    run(db, {QStringLiteral("SET GENERATOR STU_GEN TO 100")});
    // Shares the column names BLOGRKODU and ACIKLAMA with STU on purpose of the join test, which
    // needs clashing names.
    run(db, {QStringLiteral(
                 "CREATE TABLE NOTLAR (BLNOTKODU INTEGER NOT NULL PRIMARY KEY, BLOGRKODU DOUBLE PRECISION,"),
             QStringLiteral(" ACIKLAMA VARCHAR(40))")});
    // The rows are picked for the tests below: keys 2 and 5 share a surname, key 3 is the one
    // without a mark, and the names with Ş, I, ı and İ show how letter case is treated. Changing a
    // value here shifts expected results in many tests.
    run(db, {QStringLiteral("INSERT INTO STU VALUES (1, 'Ali', 'Yılmaz', 70, '2024-01-05', 'not bir')")});
    run(db, {QStringLiteral("INSERT INTO STU VALUES (2, 'Ayşe', 'Kaya', 85.5, '2024-02-10', NULL)")});
    run(db, {QStringLiteral("INSERT INTO STU VALUES (3, 'Işıl', 'Demir', NULL, NULL, NULL)")});
    run(db, {QStringLiteral("INSERT INTO STU VALUES (4, 'İsmail', 'Çelik', 40, '2024-03-01', NULL)")});
    run(db, {QStringLiteral("INSERT INTO STU VALUES (5, 'Zeynep', 'Kaya', 99, '2024-04-01', NULL)")});
    // Belongs to student 2, so a join from NOTLAR yields exactly one row, with Ayşe's columns
    // filled.
    run(db, {QStringLiteral("INSERT INTO NOTLAR VALUES (10, 2, 'ilk görüşme')")});
}

// Gives a test a filled student table and a configured but still closed data set. The members are
// declared in order of dependence: the data set is destroyed before its transaction, and the
// transaction before the database. Note that tr is bound to scratch.db() while the fixture is
// constructed, which is before SetUp() creates the database, so nothing may use tr until create()
// has run.
class DataSetTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        makeStudents(scratch.create());
        ds.setObjectName(QStringLiteral("Ogrenci_Ds"));
        // The order by key makes record numbers predictable: key n stands at record n until a test
        // adds or removes rows.
        ds.setSql(QStringList{QStringLiteral("SELECT * FROM STU"), QStringLiteral("ORDER BY BLOGRKODU")});
        // The table that generated statements write to; the SELECT alone does not name it for the
        // data set.
        ds.setTableName(QStringLiteral("STU"));
        ds.setFetchBatch(2); // several fetch steps even on five rows
    }
    ScratchDatabase scratch;
    Transaction tr{scratch.db()};
    DataSet ds{tr};
};

} // namespace

// Checks the two end flags and the record number. With five rows and a batch of two, moving
// forward has to fetch further rows on the way.
TEST_F(DataSetTest, CursorWalksRowsFetchedInBatches)
{
    ds.open();
    EXPECT_TRUE(ds.bof());
    EXPECT_FALSE(ds.eof());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Ali"));
    // moveBy() returns the steps really taken; here all three, from record 1 to 4.
    EXPECT_EQ(ds.moveBy(3), 3);
    EXPECT_EQ(ds.recNo(), 4);
    ds.next();
    EXPECT_FALSE(ds.eof()); // standing on the last row is not yet the end
    // This step finds no sixth row. It sets eof() and leaves the cursor on record 5, so a loop on
    // eof() handles the last row before it ends.
    ds.next();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recNo(), 5);
    // From record 5 there are just four rows to go back, so the result is -4 instead of -10, and
    // running into the start sets bof().
    EXPECT_EQ(ds.moveBy(-10), -4);
    EXPECT_TRUE(ds.bof());
    EXPECT_EQ(ds.recordCount(), 5);
    // Unlike stepping onto the last row with next(), last() sets eof() at once.
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.field(QStringLiteral("BLOGRKODU"))->asInteger(), 5);

    // Typed fields as the columns give them.
    ds.setRecNo(2);
    // The column is NUMERIC(15,2), yet the field is a Float. Its plain text uses the decimal comma
    // and no padding: 85.5 gives "85,5", whereas a display format can give "85,50".
    const Field* notu = ds.field(QStringLiteral("NOTU"));
    EXPECT_EQ(notu->dataType(), FieldType::Float);
    EXPECT_DOUBLE_EQ(notu->asFloat(), 85.5);
    EXPECT_EQ(notu->asString(), QStringLiteral("85,5"));
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->size(), 30);
    // The origin is the table and column behind the field, which also tells apart equal names in a
    // join.
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->origin(), QStringLiteral("STU.ADI"));
    EXPECT_EQ(ds.field(QStringLiteral("KAYITTARIHI"))->asDate(), QDate(2024, 2, 10));
    EXPECT_EQ(ds.field(QStringLiteral("ACIKLAMA"))->dataType(), FieldType::Memo);
    EXPECT_TRUE(ds.field(QStringLiteral("ACIKLAMA"))->isNull());
    // Follows from NOT NULL in the table definition.
    EXPECT_TRUE(ds.field(QStringLiteral("BLOGRKODU"))->isRequired());
    // field() suits names that have to exist, since its result is used without a null check
    // throughout these tests. Code that asks whether a field is there needs findField().
    EXPECT_THROW(ds.field(QStringLiteral("YOK")), DataSetError);
    EXPECT_EQ(ds.findField(QStringLiteral("YOK")), nullptr);
}

TEST_F(DataSetTest, LocateLookupAndBookmarks)
{
    ds.open();
    // One search and the key of the row it should reach. Without options the whole text must
    // match, letter case included. PartialKey accepts a beginning and stops at the first hit: "Ka"
    // gives key 2, although key 5 is a Kaya too. Adding ADI to the search narrows the same surname
    // down to key 5.
    struct Case {
        // Several field names are joined with a semicolon.
        const char* fields;
        // One value, or a QVariantList in the order of the field names. A null value searches for
        // a null column, which is how NOTU leads to key 3.
        QVariant values;
        LocateOptions options;
        int key; // 0: not found
    } cases[] = {
        {"ADI", QStringLiteral("Ayşe"), {}, 2},
        {"ADI", QStringLiteral("AYŞE"), {}, 0},
        {"ADI", QStringLiteral("AYŞE"), LocateOption::CaseInsensitive, 2},
        {"ADI", QStringLiteral("ısmaıl"), LocateOption::CaseInsensitive, 0}, // dotless ı is not i
        {"ADI", QStringLiteral("ismail"), LocateOption::CaseInsensitive, 4},
        {"SOYADI", QStringLiteral("Ka"), LocateOption::PartialKey, 2},
        {"SOYADI;ADI", QVariantList{QStringLiteral("Kaya"), QStringLiteral("Zeynep")}, {}, 5},
        {"BLOGRKODU", 3, {}, 3},
        {"NOTU", QVariant(), {}, 3},
    };
    for (const Case& c : cases) {
        // Starting from key 1 makes a miss visible: no case expects key 1, so being there
        // afterwards means that the cursor did not move.
        ds.first();
        const bool found = ds.locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.key != 0) << c.fields << " " << c.values.toString().toStdString();
        EXPECT_EQ(ds.field(QStringLiteral("BLOGRKODU"))->asInteger(),
                  found ? c.key : 1); // not found: stays put
    }
    // lookup() hands back a column of the row it finds, here the surname for key 4.
    EXPECT_EQ(ds.lookup(QStringLiteral("BLOGRKODU"), 4, QStringLiteral("SOYADI")).toString(),
              QStringLiteral("Çelik"));

    ds.locate(QStringLiteral("BLOGRKODU"), 4);
    const platform::db::Bookmark mark = ds.bookmark();
    ds.first();
    ds.gotoBookmark(mark);
    EXPECT_EQ(ds.field(QStringLiteral("BLOGRKODU"))->asInteger(), 4);
    // Rereading the rows ends the life of bookmarks taken before. The old mark is refused with an
    // exception instead of leading to some other row, so code that must return to a row after a
    // refresh should use its key.
    ds.refresh();
    EXPECT_FALSE(ds.bookmarkValid(mark));
    EXPECT_THROW(ds.gotoBookmark(mark), DataSetError);
}

// Two changes are committed outside tr while ds is open. The refresh must show them without a
// commit on tr in between, and must find its old row again by key.
TEST_F(DataSetTest, RefreshKeepsTheCurrentRowAndSeesOtherWriters)
{
    ds.open();
    ds.locate(QStringLiteral("BLOGRKODU"), 4);
    // Key 0 sorts before the other rows and pushes key 4 from record 4 to record 5, so a refresh
    // that kept the number instead of the key would land on key 3.
    run(scratch.db(), {QStringLiteral("INSERT INTO STU (BLOGRKODU, ADI) VALUES (0, 'Önce')")});
    run(scratch.db(), {QStringLiteral("UPDATE STU SET SOYADI = 'Çelikten' WHERE BLOGRKODU = 4")});
    int afterScrolls = 0;
    // Attached after the locate, so that the move made there is not counted.
    ds.afterScroll = [&](AbstractDataSet&) { ++afterScrolls; };
    ds.refresh();
    EXPECT_EQ(ds.field(QStringLiteral("BLOGRKODU"))->asInteger(), 4);
    EXPECT_EQ(ds.recNo(), 5); // one row came before it
    EXPECT_EQ(ds.field(QStringLiteral("SOYADI"))->asString(), QStringLiteral("Çelikten"));
    // The record number changed but the record did not, so handlers that load dependent data on a
    // scroll are not run.
    EXPECT_EQ(afterScrolls, 0);

    // A row deleted elsewhere: the refresh ends on the first row.
    run(scratch.db(), {QStringLiteral("DELETE FROM STU WHERE BLOGRKODU = 4")});
    ds.refresh();
    // With key 4 gone there is nothing to return to. The first row is now key 0, which the next
    // step relies on.
    EXPECT_EQ(ds.recNo(), 1);

    // refreshRecord reads the current row alone.
    run(scratch.db(), {QStringLiteral("UPDATE STU SET ADI = 'Öncel' WHERE BLOGRKODU = 0")});
    // Works on the current row, so the statement above has to change key 0. The cursor needs no
    // new search afterwards.
    ds.refreshRecord();
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Öncel"));
}

// Follows a new row from append() to the database and out again, with the key coming from the
// generator.
TEST_F(DataSetTest, InsertDrawsTheKeyFromTheGeneratorAndStoresEmptyTextAsNull)
{
    ds.setGenerator(QStringLiteral("STU_GEN"));
    QVariant keyInBeforePost;
    // Keeps the key as the handler sees it, which shows when it was drawn.
    ds.beforePost = [&](AbstractDataSet& d) { keyInBeforePost = d.fieldValue(QStringLiteral("BLOGRKODU")); };
    // The commit lets scalar() see the row from its own transaction; the retaining form lets ds
    // work on in the same one.
    ds.afterPost = [&](AbstractDataSet&) { tr.commitRetaining(); };
    ds.open();
    ds.append();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // Appending draws no key; it stays null until post().
    EXPECT_TRUE(ds.field(QStringLiteral("BLOGRKODU"))->isNull());
    ds.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Yeni"));
    // A null QString and, on the next line, an empty one are both tried, as the two differ in Qt.
    // Either must end up as null: SOYADI already in the field, and both in the stored row.
    ds.field(QStringLiteral("SOYADI"))->setAsString(QString());
    ds.field(QStringLiteral("ACIKLAMA"))->setValue(QStringLiteral(""));
    EXPECT_TRUE(ds.field(QStringLiteral("SOYADI"))->isNull());
    ds.post();
    EXPECT_EQ(keyInBeforePost.toDouble(), 101.0); // drawn before the before-post rule runs
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    // The five rows from the fixture and the new one, which is also the current row now.
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Yeni"));

    EXPECT_EQ(
        scalar(scratch.db(), QStringLiteral("SELECT COUNT(*) FROM STU WHERE BLOGRKODU = 101 AND ADI = 'Yeni' "
                                            "AND SOYADI IS NULL AND ACIKLAMA IS NULL"))
            .toInt(),
        1);

    // Delete goes through the key too.
    ds.deleteRecord();
    // The commit in afterPost belongs to posts; a delete needs its own before scalar() can see it.
    tr.commitRetaining();
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT COUNT(*) FROM STU WHERE BLOGRKODU = 101")).toInt(),
              0);
    EXPECT_EQ(ds.recordCount(), 5);
}

// Runs its tests once per engine. They build their own scratch database, as the engine comes from
// the test parameter.
class TwoInstallations : public ::testing::TestWithParam<Engine> {};

// Both sides load row 2, change different columns and save one after the other. It then covers a
// post without changes and a post that meets a row held by the other side.
TEST_P(TwoInstallations, EditingDifferentColumnsOfOneRowKeepsBothChanges)
{
    if (GetParam() == Engine::Server)
        KURS_REQUIRE_SERVER();
    ScratchDatabase scratch(GetParam());
    makeStudents(scratch.create());
    Database other;
    // A second connection to the same database, so the two sides share nothing but the stored
    // data.
    other.attach(scratch.params());
    // Declared after the databases and before the data sets, so that destruction runs from the
    // data sets back to the connections.
    Transaction tr1(scratch.db()), tr2(other);
    DataSet a(tr1), b(tr2);
    for (DataSet* ds : {&a, &b}) {
        ds->setSql(QStringLiteral("SELECT * FROM STU ORDER BY BLOGRKODU"));
        ds->setTableName(QStringLiteral("STU"));
        ds->open();
        ds->locate(QStringLiteral("BLOGRKODU"), 2);
    }
    // No key field was set, so the data set took it from the table.
    EXPECT_EQ(a.keyField(), QStringLiteral("BLOGRKODU")); // the table's primary key

    a.edit();
    a.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ayşegül"));
    b.edit();
    b.field(QStringLiteral("SOYADI"))->setAsString(QStringLiteral("Kayalı"));
    b.field(QStringLiteral("NOTU"))->setAsFloat(85.5); // the same value: not a change
    // The statement names changed columns alone, and this is what keeps both edits. If it wrote
    // the whole row, b would put its old 'Ayşe' over the 'Ayşegül' saved by a. NOTU was set to the
    // 85.5 it already had and is left out.
    EXPECT_EQ(b.pendingPostSql(), (QStringList{QStringLiteral("UPDATE STU SET SOYADI = ?"),
                                               QStringLiteral("WHERE BLOGRKODU = ?")}));
    a.post();
    // Has to come before b.post(): while a's change is uncommitted, the row is held and b's post
    // would fail, as shown further down.
    tr1.commitRetaining();
    b.post();
    tr2.commitRetaining();

    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT ADI || ' ' || SOYADI FROM STU WHERE BLOGRKODU = 2"))
                  .toString(),
              QStringLiteral("Ayşegül Kayalı"));
    // The second data set still shows its own view of the row until it refreshes.
    EXPECT_EQ(b.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Ayşe"));
    // Brings in the name saved by the other side; until then b showed the values it had read plus
    // its own change.
    b.refreshRecord();
    EXPECT_EQ(b.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Ayşegül"));

    // A modify that changes nothing writes nothing.
    a.edit();
    a.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ayşegül"));
    // An empty list means there is nothing to write. post() may still be called then.
    EXPECT_TRUE(a.pendingPostSql().isEmpty());
    a.post();

    // While one side holds the row uncommitted, the other's post fails at
    // once and leaves it editing with its values.
    a.edit();
    a.field(QStringLiteral("NOTU"))->setAsFloat(90);
    // Deliberately not committed, so tr1 goes on holding row 2.
    a.post();
    b.edit();
    b.field(QStringLiteral("SOYADI"))->setAsString(QStringLiteral("Kayacı"));
    try {
        b.post();
        ADD_FAILURE() << "post went through a held row";
    } catch (const platform::db::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    EXPECT_EQ(b.state(), DataSetState::Edit);
    EXPECT_EQ(b.field(QStringLiteral("SOYADI"))->asString(), QStringLiteral("Kayacı"));
    // Committing releases the row. The very same post of b now succeeds without anything being
    // typed again.
    tr1.commitRetaining();
    b.post();
    tr2.commitRetaining();
    // The surname comes from b and the mark from a, so the two sides are merged here as well.
    // NUMERIC(15,2) turned into text by the database gives 90.00.
    EXPECT_EQ(
        scalar(scratch.db(), QStringLiteral("SELECT SOYADI || ' ' || NOTU FROM STU WHERE BLOGRKODU = 2"))
            .toString(),
        QStringLiteral("Kayacı 90.00"));
}

// One installation deleted the row while the other shows it: the other's
// save and its delete say so and keep what was typed, with the generated
// statements and with own texts alike.
TEST_P(TwoInstallations, ASaveOrDeleteOfARowDeletedElsewhereIsToldAndKeepsWhatWasTyped)
{
    if (GetParam() == Engine::Server)
        KURS_REQUIRE_SERVER();
    ScratchDatabase scratch(GetParam());
    makeStudents(scratch.create());
    Database other;
    other.attach(scratch.params());
    // Each case uses up one row, because b deletes it for good; therefore the keys differ.
    const struct {
        const char* name;
        double key;
        bool ownTexts;
    } cases[] = {{"generated", 2, false}, {"own texts", 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Transaction trA(scratch.db()), trB(other);
        DataSet a(trA), b(trB);
        for (DataSet* ds : {&a, &b}) {
            ds->setSql(QStringLiteral("SELECT * FROM STU ORDER BY BLOGRKODU"));
            ds->setTableName(QStringLiteral("STU"));
            ds->open();
            ASSERT_TRUE(ds->locate(QStringLiteral("BLOGRKODU"), c.key));
        }
        // These texts replace the generated ones for a. They write ADI and SOYADI whether changed
        // or not, and they find the row through the OLD_ form of the key.
        if (c.ownTexts) {
            a.setModifySql({QStringLiteral("UPDATE STU SET ADI = :ADI, SOYADI = :SOYADI"),
                            QStringLiteral("WHERE BLOGRKODU = :OLD_BLOGRKODU")});
            a.setDeleteSql({QStringLiteral("DELETE FROM STU WHERE BLOGRKODU = :OLD_BLOGRKODU")});
        }
        // Counted before b deletes, as a must go on showing the row after its own failed attempts.
        const int shown = a.recordCount();
        b.deleteRecord();
        // Without this commit, a would meet a held row, which is a lock conflict and not a missing
        // row.
        trB.commitRetaining();

        // The data set still shows the row and lets the edit begin; that the row is gone comes out
        // with the write.
        a.edit();
        a.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Yazılan"));
        // The delete is tried while the failed save still has the row in Edit. It must fail
        // without ending the edit or dropping the row from the data set, so the checks below are
        // the same for both steps.
        for (const auto& [step, action] :
             {std::pair{"save", std::function<void()>([&] { a.post(); })},
              std::pair{"delete", std::function<void()>([&] { a.deleteRecord(); })}}) {
            SCOPED_TRACE(step);
            try {
                action();
                ADD_FAILURE() << "went through a deleted row";
            } catch (const DataSetError& e) {
                EXPECT_EQ(e.kind(), DataSetError::Kind::RowGone);
                EXPECT_EQ(e.message(), QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş."));
            }
            EXPECT_EQ(a.state(), DataSetState::Edit);
            EXPECT_EQ(a.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Yazılan"));
            EXPECT_EQ(a.field(QStringLiteral("BLOGRKODU"))->asFloat(), c.key);
            EXPECT_EQ(a.recordCount(), shown);
        }
        // Gives up the typed values, so the data set is no longer editing when the transaction
        // commits and the case ends.
        a.cancel();
        trA.commitRetaining();
    }
    // Keys 2 and 4 were deleted by b, and 'Yazılan' must not appear anywhere. The cast makes the
    // key print as 1 instead of as a floating point number.
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT LIST(K || ADI, ' ') FROM (SELECT CAST(BLOGRKODU AS "
                                                  "INTEGER) K, ADI FROM STU ORDER BY 1)"))
                  .toString(),
              QStringLiteral("1Ali 3Işıl 5Zeynep"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoInstallations, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             // Becomes part of the test name, so a filter can select one engine.
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

// A before handler can stop an action by throwing. The exception reaches the caller, and since the
// handler runs before the action, state, row and typed values are as they were. Each handler is
// removed once checked, or it would also stop a later step that is meant to work.
TEST_F(DataSetTest, RefusingBeforeEventKeepsStateAndValues)
{
    ds.open();
    ds.locate(QStringLiteral("BLOGRKODU"), 2);
    auto refuse = [](AbstractDataSet&) { throw SilentAbort(); };

    ds.beforeInsert = refuse;
    EXPECT_THROW(ds.append(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.recNo(), 2);
    ds.beforeInsert = nullptr;

    ds.beforeEdit = refuse;
    EXPECT_THROW(ds.edit(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    ds.beforeEdit = nullptr;

    ds.edit();
    ds.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Değişti"));
    ds.beforePost = refuse;
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Değişti"));
    // The value as read stays available beside the typed one while the edit lasts.
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->oldValue().toString(), QStringLiteral("Ayşe"));
    EXPECT_TRUE(ds.field(QStringLiteral("ADI"))->isChanged());
    // Moving would post: refused as well, and the row stays where it was.
    EXPECT_THROW(ds.next(), SilentAbort);
    EXPECT_EQ(ds.recNo(), 2);
    ds.beforePost = nullptr;

    ds.beforeCancel = refuse;
    EXPECT_THROW(ds.cancel(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.beforeCancel = nullptr;
    // The earlier refusals lost nothing: cancel() still has the original name to put back.
    ds.cancel();
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Ayşe"));

    ds.beforeDelete = refuse;
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(ds.recordCount(), 5);
    EXPECT_EQ(ds.field(QStringLiteral("BLOGRKODU"))->asInteger(), 2);
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT ADI FROM STU WHERE BLOGRKODU = 2")).toString(),
              QStringLiteral("Ayşe"));
}

// Fixes the sequence of events for opening, inserting, posting, editing and cancelling. Handlers
// elsewhere may depend on it, so a change in the order is a change in behaviour.
TEST_F(DataSetTest, EventsComeInTheirOrder)
{
    QStringList log;
    // Builds a handler that appends its own name to the log. The name is captured as a pointer,
    // which is fine for string literals because they live as long as the program.
    auto note = [&](const char* name) {
        return [&log, name](AbstractDataSet&) { log << QString::fromLatin1(name); };
    };
    // Attached before open(), as opening raises events too.
    ds.afterOpen = note("afterOpen");
    ds.beforeScroll = note("beforeScroll");
    ds.afterScroll = note("afterScroll");
    ds.beforeInsert = note("beforeInsert");
    ds.onNewRecord = note("newRecord");
    ds.afterInsert = note("afterInsert");
    ds.beforePost = note("beforePost");
    ds.afterWrite = note("afterWrite");
    ds.afterPost = note("afterPost");
    ds.beforeEdit = note("beforeEdit");
    ds.afterEdit = note("afterEdit");
    ds.beforeCancel = note("beforeCancel");
    ds.afterCancel = note("afterCancel");
    ds.open();
    ds.insert();
    // No generator is set in this test, so the required key is given by hand.
    ds.field(QStringLiteral("BLOGRKODU"))->setValue(50);
    ds.post();
    ds.edit();
    ds.cancel();
    // Opening gives afterOpen and then afterScroll. Inserting gives beforeInsert, beforeScroll,
    // newRecord, afterInsert, afterScroll; the new record is thus filled in before afterInsert
    // runs. Posting gives beforePost, afterWrite, afterPost and no scroll, since the row stays
    // current. Edit and cancel each give their before and after pair.
    EXPECT_EQ(log, (QStringList{QStringLiteral("afterOpen"), QStringLiteral("afterScroll"),
                                QStringLiteral("beforeInsert"), QStringLiteral("beforeScroll"),
                                QStringLiteral("newRecord"), QStringLiteral("afterInsert"),
                                QStringLiteral("afterScroll"), QStringLiteral("beforePost"),
                                QStringLiteral("afterWrite"), QStringLiteral("afterPost"),
                                QStringLiteral("beforeEdit"), QStringLiteral("afterEdit"),
                                QStringLiteral("beforeCancel"), QStringLiteral("afterCancel")}));
    // By its key 50 the row would sort last, but a posted row keeps the place where it was
    // inserted until the rows are read again.
    EXPECT_EQ(ds.recNo(), 1); // inserted before the first row
}

// afterWrite runs inside post(), between the statement and the end of the post. If it throws, the
// post counts as failed and the row stays in Insert or Edit. Both states are tried, first with a
// failing handler and then with a working one.
TEST_F(DataSetTest, AFailingStepAfterTheWriteLeavesTheRowBeingPosted)
{
    // The owner's step after the write: it undoes the write when it fails and
    // commits when it succeeds, as a data module does with its dependent rows.
    bool fails = true;
    // Starts with a state that neither case expects, so a handler that did not run is noticed.
    DataSetState stateSeen = DataSetState::Inactive;
    ds.afterWrite = [&](AbstractDataSet& d) {
        stateSeen = d.state();
        if (fails) {
            // Comes before the throw because the statement has already been executed. Left in the
            // transaction, the first insert of key 60 would make the second post break the primary
            // key.
            tr.rollbackRetaining();
            throw SilentAbort();
        }
        tr.commitRetaining();
    };
    int afterPosts = 0;
    ds.afterPost = [&](AbstractDataSet&) { ++afterPosts; };
    ds.open();

    // Neither name occurs in the starting rows, so counting by name tells whether this row was
    // stored.
    const struct {
        DataSetState state;
        const char* name;
    } cases[] = {{DataSetState::Insert, "Yeni"}, {DataSetState::Edit, "Değişti"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        if (c.state == DataSetState::Insert) {
            ds.append();
            ds.field(QStringLiteral("BLOGRKODU"))->setValue(60);
        } else {
            ds.locate(QStringLiteral("BLOGRKODU"), 2);
            ds.edit();
        }
        ds.field(QStringLiteral("ADI"))->setAsString(name);
        // Taken with the row already in Insert or Edit; the failed post must not change it.
        const int rows = ds.recordCount();
        // Counts from a separate transaction and so sees committed rows alone.
        const auto stored = [&] {
            return scalar(scratch.db(), QStringLiteral("SELECT COUNT(*) FROM STU WHERE ADI = '%1'").arg(name))
                .toInt();
        };

        // Both are set again for the second case, because the first one ends with a working
        // handler and a count of 1.
        fails = true;
        afterPosts = 0;
        EXPECT_THROW(ds.post(), SilentAbort);
        EXPECT_EQ(stateSeen, c.state);
        EXPECT_EQ(ds.state(), c.state);
        EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), name);
        // The field must still count as changed, or the next post would find nothing to write.
        EXPECT_TRUE(ds.field(QStringLiteral("ADI"))->isChanged());
        EXPECT_EQ(ds.recordCount(), rows);
        EXPECT_EQ(afterPosts, 0);
        EXPECT_EQ(stored(), 0);

        // Posted again once the cause is gone, the row lands whole.
        fails = false;
        ds.post();
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        EXPECT_EQ(ds.field(QStringLiteral("ADI"))->asString(), name);
        EXPECT_EQ(afterPosts, 1);
        EXPECT_EQ(stored(), 1);
    }
    // Five starting rows plus key 60. The edit adds none, and the failed posts left none behind.
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT COUNT(*) FROM STU")).toInt(), 6);
}

// Joins STU twice to a note, so that BLOGRKODU occurs three times in one result.
TEST_F(DataSetTest, JoinedColumnsGetNumberSuffixesAndAreNeverWritten)
{
    DataSet j(tr);
    j.setSql(QStringList{QStringLiteral("SELECT N.*, S.*, T.BLOGRKODU FROM NOTLAR N"),
                         QStringLiteral("LEFT JOIN STU S ON (S.BLOGRKODU = N.BLOGRKODU)"),
                         QStringLiteral("LEFT JOIN STU T ON (T.BLOGRKODU = N.BLOGRKODU)")});
    j.setTableName(QStringLiteral("NOTLAR"));
    j.setKeyField(QStringLiteral("BLNOTKODU"));
    j.open();
    // The first column of a name keeps it, and repeats get 1, 2 and so on in the order of the
    // SELECT list: BLOGRKODU from N, BLOGRKODU1 from S, BLOGRKODU2 from T. Reordering the SELECT
    // list would therefore rename fields.
    EXPECT_EQ(j.fieldNames(),
              (QStringList{QStringLiteral("BLNOTKODU"), QStringLiteral("BLOGRKODU"),
                           QStringLiteral("ACIKLAMA"), QStringLiteral("BLOGRKODU1"), QStringLiteral("ADI"),
                           QStringLiteral("SOYADI"), QStringLiteral("NOTU"), QStringLiteral("KAYITTARIHI"),
                           QStringLiteral("ACIKLAMA1"), QStringLiteral("BLOGRKODU2")}));
    // The suffix and the alias S are local to this query; the origin names the real table and
    // column.
    EXPECT_EQ(j.field(QStringLiteral("ACIKLAMA1"))->origin(), QStringLiteral("STU.ACIKLAMA"));
    EXPECT_EQ(j.field(QStringLiteral("ADI"))->asString(), QStringLiteral("Ayşe"));

    j.edit();
    j.field(QStringLiteral("ACIKLAMA"))->setAsString(QStringLiteral("ikinci görüşme"));
    // A joined column can be given a value in the row, but it belongs to STU and not to the table
    // set for writing, so the UPDATE below leaves it out.
    j.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Başka"));
    EXPECT_EQ(j.pendingPostSql(), (QStringList{QStringLiteral("UPDATE NOTLAR SET ACIKLAMA = ?"),
                                               QStringLiteral("WHERE BLNOTKODU = ?")}));
    j.post();
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT ADI FROM STU WHERE BLOGRKODU = 2")).toString(),
              QStringLiteral("Ayşe"));
}

TEST_F(DataSetTest, ParametersCalculatedAndRuntimeFields)
{
    ds.setSql(QStringList{QStringLiteral("SELECT * FROM STU"), QStringLiteral("WHERE SOYADI = :SOYADI"),
                          QStringLiteral("ORDER BY BLOGRKODU")});
    // Parameters are found in the text as soon as it is set; no open is needed.
    EXPECT_EQ(ds.paramNames(), QStringList{QStringLiteral("SOYADI")});
    // Written in small letters on purpose: the name matches :SOYADI regardless of case.
    ds.setParam(QStringLiteral("soyadi"), QStringLiteral("Kaya"));

    // Fields set up before the first open keep their settings over reopens.
    ds.prepareFields();
    ds.field(QStringLiteral("NOTU"))->setDisplayFormat(QStringLiteral(",0.00"));
    ds.field(QStringLiteral("ADI"))->setDisplayLabel(QStringLiteral("Adı"));
    // The size is 30 + 1 + 30: both names with the blank between them. The pointer stays usable
    // over close() and open() below, until the field is removed.
    Field* full = ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 61);
    int calcRuns = 0;
    // Fills the calculated field from the other fields of the same row. It may set that field in
    // Browse state, where setting ADI is refused.
    ds.onCalcFields = [&](AbstractDataSet& d) {
        ++calcRuns;
        d.field(QStringLiteral("ADISOYADI"))
            ->setAsString(d.field(QStringLiteral("ADI"))->asString() + QLatin1Char(' ') +
                          d.field(QStringLiteral("SOYADI"))->asString());
    };
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    // Rows are counted from 0 here, unlike recNo(). Row 1 is Zeynep, and asking for it leaves the
    // current row on Ayşe, as the next check shows.
    EXPECT_EQ(ds.displayText(1, full->index()), QStringLiteral("Zeynep Kaya"));
    EXPECT_EQ(full->asString(), QStringLiteral("Ayşe Kaya"));
    // The format asks for two decimals, and the decimal sign comes out as a comma: 85.5 becomes
    // "85,50".
    EXPECT_EQ(ds.field(QStringLiteral("NOTU"))->displayText(), QStringLiteral("85,50"));
    EXPECT_THROW(ds.field(QStringLiteral("ADI"))->setValue(QStringLiteral("x")),
                 DataSetError);                                                       // browse state
    EXPECT_THROW(ds.addField(QStringLiteral("X"), FieldType::Integer), DataSetError); // open

    ds.edit();
    ds.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Ayşen"));
    EXPECT_EQ(full->asString(), QStringLiteral("Ayşen Kaya")); // recalculated on the change
    ds.cancel();
    EXPECT_EQ(full->asString(), QStringLiteral("Ayşe Kaya"));

    ds.close();
    // The new value takes effect with the next open(), which finds the one Demir.
    ds.setParam(QStringLiteral("SOYADI"), QStringLiteral("Demir"));
    ds.open();
    EXPECT_EQ(ds.recordCount(), 1);
    EXPECT_EQ(full->asString(), QStringLiteral("Işıl Demir"));
    EXPECT_EQ(ds.field(QStringLiteral("ADI"))->displayLabel(), QStringLiteral("Adı"));
    // How often the handler runs is left open; the values above are what counts.
    EXPECT_GT(calcRuns, 0);

    // Closed first, since the set of fields belongs to the closed state; adding one while open was
    // refused above.
    ds.close();
    ds.removeField(QStringLiteral("ADISOYADI"));
    EXPECT_EQ(ds.findField(QStringLiteral("ADISOYADI")), nullptr);
}

// Counts the signals a data source sends on. While controls are disabled, moves go unreported, and
// enabling them sends one summary.
TEST_F(DataSetTest, DisabledControlsHearNothingUntilEnabled)
{
    DataSource source(&ds);
    int data = 0, records = 0, fieldChanges = 0;
    QObject::connect(&source, &DataSource::dataChanged, [&] { ++data; });
    QObject::connect(&source, &DataSource::recordChanged, [&] { ++records; });
    QObject::connect(&source, &DataSource::fieldChanged, [&](Field*) { ++fieldChanges; });
    ds.open();
    EXPECT_EQ(data, 1);
    ds.disableControls();
    ds.next();
    ds.next();
    EXPECT_TRUE(ds.controlsDisabled());
    EXPECT_EQ(records, 0);
    ds.enableControls();
    // Opening gave the first signal and enabling gives the second. The two moves made in between
    // arrive as a single record change, so a long loop costs the controls one update.
    EXPECT_EQ(data, 2);
    EXPECT_EQ(records, 1);
    EXPECT_TRUE(source.edit()); // auto edit
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    ds.field(QStringLiteral("ADI"))->setAsString(QStringLiteral("Kemal"));
    EXPECT_EQ(fieldChanges, 1);
}

// Once the last row has been fetched, a refresh must start the query afresh instead of taking the
// data as complete.
TEST_F(DataSetTest, RefreshAfterEveryRowWasReadReadsThemAgain)
{
    ds.open();
    const int rows = ds.recordCount(); // every row read
    // With a single row, first and last would be the same, and the final check would prove
    // nothing.
    ASSERT_GT(rows, 1);
    ds.last();
    ds.refresh();
    EXPECT_EQ(ds.recordCount(), rows);
    // The last row was current and is found again, after everything before it has been read anew.
    EXPECT_EQ(ds.recNo(), rows);
}

// The cache takes the common column types straight from the fetched message
// and the others through Statement::value; either way a cached row must read
// back as the statement reads it (an empty text as null). Enough rows to
// cross the cache's chunk borders, texts ASCII, Latin-1, Turkish and long.
TEST(DataSetCache, RowsReadBackAsTheStatementReadsThem)
{
    ScratchDatabase scratch;
    Database& db = scratch.create();
    // One column per type to be cached. AS_BIG is an INTEGER that the data set will hold as a
    // Float.
    run(db,
        {QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, C CHAR(3), V VARCHAR(700),"),
         QStringLiteral(
             " S SMALLINT, I INTEGER, B BIGINT, N NUMERIC(15,2), M NUMERIC(4,1), D DOUBLE PRECISION,"),
         QStringLiteral(
             " F FLOAT, DT DATE, TS TIMESTAMP, TM TIME, BO BOOLEAN, MEMO BLOB SUB_TYPE 1, AS_BIG INTEGER)")});
    constexpr int kRows = 5000;
    // Fills the table in one call inside the database instead of 5000 inserts. The remainders mix
    // the contents from row to row: C is null in each fifth row, and V goes through six forms
    // including empty, null and 600 letters long, so short, long and missing values stand next to
    // each other.
    run(db,
        {QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN").arg(kRows),
         QStringLiteral(" INSERT INTO T VALUES (:I, IIF(MOD(:I, 5) = 0, NULL, 'a'),"),
         QStringLiteral("  DECODE(MOD(:I, 6), 0, '', 1, 'Ali ' || :I, 2, 'Güç Öykü', 3, 'Şükrü Işık İğde',"),
         QStringLiteral("   4, NULL, LPAD('ı', 600, 'ç')),"),
         QStringLiteral(
             "  MOD(:I, 300) - 150, -:I, :I * 100000, :I * 1.25, MOD(:I, 999) / 10.0, :I / 7.0, :I / 3.0,"),
         QStringLiteral(
             "  DATEADD(:I DAY TO DATE '1990-01-01'), DATEADD(:I SECOND TO TIMESTAMP '2024-01-01 10:00'),"),
         QStringLiteral("  DATEADD(:I SECOND TO TIME '08:00'), MOD(:I, 2) = 0, IIF(MOD(:I, 100) = 0, 'not ' "
                        "|| :I, NULL),"),
         QStringLiteral("  :I); I = I + 1; END END")});

    Transaction tr(db);
    DataSet ds(tr);
    // A persistent field of another type than its column takes the slow road.
    ds.addField(QStringLiteral("AS_BIG"), FieldType::Float);
    ds.setSql(QStringLiteral("SELECT * FROM T ORDER BY K"));
    ds.setFetchBatch(1000);
    ds.open();
    ds.fetchAll();
    ASSERT_EQ(ds.recordCount(), kRows);

    // The reference: the same query in the same transaction, read without the cache. ORDER BY K on
    // both sides keeps the rows in step.
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT * FROM T ORDER BY K"));
    q.execute();
    int row = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++row) {
        ASSERT_TRUE(q.fetch());
        for (int c = 0; c < q.columnCount(); ++c) {
            // Matched by name, since a field added by hand need not stand at the position of its
            // column.
            const Field* f = ds.field(q.column(c).name);
            QVariant want = q.value(c);
            // An empty text is null in the data set, so the expected value is changed to match, as
            // for K = 6.
            if (want.typeId() == QMetaType::QString && want.toString().isEmpty())
                want = QVariant();
            // The statement may give another number type than the field holds; for AS_BIG it is an
            // integer against a double. Converting first makes the comparison one of values.
            if (f->dataType() == FieldType::Float && want.isValid())
                want = want.toDouble();
            const QVariant got = f->value();
            // Nulls are compared on their own before the values. ASSERT ends the test at the first
            // bad cell; with 5000 rows, EXPECT could print tens of thousands of messages.
            ASSERT_EQ(got.isNull(), want.isNull()) << "row " << row << " " << qPrintable(f->fieldName());
            if (!want.isNull()) {
                ASSERT_EQ(got, want) << "row " << row << " " << qPrintable(f->fieldName());
            }
        }
    }
    EXPECT_EQ(row, kRows);
    EXPECT_EQ(ds.field(QStringLiteral("AS_BIG"))->dataType(), FieldType::Float);

    // A reopen fills the room of the last rows again with the same values.
    ds.close();
    ds.open();
    // Record 3 has K = 3, and 3 mod 6 = 3 picks the Turkish text. C is CHAR(3), so 'a' comes back
    // padded with two blanks.
    ds.setRecNo(3);
    EXPECT_EQ(ds.field(QStringLiteral("V"))->asString(), QStringLiteral("Şükrü Işık İğde"));
    EXPECT_EQ(ds.field(QStringLiteral("C"))->asString(), QStringLiteral("a  "));
    // 4997 mod 6 = 5 picks the last form: LPAD fills 'ı' up to 600 letters, giving 599 times 'ç'
    // and then 'ı'.
    ds.setRecNo(4997);
    EXPECT_EQ(ds.field(QStringLiteral("V"))->asString(),
              QStringLiteral("ç").repeated(599) + QStringLiteral("ı"));
}

// Posts keep their prepared statements for reuse. This checks that repeating a post prepares
// nothing, and that rows still land correctly after a new SELECT text and after a new connection.
TEST_F(DataSetTest, PostsReuseTheirPreparedStatementsAndWriteRightAfterTextOrConnectionChanges)
{
    ds.afterPost = [&](AbstractDataSet&) { tr.commitRetaining(); };
    ds.open();
    // Fills the same two columns each time, and setMark changes the same single one, so the
    // statements have the same text from call to call. Another set of columns would need another
    // statement.
    const auto append = [&](int key, const QString& name) {
        ds.append();
        ds.field(QStringLiteral("BLOGRKODU"))->setValue(key);
        ds.field(QStringLiteral("ADI"))->setAsString(name);
        ds.post();
    };
    const auto setMark = [&](int key, double mark) {
        // A failure here leaves the lambda, not the test; the final query would then show the
        // missing mark.
        ASSERT_TRUE(ds.locate(QStringLiteral("BLOGRKODU"), key));
        ds.edit();
        ds.field(QStringLiteral("NOTU"))->setValue(mark);
        ds.post();
    };

    append(201, QStringLiteral("A"));
    setMark(1, 11);
    // Taken after one insert and one update, when both statements have been prepared. The counter
    // is shared by all statements, so a call to scalar() before the comparison could disturb it.
    const quint64 preparedOnce = Statement::prepareCount();
    append(202, QStringLiteral("B"));
    append(203, QStringLiteral("C"));
    setMark(2, 12);
    setMark(3, 13);
    EXPECT_EQ(Statement::prepareCount(), preparedOnce);

    // The new order moves the rows to other places. Updates must still hit theirs, as they go by
    // key.
    ds.setSql(QStringList{QStringLiteral("SELECT * FROM STU"), QStringLiteral("ORDER BY ADI")});
    ds.open();
    append(204, QStringLiteral("D"));
    setMark(4, 14);

    // Data set and transaction are finished before the connection is dropped. Prepared statements
    // belong to a connection, so those kept from before are of no use after the new attach and
    // must be prepared again.
    ds.close();
    tr.commit();
    scratch.db().detach();
    scratch.db().attach(scratch.params());
    ds.open();
    append(205, QStringLiteral("E"));
    setMark(5, 15);

    // One letter per key shows each append landed once: three before the changes, one after the
    // new text, one after the new connection.
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT LIST(CAST(BLOGRKODU AS INTEGER) || ADI, ' ') FROM "
                                                  "(SELECT * FROM STU WHERE BLOGRKODU > 200 ORDER BY 1)"))
                  .toString(),
              QStringLiteral("201A 202B 203C 204D 205E"));
    // Marks 11 to 15 belong to keys 1 to 5 in that order, so a mark written to the wrong row would
    // show.
    EXPECT_EQ(scalar(scratch.db(), QStringLiteral("SELECT LIST(NOTU, ' ') FROM "
                                                  "(SELECT * FROM STU WHERE BLOGRKODU <= 5 ORDER BY 1)"))
                  .toString(),
              QStringLiteral("11.00 12.00 13.00 14.00 15.00"));
}

// Values at the edges of their columns read back exactly: full-length
// Turkish texts, fixed texts with their padding, the ends of the integer and
// amount ranges, the first and last dates, and nulls in every column.
TEST(DataSetCache, ValuesAtTheColumnBoundariesReadBackExactly)
{
    ScratchDatabase scratch;
    Database& db = scratch.create();
    run(db, {QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(30), KOD CHAR(4),"),
             QStringLiteral(" S SMALLINT, I INTEGER, B BIGINT, TUTAR NUMERIC(15,2), ORAN NUMERIC(4,1),"),
             QStringLiteral(" TARIH DATE)")});
    struct Case {
        const char* values; // SQL literals after the key
        QVariantList want;  // ADI, KOD, S, I, B, TUTAR, ORAN, TARIH
    };
    // Exactly 30 letters, the full width of ADI: two rounds of twelve, then six with a circumflex.
    const QString turkish30 = QStringLiteral("ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğüşıöçâîûÂÎÛ");
    // The lowest integers are written as a subtraction because C++ has no negative literals:
    // 2147483648 would not fit an int before the minus applies. The largest amounts use all 15
    // digits of NUMERIC(15,2), thirteen before the point and two after. KOD is CHAR(4), so 'İı'
    // comes back with two blanks.
    const Case cases[] = {
        {"'ĞÜŞİÖÇğüşıöçĞÜŞİÖÇğüşıöçâîûÂÎÛ', 'İı', -32768, -2147483648, -9223372036854775808, "
         "-9999999999999.99, -999.9, '0001-01-01'",
         {turkish30, QStringLiteral("İı  "), -32768, int(-2147483647 - 1),
          QVariant::fromValue(qint64(-9223372036854775807LL - 1)), -9999999999999.99, -999.9,
          QDate(1, 1, 1)}},
        {"'Şule Çağlayan', 'ÇĞ€Ş', 32767, 2147483647, 9223372036854775807, 9999999999999.99, 999.9, "
         "'9999-12-31'",
         {QStringLiteral("Şule Çağlayan"), QStringLiteral("ÇĞ€Ş"), 32767, 2147483647,
          QVariant::fromValue(qint64(9223372036854775807LL)), 9999999999999.99, 999.9, QDate(9999, 12, 31)}},
        {"'a', 'a', 0, 0, 0, 0.01, -0.1, '1858-11-17'",
         {QStringLiteral("a"), QStringLiteral("a   "), 0, 0, QVariant::fromValue(qint64(0)), 0.01, -0.1,
          QDate(1858, 11, 17)}},
        {"'Kadıköy Atatürk Cad. No: 5', NULL, -1, -1, -1, -0.01, 0.1, '2000-02-29'",
         {QStringLiteral("Kadıköy Atatürk Cad. No: 5"), QVariant(), -1, -1, QVariant::fromValue(qint64(-1)),
          -0.01, 0.1, QDate(2000, 2, 29)}},
        {"NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
         {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}},
    };
    int key = 0;
    // The values enter the statement as SQL literals, so the database itself forms what is stored
    // and parameter binding plays no part in the result. The key follows the order of the cases.
    for (const Case& c : cases)
        run(db, {QStringLiteral("INSERT INTO T VALUES (%1, %2)").arg(++key).arg(QString::fromUtf8(c.values))});

    Transaction tr(db);
    DataSet ds(tr);
    // K is used for the order but not selected, so field 0 is ADI and the positions match those in
    // want.
    ds.setSql(QStringLiteral("SELECT ADI, KOD, S, I, B, TUTAR, ORAN, TARIH FROM T ORDER BY K"));
    ds.open();
    ds.fetchAll();
    // Must stop the test on a difference, because the loop uses the row number as an index into
    // cases.
    ASSERT_EQ(ds.recordCount(), int(std::size(cases)));
    int row = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++row) {
        const Case& c = cases[row];
        for (int col = 0; col < c.want.size(); ++col) {
            const QVariant got = ds.fieldAt(col)->value();
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row + 1).arg(col).toStdString());
            EXPECT_EQ(got.isNull(), c.want[col].isNull());
            // For nulls the check above is enough; a value is compared only where one is expected.
            if (!c.want[col].isNull()) {
                EXPECT_EQ(got, c.want[col]);
            }
        }
    }
}

// Texts and byte strings of every length the cache keeps differently read
// back exactly: empty (null), one character, the lengths around each size of
// the length kept in front, and longer than one block of the cache's room.
TEST(DataSetCache, TextsAndBlobsOfEveryLengthReadBackExactly)
{
    ScratchDatabase scratch;
    Database& db = scratch.create();
    // V is wide enough for the longest text of the cases, 8192. The length of 70000 is left to the
    // two blob columns.
    run(db, {QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL PRIMARY KEY, V VARCHAR(8200),"),
             QStringLiteral(" M BLOB SUB_TYPE 1, B BLOB SUB_TYPE 0)")});
    // Eleven characters, a number that does not divide the tested lengths around 64, 256 and 8192,
    // so a piece cut or joined at such a border shows as a break in the pattern.
    const QString letters = QStringLiteral("ĞüŞiÖçİı ab");
    const auto text = [&](int n) {
        QString s;
        for (int i = 0; i < n; ++i)
            s += letters[i % letters.size()];
        return s;
    };
    // Steps by 7 and wraps at 256, which runs through all 256 byte values before repeating. The
    // first byte is 0, so handling the data as zero-terminated text would lose it.
    const auto bytes = [](int n) {
        QByteArray b;
        for (int i = 0; i < n; ++i)
            b += char(i * 7);
        return b;
    };
    struct Case {
        int v, m, b; // lengths of the text, the memo and the byte string
    };
    // The lengths sit on both sides of 64, 256 and 8192. The short last row comes right after the
    // longest one and shows that the cache goes on properly behind it.
    const Case cases[] = {{0, 0, 0},       {1, 1, 1},          {63, 64, 63},       {64, 255, 64},
                          {255, 256, 255}, {256, 8191, 256},   {8191, 8192, 8191}, {8192, 70000, 70000},
                          {2, 3, 4}};
    {
        // The block ends this transaction before the reading one starts.
        Transaction tr(db);
        Statement q(tr);
        // One statement serves all the rows; just its parameters, counted from 0, change between
        // executions.
        q.setSql(QStringLiteral("INSERT INTO T VALUES (?, ?, ?, ?)"));
        int key = 0;
        for (const Case& c : cases) {
            q.setParam(0, ++key);
            // Length 0 is stored as null, which is also what the reading side expects for it.
            q.setParam(1, c.v ? QVariant(text(c.v)) : QVariant());
            q.setParam(2, c.m ? QVariant(text(c.m)) : QVariant());
            q.setParam(3, c.b ? QVariant(bytes(c.b)) : QVariant());
            q.execute();
        }
        tr.commit();
    }

    Transaction tr(db);
    DataSet ds(tr);
    ds.setSql(QStringLiteral("SELECT V, M, B FROM T ORDER BY K"));
    ds.open();
    ds.fetchAll();
    ASSERT_EQ(ds.recordCount(), int(std::size(cases)));
    int row = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++row) {
        const Case& c = cases[row];
        SCOPED_TRACE(QStringLiteral("row %1").arg(row + 1).toStdString());
        const QVariant v = ds.fieldAt(0)->value(), m = ds.fieldAt(1)->value(), b = ds.fieldAt(2)->value();
        // Length 0 must read as null and any other length as a value, so a text lost on the way is
        // caught before its content is compared.
        EXPECT_EQ(v.isNull(), c.v == 0);
        EXPECT_EQ(m.isNull(), c.m == 0);
        EXPECT_EQ(b.isNull(), c.b == 0);
        if (c.v) {
            EXPECT_EQ(v.toString(), text(c.v));
        }
        if (c.m) {
            EXPECT_EQ(m.toString(), text(c.m));
        }
        if (c.b) {
            EXPECT_EQ(b.toByteArray(), bytes(c.b));
        }
    }
}
