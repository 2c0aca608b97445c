#include "kurs/accounting/balancereports/SorguParcalari.h"

namespace kurs::accounting::balancereports {

QString sqlTutar(double tutar, int ondalik)
{
    // QString::number ignores the desk's locale: always a point, no grouping.
    return QString::number(tutar, 'f', ondalik);
}

QString yanToplami(const QString& tutarTuru, int ondalik, const QString& kosul)
{
    return QStringLiteral("ROUND(SUM(IIF(COALESCE(TUTARTURU, '-1') = '%1'%2, COALESCE(TUTAR, 0), 0)), %3)")
        .arg(tutarTuru, kosul, QString::number(ondalik));
}

} // namespace kurs::accounting::balancereports
