#include "kurs/components/grid/GridExport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStringEncoder>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNProgress.h"
#include "kurs/components/services/MessageRoutines.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Cp1254.h"
#include "platform/uicore/FileOpener.h"

namespace kurs::components {
namespace {

const QChar kTab = QLatin1Char('\t');
const QString kLineEnd = QStringLiteral("\r\n");

// A line break (CR LF, or a lone CR or LF) becomes one blank so that the
// record stays on one line.
QString textCell(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return out.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString withoutQuotes(QString line)
{
    return line.remove(QLatin1Char('"'));
}

// Entities first, then every blank as a non-breaking space.
QString htmlText(const QString& text)
{
    QString out = text.toHtmlEscaped();
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return out.replace(QLatin1Char(' '), QStringLiteral("&nbsp"));
}

QString htmlCell(const QString& text, GridAlignment alignment)
{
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
    if (column.alignmentAssigned())
        return column.Alignment();
    const platform::db::Field* field = column.Field();
    return field && platform::db::isNumericType(field->dataType()) ? GridAlignment::Right
                                                                   : GridAlignment::Left;
}

// Reads the records as the grid's user would not see them move: controls
// off and the after-scroll event detached; both come back even on an error.
class QuietScroll {
  public:
    explicit QuietScroll(platform::db::AbstractDataSet& ds) : m_ds(ds), m_afterScroll(ds.afterScroll)
    {
        m_ds.afterScroll = nullptr;
        m_ds.disableControls();
    }
    ~QuietScroll()
    {
        m_ds.enableControls();
        m_ds.afterScroll = m_afterScroll;
        if (m_afterScroll)
            m_afterScroll(m_ds);
    }
    QuietScroll(const QuietScroll&) = delete;
    QuietScroll& operator=(const QuietScroll&) = delete;

  private:
    platform::db::AbstractDataSet& m_ds;
    platform::db::AbstractDataSet::Event m_afterScroll;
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
        QCoreApplication::processEvents();
    }

  private:
    int secondPanelNumber() const
    {
        const QList<QLabel*> panels = m_bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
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

GridExportTable readWithProgress(TVNRXDBGrid& grid, const QString& statement)
{
    ExportProgress progress(grid.StatusBar(), statement);
    return gridExportTable(grid, [&progress] { progress.step(); });
}

void makeFolderOf(const QString& basePath)
{
    QDir().mkpath(QFileInfo(basePath).absolutePath());
}

QString defaultFind(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

QString programInFolder(const QString& folder)
{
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

QStringList gridTextLines(const GridExportTable& table)
{
    QStringList titles;
    for (const GridExportColumn& column : table.columns)
        titles.append(column.title);
    QStringList lines{titles.join(kTab)};
    for (const QStringList& row : table.rows) {
        QStringList cells;
        for (const QString& text : row)
            cells.append(textCell(text));
        lines.append(withoutQuotes(cells.join(kTab)));
    }
    return lines;
}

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

QByteArray gridTextFileBytes(const GridExportTable& table, bool azeri)
{
    const QString text = joinedLines(gridTextLines(table), azeri);
    return azeri
               ? QByteArray(
                     QStringEncoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom).encode(text))
               : platform::text::toCp1254(text);
}

QByteArray gridHtmlFileBytes(const GridExportTable& table, bool azeri)
{
    const QString text = joinedLines(gridHtmlLines(table, azeri), azeri);
    return azeri ? text.toUtf8() : platform::text::toCp1254(text);
}

QString writeNumberedFile(const QString& base, const QString& extension, const QByteArray& bytes)
{
    // A bound keeps an unwritable folder from looping for ever.
    for (int n = 1; n <= 10000; ++n) {
        const QString path = base + QString::number(n) + extension;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const bool written = file.write(bytes) == bytes.size();
        file.close();
        if (written)
            return path;
        file.remove();
    }
    return {};
}

bool openInSpreadsheet(const QString& path, const QString& programFolder, const ProgramFinder& findProgram)
{
    const ProgramFinder find = findProgram ? findProgram : ProgramFinder(defaultFind);
    const QString native = QDir::toNativeSeparators(path);
    if (const QString scalc = programInFolder(programFolder); !scalc.isEmpty())
        return platform::ui::fileOpener().open(scalc, {native});
    if (const QString localc = find(QStringLiteral("localc")); !localc.isEmpty())
        return platform::ui::fileOpener().open(localc, {native});
    for (const QString& office : {QStringLiteral("libreoffice"), QStringLiteral("soffice")}) {
        if (const QString program = find(office); !program.isEmpty())
            return platform::ui::fileOpener().open(program, {QStringLiteral("--calc"), native});
    }
    return platform::ui::fileOpener().open(path);
}

GridExportTable gridExportTable(TVNRXDBGrid& grid, const std::function<void()>& afterRecord)
{
    GridExportTable table;
    QList<const TVNRXDBGridColumn*> visible;
    const QStringList titles = grid.ColumnTitles();
    for (int i = 0; i < grid.Columns().Count(); ++i) {
        const TVNRXDBGridColumn* column = grid.Columns()[i];
        if (!column->Visible())
            continue;
        visible.append(column);
        table.columns.append({titles.value(i), exportAlignment(*column)});
    }
    platform::db::AbstractDataSet* ds = grid.dataSet();
    if (!ds || !ds->isActive())
        return table;
    QuietScroll quiet(*ds);
    for (ds->first(); !ds->eof(); ds->next()) {
        QStringList row;
        for (const TVNRXDBGridColumn* column : visible) {
            const platform::db::Field* field = column->Field();
            row.append(field ? field->displayText() : QString());
        }
        table.rows.append(row);
        if (afterRecord)
            afterRecord();
    }
    return table;
}

QString ExportGridToExcel(TVNRXDBGrid& grid, const QString& basePath, int mode, const QString& programFolder)
{
    if (!canExport(grid))
        return {};
    makeFolderOf(basePath);
    const GridExportTable table = readWithProgress(grid, QStringLiteral("Excel e Aktarılıyor... "));
    const QString path =
        writeNumberedFile(basePath, QStringLiteral(".txt"), gridTextFileBytes(table, grid.Azerice()));
    if (!path.isEmpty())
        openInSpreadsheet(path, mode == 3 ? programFolder : QString());
    return path;
}

QString ExportGridToHtml(TVNRXDBGrid& grid, const QString& basePath)
{
    if (!canExport(grid))
        return {};
    makeFolderOf(basePath);
    const GridExportTable table = readWithProgress(grid, QStringLiteral("HTML e Aktarılıyor... "));
    const QString path = basePath + QStringLiteral(".html");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(gridHtmlFileBytes(table, grid.Azerice()));
    if (!file.commit())
        return {};
    platform::ui::fileOpener().open(path);
    return path;
}

} // namespace kurs::components
