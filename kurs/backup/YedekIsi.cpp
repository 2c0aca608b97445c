#include "kurs/backup/YedekIsi.h"

#include <algorithm>
#include <cerrno>
#include <ibase.h>
#include <QStorageInfo>
#include <cstdio>
#include <mutex>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "kurs/backup/IstemciDegisimi.h"
#include "kurs/backup/SunucuBeklemesi.h"
#include "kurs/backup/VeritabaniDegisimi.h"
#include "kurs/backup/YedekSeti.h"
#include "kurs/components/files/VnFindFile.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::backup {

namespace {

using platform::db::DbError;
using platform::db::ServiceParams;

// The engine's errors a backup window meets, told in a Turkish sentence first.
QString motorHatasiCumlesi(const DbError& e)
{
    if (e.isConnectionLost() || e.isServerUnreachable() || e.hasCode(isc_network_error))
        return QString::fromUtf8("Veritabanı sunucusuyla bağlantı koptu ya da sunucuya ulaşılamadı.");
    if (e.hasCode(isc_gbak_missing_bkup_desc) || e.hasCode(isc_gbak_inv_bkup_ver) ||
        e.hasCode(isc_gbak_unk_rec_type) || e.hasCode(isc_gbak_exp_data_type))
        return QString::fromUtf8("Dosya bir veritabanı yedeği değil ya da bozuk.");
    if (e.hasCode(isc_gbak_unexp_eof) || e.hasCode(isc_gbak_read_error))
        return QString::fromUtf8("Yedek dosyası eksik ya da sonuna kadar okunamadı.");
    if (e.hasCode(isc_gbak_write_error) || e.isIoError())
        return QString::fromUtf8("Veritabanı sunucusu dosyayı okuyamadı ya da yazamadı.");
    if (e.isLoginFailure())
        return QString::fromUtf8("Veritabanı sunucusu kullanıcı adını ya da parolayı kabul etmedi.");
    if (!e.codes().isEmpty())
        return QString::fromUtf8("Veritabanı sunucusu işi tamamlayamadı.");
    return {}; // this program's own message, already Turkish
}

QString hataMesaji(const std::exception& e)
{
    const QString metin = QString::fromUtf8(e.what());
    const auto* db = dynamic_cast<const DbError*>(&e);
    const QString cumle = db ? motorHatasiCumlesi(*db) : QString();
    return cumle.isEmpty() ? metin : cumle + QStringLiteral(" (") + metin + QLatin1Char(')');
}

// What a failed write of a set file is told as: a full disk by name.
DbError yazmaHatasi(const QFile& dosya, int hataNo)
{
    const QString klasor = QFileInfo(dosya.fileName()).absolutePath();
    if (hataNo == ENOSPC || hataNo == EDQUOT || QStorageInfo(klasor).bytesAvailable() < 64 * 1024)
        return DbError(QString::fromUtf8("Diskte yer kalmadı: %1").arg(klasor));
    return DbError(QString::fromUtf8("%1 yazılamadı: %2").arg(dosya.fileName(), dosya.errorString()));
}

// How much of a streamed backup has crossed, told every few hundred KB.
class AkisSayaci {
  public:
    AkisSayaci(QString ad, QString fiil, const platform::db::ServiceOutput& out)
        : m_ad(std::move(ad)), m_fiil(std::move(fiil)), m_out(out)
    {
    }
    void ekle(qint64 bayt)
    {
        m_toplam += bayt;
        if (m_toplam - m_bildirilen >= kAralik)
            bildir();
    }
    void bildir()
    {
        m_bildirilen = m_toplam;
        if (m_out)
            m_out(QString::fromUtf8("%1: %2 KB %3").arg(m_ad, QLocale(QLocale::Turkish).toString(m_toplam / 1024), m_fiil));
    }

  private:
    static constexpr qint64 kAralik = 256 * 1024;
    QString m_ad;
    QString m_fiil;
    const platform::db::ServiceOutput& m_out;
    qint64 m_toplam = 0;
    qint64 m_bildirilen = 0;
};

// The server writes the backup into the service connection; this machine
// keeps it, for its owner only from its first byte.
void akislaYedekle(const ServiceParams& servis, const QString& veritabani, const QString& yedekDosyasi,
                   const platform::db::ServiceOutput& out)
{
    QFile dosya(yedekDosyasi);
    const auto yazilamadi = [&dosya] { return yazmaHatasi(dosya, errno); };
    if (!dosya.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        !sahibineOzelDosya(yedekDosyasi))
        throw yazilamadi();
    AkisSayaci sayac(QFileInfo(veritabani).fileName(), QString::fromUtf8("alındı"), out);
    platform::db::ServiceConnection svc;
    svc.attach(servis);
    platform::db::backupDatabaseToStream(svc, veritabani, [&](QByteArrayView bayt) {
        errno = 0;
        if (dosya.write(bayt.data(), bayt.size()) != bayt.size())
            throw yazilamadi();
        sayac.ekle(bayt.size());
    });
    svc.detach();
    errno = 0;
    if (!dosya.flush())
        throw yazilamadi();
    dosya.close();
    sayac.bildir();
}

// The server reads the backup file of this machine through the service connection.
void akislaGeriYukle(const ServiceParams& servis, const QString& yedekDosyasi, const QString& veritabani,
                     const platform::db::ServiceOutput& out)
{
    QFile dosya(yedekDosyasi);
    if (!dosya.open(QIODevice::ReadOnly))
        throw DbError(QString::fromUtf8("%1 okunamadı: %2").arg(yedekDosyasi, dosya.errorString()));
    AkisSayaci sayac(QFileInfo(yedekDosyasi).fileName(), QString::fromUtf8("gönderildi"), out);
    platform::db::ServiceConnection svc;
    svc.attach(servis);
    platform::db::RestoreOptions options;
    options.replace = true;
    platform::db::restoreDatabaseFromStream(
        svc,
        [&](char* tampon, qint64 en) {
            const qint64 okunan = dosya.read(tampon, en);
            if (okunan < 0)
                throw DbError(QString::fromUtf8("%1 okunamadı: %2").arg(yedekDosyasi, dosya.errorString()));
            sayac.ekle(okunan);
            return okunan;
        },
        veritabani, options, out);
    svc.detach();
    sayac.bildir();
}

} // namespace

ServiceParams servisHesabi(const QStringList& params, const QString& servisYoneticisi)
{
    ServiceParams s;
    s.serviceManager = servisYoneticisi;
    // A server's service manager is reached over the network: SRP and an
    // encrypted wire, as the database connections, or no attachment at all.
    if (platform::db::isRemoteDatabaseName(servisYoneticisi))
        s.config = QString::fromLatin1(platform::db::kRemoteConnectionConfig);
    for (const QString& line : params) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        if (name == QLatin1String("user_name"))
            s.user = line.mid(eq + 1);
        else if (name == QLatin1String("password"))
            s.password = line.mid(eq + 1);
    }
    return s;
}

void yedekIsi(const ServiceParams& servis, const QString& veritabani, const QString& yedekDosyasi,
              const SatirAlici& satir, bool akisla)
{
    sinirliCalistir(
        servis,
        [veritabani, yedekDosyasi, akisla](const ServiceParams& servis, const platform::db::ServiceOutput& out) {
            if (akisla) {
                akislaYedekle(servis, veritabani, yedekDosyasi, out);
                return;
            }
            platform::db::ServiceConnection svc;
            svc.attach(servis);
            platform::db::backupDatabase(svc, veritabani, yedekDosyasi, {}, out);
            svc.detach();
        },
        satir);
}

void geriYuklemeIsi(const ServiceParams& servis, const QString& yedekDosyasi, const QString& veritabani,
                    const SatirAlici& satir, bool akisla)
{
    // The embedded engine restores inside this process, and on a backup file
    // that ends early it asks this process's console for the next volume and
    // waits for an answer: with no console input it gives up at once instead.
    if (!platform::db::isRemoteDatabaseName(servis.serviceManager)) {
        static std::once_flag konsolKapandi;
        std::call_once(konsolKapandi, [] {
            if (!std::freopen("/dev/null", "r", stdin))
                qWarning("stdin could not be closed for the embedded restore");
        });
    }
    sinirliCalistir(
        servis,
        [yedekDosyasi, veritabani, akisla](const ServiceParams& servis, const platform::db::ServiceOutput& out) {
            if (akisla) {
                akislaGeriYukle(servis, yedekDosyasi, veritabani, out);
                return;
            }
            platform::db::ServiceConnection svc;
            svc.attach(servis);
            platform::db::RestoreOptions options;
            options.replace = true;
            platform::db::restoreDatabase(svc, yedekDosyasi, veritabani, options, out);
            svc.detach();
        },
        satir);
}

QStringList veritabaniDosyalari(const QString& klasor, const QString& uzanti)
{
    kurs::components::TVnFindFile bul;
    bul.CurDirectory = klasor;
    bul.FileName = QStringLiteral("*.") + uzanti;
    bul.ScanFiles(false, true);
    return bul.Files;
}

YedekSonucu yedekAl(const YedekIstegi& istek)
{
    YedekSonucu sonuc;
    sonuc.yedekKlasoru = istek.yedekKlasoru;
    if (istek.dosyalar.isEmpty()) {
        sonuc.mesaj = kYedeklenecekDosyaYok;
        return sonuc;
    }
    const bool klasorVardi = QFileInfo::exists(istek.yedekKlasoru);
    if (!QDir().mkpath(istek.yedekKlasoru)) {
        sonuc.mesaj = QString::fromUtf8("%1 klasörü oluşturulamadı.").arg(istek.yedekKlasoru);
        return sonuc;
    }
    sahibineOzelKlasor(istek.yedekKlasoru);
    // One watch for every part: a server given up on one part is not waited on for the next.
    ServiceParams servis = istek.servis;
    if (!servis.watch)
        servis.watch = std::make_shared<platform::db::ServiceWatch>();
    QStringList yazilan;
    QStringList eksik;
    for (const QString& dosya : istek.dosyalar) {
        const QString hedef = QDir(istek.yedekKlasoru).filePath(yedekDosyaAdi(dosya));
        try {
            yedekIsi(servis, dosya, hedef, istek.satir, istek.akisla);
            yazilan << hedef;
            // The server writes the file with its own mode.
            sahibineOzelDosya(hedef);
            continue;
        } catch (const std::exception& e) {
            // What the job wrote of the part is no backup of it.
            QFile::remove(hedef);
            eksik << QString::fromUtf8("%1 yedeklenemedi: %2").arg(QFileInfo(dosya).fileName(), hataMesaji(e));
            if (const auto* db = dynamic_cast<const DbError*>(&e); db && db->isUnreadableDatabase())
                sonuc.okunamayanlar << dosya;
            // Neither after "İptal" nor on a server given up is the next part asked for.
            if (!durduruldu(servis) && !yanitVermedi(servis) && istek.devamEt &&
                istek.devamEt(hataMesaji(e)))
                continue;
        }
        break;
    }
    if (!eksik.isEmpty()) {
        // A set without all its parts would restore a part of the school:
        // nothing of it is kept, and no record points at it.
        if (klasorVardi) {
            for (const QString& f : std::as_const(yazilan))
                QFile::remove(f);
        } else {
            QDir(istek.yedekKlasoru).removeRecursively();
        }
        sonuc.mesaj = kYedeklemeTamamlanamadi + QStringLiteral("\r\n") + eksik.join(QStringLiteral("\r\n"));
        return sonuc;
    }
    const QDateTime an = QDateTime::currentDateTime();
    const YedekKaydi kayit = yeniKayit(istek.tur, an, istek.kaynak, istek.yedekKlasoru);
    const QString kayitAdi = kayitDosyaAdi(QFileInfo(istek.yedekKlasoru).fileName());
    if (istek.klasoreKayit && !kayitYaz(QDir(istek.yedekKlasoru).filePath(kayitAdi), kayit)) {
        sonuc.mesaj = QString::fromUtf8("Yedekleme bilgi dosyası yazılamadı: %1").arg(istek.yedekKlasoru);
        return sonuc;
    }
    if (!istek.kayitKlasoru.isEmpty()) {
        QDir().mkpath(istek.kayitKlasoru);
        sahibineOzelKlasor(istek.kayitKlasoru);
        if (!kayitYaz(QDir(istek.kayitKlasoru).filePath(kayitAdi), kayit)) {
            sonuc.mesaj = QString::fromUtf8("Yedekleme bilgi dosyası yazılamadı: %1").arg(istek.kayitKlasoru);
            return sonuc;
        }
    }
    sonuc.basarili = true;
    sonuc.mesaj = kYedeklemeTamamlandi;
    return sonuc;
}

QString kullanimdaMesaji(const QString& veritabani)
{
    return QString::fromUtf8("%1 veritabanı başka bir bağlantı tarafından kullanılıyor. Geri yükleme için "
                             "diğer bilgisayarlardaki ve bu bilgisayardaki Dado pencerelerini kapatıp "
                             "yeniden deneyiniz.")
        .arg(QFileInfo(veritabani).fileName());
}

int digerBaglantiSayisi(const platform::db::ConnectionParams& params, const QList<qint64>& haric)
{
    platform::db::Database db;
    db.attach(params);
    int sayi = 0;
    {
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        QString sql = QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS A "
                                     "WHERE A.MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND A.MON$SYSTEM_FLAG = 0");
        for (const qint64 id : haric)
            sql += QStringLiteral(" AND A.MON$ATTACHMENT_ID <> %1").arg(id);
        q.setSql(sql);
        q.execute();
        if (q.fetch())
            sayi = q.value(0).toInt();
    }
    db.detach();
    return sayi;
}

namespace {

// The tables a restored database of the installation must hold; the settings
// row besides for the main database. Other files only have to open online.
struct GerekenTablolar {
    QStringList tablolar;
    bool ayarSatiri = false;
};

GerekenTablolar gerekenTablolar(const QString& hedef)
{
    const QString ad = QFileInfo(hedef).fileName().toUpper();
    if (ad == QLatin1String("KURS.FDB"))
        return {{QStringLiteral("AYAR"), QStringLiteral("OGRENCI"), QStringLiteral("PERSONEL"),
                 QStringLiteral("ODEME")},
                true};
    if (ad == QLatin1String("DOSYA.FDB"))
        return {{QStringLiteral("DOSYA")}, false};
    return {};
}

// What is wrong with a restored copy; empty when it is whole. The service's
// own report is not enough: a backup file cut short restores without an
// error, leaving part of the rows and the database shut down. A streamed
// restore has no closing line to look for: the server tells a stream cut
// short as a failure of the job. The copy is read through the server under
// the run's limits; a server that stops answering gives the check up with an
// error.
QString geriYuklenenKusuru(const QStringList& satirlar, const platform::db::ConnectionParams& params,
                           const QString& hedef, bool akisla, const ServiceParams& servis)
{
    const bool bitti = akisla || std::any_of(satirlar.begin(), satirlar.end(), [](const QString& s) {
                           return s.contains(QLatin1String("finishing, closing, and going home"));
                       });
    if (!bitti)
        return QString::fromUtf8("yedek dosyası sonuna kadar okunamadı (eksik veya bozuk)");
    const QString kusur = sunucuyaSor<QString>(servis, [params, hedef] { return veritabaniKusuru(params, hedef); });
    return kusur.isEmpty() ? kusur : QString::fromUtf8("geri yüklenen kopya: ") + kusur;
}

QString geriYuklemeHatasi(const QString& yedek, const QString& neden)
{
    return QString::fromUtf8("%1 geri yüklenemedi: %2.\r\nCanlı veritabanına dokunulmadı.")
        .arg(QFileInfo(yedek).fileName(), neden.endsWith(QLatin1Char('.')) ? neden.chopped(1) : neden);
}

QString baslatilamadi(const QString& neden)
{
    return QString::fromUtf8("Geri yükleme başlatılamadı: %1\r\nCanlı veritabanına dokunulmadı.").arg(neden);
}

// A database the server holds, dropped through it: a client cannot remove
// a file on the server's disk. A restore that failed early leaves a file the
// server cannot open as a database: it is removed when this machine sees it
// (on the server itself).
void sunucudakiVeritabaniniDusur(const platform::db::ConnectionParams& params, const QString& yol)
{
    try {
        platform::db::Database db;
        db.attach(params);
        db.drop();
    } catch (const DbError&) {
        QFile::remove(yol);
    }
}

using BaglantiAdi = std::function<platform::db::ConnectionParams(const QString&)>;

// Removes the restored copies, a server's through the server, under the run's
// limits. Returns what is left behind, told for the window (empty: nothing):
// copies that were never switched are removed at the next start of the
// program on the databases' machine.
QString geriYuklenenleriSil(const QStringList& hedefler, bool sunucuda, const QString& ek, bool istemcide,
                            const BaglantiAdi& baglanti, const ServiceParams& servis)
{
    QStringList kalan;
    for (const QString& hedef : hedefler) {
        const QString kopya = geriYuklenenKopya(hedef, ek);
        if (!sunucuda) {
            QFile::remove(kopya);
            continue;
        }
        try {
            const platform::db::ConnectionParams p = baglanti(kopya);
            sunucuyaSor<bool>(servis, [p, kopya] {
                sunucudakiVeritabaniniDusur(p, kopya);
                return true;
            });
            continue;
        } catch (const DbError&) {
            // The server did not answer in time; on its own machine the file is removed here.
            if (!istemcide && (QFile::remove(kopya) || !QFileInfo::exists(kopya)))
                continue;
        }
        kalan << QFileInfo(kopya).fileName();
    }
    if (kalan.isEmpty())
        return {};
    return QString::fromUtf8("Veritabanı sunucusu yanıt vermediği için geri yüklenen kopya silinemedi: %1. %2 "
                             "yeniden açıldığında silinecek.")
        .arg(kalan.join(QStringLiteral(", ")),
             istemcide ? QString::fromUtf8("Sunucu bilgisayarındaki Dado") : QStringLiteral("Dado"));
}

QString acilmayanMesaji(const QStringList& acilmayanlar)
{
    QStringList adlar;
    for (const QString& yol : acilmayanlar)
        adlar << QFileInfo(yol).fileName();
    return QString::fromUtf8("%1 sunucuda var ama veritabanı olarak açılamıyor. Bu dosyanın olduğu gibi kenara "
                             "alınabilmesi için geri yüklemeyi sunucu bilgisayarındaki Dado'dan yapınız.")
        .arg(adlar.join(QStringLiteral(", ")));
}

// Where the live files that did not open as databases were kept, told after the outcome.
QString kenaraAlinanlarNotu(const QStringList& kenaraAlinanlar)
{
    QStringList satirlar;
    for (const QString& yol : kenaraAlinanlar) {
        const QString ad = QFileInfo(yol).fileName();
        satirlar << QString::fromUtf8("Veritabanı olarak açılamayan %1 olduğu gibi kenara alındı: %2")
                        .arg(ad.left(ad.indexOf(kBozukEki)), yol);
    }
    return satirlar.join(QStringLiteral("\r\n"));
}

QString notuEkle(const QString& mesaj, const QString& not_)
{
    return not_.isEmpty() ? mesaj : mesaj + QStringLiteral("\r\n") + not_;
}

enum class CanliDurumu { Yok, Var, Acilmiyor };

// Whether the server holds a database under that name, and whether it opens
// as one: a file there that does not (cut short, overwritten) cannot be backed
// up and is kept aside as it is instead. On the embedded engine the file is
// looked at first; a server is asked by attaching, since its files are on its
// own disk (under the run's limits).
CanliDurumu canliDurumu(const QString& hedef, bool sunucuda, const platform::db::ConnectionParams& params,
                        const ServiceParams& servis)
{
    if (!sunucuda && !QFileInfo::exists(hedef))
        return CanliDurumu::Yok;
    return sunucuyaSor<CanliDurumu>(servis, [params, sunucuda] {
        try {
            platform::db::Database db;
            db.attach(params);
            db.detach();
            return CanliDurumu::Var;
        } catch (const DbError& e) {
            if (e.isUnreadableDatabase())
                return CanliDurumu::Acilmiyor;
            // Refused or unreachable: the file may well be there.
            if (!sunucuda || e.isLoginFailure() || e.isServerUnreachable() || e.isObjectInUse() ||
                e.isLockConflict())
                return CanliDurumu::Var;
            return CanliDurumu::Yok;
        }
    });
}

// The first of the databases that another connection holds, told as such;
// empty when none. A look that fails is told too: no look, no restore.
// `haric` are attachments not counted (the server program's own).
QString kullanimdaOlan(const QStringList& hedefler, const BaglantiAdi& baglanti, const QList<qint64>& haric,
                       const ServiceParams& servis)
{
    for (const QString& hedef : hedefler) {
        const platform::db::ConnectionParams p = baglanti(hedef);
        try {
            const QString kim = sunucuyaSor<QString>(servis, [p, hedef, haric]() -> QString {
                try {
                    return digerBaglantiSayisi(p, haric) > 0 ? kullanimdaMesaji(hedef) : QString();
                } catch (const DbError& e) {
                    if (e.isObjectInUse() || e.isLockConflict())
                        return kullanimdaMesaji(hedef);
                    // A connection lost mid-look is no look either.
                    if (e.isLoginFailure() || e.isServerUnreachable() || e.isConnectionLost())
                        return hataMesaji(e);
                    // A file the server cannot open as a database is replaced by the restore.
                    return {};
                }
            });
            if (!kim.isEmpty())
                return kim;
        } catch (const DbError& e) {
            return hataMesaji(e);
        }
    }
    return {};
}

} // namespace

GeriYuklemeSonucu geriYukle(const GeriYuklemeIstegi& istek)
{
    GeriYuklemeSonucu sonuc;
    QStringList hedefler;
    for (const QString& yedek : istek.yedekDosyalari) {
        const QString hedef = geriYuklemeHedefi(istek.veriKlasoru, yedek);
        if (hedef.isEmpty()) {
            sonuc.mesaj = QString::fromUtf8("%1 dosyasından geri yüklenecek veritabanı adı çıkarılamadı.").arg(yedek);
            return sonuc;
        }
        hedefler << hedef;
    }
    // One watch for the whole run: "İptal" reaches every step, and a server
    // given up once is not waited on again, not even to tidy up.
    ServiceParams servis = istek.servis;
    if (!servis.watch)
        servis.watch = std::make_shared<platform::db::ServiceWatch>();
    const BaglantiAdi baglanti = [&istek](const QString& yol) {
        platform::db::ConnectionParams p;
        p.database = istek.baglantiAdi ? istek.baglantiAdi(yol) : yol;
        p.user = istek.servis.user;
        p.password = istek.servis.password;
        return p;
    };
    // A server's files are on its disk: everything there goes through the server.
    const bool sunucuda = platform::db::isRemoteDatabaseName(istek.servis.serviceManager);
    const bool istemcide = istek.uzak != nullptr;
    // The databases' folder is this machine's: a switch an earlier run left
    // half done is finished first, and what it left is tidied.
    if (!istek.uzak)
        // A client's copies are left to the next start: this job cannot tell whose ticket is live.
        yarimKalanDegisimiTamamla(istek.veriKlasoru, [](const QString&) { return true; });
    QStringList varOlanlar;
    QStringList acilmayanlar; // there, but no database: kept aside by the switch instead of backed up
    try {
        for (const QString& hedef : std::as_const(hedefler)) {
            const CanliDurumu durum = canliDurumu(hedef, sunucuda, baglanti(hedef), servis);
            if (durum != CanliDurumu::Yok)
                varOlanlar << hedef;
            if (durum == CanliDurumu::Acilmiyor)
                acilmayanlar << hedef;
        }
    } catch (const DbError& e) {
        sonuc.mesaj = baslatilamadi(hataMesaji(e));
        return sonuc;
    }
    // The server's machine switches a client's set and keeps no file aside:
    // a live file that is no database there would be lost with the switch.
    if (istek.uzak && !acilmayanlar.isEmpty()) {
        sonuc.mesaj = baslatilamadi(acilmayanMesaji(acilmayanlar));
        return sonuc;
    }
    // A client's copies are switched by the server's machine, which names them by its ticket;
    // its own connections, which it lets go for the switch, are not counted as
    // desks that hold the databases.
    QString bilet;
    if (istek.uzak) {
        if (durduruldu(servis)) {
            sonuc.mesaj = baslatilamadi(platform::db::stoppedJobText());
            return sonuc;
        }
        // Read through this restore's own attachments, made with the administrator's password.
        const auto sunucuProgrami = [&]() -> SunucuProgrami {
            SunucuProgrami sp;
            try {
                for (const QString& hedef : std::as_const(varOlanlar)) {
                    const platform::db::ConnectionParams p = baglanti(hedef);
                    const SunucuProgrami bu =
                        sunucuyaSor<SunucuProgrami>(servis, [p] { return sunucuPrograminiOku(p); });
                    if (sp.anahtar.isEmpty())
                        sp.anahtar = bu.anahtar;
                    sp.baglantilar += bu.baglantilar;
                }
            } catch (const std::exception& e) {
                sp = {};
                sp.hata = hataMesaji(e);
            }
            return sp;
        };
        QString hata;
        bilet = istek.uzak->biletAl(sunucuProgrami, hata);
        if (bilet.isEmpty()) {
            sonuc.mesaj = baslatilamadi(hata);
            return sonuc;
        }
    }
    const QList<qint64> haric = istek.uzak ? istek.uzak->kendiBaglantilari() : QList<qint64>();
    // Every target is checked before the first one is replaced.
    if (const QString kim = kullanimdaOlan(varOlanlar, baglanti, haric, servis); !kim.isEmpty()) {
        sonuc.mesaj = yanitVermedi(servis) ? baslatilamadi(kim) : kim;
        return sonuc;
    }
    if (durduruldu(servis)) {
        sonuc.mesaj = baslatilamadi(platform::db::stoppedJobText());
        return sonuc;
    }
    if (!istek.guvenlikKlasoru.isEmpty()) {
        YedekIstegi guvenlik;
        guvenlik.servis = servis;
        guvenlik.akisla = istek.akisla;
        guvenlik.yedekKlasoru = istek.guvenlikKlasoru;
        guvenlik.kaynak = istek.veriKlasoru;
        guvenlik.tur = kGeriYuklemeOncesiYedek;
        guvenlik.kayitKlasoru = istek.kayitKlasoru;
        guvenlik.satir = istek.satir;
        // A live file that opens but cannot be read through (cut short) is
        // found by the backup itself: the set is taken again without it, and
        // the switch keeps that file aside instead. Each round leaves one more
        // file out, so this ends.
        for (;;) {
            guvenlik.dosyalar.clear();
            for (const QString& hedef : std::as_const(varOlanlar))
                if (!acilmayanlar.contains(hedef))
                    guvenlik.dosyalar << hedef;
            if (guvenlik.dosyalar.isEmpty())
                break;
            const YedekSonucu r = yedekAl(guvenlik);
            if (r.basarili) {
                sonuc.guvenlikYedegi = istek.guvenlikKlasoru;
                break;
            }
            if (!r.okunamayanlar.isEmpty() && !durduruldu(servis) && !yanitVermedi(servis)) {
                if (istek.uzak) {
                    sonuc.mesaj = baslatilamadi(acilmayanMesaji(r.okunamayanlar));
                    return sonuc;
                }
                acilmayanlar += r.okunamayanlar;
                continue;
            }
            sonuc.mesaj = QString::fromUtf8("Geri yüklemeden önce şimdiki verilerin güvenlik yedeği "
                                            "alınamadı:\r\n%1\r\nCanlı veritabanına dokunulmadı.")
                              .arg(r.mesaj);
            return sonuc;
        }
    }
    // A restore that ends with the live data untouched needs no safety set:
    // those data are still live. One that changed them keeps it, beside the
    // newest few of the earlier ones.
    const auto guvenlikSetiniBirak = [&] {
        if (sonuc.guvenlikYedegi.isEmpty())
            return;
        setiSil(sonuc.guvenlikYedegi, istek.kayitKlasoru);
        sonuc.guvenlikYedegi.clear();
    };
    const auto eskiGuvenlikSetleriniSil = [&] {
        if (!sonuc.guvenlikYedegi.isEmpty())
            eskiSetleriSil(QFileInfo(sonuc.guvenlikYedegi).absolutePath(), kGeriYuklemeOncesiKlasoru,
                           kTutulanGuvenlikSeti, istek.kayitKlasoru);
    };
    // Each backup goes into a new file beside its live one; the live files are
    // touched only once every restored copy proved whole.
    for (qsizetype i = 0; i < istek.yedekDosyalari.size(); ++i) {
        const QString& yedek = istek.yedekDosyalari[i];
        const QString gecici = geriYuklenenKopya(hedefler[i], bilet);
        if (!istek.uzak)
            QFile::remove(gecici);
        QStringList satirlar;
        QString kusur;
        try {
            if (durduruldu(servis))
                throw DbError(platform::db::stoppedJobText());
            geriYuklemeIsi(
                servis, yedek, gecici,
                [&](const QString& s) {
                    satirlar << s;
                    if (istek.satir)
                        istek.satir(s);
                },
                istek.akisla);
            kusur = geriYuklenenKusuru(satirlar, baglanti(gecici), hedefler[i], istek.akisla, servis);
        } catch (const DbError& e) {
            kusur = e.isObjectInUse() || e.isLockConflict() ? kullanimdaMesaji(hedefler[i]) : hataMesaji(e);
        } catch (const std::exception& e) {
            kusur = hataMesaji(e);
        }
        if (!kusur.isEmpty()) {
            sonuc.mesaj = notuEkle(geriYuklemeHatasi(yedek, kusur),
                               geriYuklenenleriSil(hedefler, sunucuda, bilet, istemcide, baglanti, servis));
            guvenlikSetiniBirak();
            return sonuc;
        }
    }
    // The last look for other connections comes right before the switch: a
    // desk that logged in while the copies were made keeps the old set.
    // "İptal" counts until then, also while the look itself runs (the window
    // takes clicks meanwhile); after it the switch goes ahead.
    const auto kullanimda = [&]() -> QString {
        if (durduruldu(servis))
            return platform::db::stoppedJobText();
        const QString kim = kullanimdaOlan(varOlanlar, baglanti, haric, servis);
        if (kim.isEmpty() && durduruldu(servis))
            return platform::db::stoppedJobText();
        return kim;
    };
    DegisimSonucu degisim;
    if (!istek.uzak) {
        degisim = degisimiYap(hedefler, kullanimda, {}, acilmayanlar);
    } else if (const QString kim = kullanimda(); !kim.isEmpty()) {
        degisim.hata = kim;
    } else {
        if (istek.geriDonusYok)
            istek.geriDonusYok();
        degisim = istek.uzak->degistir(bilet);
    }
    if (!degisim.basarili) {
        QStringList adlar;
        for (const QString& hedef : std::as_const(hedefler))
            adlar << QFileInfo(hedef).fileName();
        sonuc.mesaj = QString::fromUtf8("Geri yüklenen veritabanı yerine konamadı: %1.").arg(degisim.hata);
        if (degisim.canliDokunulmadi) {
            const QString kalan = geriYuklenenleriSil(hedefler, sunucuda, bilet, istemcide, baglanti, servis);
            sonuc.mesaj += QString::fromUtf8("\r\nHiçbiri değiştirilmedi (%1). Canlı veritabanına dokunulmadı.")
                               .arg(adlar.join(QStringLiteral(", ")));
            sonuc.mesaj = notuEkle(sonuc.mesaj, kalan);
            guvenlikSetiniBirak();
        } else {
            eskiGuvenlikSetleriniSil();
            sonuc.mesaj = notuEkle(sonuc.mesaj, kenaraAlinanlarNotu(degisim.kenaraAlinanlar));
        }
        if (!sonuc.guvenlikYedegi.isEmpty())
            sonuc.mesaj += QString::fromUtf8("\r\nÖnceki veriler şu klasörde: %1").arg(sonuc.guvenlikYedegi);
        return sonuc;
    }
    eskiGuvenlikSetleriniSil();
    sonuc.basarili = !istek.yedekDosyalari.isEmpty();
    sonuc.mesaj = notuEkle(kGeriYuklemeTamamlandi, kenaraAlinanlarNotu(degisim.kenaraAlinanlar));
    sonuc.kenaraAlinanlar = degisim.kenaraAlinanlar;
    return sonuc;
}

QString veritabaniKusuru(const platform::db::ConnectionParams& params, const QString& hedef, bool ayarKaydiGerekir)
{
    platform::db::Database db;
    try {
        db.attach(params);
    } catch (const DbError& e) {
        return QString::fromUtf8("açılamadı: ") + hataMesaji(e);
    }
    QString kusur;
    try {
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        const auto sayi = [&tr](const QString& sql) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
            return q.fetch() ? q.value(0).toLongLong() : 0;
        };
        const GerekenTablolar gereken = gerekenTablolar(hedef);
        if (sayi(QStringLiteral("SELECT MON$SHUTDOWN_MODE FROM MON$DATABASE")) != 0)
            kusur = QString::fromUtf8("kapalı (shutdown)");
        for (const QString& t : gereken.tablolar) {
            if (!kusur.isEmpty())
                break;
            if (sayi(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '%1'").arg(t)) == 0)
                kusur = QString::fromUtf8("%1 tablosu yok").arg(t);
        }
        if (kusur.isEmpty() && ayarKaydiGerekir && gereken.ayarSatiri &&
            sayi(QStringLiteral("SELECT COUNT(*) FROM AYAR")) == 0)
            kusur = QString::fromUtf8("ayar kaydı yok");
    } catch (const DbError& e) {
        kusur = QString::fromUtf8("okunamadı: ") + hataMesaji(e);
    }
    try {
        db.detach();
    } catch (const DbError&) {
    }
    return kusur;
}

} // namespace kurs::backup
