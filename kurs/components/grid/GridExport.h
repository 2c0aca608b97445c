#pragma once
// The grid's exports: a tab-separated text file for the spreadsheet program
// and an HTML table for the browser. The file contents are built by plain
// functions from the visible columns and their display texts; the grid part
// reads the records with a progress bar on the grid's status bar.
#include <functional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/components/grid/GridLayout.h"

namespace kurs::components {

class TVNRXDBGrid;

struct GridExportColumn {
    QString title;
    GridAlignment alignment = GridAlignment::Left;
};

// The visible columns and, per record, one display text per column.
struct GridExportTable {
    QList<GridExportColumn> columns;
    QList<QStringList> rows;
};

// Header line of the titles, then one line per record, cells joined by a tab;
// a line break inside a cell becomes one blank and double quotes are dropped.
QStringList gridTextLines(const GridExportTable& table);
// The HTML table, one line per record; `unicode` picks the declared charset.
QStringList gridHtmlLines(const GridExportTable& table, bool unicode);

// Each line ends with CR LF. ANSI: code page 1254. Azeri: the markers become
// Azeri letters and the text is Unicode (UTF-16LE with BOM for the text file,
// UTF-8 for the HTML file, which the browser reads by its declared charset).
QByteArray gridTextFileBytes(const GridExportTable& table, bool azeri);
QByteArray gridHtmlFileBytes(const GridExportTable& table, bool azeri);

// Writes `base` + n + `extension` for the smallest n from 1 whose file does
// not exist yet and can be created. An existing file (perhaps still open in
// the spreadsheet program) is never rewritten. The path written, or empty.
QString writeNumberedFile(const QString& base, const QString& extension, const QByteArray& bytes);

// Full path of a program by its name, empty when not installed.
using ProgramFinder = std::function<QString(const QString& name)>;
// Opens the file in LibreOffice Calc when installed (first the "scalc" of
// `programFolder` when given), else with the desktop's opener; always as an
// argument list through platform::ui::fileOpener().
bool openInSpreadsheet(const QString& path, const QString& programFolder = {},
                       const ProgramFinder& findProgram = {});

// The grid's visible columns and every record's display texts, first to
// last, with the data set's after-scroll event detached and its controls
// disabled meanwhile; `afterRecord` runs after each record.
GridExportTable gridExportTable(TVNRXDBGrid& grid, const std::function<void()>& afterRecord = {});

// Writes the numbered text file of the grid and opens it in the spreadsheet
// program (mode 3: the program of `programFolder` first). Nothing without an
// open data set. Returns the file written, or empty.
QString ExportGridToExcel(TVNRXDBGrid& grid, const QString& basePath, int mode,
                          const QString& programFolder = {});
// Writes `basePath`.html and opens it in the browser. Returns the file, or empty.
QString ExportGridToHtml(TVNRXDBGrid& grid, const QString& basePath);

} // namespace kurs::components
