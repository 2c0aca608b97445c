#pragma once
// An HTTPS stub on localhost (https_stub.py) with a certificate made for the
// test only: it answers every request with a fixed text, or serves the pages
// given to it, or (kip "sessiz") never answers. Each request it saw is kept.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QUrl>

namespace kurs::online {

class SahteServis {
  public:
    SahteServis(const QString& kip, const QString& cevap, const QMap<QString, QByteArray>& sayfalar = {})
    {
        const QString cert = m_dizin.filePath("cert.pem"), key = m_dizin.filePath("key.pem");
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=localhost", "-addext", "subjectAltName=DNS:localhost", "-keyout", key,
                                  "-out", cert});
        openssl.waitForFinished(60000);
        m_sertifika = QSslCertificate::fromPath(cert);
        const QString sayfaDizini = m_dizin.filePath("sayfalar");
        QDir().mkpath(sayfaDizini);
        for (auto it = sayfalar.begin(); it != sayfalar.end(); ++it) {
            QFile f(QDir(sayfaDizini).filePath(it.key()));
            if (f.open(QIODevice::WriteOnly))
                f.write(it.value());
        }
        m_govdeDosyasi = m_dizin.filePath("govde.txt");
        m_stub.start("python3", {SERVIS_STUB, cert, key, kip, m_govdeDosyasi, cevap, sayfaDizini});
        m_stub.waitForReadyRead(30000);
        m_port = m_stub.readLine().trimmed().toInt();
    }
    ~SahteServis()
    {
        m_stub.kill();
        m_stub.waitForFinished();
    }
    QUrl adres(const QString& yol) const
    {
        return QUrl(QString("https://localhost:%1%2").arg(m_port).arg(yol));
    }
    const QList<QSslCertificate>& sertifika() const { return m_sertifika; }
    // Every request seen, one after the other: its line, User-Agent, Content-Type, a blank line and the body.
    QByteArray govde() const
    {
        QFile f(m_govdeDosyasi);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int port() const { return m_port; }

  private:
    QTemporaryDir m_dizin;
    QProcess m_stub;
    QString m_govdeDosyasi;
    QList<QSslCertificate> m_sertifika;
    int m_port = 0;
};

} // namespace kurs::online
