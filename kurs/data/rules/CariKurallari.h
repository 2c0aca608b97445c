#pragma once
// The rules of the account rows (Cari_Ds) and the account groups
// (CariGrup_Ds). An account works on a transaction of its own: its row, the
// rewrite of its movements' copies of its data and the delete of its
// movements land together with its post or delete, or not at all.
#include <QString>

namespace kurs::data {

class TD_Genel;

// Installs the rules of Cari_Ds and CariGrup_Ds.
void CariKurallariniKur(TD_Genel& m);

// The account after-scroll: its movements follow the account.
void Cari_DsAfterScroll(TD_Genel& m);

inline const QString kCariYansitSorusu =
    QStringLiteral("Cari kart üzerinde yapılan değişiklikler hareketlerinede yansıtılsınmı !");

} // namespace kurs::data
