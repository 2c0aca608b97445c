/*
 * Checks the place files, which keep the report settings of one place in the program, and the
 * table that gives a place its shipped design. The reading path goes from bytes to lines to
 * settings and the writing path goes back the same way, so most cases compare one step or the
 * whole circle. The last tests look up places in the table and find their files in an installation
 * tree.
 */
#include <gtest/gtest.h>

#include "kurs/reports/RaporYerleri.h"
#include "platform/text/testing/QtPrinters.h"
#include "ReportTestKit.h"

using kurs::reports::RaporAyarlari;
using kurs::reports::ReportPlace;
using kurs::reports::parseDesignLine;
using kurs::reports::placeFileBytes;
using kurs::reports::placeFileLines;
using kurs::reports::placeSettingsLines;
using kurs::reports::raporAyariDosyasi;
using kurs::reports::reportPlace;
using kurs::reports::reportPlaceName;
using kurs::reports::writePlaceFile;
using kurs::reports::testing::ReportFixture;
using platform::files::InstallRoot;

TEST(RaporYerleri, LinesAreSplitAsTheSystemReadsATextFile)
{
    // CR LF, a bare LF and a bare CR each end a line. An end after the last line adds no empty
    // line, so "a\r\nb\r\n" gives two lines; "\r\n" gives one empty line and no bytes give none.
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"\xc7izelge|\xdd\xfe\xf0\xfd\r\n", {QString::fromUtf8("Çizelge|İşğı")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeFileLines(c.bytes), c.lines) << c.bytes.toStdString();
}

TEST(RaporYerleri, DesignLinesSplitAtTheirFirstBar)
{
    // Later bars belong to the description, so "A.arp|Bir|Iki" gives "Bir|Iki". The mark is
    // matched with its case: "[DEF]" is not recognised and stays part of the file name.
    const struct {
        const char* line;
        kurs::reports::PlaceDesign design;
    } cases[] = {
        {"C:\\Dado\\A.arp|Makbuz", {"C:\\Dado\\A.arp", "Makbuz", false}},
        {"[def]C:\\Dado\\A.arp|Makbuz", {"C:\\Dado\\A.arp", "Makbuz", true}},
        {"[def]C:\\Dado\\A.arp", {"C:\\Dado\\A.arp", "", true}},
        {"A.arp|Bir|Iki", {"A.arp", "Bir|Iki", false}},
        {"A.arp|", {"A.arp", "", false}},
        {"[DEF]A.arp|x", {"[DEF]A.arp", "x", false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDesignLine(QString::fromLatin1(c.line)), c.design) << c.line;
}

TEST(RaporYerleri, APlaceFileReadsAndWritesBackByteForByte)
{
    // As the dialog writes it: code page 1254, CR LF after every line.
    const QByteArray bytes = "C:\\Kurs\\Raporlar\\Makbuz2.arp|\xd6\xf0renci makbuzu (k\xfd\xfe)\r\n"
                             "[def]C:\\Kurs\\Raporlar\\Kay\xfdt.arp|\xdd\xe7 kay\xfdt\r\n"
                             "/home/kurs/Raporlar/Bos.arp|\r\n"
                             "[*]RAPORSECENEKLERINIGOSTER\r\n"
                             "[*]PRINTER=Epson LX-300 (\xc7\xf6z\xfcm)\r\n"
                             "[*]COPY=2\r\n";
    const kurs::reports::PlaceSettings settings = kurs::reports::readPlaceSettings(placeFileLines(bytes));
    ASSERT_EQ(settings.designs.size(), 3);
    EXPECT_EQ(settings.designs[0].description, QString::fromUtf8("Öğrenci makbuzu (kış)"));
    EXPECT_TRUE(settings.designs[1].isDefault);
    EXPECT_EQ(settings.designs[1].file, QString::fromUtf8("C:\\Kurs\\Raporlar\\Kayıt.arp"));
    EXPECT_TRUE(settings.askForChoice);
    EXPECT_EQ(settings.printer, QString::fromUtf8("Epson LX-300 (Çözüm)"));
    EXPECT_EQ(settings.copies, 2);
    // The bytes match because the input already has the form the writer produces: designs first,
    // each with its bar, then the choice, printer and copies lines.
    EXPECT_EQ(placeFileBytes(placeSettingsLines(settings)), bytes);

    ReportFixture fx;
    const QString path = fx.root.filePath(InstallRoot::Folder::Ini, QStringLiteral("Yeni/K_OgrenciF_X.ini"));
    ASSERT_TRUE(writePlaceFile(path, settings)); // the missing folder is made
    EXPECT_EQ(ReportFixture::read(path), bytes);
}

TEST(RaporYerleri, ThePrinterAndCopiesLinesAreAlwaysWritten)
{
    kurs::reports::PlaceSettings settings;
    // Even default settings give two lines, an empty printer and one copy. The choice line appears
    // only when askForChoice is set.
    EXPECT_EQ(placeFileBytes(placeSettingsLines(settings)), QByteArray("[*]PRINTER=\r\n[*]COPY=1\r\n"));
    settings.designs << kurs::reports::PlaceDesign{"B.arp", "", false};
    settings.copies = 3;
    EXPECT_EQ(placeFileBytes(placeSettingsLines(settings)),
              QByteArray("B.arp|\r\n[*]PRINTER=\r\n[*]COPY=3\r\n"));
}

TEST(RaporYerleri, TheProgramHasFortyFivePlacesWithShippedDefaults)
{
    EXPECT_EQ(RaporAyarlari().size(), 45);
    const struct {
        // The lookup ignores case in the place name but returns the file name with the table's own
        // spelling, as in "DevamListe.Arp". For "senet" the result is an empty name.
        const char* place;
        QString file;
    } cases[] = {
        {"K_OgrenciF_ToolButtonMakbuz", "Makbuz.arp"},
        {"k_ogrencif_toolbuttonmakbuz", "Makbuz.arp"},
        {"F_DevamsizlikOgrF_ToolButton5", "DevamListe.Arp"},
        {"K_GrupF_ToolButton3", QString::fromUtf8("OgrencıKontenjanListesi.arp")},
        {"F_CariOgrenciBakiyeF_ToolButtonYazdir", "A_CariOgrenciBakiye.arp"},
        {"K_OgrenciF_ToolButton19", "OdemeListesi.arp"},
        {"senet", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raporAyariDosyasi(QString::fromLatin1(c.place)), c.file) << c.place;
    EXPECT_EQ(reportPlaceName(QStringLiteral("K_OgrenciF"), QStringLiteral("ToolButtonMakbuz")),
              QStringLiteral("K_OgrenciF_ToolButtonMakbuz"));
}

TEST(RaporYerleri, APlacesFilesAreFoundWithoutRegardToCase)
{
    ReportFixture fx;
    // The table spells this name with a dotless ı and the file on disk has an i, so the search has
    // to treat the two letters as equal, beyond plain upper and lower case.
    const QString kontenjan = fx.file(QStringLiteral("DefDizayn/OgrenciKontenjanListesi.arp"));
    const QString devam = fx.file(QStringLiteral("DefDizayn/devamliste.arp"));
    const QString placeFile = fx.file(QStringLiteral("Data/Ini/k_grupf_toolbutton3.INI"));

    const ReportPlace grup = reportPlace(fx.root, QStringLiteral("K_GrupF_ToolButton3"));
    EXPECT_EQ(grup.defaultDesign, kontenjan);
    // The result is the path as spelled on disk, not the one built from the place name, so a file
    // system that respects case can open it.
    EXPECT_EQ(grup.placeFile, placeFile);

    const ReportPlace yoklama = reportPlace(fx.root, QStringLiteral("K_DevamsizlikF_ToolButtonYazdir"));
    EXPECT_EQ(yoklama.defaultDesign, devam);
    // This place has no file yet, so the path is built from the place name and ".ini", ready for
    // the first save.
    EXPECT_EQ(yoklama.placeFile, fx.root.filePath(InstallRoot::Folder::Ini,
                                                  QStringLiteral("K_DevamsizlikF_ToolButtonYazdir.ini")));

    const ReportPlace makbuz = reportPlace(fx.root, QStringLiteral("K_OgrenciF_ToolButtonMakbuz"));
    // The design was not created in the fixture; the path is returned all the same, so a result
    // does not prove that the file exists.
    EXPECT_EQ(makbuz.defaultDesign,
              fx.root.filePath(InstallRoot::Folder::DefaultDesigns, QStringLiteral("Makbuz.arp")));
}
