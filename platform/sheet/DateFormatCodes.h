#pragma once
// Which number formats of a cell show a date: the spreadsheet files keep a
// date as a day count and only the cell's number format tells it apart.
#include <QString>

namespace platform::sheet::detail {

// A format code shows a date or time when, outside quoted text, escaped
// characters and bracketed parts (colours, locales), it has a date or time letter.
bool isDateFormatCode(const QString& code);
// The built-in formats (by number) that show dates and times.
bool isBuiltInDateFormat(int id);

} // namespace platform::sheet::detail
