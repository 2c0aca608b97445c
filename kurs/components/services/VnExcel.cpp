#include "kurs/components/services/VnExcel.h"

#include <climits>
#include <cmath>
#include <QFileInfo>

#include "platform/sheet/SheetFile.h"
#include "platform/sheet/Workbook.h"
#include "platform/text/FloatFormat.h"

namespace kurs::components {

namespace sheet = platform::sheet;

namespace {

const QString kNotConnected = QStringLiteral("Baglanti Kurulmadı...");
const QString kNotOpen = QStringLiteral("Hesap tablosu dosyası açık değil.");

// Runs a workbook action, its failures as the component's error.
template <class Action> auto translated(Action&& action) -> decltype(action())
{
    try {
        return action();
    } catch (const sheet::SheetError& e) {
        throw TVnExcelError(e.message());
    }
}

// A new workbook as both programs start one: a single empty sheet.
sheet::Workbook newWorkbook()
{
    sheet::Workbook book;
    book.sheets.emplace_back(QStringLiteral("Sayfa1"));
    return book;
}

// Number format of a format code; empty for codes outside 0 to 5. The second
// program's format keys 100, 37, 106 and 0 are text, date, grouped with two
// decimals and the standard format.
QString numberFormatOf(int code, bool calc)
{
    static const char* const excel[] = {"@", "@", "dd-mm-yyyy", "#,##0.00", "0.00", "General"};
    static const char* const calcKeys[] = {"@", "@", "dd.mm.yyyy", "#,##0.00", "General", "@"};
    if (code < 0 || code > 5)
        return {};
    return QString::fromLatin1(calc ? calcKeys[code] : excel[code]);
}

std::optional<sheet::HorizontalAlignment> alignmentOf(int code)
{
    switch (code) {
    case 0:
    case 1:
        return sheet::HorizontalAlignment::Left;
    case 2:
        return sheet::HorizontalAlignment::Center;
    case 3:
        return sheet::HorizontalAlignment::Right;
    default:
        return std::nullopt;
    }
}

// The stored colour ($00BBGGRR) as 0xRRGGBB.
quint32 rgbOf(TColor color)
{
    const auto value = quint32(color);
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// Pixels as the programs measure them: 7.5 pixels to a character of column
// width and 10 pixels to 7.5 points of row height for the first; hundredths
// of a millimetre (141 pixels to 40 mm) for the second, here turned into the
// same units at 96 dots per inch and 7 pixels to a character.
double columnWidthOf(int pixels, bool calc)
{
    if (!calc)
        return pixels / 7.5;
    const double hundredthsMm = pixels * 4000.0 / 141;
    return hundredthsMm / 2540.0 * 96.0 / 7.0;
}

double rowHeightOf(int pixels, bool calc)
{
    if (!calc)
        return pixels / 10.0 * 7.5;
    const double hundredthsMm = pixels * 4000.0 / 141;
    return hundredthsMm / 2540.0 * 72.0;
}

bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',');
}

bool isMinus(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(0x2212);
}

// Which separator of the digits is the decimal point; nothing when all of
// them group thousands. With both kinds the last one is the point. One kind
// alone groups when it occurs more than once; once, it is the point, unless
// it is the grouping character of the locale followed by exactly three digits.
std::optional<QChar> decimalPointOf(const QString& digits, QChar decimalSeparator)
{
    const qsizetype lastDot = digits.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = digits.lastIndexOf(QLatin1Char(','));
    if (lastDot >= 0 && lastComma >= 0)
        return digits.at(std::max(lastDot, lastComma));
    const qsizetype last = std::max(lastDot, lastComma);
    if (last < 0)
        return std::nullopt;
    const QChar separator = digits.at(last);
    if (digits.count(separator) > 1)
        return std::nullopt;
    if (separator != decimalSeparator && digits.size() - last - 1 == 3)
        return std::nullopt;
    return separator;
}

} // namespace

double numberFromCellText(const QString& text, QChar decimalSeparator)
{
    QString digits; // the digits and the separators after the first of them
    bool negative = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += QChar(u'0' + c.digitValue());
        else if (isSeparator(c) && !digits.isEmpty())
            digits += c;
        else if (isMinus(c) && digits.isEmpty())
            negative = true;
    }
    const std::optional<QChar> point = decimalPointOf(digits, decimalSeparator);
    const qsizetype pointAt = point ? digits.lastIndexOf(*point) : -1;
    QString plain;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i == pointAt)
            plain += QLatin1Char('.');
        else if (!isSeparator(digits.at(i)))
            plain += digits.at(i);
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return 0;
    return negative ? -value : value;
}

TVnExcel::TVnExcel(QObject* owner) : QObject(owner) {}

TVnExcel::~TVnExcel() = default;

void TVnExcel::setActive(bool value)
{
    if (value == m_active)
        return;
    m_active = value;
    if (value)
        open();
    else
        close();
}

void TVnExcel::open()
{
    try {
        if (isCalc())
            m_dosyaAdi.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const bool exists = QFileInfo(m_dosyaAdi).isFile();
        auto book =
            std::make_unique<sheet::Workbook>(exists ? sheet::readWorkbook(m_dosyaAdi) : newWorkbook());
        // The second program stores a new document at once.
        if (!exists && isCalc())
            sheet::writeXlsx(*book, m_dosyaAdi);
        if (m_sayfaNo < 1 || m_sayfaNo > int(book->sheets.size()))
            throw sheet::SheetError(QStringLiteral("%1. sayfa bulunamadı.").arg(m_sayfaNo));
        m_workbook = std::move(book);
        m_currentSheet = m_sayfaNo - 1;
    } catch (const sheet::SheetError& e) {
        close();
        throw TVnExcelError(e.message());
    }
}

void TVnExcel::close()
{
    m_active = false;
    m_workbook.reset();
    m_currentSheet = 0;
}

void TVnExcel::checkActive() const
{
    if (!m_active || !m_workbook)
        throw TVnExcelError(kNotConnected);
}

void TVnExcel::checkOpen() const
{
    if (!m_workbook)
        throw TVnExcelError(kNotOpen);
}

// Both read the cells of the sheet chosen at opening (or by SayfaSec for the
// second), the sheet whose used area tells how many rows there are to read.
const sheet::Sheet& TVnExcel::readSheet() const
{
    return m_workbook->sheets.at(std::size_t(m_currentSheet));
}

// The second program asks for sheet SayfaNo as it is now; the first counts
// the sheet chosen at opening.
const sheet::Sheet& TVnExcel::usedAreaSheet() const
{
    const int index = isCalc() ? m_sayfaNo - 1 : m_currentSheet;
    if (index < 0 || index >= int(m_workbook->sheets.size()))
        throw TVnExcelError(QStringLiteral("%1. sayfa bulunamadı.").arg(m_sayfaNo));
    return m_workbook->sheets[std::size_t(index)];
}

sheet::Sheet& TVnExcel::currentSheet()
{
    checkOpen();
    return m_workbook->sheets.at(std::size_t(m_currentSheet));
}

sheet::Sheet& TVnExcel::activeSheet()
{
    checkOpen();
    return m_workbook->sheets.at(std::size_t(m_workbook->activeSheet));
}

// The first program counts the rows of the used area from its first used
// row, the second up to its last used row from the top; an empty sheet has 1.
int TVnExcel::UsedRows() const
{
    checkActive();
    const auto used = usedAreaSheet().usedRange();
    if (!used)
        return 1;
    return isCalc() ? used->lastRow : used->lastRow - used->firstRow + 1;
}

int TVnExcel::UsedColums() const
{
    checkActive();
    const auto used = usedAreaSheet().usedRange();
    if (!used)
        return 1;
    return isCalc() ? used->lastColumn : used->lastColumn - used->firstColumn + 1;
}

const sheet::Cell& TVnExcel::readCell(int column, int row) const
{
    checkActive();
    return translated([&]() -> const sheet::Cell& { return readSheet().cell(row, column); });
}

QString TVnExcel::GetStrValue(int column, int row) const
{
    const sheet::Cell& cell = readCell(column, row);
    // The first program hands a truth value over as the words of its variant.
    if (cell.kind == sheet::CellKind::Boolean && !isCalc())
        return cell.number != 0 ? QStringLiteral("True") : QStringLiteral("False");
    return sheet::displayText(cell);
}

// A cell that holds a number (or a date) gives it as it is; its shown text
// may have lost digits or use separators of another locale.
double TVnExcel::GetExtValue(int column, int row) const
{
    if (const auto number = readCell(column, row).numeric())
        return *number;
    return numberFromCellText(GetStrValue(column, row));
}

int TVnExcel::GetIntValue(int column, int row) const
{
    // Clamped while still a double: a huge value has no whole-number form.
    const double value = std::clamp(GetExtValue(column, row), double(INT_MIN), double(INT_MAX));
    return int(platform::text::roundHalfEven(value));
}

void TVnExcel::writeValue(sheet::Sheet& target, int column, int row, const QString& value)
{
    translated(
        [&] { target.setCell(row, column, value.isEmpty() ? sheet::Cell{} : sheet::Cell::fromText(value)); });
}

void TVnExcel::SetDeger2(int column, int row, const QString& value)
{
    writeValue(currentSheet(), column, row, value);
}

// The first program writes through its application object, into the sheet
// shown in its window.
void TVnExcel::SetDeger3(int column, int row, const QString& value)
{
    writeValue(isCalc() ? currentSheet() : activeSheet(), column, row, value);
}

void TVnExcel::SetHucreFormati(int column, int row, int formatCode)
{
    const QString format = numberFormatOf(formatCode, isCalc());
    sheet::Sheet& target = currentSheet();
    if (!format.isEmpty())
        translated([&] { target.styleForChange(row, column).numberFormat = format; });
}

void TVnExcel::SetFontSize(int column, int row, int size)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).fontSize = size; });
}

void TVnExcel::SetFontName(int column, int row, const QString& name)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).fontName = name; });
}

void TVnExcel::SetFontColor(int column, int row, TColor color)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).fontColor = rgbOf(color); });
}

void TVnExcel::SetBackColor(int column, int row, TColor color)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).backColor = rgbOf(color); });
}

void TVnExcel::SetHucreHiza(int column, int row, int alignmentCode)
{
    const auto alignment = alignmentOf(alignmentCode);
    sheet::Sheet& target = currentSheet();
    if (alignment)
        translated([&] { target.styleForChange(row, column).alignment = alignment; });
}

void TVnExcel::SetFontBold(int column, int row, bool on)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).bold = on; });
}

void TVnExcel::SetFontItalic(int column, int row, bool on)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).italic = on; });
}

void TVnExcel::SetFontUnderline(int column, int row, bool on)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.styleForChange(row, column).underline = on; });
}

void TVnExcel::SetDeger(int column, int row, const QString& value, int formatCode, int fontSize,
                        const QString& fontName, TColor fontColor, TColor backColor, int alignmentCode,
                        int bold, int italic, int underline)
{
    SetDeger2(column, row, value);
    if (formatCode != 0)
        SetHucreFormati(column, row, formatCode);
    if (fontSize >= 0)
        SetFontSize(column, row, fontSize);
    if (!fontName.isEmpty())
        SetFontName(column, row, fontName);
    if (fontColor > 0)
        SetFontColor(column, row, fontColor);
    if (backColor > 0)
        SetBackColor(column, row, backColor);
    if (alignmentCode != 0)
        SetHucreHiza(column, row, alignmentCode);
    if (bold >= 0)
        SetFontBold(column, row, bold == 1);
    if (italic >= 0)
        SetFontItalic(column, row, italic == 1);
    if (underline >= 0)
        SetFontUnderline(column, row, underline == 1);
}

// The first program merges on the sheet chosen at opening; the second runs
// its merge command on the sheet shown, where it splits a range merged before.
void TVnExcel::SetHucreBirlestir(const QString& firstCell, const QString& lastCell)
{
    const QString name = firstCell + QLatin1Char(':') + lastCell;
    const auto range = sheet::parseRangeName(name);
    if (!range)
        throw TVnExcelError(QStringLiteral("Geçersiz hücre aralığı: %1").arg(name));
    if (isCalc())
        translated([&] { activeSheet().toggleMerge(*range); });
    else
        translated([&] { currentSheet().merge(*range); });
}

void TVnExcel::SetColumsAutoWidth(int column)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.setColumnAutoWidth(column); });
}

void TVnExcel::SetColumsWidth(int column, int pixels)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.setColumnWidth(column, columnWidthOf(pixels, isCalc())); });
}

void TVnExcel::SetRowsHeight(int row, int pixels)
{
    sheet::Sheet& target = currentSheet();
    translated([&] { target.setRowHeight(row, rowHeightOf(pixels, isCalc())); });
}

// Both programs show the named sheet; only the second also works on it from now on.
void TVnExcel::SayfaSec(const QString& sheetName)
{
    checkOpen();
    const int index = m_workbook->sheetIndex(sheetName);
    if (index < 0)
        throw TVnExcelError(QStringLiteral("\"%1\" adlı sayfa bulunamadı.").arg(sheetName));
    m_workbook->activeSheet = index;
    if (isCalc())
        m_currentSheet = index;
}

void TVnExcel::Save()
{
    try {
        checkOpen();
        sheet::writeXlsx(*m_workbook, m_dosyaAdi);
    } catch (const std::exception& e) {
        close();
        throw TVnExcelError(QString::fromStdString(e.what()));
    }
}

} // namespace kurs::components
