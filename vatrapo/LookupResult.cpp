#include "vatrapo/LookupResult.h"

#include <QStringList>
#include <QUrlQuery>

namespace vatrapo {

namespace {

// The link's query after "px?": it ends where the attribute or the script
// string that holds the link ends, whether or not its last pair has a "&".
QUrlQuery linkQuery(const QString& html)
{
    // A browser hands the page back with the attribute's quotes and "&" as entities.
    QString page = html;
    page.replace(QLatin1String("&quot;"), QLatin1String("\""));
    page.replace(QLatin1String("&#39;"), QLatin1String("'"));
    page.replace(QLatin1String("&amp;"), QLatin1String("&"));

    const qsizetype start = page.indexOf(QLatin1String("px?"));
    if (start < 0)
        return {};
    const qsizetype from = start + 3;
    qsizetype end = from;
    while (end < page.size() && !QStringLiteral("'\"<>").contains(page.at(end)))
        ++end;
    // A form-encoded value writes its spaces as "+".
    QString query = page.mid(from, end - from);
    query.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrlQuery(query);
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
    const QUrlQuery query = linkQuery(html);
    const auto value = [&query](const char* key) { return valueOf(query, QLatin1String(key)); };

    const QString idNumber = value("VatrapoNo");
    if (idNumber.size() != 11)
        return std::nullopt;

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
