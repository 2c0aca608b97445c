#pragma once
// One message over SMTP through libcurl: its own connection (connect, send,
// quit). Port 465 speaks TLS from the start; on other ports STARTTLS is
// required unless the user allowed clear text for that server. Certificates
// are verified.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kurs::messaging::mail {

struct SmtpAyarlari {
    QString sunucu;
    int port = 25;
    QString kullanici;
    QString parola;
    bool acikMetneIzin = false; // the server may be used without TLS
    QString caDosyasi;          // the server certificate or CA file to check against ("" : the system's)
    int baglantiSuresiSn = 20;  // connect and reply time limit
};

struct SmtpSonucu {
    // Guvenlik: the server's certificate is not trusted; TlsYok: the server did
    // not answer the secure connection (it offers no STARTTLS where clear text is
    // not allowed, or speaks no TLS on the TLS port). Both fail alike for every record.
    enum Tur { Tamam, Baglanamadi, YetkiYok, Guvenlik, TlsYok, Hata };
    Tur tur = Tamam;
    QString metin; // the error text for Hata
};

SmtpSonucu MesajGonder(const SmtpAyarlari& ayar, const QString& gonderen, const QStringList& alicilar,
                       const QByteArray& mesaj);

} // namespace kurs::messaging::mail
