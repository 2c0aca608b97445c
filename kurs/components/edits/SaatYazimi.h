#pragma once
// How far a time typed from the keyboard has come, and what it comes to:
// "18:00" or "18.00" (the hour may be one digit: "9:15"), or digits alone,
// "915", "1800" or "180000". Widget-free, so the cell editors and their tests
// share one reading with the date edits (see TarihYazimi).
#include <QString>
#include <QTime>

#include "kurs/components/edits/TarihYazimi.h"

namespace kurs::components {

struct SaatOkumasi {
    YaziSonucu sonuc = YaziSonucu::Bos;
    QTime saat; // valid only when Tamam
};

// Bos for nothing typed, Tamam for a whole time, Eksik while more keys can
// still make one ("18", "18:", "18:3"), Gecersiz when none can ("25:70").
SaatOkumasi saatOku(const QString& metin);

// How a time is shown to be typed over: "17:30", with the seconds only when set.
QString saatMetni(const QTime& saat);

inline const QString kEksikSaatMesaji = QStringLiteral("Saat eksik: ss:dd");
// The refusal of a time that does not exist.
QString gecersizSaatMesaji(const QString& metin);

} // namespace kurs::components
