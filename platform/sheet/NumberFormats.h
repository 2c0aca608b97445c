#pragma once
// The spreadsheet's format codes of the display formats our fields carry
// (the pictures of platform/text's formatFloat and date formatting), so an
// exported number or date shows as it does in the grid and stays a number.
#include <QString>

namespace platform::sheet {

// ",0.00" -> "#,##0.00": a thousands separator anywhere in the integer part
// groups; quoted or other literal text is kept as quoted text; sections after
// ";" are converted alike. Empty stays empty (the spreadsheet's General).
QString numberFormatCode(const QString& displayFormat);
// "dd.mm.yyyy hh:nn" -> "dd.mm.yyyy hh:mm": minutes "n" become "m", the date
// separator "/" the Turkish ".", quoted text stays quoted, "ddddd"/"c"/"t"/"tt"
// their Turkish short forms. Empty stays empty.
QString dateFormatCode(const QString& displayFormat);

} // namespace platform::sheet
