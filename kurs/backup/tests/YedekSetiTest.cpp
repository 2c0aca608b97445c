/*
 * Checks, without a database server, how a backup set is named, recorded and found again. The
 * stamp made from a date and time gives the folder and record names, the record holds the source
 * and target of a run as text lines, and the restore side lists the records and derives the
 * database file a backup goes back to. Expected names and bytes are written out literally, so a
 * change of the format on disk fails here. Tests that touch files work in a temporary directory of
 * their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/backup/YedekSeti.h"

using kurs::backup::YedekKaydi;
using kurs::backup::geriYuklemeHedefi;
using kurs::backup::kayitDosyaAdi;
using kurs::backup::kayitMetni;
using kurs::backup::kayitYaz;
using kurs::backup::yedekDamgasi;
using kurs::backup::yedekDosyaAdi;
using kurs::backup::yedekKlasoru;

namespace {

// Makes the parent folders first because QFile::open creates no directories. A failed ASSERT_TRUE
// leaves just this helper, not the calling test, and needs the helper to return void.
void yaz(const QString& yol, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(YedekDamgasi, IsZeroPaddedSoNoTwoDaysShareIt)
{
    struct Case {
        QDateTime an;
        const char* damga;
    };
    // The second and third cases are the pair that padding keeps apart: 11 January and 1 November
    // 2009, both at 10:01, would both read 2009111_101 without leading zeros.
    const Case cases[] = {
        {QDateTime(QDate(2009, 3, 15), QTime(9, 5)), "20090315_0905"},
        {QDateTime(QDate(2009, 1, 11), QTime(10, 1)), "20090111_1001"},
        {QDateTime(QDate(2009, 11, 1), QTime(10, 1)), "20091101_1001"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59)), "20241231_2359"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(yedekDamgasi(c.an), QString::fromLatin1(c.damga));
}

TEST(YedekSetiAdlari, BackupFileRecordFileAndFolders)
{
    EXPECT_EQ(yedekDosyaAdi(QStringLiteral("/kurum/Veritabani/KURS.FDB")), QStringLiteral("KURS.IBK"));
    EXPECT_EQ(yedekDosyaAdi(QStringLiteral("DOSYA.FDB")), QStringLiteral("DOSYA.IBK"));
    EXPECT_EQ(kayitDosyaAdi(QStringLiteral("20090315_0905")), QStringLiteral("BACKUP_20090315_0905.IBD"));

    QTemporaryDir tmp;
    const QString d = QStringLiteral("20090315_0905");
    // Free name: both kinds use the stamp.
    EXPECT_EQ(yedekKlasoru(tmp.path(), d, false), tmp.filePath(d));
    EXPECT_EQ(yedekKlasoru(tmp.path(), d, true), tmp.filePath(d));
    ASSERT_TRUE(QDir(tmp.path()).mkpath(d));
    // With the plain stamp and _2 both taken, the search has to go on past the first suffix, which
    // is why _3 is expected below.
    ASSERT_TRUE(QDir(tmp.path()).mkpath(d + "_2"));
    // A manual run gets the existing folder (and refuses it); an automatic one a new set.
    EXPECT_EQ(yedekKlasoru(tmp.path(), d, false), tmp.filePath(d));
    EXPECT_EQ(yedekKlasoru(tmp.path(), d, true), tmp.filePath(d + "_3"));
}

TEST(YedekKaydi, FiveLinesInCodePage1254WithCrLf)
{
    const YedekKaydi k = kurs::backup::yeniKayit(kurs::backup::kOtomatikYedekleme, QDateTime(QDate(2009, 3, 5), QTime(9, 5, 7)),
                                   QString::fromUtf8("/kurum/Veritabanı"), QStringLiteral("/yedek/20090305_0905"));
    // The dotless ı is the single byte FD in code page 1254, where UTF-8 would need two. Day,
    // month and hour are padded as well: 5 March at 9:05:07 gives 05.03.2009 and 09:05:07.
    const QByteArray expected = "Otomatik Yedekleme\r\n05.03.2009\r\n09:05:07\r\n/kurum/Veritaban\xFD\r\n"
                                "/yedek/20090305_0905\r\n";
    EXPECT_EQ(kayitMetni(k), expected);

    QTemporaryDir tmp;
    const QString yol = tmp.filePath("BACKUP_x.IBD");
    ASSERT_TRUE(kayitYaz(yol, k));
    // Reading the file back must turn the byte FD into ı again, so writer and reader have to agree
    // on the code page.
    const YedekKaydi okunan = kurs::backup::kayitOku(yol);
    EXPECT_EQ(okunan.kaynak, QString::fromUtf8("/kurum/Veritabanı"));
    EXPECT_EQ(okunan.hedef, QStringLiteral("/yedek/20090305_0905"));
}

TEST(GeriYuklemeListesi, ListsLiveSetsOldStampsIncludedAndStopsAtAShortRecord)
{
    QTemporaryDir tmp;
    const QString kayitlar = tmp.filePath("BACKUPINF");
    const QString canli1 = tmp.filePath("yedek/2009315_95");
    const QString canli2 = tmp.filePath("yedek/20100101_0800");
    QDir().mkpath(canli1);
    QDir().mkpath(canli2);
    const auto kayit = [&](const char* ad, const QString& hedef, int satir = 5) {
        // Splitting at the line feed leaves the carriage return on its line, so joining restores
        // CR LF. The five lines split into six pieces, the last one empty: satir = 5 rebuilds the
        // full record, satir = 4 drops the target folder.
        QByteArray b = "Manuel Yedekleme\r\n15.03.2009\r\n09:05:00\r\n/kaynak\r\n" + hedef.toUtf8() + "\r\n";
        QList<QByteArray> lines = b.split('\n');
        b = lines.mid(0, satir).join('\n') + "\n";
        yaz(QDir(kayitlar).filePath(QString::fromLatin1(ad)), b);
    };
    kayit("BACKUP_2009315_95.IBD", canli1);                     // old unpadded stamp
    kayit("BACKUP_20091101_1001.IBD", tmp.filePath("yok/x"));   // its folder is gone
    kayit("BACKUP_20100101_0800.IBD", canli2);
    yaz(QDir(kayitlar).filePath("notes.txt"), "x");

    kurs::backup::KayitListesi l = kurs::backup::kayitlariListele(kayitlar);
    // Two of the four files count: the record whose folder is missing and the text file are passed
    // over without an error.
    ASSERT_EQ(l.kayitlar.size(), 2);
    EXPECT_EQ(l.kayitlar[0].hedef, canli1);
    EXPECT_EQ(l.kayitlar[1].hedef, canli2);
    EXPECT_EQ(l.kayitlar[0].tur, QStringLiteral("Manuel Yedekleme"));
    EXPECT_FALSE(l.hata);

    kayit("BACKUP_2009999.IBD", canli1, 4); // sorts between the two live ones
    l = kurs::backup::kayitlariListele(kayitlar);
    // By name, 2009315_95 comes before 2009999 and that before 20100101_0800. The set read before
    // the short record stays in the list, the one after it is not reached, and the error is
    // reported beside the partial list.
    ASSERT_EQ(l.kayitlar.size(), 1);
    ASSERT_TRUE(l.hata);
    EXPECT_TRUE(l.hata->startsWith(QString::fromUtf8("Yedekleme dosyaları incelenirken hatayla karşılaşıldı...\r\n")));
}

TEST(GeriYuklemeHedefi, OnlyAnFdbFileOfTheDataFolder)
{
    struct Case {
        const char* yedek;
        const char* hedef; // "" : refused
    };
    // The folder of the backup plays no part in the result: its base name moves to the data folder
    // and takes the FDB extension. A name with nothing before the extension and one that begins
    // with dots are refused.
    const Case cases[] = {
        {"/yedek/20090315_0905/KURS.IBK", "/kurum/Veritabani/KURS.FDB"},
        {"/yedek/eski/DOSYA.IBK", "/kurum/Veritabani/DOSYA.FDB"},
        {"/yedek/x/.IBK", ""},
        {"/yedek/x/..gizli.IBK", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geriYuklemeHedefi(QStringLiteral("/kurum/Veritabani"), QString::fromLatin1(c.yedek)),
                  QString::fromLatin1(c.hedef))
            << c.yedek;
}
