#pragma once
// Numbers as the program writes them, with fixed Turkish separators
// (thousands ".", decimal ","), never the machine's locale, and numbers and
// times as SQL literals.
#include <cmath>
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace platform::text {

// To the nearest whole number, a half to the even neighbour (12.5 gives 12,
// 13.5 gives 14), as figures shown to the user have always been rounded.
inline qint64 roundHalfEven(double value)
{
    return qint64(std::nearbyint(value)); // the default rounding mode: ties to even
}

// Formats a number by a picture such as "#,##0.00", ",0.00;-,0.00" or "0.":
// "0" a digit always written, "#" a digit written when significant, the first
// "." the decimal point, a "," anywhere turns on thousands grouping; up to
// three sections for positive, negative and zero values separated by ";";
// text in quotes and other characters are written as they stand. The value is
// rounded half away from zero on its 18-digit decimal form.
QString formatFloat(const QString& format, double value);

// The shortest decimal text of a value as the program writes a float: 15
// significant digits, fixed notation unless the value has more than 15 integer
// digits or is below 0.00001 ("1,5", "1234,56", "1E20", "1E-6").
QString floatToStr(double value, QChar decimalSeparator = QLatin1Char(','));

// Numbers and times inside SQL texts: "." as decimal point, no grouping.
QString sqlNumberLiteral(double value);
QString sqlNumberLiteral(qint64 value);
// "14:05:09"; an invalid time gives an empty text.
QString sqlTimeLiteral(QTime time);
// The date literal, a blank and the time: "5.Jan.2009 14:05:09".
QString sqlTimestampLiteral(const QDateTime& dateTime);

} // namespace platform::text
