/*
 * Asks the Dado on the server computer, through the login server's request lines, to put a
 * restored database in place of the live one. biletAl obtains a ticket and keeps the connections
 * reported with it; degistir sends a ticket back and translates the answer into a DegisimSonucu.
 * Both use the same host, port and timeout, and treat a request line that cannot be built like a
 * missing reply.
 */
#include "kurs/mainform/GirisSunucusuDegisimi.h"

#include "kurs/loginserver/GirisIstemcisi.h"

namespace kurs::shell {

namespace {

const QString kSunucuYok = QString::fromUtf8("Sunucu bilgisayarındaki Dado'ya ulaşılamadı (giriş sunucusu). Geri "
                                             "yüklenen veritabanını yalnız o yerine koyabilir; Dado sunucu "
                                             "bilgisayarında açık olmalıdır");

} // namespace

QString GirisSunucusuDegisimi::biletAl(QString& hata)
{
    const auto satir = kurs::loginserver::biletIstegiSatiri();
    const auto cevap = satir ? kurs::loginserver::istekGonder(m_host, m_port, *satir, m_zamanAsimiMs) : std::nullopt;
    if (!cevap) {
        hata = kSunucuYok;
        return {};
    }
    const kurs::loginserver::DegisimBileti b = kurs::loginserver::biletCevabiOku(*cevap);
    // An empty ticket means refusal: the server's own reason goes to hata if it gave one,
    // otherwise the general "not reached" text, so a refusal never leaves hata blank.
    if (b.bilet.isEmpty())
        hata = b.hata.isEmpty() ? kSunucuYok : b.hata;
    m_baglantilar = b.baglantilar;
    return b.bilet;
}

kurs::backup::DegisimSonucu GirisSunucusuDegisimi::degistir(const QString& bilet)
{
    kurs::backup::DegisimSonucu sonuc;
    const auto satir = kurs::loginserver::degisimIstegiSatiri(bilet);
    const auto cevap = satir ? kurs::loginserver::istekGonder(m_host, m_port, *satir, m_zamanAsimiMs) : std::nullopt;
    if (!cevap) {
        // The request may have reached the server: what is live now is either set, each whole.
        sonuc.canliDokunulmadi = false;
        sonuc.hata = QString::fromUtf8("Sunucu bilgisayarındaki Dado'dan yanıt gelmedi; veritabanı ya eskisi ya "
                                       "geri yüklenen, denetlenmiş olanıdır. Girişte hangisinin açıldığını kontrol "
                                       "ediniz");
        return sonuc;
    }
    const kurs::loginserver::DegisimCevabi c = kurs::loginserver::degisimCevabiOku(*cevap);
    sonuc.basarili = c.tamam;
    // Copied separately from basarili, so a failed exchange can still report whether the live
    // database was left alone.
    sonuc.canliDokunulmadi = c.canliDokunulmadi;
    sonuc.hata = c.hata;
    return sonuc;
}

} // namespace kurs::shell
