/*
 * Decides from a number format's code or built-in number whether a cell shows a date or time.
 */
#include "platform/sheet/DateFormatCodes.h"

#include <QRegularExpression>

namespace platform::sheet::detail {

bool isDateFormatCode(const QString& code)
{
    // [Red]0 "days" loses both marked parts here, so the letters in them do not count.
    static const QRegularExpression noise(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]|_.|\\*."));
    QString bare = code;
    bare.remove(noise);
    static const QRegularExpression letters(QStringLiteral("[dmyhsDMYHS]"));
    return bare.contains(letters);
}

bool isBuiltInDateFormat(int id)
{
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
}

} // namespace platform::sheet::detail
