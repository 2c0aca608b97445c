#include "kurs/loginserver/GirisSunucusuDegisimi.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include "kurs/loginserver/GirisIstemcisi.h"

namespace kurs::loginserver {

namespace {

const QString kSunucuYok = QString::fromUtf8("Sunucu bilgisayarındaki Dado'ya ulaşılamadı (giriş sunucusu). Geri "
                                             "yüklenen veritabanını yalnız o yerine koyabilir; Dado sunucu "
                                             "bilgisayarında açık olmalıdır");
const QString kAnahtarYok = QString::fromUtf8("Sunucu bilgisayarındaki Dado'nun veritabanı bağlantısı bulunamadı. "
                                              "Geri yüklenen veritabanını yalnız o yerine koyabilir; Dado sunucu "
                                              "bilgisayarında açık ve oturumu açılmış olmalıdır");

} // namespace

QString GirisSunucusuDegisimi::biletAl(const std::function<kurs::backup::SunucuProgrami()>& sunucuProgrami,
                                      QString& hata)
{
    const kurs::backup::SunucuProgrami sp = sunucuProgrami ? sunucuProgrami() : kurs::backup::SunucuProgrami();
    if (!gecerliBilet(sp.anahtar)) {
        hata = sp.hata.isEmpty() ? kAnahtarYok : kAnahtarYok + QStringLiteral(" (%1)").arg(sp.hata);
        return {};
    }
    const QString bilet = yeniBilet();
    const auto satir = degisimIstegiSatiri(kDegisimBiletiIstegi, bilet, sp.anahtar);
    const auto cevap = satir ? istekGonder(m_host, m_port, *satir, m_zamanAsimiMs) : std::nullopt;
    if (!cevap) {
        hata = kSunucuYok;
        return {};
    }
    const DegisimBileti b = biletCevabiOku(*cevap);
    if (b.bilet != bilet) {
        hata = b.hata.isEmpty() ? kSunucuYok : b.hata;
        return {};
    }
    m_anahtar = sp.anahtar;
    m_baglantilar = sp.baglantilar;
    return bilet;
}

kurs::backup::DegisimSonucu GirisSunucusuDegisimi::degistir(const QString& bilet)
{
    kurs::backup::DegisimSonucu sonuc;
    // The request may have reached the server: what is live now is either set, each whole.
    sonuc.canliDokunulmadi = false;
    sonuc.hata = QString::fromUtf8("Sunucu bilgisayarındaki Dado'dan yanıt gelmedi; veritabanı ya eskisi ya "
                                   "geri yüklenen, denetlenmiş olanıdır. Girişte hangisinin açıldığını kontrol "
                                   "ediniz");
    // The switch runs on the server on its own: it is asked for once, then its
    // outcome by the ticket until it is known. A request whose answer was lost
    // is asked for again: the server starts a ticket's switch once.
    // The limit counts the time the server gives no answer: a switch it
    // reports under way (its own waits bounded) renews it.
    QDeadlineTimer sinir(m_zamanAsimiMs);
    bool sunucudaBiliniyor = false;
    // Once a request may have reached the server, a refusal that judged
    // nothing of the ticket (the server program's key new since, or no
    // switches taken) cannot say the live data are untouched.
    bool ulasmisOlabilir = false;
    for (;;) {
        const QString tur = sunucudaBiliniyor ? kDegisimSonucuIstegi : kDegisimIstegi;
        const auto satir = degisimIstegiSatiri(tur, bilet, m_anahtar);
        if (!satir)
            return sonuc;
        const int kalan = int(qMax<qint64>(1, sinir.remainingTime()));
        if (const auto cevap = istekGonder(m_host, m_port, *satir, kalan)) {
            const DegisimCevabi c = degisimCevabiOku(*cevap);
            if (c.bilinmiyor) {
                // Asked for and now unknown: the server program started anew meanwhile.
                sonuc.hata = QString::fromUtf8("Sunucu bilgisayarındaki Dado bu geri yüklemenin sonucunu bilmiyor "
                                               "(program yeniden başlatılmış olabilir); veritabanı ya eskisi ya "
                                               "geri yüklenen, denetlenmiş olanıdır. Girişte hangisinin açıldığını "
                                               "kontrol ediniz");
                return sonuc;
            }
            if (!c.suruyor) {
                const bool bakilmadan = c.hata == kImzasizIstek || c.hata == kKabulEtmiyor;
                sonuc.basarili = c.tamam;
                sonuc.canliDokunulmadi = c.canliDokunulmadi && !(ulasmisOlabilir && bakilmadan);
                sonuc.hata = c.hata;
                return sonuc;
            }
            sunucudaBiliniyor = true;
            sinir.setRemainingTime(m_zamanAsimiMs);
        }
        ulasmisOlabilir = true;
        if (sinir.hasExpired())
            return sonuc;
        QEventLoop dongu;
        QTimer::singleShot(int(qMin<qint64>(m_sorguAraligiMs, qMax<qint64>(1, sinir.remainingTime()))), &dongu,
                           &QEventLoop::quit);
        dongu.exec();
    }
}

} // namespace kurs::loginserver
