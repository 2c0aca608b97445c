#pragma once
// Lesson times and day names, shared by every clash check and every day
// column (groups, enrolments, the quick lesson plan, the weekly programme,
// attendance): one overlap rule and one table of day names.
//
// A lesson holds its hours from the start up to, not including, the end, so
// a lesson that ends at 10:00 and one that starts at 10:00 do not clash.
// 00:00 is a time like any other: a lesson may start at midnight, and an end
// at 00:00 is the midnight that closes the lesson's day (a lesson lives on one
// date, so it cannot mean the midnight before it). Equal start and end times
// are no lesson, 00:00 to 00:00 included. An empty time is a null value, or
// the 1.0 (a whole day) the time edits give for an empty edit; it is never
// compared as midnight.
#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace kurs::data {

// The time of day of a stored or typed value (QTime, QDateTime, or a day
// fraction as the time edits give it); a null QTime for no time. Midnight is
// QTime(0, 0), a valid time.
QTime SaatDegeri(const QVariant& deger);
// The date of a stored or typed value; a null QDate for none or for a date
// not after the zero date 30.12.1899.
QDate TarihDegeri(const QVariant& deger);

// A lesson's hours; empty unless both times are set and the end comes later
// (an end at 00:00 coming after every start but 00:00).
struct SaatAraligi {
    QTime baslangic;
    QTime bitis;
    bool bosMu() const;
    // The end in milliseconds since the start of the day; 00:00 is the day's end.
    qint64 bitisMs() const;
};
SaatAraligi saatAraligi(const QVariant& baslangic, const QVariant& bitis);

// Whether two lessons' hours overlap: each starts before the other ends.
// An empty interval overlaps nothing.
bool SaatlerCakisir(const SaatAraligi& a, const SaatAraligi& b);

// The same rule for stored rows, as one condition line that begins with
// " AND ": the row's hours (the columns) against the hours given as the
// parameters ":<baslangicParametresi>" and ":<bitisParametresi>" (values of
// SaatParametresi; never texts in a machine's format).
QString SaatCakismaKosulu(const QString& baslangicSutunu, const QString& bitisSutunu,
                          const QString& baslangicParametresi, const QString& bitisParametresi);
// A time as a query parameter: null for no time, which would otherwise reach
// the server as midnight.
QVariant SaatParametresi(const QTime& saat);

// Day names by weekday number, 1 "Pazartesi" .. 7 "Pazar"; empty outside 1 .. 7.
QString GunAdi(int gunu);
// The weekday of a lesson: that of its date when the date is set, else the
// stored weekday number.
int DersGunu(const QVariant& dersTarihi, int gunu);

} // namespace kurs::data
