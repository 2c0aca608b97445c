#pragma once
// What the staff rules ask the staff forms while they are open.
#include <QString>

namespace kurs::data {

// The staff card (answers as a KayitFormu too) and the rights editor, by name.
inline const QString kPersonelKarti = QStringLiteral("K_PersonelF");
inline const QString kPersonelYetkiFormu = QStringLiteral("K_PersonelYetkiF");

class PersonelYetkiFormu {
  public:
    virtual ~PersonelYetkiFormu() = default;
    // Shows the rights of a row: ticks exactly its keys, as a load (no save buttons).
    virtual void YetkiTreeAktar(const QString& yetkiler) = 0;
};

} // namespace kurs::data
