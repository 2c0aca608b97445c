/*
 * Checks the byte layout of a tool record and the reading and writing of whole tool files. A
 * record is written, examined at fixed offsets and read back; files go through a temporary folder,
 * so nothing outlives a test.
 */
#include "kurs/desktop/AracKayitlari.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kurs::desktop::AracOgesi;
using kurs::desktop::aracDosyasiOku;
using kurs::desktop::aracDosyasiYaz;
using kurs::desktop::aracKaydiYaz;
using kurs::desktop::aracKaydiniOku;

TEST(AracKayitlari, KayitAlanlariVeKirpma)
{
    // Both long texts overflow their fields: 120 letters are cut to 100 and 25 to 20. Each text is
    // preceded by its length in one byte.
    const AracOgesi oge{QString(120, QChar(u'ş')), "İpucu", 17, QString(25, 'F'), "C:/Araç/hesap.exe"};
    const QByteArray k = aracKaydiYaz(oge);
    ASSERT_EQ(k.size(), 380);
    EXPECT_EQ(quint8(k[0]), 100);
    EXPECT_EQ(k[1], '\xFE');
    EXPECT_EQ(k[100], '\xFE');
    EXPECT_EQ(quint8(k[101]), 5);
    EXPECT_EQ(k[102], '\xDD');
    // The picture number takes four bytes, lowest first.
    EXPECT_EQ(k.mid(204, 4), QByteArray("\x11\0\0\0", 4));
    EXPECT_EQ(quint8(k[208]), 20);
    EXPECT_EQ(quint8(k[229]), 17);
    EXPECT_EQ(k.mid(230, 17), QByteArray("C:/Ara\xE7/hesap.exe"));
    const AracOgesi o = aracKaydiniOku(k);
    EXPECT_EQ(o.baslik, QString(100, QChar(u'ş')));
    EXPECT_EQ(o.ipucu, "İpucu");
    EXPECT_EQ(o.resimNo, 17);
    EXPECT_EQ(o.kisayol, QString(20, 'F'));
    EXPECT_EQ(o.dosyaAdi, "C:/Araç/hesap.exe");
    EXPECT_EQ(aracKaydiniOku(aracKaydiYaz({"a", "", -1, "", ""})).resimNo, -1);
}

TEST(AracKayitlari, DosyaOkumaVeSabitler)
{
    QTemporaryDir d;
    const QString yol = d.filePath("AraclarSabit.Ini");
    ASSERT_TRUE(aracDosyasiYaz(yol, {{"x", "", -1, "F5", "/bin/a"}, {"y", "", -1, "F6", "/bin/b"},
                                     {"z", "", -1, "F7", "/bin/c"}}));
    const auto okunan = aracDosyasiOku(yol);
    EXPECT_FALSE(okunan.bozuk);
    ASSERT_EQ(okunan.ogeler.size(), 3);
    // There are two fixed tools against three records: by position they take the shortcut and the
    // file name and keep their own title and picture; the third record adds nothing.
    QList<AracOgesi> sabitler{{"Bir", "h1", 15, "F10", "/p1"}, {"İki", "h2", 16, "F11", "/p2"}};
    kurs::desktop::sabitAraclaraUygula(sabitler, okunan.ogeler);
    EXPECT_EQ(sabitler[0].baslik, "Bir");
    EXPECT_EQ(sabitler[0].resimNo, 15);
    EXPECT_EQ(sabitler[0].kisayol, "F5");
    EXPECT_EQ(sabitler[1].dosyaAdi, "/bin/b");
    EXPECT_EQ(sabitler.size(), 2);
    EXPECT_TRUE(aracDosyasiOku(d.filePath("yok.Ini")).ogeler.isEmpty());
}

TEST(AracKayitlari, BozukDosyaBadOlarakKalir)
{
    QTemporaryDir d;
    const QString yol = d.filePath("AraclarTanim.Ini");
    // Two whole records of 380 bytes and five stray bytes.
    QByteArray bytes = aracKaydiYaz({"a", "", -1, "", "/x"}) + aracKaydiYaz({"b", "", -1, "", "/y"}) + "kirik";
    {
        // The block closes the file, so every byte is written before it is read.
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const auto okunan = aracDosyasiOku(yol);
    EXPECT_TRUE(okunan.bozuk);
    ASSERT_EQ(okunan.ogeler.size(), 2);
    EXPECT_EQ(okunan.ogeler[1].baslik, "b");
    // The damaged file is renamed with its bytes unchanged, while its whole records are still
    // returned.
    EXPECT_FALSE(QFile::exists(yol));
    QFile bad(yol + ".bad");
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_EQ(bad.readAll(), bytes);
}
