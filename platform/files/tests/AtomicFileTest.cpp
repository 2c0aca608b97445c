#include "platform/files/AtomicFile.h"

#include "platform/text/testing/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace platform::files {
namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNothingBeside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Ayar.ini"));

    ASSERT_TRUE(writeFileAtomically(path, QByteArray("a much longer old content\r\n")));
    const QByteArray shorter("\xFE\0\r\n", 4);
    ASSERT_TRUE(writeFileAtomically(path, shorter));

    EXPECT_EQ(readAll(path), shorter);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Ayar.ini")});
}

TEST(AtomicFileTest, FailsWhenTheFolderIsMissing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("yok/Ayar.ini"));

    EXPECT_FALSE(writeFileAtomically(path, QByteArray("x")));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
} // namespace platform::files
