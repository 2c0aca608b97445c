#pragma once
// The backup component: backs up every database file of a folder through the
// server's backup service into a dated backup set, records each run, and
// restores a recorded set through the restore service. Each call opens its
// window for the call only.
#include <functional>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekZamani.h"
#include "platform/db/Services.h"

namespace kurs::backup {

enum class TYedeklemeTuru { ytTumDosyalar, ytSecilenDosyalar };

class TVNIBYedek : public QObject {
    Q_OBJECT
  public:
    explicit TVNIBYedek(QObject* parent = nullptr);

    QString KaynakDizin; // the data folder whose database files are backed up; restores go only here
    QString HedefDizin;  // each run's backup folder is made under it
    bool UzerineYaz = false;
    QString Caption;
    QString YedekBilgiDizini; // the record folder the restore list is read from
    QStringList Params;       // "user_name=...", "password=..." (kept in memory only)
    QString About() const { return QStringLiteral("1.04"); }
    QString DBUzanti = QStringLiteral("GDB");
    QStringList DosyaListesi;
    TYedeklemeTuru YedeklemeTuru = TYedeklemeTuru::ytTumDosyalar;
    // The service manager of the server that holds the databases
    // ("service_mgr": the embedded engine of this program).
    QString ServisYoneticisi = QStringLiteral("service_mgr");
    // The name the server knows a local database file by.
    std::function<QString(const QString& yol)> BaglantiAdi;
    // The backup sets are kept on this machine, under HedefDizin: the server
    // streams each backup through its service connection and reads it back
    // the same way. For a server on another machine, whose disk this program
    // cannot reach; the databases stay the server's (KaynakDizin).
    bool AkisIle = false;
    // Puts restored, checked copies in place when the databases' folder is
    // not this machine's (see GeriYuklemeIstegi::uzak); none on the machine
    // that holds them.
    std::shared_ptr<UzakDegisim> SunucuDegisimi;

    // The manual backup window.
    void Yedek();
    // The automatic backup window: backs up at once and closes itself; the
    // result says whether the backup succeeded.
    OtoYedekSonucu OtoYedek();
    // The restore window; `baglantilariKapat` disconnects the program's
    // connections before a restore. True when closed with "Kapat".
    bool GeriYukle(const std::function<void()>& baglantilariKapat);
    // Restores one backup file into one database file of the data folder without questions.
    bool OtoGeriYukle(const QString& yedekDosyasi, const QString& veritabaniDosyasi);

    // The set folder the live data are backed up into before a restore (or
    // another change that cannot be undone) at `an`, named by `onEk` and the
    // stamp: under HedefDizin, or beside the data folder in "Yedek" when no
    // target was set.
    QString GuvenlikYedegiKlasoru(const QDateTime& an, const QString& onEk) const;
    // Backs the database files up into that folder as a set of the kind
    // `tur`, recorded in YedekBilgiDizini, without a window.
    YedekSonucu GuvenlikYedegiAl(const QString& klasor, const QStringList& dosyalar, const QString& tur) const;

    // The database files a backup of the folder `kaynak` takes: DosyaListesi
    // when the chosen files are backed up from KaynakDizin (the installation's
    // known databases, which a client cannot list in the server's folder),
    // otherwise every file with DBUzanti found in it.
    QStringList YedeklenecekDosyalar(const QString& kaynak) const;

    // Whether the databases are on a server's disk, reached through its service manager only.
    bool SunucudaMi() const;

    // The service account of Params on ServisYoneticisi.
    platform::db::ServiceParams servis() const;
};

} // namespace kurs::backup
