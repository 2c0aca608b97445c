#pragma once
// A spreadsheet held in memory: sheets of cells addressed by row and column
// (both counted from 1), each cell empty, a number, a text, a date or a
// truth value, with the formatting a writer can apply to it, merged ranges,
// column widths and row heights. The readers fill it from a file and the
// writer saves it; nothing here touches a file.
#include <map>
#include <optional>
#include <QDateTime>
#include <QList>
#include <QString>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::sheet {

// A file that cannot be read or written, or a request the workbook cannot
// answer. The text is meant for the user.
class SheetError : public std::runtime_error {
  public:
    explicit SheetError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The largest sheet the formats allow.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

enum class CellKind { Empty, Number, Text, Date, Boolean };

struct Cell {
    CellKind kind = CellKind::Empty;
    double number = 0; // Number; Boolean as 1 or 0
    QString text;      // Text
    QDateTime date;    // Date (local time, no zone)

    static Cell fromNumber(double value);
    static Cell fromText(const QString& value);
    static Cell fromDate(const QDateTime& value);
    static Cell fromBoolean(bool value);

    bool isEmpty() const { return kind == CellKind::Empty; }
    // The number the spreadsheet keeps for the cell: a number, or a date as
    // its day count; nothing for texts, truth values and empty cells.
    std::optional<double> numeric() const;
};

// Day count of the spreadsheets (1899-12-30 is day 0, the time of day the
// fraction) and back.
double dateToSerial(const QDateTime& date);
QDateTime serialToDate(double serial);

enum class HorizontalAlignment { Left, Center, Right };

// Formatting asked for a cell; what is not set is left as the program's default.
struct CellStyle {
    QString numberFormat;
    std::optional<double> fontSize;
    QString fontName;
    std::optional<quint32> fontColor; // 0xRRGGBB
    std::optional<quint32> backColor; // 0xRRGGBB
    std::optional<HorizontalAlignment> alignment;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;

    bool operator==(const CellStyle&) const = default;
};

// A rectangle of cells, corners included, counted from 1.
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    bool operator==(const CellRange&) const = default;
    bool overlaps(const CellRange& other) const;
};

// A cell name such as "B12" (letters in either case) as row and column;
// nothing when it is not one.
std::optional<std::pair<int, int>> parseCellName(const QString& name);
// "A1:C3" or a single cell name; nothing when it is not a range.
std::optional<CellRange> parseRangeName(const QString& name);
// "A", "Z", "AA" ... for a column counted from 1.
QString columnName(int column);

class Sheet {
  public:
    explicit Sheet(const QString& name = {}) : m_name(name) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // An empty cell where nothing was written. A row or column outside the
    // sheet raises SheetError.
    const Cell& cell(int row, int column) const;
    // An empty cell removes the value but keeps the formatting.
    void setCell(int row, int column, const Cell& value);
    const std::map<std::pair<int, int>, Cell>& cells() const { return m_cells; }

    CellStyle style(int row, int column) const;
    CellStyle& styleForChange(int row, int column);
    const std::map<std::pair<int, int>, CellStyle>& styles() const { return m_styles; }

    // The smallest rectangle holding every non-empty cell; nothing for an empty sheet.
    std::optional<CellRange> usedRange() const;

    // Merges the range; a range that overlaps one merged before replaces it.
    void merge(const CellRange& range);
    // Merges the range, or splits it again when exactly this range is merged.
    void toggleMerge(const CellRange& range);
    const QList<CellRange>& merges() const { return m_merges; }

    // Width in characters of the default font.
    void setColumnWidth(int column, double width);
    // The column is made as wide as its longest text when saved.
    void setColumnAutoWidth(int column);
    const std::map<int, double>& columnWidths() const { return m_columnWidths; }
    const std::map<int, bool>& autoWidthColumns() const { return m_autoWidth; }
    // Height in points.
    void setRowHeight(int row, double height);
    const std::map<int, double>& rowHeights() const { return m_rowHeights; }

  private:
    QString m_name;
    std::map<std::pair<int, int>, Cell> m_cells; // (row, column)
    std::map<std::pair<int, int>, CellStyle> m_styles;
    QList<CellRange> m_merges;
    std::map<int, double> m_columnWidths;
    std::map<int, bool> m_autoWidth;
    std::map<int, double> m_rowHeights;
};

// Raises SheetError when the row or column lies outside a sheet.
void checkCellAddress(int row, int column);

struct Workbook {
    std::vector<Sheet> sheets;
    int activeSheet = 0; // index of the sheet shown when the file opens

    // Index of the sheet of that name (exact, then without regard to case); -1 when none.
    int sheetIndex(const QString& name) const;
};

} // namespace platform::sheet
