/*
 * Checks the layout file format byte by byte and through full write and read cycles. Small helpers
 * pick integers, bytes and texts out of raw records at literal offsets, so an offset wrong in both
 * encoder and decoder still shows up, which a round trip alone would miss. The offset tests
 * therefore compare raw bytes first and decode afterwards. The last tests feed short, cut and
 * randomly changed data and accept only a decoded layout or the proper error.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/text/testing/QtPrinters.h"
#include "reportlayout/LayoutFile.h"

using reportlayout::ItemRecord;
using reportlayout::LayoutFileError;
using reportlayout::ReportLayout;
using reportlayout::decodeBand;
using reportlayout::decodeItem;
using reportlayout::decodePage;
using reportlayout::encodeItem;
using reportlayout::encodeLayout;
using reportlayout::readLayout;

namespace {

// Expectations below are written from the record table by hand, never from the
// library's own offsets.
qint32 int32At(const QByteArray& record, int offset)
{
    // Built from the highest byte down, as the lowest is stored first. The sum is unsigned, and
    // each byte passes through quint8 so that a value such as 0xFD does not spread its sign over
    // the others.
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<quint8>(record[offset + i]);
    return static_cast<qint32>(v);
}

int byteAt(const QByteArray& record, int offset)
{
    return static_cast<quint8>(record[offset]);
}

// The length byte and the characters of a short string.
QByteArray shortAt(const QByteArray& record, int offset)
{
    // Keeps the length byte in the result, so one comparison covers count and characters; what
    // follows the text in its field is not looked at.
    return record.mid(offset, 1 + byteAt(record, offset));
}

QByteArray recordOf(const QByteArray& file, int index)
{
    // Index 0 is the page, 1 to 7 the bands, 8 the first item.
    return file.mid(index * 1592, 1592);
}

// Shows that a record kind leaves the fields it does not use, and the tail, at zero.
bool zeroFrom(const QByteArray& record, int offset)
{
    for (int i = offset; i < record.size(); ++i) {
        if (record[i] != 0)
            return false;
    }
    return true;
}

// Mostly values that differ from the defaults, so a field skipped by the encoder or decoder is
// noticed. Turkish letters exercise the code page, and the negative top exercises the sign.
ItemRecord sampleItem()
{
    ItemRecord item;
    item.parent = 5;
    item.dataTable = QString::fromUtf8("Öğrenci Bilgileri");
    item.info = QString::fromUtf8("ADI-Adı");
    item.kind = reportlayout::DataField;
    item.fontName = QStringLiteral("Arial");
    item.fontSize = 14;
    item.fontColour = 0x000000FF;
    // Bits 1 and 4, stored as the byte 0x05.
    item.fontStyle = reportlayout::Bold | reportlayout::Underline;
    item.left = 11;
    item.top = -3;
    item.width = 120;
    item.height = 19;
    item.caption = QStringLiteral("ADI-Adı_1");
    item.alignment = 2;
    item.wordWrap = true;
    item.lines = {true, false, true, false};
    item.lineWidth = 2;
    item.lineColour = 0x00FF0000;
    item.colour = 0x0000FFFF;
    item.karakter = 3;
    return item;
}

} // namespace

TEST(LayoutFile, NewReportIsEightRecordsWithDefaults)
{
    const QByteArray file = encodeLayout(ReportLayout{});
    // Eight records of 1592 bytes, with no item.
    ASSERT_EQ(file.size(), 12736);
    const QByteArray page = recordOf(file, 0);
    for (int flag = 0; flag < 7; ++flag)
        EXPECT_EQ(byteAt(page, flag), 0) << flag;
    EXPECT_EQ(int32At(page, 232), 38);
    EXPECT_EQ(int32At(page, 236), 38);
    EXPECT_EQ(int32At(page, 240), 38);
    EXPECT_EQ(int32At(page, 244), 38);
    EXPECT_EQ(int32At(page, 248), 794);
    EXPECT_EQ(int32At(page, 252), 1123);
    for (int band = 1; band <= 7; ++band)
        EXPECT_EQ(int32At(recordOf(file, band), 252), 1) << band;
}

TEST(LayoutFile, PageRecordOffsets)
{
    reportlayout::PageRecord page;
    page.bandPresent = {true, false, true, true, false, false, true};
    page.dataTable = QString::fromUtf8("Cari Kartlar");
    page.leftMargin = 40;
    page.topMargin = 41;
    page.rightMargin = 42;
    page.bottomMargin = 43;
    page.width = 1123;
    page.height = 794;
    page.backgroundPicture = QString::fromUtf8("/ev/Formlar/Fiş.bmp");
    page.landscape = true;
    page.frame = {true, false, false, true};
    page.lineWidth = 3;
    // Has the highest bit set, so it is negative as a qint32; its stored bytes are compared below.
    page.lineColour = static_cast<qint32>(0x80000008u);
    const QByteArray r = reportlayout::encodePage(page);
    ASSERT_EQ(r.size(), 1592);
    // Seven band flags and the unused byte before offset 8. The length is passed because the
    // literal holds zeros, at which a plain C string would end.
    EXPECT_EQ(r.left(8), QByteArray("\x01\x00\x01\x01\x00\x00\x01\x00", 8));
    // The literal is split after the length byte: a hex escape takes in all hex digits that
    // follow, so the C of "Cari" would become part of it.
    EXPECT_EQ(shortAt(r, 12), QByteArray("\x0C"
                                         "Cari Kartlar"));
    EXPECT_EQ(int32At(r, 232), 40);
    EXPECT_EQ(int32At(r, 236), 41);
    EXPECT_EQ(int32At(r, 240), 42);
    EXPECT_EQ(int32At(r, 244), 43);
    EXPECT_EQ(int32At(r, 248), 1123);
    EXPECT_EQ(int32At(r, 252), 794);
    // The ş is the single byte 0xFE in code page 1254, so the length is 19, one for each
    // character.
    EXPECT_EQ(shortAt(r, 256), QByteArray("\x13"
                                          "/ev/Formlar/Fi\xFE.bmp"));
    EXPECT_EQ(byteAt(r, 508), 1);
    EXPECT_EQ(r.mid(509, 4), QByteArray("\x01\x00\x00\x01", 4));
    EXPECT_EQ(int32At(r, 516), 3);
    EXPECT_EQ(r.mid(520, 4), QByteArray("\x08\x00\x00\x80", 4));
    // A page has no fill colour, so zeros start at 524, where bands and items keep theirs.
    EXPECT_TRUE(zeroFrom(r, 524));
    EXPECT_EQ(decodePage(r), page);
}

TEST(LayoutFile, BandRecordOffsets)
{
    reportlayout::BandRecord band;
    band.dataTable = QString::fromUtf8("Alınan Dersler");
    band.height = 57;
    band.lines = {false, true, true, false};
    band.lineWidth = 2;
    band.lineColour = 0x00112233;
    band.colour = 0x00C0FFEE;
    const QByteArray r = reportlayout::encodeBand(band);
    ASSERT_EQ(r.size(), 1592);
    EXPECT_EQ(shortAt(r, 12), QByteArray("\x0E"
                                         "Al\xFDnan Dersler"));
    EXPECT_EQ(int32At(r, 252), 57);
    EXPECT_EQ(r.mid(509, 4), QByteArray("\x00\x01\x01\x00", 4));
    EXPECT_EQ(int32At(r, 516), 2);
    EXPECT_EQ(int32At(r, 520), 0x00112233);
    // 0x00C0FFEE with its lowest byte first.
    EXPECT_EQ(r.mid(524, 4), QByteArray("\xEE\xFF\xC0\x00", 4));
    // Bands end with the colour; karakter at 528 is used by items only.
    EXPECT_TRUE(zeroFrom(r, 528));
    EXPECT_EQ(decodeBand(r), band);
}

TEST(LayoutFile, ItemRecordOffsets)
{
    const ItemRecord item = sampleItem();
    const QByteArray r = encodeItem(item);
    ASSERT_EQ(r.size(), 1592);
    EXPECT_EQ(int32At(r, 8), 5);
    EXPECT_EQ(shortAt(r, 12), QByteArray("\x11"
                                         "\xD6\xF0renci Bilgileri"));
    EXPECT_EQ(shortAt(r, 63), QByteArray("\x07"
                                         "ADI-Ad\xFD"));
    EXPECT_EQ(int32At(r, 164), 2);
    EXPECT_EQ(shortAt(r, 168), QByteArray("\x05"
                                          "Arial"));
    EXPECT_EQ(int32At(r, 220), 14);
    EXPECT_EQ(int32At(r, 224), 0xFF);
    EXPECT_EQ(byteAt(r, 228), 0x05);
    EXPECT_EQ(int32At(r, 232), 11);
    // -3 is 0xFFFFFFFD, lowest byte first.
    EXPECT_EQ(r.mid(236, 4), QByteArray("\xFD\xFF\xFF\xFF", 4));
    // These two places hold the right and bottom margins of a page; an item leaves them empty.
    EXPECT_EQ(int32At(r, 240), 0);
    EXPECT_EQ(int32At(r, 244), 0);
    EXPECT_EQ(int32At(r, 248), 120);
    EXPECT_EQ(int32At(r, 252), 19);
    EXPECT_EQ(shortAt(r, 256), QByteArray("\x09"
                                          "ADI-Ad\xFD_1"));
    EXPECT_EQ(byteAt(r, 507), 2);
    EXPECT_EQ(byteAt(r, 508), 1);
    EXPECT_EQ(r.mid(509, 4), QByteArray("\x01\x00\x01\x00", 4));
    EXPECT_EQ(int32At(r, 516), 2);
    EXPECT_EQ(int32At(r, 520), 0x00FF0000);
    EXPECT_EQ(int32At(r, 524), 0x0000FFFF);
    EXPECT_EQ(int32At(r, 528), 3);
    EXPECT_TRUE(zeroFrom(r, 532));
    EXPECT_EQ(decodeItem(r), item);
}

TEST(LayoutFile, AnyNonZeroFlagByteIsYes)
{
    QByteArray r = encodeItem(ItemRecord{});
    // Word wrap and the four frame lines. 0x7F is neither 0 nor 1, so a decoder that compared with
    // 1 would fail here.
    for (int offset : {508, 509, 510, 511, 512})
        r[offset] = '\x7F';
    const ItemRecord item = decodeItem(r);
    EXPECT_TRUE(item.wordWrap);
    EXPECT_EQ(item.lines, (reportlayout::FrameLines{true, true, true, true}));
    QByteArray page = reportlayout::encodePage(reportlayout::PageRecord{});
    // Byte 4 is the flag of the fifth band, AltDetay.
    page[4] = '\x02';
    EXPECT_TRUE(decodePage(page).bandPresent[4]);
}

TEST(LayoutFile, LongTextsAreStoredCut)
{
    ItemRecord item;
    item.caption = QString(300, u'ç');
    item.fontName = QString(60, u'F');
    item.dataTable = QString(60, u'T');
    const ItemRecord back = decodeItem(encodeItem(item));
    // The 251-byte field gives one byte to the length, leaving 250. The ç takes one byte in code
    // page 1254; in a two-byte encoding only 125 would fit.
    EXPECT_EQ(back.caption, QString(250, u'ç'));
    EXPECT_EQ(back.fontName, QString(50, u'F'));
    EXPECT_EQ(back.dataTable, QString(50, u'T'));
}

TEST(LayoutFile, WrittenAndReadBackInOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.rap"));
    ReportLayout layout;
    layout.page.bandPresent[3] = true;
    layout.band(reportlayout::Band::AltDetay).dataTable = QStringLiteral("Cari Hareketler");
    layout.band(reportlayout::Band::Detay).height = 50;
    ItemRecord second = sampleItem();
    // Neither the parent nor the kind below is known to the format, yet both must come back
    // unchanged, because the decoder does not filter items.
    second.parent = 9; // belongs to no band; kept as it is
    second.kind = 7;
    layout.items = {sampleItem(), second};
    reportlayout::writeLayout(path, layout);

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.size(), 10 * 1592);
    // AltDetay has index 4 among the bands and the page comes first, so it is record 5; Detay is
    // record 4 for the same reason.
    EXPECT_EQ(shortAt(recordOf(bytes, 5), 12), QByteArray("\x0F"
                                                          "Cari Hareketler"));
    EXPECT_EQ(int32At(recordOf(bytes, 4), 252), 50);
    // Record 9 is the second item, which proves that the items keep their order.
    EXPECT_EQ(int32At(recordOf(bytes, 9), 8), 9);
    EXPECT_EQ(readLayout(path), layout);
}

TEST(LayoutFile, ShortOrCutFileIsInvalid)
{
    QTemporaryDir dir;
    const QByteArray good = encodeLayout(ReportLayout{}) + encodeItem(ItemRecord{});
    // Seven records are a whole multiple of 1592, so only the minimum length catches them. The cut
    // item, at 14228 bytes, is above the minimum and is caught only by the remainder of 1492.
    const struct {
        const char* what;
        qsizetype size;
    } cases[] = {
        {"empty", 0},
        {"seven records", 7 * 1592},
        {"last band cut", 8 * 1592 - 1},
        {"item cut", 9 * 1592 - 100},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".rap"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good.left(c.size));
        // Closed before reading, so that buffered bytes have reached the file.
        f.close();
        try {
            readLayout(path);
            // Reached only when nothing was thrown, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << c.what << " was read";
        } catch (const LayoutFileError& e) {
            EXPECT_EQ(e.reason(), LayoutFileError::Reason::Invalid) << c.what;
            EXPECT_TRUE(
                QString::fromStdString(e.what()).startsWith(QString::fromUtf8("Geçersiz rapor dosyası")))
                << e.what();
        }
    }
    try {
        readLayout(dir.filePath(QStringLiteral("yok.rap")));
        ADD_FAILURE() << "a missing file was read";
    } catch (const LayoutFileError& e) {
        EXPECT_EQ(e.reason(), LayoutFileError::Reason::NotFound);
    }
}

// Hostile bytes: every mutation either reads or gives the clear error.
TEST(LayoutFile, MutatedFilesNeverCrash)
{
    const QByteArray good =
        encodeLayout(ReportLayout{}) + encodeItem(sampleItem()) + encodeItem(ItemRecord{});
    // A fixed seed gives the same sequence in each run, so a failing round can be repeated.
    std::mt19937 random(20261216);
    int read = 0;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + static_cast<int>(random() % 40);
        // Changes up to 40 bytes but not the length. No content is refused by the decoder, so
        // rounds that stop here must be read.
        for (int i = 0; i < changes; ++i)
            bytes[static_cast<qsizetype>(random() % bytes.size())] = static_cast<char>(random());
        // Cuts to between 0 and 15919 bytes, which nearly always ends inside a record.
        if (round % 3 == 1)
            bytes.truncate(static_cast<qsizetype>(random() % bytes.size()));
        // Adds up to 2999 bytes. Some rounds, such as round 7, are cut first and then extended.
        if (round % 5 == 2)
            bytes += QByteArray(static_cast<qsizetype>(random() % 3000), static_cast<char>(random()));
        try {
            const ReportLayout layout = reportlayout::decodeLayout(bytes);
            // Integer division: an unchanged length of 15920 gives 10 records, less the eight
            // leading ones, so 2 items.
            EXPECT_EQ(layout.items.size(), bytes.size() / 1592 - 8);
            for (const ItemRecord& item : layout.items)
                ASSERT_LE(item.caption.size(), 250);
            ++read;
        } catch (const LayoutFileError& e) {
            // An exception of another type is not caught here and fails the test.
            ASSERT_EQ(e.reason(), LayoutFileError::Reason::Invalid);
            ++refused;
        }
    }
    // Both outcomes must have occurred; otherwise the loop would have tested only one side.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}
