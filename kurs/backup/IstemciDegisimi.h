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

namespace platform::db {
struct ConnectionParams;
}

namespace kurs::backup {

// Tickets handed out and not yet used; each serves once, for a day at most.
class DegisimBiletleri {
  public:
    QString ver(const QDateTime& simdi = QDateTime::currentDateTimeUtc());
    bool kullan(const QString& bilet, const QDateTime& simdi = QDateTime::currentDateTimeUtc());
    // Given and neither used nor out of date: its copies may still be in the making.
    bool canli(const QString& bilet, const QDateTime& simdi = QDateTime::currentDateTimeUtc()) const;

  private:
    QHash<QString, QDateTime> m_biletler;
};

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
