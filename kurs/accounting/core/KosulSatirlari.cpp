/*
 * Turns typed text into condition lines appended to the caller's SQL list; input that yields no
 * condition leaves the list as it was.
 */
#include "kurs/accounting/core/KosulSatirlari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"

namespace kurs::accounting {

void icerirEkle(QStringList& satirlar, const QString& sutun, const QString& metin)
{
    if (metin.trimmed().isEmpty())
        return;
    // Trimming serves only the test above, so typed spaces stay in the pattern: "ali " searches
    // for "%ALİ %".
    const QString desen = QLatin1Char('%') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('%');
    satirlar << QStringLiteral(" AND UPPERTR(%1) LIKE %2").arg(sutun, kurs::data::Tirnakla(desen, false));
}

void anahtarSiniriEkle(QStringList& satirlar, const QString& sutun, const QString& isaret,
                       const QString& metin)
{
    bool sayi = false;
    const qint64 anahtar = metin.trimmed().toLongLong(&sayi);
    // The parsed number is written, not the typed text: " 042 " with ">=" ends in ">=42".
    if (sayi)
        satirlar << QStringLiteral(" AND %1%2%3").arg(sutun, isaret, QString::number(anahtar));
}

} // namespace kurs::accounting
