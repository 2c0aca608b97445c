/*
 * Decides whether a service answer announces a newer program version. The answer text becomes a
 * version and a link, the version in use loses its leading letter, and the two versions are
 * compared part by part as numbers.
 */
#include "kurs/online/SurumKarsilastirma.h"

#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/online/HaberAyarlari.h"

#include <QStringList>

namespace kurs::online {

int surumKarsilastir(const QString& a, const QString& b)
{
    const QStringList pa = a.trimmed().split(QLatin1Char('.'));
    const QStringList pb = b.trimmed().split(QLatin1Char('.'));
    for (qsizetype i = 0; i < qMax(pa.size(), pb.size()); ++i) {
        // value() past the end gives an empty text, which reads as 0: 1.2 against 1.2.3 ties
        // twice, then compares 0 with 3 and returns -1.
        const qlonglong x = pa.value(i).trimmed().toLongLong();
        const qlonglong y = pb.value(i).trimmed().toLongLong();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

QString kullanilanSurum(const QString& programSurumu)
{
    // The leading letter ("s1.04") is dropped; a version text without one is kept whole.
    const QString s = programSurumu.trimmed();
    return !s.isEmpty() && !s.at(0).isDigit() ? s.mid(1) : s;
}

SurumCevabi surumCevabiOku(const QString& cevap)
{
    const desktop::AdDegerListesi l = desktop::AdDegerListesi::metindenOku(haber::brSatirlari(cevap));
    return {l.deger(QStringLiteral("SURUM")).trimmed(), l.deger(QStringLiteral("DOWNLOADLINK")).trimmed()};
}

bool guncellemeGerekli(const QString& kullanilan, const SurumCevabi& cevap)
{
    return surumKarsilastir(kullanilan, cevap.surum.isEmpty() ? QStringLiteral("0") : cevap.surum) < 0;
}

} // namespace kurs::online
