/*
 * Sends one finished message over SMTP with libcurl and sorts the outcome by what it means for the
 * rest of a run. Each call opens its own handle, sets server, encryption, login, sender and
 * recipients, and lets libcurl pull the message through a read callback. The libcurl code is then
 * turned into a result: Hata concerns this message, while the connection, certificate, TLS and
 * login results make the bulk loop stop.
 */
#include "kurs/messaging/mail/SmtpGonderici.h"

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace kurs::messaging::mail {

namespace {

struct Okuyucu {
    const QByteArray* veri;
    qsizetype konum = 0;
};

// Called by libcurl until it returns 0, which ends the upload. With a buffer of 65536 bytes, a
// message of 100000 goes out as 65536, 34464 and 0.
size_t oku(char* hedef, size_t boy, size_t adet, void* kullanici)
{
    auto* o = static_cast<Okuyucu*>(kullanici);
    const size_t kalan = size_t(o->veri->size() - o->konum);
    const size_t n = std::min(kalan, boy * adet);
    std::memcpy(hedef, o->veri->constData() + o->konum, n);
    o->konum += qsizetype(n);
    return n;
}

void curlBaslat()
{
    // A static local is initialised once even when several threads arrive together, so the global
    // setup is not repeated per message.
    static const bool hazir = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)hazir;
}

} // namespace

SmtpSonucu MesajGonder(const SmtpAyarlari& ayar, const QString& gonderen, const QStringList& alicilar,
                       const QByteArray& mesaj)
{
    curlBaslat();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return {SmtpSonucu::Hata, QStringLiteral("libcurl baslatilamadi")};
    CURL* c = curl.get();

    // On port 465 TLS starts with the connection; on other ports it begins in plain text and is
    // raised by STARTTLS.
    const bool ortukTls = ayar.port == 465;
    const QByteArray adres = QStringLiteral("%1://%2:%3")
                                 .arg(ortukTls ? QStringLiteral("smtps") : QStringLiteral("smtp"), ayar.sunucu)
                                 .arg(ayar.port)
                                 .toUtf8();
    const QByteArray kullanici = ayar.kullanici.toUtf8();
    const QByteArray parola = ayar.parola.toUtf8();
    const QByteArray kimden = "<" + gonderen.toUtf8() + ">";
    const QByteArray ca = ayar.caDosyasi.toLocal8Bit();

    curl_easy_setopt(c, CURLOPT_URL, adres.constData());
    // CURLUSESSL_ALL fails when the server offers no TLS; CURLUSESSL_TRY then goes on unencrypted,
    // password included.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(ayar.acikMetneIzin ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    // The certificate chain and the host name are both checked, also when plain text is allowed
    // but TLS is used.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    // Without a user name no login is set up, for servers that take mail without one.
    if (!kullanici.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, kullanici.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, parola.constData());
    }
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, kimden.constData());
    curl_slist* alanlar = nullptr;
    for (const QString& a : alicilar)
        alanlar = curl_slist_append(alanlar, ("<" + a.toUtf8() + ">").constData());
    // libcurl does not copy this list, so it has to live until the transfer is over; the owner
    // frees it on each way out.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> alanlarSahibi(alanlar, &curl_slist_free_all);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, alanlar);
    Okuyucu okuyucu{&mesaj};
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &oku);
    curl_easy_setopt(c, CURLOPT_READDATA, &okuyucu);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(mesaj.size()));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(ayar.baglantiSuresiSn));
    // A server that accepts the connection and then stays silent.
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(ayar.baglantiSuresiSn));
    // Keeps libcurl from using signals for timeouts, which do not go together with sending from a
    // worker thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    char hataMetni[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, hataMetni);

    const CURLcode kod = curl_easy_perform(c);
    switch (kod) {
    case CURLE_OK:
        return {};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
        return {SmtpSonucu::Baglanamadi, QString::fromUtf8(hataMetni)};
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR: {
        // A refusal of the server (a recipient it does not take) concerns this
        // record only; without one the server went away in the middle of the
        // message, and the next would fare alike.
        long yanit = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &yanit);
        // The code is the server's last reply, 0 if there was none. A 550 leaves the switch and
        // becomes Hata; a 250 followed by a broken connection becomes Baglanamadi.
        if (yanit < 400)
            return {SmtpSonucu::Baglanamadi, QString::fromUtf8(hataMetni)};
        break;
    }
    case CURLE_LOGIN_DENIED:
        return {SmtpSonucu::YetkiYok, QString::fromUtf8(hataMetni)};
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return {SmtpSonucu::Guvenlik, QString::fromUtf8(hataMetni)};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        return {SmtpSonucu::TlsYok, QString::fromUtf8(hataMetni)};
    default:
        break;
    }
    const QString ayrinti = QString::fromUtf8(hataMetni);
    // The buffer started out zeroed, so an empty text means libcurl left no detail and its general
    // text for the code is used.
    return {SmtpSonucu::Hata,
            ayrinti.isEmpty() ? QString::fromUtf8(curl_easy_strerror(kod)) : ayrinti};
}

} // namespace kurs::messaging::mail
