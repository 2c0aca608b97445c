/*
 * Checks how layout names become paths, how merged lists are recognised, written and read, and how
 * command line words and data field captions are turned into usable text. The name tests work on
 * text alone, through tables or single calls. The merged list tests write real files into a
 * temporary folder, which is removed when the test ends, and compare either the bytes or the
 * resulting paths in order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/text/testing/QtPrinters.h"
#include "reportlayout/LayoutFile.h"
#include "reportlayout/LayoutPaths.h"

using reportlayout::dataFieldName;
using reportlayout::isMergedList;
using reportlayout::joinCommandLine;
using reportlayout::mergedListDialogFilter;
using reportlayout::mergedListLayouts;
using reportlayout::readMergedList;
using reportlayout::resolveLayoutPath;

TEST(LayoutPaths, UserFolderMarkOnlyAtTheStart)
{
    const QString reports = QStringLiteral("/kurulum/Raporlar");
    // The order of the rules: a mark at the very start leads to the reports folder, even when a
    // list folder is given; a full path, with a slash or a drive letter, stays as it is; other
    // names go to the list's folder, or to the reports folder when none is given.
    const struct {
        const char* name;
        const char* listFolder;
        const char* expected;
    } cases[] = {
        {"[pf]KUTUK.RAP", "", "/kurulum/Raporlar/KUTUK.RAP"},
        {"KUTUK.RAP", "", "/kurulum/Raporlar/KUTUK.RAP"},
        {"/home/ali/KUTUK.RAP", "", "/home/ali/KUTUK.RAP"},
        {"[pf]Alt/KUTUK.RAP", "", "/kurulum/Raporlar/Alt/KUTUK.RAP"},
        // The mark inside a name is part of the name: nothing is cut from the front.
        {"/home/a[pf]/KUTUK.RAP", "", "/home/a[pf]/KUTUK.RAP"},
        {"eski[pf]KUTUK.RAP", "", "/kurulum/Raporlar/eski[pf]KUTUK.RAP"},
        {"C:\\Raporlar\\KUTUK.RAP", "", "C:\\Raporlar\\KUTUK.RAP"},
        // List mode: a bare name comes from the list's folder, the mark still wins.
        {"KUTUK.RAP", "/liste", "/liste/KUTUK.RAP"},
        {"[pf]KUTUK.RAP", "/liste", "/kurulum/Raporlar/KUTUK.RAP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveLayoutPath(QString::fromUtf8(c.name), reports, QString::fromUtf8(c.listFolder)),
                  QString::fromUtf8(c.expected))
            << c.name;
}

TEST(LayoutPaths, BothMergedListExtensions)
{
    // Only the last extension counts, in either case: "a.orb.txt" is no list, and neither is
    // "orb", which has no dot.
    const struct {
        const char* path;
        bool merged;
    } cases[] = {{"a.orb", true},  {"/x/A.ORB", true}, {"b.brp", true},      {"B.Brp", true},
                 {"a.rap", false}, {"orb", false},     {"a.orb.txt", false}, {"a.brpx", false}};
    for (const auto& c : cases)
        EXPECT_EQ(isMergedList(QString::fromUtf8(c.path)), c.merged) << c.path;
    EXPECT_TRUE(mergedListDialogFilter().contains(QStringLiteral("*.brp")));
    EXPECT_TRUE(mergedListDialogFilter().contains(QStringLiteral("*.orb")));
}

TEST(LayoutPaths, MergedListIsFourCrLfLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.brp"));
    // Three names go in, the second of them empty, to show that an empty place keeps its line and
    // that the missing fourth is filled up.
    reportlayout::writeMergedList(path, {QString::fromUtf8("Öğrenci.rap"), QString(), QStringLiteral("/a/b.rap")});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds one byte for each Turkish letter, where UTF-8 would need two. The escape \xF0
    // ends before the "r" because that is no hex digit; a following letter from a to f would be
    // taken into it.
    EXPECT_EQ(f.readAll(), QByteArray("\xD6\xF0renci.rap\r\n\r\n/a/b.rap\r\n\r\n"));
    // Reading keeps the empty lines, so a name's position in the list is its line in the file.
    EXPECT_EQ(readMergedList(path), (QStringList{QString::fromUtf8("Öğrenci.rap"), QString(),
                                                 QStringLiteral("/a/b.rap"), QString()}));
}

// Line order, empty lines skipped, bare names from the list's folder; the
// same for a list named ".orb" and one named ".brp".
TEST(LayoutPaths, MergedListLoadingOrder)
{
    QTemporaryDir dir;
    const QString reports = QStringLiteral("/kurulum/Raporlar");
    // Five lines, of which three give a layout: the second is empty, and the fifth, "bes.rap",
    // lies beyond the four lines of a list and is left out.
    const QByteArray text("bir.rap\r\n\r\n/abs/uc.rap\r\n[pf]dort.rap\r\nbes.rap\r\n");
    for (const char* name : {"liste.orb", "liste.brp"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closing writes the buffered text to disk before the list is read through its path.
        f.close();
        ASSERT_TRUE(isMergedList(path));
        EXPECT_EQ(mergedListLayouts(path, reports),
                  (QStringList{QDir(dir.path()).filePath(QStringLiteral("bir.rap")),
                               QStringLiteral("/abs/uc.rap"), QStringLiteral("/kurulum/Raporlar/dort.rap")}))
            << name;
    }
    // Two lines only: two layouts, no error for the missing lines.
    const QString shortList = dir.filePath(QStringLiteral("kisa.orb"));
    QFile f(shortList);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bare LF line ends and no line end after the last name must be read as well.
    f.write("/a/1.rap\n/a/2.rap");
    f.close();
    EXPECT_EQ(mergedListLayouts(shortList, reports),
              (QStringList{QStringLiteral("/a/1.rap"), QStringLiteral("/a/2.rap")}));
    // A list that can't be opened is an error, not an empty list.
    EXPECT_THROW(mergedListLayouts(dir.filePath(QStringLiteral("yok.orb")), reports), reportlayout::LayoutFileError);
}

TEST(LayoutPaths, CommandLineJoinsAPathWithBlanks)
{
    // The words are joined with one blank, which restores a path that was split there:
    // "/home/ali/Rapor" and "Dosyam.rap" become one file name.
    EXPECT_EQ(joinCommandLine({QStringLiteral("/home/ali/Rapor"), QStringLiteral("Dosyam.rap")}),
              QStringLiteral("/home/ali/Rapor Dosyam.rap"));
    EXPECT_EQ(joinCommandLine({QStringLiteral("/home/ali/Rapor Dosyam.rap")}),
              QStringLiteral("/home/ali/Rapor Dosyam.rap"));
    EXPECT_EQ(joinCommandLine({}), QString());
}

TEST(LayoutPaths, FieldNameIsTheTextBeforeTheFirstHyphen)
{
    EXPECT_EQ(dataFieldName(QString::fromUtf8("ADI-Adı")), QStringLiteral("ADI"));
    EXPECT_EQ(dataFieldName(QStringLiteral("RAPOR_TARIHI-Rapor Tarihi")), QStringLiteral("RAPOR_TARIHI"));
    EXPECT_EQ(dataFieldName(QStringLiteral("A-B-C")), QStringLiteral("A"));
    // Without a hyphen there is no field name: the result is empty, not the whole text.
    EXPECT_EQ(dataFieldName(QStringLiteral("HATA")), QString());
}
