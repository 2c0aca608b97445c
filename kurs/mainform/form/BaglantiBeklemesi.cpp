#include "kurs/mainform/form/BaglantiBeklemesi.h"

#include <algorithm>
#include <atomic>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "kurs/backup/SunucuBeklemesi.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/AttachmentHold.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace kurs::mainform {

namespace {

bool sunucudan(const platform::db::Database& db)
{
    return db.isAttached() && platform::db::isRemoteDatabaseName(db.params().database);
}

// Given up on, by its limit or by "İptal": any other error is the server's answer.
bool birakildi(const platform::db::ServiceParams& servis)
{
    return kurs::backup::yanitVermedi(servis) || kurs::backup::durduruldu(servis);
}

// How long a worker whose connection was cut may take to come out of the client.
constexpr qint64 kKesilenBitisiMs = 10000;

// Runs this thread's events until `bitti` holds, for `ms` at most.
void bitinceyeKadar(const std::atomic<bool>& bitti, qint64 ms)
{
    QElapsedTimer t;
    t.start();
    while (!bitti && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

} // namespace

KesmeBekcisi::KesmeBekcisi(std::chrono::milliseconds sinir)
{
    m_bekci = std::thread([this, sinir] {
        std::unique_lock<std::mutex> l(m_kilit);
        if (m_bitti.wait_for(l, sinir, [this] { return m_son; }))
            return;
        m_kesti = true;
        for (const auto& t : m_tutulanlar)
            t->cut();
    });
}

KesmeBekcisi::~KesmeBekcisi()
{
    {
        std::lock_guard<std::mutex> l(m_kilit);
        m_son = true;
    }
    m_bitti.notify_all();
    m_bekci.join();
}

void KesmeBekcisi::tut(const platform::db::Database& db)
{
    if (!sunucudan(db))
        return;
    auto t = std::make_shared<platform::db::AttachmentHold>(db);
    std::lock_guard<std::mutex> l(m_kilit);
    if (m_kesti)
        t->cut(); // the limit has passed already
    m_tutulanlar.push_back(std::move(t));
}

void KesmeBekcisi::hepsiniKes()
{
    std::lock_guard<std::mutex> l(m_kilit);
    for (const auto& t : m_tutulanlar)
        t->cut();
}

bool KesmeBekcisi::kesti() const
{
    std::lock_guard<std::mutex> l(m_kilit);
    return m_kesti;
}

bool baglantilariBirak(const QList<kurs::data::DatabaseConnection*>& baglantilar,
                       const platform::db::ServiceParams& servis)
{
    bool yanitVerdi = true;
    for (kurs::data::DatabaseConnection* c : baglantilar) {
        if (!c->connected())
            continue;
        if (sunucudan(c->database())) {
            auto tutulan = std::make_shared<platform::db::AttachmentHold>(c->database());
            auto sordu = std::make_shared<std::atomic<bool>>(false);
            // Once given up on in this run, a server is not asked again.
            bool yanitladi = false;
            const bool soruldu = !birakildi(servis);
            if (soruldu) {
                try {
                    kurs::backup::sinirliCalistir(servis, [tutulan, sordu](const platform::db::ServiceParams&,
                                                                           const platform::db::ServiceOutput&) {
                        struct Son {
                            std::atomic<bool>& bayrak;
                            ~Son() { bayrak = true; }
                        } son{*sordu};
                        tutulan->ping();
                    });
                    yanitladi = true;
                } catch (const platform::db::DbError&) {
                    // A connection that broke is let go below as before.
                    yanitladi = !birakildi(servis);
                }
            }
            if (!yanitladi) {
                // This side is cut, which ends the worker's wait too. The
                // client does not take two threads on a connection being
                // cut: the worker comes out first.
                yanitVerdi = false;
                tutulan->cut();
                if (soruldu)
                    bitinceyeKadar(*sordu, kKesilenBitisiMs);
            }
        }
        KesmeBekcisi bekci(pencereBeklemeSiniri(servis));
        bekci.tut(c->database());
        try {
            c->close();
        } catch (const std::exception&) {
            // A broken or cut connection has nothing left to close.
        }
        if (bekci.kesti())
            yanitVerdi = false;
    }
    return yanitVerdi;
}

bool bekleyerekBaglan(kurs::data::DatabaseConnection& c, const platform::db::ServiceParams& servis,
                      KesmeBekcisi& bekci)
{
    const platform::db::ConnectionParams p = c.connectionParams();
    if (!platform::db::isRemoteDatabaseName(p.database)) {
        c.open(); // this machine's own engine: no server to fall silent
        return true;
    }
    // Once given up on in this run, a server is not asked again.
    if (birakildi(servis))
        return false;
    // Shared with the worker: one given up on ends on its own and lets its attachment go there.
    auto yeni = std::make_shared<platform::db::Database>();
    try {
        kurs::backup::sinirliCalistir(servis, [yeni, p](const platform::db::ServiceParams&,
                                                        const platform::db::ServiceOutput&) { yeni->attach(p); });
    } catch (const platform::db::DbError&) {
        if (birakildi(servis))
            return false;
        throw;
    }
    bekci.tut(*yeni);
    c.openWith(*yeni);
    return true;
}

std::chrono::milliseconds pencereBeklemeSiniri(const platform::db::ServiceParams& servis)
{
    return std::min<std::chrono::milliseconds>(servis.silencePatience, std::chrono::minutes(1));
}

BeklemeSonu beklemeSonu(const platform::db::ServiceParams& servis)
{
    return kurs::backup::durduruldu(servis) ? BeklemeSonu::IptalEdildi : BeklemeSonu::YanitYok;
}

namespace {

QString beklemeNedeni(BeklemeSonu sonu)
{
    return sonu == BeklemeSonu::IptalEdildi ? QString::fromUtf8("Veritabanı sunucusunu bekleme iptal edildi")
                                            : QString::fromUtf8("Veritabanı sunucusu yanıt vermiyor");
}

} // namespace

QString birakilamadiMesaji(BeklemeSonu sonu)
{
    return beklemeNedeni(sonu) + QString::fromUtf8(": veritabanı bağlantıları sunucu beklenmeden kapatıldı ve geri yükleme "
                                     "yapılmadı; canlı veritabanına dokunulmadı.\r\n"
                                     "Sunucu bilgisayarını denetleyip programı kapatıp yeniden açınız.");
}

QString oturumKapatildiMesaji(BeklemeSonu sonu)
{
    return beklemeNedeni(sonu) + QString::fromUtf8(": veritabanı bağlantıları sunucu beklenmeden kapatıldı; "
                                                   "kaydedilmemiş değişiklikler kaydedilmedi.\r\n"
                                                   "Sunucu bilgisayarını denetleyip yeniden giriş yapınız.");
}

QString girisYapilamadiMesaji(BeklemeSonu sonu)
{
    return beklemeNedeni(sonu) + QString::fromUtf8(": giriş yapılamadı.\r\n"
                                                   "Sunucu bilgisayarını denetleyip yeniden deneyiniz.");
}

QString kurulamadiMesaji(BeklemeSonu sonu)
{
    return beklemeNedeni(sonu) + QString::fromUtf8(": veritabanı bağlantıları yeniden kurulamadı.\r\n"
                                     "Sunucu bilgisayarını denetleyip programı kapatıp yeniden açınız.");
}

} // namespace kurs::mainform
