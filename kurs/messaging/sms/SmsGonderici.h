#pragma once
// The outside SMS sender: its path is a setting ("Sms.ini", section "SMS", key
// "Program", an absolute path; by default "telkavo.exe" in the program
// folder), and it is started with an argument list, never through a shell.
#include <QString>
#include <QStringList>

namespace kurs::messaging::sms {

inline const QString kSmsAyarDosyasi = QStringLiteral("Sms.ini");
inline const QString kGondericiBulunamadi =
    QStringLiteral("Telkavo.exe programı bulunamadı.\r\n"
                   "Bu programı Cd nizdeki VN_ARAC klasöründen veya internet sitemizden edinebilirsiniz.");

// The sender's configured path (made absolute against nothing: a relative
// setting counts as no sender).
QString smsGondericiYolu();
void smsGondericiYoluYaz(const QString& yol);

// The folder of the hand-over files: "SMS/" under the program folder.
QString smsKlasoru();

// Starts the sender in the SMS folder with the arguments and returns at once
// ("TOPLUSMS" and a file name, "TEKSMS", "RAPOR", "KONTOR", "AYAR"). When there is no such
// program, or it cannot be started, the user is told and false returned.
bool smsGondericiBaslat(const QStringList& argumanlar);

inline const QString kTopluSmsOnayi =
    QStringLiteral("%1 numaraya gönderilecek liste SMS programına aktarılacak.\r\nDevam edilsin mi?");
inline const QString kTopluSmsAktarildi =
    QStringLiteral("Liste SMS programına aktarıldı (%1 numara, %2).");
// %1 when, %2 the hand-over file, %3 the minutes.
inline const QString kAyniListeAktarildi =
    QStringLiteral("Bu liste SMS programına %1 tarihinde zaten aktarıldı (%2).\r\n"
                   "Aynı liste, aktarım dosyası SMS klasöründe beklediği sürece ve aktarımdan sonraki "
                   "%3 dakika içinde yeniden aktarılamaz.");

// After the user confirmed the number count: the hand-over file written for
// the recipients and the sender started on it ("TOPLUSMS <file>"), and the
// user told. The same lines are refused, on every desk sharing the SMS folder,
// while their earlier hand-over holds them back (SmsAktarimKaydi.h). The file
// stays when the sender is missing. Returns the file name without folder; ""
// when nothing was written.
QString topluSmsGonder(const QStringList& satirlar);

} // namespace kurs::messaging::sms
