/*
 * Converts settings lines to and from code page 1254 bytes, ending each written line with CRLF and
 * replacing the file as a whole.
 */
#include "kurs/reports/custom/OzelRaporAyarDosyasi.h"

#include <QFile>

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

namespace kurs::reports::custom {

QStringList readOzelRaporValues(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = platform::text::fromCp1254(f.readAll());
    // Folding CRLF to LF first lets both line endings split alike, with no carriage return left on
    // a value.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool writeOzelRaporValues(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::text::toCp1254(line) + "\r\n";
    return platform::files::writeFileAtomically(path, bytes);
}

} // namespace kurs::reports::custom
