/*
 * Checks the conventions that sheet code relies on: cell names read into 1-based row and column,
 * ranges held as first row, first column, last row, last column, and dates turned into day counts
 * with the time as a fraction. The model tests start from an empty Sheet and change it step by
 * step, so later expectations depend on the earlier calls. The date tests convert in both
 * directions, because calendar day and clock time must survive the trip.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sheet/tests/LocalZone.h"
#include "platform/sheet/Workbook.h"

namespace platform::sheet {
namespace {

struct CellNameCase {
    const char* name;
    int row; // 0: not a cell name
    int column;
};

TEST(CellNames, ReadRowAndColumn)
{
    // XFD is 24 * 676 + 6 * 26 + 4 = 16384, the last column, so XFE1 and A1048577 each lie one
    // step past an edge. Lower case and $ signs are accepted.
    const CellNameCase cases[] = {
        {"A1", 1, 1},    {"b12", 12, 2}, {"AA3", 3, 27}, {"$C$4", 4, 3}, {"XFD1048576", 1048576, 16384},
        {"", 0, 0},      {"1A", 0, 0},   {"A0", 0, 0},   {"XFE1", 0, 0}, {"A1048577", 0, 0},
        {"A1:B2", 0, 0},
    };
    for (const auto& c : cases) {
        const auto parsed = parseCellName(QString::fromLatin1(c.name));
        if (c.row == 0) {
            EXPECT_FALSE(parsed) << c.name;
        } else {
            // ASSERT leaves the test here on failure, because the next lines dereference parsed.
            ASSERT_TRUE(parsed) << c.name;
            EXPECT_EQ(parsed->first, c.row) << c.name;
            EXPECT_EQ(parsed->second, c.column) << c.name;
        }
    }
}

TEST(CellNames, ColumnLettersAndRanges)
{
    EXPECT_EQ(columnName(1), "A");
    EXPECT_EQ(columnName(26), "Z");
    EXPECT_EQ(columnName(27), "AA");
    EXPECT_EQ(columnName(16384), "XFD");
    // Corners given bottom right first still come out top left first, and a single cell is a range
    // of one.
    EXPECT_EQ(parseRangeName("C3:A1"), (CellRange{1, 1, 3, 3}));
    EXPECT_EQ(parseRangeName("B2"), (CellRange{2, 2, 2, 2}));
    EXPECT_FALSE(parseRangeName("A1:B2:C3"));
}

TEST(SheetModel, UsedRangeSpansFilledCellsOnly)
{
    Sheet sheet;
    EXPECT_FALSE(sheet.usedRange());
    sheet.setCell(10, 3, Cell::fromNumber(1));
    sheet.setCell(5, 2, Cell::fromText("x"));
    sheet.styleForChange(20, 8).bold = true; // formatting alone is not use
    EXPECT_EQ(sheet.usedRange(), (CellRange{5, 2, 10, 3}));
    // Writing an empty cell takes B5 out of use again, so the range shrinks to C10 alone.
    sheet.setCell(5, 2, Cell{});
    EXPECT_EQ(sheet.usedRange(), (CellRange{10, 3, 10, 3}));
}

TEST(SheetModel, CellOutsideTheSheetIsRefused)
{
    Sheet sheet;
    EXPECT_THROW(sheet.cell(0, 1), SheetError);
    EXPECT_THROW(sheet.setCell(1, kMaxColumns + 1, Cell::fromNumber(1)), SheetError);
}

TEST(SheetModel, MergesReplaceOverlapsAndToggle)
{
    Sheet sheet;
    sheet.merge({1, 1, 1, 3});
    sheet.merge({2, 1, 2, 2});
    sheet.merge({1, 2, 2, 2}); // overlaps both
    EXPECT_EQ(sheet.merges(), (QList<CellRange>{{1, 2, 2, 2}}));
    // A range equal to an existing merge is removed; the next one, in row 4, matches none and is
    // added.
    sheet.toggleMerge({1, 2, 2, 2});
    EXPECT_TRUE(sheet.merges().isEmpty());
    sheet.toggleMerge({4, 1, 4, 2});
    EXPECT_EQ(sheet.merges().size(), 1);
}

TEST(SerialDates, DayCountFrom1899)
{
    // Day 0 is 30 December 1899: 2 days to 1 January, then 31 and 28 make 61.
    EXPECT_DOUBLE_EQ(dateToSerial(QDateTime(QDate(1900, 3, 1), QTime(0, 0))), 61.0);
    EXPECT_DOUBLE_EQ(dateToSerial(QDateTime(QDate(2000, 1, 1), QTime(12, 0))), 36526.5);
    EXPECT_EQ(serialToDate(36526.75), QDateTime(QDate(2000, 1, 1), QTime(18, 0)));
}

// Istanbul's offset in 1899 (+01:56:56) is not today's (+03:00): a day count
// measured as elapsed local time would be hours off there.
constexpr char kIstanbul[] = "Europe/Istanbul";

// Compares as text, so that the day and clock reading are tested and a failure prints them
// readably.
std::string shown(const QDateTime& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
}

TEST(SerialDates, SameCalendarDayAndClockInAnotherZone)
{
    if (!testing::LocalZone::available(kIstanbul))
        GTEST_SKIP() << "no time zone data";
    const testing::LocalZone istanbul(kIstanbul);
    const struct {
        QDateTime date;
        double serial;
    } cases[] = {
        {QDateTime(QDate(2026, 1, 15), QTime(0, 0)), 46037.0},
        {QDateTime(QDate(2026, 1, 15), QTime(18, 0)), 46037.75},
        {QDateTime(QDate(2026, 1, 15), QTime(23, 59, 59)), 46037.0 + 86399.0 / 86400.0},
        {QDateTime(QDate(1900, 3, 1), QTime(6, 0)), 61.25},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 29), QTime(12, 0)), -0.5},
    };
    // Serials before day 0 run on evenly: noon on 29 December 1899 is half a day before zero,
    // hence -0.5.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(dateToSerial(c.date), c.serial) << shown(c.date);
        EXPECT_EQ(shown(serialToDate(c.serial)), shown(c.date)) << c.serial;
    }
    // Float noise a hair before midnight is the next day, not 24:00 of this one.
    EXPECT_EQ(shown(serialToDate(46037.9999999)), "2026-01-16 00:00:00.000");
}

} // namespace
} // namespace platform::sheet
