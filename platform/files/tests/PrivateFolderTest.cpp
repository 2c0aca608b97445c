/*
 * Checks the life of a private folder, from its creation in a given parent to its removal with the
 * file in it, and that reserveNewFile picks a free name inside the folder it is given.
 */
#include "platform/files/PrivateFolder.h"

#include "platform/text/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::files {
namespace {

TEST(PrivateFolderTest, OneOwnerOnlyFolderPerRunRemovedAtTheEnd)
{
    QTemporaryDir temp;
    const QString folder = privateFolder(temp.path());
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir(temp.path()).absolutePath());
    // The mask drops Qt's owner bits (0x7000) and keeps user, group and other, so equality also
    // proves that group and others have no rights.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_EQ(privateFolder(temp.path()), folder); // not one more folder per file

    const QString file = reserveNewFile(folder, QStringLiteral("Liste"), QStringLiteral(".xlsx"));
    removePrivateFolders();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(PrivateFolderTest, AReservedNameNeverRewritesAFileInUse)
{
    QTemporaryDir folder;
    struct Case {
        const char* base;
        const char* expected;
    };
    // "Öğrenci Listesi.pdf" is taken by a file still open in another program.
    const Case cases[] = {
        {"Öğrenci Listesi", "Öğrenci Listesi (2).pdf"},
        {"Öğrenci Listesi", "Öğrenci Listesi (3).pdf"},
        {"../a/b", ".._a_b.pdf"},
        {"", "Dosya.pdf"},
        {"..", "Dosya (2).pdf"},
    };
    {
        // The inner scope closes the file, so its text is on disk before the first name is
        // reserved.
        QFile inUse(folder.filePath(QStringLiteral("Öğrenci Listesi.pdf")));
        ASSERT_TRUE(inUse.open(QIODevice::WriteOnly));
        inUse.write("okunuyor");
    }
    // One folder serves the cases in order: a reserved name stays taken, so the same base gives
    // (2), then (3), and ".." meets the Dosya.pdf left by the empty base.
    for (const Case& c : cases) {
        const QString path = reserveNewFile(folder.path(), QString::fromUtf8(c.base), QStringLiteral(".pdf"));
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.expected)) << c.base;
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder.path()).absolutePath()) << c.base;
    }
    QFile inUse(folder.filePath(QStringLiteral("Öğrenci Listesi.pdf")));
    ASSERT_TRUE(inUse.open(QIODevice::ReadOnly));
    EXPECT_EQ(inUse.readAll(), QByteArray("okunuyor"));
    // An empty path reports a folder that does not exist.
    EXPECT_TRUE(
        reserveNewFile(folder.filePath(QStringLiteral("yok")), QStringLiteral("a"), QStringLiteral(".pdf"))
            .isEmpty());
}

} // namespace
} // namespace platform::files
