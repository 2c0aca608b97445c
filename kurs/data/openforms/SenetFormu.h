#pragma once
// What the instalment plan asks of the open promissory-note form
// ("K_SeriSenetF"): while it is open, a plan fills its notes instead of
// writing movements.
#include <QString>

namespace platform::db {
class MemoryTable;
}

namespace kurs::data {

inline const QString kSeriSenetFormu = QStringLiteral("K_SeriSenetF");

class SenetFormu {
  public:
    virtual ~SenetFormu() = default;
    // The note table (KayitNo, Tarih, Miktar, Kurus, Aciklama, YAZIILE).
    virtual platform::db::MemoryTable& senetler() = 0;
};

} // namespace kurs::data
