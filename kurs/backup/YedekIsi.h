#pragma once
// Backup and restore runs through the database server's service manager, with
// no window: the server reads and writes the files, a worker thread reads the
// service's output and hands each line to the calling thread, which keeps its
// window messages running meanwhile. The backup and restore windows and the
// maintenance tools run their jobs through here.
//
// The service password lives only in the ServiceParams in memory: it is never
// written into a line, a message or a log.
#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>

#include "kurs/backup/SunucuBeklemesi.h"
#include "kurs/backup/VeritabaniDegisimi.h"
#include "platform/db/Services.h"

namespace platform::db {
struct ConnectionParams;
}

namespace kurs::backup {

// The account of the component's parameter lines ("user_name=...",
// "password=...") on the given service manager.
platform::db::ServiceParams servisHesabi(const QStringList& params, const QString& servisYoneticisi);

// One job on a worker thread with its own service attachment; returns when it
// has ended, after its last line was handed over; raises the job's DbError.
// With `akisla` the backup file is this machine's: the server streams the
// backup through the service connection and reads it back the same way (a
// server on another machine, whose disk this program cannot reach); the
// lines then tell how much has crossed. Otherwise the file is the server's.
void yedekIsi(const platform::db::ServiceParams& servis, const QString& veritabani, const QString& yedekDosyasi,
              const SatirAlici& satir, bool akisla = false);
void geriYuklemeIsi(const platform::db::ServiceParams& servis, const QString& yedekDosyasi,
                    const QString& veritabani, const SatirAlici& satir, bool akisla = false);

// --- a whole backup run

struct YedekIstegi {
    platform::db::ServiceParams servis;
    bool akisla = false;    // the set is kept on this machine (see yedekIsi)
    QStringList dosyalar;   // database files, in this order
    QString yedekKlasoru;   // the set's folder; made with its parents
    QString kaynak;         // the source as recorded
    QString tur;            // kManuelYedekleme or kOtomatikYedekleme
    bool klasoreKayit = true;
    QString kayitKlasoru;   // a second record goes here when set (made when missing)
    // Asked after a failed job with its message: true goes on with the next
    // file. None: the run stops. Either way the run fails: no record is
    // written and the set's folder (or, in a folder that was there before,
    // what the run wrote) is removed.
    std::function<bool(const QString& hata)> devamEt;
    SatirAlici satir;
};

struct YedekSonucu {
    bool basarili = false;
    QString mesaj; // "Yedekleme işlemi tamamlandı..." or what went wrong
    QString yedekKlasoru;
    // Parts whose database the server could not read as one (cut short,
    // overwritten): no backup of them can be taken.
    QStringList okunamayanlar;
};

inline const QString kYedeklemeTamamlandi = QString::fromUtf8("Yedekleme işlemi tamamlandı...");
// A run that could not back up every file: followed by one line per missing part.
inline const QString kYedeklemeTamamlanamadi = QString::fromUtf8("Yedekleme işlemi tamamlanamadı...");
inline const QString kYedeklenecekDosyaYok = QString::fromUtf8("Yedeklenecek dosya bulunamadı...");

YedekSonucu yedekAl(const YedekIstegi& istek);

// The files of a folder with the extension ("FDB"), full paths, sorted.
QStringList veritabaniDosyalari(const QString& klasor, const QString& uzanti);

// --- a restore run

// What the program on the databases' machine left on its own attachments to
// them, read through the administrator's attachment (see IstemciDegisimi.h).
struct SunucuProgrami {
    QString anahtar;           // its login server's key; empty: none found
    QList<qint64> baglantilar; // those attachments, which it lets go for the switch
    QString hata;              // why it could not be read
};

// The switch of a restored set by the program on the databases' machine, for
// a client that cannot rename the server's files.
class UzakDegisim {
  public:
    virtual ~UzakDegisim() = default;
    // A ticket for one restore, which names its copies, announced to that
    // program with what `sunucuProgrami` reads; empty when refused, with the
    // reason in `hata`.
    virtual QString biletAl(const std::function<SunucuProgrami()>& sunucuProgrami, QString& hata) = 0;
    // The attachments of that program itself (it lets them go for the switch).
    virtual QList<qint64> kendiBaglantilari() const = 0;
    // Puts the copies named by the ticket in place of the live files there.
    virtual DegisimSonucu degistir(const QString& bilet) = 0;
};

struct GeriYuklemeIstegi {
    platform::db::ServiceParams servis;
    bool akisla = false;        // the backup files (and the safety set) are this machine's
    QStringList yedekDosyalari; // .IBK files, in this order
    QString veriKlasoru;        // the installation's data folder: the only place restored into
    // The name the server knows a local database file by (a bare path on the
    // embedded engine, "host/port:path" on a server).
    std::function<QString(const QString& yol)> baglantiAdi;
    SatirAlici satir;
    // When set, the live databases are first backed up into this set folder
    // (a record in it and in kayitKlasoru), so that a restore can be undone;
    // when that backup fails nothing is restored.
    QString guvenlikKlasoru;
    QString kayitKlasoru;
    // When the databases' folder is not this machine's (a client's), the
    // server's machine puts the checked copies in place; none: the files are
    // this machine's and are switched here.
    std::shared_ptr<UzakDegisim> uzak;
    // Called right before the switch is asked of the server's machine: from
    // then on "İptal" cannot take the restore back.
    std::function<void()> geriDonusYok;
};

struct GeriYuklemeSonucu {
    bool basarili = false;
    QString mesaj;
    QString guvenlikYedegi; // the safety set's folder, when one was taken
    // Live files that were there but did not open as databases: no backup can
    // read them, so the switch kept each as it was, under this name beside it.
    QStringList kenaraAlinanlar;
};

// The kind recorded for the backup of the live data taken before a restore.
inline const QString kGeriYuklemeOncesiYedek = QString::fromUtf8("Geri Yükleme Öncesi Yedek");
// The set folder's name begins with it.
inline const QString kGeriYuklemeOncesiKlasoru = QStringLiteral("GeriYuklemeOncesi_");
// How many of those sets are kept, the newest; a restore that left the live data untouched keeps none.
inline constexpr int kTutulanGuvenlikSeti = 5;
// The same for the backup the currency conversion takes first.
inline const QString kCevrimOncesiYedek = QString::fromUtf8("Para Çevrimi Öncesi Yedek");
inline const QString kCevrimOncesiKlasoru = QStringLiteral("CevrimOncesi_");

inline const QString kGeriYuklemeTamamlandi = QString::fromUtf8("Geri Yükleme işlemi tamamlandı...");
QString kullanimdaMesaji(const QString& veritabani);

// Restores each backup file into its database file of the data folder; an
// existing target with another attachment is refused before anything is
// restored, and the server's "in use" refusal is told as such. A live file
// that does not open as a database is not backed up (nothing can read it) but
// kept aside whole by the switch, on the machine that holds it.
GeriYuklemeSonucu geriYukle(const GeriYuklemeIstegi& istek);

// What is wrong with a database of the installation, told after its name
// ("ODEME tablosu yok", "kapalı (shutdown)"); empty when it opens online with
// the tables its file name needs (KURS.FDB: AYAR, OGRENCI, PERSONEL, ODEME and,
// when asked, the settings row; DOSYA.FDB: DOSYA).
QString veritabaniKusuru(const platform::db::ConnectionParams& params, const QString& hedef,
                         bool ayarKaydiGerekir = true);

// Attachments to the database other than this one's and `haric` (the server's own aside).
int digerBaglantiSayisi(const platform::db::ConnectionParams& params, const QList<qint64>& haric = {});

} // namespace kurs::backup
