#include "kurs/enrolments/YoklamaGrubu.h"

#include "platform/db/Statement.h"

namespace kurs::enrolments {

QString yoklamaGrubuSatirlari(qint64 grupKodu)
{
    // The picked row itself counts even when it has no lesson to share. The
    // others share its lesson, its name and its term (the start and end dates
    // the plan gave all of its rows): next term's "A" is another group.
    return QStringLiteral("SELECT G.BLGRUPKODU FROM GRUP G, GRUP S WHERE S.BLGRUPKODU = %1 "
                          "AND (G.BLGRUPKODU = S.BLGRUPKODU OR (G.BLDERSKODU = S.BLDERSKODU "
                          "AND G.GRUPADI = S.GRUPADI "
                          "AND G.BASLAMATARIHI IS NOT DISTINCT FROM S.BASLAMATARIHI "
                          "AND G.BITISTARIHI IS NOT DISTINCT FROM S.BITISTARIHI))")
        .arg(grupKodu);
}

QList<QDate> yoklamaTarihleri(platform::db::Transaction& tr, qint64 grupKodu)
{
    platform::db::Statement q(tr);
    q.setSql({QStringLiteral("SELECT DISTINCT DERS_TARIHI FROM GRUP"),
              QStringLiteral("WHERE DERS_TARIHI IS NOT NULL AND BLGRUPKODU IN (") +
                  yoklamaGrubuSatirlari(grupKodu) + QLatin1Char(')'),
              QStringLiteral("ORDER BY DERS_TARIHI")});
    q.execute();
    QList<QDate> tarihler;
    while (q.fetch())
        tarihler << q.value(0).toDate();
    return tarihler;
}

} // namespace kurs::enrolments
