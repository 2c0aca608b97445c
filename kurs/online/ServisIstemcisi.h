#pragma once
// Requests to the maker's services (news, version) on the program's own event
// loop, no worker thread. The address is a setting: empty turns the feature
// off, and only https is spoken. Links taken from an answer open only when
// they are https (or plain http when the configured service itself is http).
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace kurs::online {

// The message of a request that failed or timed out.
QString istekZamanAsimiMesaji();

// A usable service address: https with a host. Empty or anything else is off.
bool servisAdresiKullanilabilir(const QUrl& adres);
// Whether a link from an answer of `servis` may be opened in the browser.
bool cevapLinkiAcilabilir(const QUrl& link, const QUrl& servis);

// Why a request failed. Everything but a refused certificate and an answer
// beyond the size limit counts as no answer (the time-out message).
enum class ServisHatasi { Yok, CevapYok, Sertifika, CokBuyuk };

struct ServisCevabi {
    bool basarili = false;
    QString metin; // body as text (UTF-8 read, cp1254 when not valid UTF-8)
    QString hata;
    ServisHatasi tur = ServisHatasi::Yok;
};

// The largest answer read: news and version answers are a few lines, a news
// page some kilobytes; an answer that never ends is cut here.
inline constexpr qint64 kEnBuyukServisCevabi = 2 * 1024 * 1024;
// The longest a whole request may take, however slowly data keeps coming.
inline constexpr int kServisToplamSureMs = 60000;

// What the user is told about a failed request, by what failed; empty after success.
QString cevapHataMesaji(const ServisCevabi& cevap);
// The news query's answer text: "<br>" as line breaks, "ERROR" after any failure.
QString haberCevapMetni(const ServisCevabi& cevap);

class ServisIstemcisi : public QObject {
    Q_OBJECT
  public:
    using Sonuc = std::function<void(const ServisCevabi&)>;
    explicit ServisIstemcisi(QObject* parent = nullptr);
    ~ServisIstemcisi() override;

    // The wait for the next data (no data this long ends the request).
    void setZamanAsimiMs(int ms) { m_zamanAsimi = ms; }
    // The whole request's time and the answer's size, both ending it when passed.
    void setToplamSureMs(int ms) { m_toplamSure = ms; }
    void setEnBuyukCevap(qint64 bayt) { m_enBuyukCevap = bayt; }
    // Extra roots to trust (a test's own certificate); the system's stay trusted.
    void setEkGuvenilenler(const QList<QSslCertificate>& sertifikalar) { m_ekGuvenilen = sertifikalar; }

    // A multipart form-data POST, one field per "name=value" text, in order.
    void formGonder(const QUrl& adres, const QStringList& alanlar, const QByteArray& userAgent, Sonuc sonuc);
    void getir(const QUrl& adres, const QByteArray& userAgent, Sonuc sonuc);

  private:
    void baslat(QNetworkReply* cevap, Sonuc sonuc);
    QNetworkRequest istek(const QUrl& adres, const QByteArray& userAgent) const;
    QNetworkAccessManager* m_ag;
    int m_zamanAsimi = 30000;
    int m_toplamSure = kServisToplamSureMs;
    qint64 m_enBuyukCevap = kEnBuyukServisCevabi;
    QList<QSslCertificate> m_ekGuvenilen;
};

} // namespace kurs::online
