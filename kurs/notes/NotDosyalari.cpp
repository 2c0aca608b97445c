#include "kurs/notes/NotDosyalari.h"

#include <algorithm>
#include <QDir>
#include <QRandomGenerator>

namespace kurs::notes {

QStringList notDosyalari(const QString& dizin)
{
    QStringList yollar;
    const QDir d(dizin);
    for (const QString& ad : d.entryList({QStringLiteral("*.INI")}, QDir::Files, QDir::Name))
        yollar << d.filePath(ad);
    std::sort(yollar.begin(), yollar.end());
    return yollar;
}

QString yeniNotDosyaAdi(const QDateTime& an)
{
    // The global generator: seeding from the clock before each name gave two
    // names of one millisecond the same number.
    return kurs::desktop::notDosyaAdi(an, int(QRandomGenerator::global()->bounded(10000)));
}

QList<NotSatiri> notSatirlari(const QString& dizin)
{
    QList<NotSatiri> satirlar;
    for (const QString& yol : notDosyalari(dizin)) {
        const kurs::desktop::AdDegerListesi liste = kurs::desktop::AdDegerListesi::yukle(yol);
        if (!kurs::desktop::notDosyasiBozuk(liste)) // one the loading could not set aside
            satirlar.append({kurs::desktop::notuOku(liste), yol});
    }
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const NotSatiri& a, const NotSatiri& b) {
        if (a.not_.tarih != b.not_.tarih)
            return a.not_.tarih < b.not_.tarih;
        return a.not_.saat().value_or(QTime(0, 0)) < b.not_.saat().value_or(QTime(0, 0));
    });
    return satirlar;
}

int ekranaSigdir(int konum, int boy, int ekran)
{
    return konum > ekran - boy ? ekran - boy - 5 : konum;
}

} // namespace kurs::notes
