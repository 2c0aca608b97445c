#pragma once
// The loopback SMTP server of the tests (smtp_sunucu.py under python3-aiosmtpd)
// as a process: started with its options, its port read from its first line,
// stopped by closing its input. Every wait is bounded.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kurs::messaging::mail::testing {

// A throw-away self-signed certificate for 127.0.0.1 and localhost.
inline bool sertifikaUret(const QString& sertifika, const QString& anahtar, QString* hata)
{
    QProcess openssl;
    openssl.start(QStringLiteral("/usr/bin/openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"), anahtar,
                   QStringLiteral("-out"), sertifika});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0) {
        *hata = QString::fromLocal8Bit(openssl.readAllStandardError());
        return false;
    }
    return true;
}

// The messages the server took, in order: one JSON object per line of its output file.
inline QList<QJsonObject> gelenMesajlar(const QString& cikti)
{
    QList<QJsonObject> sonuc;
    QFile f(cikti);
    if (!f.open(QIODevice::ReadOnly))
        return sonuc;
    while (!f.atEnd()) {
        const QByteArray satir = f.readLine().trimmed();
        if (!satir.isEmpty())
            sonuc << QJsonDocument::fromJson(satir).object();
    }
    return sonuc;
}

class SmtpSunucuSureci {
  public:
    ~SmtpSunucuSureci() { durdur(); }

    // Options: "--port", "N", "--die-after", "N", "--no-starttls", "--no-auth".
    bool baslat(const QString& sertifika, const QString& anahtar, const QString& kullanici, const QString& parola,
                const QString& cikti, const QStringList& secenekler, QString* hata)
    {
        m_surec.start(QStringLiteral("/usr/bin/python3"),
                      QStringList{QStringLiteral(KURS_TEST_SMTP_SUNUCU), sertifika, anahtar, kullanici, parola, cikti}
                          + secenekler);
        if (!m_surec.waitForStarted(10000)) {
            *hata = m_surec.errorString();
            return false;
        }
        while (!m_surec.canReadLine())
            if (!m_surec.waitForReadyRead(30000)) {
                *hata = QString::fromLocal8Bit(m_surec.readAllStandardError());
                return false;
            }
        const QByteArray satir = m_surec.readLine().trimmed();
        if (!satir.startsWith("PORT ")) {
            *hata = QString::fromLocal8Bit(satir);
            return false;
        }
        m_port = satir.mid(5).toInt();
        return true;
    }

    int port() const { return m_port; }

    // Waits (bounded) until the server has ended on its own.
    bool bitmesiniBekle(int ms) { return m_surec.state() == QProcess::NotRunning || m_surec.waitForFinished(ms); }

    void durdur()
    {
        if (m_surec.state() == QProcess::NotRunning)
            return;
        m_surec.closeWriteChannel();
        if (!m_surec.waitForFinished(10000))
            m_surec.kill();
        m_surec.waitForFinished(5000);
    }

  private:
    QProcess m_surec;
    int m_port = 0;
};

} // namespace kurs::messaging::mail::testing
