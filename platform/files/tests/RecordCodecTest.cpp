/*
 * Checks the byte layout that RecordWriter produces and RecordReader takes back, and how
 * writeRecord and readRecords treat a file of fixed-size records.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/files/RecordCodec.h"
#include "platform/text/testing/QtPrinters.h"

using platform::files::RecordReader;
using platform::files::readRecords;
using platform::files::writeRecord;

TEST(RecordCodec, ShortStringsAndIntegers)
{
    platform::files::RecordWriter w(16);
    w.putShortString(0, 6, QString::fromUtf8("Ağaçlık")); // cut to 5 characters
    w.putInt32(8, -2);
    w.putInt32(12, 0x01020304);
    // Length 5 and five one-byte characters fill the field of 6, bytes 6 and 7 stay zero, integers
    // go low byte first. The literal is split since a hex escape would swallow a following "a".
    const QByteArray expected("\x05"
                              "A\xF0"
                              "a\xE7l"
                              "\0\0"
                              "\xFE\xFF\xFF\xFF"
                              "\x04\x03\x02\x01",
                              16);
    EXPECT_EQ(w.bytes(), expected);

    const RecordReader r(expected);
    EXPECT_EQ(r.shortString(0, 6), QString::fromUtf8("Ağaçl"));
    EXPECT_EQ(r.int32(8), -2);
    EXPECT_EQ(r.int32(12), 0x01020304);
    // A length byte beyond its field reads the field only.
    const QByteArray bad("\xFF"
                         "abc",
                         4);
    EXPECT_EQ(RecordReader(bad).shortString(0, 4), QStringLiteral("abc"));
}

TEST(RecordCodec, FileOfRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.dat"));
    EXPECT_TRUE(readRecords(path, 4).isEmpty());
    // Record 0 creates the file, record 1 extends it, and the second write to 0 replaces it in
    // place.
    writeRecord(path, 4, 0, "aaaa");
    writeRecord(path, 4, 1, "bbbb");
    writeRecord(path, 4, 0, "cccc");
    EXPECT_EQ(readRecords(path, 4), (QList<QByteArray>{"cccc", "bbbb"}));
    EXPECT_THROW(writeRecord(path, 4, 2, "dd"), platform::files::RecordFileError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x");
    f.close();
    // Two records and one stray byte make 9 bytes, not a multiple of 4.
    EXPECT_THROW(readRecords(path, 4), platform::files::RecordFileError);
}
