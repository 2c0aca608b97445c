/*
 * Checks how a design path stored on another computer is matched to a file of this installation.
 * The tests create empty files in a temporary folder, resolve Windows-style paths against an
 * InstallRoot there and compare the result with the path of the created file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/reports/design/DesignPaths.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::resolveDesignPath;
using kurs::reports::sameFileName;
using platform::files::InstallRoot;

namespace {

// Creates the folders first, since opening a file for writing does not create them. The file stays
// empty because only its existence matters, and the path is returned so that a test can use it as
// the expected value.
QString touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return path;
}

} // namespace

TEST(DesignPaths, FileNamesCompareLikeTheSystemsFileSystem)
{
    EXPECT_TRUE(sameFileName(QStringLiteral("DevamListe.Arp"), QStringLiteral("devamliste.ARP")));
    // Dotless ı and dotted i count as the same letter here, beside the plain difference of case
    // above.
    EXPECT_TRUE(sameFileName(QStringLiteral("OgrencıKontenjanListesi.arp"),
                             QStringLiteral("OgrenciKontenjanListesi.arp")));
    EXPECT_FALSE(sameFileName(QStringLiteral("A_Fatura.arp"), QStringLiteral("A_Fatura.arp.bak")));
}

TEST(DesignPaths, StoredWindowsPathsAreFoundInTheInstallation)
{
    QTemporaryDir dir;
    const InstallRoot root(dir.path());
    const QString fatura =
        touch(root.filePath(InstallRoot::Folder::DefaultDesigns, QStringLiteral("A_Fatura.arp")));
    const QString devam =
        touch(root.filePath(InstallRoot::Folder::DefaultDesigns, QStringLiteral("DevamListe.arp")));
    const QString kontenjan = touch(
        root.filePath(InstallRoot::Folder::DefaultDesigns, QStringLiteral("OgrenciKontenjanListesi.arp")));
    const QString saved = touch(root.filePath(InstallRoot::Folder::Reports, QStringLiteral("Benim.arp")));
    touch(dir.filePath(QStringLiteral("A_Fatura.arp"))); // a shorter tail must not win

    // The leading folders of a stored path are foreign and only its tail can match.
    // D:\Kurs\DEFDIZAYN\DevamListe.Arp keeps DEFDIZAYN\DevamListe.Arp, which finds DevamListe.arp
    // in the default designs folder. A path that already exists comes back unchanged.
    const struct {
        QString stored;
        QString expected;
    } cases[] = {
        {QStringLiteral("C:\\Program Files\\Vortelan\\DefDizayn\\A_Fatura.arp"), fatura},
        {QStringLiteral("D:\\Kurs\\DEFDIZAYN\\DevamListe.Arp"), devam},
        {QStringLiteral("C:\\Kurs\\DefDizayn\\OgrencıKontenjanListesi.arp"), kontenjan},
        {QStringLiteral("Raporlar\\benim.arp"), saved},
        {saved, saved},
        {QStringLiteral("\\\\sunucu\\pay\\Raporlar\\Benim.arp"), saved},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveDesignPath(c.stored, root), c.expected) << c.stored.toStdString();
}

TEST(DesignPaths, NothingOutsideTheInstallationAndMissingFilesKeepTheirPath)
{
    QTemporaryDir outer;
    const QString secret = touch(outer.filePath(QStringLiteral("gizli.arp")));
    // The installation lies one level below the other file, so a tail of ..\gizli.arp joined to
    // the root would reach it. The root folder is created so that such a path would really exist.
    const InstallRoot root(outer.filePath(QStringLiteral("kurulum")));
    QDir().mkpath(root.root());
    EXPECT_NE(resolveDesignPath(QStringLiteral("C:\\x\\..\\gizli.arp"), root), secret);
    // With no match the stored path comes back with forward slashes, and an empty path stays
    // empty.
    EXPECT_EQ(resolveDesignPath(QStringLiteral("C:\\Yok\\Yok.arp"), root), QStringLiteral("C:/Yok/Yok.arp"));
    EXPECT_EQ(resolveDesignPath(QString(), root), QString());
}
