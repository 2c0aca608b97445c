#pragma once
// When the automatic backup is due, from "Yedek.VNK" (NAME=VALUE lines:
// SonYedekTarihi, SonYedekSaati). No window here.
#include <functional>
#include <optional>
#include <QDateTime>
#include <QString>

namespace kurs::backup {

inline const QString kYedekDurumDosyasi = QStringLiteral("Yedek.VNK");

// Days between automatic backups: 1 for type 0 (daily), 7 for 1 (weekly),
// 30 for 2 (monthly); any other type counts as daily.
int yedekAraligi(int yedekTuru);

// Whether the backup is due today. A missing file is written with both keys
// "0" and the backup is due; a date that cannot be read counts as 31.12.1899.
bool yedekZamaniGeldiMi(const QString& durumDosyasi, int yedekTuru, const QDate& bugun);
// Rewrites the file with only the two keys; false when it could not be written.
bool sonYedegiYaz(const QString& durumDosyasi, const QDateTime& an);

struct OtoYedekSonucu {
    bool basarili = false;
    QString mesaj; // the last progress line, or the error's message
};

// The start-up check: runs `yedekle` when OTOYEDEK is set and the backup is
// due, and rewrites the state file only after a backup that succeeded.
// Nothing when no backup was due.
std::optional<OtoYedekSonucu> otomatikYedekKontrol(bool otoYedek, int yedekTuru, const QString& durumDosyasi,
                                                   const QDateTime& simdi,
                                                   const std::function<OtoYedekSonucu()>& yedekle);

} // namespace kurs::backup
