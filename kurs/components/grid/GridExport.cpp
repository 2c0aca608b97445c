/*
 * Exports the visible columns of a grid to an .xlsx workbook or an HTML page and opens the result.
 * Both exports check for an open data set, read the records into a GridExportTable, reserve a file
 * in the private folder, write it and hand it to a program. The table keeps each record twice, as
 * shown text for HTML and as typed cells for the spreadsheet, so the writers never touch the data
 * set. Guard objects hold the grid still and show progress during the read, and undo both when it
 * ends. The returned path is empty when no file was made.
 */
#include "kurs/components/grid/GridExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNProgress.h"
#include "kurs/components/services/MessageRoutines.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/DataSetError.h"
#include "platform/db/Field.h"
#include "platform/files/PrivateFolder.h"
#include "platform/sheet/NumberFormats.h"
#include "platform/sheet/SheetFile.h"
#include "platform/text/Cp1254.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::components {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kExportName = QStringLiteral("Liste");
// The day the time-of-day values count from in the spreadsheet.
const QDate kDayNought(1899, 12, 30);

// Used on record rows only, so the attributes in those rows must be valid without quotes, such as
// class=ALIGNRIGHT.
QString withoutQuotes(QString line)
{
    return line.remove(QLatin1Char('"'));
}

// Entities first, then every blank as a non-breaking space.
QString htmlText(const QString& text)
{
    // Escaping has to come first, or the ampersand of each non-breaking space put in below would
    // itself be escaped.
    QString out = text.toHtmlEscaped();
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return out.replace(QLatin1Char(' '), QStringLiteral("&nbsp"));
}

QString htmlCell(const QString& text, GridAlignment alignment)
{
    // Gives a blank cell some content, as browsers may leave out the borders of an empty one.
    if (text.isEmpty() || text == QLatin1String(" "))
        return QStringLiteral("<TD>&nbsp</TD>");
    QString open = QStringLiteral("<TD>");
    if (alignment == GridAlignment::Right)
        open = QStringLiteral("<TD class=ALIGNRIGHT>");
    else if (alignment == GridAlignment::Center)
        open = QStringLiteral("<TD class=ALIGNCENTER>");
    return open + htmlText(text) + QStringLiteral("</TD>");
}

QString joinedLines(const QStringList& lines, bool azeri)
{
    QString all;
    for (const QString& line : lines)
        all += (azeri ? MarkersToAzeriLetters(line) : line) + kLineEnd;
    return all;
}

GridAlignment exportAlignment(const TVNRXDBGridColumn& column)
{
    // An alignment set on the column wins; otherwise numbers go right and the rest, including a
    // column without a field, go left.
    if (column.alignmentAssigned())
        return column.Alignment();
    const platform::db::Field* field = column.Field();
    return field && platform::db::isNumericType(field->dataType()) ? GridAlignment::Right
                                                                   : GridAlignment::Left;
}

// Reads the records as the grid's user would not see them move: controls
// off and the after-scroll event detached; the row the user was on, the
// controls and the event come back even on an error.
class QuietScroll {
  public:
    // The event is copied before it is cleared, and the bookmark is taken before the reading moves
    // the cursor.
    explicit QuietScroll(platform::db::AbstractDataSet& ds)
        : m_ds(ds), m_afterScroll(ds.afterScroll), m_row(ds.bookmark())
    {
        m_ds.afterScroll = nullptr;
        m_ds.disableControls();
    }
    // The order matters: the cursor goes back while the event is still detached and the controls
    // are off, then both return, and the event is called once by hand so that its listeners catch
    // up with the restored row instead of seeing each step.
    ~QuietScroll()
    {
        // An exception leaving a destructor would end the program, so this error has to stop here.
        try {
            if (m_ds.bookmarkValid(m_row))
                m_ds.gotoBookmark(m_row);
        } catch (const platform::db::DataSetError&) {
            // The row cannot be gone back to; the grid stays where the reading ended.
        }
        m_ds.enableControls();
        m_ds.afterScroll = m_afterScroll;
        if (m_afterScroll)
            m_afterScroll(m_ds);
    }
    // A copy would restore the row and fire the event a second time.
    QuietScroll(const QuietScroll&) = delete;
    QuietScroll& operator=(const QuietScroll&) = delete;

  private:
    platform::db::AbstractDataSet& m_ds;
    platform::db::AbstractDataSet::Event m_afterScroll;
    platform::db::Bookmark m_row;
};

// The progress bar on the grid's status bar (none without one). Its Max is
// the number the list forms show in the status bar's second panel.
class ExportProgress {
  public:
    ExportProgress(QStatusBar* bar, const QString& statement) : m_bar(bar)
    {
        if (!m_bar)
            return;
        m_progress = new TVNProgress(m_bar);
        // Leaves 230 pixels free at the left and 2 at the right: on a status bar 600 wide the
        // progress runs from 230 to 598.
        m_progress->setGeometry(230, 2, m_bar->width() - 232, m_bar->height() - 2);
        m_progress->setForeColor(Qt::blue);
        m_progress->setMax(secondPanelNumber());
        m_progress->setStatement(statement);
        m_progress->show();
    }
    ~ExportProgress()
    {
        delete m_progress;
        if (m_bar)
            m_bar->clearMessage();
    }
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    void step()
    {
        if (m_progress)
            m_progress->setPosition(m_progress->Position() + 1);
        // Runs the waiting events after each record so that the bar is repainted during the read;
        // this happens without a bar as well.
        QCoreApplication::processEvents();
    }

  private:
    int secondPanelNumber() const
    {
        const QList<QLabel*> panels = m_bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        // The labels come in the order they became children of the bar. A second label reading 125
        // gives a maximum of 125; a missing one, or one that is not a plain whole number, gives 0.
        return panels.size() > 1 ? panels.at(1)->text().trimmed().toInt() : 0;
    }

    QStatusBar* m_bar;
    TVNProgress* m_progress = nullptr;
};

bool canExport(TVNRXDBGrid& grid)
{
    const platform::db::AbstractDataSet* ds = grid.dataSet();
    return ds && ds->isActive();
}

// The progress bar lives just as long as the read and is gone before the file is written.
GridExportTable readWithProgress(TVNRXDBGrid& grid, const QString& statement)
{
    ExportProgress progress(grid.StatusBar(), statement);
    return gridExportTable(grid, [&progress] { progress.step(); });
}

void tell(const QString& text)
{
    ShowInfoMessage(text, {}, {});
}

// A new file of the export in the program's private folder; told and empty
// when none can be made.
QString newExportFile(const QString& tempFolder, const QString& extension)
{
    // When no private folder comes back, the message below names the folder the caller gave.
    const QString folder = platform::files::privateFolder(tempFolder);
    const QString path = platform::files::reserveNewFile(folder, kExportName, extension);
    if (path.isEmpty())
        tell(QStringLiteral("Dosya yazılamadı: \"%1\" klasörüne yazılamıyor.")
                 .arg(QDir::toNativeSeparators(folder.isEmpty() ? tempFolder : folder)));
    return path;
}

QString notOpenedText(const QString& path)
{
    // The private folder goes with the program, so the user is told to keep a copy.
    return QStringLiteral("Dosyayı açacak bir program bulunamadı. Dosya şuraya kaydedildi:\n%1\n"
                          "Program kapanınca bu klasör silinir; dosyayı saklamak için başka bir yere kopyalayınız.")
        .arg(QDir::toNativeSeparators(path));
}

// Such fields go out as the text seen on the screen, since their raw value can differ from what
// the grid shows.
bool isTextShownByItsOwnRule(const platform::db::Field& field)
{
    return field.onGetText || (field.dataType() == platform::db::FieldType::Boolean);
}

QString defaultFind(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

QString programInFolder(const QString& folder)
{
    // QDir reads an empty path as the current folder, so without this test a program lying there
    // could be picked by chance.
    if (folder.isEmpty())
        return {};
    for (const QString& name : {QStringLiteral("scalc.exe"), QStringLiteral("scalc")}) {
        const QFileInfo program(QDir(folder).filePath(name));
        if (program.isFile() && program.isExecutable())
            return program.absoluteFilePath();
    }
    return {};
}

} // namespace

platform::sheet::Cell exportCell(const platform::db::Field& field)
{
    using platform::db::FieldType;
    using platform::sheet::Cell;
    // Comes before the null test because a text rule may show something for a null field too.
    if (isTextShownByItsOwnRule(field)) {
        const QString text = field.displayText();
        return text.isEmpty() ? Cell{} : Cell::fromText(text);
    }
    if (field.isNull())
        return {};
    switch (field.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Float:
        return Cell::fromNumber(field.asFloat());
    case FieldType::Date:
        // Midnight adds no part of a day, so the cell stands for a whole day number.
        return Cell::fromDate(QDateTime(field.asDate(), QTime(0, 0)));
    case FieldType::Time:
        // Spreadsheets count days from this date, so 09:30 is 0 days plus 34200 / 86400, about
        // 0.396, and can be reckoned with as a time.
        return Cell::fromDate(QDateTime(kDayNought, field.asTime()));
    case FieldType::DateTime:
        return Cell::fromDate(field.asDateTime());
    case FieldType::Blob:
        return Cell::fromText(field.displayText());
    default:
        return Cell::fromText(field.asString());
    }
}

// Has to follow exportCell(): a type that gives a number or date cell there gets its format here,
// and the ones that give text get none.
QString exportFormatCode(const platform::db::Field& field)
{
    using platform::db::FieldType;
    if (isTextShownByItsOwnRule(field))
        return {};
    switch (field.dataType()) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::AutoInc:
    case FieldType::Float:
        return platform::sheet::numberFormatCode(field.displayFormat());
    case FieldType::Time:
        // Without a format of its own the cell could show the bare day fraction, so times fall
        // back to hours, minutes and seconds.
        return field.displayFormat().isEmpty() ? QStringLiteral("hh:mm:ss")
                                               : platform::sheet::dateFormatCode(field.displayFormat());
    case FieldType::Date:
    case FieldType::DateTime:
        return platform::sheet::dateFormatCode(field.displayFormat());
    default:
        return {};
    }
}

platform::sheet::Workbook gridWorkbook(const GridExportTable& table, bool azeri)
{
    using platform::sheet::Cell;
    using platform::sheet::CellKind;
    // Applied to titles and text cells; numbers and dates hold no letters to change.
    const auto letters = [azeri](const QString& text) { return azeri ? MarkersToAzeriLetters(text) : text; };
    platform::sheet::Sheet sheet(kExportName);
    for (int c = 0; c < int(table.columns.size()); ++c) {
        // Sheet rows and columns count from 1 and row 1 holds the titles, so record 0 lands in row
        // 2.
        sheet.setCell(1, c + 1, Cell::fromText(letters(table.columns.at(c).title)));
        sheet.styleForChange(1, c + 1).bold = true;
        sheet.setColumnAutoWidth(c + 1);
    }
    for (int r = 0; r < int(table.values.size()); ++r) {
        const QList<Cell>& row = table.values.at(r);
        // Both limits are tested, so a row longer than the column list loses its surplus instead
        // of reading past the end.
        for (int c = 0; c < int(row.size()) && c < int(table.columns.size()); ++c) {
            Cell cell = row.at(c);
            if (cell.kind == CellKind::Empty)
                continue;
            if (cell.kind == CellKind::Text)
                cell.text = letters(cell.text);
            sheet.setCell(r + 2, c + 1, cell);
            const QString& format = table.columns.at(c).formatCode;
            if (!format.isEmpty() && cell.kind != CellKind::Text)
                sheet.styleForChange(r + 2, c + 1).numberFormat = format;
        }
    }
    platform::sheet::Workbook book;
    book.sheets.push_back(sheet);
    return book;
}

// The charset named here must match the bytes that gridHtmlFileBytes() makes, so that function
// passes its own flag on.
QStringList gridHtmlLines(const GridExportTable& table, bool unicode)
{
    QStringList lines{
        QStringLiteral("<HTML>"),
        unicode ? QStringLiteral("<meta charset=\"utf-8\">")
                : QStringLiteral("<meta charset=\"windows-1254\">"),
        QStringLiteral("<STYLE TYPE=\"TEXT/CSS\"> TD {HEIGHT:12PX;FONT-FAMILY:TAHOMA;FONT-SIZE:12PX;"
                       "BORDER-RIGHT:#000000 1px Solid;BORDER-BOTTOM:#000000 1px Solid}  .ALIGNRIGHT "
                       "{TEXT-ALIGN : RIGHT} .ALIGNCENTER {TEXT-ALIGN:CENTER} </STYLE>"),
        QStringLiteral("<title>Rapor</title>"),
        QStringLiteral("<BODY>"),
        QStringLiteral("<TABLE BORDER= \"0\" CELLSPACING=\"0\" CELLPADDING=\"3\" style=\"BORDER-LEFT:#000000 "
                       "1px Solid;BORDER-TOP:#000000 1px Solid\">")};
    QString header = QStringLiteral("<TR style=\"BACKGROUND=silver; color:black\">");
    for (const GridExportColumn& column : table.columns)
        header += QStringLiteral("<TD><strong>") + htmlText(column.title) + QStringLiteral("</strong></TD>");
    lines.append(header + QStringLiteral("</TR>"));
    for (const QStringList& row : table.rows) {
        QString line = QStringLiteral("<TR>");
        for (qsizetype c = 0; c < row.size() && c < table.columns.size(); ++c)
            line += htmlCell(row.at(c), table.columns.at(c).alignment);
        lines.append(withoutQuotes(line) + QStringLiteral("</TR>"));
    }
    lines.append(QStringLiteral("</TABLE> </BODY> </HTML>"));
    return lines;
}

// Azeri letters such as ə have no place in Windows-1254, so that case is written as UTF-8; other
// text goes out in the Turkish code page.
QByteArray gridHtmlFileBytes(const GridExportTable& table, bool azeri)
{
    const QString text = joinedLines(gridHtmlLines(table, azeri), azeri);
    return azeri ? text.toUtf8() : platform::text::toCp1254(text);
}

// Tries Calc in the given folder, then localc, libreoffice and soffice found by name, and last the
// system's own program for the file type. The first one found settles it: the result of starting
// it is returned and no later one is tried.
bool openInSpreadsheet(const QString& path, const QString& programFolder, const ProgramFinder& findProgram,
                       std::function<void()> failed)
{
    // An empty finder means the normal search for executables along the PATH.
    const ProgramFinder find = findProgram ? findProgram : ProgramFinder(defaultFind);
    const QString native = QDir::toNativeSeparators(path);
    if (const QString scalc = programInFolder(programFolder); !scalc.isEmpty())
        return platform::ui::fileOpener().open(scalc, {native});
    if (const QString localc = find(QStringLiteral("localc")); !localc.isEmpty())
        return platform::ui::fileOpener().open(localc, {native});
    for (const QString& office : {QStringLiteral("libreoffice"), QStringLiteral("soffice")}) {
        // These two start the whole office suite, so --calc picks the spreadsheet; scalc and
        // localc are that already.
        if (const QString program = find(office); !program.isEmpty())
            return platform::ui::fileOpener().open(program, {QStringLiteral("--calc"), native});
    }
    // Here a failure is left to the callback and the result is true, while the branches above
    // return the result and leave the callback unused; a caller has to handle both ways.
    platform::ui::fileOpener().openDocument(path, std::move(failed));
    return true;
}

// The lists of the table run side by side: entry c of a text row or a value row belongs to column
// c. Without an open data set just the columns come back.
GridExportTable gridExportTable(TVNRXDBGrid& grid, const std::function<void()>& afterRecord)
{
    GridExportTable table;
    // Borrowed pointers that are used again for each record, so the grid's columns must not be
    // rebuilt during the read.
    QList<const TVNRXDBGridColumn*> visible;
    const QStringList titles = grid.ColumnTitles();
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TVNRXDBGridColumn* column = grid.Columns()[i];
        if (!column->Visible())
            continue;
        visible.append(column);
        const platform::db::Field* field = column->Field();
        // Titles are looked up by the grid's own column number, hidden ones included: with column
        // 1 hidden, the second exported column takes title 2.
        table.columns.append(
            {titles.value(i), exportAlignment(*column), field ? exportFormatCode(*field) : QString()});
    }
    platform::db::AbstractDataSet* ds = grid.dataSet();
    if (!ds || !ds->isActive())
        return table;
    QuietScroll quiet(*ds);
    for (ds->first(); !ds->eof(); ds->next()) {
        QStringList row;
        QList<platform::sheet::Cell> values;
        for (const TVNRXDBGridColumn* column : visible) {
            const platform::db::Field* field = column->Field();
            // A column without a field still gets an entry, or the later ones would slide under
            // the wrong titles.
            row.append(field ? field->displayText() : QString());
            values.append(field ? exportCell(*field) : platform::sheet::Cell{});
        }
        table.rows.append(row);
        table.values.append(values);
        if (afterRecord)
            afterRecord();
    }
    return table;
}

QString ExportGridToExcel(TVNRXDBGrid& grid, const QString& tempFolder, int mode,
                          const QString& programFolder)
{
    if (!canExport(grid))
        return {};
    const GridExportTable table = readWithProgress(grid, QStringLiteral("Excel e Aktarılıyor... "));
    // The file is reserved after the read, so an error while reading leaves no empty file behind.
    const QString path = newExportFile(tempFolder, QStringLiteral(".xlsx"));
    if (path.isEmpty())
        return {};
    try {
        platform::sheet::writeXlsx(gridWorkbook(table, grid.Azerice()), path);
    } catch (const platform::sheet::SheetError& error) {
        // The reserved name may already stand on the disk, so a failed write clears it away.
        QFile::remove(path);
        tell(error.message());
        return {};
    }
    // Holds the path by value, because the opener may call it after this function has returned.
    const auto notOpened = [path] { tell(notOpenedText(path)); };
    // The program folder counts only in mode 3; in other modes the search starts with localc.
    if (!openInSpreadsheet(path, mode == 3 ? programFolder : QString(), {}, notOpened))
        notOpened();
    return path;
}

QString ExportGridToHtml(TVNRXDBGrid& grid, const QString& tempFolder)
{
    if (!canExport(grid))
        return {};
    const GridExportTable table = readWithProgress(grid, QStringLiteral("HTML e Aktarılıyor... "));
    const QString path = newExportFile(tempFolder, QStringLiteral(".html"));
    if (path.isEmpty())
        return {};
    // QSaveFile writes aside and puts the data in place at commit(), so a half-written page does
    // not appear under the path.
    QSaveFile file(path);
    const QByteArray bytes = gridHtmlFileBytes(table, grid.Azerice());
    // The steps run left to right and stop at the first failure; a short write counts as one, and
    // commit() is then not reached.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QFile::remove(path);
        tell(QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    // The path is returned even if no program opens the page, since the file is there and the
    // message says where.
    platform::ui::fileOpener().openDocument(path, [path] { tell(notOpenedText(path)); });
    return path;
}

} // namespace kurs::components
