#pragma once
// Spreadsheet files in and out. Reading tells .xls, .xlsx and .ods apart by
// their contents, not their names; every failure, a damaged or cut file
// included, raises SheetError with a Turkish text that names the file.
#include <QString>

#include "platform/sheet/Workbook.h"

namespace platform::sheet {

Workbook readWorkbook(const QString& path);

// The readers of each format, without the file name in their errors.
Workbook readXlsx(const QString& path);
Workbook readOds(const QString& path);
Workbook readXls(const QString& path);

// Saves the workbook as .xlsx; the old file is replaced only once the new
// one is complete.
void writeXlsx(const Workbook& workbook, const QString& path);

// The text the spreadsheet shows for a cell: numbers with the decimal comma
// and no grouping, dates as dd.MM.yyyy (and hh:mm:ss when they have a time),
// truth values as "DOĞRU" and "YANLIŞ".
QString displayText(const Cell& cell);

} // namespace platform::sheet
