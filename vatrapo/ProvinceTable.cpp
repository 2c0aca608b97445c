/*
 * Keeps the table as plain lines read once from the resource file and walks them anew on each
 * call, telling provinces from districts by the leading blank, so both lists come out in file
 * order.
 */
#include "vatrapo/ProvinceTable.h"

#include <QFile>

namespace vatrapo {

namespace {

bool isDistrictLine(const QString& line)
{
    return line.startsWith(QLatin1Char(' '));
}

CodedName splitAtFirstEquals(const QString& line)
{
    const qsizetype at = line.indexOf(QLatin1Char('='));
    if (at < 0)
        return {line, QString()};
    return {line.left(at), line.mid(at + 1)};
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

const ProvinceTable& ProvinceTable::shipped()
{
    static const ProvinceTable table(readLines(QStringLiteral(":/vatrapo/IlIlce.txt")));
    return table;
}

QList<CodedName> ProvinceTable::provinces() const
{
    QList<CodedName> out;
    for (const QString& line : m_lines)
        if (!isDistrictLine(line))
            out << splitAtFirstEquals(line);
    return out;
}

QList<CodedName> ProvinceTable::districtsOf(const QString& provinceCode) const
{
    QList<CodedName> out;
    qsizetype i = 0;
    while (i < m_lines.size() &&
           (isDistrictLine(m_lines[i]) || splitAtFirstEquals(m_lines[i]).code != provinceCode))
        ++i;
    // The province's own line is stepped over first. For an unknown code i already equals the
    // size, so ++i passes it, the loop does not run and the list stays empty.
    for (++i; i < m_lines.size() && isDistrictLine(m_lines[i]); ++i)
        out << splitAtFirstEquals(m_lines[i].trimmed());
    return out;
}

} // namespace vatrapo
