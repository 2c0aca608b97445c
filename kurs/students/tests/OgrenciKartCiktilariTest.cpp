/*
 * Checks the values a student card's printouts and single text messages are built from: form
 * fields, payment queries, button modes, report paths, offsets and message files, plus two
 * file-type tests. Apart from the overwrite test, which writes into a temporary folder, the cases
 * compare return values with fixed expectations. Form fields come back as name and value pairs,
 * which a small lookup helper searches. For reports, one call returns a path and the names of two
 * offset settings, and a second call reads such names from the same settings list.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/students/OgrenciKartCiktilari.h"
#include "platform/text/Utf8.h"

using kurs::students::YazdirmaDugmeKipi;
using kurs::students::bosTaksitSatiri;
using kurs::students::kartOzelRaporu;
using kurs::students::kayitFormuAlanlari;
using kurs::students::kayitFormuSorgusu;
using kurs::students::ozelRaporOfseti;
using kurs::students::tekSmsArgumanlari;
using kurs::students::tekSmsDosyaAdi;
using kurs::students::yazdirmaDugmeKipi;

namespace {

using platform::text::U;

// The first matching name wins. A missing field gives the marker "<yok>", so it can be told apart
// from a field that is present but empty.
QString alan(const QList<QPair<QString, QString>>& alanlar, const char* ad)
{
    for (const auto& [a, d] : alanlar)
        if (a == QLatin1String(ad))
            return d;
    return QStringLiteral("<yok>");
}

} // namespace

TEST(KayitFormu, IdDigitsBirthAndRegistrationDatesGoCharacterByCharacter)
{
    const auto a = kayitFormuAlanlari(QStringLiteral("12345678950"), QDate(1990, 3, 5), QDate(2009, 9, 1));
    const char* tc[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "5", "0"};
    // Field names count from 1 and the array from 0, hence i + 1. The temporary byte array behind
    // constData() lives until the whole expression ends, so the pointer stays valid during the
    // lookup.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(alan(a, QStringLiteral("TC%1").arg(i + 1).toLatin1().constData()), QLatin1String(tc[i])) << i;
    // The birth date is split into single digits, so 5 March 1990 gives 0 and 5, 0 and 3, then 1,
    // 9, 9, 0. The registration date keeps its day and month as padded pairs, and KYIL34 holds the
    // last two digits of 2009.
    const std::pair<const char*, const char*> beklenen[] = {
        {"DGUN1", "0"}, {"DGUN2", "5"}, {"DAY1", "0"},  {"DAY2", "3"},    {"DYIL1", "1"},  {"DYIL2", "9"},
        {"DYIL3", "9"}, {"DYIL4", "0"}, {"KGUN", "01"}, {"KAY", "09"},    {"KYIL", "2009"}, {"KYIL34", "09"}};
    for (const auto& [ad, deger] : beklenen)
        EXPECT_EQ(alan(a, ad), QLatin1String(deger)) << ad;
}

TEST(KayitFormu, MissingValuesLeaveTheirFieldsOut)
{
    // An empty number and null dates must add no pairs at all, not pairs with empty values.
    const auto a = kayitFormuAlanlari({}, {}, {});
    EXPECT_TRUE(a.isEmpty());
    // A short number fills only its own positions.
    const auto k = kayitFormuAlanlari(QStringLiteral("123"), {}, {});
    EXPECT_EQ(k.size(), 3);
    EXPECT_EQ(alan(k, "TC3"), QStringLiteral("3"));
    EXPECT_EQ(alan(k, "TC4"), QStringLiteral("<yok>"));
}

TEST(KayitFormu, TheInstalmentTableIsPaddedToFifteenRows)
{
    // The result is 15 minus the instalment count, held at zero: 4 gives 11, while 18 gives 0 and
    // not -3.
    const std::pair<int, int> durumlar[] = {{0, 15}, {4, 11}, {14, 1}, {15, 0}, {18, 0}};
    for (const auto& [taksit, bos] : durumlar)
        EXPECT_EQ(bosTaksitSatiri(taksit), bos) << taksit;
}

TEST(KayitFormu, QueriesSelectOnlyTheStudentsOwnRows)
{
    // The last argument selects the summed amount (true) or the full rows (false). The query parts
    // are joined with spaces so the checks can search one string.
    const QString toplam = kayitFormuSorgusu(7, U("Peşinat"), QStringLiteral("0"), true).join(QLatin1Char(' '));
    EXPECT_TRUE(toplam.startsWith(QStringLiteral("SELECT SUM(TUTAR) AS TUTAR FROM ODEME")));
    for (const QString& parca : {QStringLiteral("BLCARIKODU=7"), QStringLiteral("KARTTIPI='KURSIYER'"),
                                 U("OZELKODU='Peşinat'"), QStringLiteral("TUTARTURU='0'")})
        EXPECT_TRUE(toplam.contains(parca)) << parca.toStdString();
    // An empty second argument must drop the OZELKODU condition altogether; the KARTTIPI condition
    // stays.
    const QString borc = kayitFormuSorgusu(7, {}, QStringLiteral("1"), true).join(QLatin1Char(' '));
    EXPECT_FALSE(borc.contains(QStringLiteral("OZELKODU")));
    EXPECT_TRUE(borc.contains(QStringLiteral("KARTTIPI='KURSIYER'")));
    const QString satirlar = kayitFormuSorgusu(7, QStringLiteral("Taksit"), QStringLiteral("1"), false).join(' ');
    EXPECT_TRUE(satirlar.startsWith(QStringLiteral("SELECT * FROM ODEME")));
}

TEST(YazdirmaDugmeleri, ModesByTheDesignSetting)
{
    const YazdirmaDugmeKipi gelismis{U("Sözleşme"), U("Öğr.Kartı"), true, false};
    const YazdirmaDugmeKipi ozel{U("Yazdır"), U("ÖzlYazdır"), false, true};
    // Just "1" selects the first mode. An empty or unexpected setting falls back to the same mode
    // as "0".
    const std::pair<const char*, YazdirmaDugmeKipi> durumlar[] = {
        {"1", gelismis}, {"0", ozel}, {"", ozel}, {"2", ozel}};
    for (const auto& [deger, kip] : durumlar)
        EXPECT_EQ(yazdirmaDugmeKipi(QLatin1String(deger)), kip) << deger;
}

TEST(YazdirmaDugmeleri, MenuReportsAndTheirOffsets)
{
    // SOZLESMEUST is deliberately not a number and OGRENCIKARTISOL is deliberately absent; both
    // must read as offset 0 below.
    const QStringList ayarlar = {QStringLiteral("SOZLESME=/r/soz.rap"), QStringLiteral("SOZLESMESOL=12"),
                                 QStringLiteral("SOZLESMEUST=abc"), QStringLiteral("OGRENCIKARTI=/r/kart.rap"),
                                 QStringLiteral("OGRENCIKARTIUST=-3")};
    // With the first flag false, the path is the folder plus a fixed name, even though the
    // settings hold a SOZLESME path. The second flag chooses between SOZLESME and OGRENCIKARTI.
    // The folder is passed with its trailing slash.
    EXPECT_EQ(kartOzelRaporu(false, true, QStringLiteral("/d/"), ayarlar),
              (kurs::students::KartOzelRaporu{QStringLiteral("/d/SOZLESME.RAP"), QStringLiteral("SOZLESMESOL"),
                              QStringLiteral("SOZLESMEUST")}));
    EXPECT_EQ(kartOzelRaporu(false, false, QStringLiteral("/d/"), ayarlar).dosya, QStringLiteral("/d/OGRENCIKARTI.RAP"));
    // With the first flag true, the path comes from the settings and the folder plays no part.
    EXPECT_EQ(kartOzelRaporu(true, true, QStringLiteral("/d/"), ayarlar).dosya, QStringLiteral("/r/soz.rap"));
    EXPECT_EQ(kartOzelRaporu(true, false, QStringLiteral("/d/"), ayarlar),
              (kurs::students::KartOzelRaporu{QStringLiteral("/r/kart.rap"), QStringLiteral("OGRENCIKARTISOL"),
                              QStringLiteral("OGRENCIKARTIUST")}));
    const std::pair<const char*, int> ofsetler[] = {
        {"SOZLESMESOL", 12}, {"SOZLESMEUST", 0}, {"OGRENCIKARTISOL", 0}, {"OGRENCIKARTIUST", -3}};
    for (const auto& [ad, deger] : ofsetler)
        EXPECT_EQ(ozelRaporOfseti(ayarlar, QLatin1String(ad)), deger) << ad;
}

TEST(TekSms, FileNameAndLine)
{
    EXPECT_EQ(tekSmsDosyaAdi(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4))), QStringLiteral("20260307090504.txt"));
    // Spaces and the leading 0 go, then 90 is put in front: 0532 123 45 67 becomes 90-532-1234567.
    // A nullptr here means that no line may be produced.
    const std::pair<const char*, const char*> durumlar[] = {
        {"0532 123 45 67", "90-532-1234567"}, {"05321234567", "90-532-1234567"}, {"12345", nullptr}, {"", nullptr}};
    for (const auto& [numara, satir] : durumlar) {
        const std::optional<QString> s = kurs::students::tekSmsSatiri(QLatin1String(numara));
        if (satir)
            EXPECT_EQ(s.value_or(QStringLiteral("<yok>")), QLatin1String(satir)) << numara;
        else
            EXPECT_FALSE(s.has_value()) << numara;
    }
    // The folder is stripped, so the second argument is the bare file name.
    EXPECT_EQ(tekSmsArgumanlari(QStringLiteral("/k/SMS/20260307090504.txt")),
              (QStringList{QStringLiteral("TEKSMS"), QStringLiteral("20260307090504.txt")}));
}

TEST(TekSms, APendingFileIsNeverOverwritten)
{
    QTemporaryDir kok;
    // The SMS subfolder does not exist yet, so the writer has to create it.
    const QString klasor = kok.filePath(QStringLiteral("SMS"));
    const QDateTime an(QDate(2026, 3, 7), QTime(9, 5, 4));
    const QString ilk = kurs::students::tekSmsDosyasiYaz(klasor, an, QStringLiteral("90-532-1234567"));
    // Using the same instant twice forces a name clash. The second file must take the next free
    // second, 090505 instead of 090504.
    const QString ikinci = kurs::students::tekSmsDosyasiYaz(klasor, an, QStringLiteral("90-555-7654321"));
    EXPECT_EQ(QFileInfo(ilk).fileName(), QStringLiteral("20260307090504.txt"));
    EXPECT_EQ(QFileInfo(ikinci).fileName(), QStringLiteral("20260307090505.txt"));
    // Reading the first file back after the second write shows that its text survived, and that no
    // line ending is added.
    QFile f(ilk);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("90-532-1234567"));
}

TEST(SakliDosyaTurleri, FilesThatWouldRunAndFilesThePrinterTakes)
{
    // Either the extension, in any letter case, or the opening bytes can mark a file as runnable:
    // kur.PY counts while empty, and not.txt counts once it starts with "#!". The ELF literal is
    // split because E is a hex digit and would otherwise be read as part of the \x7f escape.
    const std::tuple<const char*, QByteArray, bool> calisir[] = {
        {"x.sh", "echo", true},          {"a.desktop", "[Desktop Entry]", true}, {"kur.PY", "", true},
        {"not.txt", "#!/bin/sh\n", true}, {"prog", "\x7f" "ELF\x02", true},      {"rapor.pdf", "%PDF-1.4", false},
        {"not.txt", "merhaba", false},    {"resim.jpg", "\xff\xd8", false}};
    for (const auto& [ad, icerik, beklenen] : calisir)
        EXPECT_EQ(kurs::data::calistirilabilirDosyaMi(QLatin1String(ad), icerik), beklenen) << ad;
    // The name alone decides here, ignoring letter case; a name without an extension is refused.
    const std::pair<const char*, bool> yazdir[] = {{"a.pdf", true},  {"A.PDF", true},   {"b.txt", true},
                                                   {"c.png", true},  {"d.jpg", true},   {"e.docx", false},
                                                   {"f.xlsx", false}, {"g", false}};
    for (const auto& [ad, beklenen] : yazdir)
        EXPECT_EQ(kurs::data::yazdirilabilirDosyaMi(QLatin1String(ad)), beklenen) << ad;
}
