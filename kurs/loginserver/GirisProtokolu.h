#pragma once
// The login server's line protocol: one request line from the client, one
// reply line from the server, each a list of NAME=VALUE pairs joined by "^M"
// and ended by CR LF, in code page 1254. Receivers read values by name, so
// order does not matter to them and names they do not know are ignored.
//
// The reply carries only what a client needs to reach the databases with its
// own server account; no password travels either way.
#include <optional>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace kurs::loginserver {

using Ciftler = QList<QPair<QString, QString>>;

// The pairs as one line without its line end; none when a name or a value
// holds "^M", CR or LF, a name holds "=", or a character has no code page 1254 byte.
std::optional<QByteArray> satirKodla(const Ciftler& ciftler);
// The values of a line by name (the line end may still be there); a part
// without "=" is skipped, a name that comes twice keeps its first value.
QHash<QString, QString> satirCoz(const QByteArray& satir);

inline const QString kProgramKodu = QStringLiteral("RZT");
inline const QString kYanlisGiris = QString::fromUtf8(" Kullanıcı adı veya parolası yanlış.");

struct GirisIstegi {
    QString kullaniciAdi;
    QString exeAdi;      // the client program's file name with extension
    QString exeDizinAdi; // the same without its extension
};

// The request line: PROGRAM, USERNAME, EXENAME, EXEDIRNAME, in this order.
std::optional<QByteArray> istekSatiri(const GirisIstegi& istek);

struct SunucuCevabi {
    QString collate;
    QString dbPath; // folder of the database files, with its trailing separator
    QString charset;
    QString hata;   // empty, or kYanlisGiris
    QString surum;  // the server's program version
};

// The reply line, its pairs in the protocol's order; the password, the
// staff user's names and contact pairs are there, always empty.
std::optional<QByteArray> cevapSatiri(const SunucuCevabi& cevap);
SunucuCevabi cevapOku(const QHash<QString, QString>& degerler);

// --- the switch of a restored set, asked for by a client that restored it
// into copies beside the server's databases. The request names no file: the
// server knows its own databases, and the copies are named by the ticket of
// the restore, which the client draws itself (32 hexadecimal digits) and
// announces at the restore's start. Every request of a ticket is signed with
// the key the server program left on its own attachments to the databases,
// where only the database server's administrator can read it (the database
// server checked that password, by SRP): anyone else who reaches the login
// port can neither hand in, nor use, nor push out a ticket. The server also
// switches only copies that administrator made; a ticket serves once.

inline const QString kDegisimBiletiIstegi = QStringLiteral("DEGISIMBILETI");
// Starts the switch, which runs on its own: the answer comes at once and says
// it is under way (or why it is refused); the outcome is then asked for by
// the ticket with kDegisimSonucuIstegi until it is known.
inline const QString kDegisimIstegi = QStringLiteral("DEGISIM");
// The refusals that judge nothing of a ticket: a request not signed with the
// key the server program holds now, and a server program taking no switch.
inline const QString kImzasizIstek = QString::fromUtf8(
    "Geri yükleme isteği sunucu bilgisayarındaki Dado'nun anahtarıyla imzalanmamış; istek reddedildi.");
inline const QString kKabulEtmiyor =
    QString::fromUtf8("Sunucu bilgisayarındaki Dado geri yüklenen veritabanını yerine koymayı kabul etmiyor.");
inline const QString kDegisimSonucuIstegi = QStringLiteral("DEGISIMSONUCU");

struct DegisimBileti {
    QString bilet; // the announced ticket, taken; empty: refused
    QString hata;
};

struct DegisimCevabi {
    bool tamam = false;
    bool canliDokunulmadi = true; // every live file is still the old one
    QString hata;
    bool suruyor = false;    // not done yet: ask again
    bool bilinmiyor = false; // the server knows no switch of that ticket
};

// A ticket is 32 hexadecimal digits, nothing else; so is a key.
bool gecerliBilet(const QString& bilet);
// A new ticket (or key), from the system's random source.
QString yeniBilet();
// The signature of a request of kind `tur` for the ticket: HMAC-SHA256 with
// the key, in hexadecimal.
QString degisimImzasi(const QString& anahtar, const QString& tur, const QString& bilet);
// Whether the request's IMZA is the signature of its ISTEK and BILET with the key.
bool imzaDogru(const QString& anahtar, const QHash<QString, QString>& degerler);

// A signed request of kind `tur` for the ticket.
std::optional<QByteArray> degisimIstegiSatiri(const QString& tur, const QString& bilet, const QString& anahtar);
// What the request asks for: kDegisimBiletiIstegi, kDegisimIstegi, kDegisimSonucuIstegi, or empty (a login).
QString istekTuru(const QHash<QString, QString>& degerler);
std::optional<QByteArray> biletCevabiSatiri(const DegisimBileti& b);
DegisimBileti biletCevabiOku(const QHash<QString, QString>& degerler);
std::optional<QByteArray> degisimCevabiSatiri(const DegisimCevabi& c);
DegisimCevabi degisimCevabiOku(const QHash<QString, QString>& degerler);

// The names a server user may have: what the server can take as an
// identifier without surprises.
bool gecerliKullaniciAdi(const QString& ad);

// A database folder from a reply is taken only as a plain absolute path of
// this machine's server: no host part, no ".." step, no control characters.
bool duzMutlakYol(const QString& yol);

// "host/anything" names the host before the first "/" (the port stays the
// configured one); empty: this machine, "127.0.0.1".
QString sunucuAdresiHost(const QString& adres);

} // namespace kurs::loginserver
