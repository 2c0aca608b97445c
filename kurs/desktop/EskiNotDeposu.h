#pragma once
// The old single-file note store "not.dat": fixed 288-byte records.
#include "kurs/desktop/MasaustuNotu.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace kurs::desktop {

inline constexpr int kEskiNotKayitBoyu = 288;

// One record read into a note (window position, date, hour and minute, alarm, text).
MasaustuNotu eskiNotKaydiniOku(QByteArrayView kayit);
// The record of a note, as the old program wrote it (for tests and tools).
QByteArray eskiNotKaydiYaz(const MasaustuNotu& not_, double saatSayisi);

struct EskiNotTasimaSonucu {
    int tasinan = 0;
    bool okumaHatasi = false; // the old file was then kept as "<name>.bak"
};

// Turns every record of `dosya` into a note file in `notDizini` (made with its
// parents) named by `yeniAd`, then deletes the old file. When a record could
// not be read the converted notes stay and the old file is kept beside them
// as "<name>.bak" instead of being deleted. A missing file moves nothing.
EskiNotTasimaSonucu eskiNotlariTasi(const QString& dosya, const QString& notDizini,
                                    const std::function<QString()>& yeniAd);

} // namespace kurs::desktop
