// The language-file lookup over blocks and files written by the test.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kurs/translation/FileSearch.h"
#include "platform/text/Cp1254.h"

using kurs::translation::TBaseSearch;
using kurs::translation::TFileSearch;

namespace {

// The search gets a bare pointer to the bytes, so bayt is declared before arama: members are
// destroyed in reverse order and the block outlives the search.
struct Blok {
    QByteArray bayt;
    TBaseSearch arama;
    explicit Blok(const QString& metin, bool buyukKucuk = true) : bayt(platform::text::toCp1254(metin))
    {
        arama.setCaseSensitive(buyukKucuk);
        arama.SetBuffer(bayt.constData(), bayt.size());
    }
};

} // namespace

TEST(DilDosyasi, LookupTable)
{
    // The first "=" ends a key, which the B2 row shows, and Ş puts a letter outside ASCII through
    // the search that ignores case.
    const QString dosya = QStringLiteral("A=1\r\nB=2\r\nsil=Delete\r\nB2=x=y\r\nŞube=Branch\r\nSon=last");
    struct Durum {
        bool buyukKucuk;
        const char* anahtar;
        const char* beklenen;
    } const durumlar[] = {
        {true, "B", "2"},
        {true, "A", ""},         // the first line is never found
        {true, "SIL", ""},
        {false, "SIL", "Delete"}, // capitals find small letters
        {true, "B2", "x=y"},      // the value runs to the CR
        {false, "şube", "Branch"},
        {true, "Son", "last"},    // the value runs to the block's end
        {true, "Yok", ""},
    };
    for (const Durum& d : durumlar) {
        // A new block for each row keeps DonusDegeri from showing the answer of the row before.
        Blok b(dosya, d.buyukKucuk);
        const QString anahtar = QString::fromUtf8(d.anahtar);
        EXPECT_EQ(b.arama.FindTranslation(anahtar, false), QString::fromUtf8(d.beklenen)) << d.anahtar;
        EXPECT_EQ(b.arama.DonusDegeri(), QString::fromUtf8(d.beklenen)) << d.anahtar;
    }
}

TEST(DilDosyasi, NoBlockGivesTheKeyOrNothing)
{
    TFileSearch arama;
    EXPECT_EQ(arama.FindTranslation(QStringLiteral("Kaydet"), true), QStringLiteral("Kaydet"));
    // DonusDegeri follows the latest lookup: the key after the call with true, empty after the
    // call with false.
    EXPECT_EQ(arama.DonusDegeri(), QStringLiteral("Kaydet"));
    EXPECT_EQ(arama.FindTranslation(QStringLiteral("Kaydet"), false), QString());
    EXPECT_EQ(arama.DonusDegeri(), QString());
}

TEST(DilDosyasi, OverrideListReplacesTheFoundText)
{
    // The "x" line is filler, because an entry on the first line is not found.
    Blok b(QStringLiteral("x\r\nKaydet=Save\r\n"));
    // The list is keyed by the found text, not by the looked-up key: Kaydet gives Save, and Save
    // gives Store.
    const QStringList ozel{QStringLiteral("Save=Store"), QStringLiteral("Sil=")};
    b.arama.SList_LangCust = &ozel;
    EXPECT_EQ(b.arama.FindTranslation(QStringLiteral("Kaydet"), false), QStringLiteral("Store"));
    EXPECT_EQ(b.arama.DonusDegeri(), QStringLiteral("Store"));
    // An empty customised value leaves the text as found.
    EXPECT_EQ(b.arama.FindTranslation(QStringLiteral("Sil"), true), QStringLiteral("Sil"));
}

TEST(DilDosyasi, FileIsMappedInCp1254)
{
    QTemporaryDir dir;
    const QString ad = dir.filePath(QStringLiteral("dil.lng"));
    QFile f(ad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written in cp1254, where Ö and İ take one byte each; the Dil line fills the first place.
    f.write(platform::text::toCp1254(QStringLiteral("Dil\r\nÖğrenci=Student\r\nİptal=Cancel\r\n")));
    // Closing flushes QFile's buffer, so the file has its full size before it is mapped.
    f.close();
    TFileSearch arama;
    arama.setFilename(ad);
    EXPECT_EQ(arama.Filename(), ad);
    EXPECT_EQ(arama.FindTranslation(QStringLiteral("Öğrenci"), false), QStringLiteral("Student"));
    EXPECT_EQ(arama.FindTranslation(QStringLiteral("İptal"), false), QStringLiteral("Cancel"));

    // An empty file, a missing one or an empty name leaves no block and no name.
    const QString bos = dir.filePath(QStringLiteral("bos.lng"));
    QFile(bos).open(QIODevice::WriteOnly);
    for (const QString& digeri : {bos, dir.filePath(QStringLiteral("yok.lng")), QString()}) {
        // Mapping the good file first in each round shows that the next call drops a live mapping
        // along with its name.
        arama.setFilename(ad);
        arama.setFilename(digeri);
        EXPECT_TRUE(arama.Filename().isEmpty()) << digeri.toStdString();
        EXPECT_EQ(arama.FindTranslation(QStringLiteral("Öğrenci"), false), QString());
    }
}

TEST(DilDosyasi, FileOf4GiBIsNotTaken)
{
    QTemporaryDir dir;
    const QString ad = dir.filePath(QStringLiteral("buyuk.lng"));
    // The size set below is 4294967296 bytes, the first one too large to be taken; it is computed
    // in qint64 because a 32-bit int cannot hold it.
    QFile f(ad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Sparse: no disk is used.
    if (!f.resize(qint64(1) << 32))
        GTEST_SKIP() << "no sparse file here";
    f.close();
    TFileSearch arama;
    arama.setFilename(ad);
    EXPECT_TRUE(arama.Filename().isEmpty());
    EXPECT_FALSE(arama.hasBuffer());
}

TEST(DilDosyasi, Escapes)
{
    // Both \r\n and a lone \n become ^M, which decodes to \r\n, and the dropped & does not come
    // back, so coding and decoding is not an exact round trip.
    EXPECT_EQ(kurs::translation::DilKodla(QStringLiteral("&Kaydet = 'a'\r\nb\nc")),
              QStringLiteral("Kaydet ^E ^Ta^T^Mb^Mc"));
    EXPECT_EQ(kurs::translation::DilCoz(QStringLiteral("a^Mb^T^E")), QStringLiteral("a\r\nb'="));
}
