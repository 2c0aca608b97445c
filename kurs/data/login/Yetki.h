#pragma once
// The right test of the logged-in user and the refusal the data-set rules
// show. The administrator holds every right.
#include <QString>

#include "kurs/data/login/RightsChecker.h"

namespace kurs::data {

// The administrator of an accepted login, or of the one being accepted (its
// handler opens the data sets); nobody before any login.
bool YoneticiMi();

// Whether the user holds the right key: the administrator (of an accepted
// login or one being accepted) always; anyone else when the key is one of the
// lines of KullaniciYetkileri (any letter case). Before the first login nobody.
bool YetkiVarMi(const QString& yetki);

// The refusal text of a kind (1 add, 2 delete, 3 edit); empty for other kinds.
QString YetkiRetMetni(int tur, const QString& adi, const QString& soyadi);

// The refusal of a right that guards an action rather than a record: "Kullanıcı : ",
// the logged-in user's first name and surname, " Bu islemi yapmak için yetkiniz yok !".
QString YetkiYokMesaji();

// True for the administrator or a held key. Otherwise the refusal of the kind
// is shown in an information box (other kinds show nothing) and the result is false.
bool YetkiKontrol(int tur, const QString& yetki);

// The right checker of the data-set rules, answered by the routines above.
class KullaniciYetkiKontrolu : public RightsChecker {
  public:
    bool YetkiVarMi(const QString& key) override { return kurs::data::YetkiVarMi(key); }
    bool YetkiKontrol(int kind, const QString& key) override { return kurs::data::YetkiKontrol(kind, key); }
};

// Installs the checker above for the data-set rules (at start-up).
void kullaniciYetkiKontrolunuKur();

} // namespace kurs::data
