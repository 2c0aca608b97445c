#pragma once
// The rules of the staff rows (Personel_Ds): each staff user is kept in step
// with a user of the database server, and only the administrator changes them.
#include <QString>

namespace kurs::data {

class TD_Genel;

void PersonelKurallariniKur(TD_Genel& m);

inline const QString kPersonelYoneticiyeAitMesaji =
    QString::fromUtf8("Personel kayıtlarını yalnız yetkili (SYSDBA) değiştirebilir.");

} // namespace kurs::data
