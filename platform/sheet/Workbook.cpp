/*
 * Implements the in-memory workbook: making cells, turning dates into serial day numbers and back,
 * reading and writing cell names, and keeping each sheet's values, styles, merges and sizes. Cells
 * and styles sit in separate sparse maps keyed by row, then column, so clearing a value leaves its
 * style. Changes at an address go through checkCellAddress first, which keeps the keys within the
 * sheet limits.
 */
#include "platform/sheet/Workbook.h"

#include <cmath>
#include <QRegularExpression>

namespace platform::sheet {

namespace {

// Day 0 of the serial count. Serials are calendar days with no time zone, so
// they are counted on the calendar, never as elapsed time between local times
// (the local offset of 1899 is not today's).
QDate serialOrigin()
{
    return QDate(1899, 12, 30);
}

constexpr qint64 kMsPerDay = 24LL * 60 * 60 * 1000;
constexpr qint64 kSecondsPerDay = 24LL * 60 * 60;

const Cell& emptyCell()
{
    static const Cell empty;
    return empty;
}

} // namespace

Cell Cell::fromNumber(double value)
{
    Cell c;
    c.kind = CellKind::Number;
    c.number = value;
    return c;
}

Cell Cell::fromText(const QString& value)
{
    Cell c;
    c.kind = CellKind::Text;
    c.text = value;
    return c;
}

Cell Cell::fromDate(const QDateTime& value)
{
    Cell c;
    c.kind = CellKind::Date;
    c.date = value;
    return c;
}

Cell Cell::fromBoolean(bool value)
{
    Cell c;
    c.kind = CellKind::Boolean;
    c.number = value ? 1 : 0;
    return c;
}

std::optional<double> Cell::numeric() const
{
    switch (kind) {
    case CellKind::Number:
        return number;
    case CellKind::Date:
        return dateToSerial(date);
    default:
        return std::nullopt;
    }
}

double dateToSerial(const QDateTime& date)
{
    // Noon on 1900-01-01 gives 2 days plus 43200000 / 86400000, so 2.5.
    const qint64 days = serialOrigin().daysTo(date.date());
    return double(days) + double(date.time().msecsSinceStartOfDay()) / double(kMsPerDay);
}

QDateTime serialToDate(double serial)
{
    // Rounded to the second: stored times carry float noise, and 23:59:59.7
    // is the next day's midnight.
    const qint64 seconds = qint64(std::llround(serial * double(kSecondsPerDay)));
    // Integer division cuts toward zero, so negative values are rounded down by hand to keep the
    // second of the day in 0 to 86399. For -1 second the day is -1 and the second 86399, which is
    // 23:59:59 on 1899-12-29.
    const qint64 days =
        seconds >= 0 ? seconds / kSecondsPerDay : -((-seconds + kSecondsPerDay - 1) / kSecondsPerDay);
    const int secondOfDay = int(seconds - days * kSecondsPerDay);
    return QDateTime(serialOrigin().addDays(days), QTime(0, 0).addSecs(secondOfDay));
}

bool CellRange::overlaps(const CellRange& other) const
{
    return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn &&
           other.firstColumn <= lastColumn;
}

std::optional<std::pair<int, int>> parseCellName(const QString& name)
{
    // Dollar signs are accepted and dropped. Seven digits fit an int, and three letters reach past
    // the last column, so the limits are still tested below.
    static const QRegularExpression pattern(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const auto match = pattern.match(name.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    int column = 0;
    // Base 26 with digits 1 to 26 and no zero: "AA" is 1 * 26 + 1 = 27, and "XFD" comes to 16384.
    for (const QChar letter : match.captured(1).toUpper())
        column = column * 26 + (letter.unicode() - 'A' + 1);
    const int row = match.captured(2).toInt();
    if (row < 1 || row > kMaxRows || column > kMaxColumns)
        return std::nullopt;
    return std::make_pair(row, column);
}

std::optional<CellRange> parseRangeName(const QString& name)
{
    const QStringList corners = name.split(QLatin1Char(':'));
    if (corners.size() > 2)
        return std::nullopt;
    const auto first = parseCellName(corners.first());
    const auto last = parseCellName(corners.last());
    if (!first || !last)
        return std::nullopt;
    // Corners may come in any order: "C1:A3" gives rows 1 to 3 and columns 1 to 3. A single name
    // is both corners.
    return CellRange{std::min(first->first, last->first), std::min(first->second, last->second),
                     std::max(first->first, last->first), std::max(first->second, last->second)};
}

QString columnName(int column)
{
    QString name;
    // The 1 is taken off because there is no zero letter. For 28, 27 % 26 = 1 gives B, then 27 /
    // 26 = 1 gives A: "AB".
    for (int c = column; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

void checkCellAddress(int row, int column)
{
    if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw SheetError(QStringLiteral("Geçersiz hücre adresi: sütun %1, satır %2").arg(column).arg(row));
}

const Cell& Sheet::cell(int row, int column) const
{
    checkCellAddress(row, column);
    const auto found = m_cells.find({row, column});
    return found == m_cells.end() ? emptyCell() : found->second;
}

void Sheet::setCell(int row, int column, const Cell& value)
{
    checkCellAddress(row, column);
    // Empty cells are never stored, which usedRange relies on.
    if (value.isEmpty())
        m_cells.erase({row, column});
    else
        m_cells[{row, column}] = value;
}

CellStyle Sheet::style(int row, int column) const
{
    const auto found = m_styles.find({row, column});
    return found == m_styles.end() ? CellStyle{} : found->second;
}

CellStyle& Sheet::styleForChange(int row, int column)
{
    checkCellAddress(row, column);
    // Creates a default style when there is none yet. The reference stays good while others are
    // added, since map nodes do not move.
    return m_styles[{row, column}];
}

std::optional<CellRange> Sheet::usedRange() const
{
    if (m_cells.empty())
        return std::nullopt;
    // The map is sorted by row first, so its two ends give the rows. The columns start inverted
    // and are widened to fit over all cells.
    CellRange range{m_cells.begin()->first.first, kMaxColumns, m_cells.rbegin()->first.first, 1};
    for (const auto& [address, value] : m_cells) {
        range.firstColumn = std::min(range.firstColumn, address.second);
        range.lastColumn = std::max(range.lastColumn, address.second);
    }
    return range;
}

void Sheet::merge(const CellRange& range)
{
    checkCellAddress(range.firstRow, range.firstColumn);
    checkCellAddress(range.lastRow, range.lastColumn);
    // Dropping the overlapped ranges first keeps the list free of overlaps.
    m_merges.removeIf([&](const CellRange& merged) { return merged.overlaps(range); });
    m_merges.append(range);
}

void Sheet::toggleMerge(const CellRange& range)
{
    if (m_merges.removeAll(range) == 0)
        merge(range);
}

void Sheet::setColumnWidth(int column, double width)
{
    checkCellAddress(1, column);
    m_columnWidths[column] = width;
    // A column has either a fixed width or an automatic one; the last call wins.
    m_autoWidth.erase(column);
}

void Sheet::setColumnAutoWidth(int column)
{
    checkCellAddress(1, column);
    m_autoWidth[column] = true;
    m_columnWidths.erase(column);
}

void Sheet::setRowHeight(int row, double height)
{
    checkCellAddress(row, 1);
    m_rowHeights[row] = height;
}

int Workbook::sheetIndex(const QString& name) const
{
    // Two passes, so an exact match later in the list beats an earlier one that differs in case.
    for (int i = 0; i < int(sheets.size()); ++i)
        if (sheets[i].name() == name)
            return i;
    for (int i = 0; i < int(sheets.size()); ++i)
        if (sheets[i].name().compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace platform::sheet
