/*
 * Checks the news settings from file to service answer: how they are stored and read back, when a
 * query or a news window becomes due, which fields a query sends, and how an answer changes the
 * settings. The clock is passed in as a plain value, so the due times are tested without waiting.
 * The settings are lists of NAME=VALUE lines, and several tests compare whole lists, so the order
 * of the lines is part of what is checked.
 */
#include "kurs/online/HaberAyarlari.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kurs::desktop::AdDegerListesi;
namespace h = kurs::online::haber;

namespace {
// WriteOnly empties an existing file first, so each case is read from its own bytes alone.
void yaz(const QString& yol, const QByteArray& bytes)
{
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}
} // namespace

TEST(HaberAyarlari, DosyaBicimi)
{
    QTemporaryDir d;
    const QString yol = d.filePath("haberayar.dat");
    AdDegerListesi a(QStringList{"VORTELANHABERAYAR", "HABERLINK=https://x/ğ"});
    ASSERT_TRUE(h::kaydet(yol, a));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tum = f.readAll();
    // Base64 of the cp1254 text "VORTELANHABERAYAR\r\nHABERLINK=https://x/\xF0\r\n" and the MD5 of that line with its CR LF.
    const QByteArray satir = "Vk9SVEVMQU5IQUJFUkFZQVINCkhBQkVSTElOSz1odHRwczovL3gv8A0K\r\n";
    EXPECT_EQ(tum, QCryptographicHash::hash(satir, QCryptographicHash::Md5).toHex().toUpper() + "\r\n" + satir);
    // Loading must turn the single cp1254 byte F0 back into the letter it stands for.
    EXPECT_EQ(h::yukle(yol).deger("HABERLINK"), "https://x/ğ");
}

TEST(HaberAyarlari, BozukDosyalarVarsayilanVerir)
{
    QTemporaryDir d;
    const QString yol = d.filePath("haberayar.dat");
    const QByteArray satir = "Vk9SVEVMQU5IQUJFUkFZQVINCkhBQkVSTElOSz1h\r\n"; // VORTELANHABERAYAR, HABERLINK=a
    const QByteArray ozet = QCryptographicHash::hash(satir, QCryptographicHash::Md5).toHex().toUpper();
    // The flag says whether loading must fall back to the defaults. A plain text file with the
    // right first line is accepted without a checksum, while a wrong checksum, a foreign first
    // line or an empty file is not.
    struct { const char* ad; QByteArray icerik; bool varsayilan; } cases[] = {
        {"dogru", ozet + "\r\n" + satir, false},
        {"ozet tutmuyor", QByteArray(32, 'A') + "\r\n" + satir, true},
        {"yabanci ilk satir", "BASKA\r\nHABERLINK=a\r\nX=1\r\n", true},
        {"duz metin", "VORTELANHABERAYAR\r\nHABERLINK=a\r\nX=1\r\n", false},
        {"bos", "", true},
    };
    for (const auto& c : cases) {
        yaz(yol, c.icerik);
        const AdDegerListesi a = h::yukle(yol);
        EXPECT_EQ(a.satirlar() == h::varsayilanlar().satirlar(), c.varsayilan) << c.ad;
        if (!c.varsayilan) {
            EXPECT_EQ(a.deger("HABERLINK"), "a") << c.ad;
        }
    }
}

TEST(HaberAyarlari, DurumMakinesiSahteSaatle)
{
    const QDateTime simdi(QDate(2024, 3, 5), QTime(10, 0));
    // First start without a file: last query 100 days ago, a query in 30 minutes.
    AdDegerListesi a = h::varsayilanlar();
    bool kaydet = false;
    EXPECT_TRUE(h::baslat(a, simdi, 30, kaydet));
    EXPECT_TRUE(kaydet);
    EXPECT_EQ(a.deger("BAGLAN"), "1");
    // 10:00 plus 30 minutes is stored as hour 10 and minute 30.
    EXPECT_EQ(a.deger("BAGLANTISAAT"), "10");
    EXPECT_EQ(a.deger("BAGLANTIDAKIKA"), "30");
    // 10:01 is before the stored 10:30 and waits; 10:31 is past it and asks for the query, which
    // also clears BAGLAN.
    EXPECT_EQ(h::tik(a, simdi.addSecs(60)), h::Adim::Bekle);
    EXPECT_EQ(h::tik(a, simdi.addSecs(31 * 60)), h::Adim::Sorgula);
    EXPECT_EQ(a.deger("BAGLAN"), "0");

    // Queried yesterday with an interval of 0 days: counts as one day, so due.
    AdDegerListesi b = h::varsayilanlar();
    b.ayarla("KONTROLYIL", "2024");
    b.ayarla("KONTROLAY", "3");
    b.ayarla("KONTROLGUN", "5");
    b.ayarla("KONTROLARALIK", "0");
    // On the day of the last check no day has passed, so nothing is due; one day later the
    // interval, raised from 0 to 1, is reached.
    EXPECT_FALSE(h::baslat(b, simdi, 5, kaydet));
    EXPECT_TRUE(h::baslat(b, simdi.addDays(1), 5, kaydet));

    // A show moment two days ahead is due at once.
    AdDegerListesi c = h::varsayilanlar();
    c.ayarla("GOSTER", "1");
    for (auto [ad, deger] : {std::pair{"GOSTERYIL", "2024"}, {"GOSTERAY", "3"}, {"GOSTERGUN", "7"},
                             {"GOSTERSAAT", "10"}, {"GOSTERDAKIKA", "0"}})
        c.ayarla(ad, deger);
    // The stored moment, 7 March 10:00, is replaced by one an hour before now, which is why the
    // next tik() shows the news.
    EXPECT_EQ(h::an(c, "GOSTER", simdi), simdi.addSecs(-3600));
    EXPECT_TRUE(h::baslat(c, simdi, 5, kaydet));
    EXPECT_EQ(h::tik(c, simdi), h::Adim::HaberiGoster);
    EXPECT_EQ(c.deger("GOSTER"), "0");
    c.ayarla("GOSTERGUN", "5");
    c.ayarla("GOSTERSAAT", "12");
    // Two hours ahead on the same day is close enough: the stored moment is returned unchanged.
    EXPECT_EQ(h::an(c, "GOSTER", simdi), QDateTime(QDate(2024, 3, 5), QTime(12, 0)));
}

TEST(HaberAyarlari, SorguAlanlariVeCevap)
{
    AdDegerListesi a = h::varsayilanlar();
    a.ayarla("HABERLINK", "https://haber/1");
    a.ayarla("HABERSURUM", "7");
    // The link travels as the upper-case MD5 of its text, not as the text itself.
    EXPECT_EQ(h::sorguAlanlari(a, "KRS", "s1.2", ""),
              (QStringList{"komut=HABER", "programkodu=KRS", "programsurumu=s1.2",
                           "haberlink=" + QCryptographicHash::hash("https://haber/1", QCryptographicHash::Md5)
                                              .toHex().toUpper(),
                           "habersurum=7", "dil=", "dataversiyon=1"}));

    const QDate bugun(2024, 3, 5);
    EXPECT_FALSE(h::cevabiUygula(a, "ERROR", bugun).has_value());
    EXPECT_FALSE(h::cevabiUygula(a, "DURUM=HATA", bugun).has_value());
    EXPECT_FALSE(h::cevabiUygula(a, "", bugun).has_value());

    const auto y = h::cevabiUygula(a, "DURUM=OK<br>KONTROLARALIK=5", bugun);
    ASSERT_TRUE(y.has_value());
    // The answer names only the interval. The check date becomes today's, while the link and its
    // version 7 stay as they were in the old settings.
    EXPECT_EQ(y->satirlar(),
              (QStringList{"VORTELANHABERAYAR", "KONTROLYIL=2024", "KONTROLAY=3", "KONTROLGUN=5", "KONTROLARALIK=5",
                           "BAGLAN=0", "BAGLANTIYIL=0", "BAGLANTIAY=0", "BAGLANTIGUN=0", "BAGLANTISAAT=0",
                           "BAGLANTIDAKIKA=0", "GOSTER=0", "GOSTERYIL=-1", "GOSTERAY=-1", "GOSTERGUN=-1",
                           "GOSTERSAAT=-1", "GOSTERDAKIKA=-1", "HABERSURUM=7", "HABERLINK=https://haber/1",
                           "HABERGENISLIK=650", "HABERYUKSEKLIK=400"}));
    // With GOSTER=1 and a new link, the missing HABERSURUM becomes 0 instead of keeping 7. An
    // empty width stays empty, but a missing height gives 400.
    const auto z = h::cevabiUygula(a, "DURUM=OK\r\nGOSTER=1\r\nHABERLINK=https://yeni\r\nHABERGENISLIK=", bugun);
    ASSERT_TRUE(z.has_value());
    EXPECT_EQ(z->deger("HABERLINK"), "https://yeni");
    EXPECT_EQ(z->deger("HABERSURUM"), "0");
    EXPECT_EQ(z->deger("HABERGENISLIK"), "");
    EXPECT_EQ(z->deger("HABERYUKSEKLIK"), "400");
}
