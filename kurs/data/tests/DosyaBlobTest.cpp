// The stored form of files (one zlib stream) and the names a stored file may
// be written under. Expected values come from the definitions: the zlib
// header bytes, Adler-32 computed here by its definition, zlib's own
// one-shot decoder.
#include <gtest/gtest.h>

#include <QBuffer>
#include <zlib.h>

#include "kurs/data/routines/DosyaBlob.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::blobCoz;
using kurs::data::blobKodla;
using kurs::data::dosyaUzantisi;
using kurs::data::guvenliDosyaAdi;

namespace {

// RFC 1950: a = 1 + sum of bytes, b = sum of the a's, both modulo 65521.
quint32 adler32Tanimdan(const QByteArray& veri)
{
    // Starting a at 1 makes the checksum of no bytes 1, the 00000001 that ends the stream of an
    // empty file. For "a" (97), a and b both end at 98, giving 0x00620062.
    quint32 a = 1, b = 0;
    for (const char c : veri) {
        // char may be signed: without the cast a UTF-8 byte above 0x7F would be subtracted.
        // Reducing at each step keeps both sums under 65521, so b fits the upper 16 bits of the
        // result.
        a = (a + quint8(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// zlib puts its Adler-32 last, high byte first. The blob must hold at least four bytes, or the
// loop would start at a negative index.
quint32 sonDortBaytBuyukUclu(const QByteArray& blob)
{
    quint32 v = 0;
    for (qsizetype i = blob.size() - 4; i < blob.size(); ++i)
        v = (v << 8) | quint8(blob[i]);
    return v;
}

// zlib's one-shot decoder, told the size it must come to.
QByteArray zlibIleAc(const QByteArray& blob, qsizetype boy)
{
    // One byte is kept even for empty content, so the decoder gets a real buffer; the resize below
    // brings it back to zero. A stream longer than the buffer makes uncompress fail.
    QByteArray cikti(qMax<qsizetype>(boy, 1), '\0');
    // Goes in as the room available and comes back as the number of bytes written.
    uLongf n = uLongf(cikti.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(cikti.data()), &n,
                              reinterpret_cast<const Bytef*>(blob.constData()), uLong(blob.size()));
    // No test case holds this text, so a failed decode shows up as a mismatch.
    if (rc != Z_OK)
        return QByteArray("uncompress failed");
    cikti.resize(qsizetype(n));
    return cikti;
}

// A linear congruential generator wrapping modulo 2^32: the same seed gives the same bytes on each
// run. The top byte is taken because the low bits of such a generator repeat after short periods.
QByteArray rastgele(qsizetype boy, quint32 tohum)
{
    QByteArray v(boy, Qt::Uninitialized);
    for (qsizetype i = 0; i < boy; ++i) {
        tohum = tohum * 1664525u + 1013904223u;
        v[i] = char(tohum >> 24);
    }
    return v;
}

struct VeriDurumu {
    // Also becomes the test's name suffix, so it must be unique in its suite and free of spaces.
    const char* ad;
    QByteArray veri;
};
// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// object's raw bytes.
void PrintTo(const VeriDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

class BlobKodlama : public ::testing::TestWithParam<VeriDurumu> {};

TEST_P(BlobKodlama, OneZlibStreamWithHeaderAndAdlerThatUnpacksToTheBytes)
{
    const QByteArray& veri = GetParam().veri;
    QBuffer kaynak;
    kaynak.setData(veri);
    kaynak.open(QIODevice::ReadOnly);
    // Both encoders run before the first pass, so the device is read once, from its start.
    for (const QByteArray& blob : {blobKodla(veri), blobKodla(kaynak)}) {
        // Two header bytes and four of checksum; stops here before the indexing below can run past
        // the end.
        ASSERT_GE(blob.size(), 6);
        // 0x78 means deflate with a 32 KB window, 0x9C the default level. Together 0x789C = 30876
        // = 31 x 996, the multiple of 31 the format requires.
        EXPECT_EQ(quint8(blob[0]), 0x78);
        EXPECT_EQ(quint8(blob[1]), 0x9C);
        EXPECT_EQ(sonDortBaytBuyukUclu(blob), adler32Tanimdan(veri));
        EXPECT_EQ(zlibIleAc(blob, veri.size()), veri);
        EXPECT_EQ(blobCoz(blob), veri);
        QBuffer hedef;
        hedef.open(QIODevice::WriteOnly);
        blobCoz(blob, hedef);
        EXPECT_EQ(hedef.data(), veri);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Veriler, BlobKodlama,
    ::testing::Values(VeriDurumu{"Bos", QByteArray()}, VeriDurumu{"TekBayt", QByteArray("a")},
                      VeriDurumu{"Metin", QByteArray("Merhaba Dünya, dosya saklanıyor.\r\n").repeated(4000)},
                      VeriDurumu{"Sifirlar", QByteArray(300000, '\0')},
                      VeriDurumu{"Rastgele", rastgele(700001, 7)}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(BlobKodlamaTest, AnEmptyFileIsTheEightByteStreamOfEmptyInput)
{
    // Header, the final empty fixed-Huffman block, Adler-32 of nothing (1).
    EXPECT_EQ(blobKodla(QByteArray()), QByteArray::fromHex("789c030000000001"));
}

// No bytes at all is not a zlib stream, yet it is accepted as empty content, unlike the two-byte
// header below, which raises.
TEST(BlobKodlamaTest, ARowWithoutContentUnpacksToNothing)
{
    EXPECT_TRUE(blobCoz(QByteArray()).isEmpty());
}

TEST(BlobKodlamaTest, WhatIsNotOneWholeZlibStreamRaises)
{
    const QByteArray dogru = blobKodla(QByteArray("Merhaba Dünya ").repeated(100));
    QByteArray bozukSaglama = dogru;
    bozukSaglama[bozukSaglama.size() - 1] = char(bozukSaglama.back() ^ 0x01);
    // In order: a wrong header, a stream missing its checksum and the last compressed byte, a
    // header alone, and intact data whose checksum differs by one bit.
    for (const QByteArray& blob :
         {QByteArray("PK\x03\x04 not zlib"), dogru.left(dogru.size() - 5), dogru.left(2), bozukSaglama}) {
        EXPECT_THROW(blobCoz(blob), kurs::data::DosyaBlobHatasi) << blob.toHex().left(40).constData();
    }
}

struct AdDurumu {
    const char* ad;
    QString saklanan;
    QString yazilan; // empty: refused
};
void PrintTo(const AdDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

class GuvenliAd : public ::testing::TestWithParam<AdDurumu> {};

TEST_P(GuvenliAd, OnlyTheBaseNameAndNeverAFolderStep)
{
    // Null and empty QStrings compare equal, so a refusal may return either.
    EXPECT_EQ(guvenliDosyaAdi(GetParam().saklanan), GetParam().yazilan);
}

// Both slash kinds separate folders, whatever the platform. The check falls on the last piece:
// "a/.." leaves ".." and "a\" leaves nothing, both refused, while a leading dot as in ".bashrc" is
// kept.
INSTANTIATE_TEST_SUITE_P(
    Adlar, GuvenliAd,
    ::testing::Values(AdDurumu{"Duz", QStringLiteral("Kayıt Formu.pdf"), QStringLiteral("Kayıt Formu.pdf")},
                      AdDurumu{"UstKlasor", QStringLiteral("../../x"), QStringLiteral("x")},
                      AdDurumu{"WindowsYolu", QStringLiteral("C:\\Belgeler\\..\\not.txt"),
                               QStringLiteral("not.txt")},
                      AdDurumu{"Mutlak", QStringLiteral("/etc/passwd"), QStringLiteral("passwd")},
                      AdDurumu{"Bos", QString(), QString()},
                      AdDurumu{"Nokta", QStringLiteral("."), QString()},
                      AdDurumu{"IkiNokta", QStringLiteral(".."), QString()},
                      AdDurumu{"KlasorSonuIkiNokta", QStringLiteral("a/.."), QString()},
                      AdDurumu{"TersEgikSonu", QStringLiteral("a\\"), QString()},
                      AdDurumu{"GizliDosya", QStringLiteral(".bashrc"), QStringLiteral(".bashrc")}),
    [](const auto& info) { return std::string(info.param.ad); });

struct UzantiDurumu {
    const char* ad;
    QString dosyaAdi;
    // Includes the dot; empty when the name has none.
    QString uzanti;
};
void PrintTo(const UzantiDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

class Uzanti : public ::testing::TestWithParam<UzantiDurumu> {};

TEST_P(Uzanti, TheLastDotOfTheNameInLowerCase)
{
    EXPECT_EQ(dosyaUzantisi(GetParam().dosyaAdi), GetParam().uzanti);
}

// A dot in a folder does not count, so "C:\eski.dir\BENIOKU" has no extension, and a closing dot
// yields "." rather than nothing.
INSTANTIATE_TEST_SUITE_P(
    Adlar, Uzanti,
    ::testing::Values(UzantiDurumu{"Buyuk", QStringLiteral("RESIM.JPG"), QStringLiteral(".jpg")},
                      UzantiDurumu{"IkiNokta", QStringLiteral("arsiv.tar.GZ"), QStringLiteral(".gz")},
                      UzantiDurumu{"Yok", QStringLiteral("BENIOKU"), QString()},
                      UzantiDurumu{"KlasordekiNokta", QStringLiteral("C:\\eski.dir\\BENIOKU"), QString()},
                      UzantiDurumu{"Noktayla", QStringLiteral("a."), QStringLiteral(".")}),
    [](const auto& info) { return std::string(info.param.ad); });

} // namespace
