#include "kurs/loginserver/GirisSunucusuDegisimi.h"

#include "kurs/loginserver/GirisIstemcisi.h"

namespace kurs::loginserver {

namespace {

const QString kSunucuYok = QString::fromUtf8("Sunucu bilgisayarındaki Dado'ya ulaşılamadı (giriş sunucusu). Geri "
                                             "yüklenen veritabanını yalnız o yerine koyabilir; Dado sunucu "
                                             "bilgisayarında açık olmalıdır");

} // namespace

QString GirisSunucusuDegisimi::biletAl(QString& hata)
{
    const auto satir = biletIstegiSatiri();
    const auto cevap = satir ? istekGonder(m_host, m_port, *satir, m_zamanAsimiMs) : std::nullopt;
    if (!cevap) {
        hata = kSunucuYok;
        return {};
    }
    const DegisimBileti b = biletCevabiOku(*cevap);
    if (b.bilet.isEmpty())
        hata = b.hata.isEmpty() ? kSunucuYok : b.hata;
    m_baglantilar = b.baglantilar;
    return b.bilet;
}

kurs::backup::DegisimSonucu GirisSunucusuDegisimi::degistir(const QString& bilet)
{
    kurs::backup::DegisimSonucu sonuc;
    const auto satir = degisimIstegiSatiri(bilet);
    const auto cevap = satir ? istekGonder(m_host, m_port, *satir, m_zamanAsimiMs) : std::nullopt;
    if (!cevap) {
        // The request may have reached the server: what is live now is either set, each whole.
        sonuc.canliDokunulmadi = false;
        sonuc.hata = QString::fromUtf8("Sunucu bilgisayarındaki Dado'dan yanıt gelmedi; veritabanı ya eskisi ya "
                                       "geri yüklenen, denetlenmiş olanıdır. Girişte hangisinin açıldığını kontrol "
                                       "ediniz");
        return sonuc;
    }
    const DegisimCevabi c = degisimCevabiOku(*cevap);
    sonuc.basarili = c.tamam;
    sonuc.canliDokunulmadi = c.canliDokunulmadi;
    sonuc.hata = c.hata;
    return sonuc;
}

} // namespace kurs::loginserver
