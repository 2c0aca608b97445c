#include "vatrapo/LookupResult.h"

#include <QStringList>

namespace vatrapo {

namespace {

// The link's text after "px?" up to its closing "&'"; to the end when it is not closed.
QString linkParameters(const QString& html)
{
    const qsizetype start = html.indexOf(QLatin1String("px?"));
    if (start < 0)
        return {};
    const qsizetype from = start + 3;
    const qsizetype end = html.indexOf(QLatin1String("&'"), from);
    return end < 0 ? html.mid(from) : html.mid(from, end - from);
}

// The value of the first "key=value" line whose key matches regardless of case.
QString valueOf(const QStringList& lines, const QString& key)
{
    for (const QString& line : lines) {
        const qsizetype at = line.indexOf(QLatin1Char('='));
        if (at >= 0 && line.left(at).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(at + 1);
    }
    return {};
}

} // namespace

std::optional<LookupResult> ParseLookupResult(const QString& html)
{
    // A browser writes the "&" of an attribute as "&amp;" when it hands the page back.
    QString page = html;
    page.replace(QLatin1String("&amp;"), QLatin1String("&"));
    const QStringList lines = linkParameters(page).split(QLatin1Char('&'));
    const auto value = [&lines](const char* key) { return valueOf(lines, QLatin1String(key)); };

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
