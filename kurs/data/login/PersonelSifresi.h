#pragma once
// The protected form of a staff user's password (PERSONEL.USERPWD) and the
// staff login's check against it. A row written before the protected form
// existed holds its password in clear: it is still accepted, and its next
// save stores the protected form.
#include <optional>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
}

namespace kurs::data {

// The salted PBKDF2 hash that USERPWD keeps.
QString personelSifreOzeti(const QString& sifre);
// Whether a stored value is the protected form (anything else is a clear password).
bool sifreOzetiMi(const QString& saklanan);
// Whether the typed password is the stored one, in either form; an empty
// stored value admits nobody.
bool personelSifresiDogruMu(const QString& yazilan, const QString& saklanan);

// The staff login on a connection that may read PERSONEL (the administrator's):
// true when a staff row of that user name (letter case aside) has that password.
bool personelGirisiDogruMu(platform::db::Database& db, const QString& kullanici, const QString& sifre);

// The right keys of a logged-in staff user (the lines of his YETKILER). On
// his own server account he reads them through PERSONEL_BILGIM, which gives
// only his row; the embedded installation's connection is the administrator's
// and reads his row by name.
QStringList personelYetkileri(platform::db::Database& db, const QString& kullanici, bool kendiHesabi);

// A logged-in staff user's own row as the program shows him: his key, his
// names and his right keys, read as personelYetkileri reads; none when the
// row is missing.
struct PersonelOturumu {
    QString kodu; // BLPERKODU as text
    QString adi;
    QString soyadi;
    QStringList yetkiler;
};
std::optional<PersonelOturumu> personelOturumu(platform::db::Database& db, const QString& kullanici,
                                               bool kendiHesabi);

} // namespace kurs::data
