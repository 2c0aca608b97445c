// The outside files of the help menu, the maker's web site and the developer field export.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/components/services/UrlOpener.h"
#include "kurs/help/AlanAktarimi.h"
#include "kurs/help/DisProgramlar.h"
#include "platform/files/IniFile.h"
#include "platform/text/Cp1254.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::help::DisProgramAyarlari;
using kurs::help::alanAktarimSatirlari;
using kurs::help::kDisProgramBolumu;
using kurs::help::temizDosyaAdi;
using kurs::help::webSitesiniAc;
using kurs::help::yardimDosyasiniAc;

// Reads the same ini path twice, first while the file does not exist and then with the five keys
// filled.
TEST(DisProgramAyarlari, DefaultsInTheProgramFolderAndRelativePathsTakenThere)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Ayar.Ini"));
    // The folder need not exist: paths are joined and cleaned as text, without looking at the
    // disk.
    const QString program = QStringLiteral("/opt/zef");

    const DisProgramAyarlari bos = DisProgramAyarlari::oku(ini, program);
    EXPECT_EQ(bos.yardimDosyasi, QStringLiteral("/opt/zef/yardim.chm"));
    EXPECT_EQ(bos.irtibatDosyasi, QStringLiteral("/opt/zef/yardim_irtibat.chm"));
    EXPECT_TRUE(bos.webSitesi.isEmpty());
    EXPECT_TRUE(bos.destekEPosta.isEmpty());
    EXPECT_TRUE(bos.gelistiriciIsareti.isEmpty()); // no marker: the export never shows

    platform::files::IniFile yaz(ini);
    // Joined to the program folder this is "/opt/zef/belge/../kilavuz.pdf"; cleaning removes the
    // step down and up and leaves "/opt/zef/kilavuz.pdf". The next key is already absolute and
    // must come back unchanged.
    yaz.writeString(kDisProgramBolumu, QStringLiteral("YardimDosyasi"), QStringLiteral("belge/../kilavuz.pdf"));
    yaz.writeString(kDisProgramBolumu, QStringLiteral("IrtibatDosyasi"), QStringLiteral("/srv/irtibat.html"));
    // The blanks around the address must be gone after reading.
    yaz.writeString(kDisProgramBolumu, QStringLiteral("WebSitesi"), QStringLiteral(" https://vortelan.example "));
    yaz.writeString(kDisProgramBolumu, QStringLiteral("DestekEPosta"), QStringLiteral("destek@vortelan.example"));
    yaz.writeString(kDisProgramBolumu, QStringLiteral("GelistiriciIsareti"), QStringLiteral("/home/gel/.alanaktar"));
    ASSERT_TRUE(yaz.save());
    // oku opens the file itself, so it sees the values only after the save above.
    const DisProgramAyarlari a = DisProgramAyarlari::oku(ini, program);
    EXPECT_EQ(a.yardimDosyasi, QStringLiteral("/opt/zef/kilavuz.pdf"));
    EXPECT_EQ(a.irtibatDosyasi, QStringLiteral("/srv/irtibat.html"));
    EXPECT_EQ(a.webSitesi, QStringLiteral("https://vortelan.example"));
    EXPECT_EQ(a.destekEPosta, QStringLiteral("destek@vortelan.example"));
    EXPECT_EQ(a.gelistiriciIsareti, QStringLiteral("/home/gel/.alanaktar"));
}

TEST(DisProgramlar, HelpFileOpensThroughTheDesktopAndAMissingOneIsReportedByName)
{
    QTemporaryDir dir;
    const QString var = dir.filePath(QStringLiteral("yardim.chm"));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind; its
    // existence is what counts here.
    QFile(var).open(QIODevice::WriteOnly);
    const QString yok = dir.filePath(QStringLiteral("yardim_irtibat.chm"));
    // Recording the requests keeps the test from starting a real program, and the scripted
    // presenter takes the message box that would otherwise wait for a user.
    platform::ui::RecordingFileOpener acici;
    platform::ui::setFileOpener(&acici);
    platform::ui::ScriptedDialogPresenter kutular;
    platform::ui::ScopedDialogPresenter kur(kutular);

    EXPECT_TRUE(yardimDosyasiniAc(var));
    // An assertion that ends the test, because the next lines read the first request.
    ASSERT_EQ(acici.requests.size(), 1);
    EXPECT_EQ(acici.requests[0].path, var);
    EXPECT_TRUE(acici.requests[0].arguments.isEmpty());
    EXPECT_EQ(kutular.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 0);

    EXPECT_FALSE(yardimDosyasiniAc(yok));
    // Still the one request from before: the missing file was reported without being passed to the
    // opener.
    EXPECT_EQ(acici.requests.size(), 1);
    // The message starts with the full path as given, not just the file's name.
    EXPECT_EQ(kutular.last().text, yok + QStringLiteral(" dosyası bulunamadı...\r\nYetkili satıcınızla irtibat kurunuz..."));
    // Ends the registration before the local acici goes away.
    platform::ui::setFileOpener(nullptr);
}

TEST(DisProgramlar, OnlyAWebAddressOpensAsTheMakersSite)
{
    kurs::components::FakeUrlOpener web;
    kurs::components::setUrlOpener(&web);
    const struct {
        const char* adres;
        bool acilir;
    } durumlar[] = {
        {"https://vortelan.example/destek", true},
        {"http://vortelan.example", true},
        {"", false},
        {"javascript:alert(1)", false},
        {"vortelan.example; rm -rf ~", false},
        {"file:///bin/sh", false},
    };
    // The list is cleared for each address, so the count belongs to that address alone.
    for (const auto& d : durumlar) {
        web.opened.clear();
        EXPECT_EQ(webSitesiniAc(QString::fromUtf8(d.adres)), d.acilir) << d.adres;
        // The returned value and the opener must agree: true goes with exactly one opened address,
        // false with none.
        EXPECT_EQ(web.opened.size(), d.acilir ? 1 : 0) << d.adres;
    }
    kurs::components::setUrlOpener(nullptr);
}

// The four header values are repeated on each line, followed by the field and two closing bars.
TEST(AlanAktarimi, OneFieldListLinePerField)
{
    const kurs::help::AlanAktarimBasligi b{QStringLiteral("OGRENCI"), QStringLiteral("Öğrenci"), QStringLiteral("Ogrenci_Ds"),
                               QStringLiteral("Öğrenci Listesi")};
    EXPECT_EQ(alanAktarimSatirlari(b, {QStringLiteral("ADI"), QStringLiteral("SOYADI")}),
              (QStringList{QStringLiteral("OGRENCI|Öğrenci|Ogrenci_Ds|Öğrenci Listesi|ADI||"),
                           QStringLiteral("OGRENCI|Öğrenci|Ogrenci_Ds|Öğrenci Listesi|SOYADI||")}));
    // Without fields there is no line at all, not even one with the header values.
    EXPECT_TRUE(alanAktarimSatirlari(b, {}).isEmpty());
}

TEST(AlanAktarimi, TheFileNameNeverLeavesTheTemporaryFolder)
{
    // Each refused character becomes one "_", so the length stays the same. In "../../etc/passwd"
    // the two leading dots and the slash give "___"; the second pair of dots no longer leads and
    // stays, and the other slashes become "_". A name that is empty or blank falls back to
    // "Alanlar".
    const struct {
        const char* ad;
        const char* temiz;
    } durumlar[] = {
        {"Öğrenci Listesi", "Öğrenci Listesi"},
        {"../../etc/passwd", "___.._etc_passwd"},
        {"a/b\\c", "a_b_c"},
        {"..", "__"},
        {".gizli", "_gizli"},
        {"C:\\kok", "C__kok"},
        {"soru?*<>|\"", "soru______"},
        {"  ", "Alanlar"},
        {"", "Alanlar"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(temizDosyaAdi(QString::fromUtf8(d.ad)), QString::fromUtf8(d.temiz)) << d.ad;

    QTemporaryDir dir;
    // The target is a subfolder, so a name that climbed one level up would land in the temporary
    // folder itself, where the last check looks for files.
    const QString klasor = dir.filePath(QStringLiteral("Temp"));
    ASSERT_TRUE(QDir().mkpath(klasor));
    const QString yol = kurs::help::alanAktarimDosyasiYaz(klasor, QStringLiteral("../Öğr/enci"),
                                              {QStringLiteral("G|Ğ|D|Ş|ADI||"), QStringLiteral("G|Ğ|D|Ş|SOYADI||")});
    // The two dots and the first slash give "___", the inner slash one more "_".
    EXPECT_EQ(yol, klasor + QStringLiteral("/___Öğr_enci.txt"));
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    // Compares raw bytes, which covers the encoding as well as the line ends. The last line ends
    // with CR LF too.
    EXPECT_EQ(dosya.readAll(), platform::text::toCp1254(QStringLiteral("G|Ğ|D|Ş|ADI||\r\nG|Ğ|D|Ş|SOYADI||\r\n")));
    // Nothing was written beside the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{});
}
