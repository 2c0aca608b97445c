#pragma once
// A bulk e-mail run over records taken from the data set beforehand, so that
// it can run in a worker thread while the window stays alive. Per record only
// the placeholders are filled; one SMTP connection per record.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

#include "kurs/messaging/mail/MailMetni.h"
#include "kurs/messaging/mail/SmtpGonderici.h"

namespace kurs::messaging::mail {

inline const QString kBaglanilamadi = QStringLiteral("Mail sunucusuna baglanilamadi.");
inline const QString kYetkiYok = QStringLiteral("Gecersiz kullanici adi veya parolasi.");
inline const QString kGuvenliBaglantiYok = QStringLiteral("Mail sunucusuyla guvenli baglanti kurulamadi.");
inline const QString kTlsCevapYok =
    QStringLiteral("Mail sunucusu guvenli baglantiya (TLS) cevap vermedi.\r\n"
                   "Sunucu adini ve port numarasini kontrol ediniz: 465 portu baglantinin basindan TLS, "
                   "587 ve 25 portlari STARTTLS ister. Sunucunun sifreli baglantiyi destekleyip "
                   "desteklemedigini sunucu yoneticinize sorunuz.");
inline const QString kAdresYok = QStringLiteral("Mail adresi belirtilmemis.");

// One record of the data set as the run needs it.
struct MailKaydi {
    QString anahtar;             // the record's first field (the student key)
    QString adres;               // the e-mail field's text
    QList<AlanDegeri> degerler;  // the placeholders of the fields and their values
    QString ozelEk;              // MAIL_ATTACHMENT ("" when the field is missing or empty)
};

struct GonderimIstegi {
    SmtpAyarlari smtp;
    QString gonderen;
    QString konu;
    bool okunduOnayi = false;
    bool html = true;           // the HTML modes: values are escaped
    HazirHtml govde;            // the template and its local pictures
    QStringList ekler;          // the attachments of every message
    QString ekKlasoru;          // a record's own file must lie inside it
};

struct GonderimSonucu {
    int gonderilen = 0;       // messages sent by this call
    int islenen = 0;          // records handled, sent or listed
    QString durdurmaMesaji;   // the stopping error, "" otherwise
    bool iptalEdildi = false;
    // The records of the run that got their message: the ones given as sent
    // before and those sent by this call (indices into the run's records).
    QSet<int> gonderilenler;
    // The record the run stopped at (a stopping error: that record; "Iptal":
    // the first one not handled); -1 when the run went to the end.
    int durduguKayit = -1;
};

struct GonderimOlaylari {
    std::function<void(int islenen)> ilerleme;
    std::function<void(const QString& satir)> hata;             // a line for the error list
    std::function<void(const QString& govde, const QString& konu)> gonderiliyor; // LastBody, LastSubject
    std::function<void()> gonderildi;                           // OnMailSent
    // The sending itself; MesajGonder when empty.
    std::function<SmtpSonucu(const SmtpAyarlari&, const QString&, const QStringList&, const QByteArray&)> gonderici;
};

// True when dosya lies inside klasor (both resolved, links followed).
bool KlasorIcindeMi(const QString& dosya, const QString& klasor);

// Sends to every record, one after the other; the records in gonderilmisler
// (already sent by an earlier part of the same run) are skipped silently, so
// a run that stopped can go on from where it stopped without sending twice.
GonderimSonucu TopluMailGonder(const GonderimIstegi& istek, const QList<MailKaydi>& kayitlar,
                               const std::atomic<bool>& iptal, const GonderimOlaylari& olaylar,
                               const QSet<int>& gonderilmisler = {});

// The closing message of a run: how many of its records got the message and,
// for a run that stopped, at which record and why. Never "tamamlandi" for a
// run that did not reach its end.
QString GonderimOzeti(const GonderimSonucu& sonuc, const QList<MailKaydi>& kayitlar, bool hataVar);
inline const QString kKaldigiYerdenDevam = QStringLiteral("Kaldigi yerden devam edilsin mi?");

} // namespace kurs::messaging::mail
