/*
 * Checks the rules behind the student card: which documents are reported as late, which title and
 * name length each record kind gets, and how the card's captions survive being written and read
 * back. The first two tests walk tables of cases, so a new rule is covered by adding a row. The
 * last one goes through a real file in a temporary directory.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "kurs/students/OgrenciKartKurallari.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::students::KartBasliklari;
using kurs::students::gecikenEvraklarMetni;
using kurs::students::genelKayitAdUzunlugu;
using kurs::students::genelKayitBasligi;
using kurs::students::kartBasliklariYaz;

namespace {

// Ten documents; the names and marks given by position, the rest null.
QList<QVariant> onlu(const QList<std::pair<int, const char*>>& dolu)
{
    // Positions count from 1, so {5, "Diploma"} lands at index 4; the slots not given stay null.
    QList<QVariant> l(10, QVariant());
    for (const auto& [n, deger] : dolu)
        l[n - 1] = QString::fromUtf8(deger);
    return l;
}

} // namespace

TEST(GecikenEvraklar, NamedDocumentsNotMarkedXAreListedLineByLine)
{
    // Only an X takes a document off the list: "_" still leaves "Sağlık" late, and the X at
    // position 4 adds nothing because that position has no name. With nothing late even the
    // heading is left out.
    const struct {
        QList<std::pair<int, const char*>> adlar, isaretler;
        const char* beklenen;
    } durumlar[] = {
        {{{1, "Nüfus"}, {2, "Foto"}, {5, "Diploma"}},
         {{2, "X"}},
         "Geciken Evraklar : \r\nNüfus\r\nDiploma\r\n"},
        {{{1, "Nüfus"}, {2, "Foto"}}, {{1, "X"}, {2, "X"}}, ""},
        {{{3, "Sağlık"}}, {{3, "_"}, {4, "X"}}, "Geciken Evraklar : \r\nSağlık\r\n"},
        // A name empty after trimming is no document, as the card's boxes hide it.
        {{{1, ""}, {2, "  "}, {3, "Foto"}}, {}, "Geciken Evraklar : \r\nFoto\r\n"},
        {{}, {}, ""},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(gecikenEvraklarMetni(onlu(d.adlar), onlu(d.isaretler)), QString::fromUtf8(d.beklenen));
}

TEST(GenelKayitTurleri, TitleAndLongestNameByKind)
{
    kurs::data::KullaniciBasliklari b;
    // Kind B takes its title from this user caption, giving "Alanı Kayıtları".
    b.CAPT_BOLUMU = QStringLiteral("Alanı");
    const struct {
        const char* tur;
        const char* baslik;
        int uzunluk;
    } durumlar[] = {
        {"B", "Alanı Kayıtları", 25}, {"S", "Sınıfı Kayıtları", 15}, {"K", "Dado Türü Kayıtları", 50},
        {"D", "Ders Adları", 20},     {"G", "Gruplar", 15},          {"T", "Dönem Kayıtları", 50},
        {"X", " Başlık", 50},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(genelKayitBasligi(QLatin1String(d.tur), b), QString::fromUtf8(d.baslik)) << d.tur;
        EXPECT_EQ(genelKayitAdUzunlugu(QLatin1String(d.tur)), d.uzunluk) << d.tur;
    }
}

TEST(KartBasliklari, DefaultsUntilStoredThenTheStoredValues)
{
    QTemporaryDir dizin;
    const QString dosya = dizin.filePath(QStringLiteral("K_OgrenciF.Degerler"));
    // Nothing has been written at this path yet, so the read must give the defaults.
    KartBasliklari b = kurs::students::kartBasliklariOku(dosya);
    EXPECT_EQ(b.tanim[0], QStringLiteral("Ek Tanım - 1"));
    EXPECT_EQ(b.tanim[9], QStringLiteral("Ek Tanım - 10"));
    EXPECT_EQ(b.ara1, QStringLiteral("Ara Sınav-1"));
    EXPECT_EQ(b.but, QStringLiteral("Bütünleme"));
    b.tanim[2] = QStringLiteral("Servis");
    b.final = QStringLiteral("Son Sınav");
    ASSERT_TRUE(kartBasliklariYaz(dosya, b));
    const KartBasliklari okunan = kurs::students::kartBasliklariOku(dosya);
    EXPECT_EQ(okunan.tanim[2], QStringLiteral("Servis"));
    EXPECT_EQ(okunan.final, QStringLiteral("Son Sınav"));
    // A caption nobody changed must come back from the file unaltered as well.
    EXPECT_EQ(okunan.ara2, QStringLiteral("Ara Sınav-2"));
}
