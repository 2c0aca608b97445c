/*
 * Finds the notes whose alarm is due at one tick, returns their positions in the list and plays
 * one sound for them together. Nothing is remembered between ticks, so a due note is reported
 * again while its zilGorunur stays set and the session is open.
 */
#include "kurs/desktop/NotAlarmi.h"

#include "kurs/desktop/MasaustuNotu.h"

namespace kurs::desktop {

QList<int> alarmTiki(const QList<AlarmliNot>& notlar, const QDateTime& simdi, bool oturumKapali, SesCalici& ses)
{
    QList<int> calanlar;
    for (qsizetype i = 0; i < notlar.size(); ++i) {
        const AlarmliNot& n = notlar[i];
        if (n.zilGorunur && notCalmaliMi(n.tarih, n.saat, simdi, oturumKapali))
            calanlar << int(i);
    }
    // Outside the loop, so several due notes start the sound once.
    if (!calanlar.isEmpty())
        ses.cal(QStringLiteral("NOTWAV"));
    return calanlar;
}

} // namespace kurs::desktop
