/*
 * Checks the desktop note in its two stored forms, the name=value file and the older fixed-size
 * record, and the move from the old form to the new. The tests also cover the rules around a note:
 * defaults for unreadable values, what counts as a damaged file, line end codes, file names and
 * the alarm condition. Files are made in temporary folders, and times and file names are passed
 * in, so results do not depend on the clock.
 */
#include "kurs/desktop/EskiNotDeposu.h"
#include "kurs/desktop/MasaustuNotu.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kurs::desktop::AdDegerListesi;
using kurs::desktop::MasaustuNotu;
using kurs::desktop::notCalmaliMi;
using kurs::desktop::notDosyaAdi;
using kurs::desktop::notDosyasiBozuk;
using kurs::desktop::notMantiksalOku;
using kurs::desktop::notuOku;
using kurs::desktop::satirSonlariniCoz;
using kurs::desktop::satirSonlariniKodla;
using kurs::desktop::tarihSayisiOku;

TEST(MasaustuNotu, DosyaGidipGelir)
{
    QTemporaryDir dizin;
    const QString yol = dizin.filePath("a.INI");
    // The list already holds a foreign line and an old D_UST: writing the note must keep the first
    // and replace the second in its place.
    AdDegerListesi eski(QStringList{"BASKA=kalir", "D_UST=5"});
    MasaustuNotu n;
    n.ust = 120;
    n.sol = 640;
    n.tarih = QDate(2024, 3, 5);
    n.saatMetni = "14";
    n.dakikaMetni = "05";
    n.alarm = false;
    // The text mixes all three line ends; each is stored as ^M and comes back as \r\n.
    n.metin = "Ödeme\r\nÇağrı\nŞube\rson";
    n.goster = false;
    kurs::desktop::notuYaz(n, eski);
    ASSERT_TRUE(eski.kaydet(yol));
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The date is the day number 45356, a whole number; the text on one line in cp1254.
    EXPECT_TRUE(bytes.contains("D_TARIH=45356\r\n"));
    // The literal is split because a hex escape takes in every hex digit after it: "\xD6deme"
    // would not end after D6.
    EXPECT_TRUE(bytes.contains("D_NOT=\xD6" "deme^M\xC7" "a\xF0r\xFD^M\xDE" "ube^Mson\r\n"));
    EXPECT_TRUE(bytes.startsWith("BASKA=kalir\r\nD_UST=120\r\n"));
    EXPECT_TRUE(bytes.contains("D_ALARM=0\r\n"));
    const MasaustuNotu o = notuOku(AdDegerListesi::yukle(yol));
    EXPECT_EQ(o.ust, 120);
    EXPECT_EQ(o.sol, 640);
    EXPECT_EQ(o.tarih, QDate(2024, 3, 5));
    EXPECT_EQ(o.saat(), QTime(14, 5));
    EXPECT_FALSE(o.alarm);
    EXPECT_FALSE(o.goster);
    EXPECT_EQ(o.metin, "Ödeme\r\nÇağrı\r\nŞube\r\nson");
}

TEST(MasaustuNotu, EksikVeOkunmazDegerlerVarsayilanAlir)
{
    // The reader is lenient: an unreadable number becomes 0, an unreadable alarm stays on, a
    // missing date is day 0 (30 December 1899) and a missing time is 08:00. An hour out of range,
    // such as 25, gives no time at all.
    const MasaustuNotu n = notuOku(AdDegerListesi(QStringList{"D_UST=x", "D_ALARM=belki", "D_GOSTER=False"}));
    EXPECT_EQ(n.ust, 0);
    EXPECT_EQ(n.sol, 0);
    EXPECT_EQ(n.tarih, QDate(1899, 12, 30));
    EXPECT_EQ(n.saat(), QTime(8, 0));
    EXPECT_TRUE(n.alarm);
    EXPECT_FALSE(n.goster);
    EXPECT_FALSE(notuOku(AdDegerListesi(QStringList{"D_SAAT1=25"})).saat().has_value());
}

// A file without a readable date or time of day is damaged; a whole note is not.
TEST(MasaustuNotu, TarihiVeSaatiOkunmayanDosyaBozuktur)
{
    // Here a missing value counts as damage, although notuOku would fill in a default for it. Day
    // 0 and 00:00 are readable values, and 1e300 is a number but no date.
    struct {
        QStringList satirlar;
        bool bozuk;
    } const durumlar[] = {
        {{"D_TARIH=45356", "D_SAAT1=09", "D_SAAT2=05"}, false},
        {{"D_TARIH=45356,0", "D_SAAT1=23", "D_SAAT2=59", "D_NOT=x"}, false},
        {{"D_TARIH=0", "D_SAAT1=00", "D_SAAT2=00"}, false},
        {{}, true},
        {{"D_UST=10", "D_SOL=20"}, true},
        {{"D_UST=10", "D_SOL=20", "D_TARIH=45356"}, true},
        {{"D_TARIH=45356", "D_SAAT1=09"}, true},
        {{"D_TARIH=xx", "D_SAAT1=09", "D_SAAT2=00"}, true},
        {{"D_TARIH=1e300", "D_SAAT1=09", "D_SAAT2=00"}, true},
        {{"D_TARIH=45356", "D_SAAT1=24", "D_SAAT2=00"}, true},
        {{"D_TARIH=45356", "D_SAAT1=09", "D_SAAT2=60"}, true},
        {{"D_TARIH=45356", "D_SAAT1=ab", "D_SAAT2=00"}, true},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(notDosyasiBozuk(AdDegerListesi(d.satirlar)), d.bozuk) << d.satirlar.join(u' ').toStdString();
}

TEST(MasaustuNotu, MantiksalVeTarihOkuma)
{
    // The default passed is true, so words that mean nothing here, and the empty text, come out
    // true.
    struct { const char* metin; bool beklenen; } cases[] = {
        {"-1", true}, {"0", false}, {"True", true}, {"False", false}, {"2", true}, {"", true}, {"evet", true}};
    for (const auto& c : cases)
        EXPECT_EQ(notMantiksalOku(c.metin, true), c.beklenen) << c.metin;
    // Both the comma and the point are taken as the decimal sign.
    EXPECT_EQ(tarihSayisiOku("45356,0"), 45356.0);
    EXPECT_EQ(tarihSayisiOku("45356.5"), 45356.5);
    EXPECT_FALSE(tarihSayisiOku("yok").has_value());
}

TEST(MasaustuNotu, SatirSonuKodlari)
{
    // \r\n counts as one line end, so "\n\r\n" gives two codes and not three.
    struct { const char* duz; const char* kodlu; } cases[] = {
        {"a\r\nb", "a^Mb"}, {"a\rb", "a^Mb"}, {"a\nb", "a^Mb"}, {"a\n\r\nb", "a^M^Mb"}, {"ab", "ab"}};
    for (const auto& c : cases)
        EXPECT_EQ(satirSonlariniKodla(c.duz), c.kodlu) << c.duz;
    // Decoding writes \r\n for every code, so a lone \r or \n does not survive a round trip.
    EXPECT_EQ(satirSonlariniCoz("a^M^Mb"), "a\r\n\r\nb");
}

TEST(MasaustuNotu, DosyaAdiSahteSaatle)
{
    // The milliseconds follow the seconds with at least two digits: 4 gives 04, 45 stays 45 and
    // 123 takes three. The number after them is not padded.
    EXPECT_EQ(notDosyaAdi(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3, 4)), 17), "20240305_09070304_17.INI");
    EXPECT_EQ(notDosyaAdi(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 123)), 9999),
              "20241231_235958123_9999.INI");
    EXPECT_EQ(notDosyaAdi(QDateTime(QDate(2024, 1, 2), QTime(0, 0, 0, 45)), 0), "20240102_00000045_0.INI");
}

TEST(MasaustuNotu, AlarmKosulu)
{
    const QDate bugun(2024, 3, 5);
    // Builds a moment of the fixed day from hour and minute.
    const auto simdi = [&](int s, int d) { return QDateTime(bugun, QTime(s, d)); };
    struct {
        std::optional<QDate> tarih;
        std::optional<QTime> saat;
        QDateTime an;
        bool kapali;
        bool beklenen;
    } cases[] = {
        {bugun, QTime(14, 0), simdi(13, 59), false, false},
        {bugun, QTime(14, 0), simdi(14, 0), false, true},
        {bugun, QTime(14, 0), simdi(14, 0), true, false},
        // Yesterday's 15:00 is past this morning: date and time count together.
        {bugun.addDays(-1), QTime(15, 0), simdi(9, 0), false, true},
        {bugun.addDays(1), QTime(8, 0), simdi(23, 0), false, false},
        {std::nullopt, QTime(10, 0), simdi(10, 30), false, true},
        {bugun, std::nullopt, simdi(23, 59), false, false},
    };
    // The alarm rings from its exact minute on, and not while the session is closed. Without a
    // readable date the time alone decides, as 10:00 does at 10:30; without a readable time the
    // note stays silent.
    for (const auto& c : cases)
        EXPECT_EQ(notCalmaliMi(c.tarih, c.saat, c.an, c.kapali), c.beklenen) << c.an.toString().toStdString();
}

TEST(EskiNotDeposu, KayitKodlamasi)
{
    MasaustuNotu n;
    n.ust = 300;
    // 65000 is beyond a signed 16-bit number, so it shows that the position returns without a
    // sign.
    n.sol = 65000;
    n.tarih = QDate(2008, 1, 2);
    n.alarm = true;
    // The text has 306 characters and the record keeps 255 of them, with the length in byte 26 and
    // the text from byte 27.
    n.metin = "Kağıt " + QString(300, 'x');
    // The time is a fraction of a day: 14:37 is minute 877 of 1440, and rounding must not lose
    // that minute on the way back.
    const QByteArray k = kurs::desktop::eskiNotKaydiYaz(n, 39449.0 + (14 * 60 + 37) / 1440.0);
    ASSERT_EQ(k.size(), 288);
    // The low byte comes first: 300 is 44 + 1 * 256.
    EXPECT_EQ(quint8(k[0]), 300 % 256);
    EXPECT_EQ(quint8(k[1]), 300 / 256);
    EXPECT_EQ(quint8(k[25]), 1);
    EXPECT_EQ(quint8(k[26]), 255);
    EXPECT_EQ(k[29], '\xF0'); // ğ in cp1254
    const MasaustuNotu o = kurs::desktop::eskiNotKaydiniOku(k);
    EXPECT_EQ(o.ust, 300);
    EXPECT_EQ(o.sol, 65000);
    EXPECT_EQ(o.tarih, QDate(2008, 1, 2));
    EXPECT_EQ(o.saatMetni, "14");
    EXPECT_EQ(o.dakikaMetni, "37");
    EXPECT_EQ(o.metin.size(), 255);
    EXPECT_TRUE(o.metin.startsWith("Kağıt x"));
}

namespace {
// Writes an old note file of kayit records, dated from 1 January 2008, with the alarm on at even
// indexes and the time at 0.5, which is noon. The artik bytes after them stand for a record cut
// short. Returns the path.
QString eskiDosya(const QTemporaryDir& d, int kayit, int artik)
{
    QByteArray tum;
    for (int i = 0; i < kayit; ++i) {
        MasaustuNotu n;
        n.tarih = QDate(2008, 1, 1 + i);
        n.alarm = i % 2 == 0;
        n.metin = QString("not %1").arg(i);
        tum += kurs::desktop::eskiNotKaydiYaz(n, 0.5);
    }
    tum += QByteArray(artik, '\1');
    const QString yol = d.filePath("not.dat");
    QFile f(yol);
    f.open(QIODevice::WriteOnly);
    f.write(tum);
    return yol;
}
} // namespace

TEST(EskiNotDeposu, TasimaUcKayit)
{
    QTemporaryDir d;
    const QString yol = eskiDosya(d, 3, 0);
    int sayac = 0;
    const QString notlar = d.filePath("Data/Notlar");
    // The names come from the caller, so the counter makes them predictable: the second record
    // lands in N1.INI.
    const auto sonuc = kurs::desktop::eskiNotlariTasi(yol, notlar, [&] { return QString("N%1.INI").arg(sayac++); });
    EXPECT_EQ(sonuc.tasinan, 3);
    EXPECT_FALSE(sonuc.okumaHatasi);
    // After a complete move the old file is gone and leaves no backup.
    EXPECT_FALSE(QFile::exists(yol));
    EXPECT_FALSE(QFile::exists(yol + ".bak"));
    const AdDegerListesi ikinci = AdDegerListesi::yukle(QDir(notlar).filePath("N1.INI"));
    EXPECT_EQ(ikinci.deger("D_NOT"), "not 1");
    EXPECT_EQ(ikinci.deger("D_ALARM"), "0");
    EXPECT_EQ(ikinci.deger("D_SAAT1"), "12");
    EXPECT_FALSE(ikinci.varMi("D_GOSTER"));
}

TEST(EskiNotDeposu, OkunamayanKayitEskiDosyayiYedekler)
{
    QTemporaryDir d;
    // The 100 extra bytes are less than one record of 288.
    const QString yol = eskiDosya(d, 2, 100);
    int sayac = 0;
    const auto sonuc = kurs::desktop::eskiNotlariTasi(yol, d.filePath("Notlar"), [&] { return QString("N%1.INI").arg(sayac++); });
    EXPECT_EQ(sonuc.tasinan, 2);
    EXPECT_TRUE(sonuc.okumaHatasi);
    EXPECT_FALSE(QFile::exists(yol));
    // The whole records are moved, yet the backup keeps the entire old file, 676 bytes.
    EXPECT_EQ(QFileInfo(yol + ".bak").size(), 2 * 288 + 100);
}
