#include "kurs/components/edits/TarihYazimi.h"

#include <gtest/gtest.h>

using namespace kurs::components;

namespace {

struct Yazim {
    const char* metin;
    TarihYazimDurumu durum;
    QDate tarih;
};

using D = TarihYazimDurumu;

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
    {"01020", D::Gecersiz, {}}, // no year begins with 0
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
        const TarihYazimi sonuc = tarihYazimi(QString::fromLatin1(y.metin));
        EXPECT_EQ(int(sonuc.durum), int(y.durum));
        EXPECT_EQ(sonuc.tarih, y.tarih);
    }
}

} // namespace
