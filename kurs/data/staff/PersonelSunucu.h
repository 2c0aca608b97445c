#pragma once
// A staff user is a user of the database server with the same name and
// password, holding the data rights on every table of the main and the file
// database but PERSONEL. These routines keep the server in step with the
// staff rows; they need no window, so the staff card, the rules and the
// login side share them. The server itself refuses them to anyone but the
// administrator (only he manages users and holds the rights to grant).
#include <optional>
#include <QString>
#include <QStringList>

namespace platform::db {
class Database;
class ServiceConnection;
class Statement;
class Transaction;
} // namespace platform::db

namespace kurs::data {

// The names a user name may have where it enters a statement or a file name.
bool kullaniciAdiGecerliMi(const QString& ad);
inline const QString kGecersizKullaniciAdiMesaji = QString::fromUtf8(
    "Kullanıcı adı yalnız A-Z harfleri, rakamlar ve _ işaretinden oluşabilir (en çok 31 karakter).");
// A user name as a part of a file name: only A-Z, 0-9 and "_" are kept.
QString kullaniciDosyaAdi(const QString& ad);
// A user name as a quoted identifier of a statement ("..." with inner quotes doubled).
QString kullaniciTanitici(const QString& ad);

struct TabloHaklari {
    bool select = true, insert = true, del = true, update = true;
};

// "GRANT <rights> ON <table> TO <user>"; empty when no right is set.
QString yetkiVerMetni(const TabloHaklari& haklar, const QString& kullanici, const QString& tablo);
// "REVOKE SELECT,DELETE,INSERT,UPDATE ON <table> FROM <user>".
QString yetkiKaldirMetni(const QString& kullanici, const QString& tablo);

// The tables of the database a staff user gets rights on: the user tables
// (no view, no system table) but PERSONEL, by name.
QStringList personelTablolari(platform::db::Transaction& tr);

// Each runs its statement(s) on the statement's transaction and commits retaining.
void YetkiVer(const TabloHaklari& haklar, const QString& kullanici, const QString& tablo,
              platform::db::Statement& st);
void YetkiKaldir(const QString& kullanici, const QString& tablo, platform::db::Statement& st);
// Every table of personelTablolari; besides, a staff user may draw the
// database's generators and call its functions and procedures, without which
// no row could be numbered nor searched in Turkish letters.
void TumuneYetkiVer(const TabloHaklari& haklar, const QString& kullanici, platform::db::Statement& st);
void TumYetkileriKaldir(const QString& kullanici, platform::db::Statement& st);

// The database server's administrator: never a staff user's name.
inline const QString kSunucuYoneticisi = QStringLiteral("SYSDBA");
bool sunucuYoneticisiAdiMi(const QString& ad);
inline const QString kYoneticiAdiPersonelOlamazMesaji = QString::fromUtf8(
    "SYSDBA veritabanı sunucusunun yönetici kullanıcısıdır; personel kullanıcı adı olarak kullanılamaz.");
// For a new staff row whose name the server already has (a user the program
// did not make for this school's staff, or another program's).
QString sunucudaVarMesaji(const QString& ad);

// The server user: added, or changed when the server has it; a password
// given only when one was typed (otherwise the server keeps its own). A new
// user without a password cannot be made: the text tells so.
void sunucuKullanicisiniYaz(platform::db::ServiceConnection& servis, const QString& kullanici,
                            const std::optional<QString>& sifre);
inline const QString kSifresizKullaniciMesaji = QString::fromUtf8(
    "Sunucuda bu kullanıcı yok; oluşturmak için personelin parolasını yeniden giriniz.");
// Deletes the server user; a failure (no such user) is ignored.
void sunucuKullanicisiniSil(platform::db::ServiceConnection& servis, const QString& kullanici);

// The whole step of saving a staff user: the server user written, then the
// rights on the main database revoked and granted again, and granted on the
// file database (when one is connected). The step the staff card's save
// runs, window-free.
void personelSunucuHesabiniKur(platform::db::ServiceConnection& servis, const QString& kullanici,
                               const std::optional<QString>& sifre, platform::db::Statement& anaVeritabani,
                               platform::db::Statement* dosyaVeritabani);

} // namespace kurs::data
