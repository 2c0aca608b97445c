#pragma once
// Literals for SQL texts. User input reaches SQL only as a parameter or
// through sqlQuoted.
#include <QDate>
#include <QString>

namespace platform::text {

// The text between apostrophes, each inner apostrophe doubled.
QString sqlQuoted(const QString& text);

// Day without leading zero, point, English month abbreviation, point, year:
// 5.Jan.2009. Independent of the machine's locale. An invalid date gives an
// empty text.
QString sqlDateLiteral(QDate date);

} // namespace platform::text
