/*
 * Runs a bulk mailing in one loop over records prepared beforehand and reports back through the
 * callbacks in olaylar. The pictures and common attachments are encoded once; then each record has
 * its address checked, its body filled and its message built and handed to the sender. Faults of
 * one record become error lines and the loop goes on, while connection, TLS and login failures end
 * the run. The result keeps which record indices were sent and where the run stopped, which a
 * later call needs to carry on and the closing text needs for its counts.
 */
#include "kurs/messaging/mail/MailGonderimi.h"

#include <QDir>
#include <QFileInfo>

#include "kurs/messaging/mail/MimeMesaj.h"

namespace kurs::messaging::mail {

// Compares canonical paths, so ".." and links are resolved before the test. A path that does not
// exist resolves to an empty text and counts as outside.
bool KlasorIcindeMi(const QString& dosya, const QString& klasor)
{
    if (klasor.isEmpty())
        return false;
    const QString kok = QFileInfo(klasor).canonicalFilePath();
    const QString yol = QFileInfo(dosya).canonicalFilePath();
    if (kok.isEmpty() || yol.isEmpty())
        return false;
    // The added slash makes the match end at a folder name: with "/ekler" as the folder,
    // "/ekler/a.pdf" passes and "/ekler2/a.pdf" does not.
    return yol.startsWith(kok + u'/');
}

namespace {

QString kayitHatasi(const MailKaydi& k, const QString& metin)
{
    // Both values go in with a single arg call, so a "%2" inside the key is not taken for a place
    // marker.
    return QStringLiteral("Bilg.Kodu : %1 - %2").arg(k.anahtar, metin);
}

} // namespace

GonderimSonucu TopluMailGonder(const GonderimIstegi& istek, const QList<MailKaydi>& kayitlar,
                               const std::atomic<bool>& iptal, const GonderimOlaylari& olaylar,
                               const QSet<int>& gonderilmisler)
{
    GonderimSonucu sonuc;
    // Starts from the earlier successes, so the returned set covers the whole run and can be
    // passed in again. Records that failed are missing from it and are tried again then.
    sonuc.gonderilenler = gonderilmisler;
    auto hata = [&](const QString& satir) {
        if (olaylar.hata)
            olaylar.hata(satir);
    };
    const auto gonderici = olaylar.gonderici ? olaylar.gonderici : &MesajGonder;

    const MimeMesaj mesaj(istek.govde.resimler, istek.ekler);
    // Files that could not be read are listed here once for the run, not again for each record.
    for (const QString& h : mesaj.hatalar())
        hata(h);

    MesajBasliklari basliklar;
    basliklar.gonderen = istek.gonderen;
    basliklar.konu = istek.konu;
    basliklar.okunduOnayi = istek.okunduOnayi;
    QByteArray veri;
    for (int sira = 0; sira < kayitlar.size(); ++sira) {
        const MailKaydi& k = kayitlar[sira];
        if (gonderilmisler.contains(sira)) {
            // Counts towards islenen so that progress continues from the earlier part's position.
            ++sonuc.islenen;
            continue;
        }
        // Tested after the skip, so durduguKayit names a record still unsent. A record already
        // begun is finished first.
        if (iptal.load()) {
            sonuc.iptalEdildi = true;
            sonuc.durduguKayit = sira;
            break;
        }
        ++sonuc.islenen;
        const QString adres = k.adres.trimmed();
        if (adres.isEmpty()) {
            hata(kayitHatasi(k, kAdresYok));
        } else {
            QString adresHatasi;
            basliklar.alicilar = AdresleriAyir(adres, &adresHatasi);
            if (basliklar.alicilar.isEmpty()) {
                hata(kayitHatasi(k, QStringLiteral("Hata : %1").arg(adresHatasi)));
            } else {
                const QString govde = AlanlariDoldur(istek.govde.govde, k.degerler, istek.html);
                if (olaylar.gonderiliyor)
                    olaylar.gonderiliyor(govde, istek.konu);
                QString ozelEk;
                if (!k.ozelEk.isEmpty() && QFileInfo::exists(k.ozelEk)) {
                    // A file outside the folder is listed as an error, but the message still goes
                    // out without it.
                    if (KlasorIcindeMi(k.ozelEk, istek.ekKlasoru))
                        ozelEk = k.ozelEk;
                    else
                        hata(kayitHatasi(k, QStringLiteral("Hata : Ek dosyasi ek klasorunun disinda : %1")
                                                .arg(k.ozelEk)));
                }
                QString olusturmaHatasi;
                // In the plain mode the typed text is the message itself.
                const QString duzMetin = istek.html ? HtmlDuzMetin(govde) : govde;
                if (!mesaj.olustur(basliklar, govde, duzMetin, ozelEk, &veri, &olusturmaHatasi)) {
                    hata(kayitHatasi(k, QStringLiteral("Hata : %1").arg(olusturmaHatasi)));
                } else {
                    const SmtpSonucu s = gonderici(istek.smtp, istek.gonderen, basliklar.alicilar, veri);
                    if (s.tur == SmtpSonucu::Tamam) {
                        ++sonuc.gonderilen;
                        sonuc.gonderilenler.insert(sira);
                        if (olaylar.gonderildi)
                            olaylar.gonderildi();
                    } else if (s.tur == SmtpSonucu::Hata) {
                        // Only this record is lost; the loop goes on with the next one.
                        hata(kayitHatasi(k, QStringLiteral("Hata : %1").arg(s.metin)));
                    } else {
                        // The remaining results would hit the following records too, so the run
                        // ends. The index stays out of gonderilenler, and a continued run begins
                        // with this record.
                        sonuc.durduguKayit = sira;
                        sonuc.durdurmaMesaji = s.tur == SmtpSonucu::Baglanamadi ? kBaglanilamadi
                                               : s.tur == SmtpSonucu::Guvenlik  ? kGuvenliBaglantiYok
                                               : s.tur == SmtpSonucu::TlsYok    ? kTlsCevapYok
                                                                                : kYetkiYok;
                        const bool ayrintili = s.tur == SmtpSonucu::Guvenlik || s.tur == SmtpSonucu::TlsYok;
                        hata(ayrintili && !s.metin.isEmpty()
                                 ? QStringLiteral("%1 (%2)").arg(sonuc.durdurmaMesaji, s.metin)
                                 : sonuc.durdurmaMesaji);
                        // The break below skips the progress call at the end of the loop, so it is
                        // made here.
                        if (olaylar.ilerleme)
                            olaylar.ilerleme(sonuc.islenen);
                        break;
                    }
                }
            }
        }
        if (olaylar.ilerleme)
            olaylar.ilerleme(sonuc.islenen);
    }
    return sonuc;
}

QString GonderimOzeti(const GonderimSonucu& sonuc, const QList<MailKaydi>& kayitlar, bool hataVar)
{
    // Uses the size of the set, not gonderilen, which counts this call alone: 3 sent earlier and 7
    // now out of 10 give "10 / 10".
    const QString sayi = QStringLiteral("Gonderilen mail : %1 / %2").arg(sonuc.gonderilenler.size()).arg(kayitlar.size());
    if (sonuc.durduguKayit < 0)
        return (hataVar ? QStringLiteral("Gonderim tamamlandi. Fakat bazi hatalar olustu.")
                        : QStringLiteral("Gonderim tamamlandi."))
               + QStringLiteral("\r\n") + sayi;
    const QString anahtar = sonuc.durduguKayit < kayitlar.size() ? kayitlar[sonuc.durduguKayit].anahtar : QString();
    QString metin = sonuc.iptalEdildi
                        ? QStringLiteral("Gonderim %1. kayitta iptal edildi (Bilg.Kodu : %2).")
                        : QStringLiteral("Gonderim %1. kayitta durdu (Bilg.Kodu : %2).");
    // The index counts from zero and the text from one: index 4 is shown as "5. kayitta". The key
    // goes in last, so markers inside it stay untouched.
    metin = metin.arg(sonuc.durduguKayit + 1).arg(anahtar);
    if (!sonuc.durdurmaMesaji.isEmpty())
        metin += QStringLiteral("\r\n") + sonuc.durdurmaMesaji;
    return metin + QStringLiteral("\r\n") + sayi;
}

} // namespace kurs::messaging::mail
