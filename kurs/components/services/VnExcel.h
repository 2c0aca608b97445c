#pragma once
// The spreadsheet component: opens one spreadsheet file (.xls, .xlsx or
// .ods), reads the cells of one sheet and writes cells with their formatting
// into the workbook held in memory, which `Save` stores as .xlsx. The two
// back ends it can be set to are the two desktop spreadsheet programs whose
// conduct it keeps where they differ: which sheet a read sees, how the used
// area is counted, what a written text becomes and whether a new file is
// stored at once.
#include <memory>
#include <QObject>
#include <QString>
#include <stdexcept>

#include "kurs/components/paint/DelphiColor.h"

namespace platform::sheet {
struct Workbook;
class Sheet;
struct Cell;
} // namespace platform::sheet

namespace kurs::components {

enum TExcelTuru { MSExcel, OOExcel };

// A failed opening, reading, writing or saving; the text is for the user.
class TVnExcelError : public std::runtime_error {
  public:
    explicit TVnExcelError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// The number in a cell's text: digits with their sign, the thousands
// separators dropped (either "." or "," may be the decimal point, the last
// of them when both appear), currency signs and other letters ignored; 0
// when there are no digits.
double numberFromCellText(const QString& text, QChar decimalSeparator = QLatin1Char(','));

class TVnExcel : public QObject {
  public:
    explicit TVnExcel(QObject* owner = nullptr);
    ~TVnExcel() override;

    TExcelTuru ExcelTuru() const { return m_excelTuru; }
    void setExcelTuru(TExcelTuru value) { m_excelTuru = value; }
    QString DosyaAdi() const { return m_dosyaAdi; }
    void setDosyaAdi(const QString& value) { m_dosyaAdi = value; }
    // Counted from 1.
    int SayfaNo() const { return m_sayfaNo; }
    void setSayfaNo(int value) { m_sayfaNo = value; }
    bool Active() const { return m_active; }
    // True opens the file (a new workbook when it does not exist), False
    // closes it without saving; the same value again does nothing. A failed
    // opening leaves the component closed and raises TVnExcelError.
    void setActive(bool value);

    // Rows and columns of the used area of sheet SayfaNo.
    int UsedRows() const;
    int UsedColums() const;

    // Reading cells, column first, both counted from 1.
    QString GetStrValue(int column, int row) const;
    double GetExtValue(int column, int row) const;
    int GetIntValue(int column, int row) const;

    // Writing and formatting cells, column first.
    void SetDeger2(int column, int row, const QString& value);
    void SetDeger3(int column, int row, const QString& value);
    void SetHucreFormati(int column, int row, int formatCode);
    void SetFontSize(int column, int row, int size);
    void SetFontName(int column, int row, const QString& name);
    void SetFontColor(int column, int row, TColor color);
    void SetBackColor(int column, int row, TColor color);
    void SetHucreHiza(int column, int row, int alignmentCode);
    void SetFontBold(int column, int row, bool on);
    void SetFontItalic(int column, int row, bool on);
    void SetFontUnderline(int column, int row, bool on);
    // The value, then each formatting that is given: the format code when
    // not 0, the size when not below 0, the name when not empty, colours
    // above 0, the alignment when not 0, and bold, italic and underline when
    // not below 0 (1 on, any other value off).
    void SetDeger(int column, int row, const QString& value, int formatCode, int fontSize,
                  const QString& fontName, TColor fontColor, TColor backColor, int alignmentCode, int bold,
                  int italic, int underline);
    // Merges the range between two cell names such as "A1" and "C1".
    void SetHucreBirlestir(const QString& firstCell, const QString& lastCell);
    void SetColumsAutoWidth(int column);
    void SetColumsWidth(int column, int pixels);
    void SetRowsHeight(int row, int pixels);
    void SayfaSec(const QString& sheetName);
    // Stores the workbook as .xlsx under DosyaAdi; a failure closes the
    // component and raises TVnExcelError.
    void Save();

    // The workbook while open, for those who look at it whole; null when closed.
    const platform::sheet::Workbook* workbook() const { return m_workbook.get(); }

  private:
    void open();
    void close();
    void checkActive() const;
    void checkOpen() const;
    bool isCalc() const { return m_excelTuru == OOExcel; }
    const platform::sheet::Sheet& readSheet() const;
    const platform::sheet::Sheet& usedAreaSheet() const;
    platform::sheet::Sheet& currentSheet();
    platform::sheet::Sheet& activeSheet();
    void writeValue(platform::sheet::Sheet& sheet, int column, int row, const QString& value);
    const platform::sheet::Cell& readCell(int column, int row) const;

    TExcelTuru m_excelTuru = MSExcel;
    QString m_dosyaAdi;
    int m_sayfaNo = 1;
    bool m_active = false;
    std::unique_ptr<platform::sheet::Workbook> m_workbook;
    int m_currentSheet = 0; // the sheet chosen at opening (or by SayfaSec for Calc)
};

} // namespace kurs::components
