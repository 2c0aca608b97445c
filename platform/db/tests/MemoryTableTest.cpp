/*
 * Exercises the in-memory table: typed columns, automatic numbering, sorting, filtering, posting
 * rules, and saving and loading of rows. Most tests share a fixture of four small rows and watch
 * the table through its cursor, which field access, editing and deleting all work on. Sorting and
 * filtering change what that cursor walks over, so their results are checked by walking the table
 * and collecting the names. The remaining tests convert typed times without a table and store the
 * extreme values of each column type.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTime>

#include "platform/db/DataSetError.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/testing/QtPrinters.h"

using platform::db::FieldType;
using platform::db::MemoryTable;

namespace {

// Sets up four rows chosen for their edges: a name too long for its column, a name starting with a
// Turkish letter, a null amount, and a negative amount that needs rounding.
class MemoryTableTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        t.setObjectName(QStringLiteral("MZorunluAlan"));
        t.addField(QStringLiteral("HRNO"), FieldType::AutoInc);
        t.addField(QStringLiteral("FIELD_ADI"), FieldType::String, 6);
        t.addField(QStringLiteral("ZORUNLU_DRM"), FieldType::SmallInt);
        t.addField(QStringLiteral("TUTAR"), FieldType::Float)->setDisplayFormat(QStringLiteral(",0.00"));
        // The columns are added before the table is opened and the rows after it.
        t.open();
        // HRNO is passed as null in each row and filled by the table, giving 1 to 4 in the order
        // of appending.
        t.appendRecord({QVariant(), QStringLiteral("Demir"), 1, 1234.5});
        t.appendRecord({QVariant(), QStringLiteral("çelik"), 0, 10});
        t.appendRecord({QVariant(), QStringLiteral("Cemile Hanım"), 1, QVariant()});
        t.appendRecord({QVariant(), QStringLiteral("Ali"), 0, -2.006});
    }
    // Walks from the first row to the end, so the list follows the sort and filter in force. The
    // cursor is left past the last row, and a caller that needs a current row must move it again.
    QStringList names()
    {
        QStringList out;
        for (t.first(); !t.eof(); t.next())
            out << t.field(QStringLiteral("FIELD_ADI"))->asString();
        return out;
    }
    MemoryTable t;
};

} // namespace

TEST_F(MemoryTableTest, FixedWidthsAutoIncrementAndFormats)
{
    EXPECT_EQ(t.recordCount(), 4);
    // HRNO 3 is the row stored as "Cemile Hanım" with no amount.
    t.locate(QStringLiteral("HRNO"), 3);
    EXPECT_EQ(t.field(QStringLiteral("FIELD_ADI"))->asString(), QStringLiteral("Cemile")); // cut to 6
    EXPECT_TRUE(t.field(QStringLiteral("TUTAR"))->isNull());
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("TUTAR"))->displayText(), QStringLiteral("1.234,50"));
    EXPECT_EQ(t.field(QStringLiteral("HRNO"))->asInteger(), 1);
    t.last();
    EXPECT_EQ(t.field(QStringLiteral("HRNO"))->asInteger(), 4);
    // -2.006 is rounded to two places for display and shown with a decimal comma.
    EXPECT_EQ(t.field(QStringLiteral("TUTAR"))->displayText(), QStringLiteral("-2,01"));
}

TEST_F(MemoryTableTest, SortsInTurkishOrderAndFilters)
{
    // In Turkish order ç stands between c and d. By plain character codes "çelik" would come after
    // "Demir".
    t.sortOnFields(QStringLiteral("FIELD_ADI"), true);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Ali"), QStringLiteral("Cemile"), QStringLiteral("çelik"),
                                    QStringLiteral("Demir")}));
    // The last argument turns the order round for both fields: rows with 1 come before rows with
    // 0, and inside each group the names run backwards.
    t.sortOnFields(QStringLiteral("ZORUNLU_DRM;FIELD_ADI"), true, true);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Demir"), QStringLiteral("Cemile"),
                                    QStringLiteral("çelik"), QStringLiteral("Ali")}));

    // The expected names are listed in the order of the sort just made, which stays in force under
    // each filter: Demir, Cemile, çelik, Ali. In the last case the star stands for any ending, so
    // 'De*' matches Demir and NOT keeps the other three.
    struct Case {
        const char* filter;
        QStringList rows;
    } cases[] = {
        {"ZORUNLU_DRM=1", {QStringLiteral("Demir"), QStringLiteral("Cemile")}},
        {"ZORUNLU_DRM = 0 AND TUTAR > 0", {QStringLiteral("çelik")}},
        {"TUTAR IS NULL OR FIELD_ADI = 'Ali'", {QStringLiteral("Cemile"), QStringLiteral("Ali")}},
        {"NOT (FIELD_ADI = 'De*')",
         {QStringLiteral("Cemile"), QStringLiteral("çelik"), QStringLiteral("Ali")}},
    };
    // Filtering is switched on once, before any filter text is set, so each setFilter() below
    // takes effect straight away.
    t.setFiltered(true);
    for (const Case& c : cases) {
        t.setFilter(QString::fromLatin1(c.filter));
        EXPECT_EQ(names(), c.rows) << c.filter;
        // The record count follows the filter and leaves out the hidden rows.
        EXPECT_EQ(t.recordCount(), c.rows.size()) << c.filter;
    }
    // A condition without its right side is refused when it is set, not later while the rows are
    // walked.
    EXPECT_THROW(t.setFilter(QStringLiteral("ZORUNLU_DRM =")), platform::db::DataSetError);

    t.setFilter(QStringLiteral("ZORUNLU_DRM=1"));
    // The text filter and the callback must both accept a row. The text lets Demir and Cemile
    // through, and of these only Demir has an amount above 100; refilter() applies the callback
    // just assigned.
    t.onFilterRecord = [](platform::db::AbstractDataSet& d) { return d.field(QStringLiteral("TUTAR"))->asFloat() > 100; };
    t.refilter();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Demir")});
    // Brings back the four rows although the filter text and the callback are still set.
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 4);
}

TEST_F(MemoryTableTest, BeforePostRuleSeesRowCountAndMayRefuse)
{
    // As the invoice lines number themselves: row count + 1 on every post.
    t.beforePost = [](platform::db::AbstractDataSet& d) {
        // Throwing from the callback refuses the post. SilentAbort reaches the caller of post() as
        // it is.
        if (d.field(QStringLiteral("FIELD_ADI"))->isNull())
            throw platform::db::SilentAbort();
        // The row being posted is not counted yet, so with four rows stored this gives 5.
        d.field(QStringLiteral("ZORUNLU_DRM"))->setValue(d.recordCount() + 1);
    };
    t.append();
    EXPECT_THROW(t.post(), platform::db::SilentAbort);
    // A refused post leaves the new row in the Insert state and outside the count, so it can be
    // completed and posted again without another append().
    EXPECT_EQ(t.state(), platform::db::DataSetState::Insert);
    EXPECT_EQ(t.recordCount(), 4);
    t.field(QStringLiteral("FIELD_ADI"))->setAsString(QStringLiteral("Ece"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("ZORUNLU_DRM"))->asInteger(), 5);
    // 5 and not 6: the refused attempt did not use up a number.
    EXPECT_EQ(t.field(QStringLiteral("HRNO"))->asInteger(), 5);
    EXPECT_EQ(t.recNo(), 5);
}

TEST_F(MemoryTableTest, StructureAndRowsCopyAndRoundTrip)
{
    // Removes the row with HRNO 1, so the saved rows carry 2, 3 and 4 and their numbers no longer
    // match their positions.
    t.first();
    t.deleteRecord();
    const QByteArray stored = t.saveRecords();

    MemoryTable copy;
    // The bytes from saveRecords() are loaded into a table that already has the same columns, so
    // the structure is copied first.
    copy.copyStructure(t);
    EXPECT_EQ(copy.fieldNames(), t.fieldNames());
    EXPECT_EQ(copy.field(QStringLiteral("FIELD_ADI"))->size(), 6);
    EXPECT_EQ(copy.field(QStringLiteral("TUTAR"))->displayFormat(), QStringLiteral(",0.00"));
    copy.loadRecords(stored);
    EXPECT_EQ(copy.recordCount(), 3);
    // Loading leaves the cursor on the first row, which is "çelik" now that "Demir" is deleted.
    EXPECT_EQ(copy.field(QStringLiteral("FIELD_ADI"))->asString(), QStringLiteral("çelik"));
    copy.append();
    copy.post();
    // Three rows are loaded but the highest number is 4, so the next is 5; counting rows would
    // have given 4, which is taken.
    EXPECT_EQ(copy.field(QStringLiteral("HRNO"))->asInteger(), 5); // counting goes on after the loaded rows

    MemoryTable other;
    other.addField(QStringLiteral("X"), FieldType::Integer);
    // Rows saved with four columns do not fit a table with one, and the load raises instead of
    // filling what it can.
    EXPECT_THROW(other.loadRecords(stored), platform::db::DataSetError);

    // Emptying removes the rows but leaves the table open.
    copy.emptyTable();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_TRUE(copy.isActive());
}

// Times are typed with a colon, a dot or as four digits; anything else is refused.
TEST(TypedTime, ReadsTheWaysATimeIsTypedAndRefusesTheRest)
{
    // The refused entries include hour 24 with minute 60, digit runs of three and five where four
    // are needed, and letters around a colon.
    const struct {
        const char* typed;
        QTime expected; // invalid: refused
    } cases[] = {
        {"9:30", QTime(9, 30)},   {"09:30:15", QTime(9, 30, 15)}, {"09.30", QTime(9, 30)},
        {"0930", QTime(9, 30)},   {"2359", QTime(23, 59)},        {"0000", QTime(0, 0)},
        {"2460", QTime()},        {"930", QTime()},               {"09300", QTime()},
        {"ab:cd", QTime()},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        try {
            const QVariant v = platform::db::convertToFieldType(platform::db::FieldType::Time, typed);
            // Reaching this line means the text was accepted, which is right only for a case with
            // a valid expected time. The message shows what a wrongly accepted text was read as.
            EXPECT_TRUE(c.expected.isValid()) << c.typed << " was taken as " << v.toTime().toString().toStdString();
            EXPECT_EQ(v.toTime(), c.expected) << c.typed;
        } catch (const platform::db::DataSetError& e) {
            EXPECT_FALSE(c.expected.isValid()) << c.typed << " was refused";
            EXPECT_EQ(e.kind(), platform::db::DataSetError::Kind::Conversion) << c.typed;
        }
    }
}

// Values of every kind of column read back as they were stored: texts with
// characters code page 1254 lacks (short, and longer than one byte can
// count), the ends of the date, time and integer ranges; a text changed to
// one the code page lacks and back keeps the rows around it.
TEST(MemoryTableValues, EveryKindReadsBackAsStored)
{
    MemoryTable t;
    t.addField(QStringLiteral("METIN"), FieldType::Memo);
    t.addField(QStringLiteral("TARIH"), FieldType::Date);
    t.addField(QStringLiteral("SAAT"), FieldType::Time);
    t.addField(QStringLiteral("AN"), FieldType::DateTime);
    t.addField(QStringLiteral("EVET"), FieldType::Boolean);
    t.addField(QStringLiteral("BUYUK"), FieldType::LargeInt);
    t.addField(QStringLiteral("SAYI"), FieldType::Integer);
    t.addField(QStringLiteral("KISA"), FieldType::SmallInt);
    t.open();
    // Four characters repeated 40 times make 160, which is 320 bytes in UTF-16 and 360 in UTF-8,
    // so the length in bytes does not fit in one byte either way.
    const QString wideLong = QStringLiteral("Жш€Ğ").repeated(40);
    // One value per column, in the order the fields were added. The rows hold the lowest values,
    // the highest, ordinary ones, and nulls. The lowest integers are written as a subtraction
    // because their positive counterpart does not fit the type.
    const QVariantList rows[] = {
        {QStringLiteral("Ωmega ✓ Ğüşİ"), QDate(1, 1, 1), QTime(0, 0), QDateTime(QDate(1, 1, 1), QTime(0, 0)),
         true, QVariant::fromValue(qint64(-9223372036854775807LL - 1)), int(-2147483647 - 1), -32768},
        {wideLong, QDate(9999, 12, 31), QTime(23, 59, 59, 999),
         QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), false,
         QVariant::fromValue(qint64(9223372036854775807LL)), 2147483647, 32767},
        {QStringLiteral("Şule"), QDate(1858, 11, 17), QTime(12, 30), QDateTime(QDate(2024, 2, 29), QTime(8, 5)),
         true, QVariant::fromValue(qint64(0)), 0, 0},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const QVariantList& r : rows)
        t.appendRecord(r);
    // Takes a row index from 0, while record numbers start at 1. It moves the cursor, so an edit
    // after it must choose its row again.
    const auto check = [&](int row, const QVariantList& want) {
        t.setRecNo(row + 1);
        for (int col = 0; col < want.size(); ++col) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(row + 1).arg(col).toStdString());
            const QVariant got = t.fieldAt(col)->value();
            EXPECT_EQ(got.isNull(), want[col].isNull());
            // Null is compared first and the value only when there is one, so a null column need
            // not return an equal QVariant.
            if (!want[col].isNull()) {
                EXPECT_EQ(got, want[col]);
            }
        }
    };
    for (int row = 0; row < int(std::size(rows)); ++row)
        check(row, rows[row]);

    // Record 3 is the "Şule" row. Its text goes from four characters to one the code page lacks
    // and then to five it has, so both its length and its kind of storage demand change between
    // rows that must stay put.
    t.setRecNo(3);
    t.edit();
    t.field(QStringLiteral("METIN"))->setValue(QStringLiteral("Ω"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("METIN"))->value(), QVariant(QStringLiteral("Ω")));
    t.edit();
    t.field(QStringLiteral("METIN"))->setValue(QStringLiteral("Çağla"));
    t.post();
    EXPECT_EQ(t.field(QStringLiteral("METIN"))->value(), QVariant(QStringLiteral("Çağla")));
    // The neighbours on both sides, records 2 and 4, must still read back exactly.
    check(1, rows[1]);
    check(3, rows[3]);
}
