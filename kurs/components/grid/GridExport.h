#pragma once
// The grid's exports: a spreadsheet (.xlsx) for the spreadsheet program and
// an HTML table for the browser. The file contents are built by plain
// functions from the visible columns, their values and display texts; the
// grid part reads the records with a progress bar on the grid's status bar.
// The files hold personal data: they go to the program's private folder
// (platform/files/PrivateFolder.h), removed when the program ends.
#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/components/grid/GridLayout.h"
#include "platform/sheet/Workbook.h"

namespace platform::db {
class Field;
}

namespace kurs::components {

class TVNRXDBGrid;

struct GridExportColumn {
    QString title;
    GridAlignment alignment = GridAlignment::Left;
    // The spreadsheet's format code of the column's numbers or dates (from
    // the field's display format); empty: the spreadsheet's own.
    QString formatCode = {};
};

// The visible columns and, per record, one display text (HTML) and one
// value (spreadsheet) per column.
struct GridExportTable {
    QList<GridExportColumn> columns;
    QList<QStringList> rows;
    QList<QList<platform::sheet::Cell>> values;
};

// The value of a field on the current row as the spreadsheet keeps it:
// numbers as numbers, dates and times as dates, texts as they are (leading
// zeros kept); a value the grid shows through its own text (display values,
// a text handler) as that text; null as an empty cell.
platform::sheet::Cell exportCell(const platform::db::Field& field);
// The format code of the field's display format (numbers, dates, times).
QString exportFormatCode(const platform::db::Field& field);

// The sheet "Liste": the titles in bold in row 1, then one row per record;
// numbers and dates with their column's format, texts as text. Azeri: the
// markers become Azeri letters.
platform::sheet::Workbook gridWorkbook(const GridExportTable& table, bool azeri);
// The HTML table, one line per record; `unicode` picks the declared charset.
QStringList gridHtmlLines(const GridExportTable& table, bool unicode);

// Each line ends with CR LF. ANSI: code page 1254. Azeri: the markers become
// Azeri letters and the text is UTF-8, which the browser reads by its declared charset.
QByteArray gridHtmlFileBytes(const GridExportTable& table, bool azeri);

// Full path of a program by its name, empty when not installed.
using ProgramFinder = std::function<QString(const QString& name)>;
// Opens the file in LibreOffice Calc when installed (first the "scalc" of
// `programFolder` when given), else with the desktop's opener; always as an
// argument list through platform::ui::fileOpener(). False when the program
// could not be started; `failed` runs when the desktop's opener fails, also later.
bool openInSpreadsheet(const QString& path, const QString& programFolder = {},
                       const ProgramFinder& findProgram = {}, std::function<void()> failed = {});

// The grid's visible columns and every record's display texts and values,
// first to last, with the data set's after-scroll event detached and its
// controls disabled meanwhile; the data set ends on the row it was on.
// `afterRecord` runs after each record.
GridExportTable gridExportTable(TVNRXDBGrid& grid, const std::function<void()>& afterRecord = {});

// Writes the grid as "Liste.xlsx" (" (2)" and on when that is still open)
// in the program's private folder under `tempFolder` and opens it in the
// spreadsheet program (mode 3: the program of `programFolder` first). Nothing
// without an open data set; a file that cannot be written is told. Returns
// the file written, or empty.
QString ExportGridToExcel(TVNRXDBGrid& grid, const QString& tempFolder, int mode,
                          const QString& programFolder = {});
// Writes "Liste.html" there and opens it in the browser; when no program
// takes it, tells where the file is. Returns the file, or empty.
QString ExportGridToHtml(TVNRXDBGrid& grid, const QString& tempFolder);

} // namespace kurs::components
