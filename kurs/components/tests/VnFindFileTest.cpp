/*
 * Runs TVnFindFile over small trees written to a temporary folder and compares the lists it leaves
 * in Files. googletest builds a new fixture for each case, so each starts with an empty folder and
 * a fresh finder pointed at it. The filters are fields of the finder and stay set between scans,
 * so within a case a later step works on top of the earlier settings. The expected lists are
 * compared in order, so the sorting is checked as well.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/components/files/VnFindFile.h"

using kurs::components::TFileOp;
using kurs::components::TFileSt;
using kurs::components::TVnFindFile;

namespace {

// Creates the parent folders too, so a case can name a nested path directly. A failed ASSERT only
// leaves this helper, and the case goes on. The file is flushed and closed when f goes out of
// scope.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class FindFile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_tmp.isValid());
        finder.CurDirectory = m_tmp.path();
    }
    QString path(const QString& name) const { return m_tmp.filePath(name); }
    // Sets SubFiles on every call, so a value assigned to it earlier does not survive. The first
    // argument of ScanFiles asks for bare names; with false the entries are full paths.
    QStringList names(bool subFolders = false)
    {
        finder.SubFiles = subFolders;
        finder.ScanFiles(true, true);
        return finder.Files;
    }

    QTemporaryDir m_tmp;
    TVnFindFile finder;
};

} // namespace

TEST_F(FindFile, AMissingFolderOrAFileGivesAnEmptyList)
{
    writeFile(path("a.txt"), "x");
    // A leftover entry shows that a scan empties the list even when the folder cannot be read.
    finder.Files << QStringLiteral("old");
    for (const QString& dir : {path("yok"), path("a.txt")}) {
        finder.CurDirectory = dir;
        finder.ScanFiles(false, true);
        EXPECT_TRUE(finder.Files.isEmpty()) << dir.toStdString();
    }
}

TEST_F(FindFile, SizesAreWholeKilobytesComparedByTheState)
{
    writeFile(path("k10240.bin"), QByteArray(10240, 'a'));
    writeFile(path("k10000.bin"), QByteArray(10000, 'a'));
    writeFile(path("k20480.bin"), QByteArray(20480, 'a'));
    // 10240 bytes are exactly 10 KB, while 10000 bytes are 9.77 and count as 9, so fsEqual leaves
    // that file out. fsMax and fsMin both include the limit itself.
    finder.FileSize = 10;
    struct Case {
        TFileSt state;
        QStringList expected;
    };
    const Case cases[] = {
        {TFileSt::fsEqual, {"k10240.bin"}},
        {TFileSt::fsMax, {"k10240.bin", "k20480.bin"}},
        {TFileSt::fsMin, {"k10000.bin", "k10240.bin"}},
    };
    for (const Case& c : cases) {
        finder.FileState = c.state;
        EXPECT_EQ(names(), c.expected) << int(c.state);
    }
}

TEST_F(FindFile, StarDotStarListsNamesWithoutAPointAndThePatternFilters)
{
    writeFile(path("KURS.FDB"), "x");
    writeFile(path("README"), "x");
    writeFile(path("not.txt"), "x");
    EXPECT_EQ(names(), (QStringList{"KURS.FDB", "README", "not.txt"}));
    finder.FileName = QStringLiteral("*.FDB");
    EXPECT_EQ(names(), QStringList{"KURS.FDB"});
}

TEST_F(FindFile, FullPathsJoinTheFolderAndTheName)
{
    writeFile(path("a.IBD"), "x");
    finder.ScanFiles(false, true);
    EXPECT_EQ(finder.Files, QStringList{QDir(m_tmp.path()).filePath("a.IBD")});
}

TEST_F(FindFile, HiddenFilesOnlyWithHiddenOrAnyFile)
{
    writeFile(path(".gizli"), "x");
    writeFile(path("acik"), "x");
    struct Case {
        kurs::components::TFileOpt options;
        QStringList expected;
    };
    const Case cases[] = {
        {{TFileOp::foArchive}, {"acik"}},
        {{TFileOp::foArchive, TFileOp::foHidden}, {".gizli", "acik"}},
        {{TFileOp::foAnyFile}, {".gizli", "acik"}},
    };
    for (const Case& c : cases) {
        finder.FileOptions = c.options;
        EXPECT_EQ(names(), c.expected);
    }
}

TEST_F(FindFile, SubFoldersAreEnteredOnlyWhenTheMaskFindsFolders)
{
    writeFile(path("ust.txt"), "x");
    writeFile(path("alt/ic.txt"), "x");
    writeFile(path(".saklı/gizli.txt"), "x");
    // The hidden folder is not entered with the default options. Below, foArchive alone keeps even
    // the plain subfolder out, although SubFiles is set.
    EXPECT_EQ(names(true), (QStringList{"ic.txt", "ust.txt"}));
    finder.FileOptions = {TFileOp::foArchive};
    EXPECT_EQ(names(true), QStringList{"ust.txt"});
    EXPECT_EQ(names(false), QStringList{"ust.txt"});
}

TEST_F(FindFile, ADateLimitWithMinLeavesOutLaterFiles)
{
    writeFile(path("eski.txt"), "x");
    writeFile(path("yeni.txt"), "x");
    // The limit lies an hour back: one file is dated a minute before it, the other keeps its time
    // of writing, well after it.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-3600);
    QFile eski(path("eski.txt"));
    // The file must be open for its time to be set, and ReadWrite keeps its contents where
    // WriteOnly would truncate them.
    ASSERT_TRUE(eski.open(QIODevice::ReadWrite));
    ASSERT_TRUE(eski.setFileTime(limit.addSecs(-60), QFileDevice::FileModificationTime));
    eski.close();
    finder.FileDate = limit;
    finder.FileState = TFileSt::fsMin;
    EXPECT_EQ(names(), QStringList{"eski.txt"});
    finder.FileState = TFileSt::fsMax;
    EXPECT_EQ(names(), QStringList{"yeni.txt"});
}

TEST_F(FindFile, ContentsAreMatchedInLowerCaseOfAsciiLettersOnly)
{
    writeFile(path("a.txt"), "ilk satir\r\nYENI KAYIT\r\n");
    // "KAYİT" in code page 1254: the dotted capital I is not folded.
    writeFile(path("b.txt"), QByteArray("YENI KAY\xDDT\r\n"));
    writeFile(path("c.txt"), "baska\r\n");
    finder.FileContents = QStringLiteral("kayit");
    EXPECT_EQ(names(), QStringList{"a.txt"});
}

TEST_F(FindFile, DirectoriesAreListedBeforeTheirOwnSubFolders)
{
    writeFile(path("b/b1/x.txt"), "x");
    writeFile(path("a/y.txt"), "x");
    writeFile(path(".gizli/z.txt"), "x");
    finder.SubFiles = true;
    finder.ScanDirectories(true, false);
    // Both folders of the top level come before b1, which lies inside b. The hidden folder and the
    // plain files are left out.
    EXPECT_EQ(finder.Files, (QStringList{"a", "b", "b1"}));
    finder.SubFiles = false;
    finder.ScanDirectories(true, false);
    EXPECT_EQ(finder.Files, (QStringList{"a", "b"}));
}
