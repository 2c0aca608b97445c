/*
 * Checks the helpers for lesson times and days: overlap of two hour ranges, a stored value read as
 * a time, day names, and the weekday taken from a date or a stored day. The tests walk tables of
 * inputs and expected results, so a new case is usually a new row.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/data/tests/SaatCakismaOrnekleri.h"
#include "platform/text/testing/QtPrinters.h"

namespace ornek = kurs::data::ornek;
using kurs::data::DersGunu;
using kurs::data::GunAdi;
using kurs::data::SaatDegeri;
using kurs::data::SaatlerCakisir;

namespace {

// An empty text gives a null QTime, so a table row can hold a missing start or end.
QTime S(const char* hhmm)
{
    return *hhmm ? QTime::fromString(QLatin1String(hhmm), QStringLiteral("hh:mm")) : QTime();
}

TEST(ZamanAraliklari, LessonHoursOverlapOnlyWhenEachStartsBeforeTheOtherEnds)
{
    for (const auto& c : ornek::kSaatCakismaOrnekleri)
        EXPECT_EQ(SaatlerCakisir({S(c.bas1), S(c.bit1)}, {S(c.bas2), S(c.bit2)}), c.cakisir) << c.neden;
}

TEST(ZamanAraliklari, TheTimeEditsBlankValueIsNoTimeButMidnightIsATime)
{
    // Numbers count days with the time in the fraction: 0.375 * 24 = 9, so 09:00. The value 1 and
    // 31 December 1899 both mean no time; 0 and 30 December 1899 mean midnight.
    const struct {
        QVariant deger;
        QTime saat;
    } cases[] = {
        {QVariant(), QTime()},
        {1.0, QTime()}, // the blank time edit
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), QTime()},
        {QTime(0, 0), QTime(0, 0)},
        {0.0, QTime(0, 0)}, // 00:00 typed into a time edit
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QTime(0, 0)},
        {0.375, QTime(9, 0)},
        {QTime(9, 30), QTime(9, 30)},
        {QDateTime(QDate(1899, 12, 30), QTime(14, 15)), QTime(14, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaatDegeri(c.deger), c.saat) << c.deger.toString().toStdString();
    // A blank start is not taken as midnight, which would overlap the morning.
    EXPECT_FALSE(SaatlerCakisir(kurs::data::saatAraligi(1.0, QTime(10, 0)), {QTime(9, 0), QTime(10, 0)}));
}

TEST(ZamanAraliklari, DayNamesRunFromMondayAndADateWinsOverTheStoredDay)
{
    // The empty entries at 0 and 8 cover the numbers just outside 1 to 7.
    const char* const adlar[] = {"",     "Pazartesi", "Salı",  "Çarşamba", "Perşembe",
                                 "Cuma", "Cumartesi", "Pazar", ""};
    for (int gun = 0; gun <= 8; ++gun)
        EXPECT_EQ(GunAdi(gun), QString::fromUtf8(adlar[gun])) << gun;
    EXPECT_EQ(GunAdi(-1), QString());

    // In the first row the stored day is Monday (1) but the date gives Wednesday (3). 30 December
    // 1899 was a Saturday, so a result of 6 in the last row would mean the date had been used.
    const struct {
        QVariant tarih;
        int gunu;
        int beklenen;
    } cases[] = {
        {QDate(2026, 12, 16), 1, 3}, // a Wednesday
        {QDate(2026, 12, 20), 0, 7}, // a Sunday
        {QVariant(), 5, 5},
        {QDate(1899, 12, 30), 2, 2}, // the zero date is no date
    };
    for (const auto& c : cases)
        EXPECT_EQ(DersGunu(c.tarih, c.gunu), c.beklenen) << c.tarih.toString().toStdString();
}

} // namespace
