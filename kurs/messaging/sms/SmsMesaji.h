#pragma once
// The message a recipient receives and the hand-over file the outside sender
// reads: one line of message, then one line per recipient.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::messaging::sms {

// The message as one recipient would receive it: #1 the first name, #2 the
// surname, #7 the recipient's own text (in that order, every occurrence),
// cleaned for SMS and cut to 160 characters.
QString OzelMesajOlustur(const QString& metin, const QString& adi, const QString& soyadi, const QString& mesaj);
inline constexpr int kSmsUzunlugu = 160;

// Whose number a message goes to ("Mesaj Kime Gönderilsin").
enum class GsmSahibi { Anne = 0, Baba = 1, Kendisi = 2 };

struct SmsAlicisi {
    bool gonder = true;
    QString adi, soyadi;
    QString duzgunCeptel, gsmAnneDuzgun, gsmBabaDuzgun; // normalised numbers
    const QString& numara(GsmSahibi sahip) const;
};

// The lines of the hand-over file: the message with its line breaks as
// blanks and its placeholders left in place, then "number|first last|first|last"
// for every ticked recipient whose chosen number is a valid one.
QStringList smsAktarimSatirlari(const QString& mesaj, const QList<SmsAlicisi>& alicilar, GsmSahibi sahip);
// The single message of a student card: the number alone.
QStringList tekSmsAktarimSatirlari(const QString& duzgunCeptel);

// Writes the lines (code page 1254, CR LF after each) into a new file of
// `klasor` (made when missing) named by the time, "yyyyMMddhhmmss.txt". When a
// file of that name exists already (two sends within one second), the next
// free second names it, so no hand-over file is ever rewritten. Returns the
// file name without folder; throws platform::files::RecordFileError when the
// file cannot be written.
QString smsAktarimDosyasiYaz(const QString& klasor, const QStringList& satirlar,
                             const QDateTime& zaman = QDateTime::currentDateTime());

} // namespace kurs::messaging::sms
