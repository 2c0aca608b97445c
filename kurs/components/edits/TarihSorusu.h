#pragma once
// The question about a date that reads but is unlikely to be the one meant:
// a lesson date years away from today (a year cut short, "17.09.20"), an end
// date before its lesson date or many years after it ("1.2.37" read as 1937),
// a birth date after today. Widget-free; empty when nothing is to be asked.
#include <QDate>
#include <QString>

namespace kurs::components {

enum class TarihTuru {
    DersTarihi,  // a lesson or start date: near today
    BitisTarihi, // an end date: from its lesson date on, not many years after
    DogumTarihi  // a birth date: not after today
};

// How far a lesson date may lie from today, and an end date after its lesson
// date, before they are questioned.
inline constexpr int kDersTarihiYilPayi = 2;
inline constexpr int kBitisTarihiYilPayi = 5;

// `dayanak` is today for a lesson or birth date, the lesson date for an end
// date (today when the lesson date is not known).
QString tarihSorusu(TarihTuru tur, const QDate& tarih, const QDate& dayanak);

} // namespace kurs::components
