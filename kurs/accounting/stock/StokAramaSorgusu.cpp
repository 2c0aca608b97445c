/*
 * Builds the stock search query as a list of SQL lines, from a chosen column and an optional
 * search text. Without a column the base query is returned unfiltered and unsorted; with a column
 * but no text it is only sorted.
 */
#include "kurs/accounting/stock/StokAramaSorgusu.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"

namespace kurs::accounting::stock {

namespace {

// An empty name means no column was chosen, which the caller tests for.
QString sutunu(StokAramaTuru tur)
{
    switch (tur) {
    case StokAramaTuru::KalemKodu:
        return QStringLiteral("BLKODU");
    case StokAramaTuru::KalemAdi:
        return QStringLiteral("STOKADI");
    case StokAramaTuru::Birimi:
        return QStringLiteral("BIRIMI");
    case StokAramaTuru::Yok:
        break;
    }
    return {};
}

} // namespace

QStringList StokAramaSorgusu(const StokAramaSecimi& secim)
{
    // The fixed WHERE lets the text condition be appended with AND.
    QStringList satirlar{QStringLiteral("SELECT * FROM STOK"), QStringLiteral("WHERE BLKODU>0")};
    const QString sutun = sutunu(secim.tur);
    if (sutun.isEmpty())
        return satirlar;
    if (!secim.metin.isEmpty()) {
        // Both sides folded the Turkish way: UPPER leaves a typed "i" short of "İ".
        const QString desen = QLatin1Char('%') + kurs::data::TurkceBuyukHarf(secim.metin) + QLatin1Char('%');
        satirlar << QStringLiteral(" AND UPPERTR(") + sutun + QStringLiteral(") LIKE (") +
                        kurs::data::Tirnakla(desen, false) + QLatin1Char(')');
    }
    satirlar << QStringLiteral("ORDER BY ") + sutun;
    return satirlar;
}

} // namespace kurs::accounting::stock
