#pragma once
// The note files of a folder as the windows and the list read them; no window here.
#include "kurs/desktop/MasaustuNotu.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::notes {

// The "*.INI" files of the folder itself, sorted by path.
QStringList notDosyalari(const QString& dizin);

// A fresh note file name for this moment (see notDosyaAdi), its random part
// drawn anew for every name.
QString yeniNotDosyaAdi(const QDateTime& an);

// One row of the note list.
struct NotSatiri {
    kurs::desktop::MasaustuNotu not_;
    QString yol;
};
// Every note file of the folder, ordered by date and then time of day; a note
// whose hour or minute cannot be used sorts as midnight.
QList<NotSatiri> notSatirlari(const QString& dizin);

// A window edge saved on a larger screen: a window that would reach past the
// screen's end (its start beyond `ekran - boy`) ends 5 pixels inside it.
int ekranaSigdir(int konum, int boy, int ekran);

} // namespace kurs::notes
