/*
 * Turns the rows of a list into an SQL condition on their keys. listeAnahtarlari reads the keys
 * from the data set; anahtarKosulu has anahtarGruplari cut them up, writes each group with
 * anahtarMetni and joins the pieces.
 */
#include "kurs/lists/AnahtarGruplari.h"

#include <algorithm>
#include <QStringList>

#include "kurs/lists/SatirDegisimi.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"

namespace kurs::lists {

QList<QList<qint64>> anahtarGruplari(const QList<qint64>& anahtarlar, int enFazla)
{
    // A limit below 1 counts as 1, since a step of 0 would never end the loop.
    const qsizetype boy = std::max(1, enFazla);
    QList<QList<qint64>> gruplar;
    // Five keys with a limit of 2 start groups at 0, 2 and 4; mid gives the last one a single key.
    for (qsizetype i = 0; i < anahtarlar.size(); i += boy)
        gruplar << anahtarlar.mid(i, boy);
    return gruplar;
}

QString anahtarMetni(const QList<qint64>& grup)
{
    QStringList parcalar;
    parcalar.reserve(grup.size());
    for (qint64 anahtar : grup)
        parcalar << QString::number(anahtar);
    return parcalar.join(QLatin1Char(','));
}

QString anahtarKosulu(const QString& sutun, const QList<qint64>& anahtarlar, int enFazla)
{
    QStringList parcalar;
    for (const QList<qint64>& grup : anahtarGruplari(anahtarlar, enFazla))
        parcalar << sutun + QStringLiteral(" IN (") + anahtarMetni(grup) + QLatin1Char(')');
    if (parcalar.isEmpty())
        return QStringLiteral("(1=0)");
    return QLatin1Char('(') + parcalar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QList<qint64> listeAnahtarlari(platform::db::AbstractDataSet& liste, const QString& anahtarAlani)
{
    QList<qint64> anahtarlar;
    if (!liste.isActive() || liste.isEmpty())
        return anahtarlar;
    const auto yer = liste.bookmark();
    // Lives until the function returns, so the jump back to the bookmark is held too.
    SatirDegisimiBekletici bekletici(liste);
    const platform::db::Field* alan = liste.field(anahtarAlani);
    for (liste.first(); !liste.eof(); liste.next())
        anahtarlar << alan->asLargeInt();
    liste.gotoBookmark(yer);
    return anahtarlar;
}

} // namespace kurs::lists
