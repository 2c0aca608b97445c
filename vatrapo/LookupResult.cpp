#include "vatrapo/LookupResult.h"

#include <algorithm>
#include <QList>
#include <QStringList>
#include <QUrlQuery>

namespace vatrapo {

namespace {

// The query of every link after "px?", in page order: each ends where the
// attribute or the script string that holds the link ends, whether or not its
// last pair has a "&". Real pages have menu links (".aspx?...") above the answer.
QList<QUrlQuery> linkQueries(const QString& html)
{
    // A browser hands the page back with the attribute's quotes and "&" as entities.
    QString page = html;
    page.replace(QLatin1String("&quot;"), QLatin1String("\""));
    page.replace(QLatin1String("&#39;"), QLatin1String("'"));
    page.replace(QLatin1String("&amp;"), QLatin1String("&"));

    QList<QUrlQuery> queries;
    for (qsizetype start = page.indexOf(QLatin1String("px?")); start >= 0;
         start = page.indexOf(QLatin1String("px?"), start + 3)) {
        const qsizetype from = start + 3;
        qsizetype end = from;
        while (end < page.size() && !QStringLiteral("'\"<>").contains(page.at(end)))
            ++end;
        // A form-encoded value writes its spaces as "+".
        QString query = page.mid(from, end - from);
        query.replace(QLatin1Char('+'), QLatin1Char(' '));
        queries << QUrlQuery(query);
    }
    return queries;
}

// The value of the first pair whose key matches regardless of case.
QString valueOf(const QUrlQuery& query, const QString& key)
{
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded))
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

} // namespace

std::optional<LookupResult> ParseLookupResult(const QString& html)
{
    // The answer is the link that carries an ID number of eleven characters.
    const QList<QUrlQuery> queries = linkQueries(html);
    const auto answer = std::find_if(queries.begin(), queries.end(), [](const QUrlQuery& q) {
        return valueOf(q, QStringLiteral("VatrapoNo")).size() == 11;
    });
    if (answer == queries.end())
        return std::nullopt;
    const QUrlQuery& query = *answer;
    const auto value = [&query](const char* key) { return valueOf(query, QLatin1String(key)); };
    const QString idNumber = value("VatrapoNo");

    const QStringList message{QStringLiteral("T.C. Kimlik No : ") + idNumber,
                              QStringLiteral("Adı : ") + value("Ad"),
                              QStringLiteral("Soyadı : ") + value("Soyad"),
                              QStringLiteral("Baba Adı : ") + value("BabaAd"),
                              QStringLiteral("Ana Adı : ") + value("AnneAd"),
                              QStringLiteral("Dogum Yılı : ") + value("DogumYil"),
                              QStringLiteral("İli : ") + value("Il"),
                              QStringLiteral("İlçesi : ") + value("Ilce"),
                              QStringLiteral("Cilt No : ") + value("CiltNo"),
                              QStringLiteral("Aile Sıra No : ") + value("AileSiraNo"),
                              QStringLiteral("Sıra No : ") + value("BireySiraNo")};
    return LookupResult{message.join(QLatin1String("\r\n")), idNumber, value("CiltNo"), value("AileSiraNo"),
                        value("BireySiraNo")};
}

} // namespace vatrapo
