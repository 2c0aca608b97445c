// The .xls reader over FreeXL, which hands dates and times over as texts.
// FreeXL leaves formula cells empty and takes truth values for numbers; the
// results stored in the file are read from its records and put in their place.
#include <freexl.h>
#include <QFile>

#include "platform/sheet/CompoundFile.h"
#include "platform/sheet/SheetFile.h"
#include "platform/sheet/XlsStoredResults.h"

namespace platform::sheet {

namespace {

// Owns the open FreeXL handle and closes it once. It cannot be copied, as two owners would close
// the same handle twice.
class FreeXlHandle {
  public:
    explicit FreeXlHandle(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        const int rc = freexl_open(name.constData(), &m_handle);
        if (rc != FREEXL_OK) {
            m_handle = nullptr;
            throw SheetError(rc == FREEXL_FILE_NOT_FOUND
                                 ? QStringLiteral("Dosya açılamadı.")
                                 : QStringLiteral("Dosya bozuk ya da tanınmayan bir Excel dosyası."));
        }
    }
    ~FreeXlHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    FreeXlHandle(const FreeXlHandle&) = delete;
    FreeXlHandle& operator=(const FreeXlHandle&) = delete;

    const void* get() const { return m_handle; }

  private:
    const void* m_handle = nullptr;
};

[[noreturn]] void damagedWorkbook()
{
    throw SheetError(QStringLiteral("Dosya bozuk: Excel sayfası okunamadı."));
}

// Asks FreeXL for one property of the file; any failure is treated as a damaged workbook, so
// callers need no error check.
unsigned int info(const FreeXlHandle& file, unsigned short what)
{
    unsigned int value = 0;
    if (freexl_get_info(file.get(), what, &value) != FREEXL_OK)
        damagedWorkbook();
    return value;
}

// Maps FreeXL's tagged value to a cell by its type. A date text that does not parse gives a Date
// cell with an invalid date, which readSheet filters out; empty texts and types not listed give an
// empty cell.
Cell cellOf(const FreeXL_CellValue& value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return Cell::fromNumber(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return Cell::fromNumber(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: {
        const QString text = QString::fromUtf8(value.value.text_value);
        return text.isEmpty() ? Cell{} : Cell::fromText(text);
    }
    case FREEXL_CELL_DATE:
        return Cell::fromDate(QDateTime(
            QDate::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("yyyy-MM-dd")),
            QTime(0, 0)));
    case FREEXL_CELL_DATETIME:
        return Cell::fromDate(QDateTime::fromString(QString::fromLatin1(value.value.text_value),
                                                    QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case FREEXL_CELL_TIME: {
        const QTime time =
            QTime::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("HH:mm:ss"));
        // A time alone is kept as a fraction of a day: 18:00:00 is 64800000 / 86400000 = 0.75.
        return Cell::fromNumber(time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0);
    }
    default:
        return {};
    }
}

Sheet readSheet(const FreeXlHandle& file, unsigned short index)
{
    const char* utf8Name = nullptr;
    // The size and cell calls below work on the sheet selected last, so the selection has to come
    // first.
    if (freexl_select_active_worksheet(file.get(), index) != FREEXL_OK ||
        freexl_get_worksheet_name(file.get(), index, &utf8Name) != FREEXL_OK)
        damagedWorkbook();
    Sheet sheet(QString::fromUtf8(utf8Name));
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_worksheet_dimensions(file.get(), &rows, &columns) != FREEXL_OK)
        damagedWorkbook();
    for (unsigned int r = 0; r < rows && r < unsigned(kMaxRows); ++r) {
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(file.get(), r, c, &value) != FREEXL_OK)
                damagedWorkbook();
            const Cell cell = cellOf(value);
            // FreeXL counts rows and columns from 0, the sheet from 1. Empty cells and dates that
            // did not parse are left unwritten.
            if (!cell.isEmpty() && !(cell.kind == CellKind::Date && !cell.date.isValid()))
                sheet.setCell(int(r) + 1, int(c) + 1, cell);
        }
    }
    return sheet;
}

// The stored results of the file's worksheets; none when the file holds no
// BIFF8 workbook stream (older files keep their formulas unread).
std::vector<detail::StoredSheet> storedResults(const QString& path)
{
    // Opens the file a second time on its own, since the records are read from the raw bytes and
    // not through FreeXL.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SheetError(QStringLiteral("Dosya açılamadı."));
    const std::optional<QByteArray> stream =
        detail::compoundFileStream(file.readAll(), QStringLiteral("Workbook"));
    return stream ? detail::readStoredResults(*stream) : std::vector<detail::StoredSheet>{};
}

// Puts the stored results into the sheets of the same name. A result that
// cannot be read would import as an empty cell, so the file is refused
// naming those cells.
void applyStoredResults(Workbook& workbook, const std::vector<detail::StoredSheet>& stored)
{
    // Collected over all sheets before anything is raised, so the message can name cells from
    // several of them.
    QStringList unreadable;
    for (const detail::StoredSheet& results : stored) {
        // Sheets are matched by name, not by position; results whose name has no match are passed
        // over.
        const int index = workbook.sheetIndex(results.name);
        if (index < 0)
            continue;
        Sheet& sheet = workbook.sheets[std::size_t(index)];
        // Replaces what FreeXL gave at the address; an empty stored value removes the cell.
        for (const detail::StoredCell& cell : results.cells)
            sheet.setCell(cell.row, cell.column, cell.value);
        for (const QString& name : results.unreadable)
            unreadable << sheet.name() + QLatin1Char('!') + name;
    }
    if (unreadable.isEmpty())
        return;
    constexpr int kNamed = 10;
    // At most ten cells are named. With 13 unreadable ones the text lists ten and adds that 3 more
    // follow.
    QString names = QStringList(unreadable.mid(0, kNamed)).join(QStringLiteral(", "));
    if (unreadable.size() > kNamed)
        names += QStringLiteral(" ve %1 hücre daha").arg(unreadable.size() - kNamed);
    throw SheetError(QStringLiteral("Şu hücrelerin formül sonucu okunamadı: %1.").arg(names));
}

} // namespace

Workbook readXls(const QString& path)
{
    const FreeXlHandle file(path);
    // Tested before the sheets are read, so a protected file gets its own message.
    if (info(file, FREEXL_BIFF_PASSWORD) != FREEXL_BIFF_PLAIN)
        throw SheetError(QStringLiteral("Dosya parola ile korunuyor; okunamadı."));
    const unsigned int count = info(file, FREEXL_BIFF_SHEET_COUNT);
    if (count == 0)
        throw SheetError(QStringLiteral("Dosyada hiç sayfa yok."));
    Workbook workbook;
    for (unsigned int i = 0; i < count && i < 0xFFFF; ++i)
        workbook.sheets.push_back(readSheet(file, static_cast<unsigned short>(i)));
    // Comes after the loop, because the results are looked up by the names of the sheets already
    // in the workbook.
    applyStoredResults(workbook, storedResults(path));
    return workbook;
}

} // namespace platform::sheet
