/*
 * Checks how a typed time is read and how a stored one is written out. saatOku returns a result
 * and a time for each text, and the table pairs texts with both; saatMetni goes the other way,
 * from a time to its text.
 */
#include "kurs/components/edits/SaatYazimi.h"

#include <gtest/gtest.h>

using kurs::components::saatMetni;

namespace {

using S = kurs::components::YaziSonucu;

// Typed times, read as the typing ends: with a colon or a dot, or digits
// alone; a time that cannot exist is refused, one on its way is half typed.
TEST(SaatYazimi, ReadsTypedTimesRefusedOrHalfTyped)
{
    // Digits alone split from the right: 915 is 9:15 and 173020 is 17:30:20. Five digits are half
    // typed, since a sixth can complete the seconds. 18 is half typed too, but 99 is refused at
    // once because no hour begins so.
    const struct {
        const char* metin;
        S sonuc;
        QTime saat;
    } durumlar[] = {
        {"", S::Bos, {}},
        {" ", S::Bos, {}},
        {"18:00", S::Tamam, QTime(18, 0)},
        {"09:15", S::Tamam, QTime(9, 15)},
        {"9:15", S::Tamam, QTime(9, 15)},
        {"9.15", S::Tamam, QTime(9, 15)},
        {"12:45", S::Tamam, QTime(12, 45)},
        {"14:05", S::Tamam, QTime(14, 5)},
        {"00:00", S::Tamam, QTime(0, 0)},
        {"23:59", S::Tamam, QTime(23, 59)},
        {"17:30:20", S::Tamam, QTime(17, 30, 20)},
        {"1350", S::Tamam, QTime(13, 50)},
        {"0915", S::Tamam, QTime(9, 15)},
        {"915", S::Tamam, QTime(9, 15)},
        {"173020", S::Tamam, QTime(17, 30, 20)},
        {"25:70", S::Gecersiz, {}},
        {"24:00", S::Gecersiz, {}},
        {"23:60", S::Gecersiz, {}},
        {"18:7", S::Gecersiz, {}}, // no minute begins with 7
        {"2560", S::Gecersiz, {}},
        {"99", S::Gecersiz, {}},
        {"1234567", S::Gecersiz, {}},
        {":30", S::Gecersiz, {}},
        {"18:30.00", S::Gecersiz, {}},
        {"123:00", S::Gecersiz, {}},
        {"18a", S::Gecersiz, {}},
        {"18", S::Eksik, {}},
        {"9", S::Eksik, {}},
        {"18:", S::Eksik, {}},
        {"18:3", S::Eksik, {}},
        {"17:30:", S::Eksik, {}},
        {"17302", S::Eksik, {}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const kurs::components::SaatOkumasi okuma = kurs::components::saatOku(QString::fromLatin1(d.metin));
        EXPECT_EQ(int(okuma.sonuc), int(d.sonuc));
        // Rows without a time hold a null QTime, so a refused or half typed text must not hand
        // back a partial time.
        EXPECT_EQ(okuma.saat, d.saat);
    }
}

TEST(SaatYazimi, ShowsATimeToBeTypedOver)
{
    // Seconds appear only in the time that has them; a null time gives an empty text.
    EXPECT_EQ(saatMetni(QTime(17, 30)), QStringLiteral("17:30"));
    EXPECT_EQ(saatMetni(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    EXPECT_EQ(saatMetni(QTime()), QString());
}

} // namespace
