/*
 * Checks when an automatic backup is due and how the state file with the last backup's date and
 * time is created, read and rewritten. yedekZamaniGeldiMi decides from the file, the backup type
 * and a given day; otomatikYedekKontrol puts an on/off switch in front and runs a callback when
 * one is due. The day is passed in, so the results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/backup/YedekZamani.h"

using kurs::backup::otomatikYedekKontrol;
using kurs::backup::yedekZamaniGeldiMi;

namespace {

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    // A file that cannot be opened reads as empty, which then fails the comparison with the
    // expected text.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yedekDosyasiYaz(const QString& yol, const QByteArray& b)
{
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

} // namespace

TEST(YedekZamani, DueByTypeLastDateAndBrokenFiles)
{
    QTemporaryDir tmp;
    const QString vnk = tmp.filePath("Yedek.VNK");
    const QDate bugun(2024, 5, 20);
    struct Case {
        const char* icerik; // nullptr: no file
        int tur;
        bool due;
    };
    // Type 0 goes by the calendar day, not by 24 hours: a backup at 23:59 on the 19th is due again
    // on the 20th. Types 1 and 2 wait 7 and 30 days. Zeros and unreadable dates count as due.
    const Case cases[] = {
        {nullptr, 0, true},
        {"SonYedekTarihi=20.05.2024\r\nSonYedekSaati=08:00:00\r\n", 0, false},
        {"SonYedekTarihi=19.05.2024\r\nSonYedekSaati=23:59:00\r\n", 0, true},
        {"SonYedekTarihi=14.05.2024\r\nSonYedekSaati=08:00:00\r\n", 1, false}, // six days
        {"SonYedekTarihi=13.05.2024\r\nSonYedekSaati=08:00:00\r\n", 1, true},  // seven days
        {"SonYedekTarihi=21.04.2024\r\n", 2, false},                            // 29 days
        {"SonYedekTarihi=20.04.2024\r\n", 2, true},                             // 30 days
        {"SonYedekTarihi=0\r\nSonYedekSaati=0\r\n", 2, true},
        {"SonYedekTarihi=bozuk\r\n", 1, true},
        {"", 0, true},
    };
    for (const Case& c : cases) {
        // The due check writes a state file when there is none, so a file left by the previous
        // case would spoil the next.
        QFile::remove(vnk);
        if (c.icerik)
            yedekDosyasiYaz(vnk, c.icerik);
        EXPECT_EQ(yedekZamaniGeldiMi(vnk, c.tur, bugun), c.due) << (c.icerik ? c.icerik : "(yok)") << " tur " << c.tur;
    }
    QFile::remove(vnk);
    // Asking is enough to create the file, with zeros that still read as due.
    yedekZamaniGeldiMi(vnk, 0, bugun);
    EXPECT_EQ(oku(vnk), QByteArray("SonYedekTarihi=0\r\nSonYedekSaati=0\r\n"));
}

TEST(OtomatikYedekKontrol, RewritesTheStateOnlyAfterABackupThatSucceeded)
{
    QTemporaryDir tmp;
    const QString vnk = tmp.filePath("Yedek.VNK");
    const QDateTime simdi(QDate(2024, 5, 20), QTime(9, 30, 15));
    int calisti = 0;
    bool basarili = false;
    // Captures by reference, so the test can switch the outcome between calls and count the runs.
    const auto yedekle = [&] {
        ++calisti;
        return kurs::backup::OtoYedekSonucu{basarili, basarili ? QStringLiteral("tamam") : QStringLiteral("sunucu yok")};
    };

    EXPECT_FALSE(otomatikYedekKontrol(false, 0, vnk, simdi, yedekle));
    EXPECT_EQ(calisti, 0);

    auto r = otomatikYedekKontrol(true, 0, vnk, simdi, yedekle);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->basarili);
    EXPECT_EQ(r->mesaj, QStringLiteral("sunucu yok"));
    // The zeros come from the due check, not from the failed run. With no date stored, the next
    // call tries again.
    EXPECT_EQ(oku(vnk), QByteArray("SonYedekTarihi=0\r\nSonYedekSaati=0\r\n"));

    basarili = true;
    r = otomatikYedekKontrol(true, 0, vnk, simdi, yedekle);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->basarili);
    EXPECT_EQ(oku(vnk), QByteArray("SonYedekTarihi=20.05.2024\r\nSonYedekSaati=09:30:15\r\n"));
    EXPECT_EQ(calisti, 2);
    // The same day again: nothing is due.
    EXPECT_FALSE(otomatikYedekKontrol(true, 0, vnk, simdi.addSecs(3600), yedekle));
    EXPECT_EQ(calisti, 2);
}
