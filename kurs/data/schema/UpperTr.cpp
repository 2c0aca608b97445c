#include "kurs/data/schema/UpperTr.h"

#include <QStringList>
#include <utility>

namespace kurs::data {

QString upperTrDeclaration()
{
    // Only these letters change: the Turkish ones and a to z. Plain UPPER
    // would also change letters such as é, which the client leaves alone.
    QList<std::pair<QChar, QChar>> folds = {
        {u'i', u'\u0130'},      {u'\u0131', u'I'},      {u'\u00E7', u'\u00C7'}, {u'\u011F', u'\u011E'},
        {u'\u00F6', u'\u00D6'}, {u'\u015F', u'\u015E'}, {u'\u00FC', u'\u00DC'}, {u'\u00E2', u'\u00C2'},
        {u'\u00EE', u'\u00CE'}, {u'\u00FB', u'\u00DB'}};
    for (char16_t c = u'a'; c <= u'z'; ++c)
        if (c != u'i')
            folds.append({QChar(c), QChar(char16_t(c - 32))});

    QString expr = QStringLiteral("S");
    for (const auto& [from, to] : folds)
        expr = QStringLiteral("REPLACE(%1, '%2', '%3')").arg(expr, from, to);

    const QString type = QStringLiteral("VARCHAR(%1) CHARACTER SET WIN1254").arg(kUpperTrLength);
    return QStringList{QStringLiteral("CREATE OR ALTER FUNCTION UPPERTR (S ") + type + QLatin1Char(')'),
                       QStringLiteral("RETURNS ") + type,
                       QStringLiteral("DETERMINISTIC"),
                       QStringLiteral("AS"),
                       QStringLiteral("BEGIN"),
                       QStringLiteral("  RETURN ") + expr + QLatin1Char(';'),
                       QStringLiteral("END")}
        .join(QLatin1Char('\n'));
}

} // namespace kurs::data
