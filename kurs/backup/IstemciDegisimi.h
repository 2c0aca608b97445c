#pragma once
// The machine that holds the databases switches, for a client, the set the
// client restored into copies beside them: the client cannot rename the
// server's files. The client is given a ticket first and names its copies by
// it; the switch takes only those copies, only when the database server's
// administrator made each of them (that password was checked by the database
// server itself) and each is online.
#include <functional>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include "kurs/backup/VeritabaniDegisimi.h"
#include "kurs/backup/YedekIsi.h"

namespace platform::db {
class Database;
struct ConnectionParams;
}

namespace kurs::backup {

// Tickets announced by clients and not yet used; each serves once, for a day
// at most. Only an administrator's signed request announces one.
class DegisimBiletleri {
  public:
    // Takes a ticket (32 hexadecimal digits); one announced again keeps its time.
    bool kaydet(const QString& bilet, const QDateTime& simdi = QDateTime::currentDateTimeUtc());
    bool kullan(const QString& bilet, const QDateTime& simdi = QDateTime::currentDateTimeUtc());
    // Given and neither used nor out of date: its copies may still be in the making.
    bool canli(const QString& bilet, const QDateTime& simdi = QDateTime::currentDateTimeUtc()) const;

  private:
    QHash<QString, QDateTime> m_biletler;
};

// The server program leaves its login server's key on each of its attachments
// to the databases as this session variable: the database server shows the
// variables of other attachments only to its administrator and to the same
// user, so the key is read through an attachment made with the administrator's
// password, or by the user the server program logged in as. Any user can set
// such a variable on an attachment of its own: the first key found is taken,
// and a planted one makes the client's requests refused, never a switch of
// copies that the administrator did not make.
inline const QString kDegisimAnahtariDegiskeni = QStringLiteral("DADO_DEGISIM_ANAHTARI");
// Leaves the key on the attachment (a key is 32 hexadecimal digits).
void degisimAnahtariniBirak(platform::db::Database& db, const QString& anahtar);
// The key and the attachments it sits on, of the database `params` names.
SunucuProgrami sunucuPrograminiOku(const platform::db::ConnectionParams& params);

// A client's copies that nothing has written for this long are what a restore
// left that ended without its switch (the client killed mid-copy, its
// connection gone): a restore writes its copy all along, and once the copies
// are done it asks for the switch within moments.
inline constexpr qint64 kSahipsizKopyaSn = 10 * 60;

// Removes from `klasor` the copies of each client's restore (named by its
// ticket) of which none was written in the last `bosSureSn` seconds; the
// caller runs it only while no switch is under way. Says what it removed,
// each copy with its size, in Turkish; empty when nothing.
QString yarimKalanKopyalariSil(const QString& klasor, const QDateTime& simdi = QDateTime::currentDateTimeUtc(),
                               qint64 bosSureSn = kSahipsizKopyaSn);

// The account every restore of the system is made with; a copy another
// account made is never put in place for a client.
inline const QString kGeriYukleyenHesap = QStringLiteral("SYSDBA");

// What is wrong with a copy as a client's switch needs it (empty: nothing):
// made by kGeriYukleyenHesap, online. Read through the database server with
// this program's own account.
QString istemciKopyasiKusuru(const platform::db::ConnectionParams& params);

// Switches the databases `adlar` of `klasor` to the copies the ticket names,
// all of them or none: a database without its copy refuses the switch;
// `kopyaKusuru` checks each copy (its full path) first, `baglantilariBirak`
// lets this program's own connections go right before the switch; `kullanimda`
// (when given) is the last look for other connections, made after that.
DegisimSonucu istemciIcinDegistir(const QString& klasor, const QStringList& adlar, const QString& bilet,
                                  const std::function<QString(const QString& kopya)>& kopyaKusuru,
                                  const std::function<void()>& baglantilariBirak,
                                  const std::function<QString()>& kullanimda = {});

} // namespace kurs::backup
