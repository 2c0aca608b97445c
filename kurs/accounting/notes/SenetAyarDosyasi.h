#pragma once
// The stored values of the promissory-note form, "SenetAyar.ini" in
// Data/Ini/: the four wording choices, the creditor, the court, the printer
// text and the printer list index "PRN_INDEX".
#include <optional>
#include <QString>

#include "kurs/accounting/notes/SenetYazimi.h"

namespace kurs::accounting::notes {

inline const QString kSenetAyarDosyasi = QStringLiteral("SenetAyar.ini");

struct SenetAyarlari {
    SenetSecimleri secimler;
    QString yazici;              // the printer box's text
    std::optional<int> yaziciNo; // "PRN_INDEX", when one is stored
    bool operator==(const SenetAyarlari&) const = default;
};

// A missing file or value reads as the defaults (no printer index).
SenetAyarlari SenetAyarlariniOku(const QString& dosya);
// False when the file could not be written.
bool SenetAyarlariniYaz(const QString& dosya, const SenetAyarlari& ayarlar);

} // namespace kurs::accounting::notes
