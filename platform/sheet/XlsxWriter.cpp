// The .xlsx writer over libxlsxwriter. The library writes to a file name, so
// the workbook goes to a fresh file beside the target that then replaces it
// in one step.
#include <filesystem>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <set>
#include <system_error>
#include <xlsxwriter.h>

#include "platform/sheet/SheetFile.h"

namespace platform::sheet {

namespace {

const QString kDateFormat = QStringLiteral("dd.mm.yyyy");
const QString kDateTimeFormat = QStringLiteral("dd.mm.yyyy hh:mm:ss");

[[noreturn]] void writeFailed(const QString& detail)
{
    throw SheetError(QStringLiteral("Dosya yazılamadı: %1").arg(detail));
}

void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        writeFailed(QString::fromUtf8(lxw_strerror(error)));
}

lxw_color_t toLxwColor(quint32 color)
{
    const lxw_color_t rgb = color & 0xFFFFFF;
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb; // 0 means "no colour" to the library
}

uint8_t toLxwAlignment(HorizontalAlignment alignment)
{
    switch (alignment) {
    case HorizontalAlignment::Center:
        return LXW_ALIGN_CENTER;
    case HorizontalAlignment::Right:
        return LXW_ALIGN_RIGHT;
    case HorizontalAlignment::Left:
        break;
    }
    return LXW_ALIGN_LEFT;
}

// One library format per distinct style; the library keeps them until the
// workbook is closed.
class FormatCache {
  public:
    // A cache serves one workbook and must not be used after workbook_close, which frees the
    // formats; it holds their pointers without owning them.
    explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

    // A default style gives null, which the library takes as its own default format. Other styles
    // are looked up by equality, so equal ones share a format instead of adding one per cell.
    lxw_format* formatFor(CellStyle style)
    {
        if (style == CellStyle{})
            return nullptr;
        for (const auto& [known, format] : m_formats)
            if (known == style)
                return format;
        lxw_format* format = workbook_add_format(m_workbook);
        apply(style, format);
        m_formats.append({style, format});
        return format;
    }

  private:
    // Sets only what the style states and leaves the library's defaults elsewhere. The UTF-8
    // temporaries live until each call returns, and the library copies their text into the format.
    static void apply(const CellStyle& style, lxw_format* format)
    {
        if (!style.numberFormat.isEmpty())
            format_set_num_format(format, style.numberFormat.toUtf8().constData());
        if (style.fontSize && *style.fontSize > 0)
            format_set_font_size(format, *style.fontSize);
        if (!style.fontName.isEmpty())
            format_set_font_name(format, style.fontName.toUtf8().constData());
        if (style.fontColor)
            format_set_font_color(format, toLxwColor(*style.fontColor));
        if (style.backColor) {
            format_set_pattern(format, LXW_PATTERN_SOLID);
            format_set_bg_color(format, toLxwColor(*style.backColor));
        }
        if (style.alignment)
            format_set_align(format, toLxwAlignment(*style.alignment));
        if (style.bold.value_or(false))
            format_set_bold(format);
        if (style.italic.value_or(false))
            format_set_italic(format);
        if (style.underline.value_or(false))
            format_set_underline(format, LXW_UNDERLINE_SINGLE);
    }

    lxw_workbook* m_workbook;
    QList<std::pair<CellStyle, lxw_format*>> m_formats;
};

// A column fitted to its longest shown text, as the spreadsheet program
// fits it, in characters of the default font.
double fittedWidth(const Sheet& sheet, int column)
{
    qsizetype longest = 0;
    for (const auto& [address, cell] : sheet.cells())
        if (address.second == column)
            for (const QString& line : displayText(cell).split(QLatin1Char('\n')))
                longest = std::max(longest, line.size());
    // 8.43 is the default column width. Ten characters give 12, 230 give 254, and from 231 on the
    // width stays at 255, the widest a column can be.
    return longest == 0 ? 8.43 : std::min(255.0, double(longest) * 1.1 + 1);
}

class SheetWriter {
  public:
    SheetWriter(lxw_worksheet* worksheet, FormatCache& formats) : m_worksheet(worksheet), m_formats(formats)
    {
    }

    void write(const Sheet& sheet)
    {
        for (const auto& [column, width] : sheet.columnWidths())
            check(worksheet_set_column(m_worksheet, lxw_col_t(column - 1), lxw_col_t(column - 1), width,
                                       nullptr));
        // Runs after the set widths, because the later call for a column replaces the earlier one;
        // a column in both lists ends up fitted.
        for (const auto& [column, on] : sheet.autoWidthColumns())
            check(worksheet_set_column(m_worksheet, lxw_col_t(column - 1), lxw_col_t(column - 1),
                                       fittedWidth(sheet, column), nullptr));
        for (const auto& [row, height] : sheet.rowHeights())
            check(worksheet_set_row(m_worksheet, lxw_row_t(row - 1), height, nullptr));
        // Merges come before the cells: the library writes the given empty text into the first
        // cell of a merge and blanks into the rest, so a later merge would wipe the first cell's
        // value.
        for (const CellRange& range : sheet.merges())
            writeMerge(sheet, range);

        // Joins the addresses of values and styles, so a cell with only a style is written too,
        // and one with both is written once.
        std::set<std::pair<int, int>> addresses;
        for (const auto& entry : sheet.cells())
            addresses.insert(entry.first);
        for (const auto& entry : sheet.styles())
            addresses.insert(entry.first);
        for (const auto& [row, column] : addresses)
            writeCell(row, column, sheet.cell(row, column), sheet.style(row, column));
    }

  private:
    void writeMerge(const Sheet& sheet, const CellRange& range)
    {
        // The library refuses a range of one cell, and check would turn that into a failed save.
        if (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn)
            return; // one cell is no merge
        lxw_format* format = m_formats.formatFor(sheet.style(range.firstRow, range.firstColumn));
        // The sheet counts from 1 and the library from 0, so A1:C2 goes out as rows 0 to 1 and
        // columns 0 to 2.
        check(worksheet_merge_range(m_worksheet, lxw_row_t(range.firstRow - 1),
                                    lxw_col_t(range.firstColumn - 1), lxw_row_t(range.lastRow - 1),
                                    lxw_col_t(range.lastColumn - 1), "", format));
    }

    void writeCell(int row, int column, const Cell& cell, CellStyle style)
    {
        const auto r = lxw_row_t(row - 1);
        const auto c = lxw_col_t(column - 1);
        // A date is stored as a plain serial number, and only its format makes it show as a date.
        // Exact midnight gets the date alone, while 14:30 gets the time too.
        if (cell.kind == CellKind::Date && style.numberFormat.isEmpty())
            style.numberFormat = cell.date.time() == QTime(0, 0) ? kDateFormat : kDateTimeFormat;
        lxw_format* format = m_formats.formatFor(style);
        switch (cell.kind) {
        case CellKind::Number:
            check(worksheet_write_number(m_worksheet, r, c, cell.number, format));
            break;
        case CellKind::Date:
            check(worksheet_write_number(m_worksheet, r, c, dateToSerial(cell.date), format));
            break;
        case CellKind::Text:
            check(worksheet_write_string(m_worksheet, r, c, cell.text.toUtf8().constData(), format));
            break;
        case CellKind::Boolean:
            check(worksheet_write_boolean(m_worksheet, r, c, cell.number != 0, format));
            break;
        case CellKind::Empty:
            // Keeps the format of an empty cell; without a format the library writes nothing.
            check(worksheet_write_blank(m_worksheet, r, c, format));
            break;
        }
    }

    lxw_worksheet* m_worksheet;
    FormatCache& m_formats;
};

void writeWorkbookTo(const Workbook& workbook, const QString& path)
{
    // This only sets up the workbook in memory. workbook_close writes the file and frees the book,
    // so it has to run on the failure path too.
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        writeFailed(QStringLiteral("çalışma kitabı oluşturulamadı."));
    try {
        FormatCache formats(book);
        for (int i = 0; i < int(workbook.sheets.size()); ++i) {
            const Sheet& sheet = workbook.sheets[i];
            lxw_worksheet* worksheet = workbook_add_worksheet(book, sheet.name().toUtf8().constData());
            // The library gives null for a name it rejects, such as a duplicate, one over 31
            // characters or one with a slash.
            if (!worksheet)
                writeFailed(QStringLiteral("\"%1\" sayfa adı kullanılamaz.").arg(sheet.name()));
            SheetWriter(worksheet, formats).write(sheet);
            if (i == workbook.activeSheet)
                worksheet_activate(worksheet);
        }
    } catch (...) {
        // The result is dropped so that the first error reaches the caller. Whatever is written
        // here goes to the fresh file, which writeXlsx then removes.
        workbook_close(book);
        throw;
    }
    // Errors in writing the file, such as a full disk, show up here and not in the calls that
    // filled the sheets.
    check(workbook_close(book));
}

} // namespace

void writeXlsx(const Workbook& workbook, const QString& path)
{
    const QFileInfo target(path);
    // The fresh file lies in the target's own folder so that the rename stays within one file
    // system.
    QTemporaryFile fresh(target.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!fresh.open())
        writeFailed(QStringLiteral("\"%1\" klasörüne yazılamıyor.").arg(target.absolutePath()));
    // From here on only the file's name is used, as the library opens it itself. Until auto-remove
    // is switched off at the end, a throw deletes the fresh file and leaves the target as it was.
    fresh.close();
    writeWorkbookTo(workbook, fresh.fileName());
    // The fresh file is private to its owner; the saved one reads like any other.
    const QFileDevice::Permissions permissions = target.exists()
                                                     ? QFile::permissions(path)
                                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Done before the rename, so the target does not appear with the private permissions first.
    QFile::setPermissions(fresh.fileName(), permissions);
    // One step replaces the old file: when it fails, the old file is still whole.
    std::error_code error;
    // The overload with an error code does not throw on failure, so the caller gets a SheetError
    // and not a filesystem_error.
    std::filesystem::rename(fresh.fileName().toStdU16String(), path.toStdU16String(), error);
    if (error)
        writeFailed(QStringLiteral("\"%1\" başka bir program tarafından kullanılıyor olabilir.").arg(path));
    fresh.setAutoRemove(false);
}

} // namespace platform::sheet
