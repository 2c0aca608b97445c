/*
 * Builds the text lines of a hand-over and writes them to a new file named by a time stamp. The
 * message is the first line, so a list without a single usable recipient still has one line.
 * Placeholders pass through this path unfilled; filling them for one person is a separate step
 * that the file writing does not use. Failures to make the folder or the file are thrown as
 * RecordFileError.
 */
#include "kurs/messaging/sms/SmsMesaji.h"

#include <QDir>
#include <QFile>

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/Cp1254.h"

namespace kurs::messaging::sms {

QString OzelMesajOlustur(const QString& metin, const QString& adi, const QString& soyadi, const QString& mesaj)
{
    QString s = metin;
    s.replace(QStringLiteral("#1"), adi);
    s.replace(QStringLiteral("#2"), soyadi);
    s.replace(QStringLiteral("#7"), mesaj);
    return kurs::data::SmsMetniTemizle(s).left(kSmsUzunlugu);
}

const QString& SmsAlicisi::numara(GsmSahibi sahip) const
{
    switch (sahip) {
    case GsmSahibi::Anne:
        return gsmAnneDuzgun;
    case GsmSahibi::Baba:
        return gsmBabaDuzgun;
    case GsmSahibi::Kendisi:
        break;
    }
    return duzgunCeptel;
}

QStringList smsAktarimSatirlari(const QString& mesaj, const QList<SmsAlicisi>& alicilar, GsmSahibi sahip)
{
    QString ilk = mesaj;
    // The pair goes first so that it becomes one blank: "a\r\nb" gives "a b". With the single line
    // feed first, the carriage return would stay in the message line.
    ilk.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    ilk.replace(QLatin1Char('\n'), QLatin1Char(' ')); // a memo's line break as the editor holds it
    QStringList satirlar{ilk};
    for (const SmsAlicisi& a : alicilar) {
        const QString& numara = a.numara(sahip);
        // Skipped recipients leave no line at all, so the line count less one is the number of
        // recipients, which topluSmsGonder shows to the user.
        if (!a.gonder || numara.isEmpty() || numara.contains(QLatin1Char('?')))
            continue;
        satirlar << QStringList{numara, a.adi + QLatin1Char(' ') + a.soyadi, a.adi, a.soyadi}.join(QLatin1Char('|'));
    }
    return satirlar;
}

QStringList tekSmsAktarimSatirlari(const QString& duzgunCeptel)
{
    return {duzgunCeptel};
}

QString smsAktarimDosyasiYaz(const QString& klasor, const QStringList& satirlar, const QDateTime& zaman)
{
    if (!QDir().mkpath(klasor))
        throw platform::files::RecordFileError(QStringLiteral("SMS klasörü oluşturulamadı: %1").arg(klasor));
    QByteArray icerik;
    for (const QString& satir : satirlar)
        icerik += platform::text::toCp1254(satir) + "\r\n";
    const QDir dizin(klasor);
    // A day's worth of seconds is far more than any run of sends could take.
    for (int saniye = 0; saniye < 86400; ++saniye) {
        const QString ad = zaman.addSecs(saniye).toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".txt");
        QFile dosya(dizin.filePath(ad));
        // NewOnly makes the test for a free name and the creation one step, so two desks cannot
        // both take it. If 20240131235959.txt exists, the next try is 20240201000000.txt; a
        // failure without such a file is a real error and ends the search.
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (dosya.exists())
                continue;
            throw platform::files::RecordFileError(
                QStringLiteral("Dosya oluşturulamadı: %1 (%2)").arg(dosya.fileName(), dosya.errorString()));
        }
        if (dosya.write(icerik) != icerik.size() || !dosya.flush()) {
            // The text is kept before the half-written file is removed, as removing it can change
            // the error.
            const QString hata = dosya.errorString();
            dosya.remove();
            throw platform::files::RecordFileError(
                QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(dosya.fileName(), hata));
        }
        return ad;
    }
    throw platform::files::RecordFileError(QStringLiteral("Dosya oluşturulamadı: %1").arg(klasor));
}

} // namespace kurs::messaging::sms
