/*
 * Covers the file that keeps a grid's column layout: the text form of colours, saving and loading
 * the sections of an ".agr" file, and taking over an older binary ".ini". Loading changes a layout
 * that already has its columns, so the tests first build one and then compare what the file
 * altered in it. The binary files are assembled here byte by byte. Each test works in its own
 * temporary folder, because loading may also delete and write files.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "kurs/components/grid/GridLayout.h"
#include "platform/text/Cp1254.h"
#include "platform/text/testing/QtPrinters.h"

namespace colors = kurs::components::colors;
using kurs::components::GridColumn;
using kurs::components::GridLayoutState;
using kurs::components::colorToString;
using kurs::components::gridLayoutPath;
using kurs::components::loadGridLayout;
using kurs::components::saveGridLayout;
using kurs::components::stringToColor;

namespace {

// Only the field names are set, since they tie a column to its section in the file. All else keeps
// its default, so a test changes just what it checks.
GridLayoutState threeColumns()
{
    GridLayoutState g;
    for (const char* f : {"ADI", "SOYADI", "NUMARA"}) {
        GridColumn c;
        c.fieldName = QString::fromLatin1(f);
        g.columns.append(c);
    }
    return g;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The return type must be void, because ASSERT_TRUE leaves the function with a plain return.
void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Builds one record of fixed size, filled with zeros first so that unset bytes are defined.
// Numbers are stored in little-endian order whatever the machine, and a file is simply such
// records joined together.
QByteArray legacyRecord(const QByteArray& field, qint32 width, bool visible)
{
    QByteArray r(kurs::components::kLegacyLayoutRecordSize, '\0');
    // A string is a length byte followed by its text. As many bytes are replaced as are put in, so
    // the record keeps its size. The text must fit before the next entry: the title at 64 has 50
    // bytes before the string at 115.
    auto putString = [&](int at, const QByteArray& s) {
        r[at] = char(s.size());
        r.replace(at + 1, s.size(), s);
    };
    putString(0, "Arial");
    putString(64, platform::text::toCp1254(QStringLiteral("Başlık")));
    putString(115, "Tahoma");
    qToLittleEndian<quint16>(11, r.data() + 166);
    qToLittleEndian<qint32>(0x000000FF, r.data() + 168); // red text
    r[172] = char(1 | 4);                                // bold, underline
    qToLittleEndian<qint32>(0x00C0FFFF, r.data() + 176);
    qToLittleEndian<qint32>(width, r.data() + 180);
    r[184] = visible ? 1 : 0;
    putString(185, field);
    r[236] = 1;
    return r;
}

} // namespace

TEST(DelphiColor, TextFormsRoundTrip)
{
    struct Case {
        kurs::components::TColor color;
        const char* text;
    };
    // Known colours get their name, others a $ with eight hex digits. Red is 0x0000FF because the
    // lowest byte holds red. The value 0x80ABCDEF is negative as a qint32 and must still come back
    // unchanged.
    const Case cases[] = {{colors::clWindow, "clWindow"}, {colors::clWindowText, "clWindowText"},
                          {0x0000FF, "clRed"},           {0x00332211, "$00332211"},
                          {qint32(0x80ABCDEF), "$80ABCDEF"}, {colors::clNone, "clNone"}};
    for (const Case& c : cases) {
        EXPECT_EQ(colorToString(c.color), QString::fromLatin1(c.text));
        EXPECT_EQ(stringToColor(QString::fromLatin1(c.text)), c.color) << c.text;
    }
    // A number without $ is read as decimal. An unknown word or a $ without digits gives no value
    // instead of a colour such as black.
    EXPECT_EQ(stringToColor(QStringLiteral("255")), 0xFF);
    EXPECT_FALSE(stringToColor(QStringLiteral("mavi")).has_value());
    EXPECT_FALSE(stringToColor(QStringLiteral("$")).has_value());
}

TEST(GridLayout, SavedLayoutIsRestoredInTheTableOrderOfKeys)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("OgrenciF_Grid.ini"));
    GridLayoutState saved = threeColumns();
    saved.columns[1].width = 120;
    saved.columns[1].visible = false;
    saved.columns[1].color = 0x00332211;
    // The four flags are bold, italic, underline and strikeout, as the saved text below confirms
    // with 1, 0, 1, 0.
    saved.columns[1].font = {QStringLiteral("Tahoma"), 0x0000FF, 10, true, false, true, false};
    saved.fixedCols = 1;
    ASSERT_TRUE(saveGridLayout(path, saved));
    // The ".ini" name is only what the caller passes; the layout goes to the ".agr" file beside
    // it.
    EXPECT_FALSE(QFile::exists(path));
    const QByteArray text = readAll(tmp.filePath(QStringLiteral("OgrenciF_Grid.agr")));
    EXPECT_TRUE(text.contains("[SOYADI]\r\nINDEX=1\r\nCOLOR=$00332211\r\nVISIBLE=0\r\nWIDTH=120\r\n"
                              "FONT_NAME=Tahoma\r\nFONT_COLOR=clRed\r\nFONT_SIZE=10\r\nFONT_BOLD=1\r\n"
                              "FONT_ITALIC=0\r\nFONT_UNDERLINE=1\r\nFONT_STRIKEOUT=0\r\n"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("[SELFGRID]\r\nFIXEDCOLS=1\r\n"));

    GridLayoutState loaded = threeColumns();
    loadGridLayout(path, loaded); // the ".ini" name reads the ".agr" file
    const GridColumn& c = loaded.columns[1];
    EXPECT_EQ(c.fieldName, QStringLiteral("SOYADI"));
    EXPECT_EQ(c.width, 120);
    EXPECT_FALSE(c.visible);
    EXPECT_EQ(c.color, 0x00332211);
    EXPECT_EQ(c.font.name, QStringLiteral("Tahoma"));
    EXPECT_EQ(c.font.color, 0x0000FF);
    EXPECT_TRUE(c.font.bold && c.font.underline && !c.font.italic && !c.font.strikeout);
    EXPECT_EQ(loaded.fixedCols, 1);
}

TEST(GridLayout, MovesClampsIgnoresAndKeepsSections)
{
    QTemporaryDir tmp;
    const QString agr = tmp.filePath(QStringLiteral("g.agr"));
    // The first section names a field the grid does not have, and the last has an empty name.
    // Neither may move a column, although both ask for index 0.
    writeAll(agr, "[ESKIALAN]\r\nINDEX=0\r\n"
                  "[ADI]\r\nINDEX=99\r\nWIDTH=50\r\n" // past the last column: goes to the end
                  "[]\r\nINDEX=0\r\n");
    GridLayoutState g = threeColumns();
    GridColumn blank;
    blank.width = 33;
    g.columns.append(blank); // a column without a field
    loadGridLayout(agr, g);
    ASSERT_EQ(g.columns.size(), 4);
    EXPECT_EQ(g.columns.last().fieldName, QStringLiteral("ADI"));
    EXPECT_EQ(g.columns.last().width, 50);
    EXPECT_EQ(g.columns.last().font.color, colors::clWindowText); // no FONT_COLOR: readable text
    // ADI moved from the front to the end, so the column without a field slid from 3 to 2. It
    // would be at 0 if the section with the empty name had been applied to it.
    EXPECT_EQ(g.columns[2].width, 33);

    ASSERT_TRUE(saveGridLayout(agr, g));
    const QByteArray text = readAll(agr);
    EXPECT_TRUE(text.startsWith("[ESKIALAN]\r\nINDEX=0\r\n")) << text.toStdString(); // kept, first
    EXPECT_EQ(text.count("INDEX="), 5) << text.toStdString(); // old, blank-named and three columns
}

TEST(GridLayout, OldLayoutWithOneRecordPerColumnIsAppliedThenReplaced)
{
    QTemporaryDir tmp;
    const QString ini = tmp.filePath(QStringLiteral("g.ini"));
    // Three records for three columns: the old file is only applied when these counts agree.
    writeAll(ini, legacyRecord("ADI", 150, true) + legacyRecord("SOYADI", 90, false) +
                      legacyRecord("NUMARA", 40, true));
    GridLayoutState g = threeColumns();
    loadGridLayout(ini, g);
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_TRUE(QFile::exists(tmp.filePath(QStringLiteral("g.agr"))));
    EXPECT_EQ(g.columns[0].width, 150);
    EXPECT_FALSE(g.columns[1].visible);
    EXPECT_EQ(g.columns[0].title, QStringLiteral("Başlık"));
    EXPECT_EQ(g.columns[0].titleFont.name, QStringLiteral("Arial"));
    EXPECT_EQ(g.columns[0].font.name, QStringLiteral("Tahoma"));
    EXPECT_EQ(g.columns[0].font.size, 11);
    EXPECT_EQ(g.columns[0].font.color, 0x0000FF);
    EXPECT_TRUE(g.columns[0].font.bold && g.columns[0].font.underline && !g.columns[0].font.italic);
    EXPECT_EQ(g.columns[0].color, 0x00C0FFFF);
    // The last byte set in the record, 1, stands for right alignment.
    EXPECT_EQ(g.columns[0].alignment, kurs::components::GridAlignment::Right);
}

TEST(GridLayout, OldLayoutWithAnotherRecordCountIsDroppedAndOtherFilesAreLeftAlone)
{
    QTemporaryDir tmp;
    const QString ini = tmp.filePath(QStringLiteral("g.ini"));
    // One record against three columns does not match, so its width of 150 must not reach ADI. The
    // 77 set below stays and is written to the new file.
    writeAll(ini, legacyRecord("ADI", 150, true));
    GridLayoutState g = threeColumns();
    g.columns[0].width = 77;
    loadGridLayout(ini, g);
    EXPECT_FALSE(QFile::exists(ini));
    EXPECT_EQ(g.columns[0].width, 77);
    EXPECT_TRUE(readAll(tmp.filePath(QStringLiteral("g.agr"))).contains("WIDTH=77"));

    // An ".ini" that is no old layout is not ours to delete.
    const QString other = tmp.filePath(QStringLiteral("ayar.ini"));
    writeAll(other, "[Genel]\r\nX=1\r\n");
    ASSERT_TRUE(saveGridLayout(other, g));
    EXPECT_TRUE(QFile::exists(other));
}

TEST(GridLayout, PathsBecomeAgr)
{
    EXPECT_EQ(gridLayoutPath(QStringLiteral("/a/b/Form_Grid.ini")), QStringLiteral("/a/b/Form_Grid.agr"));
    // The dot in the folder name must not be taken for the start of a suffix; a name without one
    // gets ".agr" added.
    EXPECT_EQ(gridLayoutPath(QStringLiteral("/a/b.c/Form")), QStringLiteral("/a/b.c/Form.agr"));
    EXPECT_EQ(gridLayoutPath(QStringLiteral("x.agr")), QStringLiteral("x.agr"));
}
