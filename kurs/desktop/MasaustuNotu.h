#pragma once
// One desktop note as its file holds it: name=value lines, one file per note,
// the file name being the note's identity.
#include "kurs/desktop/AdDegerListesi.h"

#include <functional>
#include <optional>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace kurs::desktop {

struct MasaustuNotu {
    int ust = 0;
    int sol = 0;
    QDate tarih;          // invalid when the stored number could not be read
    QString saatMetni = QStringLiteral("08"); // as the dialog shows it
    QString dakikaMetni = QStringLiteral("00");
    bool alarm = true;
    QString metin;        // with real line breaks
    bool goster = true;

    // Hour and minute read from their texts; empty when either is out of range.
    std::optional<QTime> saat() const;
};

// "^M" for every CR LF, lone CR or lone LF, and back (decoding gives CR LF).
QString satirSonlariniKodla(const QString& metin);
QString satirSonlariniCoz(const QString& metin);

// Days since 30 December 1899, the date numbers of the note files.
double tarihSayisi(const QDate& tarih);
QDate sayidanTarih(double sayi);
// A stored date number: "." or "," as the decimal separator; empty when unreadable.
std::optional<double> tarihSayisiOku(const QString& metin);

// Both Boolean forms: a number other than 0 and "True" are true, "False" and 0 false.
bool notMantiksalOku(const QString& metin, bool varsayilan);

// Missing or unreadable values take their defaults.
MasaustuNotu notuOku(const AdDegerListesi& liste);
// A note file without a readable date (D_TARIH) or time of day (D_SAAT1 and
// D_SAAT2) is damaged: empty, garbage, or cut short as a power cut leaves it.
// Read with the defaults it became a note of 30.12.1899 ringing at every check.
bool notDosyasiBozuk(const AdDegerListesi& liste);
// Sets the note's keys into the list (other lines stay); the date is written as a whole number.
void notuYaz(const MasaustuNotu& not_, AdDegerListesi& liste);

// "20240305_0907090" + ms + "_" + random + ".INI": date and time two digits each,
// the millisecond with a leading zero only below 10.
QString notDosyaAdi(const QDateTime& an, int rastgele);

// Whether a note with an alarm rings at `simdi`: its date and time of day taken
// together are reached. An unreadable date counts as today; an unreadable time
// never rings. A closed session keeps every note silent.
bool notCalmaliMi(const std::optional<QDate>& tarih, const std::optional<QTime>& saat, const QDateTime& simdi,
                  bool oturumKapali);

} // namespace kurs::desktop
