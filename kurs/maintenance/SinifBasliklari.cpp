/*
 * Puts the user's captions into the report field list, working on its own copy of the list.
 */
#include "kurs/maintenance/SinifBasliklari.h"

#include <utility>

namespace kurs::maintenance {

QStringList raporAlanBasliklari(QStringList alanListesi, const SinifBasliklari& b)
{
    const std::pair<QString, QString> alanlar[] = {
        {QStringLiteral("|BOLUMU|"), b.bolumu},
        {QStringLiteral("|SINIFI|"), b.sinifi},
        {QStringLiteral("|KURSTURU|"), b.kursTuru},
        {QStringLiteral("|OZELKODU|"), b.ozelKodu},
    };
    for (QString& satir : alanListesi) {
        for (const auto& [alan, baslik] : alanlar) {
            const qsizetype yer = satir.indexOf(alan);
            if (yer < 0)
                continue;
            // The cut keeps the bar that closes the field name: "g|SINIFI|Old|" with the caption
            // "Grup" becomes "g|SINIFI|Grup|".
            satir = satir.left(yer + alan.size()) + baslik + QLatin1Char('|');
            break;
        }
    }
    return alanListesi;
}

} // namespace kurs::maintenance
