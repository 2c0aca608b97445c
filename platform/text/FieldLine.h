#pragma once
// Lines of text fields set apart by one separator character ("A|B|C"). A
// separator or a backslash inside a field is written after a backslash, so
// every text comes back whole; a line with neither reads as a plain split.
#include <QChar>
#include <QString>
#include <QStringList>

namespace platform::text {

QString joinFields(const QStringList& fields, QChar separator);
// A backslash before any character stands for that character; one at the very
// end of the line stands for itself.
QStringList splitFields(const QString& line, QChar separator);

} // namespace platform::text
