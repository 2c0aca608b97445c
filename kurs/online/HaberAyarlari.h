#pragma once
// The news service's state: the settings list, its file "haberayar.dat" (an
// MD5 line guarding a Base64 line), the moments of the query and of the
// display, the fields of the query and how an answer rebuilds the settings.
// Pure functions over the list and a given clock, so the state machine is
// tested without waiting.
#include "kurs/desktop/AdDegerListesi.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kurs::online::haber {

desktop::AdDegerListesi varsayilanlar();

// Reads the file; tampered, foreign or unreadable files give the defaults.
desktop::AdDegerListesi yukle(const QString& yol);
QByteArray dosyaIcerigi(const desktop::AdDegerListesi& ayarlar);
bool kaydet(const QString& yol, const desktop::AdDegerListesi& ayarlar);

// An integer value, -1 when missing or not a number.
int tamsayi(const desktop::AdDegerListesi& ayarlar, const QString& ad);
// The date of the last query, or 100 days before `bugun` when unusable.
QDate sonSorguTarihi(const desktop::AdDegerListesi& ayarlar, const QDate& bugun);
// The moment from the five values of a prefix ("GOSTER", "BAGLANTI"); unusable
// or more than 24 hours away gives one hour before `simdi` (due at once).
QDateTime an(const desktop::AdDegerListesi& ayarlar, const QString& onek, const QDateTime& simdi);
// Days between queries: 3 when not a number, 1 for 0.
int aralik(const desktop::AdDegerListesi& ayarlar);

// Schedules a query `dakika` (1 to 359) minutes from now when none is scheduled;
// true when the list changed (then it must be saved).
bool sorguPlanla(desktop::AdDegerListesi& ayarlar, const QDateTime& simdi, int dakika);
// What the program's start does; true when the check timer runs.
bool baslat(desktop::AdDegerListesi& ayarlar, const QDateTime& simdi, int dakika, bool& kaydedilmeli);

enum class Adim { HaberiGoster, Sorgula, Bekle };
// One tick of the check timer; the list changes (and must be saved) for the first two.
Adim tik(desktop::AdDegerListesi& ayarlar, const QDateTime& simdi);

// The form fields of the query, in order.
QStringList sorguAlanlari(const desktop::AdDegerListesi& ayarlar, const QString& programKodu,
                          const QString& programSurumu, const QString& dil);

// The settings after an answer, or empty when the answer changes nothing
// (empty, "ERROR", or DURUM other than "OK").
std::optional<desktop::AdDegerListesi> cevabiUygula(const desktop::AdDegerListesi& eski, const QString& cevap,
                                                    const QDate& bugun);

// "<br>" read as a line break.
QString brSatirlari(const QString& metin);

} // namespace kurs::online::haber
