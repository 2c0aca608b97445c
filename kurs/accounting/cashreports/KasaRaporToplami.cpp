/*
 * Sums a data set into income and expense, derives the balance and its sign from the two sums, and
 * writes both sets of totals into the one-row table. The number of money decimals is passed
 * through each step, so that sums, balance and sign agree on what counts as equal.
 */
#include "kurs/accounting/cashreports/KasaRaporToplami.h"

#include <cmath>

#include "kurs/accounting/core/HareketPlani.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"

namespace kurs::accounting {

KasaToplami& KasaToplami::operator+=(const KasaToplami& b)
{
    gelir += b.gelir;
    gider += b.gider;
    return *this;
}

KasaToplami KasaToplaminiAl(platform::db::AbstractDataSet& ds, int ondalik)
{
    KasaToplami t;
    // A closed data set gives zero totals instead of being opened here.
    if (!ds.isActive())
        return t;
    for (ds.first(); !ds.eof(); ds.next()) {
        const QString yon = ds.field(QStringLiteral("TUTARTURU"))->asString();
        // Rounding each amount and each running sum keeps binary remainders from piling up: at two
        // decimals 0.1 + 0.2 stays 0.3, not 0.30000000000000004.
        const double tutar = ParaYuvarla(ds.field(QStringLiteral("TUTAR"))->asFloat(), ondalik);
        if (yon == QLatin1String("1"))
            t.gider = ParaYuvarla(t.gider + tutar, ondalik);
        else if (yon == QLatin1String("0"))
            t.gelir = ParaYuvarla(t.gelir + tutar, ondalik);
    }
    return t;
}

double KasaBakiyesi(const KasaToplami& t, int ondalik)
{
    return ParaYuvarla(std::abs(t.gider - t.gelir), ondalik);
}

QString KasaBakiyeIsareti(const KasaToplami& t, int ondalik)
{
    // Equality at the money decimals is tested first, so a tiny remainder does not produce a sign
    // beside a zero balance.
    if (ParaEsit(t.gider, t.gelir, ondalik))
        return QStringLiteral("SIFIR");
    return t.gider > t.gelir ? QStringLiteral("-") : QStringLiteral("+");
}

void KasaToplamlariniYaz(platform::db::MemoryTable& rx, const KasaToplami& alt, const KasaToplami& ust,
                         const QString& ustIsaret, int ondalik)
{
    if (!rx.isActive())
        rx.open();
    // Emptying before the append keeps the table at one row however often the totals are written.
    rx.emptyTable();
    rx.append();
    rx.setFieldValue(QStringLiteral("ALTTOPLAMBORC"), alt.gider);
    rx.setFieldValue(QStringLiteral("ALTTOPLAMALACAK"), alt.gelir);
    rx.setFieldValue(QStringLiteral("ALTTOPLAMBAKIYE"), KasaBakiyesi(alt, ondalik));
    rx.setFieldValue(QStringLiteral("ALTTOPLAMBTR"), KasaBakiyeIsareti(alt, ondalik));
    rx.setFieldValue(QStringLiteral("USTTOPLAMBORC"), ust.gider);
    rx.setFieldValue(QStringLiteral("USTTOPLAMALACAK"), ust.gelir);
    rx.setFieldValue(QStringLiteral("USTTOPLAMBAKIYE"), KasaBakiyesi(ust, ondalik));
    // The carried-over sign comes from the caller, while the report's own sign is worked out above
    // from its totals.
    rx.setFieldValue(QStringLiteral("USTTOPLAMBTR"), ustIsaret);
    rx.post();
}

} // namespace kurs::accounting
