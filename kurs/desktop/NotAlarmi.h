#pragma once
// One tick of the desktop notes' alarm check, apart from the windows.
#include "kurs/desktop/SesCalici.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>
#include <optional>

namespace kurs::desktop {

struct AlarmliNot {
    bool zilGorunur = false;     // the note still has its alarm
    std::optional<QDate> tarih;  // empty when the date label cannot be read
    std::optional<QTime> saat;   // empty when the time label cannot be read
};

// The indexes of the notes that ring; the first ringing note plays "NOTWAV"
// once, however many ring in this tick.
QList<int> alarmTiki(const QList<AlarmliNot>& notlar, const QDateTime& simdi, bool oturumKapali, SesCalici& ses);

} // namespace kurs::desktop
