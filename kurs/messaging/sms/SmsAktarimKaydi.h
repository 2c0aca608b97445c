#pragma once
// The bulk lists handed over to the sender, recorded in the SMS folder that
// every desk shares, so that the same list does not go twice: not while its
// hand-over file still waits there (the sender removes what it has taken),
// and not within a stated time after the hand-over, whatever became of the
// sender process (one that hands the sending to the background ends at once),
// on this desk or another, before or after a restart.
#include <optional>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kurs::messaging::sms {

// Minutes after a hand-over during which the same list is refused.
inline constexpr int kAyniListeDakikasi = 10;

// A list's identity: its hand-over lines, message and recipients.
QString listeKimligi(const QStringList& satirlar);

// An earlier hand-over of the same list.
struct SmsAktarimi {
    QString dosya;     // hand-over file name, without folder
    QDateTime zaman;   // when it was handed over (UTC)
};

// The earlier hand-over that still holds the list back at `simdi`: its file is
// still in the folder, or fewer than kAyniListeDakikasi minutes have passed.
// A record that holds nothing back any more is removed.
std::optional<SmsAktarimi> listeyiTutanAktarim(const QString& smsKlasoru, const QString& kimlik,
                                               const QDateTime& simdi);

// Records the hand-over of the list; false when another record of it was
// made meanwhile (another desk was quicker) or it cannot be written.
bool aktarimiKaydet(const QString& smsKlasoru, const QString& kimlik, const SmsAktarimi& aktarim);
// Takes the record back (the sender could not be started).
void aktarimKaydiniSil(const QString& smsKlasoru, const QString& kimlik);

} // namespace kurs::messaging::sms
