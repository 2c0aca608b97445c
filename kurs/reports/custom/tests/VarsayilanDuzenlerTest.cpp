/*
 * Tests the report layouts shipped with the program from three sides: the files in the source tree
 * must equal what the code encodes and must load in TOzelRaporF, varsayilanDuzenleriKur must put
 * each one into the folders expected of it, and files the user already has must stay.
 * varsayilanDuzenler is the measure throughout: its layouts are encoded again and compared with
 * the files byte for byte. The installation tests work under kok.path() and read results through
 * okunan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <QFile>

#include "kurs/reports/custom/tests/OzelRaporTestKit.h"
#include "kurs/reports/custom/VarsayilanDuzenler.h"

namespace kurs::reports::custom {
namespace {

// KURS_WRITE_GOLDEN=1 writes the shipped layouts into the tree again.
class VarsayilanDuzenlerTest : public testing::OzelRaporTest {};

TEST_F(VarsayilanDuzenlerTest, TheShippedFilesAreWhatTheCodeWritesAndEachLoads)
{
    const QString klasor = QStringLiteral(KURS_CUSTOM_GOLDEN_DIR);
    // An unset variable counts as 0. After a rewrite the comparison below still runs, so a file
    // that came out wrong is reported in the same run.
    if (qEnvironmentVariableIntValue("KURS_WRITE_GOLDEN") == 1) {
        ASSERT_TRUE(varsayilanDuzenleriYaz(klasor));
    }
    // One set of two students is registered under each table name, since loading is tested here
    // and not the printed values. It has to outlive the loop, because tablolar is given the bare
    // pointer.
    auto veri = testing::ogrenciler(2);
    // Every table the shipped layouts name: the students, the listed
    // enrolments, the card's lessons, movements and print values, the school's settings and
    // the student balance list.
    for (const char* tablo : {"Öğrenci Bilgileri", "Öğrenci ve Ders Bilgileri", "Alınan Dersler",
                              "Dado Bilgileri", "Cari Hareketler", "Özel Değerler", "Cari Kartlar",
                              "Öğrenci Bakiyeleri", "Fatura Bilgileri", "Cari Bakiye Raporu"})
        tablolar.insert(QString::fromUtf8(tablo), veri.get());
    tablolar.insert(QString(), veri.get()); // a layout without a page table reads one row of print values
    for (const VarsayilanDuzen& v : varsayilanDuzenler()) {
        const QString yol = QDir(klasor).filePath(v.dosyaAdi);
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << yol.toStdString();
        EXPECT_EQ(f.readAll(), reportlayout::encodeLayout(v.yap())) << yol.toStdString();
        // A new form for each layout, so pages loaded from the one before cannot satisfy the check
        // on Sayfalar.
        TOzelRaporF r;
        EXPECT_TRUE(r.RaporYukle(yol)) << yol.toStdString();
        EXPECT_FALSE(r.Sayfalar().empty());
    }
}

// A missing file and an empty one both give empty bytes. The folder test below relies on this to
// express that a file must not be there.
QByteArray okunan(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each layout goes where its print reads it: the fixed prints of the lists
// and of the card read the default designs, the custom report settings'
// default names the report folder.
TEST_F(VarsayilanDuzenlerTest, AFreshInstallationGetsEveryShippedLayoutInTheFoldersItsPrintsRead)
{
    using Folder = platform::files::InstallRoot::Folder;
    const platform::files::InstallRoot kurulum(kok.path());
    ASSERT_TRUE(varsayilanDuzenleriKur(kurulum));
    // The loop walks over this table and not over varsayilanDuzenler, so a newly shipped layout is
    // checked only once it has a row here.
    const std::pair<const char*, std::vector<Folder>> beklenen[] = {
        {"OGRLISTE.RAP", {Folder::DefaultDesigns, Folder::Reports}},
        {"KUTUK.RAP", {Folder::DefaultDesigns, Folder::Reports}},
        {"SOZLESME.RAP", {Folder::DefaultDesigns, Folder::Reports}},
        {"OGRENCIKARTI.RAP", {Folder::DefaultDesigns, Folder::Reports}},
        {"OGRDERS.RAP", {Folder::DefaultDesigns}},
        {"CARIKARTLAR.RAP", {Folder::DefaultDesigns}},
        {"KASARAP.RAP", {Folder::DefaultDesigns}},
        {"CARIHR.RAP", {Folder::DefaultDesigns}},
        {"TELEFON.RAP", {Folder::DefaultDesigns}},
        {"ADRES.RAP", {Folder::DefaultDesigns}},
        {"DOGUM.RAP", {Folder::DefaultDesigns}},
        {"CINSIYET.RAP", {Folder::DefaultDesigns}},
        {"SINAV.RAP", {Folder::DefaultDesigns}},
        {"REFERANS.RAP", {Folder::DefaultDesigns}},
        {"MAKBUZ.RAP", {Folder::Reports}},
        {"FATURA.RAP", {Folder::Reports}},
        {"CARIBAKIYE.RAP", {Folder::DefaultDesigns}},
        {"OGRBAKIYE.RAP", {Folder::DefaultDesigns}},
        {"OGENELBAKIYE.RAP", {Folder::DefaultDesigns}},
        {"TAKSITTAKIP.RAP", {Folder::DefaultDesigns}},
        {"FATURATAKIP.RAP", {Folder::DefaultDesigns}}};
    for (const auto& [ad, klasorler] : beklenen) {
        const auto v =
            std::find_if(varsayilanDuzenler().begin(), varsayilanDuzenler().end(),
                         [&](const VarsayilanDuzen& d) { return d.dosyaAdi == QLatin1String(ad); });
        ASSERT_NE(v, varsayilanDuzenler().end()) << ad;
        // Both folders are looked at for each name, including the one it must stay out of:
        // MAKBUZ.RAP is expected with its full bytes in Reports and as empty content in
        // DefaultDesigns.
        for (const Folder klasor : {Folder::DefaultDesigns, Folder::Reports}) {
            const bool orada = std::find(klasorler.begin(), klasorler.end(), klasor) != klasorler.end();
            const QString yol = kurulum.filePath(klasor, QLatin1String(ad));
            EXPECT_EQ(okunan(yol), orada ? reportlayout::encodeLayout(v->yap()) : QByteArray())
                << yol.toStdString();
        }
    }
}

// The receipt list and the invoice form's list come with their default
// layout, so their "Yazdır" prints at once; a list the user has stays.
TEST_F(VarsayilanDuzenlerTest, TheShippedCustomReportListsNameTheirDefaultLayout)
{
    using Folder = platform::files::InstallRoot::Folder;
    const platform::files::InstallRoot kurulum(kok.path());
    ASSERT_TRUE(varsayilanDuzenleriKur(kurulum));
    for (const auto& [liste, varsayilan] :
         {std::pair{"MakbuzOZR.ini", "*MAKBUZ.RAP"}, std::pair{"FaturaOZR.ini", "*FATURA.RAP"}}) {
        const QByteArray metin = okunan(kurulum.filePath(Folder::Ini, QLatin1String(liste)));
        EXPECT_EQ(metin.trimmed(), QByteArray(varsayilan)) << liste;
        // The asterisk belongs to the list and not to the file name, so "*MAKBUZ.RAP" becomes
        // "MAKBUZ.RAP" before the file is looked up.
        const QString raporu = QString::fromLatin1(varsayilan).mid(1);
        EXPECT_FALSE(okunan(kurulum.filePath(Folder::Reports, raporu)).isEmpty()) << liste;
    }
    QFile kendi(kurulum.filePath(Folder::Ini, QStringLiteral("FaturaOZR.ini")));
    ASSERT_TRUE(kendi.open(QIODevice::WriteOnly));
    kendi.write("*BENIM.RAP\r\n");
    // Closed before the second installation, so that the user's line is on disk by the time the
    // list is examined.
    kendi.close();
    ASSERT_TRUE(varsayilanDuzenleriKur(kurulum));
    EXPECT_EQ(okunan(kurulum.filePath(Folder::Ini, QStringLiteral("FaturaOZR.ini"))),
              QByteArray("*BENIM.RAP\r\n"));
}

TEST_F(VarsayilanDuzenlerTest, AFileOfTheNameInAnyCaseIsTheUsersAndStays)
{
    QDir rapor(kurs::data::RaporDizini());
    for (const bool kucukHarf : {false, true}) {
        // Emptied before each pass: where file names are case-sensitive, the files of the first
        // pass would otherwise remain beside the lower-case ones of the second.
        for (const QString& ad : rapor.entryList(QDir::Files))
            rapor.remove(ad);
        for (const VarsayilanDuzen& v : varsayilanDuzenler()) {
            QFile f(rapor.filePath(kucukHarf ? v.dosyaAdi.toLower() : v.dosyaAdi));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kullanicinin");
        }
        // The listing is compared before and after, which reveals a shipped file written beside
        // the user's under another spelling; the contents are then checked one by one.
        const QStringList once = rapor.entryList(QDir::Files);
        ASSERT_TRUE(varsayilanDuzenleriKur(platform::files::InstallRoot(kok.path())));
        EXPECT_EQ(rapor.entryList(QDir::Files), once);
        for (const QString& ad : once)
            EXPECT_EQ(okunan(rapor.filePath(ad)), QByteArray("kullanicinin")) << ad.toStdString();
    }
}

} // namespace
} // namespace kurs::reports::custom
