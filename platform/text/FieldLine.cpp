#include "platform/text/FieldLine.h"

namespace platform::text {

namespace {
const QChar kEscape = u'\\';
}

QString joinFields(const QStringList& fields, QChar separator)
{
    QString line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        for (const QChar c : fields[i]) {
            if (c == separator || c == kEscape)
                line += kEscape;
            line += c;
        }
    }
    return line;
}

QStringList splitFields(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == kEscape && i + 1 < line.size()) {
            field += line[++i];
        } else if (c == separator) {
            fields.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    fields.append(field);
    return fields;
}

} // namespace platform::text
