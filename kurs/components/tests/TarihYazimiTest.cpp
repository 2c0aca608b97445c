#include "kurs/components/edits/TarihSorusu.h"
#include "kurs/components/edits/TarihYazimi.h"

#include <gtest/gtest.h>

using kurs::components::TarihYazimi;
using kurs::components::ikiHaneliYilliTarih;

namespace {

struct Yazim {
    const char* metin;
    kurs::components::TarihYazimDurumu durum;
    QDate tarih;
};

using D = kurs::components::TarihYazimDurumu;

// How far a typed text has come, written from the two typed forms.
const Yazim kYazimlar[] = {
    {"", D::Eksik, {}},
    {"0", D::Eksik, {}},
    {"4", D::Eksik, {}}, // "4." may follow
    {"45", D::Gecersiz, {}},
    {"00", D::Gecersiz, {}},
    {"32", D::Gecersiz, {}},
    {"310", D::Eksik, {}},
    {"312", D::Gecersiz, {}},
    {"3113", D::Gecersiz, {}},
    {"0102", D::Eksik, {}},
    {"01020", D::Eksik, {}},      // a two-digit year may begin with 0
    {"010205", D::Eksik, {}},     // "05" read on leaving, or a long year to come
    {"0102050", D::Gecersiz, {}}, // no long year begins with 0
    {"0102201", D::Eksik, {}},
    {"01022010", D::Tamam, QDate(2010, 2, 1)},
    {"010220101", D::Gecersiz, {}},
    {"29022012", D::Tamam, QDate(2012, 2, 29)},
    {"29022011", D::Gecersiz, {}},
    {"01.", D::Eksik, {}},
    {"1.", D::Eksik, {}},
    {"0.", D::Gecersiz, {}},
    {".", D::Gecersiz, {}},
    {"01.0", D::Eksik, {}},
    {"01.00", D::Gecersiz, {}},
    {"01.13", D::Gecersiz, {}},
    {"01.02.", D::Eksik, {}},
    {"01..", D::Gecersiz, {}},
    {"01.02.201", D::Eksik, {}},
    {"1.2.05", D::Eksik, {}},
    {"1.2.050", D::Gecersiz, {}},
    {"01.02.2010", D::Tamam, QDate(2010, 2, 1)},
    {"1.2.2010", D::Tamam, QDate(2010, 2, 1)},
    {"31.04.2010", D::Gecersiz, {}},
    {"01.02.20100", D::Gecersiz, {}},
    {"01.02.2010.", D::Gecersiz, {}},
    {"01/02", D::Gecersiz, {}},
    {"a", D::Gecersiz, {}},
};

TEST(TarihYazimi, ReadsTypedDatesAsFarAsTheyCame)
{
    for (const Yazim& y : kYazimlar) {
        SCOPED_TRACE(y.metin);
        const TarihYazimi sonuc = kurs::components::tarihYazimi(QString::fromLatin1(y.metin));
        EXPECT_EQ(int(sonuc.durum), int(y.durum));
        EXPECT_EQ(sonuc.tarih, y.tarih);
    }
}

// A date left with a two-digit year, read in the hundred years that end ten
// years after this one (this year taken as 2026).
TEST(TarihYazimi, ReadsATwoDigitYearInTheHundredYearsEndingTenYearsAhead)
{
    const struct {
        const char* metin;
        QDate tarih;
    } durumlar[] = {
        {"1.2.10", QDate(2010, 2, 1)},  {"010210", QDate(2010, 2, 1)},   {"01.02.05", QDate(2005, 2, 1)},
        {"1.2.36", QDate(2036, 2, 1)},  {"1.2.37", QDate(1937, 2, 1)},   {"311299", QDate(1999, 12, 31)},
        {"29.2.24", QDate(2024, 2, 29)}, {"29.2.23", QDate()},           {"1.2.", QDate()},
        {"1.2.201", QDate()},           {"1.2.2010", QDate()},           {"0102", QDate()},
        {"01022010", QDate()},          {"", QDate()},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        EXPECT_EQ(ikiHaneliYilliTarih(QString::fromLatin1(d.metin), 2026), d.tarih);
    }
    // Near the end of a century the window reaches into the next one.
    EXPECT_EQ(ikiHaneliYilliTarih(QStringLiteral("1.2.05"), 2095), QDate(2105, 2, 1));
    EXPECT_EQ(ikiHaneliYilliTarih(QStringLiteral("1.2.06"), 2095), QDate(2006, 2, 1));
}

// What a date comes to when its typing ends (this year taken as 2026):
// nothing typed empties, a whole date or one with a two-digit year is read,
// a day that does not exist is refused, anything else is kept to be finished.
TEST(TarihYazimi, ReadsAFinishedTextAsADateRefusedOrHalfTyped)
{
    using S = kurs::components::YaziSonucu;
    const struct {
        const char* metin;
        S sonuc;
        QDate tarih;
    } durumlar[] = {
        {"", S::Bos, {}},
        {"  ", S::Bos, {}},
        {"07092026", S::Tamam, QDate(2026, 9, 7)},
        {"17.09.2026", S::Tamam, QDate(2026, 9, 17)},
        {"7.9.2026", S::Tamam, QDate(2026, 9, 7)},
        {"070926", S::Tamam, QDate(2026, 9, 7)},
        {"1.2.37", S::Tamam, QDate(1937, 2, 1)},
        {"1.2.36", S::Tamam, QDate(2036, 2, 1)},
        {"31.02.2027", S::Gecersiz, {}},
        {"31022027", S::Gecersiz, {}},
        {"31.02.27", S::Gecersiz, {}},
        {"310227", S::Gecersiz, {}},
        {"32.01.2027", S::Gecersiz, {}},
        {"1.13.2027", S::Gecersiz, {}},
        {"12/01/2027", S::Gecersiz, {}},
        {"1.2.", S::Eksik, {}},
        {"36", S::Gecersiz, {}}, // no day 36
        {"3", S::Eksik, {}},
        {"1.2.202", S::Eksik, {}},
        {"0709", S::Eksik, {}},
        {"0709202", S::Eksik, {}},
        {"29.02.202", S::Eksik, {}},
        {"17.09.20267", S::Gecersiz, {}},
        {"abc", S::Gecersiz, {}},
        {"2006-03-20", S::Tamam, QDate(2006, 3, 20)},
        {"2006-02-31", S::Gecersiz, {}},
        {" 19032006 ", S::Tamam, QDate(2006, 3, 19)},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const kurs::components::TarihOkumasi okuma = kurs::components::tarihOku(QString::fromLatin1(d.metin), 2026);
        EXPECT_EQ(int(okuma.sonuc), int(d.sonuc));
        EXPECT_EQ(okuma.tarih, d.tarih);
    }
}

} // namespace

namespace {

// Dates that read but are unlikely to be meant are asked about, in words
// that say against what they were weighed.
TEST(TarihSorusu, AsksAboutDatesYearsAwayOrOnTheWrongSide)
{
    using kurs::components::TarihTuru;
    const QDate bugun(2026, 12, 18);
    const QDate ders(2026, 9, 17);
    const struct {
        TarihTuru tur;
        QDate tarih;
        QDate dayanak;
        const char* soru; // empty: nothing asked
    } durumlar[] = {
        {TarihTuru::DersTarihi, QDate(2026, 9, 17), bugun, ""},
        {TarihTuru::DersTarihi, QDate(2025, 1, 5), bugun, ""},
        {TarihTuru::DersTarihi, QDate(2020, 9, 17), bugun, "'17.09.2020' bugünden 6 yıl önce. Tarih doğru mu?"},
        {TarihTuru::DersTarihi, QDate(2036, 2, 1), bugun, "'01.02.2036' bugünden 9 yıl sonra. Tarih doğru mu?"},
        {TarihTuru::BitisTarihi, QDate(2027, 2, 1), ders, ""},
        {TarihTuru::BitisTarihi, QDate(1937, 2, 1), ders,
         "Bitiş tarihi '01.02.1937', ders tarihinden ('17.09.2026') önce. Tarih doğru mu?"},
        {TarihTuru::BitisTarihi, QDate(2037, 2, 1), ders,
         "Bitiş tarihi '01.02.2037', ders tarihinden ('17.09.2026') 10 yıl sonra. Tarih doğru mu?"},
        {TarihTuru::DogumTarihi, QDate(2006, 3, 15), bugun, ""},
        {TarihTuru::DogumTarihi, QDate(2030, 2, 1), bugun, "Doğum tarihi '01.02.2030' bugünden sonra. Tarih doğru mu?"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.tarih.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(kurs::components::tarihSorusu(d.tur, d.tarih, d.dayanak), QString::fromUtf8(d.soru));
    }
}

} // namespace
