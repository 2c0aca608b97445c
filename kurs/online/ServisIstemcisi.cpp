/*
 * Sends https requests and hands each outcome to a callback as one ServisCevabi, holding either
 * the text or an error kind. formGonder and getir check the address, build the request with istek
 * and pass the reply to baslat, which watches its size and time and decodes the body. The callback
 * runs later from the event loop, except for a refused address, where it runs before the call
 * returns. cevapHataMesaji and haberCevapMetni turn the outcome into text for the user or for the
 * news settings.
 */
#include "kurs/online/ServisIstemcisi.h"

#include "platform/text/Cp1254.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <memory>

namespace kurs::online {

QString istekZamanAsimiMesaji()
{
    return QStringLiteral("İstek zaman aşımına uğradı.\r\nLütfen internet bağlantınızı kontrol ediniz.");
}

QString cevapHataMesaji(const ServisCevabi& cevap)
{
    if (cevap.basarili)
        return {};
    switch (cevap.tur) {
    case ServisHatasi::Sertifika:
        return QStringLiteral("Sunucunun güvenlik sertifikası doğrulanamadı.\r\nGüvenli bağlantı kurulamadığı "
                              "için istek yapılmadı.");
    case ServisHatasi::CokBuyuk:
        return QStringLiteral("Sunucudan gelen cevap çok büyük (en fazla %1 KB okunur); cevap okunmadı.")
            .arg(kEnBuyukServisCevabi / 1024);
    // Refused addresses, network errors and the total time limit share this text, since they all
    // arrive as CevapYok.
    default:
        return istekZamanAsimiMesaji();
    }
}

QString haberCevapMetni(const ServisCevabi& cevap)
{
    // cevabiUygula rejects text that starts with ERROR, so a failed request yields no new
    // settings.
    if (!cevap.basarili)
        return QStringLiteral("ERROR");
    QString metin = cevap.metin;
    return metin.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
}

bool servisAdresiKullanilabilir(const QUrl& adres)
{
    return adres.isValid() && adres.scheme() == QLatin1String("https") && !adres.host().isEmpty();
}

bool cevapLinkiAcilabilir(const QUrl& link, const QUrl& servis)
{
    if (!link.isValid() || link.host().isEmpty())
        return false;
    // https links pass whatever the service uses; an http link passes only if the service address
    // is http too, and other schemes fail.
    if (link.scheme() == QLatin1String("https"))
        return true;
    return link.scheme() == QLatin1String("http") && servis.scheme() == QLatin1String("http");
}

ServisIstemcisi::ServisIstemcisi(QObject* parent) : QObject(parent), m_ag(new QNetworkAccessManager(this)) {}

ServisIstemcisi::~ServisIstemcisi() = default;

QNetworkRequest ServisIstemcisi::istek(const QUrl& adres, const QByteArray& userAgent) const
{
    QNetworkRequest r(adres);
    // Redirects are followed, never from https down to http.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Counts only time in which no bytes move; the timer in baslat limits the request as a whole.
    r.setTransferTimeout(m_zamanAsimi);
    r.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    if (!m_ekGuvenilen.isEmpty()) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Added to the default authorities, which stay in force.
        ssl.addCaCertificates(m_ekGuvenilen);
        r.setSslConfiguration(ssl);
    }
    return r;
}

void ServisIstemcisi::baslat(QNetworkReply* cevap, Sonuc sonuc)
{
    // An answer that never ends filled the memory: it is cut at the size
    // limit, and a trickle that never ends at the whole request's time.
    auto kesilme = std::make_shared<ServisHatasi>(ServisHatasi::Yok);
    const qint64 enBuyuk = m_enBuyukCevap;
    connect(cevap, &QNetworkReply::downloadProgress, cevap, [cevap, kesilme, enBuyuk](qint64 gelen, qint64 toplam) {
        // The cause is stored before abort(), because abort() makes the reply emit finished and
        // the handler below reads it. toplam is -1 while the length is unknown, so then only gelen
        // can pass the limit.
        if ((gelen > enBuyuk || toplam > enBuyuk) && *kesilme == ServisHatasi::Yok) {
            *kesilme = ServisHatasi::CokBuyuk;
            cevap->abort();
        }
    });
    auto* sure = new QTimer(cevap);
    sure->setSingleShot(true);
    connect(sure, &QTimer::timeout, cevap, [cevap, kesilme] {
        if (*kesilme == ServisHatasi::Yok) {
            *kesilme = ServisHatasi::CevapYok;
            cevap->abort();
        }
    });
    sure->start(m_toplamSure);
    // With this as the context object, the callback no longer runs once the client is destroyed.
    connect(cevap, &QNetworkReply::finished, this, [cevap, kesilme, sonuc = std::move(sonuc)] {
        cevap->deleteLater();
        ServisCevabi c;
        if (*kesilme != ServisHatasi::Yok) {
            c.tur = *kesilme;
            c.hata = c.tur == ServisHatasi::CokBuyuk ? QStringLiteral("cevap çok büyük")
                                                    : QStringLiteral("istek süresi doldu");
        } else if (cevap->error() != QNetworkReply::NoError) {
            c.hata = cevap->errorString();
            c.tur = cevap->error() == QNetworkReply::SslHandshakeFailedError ? ServisHatasi::Sertifika
                                                                            : ServisHatasi::CevapYok;
        } else {
            const QByteArray govde = cevap->readAll();
            QStringDecoder utf8(QStringDecoder::Utf8);
            c.metin = utf8(govde);
            // The error state is known only after the body has been decoded. Byte 0xFD, the
            // dotless ı in CP1254, is never valid UTF-8, so a body containing it is read again as
            // CP1254.
            if (utf8.hasError())
                c.metin = platform::text::fromCp1254(govde);
            c.basarili = true;
        }
        sonuc(c);
    });
}

void ServisIstemcisi::formGonder(const QUrl& adres, const QStringList& alanlar, const QByteArray& userAgent,
                                 Sonuc sonuc)
{
    if (!servisAdresiKullanilabilir(adres)) {
        sonuc({false, {}, QStringLiteral("https olmayan adres"), ServisHatasi::CevapYok});
        return;
    }
    auto* govde = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const QString& alan : alanlar) {
        // Splits at the first '=' only: "haberlink=a=b" gives the name haberlink and the value
        // a=b. A field without '=' is sent with an empty body.
        const qsizetype esit = alan.indexOf(QLatin1Char('='));
        const QString ad = esit < 0 ? alan : alan.left(esit);
        QHttpPart parca;
        parca.setHeader(QNetworkRequest::ContentDispositionHeader,
                        QStringLiteral("form-data; name=\"%1\"").arg(ad));
        parca.setBody(esit < 0 ? QByteArray() : alan.mid(esit + 1).toUtf8());
        govde->append(parca);
    }
    QNetworkReply* cevap = m_ag->post(istek(adres, userAgent), govde);
    // The multipart must outlive the upload; as the reply's child it is freed with the reply.
    govde->setParent(cevap);
    baslat(cevap, std::move(sonuc));
}

void ServisIstemcisi::getir(const QUrl& adres, const QByteArray& userAgent, Sonuc sonuc)
{
    if (!servisAdresiKullanilabilir(adres)) {
        sonuc({false, {}, QStringLiteral("https olmayan adres"), ServisHatasi::CevapYok});
        return;
    }
    QNetworkRequest r = istek(adres, userAgent);
    r.setRawHeader("Accept", "text/html, */*");
    baslat(m_ag->get(r), std::move(sonuc));
}

} // namespace kurs::online
