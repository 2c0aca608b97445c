#include "platform/files/IniFile.h"

#include "platform/text/testing/QtPrinters.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace platform::files {
namespace {

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path() const { return m_dir.filePath(QStringLiteral("Ayar.ini")); }

    void writeRaw(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray readRaw() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file after loading `original`, applying `change` and saving.
    template <typename Change> QByteArray savedAfter(const QByteArray& original, Change change)
    {
        writeRaw(original);
        IniFile ini(path());
        change(ini);
        EXPECT_TRUE(ini.save());
        return readRaw();
    }

    QTemporaryDir m_dir;
};

// Comments of both kinds, blank lines, odd spacing, a line without '=', a value with
// a semicolon in it, Turkish text and no line end after the last line.
const QByteArray kHandWritten = "; Kurs merkezi ayarlar\xFD\r\n"
                                "# eski s\xFCr\xFCm\r\n"
                                "\r\n"
                                "[Genel]\r\n"
                                "  Dil = TR  \r\n"
                                "Sube=Kad\xFDk\xF6y\r\n"
                                "bu satirda esittir yok\r\n"
                                "\r\n"
                                " [ Yazici ] \r\n"
                                "Ad\t=\tLaser ; not\r\n"
                                "Kopya=2";

QByteArray withLf(QByteArray crlf)
{
    return crlf.replace("\r\n", "\n");
}

TEST_F(IniFileTest, HandWrittenFileKeepsItsBytesWhenOneKeyChanges)
{
    struct Case {
        const char* name;
        QByteArray original;
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
        QByteArray oldLine;
        QByteArray newLine;
    };
    const Case cases[] = {
        {"spaced key, other spelling", kHandWritten, u"GENEL", u"dil", u"EN", "  Dil = TR  \r\n",
         "Dil=EN\r\n"},
        {"last line without line end", kHandWritten, u"yazici", u"KOPYA", u"3", "Kopya=2", "Kopya=3"},
        {"LF file", withLf(kHandWritten), u"Genel", u"Sube", u"Beşiktaş", "Sube=Kad\xFDk\xF6y\n",
         "Sube=Be\xFEikta\xFE\n"},
        {"LF file, tab around '='", withLf(kHandWritten), u"Yazici", u"Ad", u"Matbaa", "Ad\t=\tLaser ; not\n",
         "Ad=Matbaa\n"},
        {"same value: nothing changes", kHandWritten, u"Genel", u"Dil", u"TR", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray expected = c.original;
        if (!c.oldLine.isEmpty()) {
            ASSERT_EQ(expected.count(c.oldLine), 1);
            expected.replace(c.oldLine, c.newLine);
        }
        const QByteArray saved = savedAfter(c.original, [&](IniFile& ini) {
            ini.writeString(QString::fromUtf16(c.section), QString::fromUtf16(c.key),
                            QString::fromUtf16(c.value));
        });
        EXPECT_EQ(saved, expected);
    }
}

TEST_F(IniFileTest, ReadsAHandWrittenFile)
{
    writeRaw(kHandWritten);
    const IniFile ini(path());

    EXPECT_EQ(ini.readString("Genel", "Dil"), QStringLiteral("TR"));
    EXPECT_EQ(ini.readString("Genel", "Sube"), QStringLiteral("Kadıköy"));
    EXPECT_EQ(ini.readString("Yazici", "Ad"), QStringLiteral("Laser ; not"));
    EXPECT_EQ(ini.readInteger("Yazici", "Kopya", 0), 2);
    EXPECT_EQ(ini.sections(), QStringList({"Genel", "Yazici"}));
    EXPECT_EQ(ini.keys("Genel"), QStringList({"Dil", "Sube"}));
}

TEST_F(IniFileTest, TurkishTextIsCodePage1254OnDisk)
{
    IniFile ini(path());
    ini.writeString(QStringLiteral("Şube"), QStringLiteral("Adı"), QStringLiteral("Işık ağ"));
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(readRaw(), QByteArray("[\xDE"
                                    "ube]\r\nAd\xFD=I\xFE\xFDk a\xF0\r\n"));
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("Şube"), QStringLiteral("Adı")),
              QStringLiteral("Işık ağ"));
}

TEST_F(IniFileTest, NamesCompareCaseInsensitivelyForAsciiLettersOnly)
{
    writeRaw("[Genel]\r\nDil=TR\r\n[\xDE"
             "ube]\r\n\xDDl=Van\r\n");
    const IniFile ini(path());

    struct Case {
        const char16_t* section;
        const char16_t* key;
        bool found;
    };
    const Case cases[] = {
        {u"genel", u"DIL", true},  {u"GeNeL", u"dIl", true},  {u"ŞUBE", u"İL", true},
        {u"Genel", u"DİL", false}, {u"Genel", u"dıl", false}, {u"şube", u"İl", false},
        {u"Şube", u"il", false},
    };
    for (const Case& c : cases) {
        const QString section = QString::fromUtf16(c.section);
        const QString key = QString::fromUtf16(c.key);
        SCOPED_TRACE((section + u'/' + key).toStdString());
        EXPECT_EQ(ini.valueExists(section, key), c.found);
        EXPECT_EQ(ini.readString(section, key, QStringLiteral("-")) != u"-", c.found);
    }
}

TEST_F(IniFileTest, MissingSectionOrKeyReadsTheDefault)
{
    writeRaw("[Genel]\r\nBos=\r\n");
    const IniFile ini(path());

    EXPECT_EQ(ini.readString("Yok", "Dil", "TR"), QStringLiteral("TR"));
    EXPECT_EQ(ini.readString("Genel", "Dil", "TR"), QStringLiteral("TR"));
    EXPECT_EQ(ini.readInteger("Genel", "Yok", 7), 7);
    EXPECT_TRUE(ini.readBool("Genel", "Yok", true));
    EXPECT_EQ(ini.readFloat("Genel", "Yok", 2.5), 2.5);
    // An empty value is a value for text, and no number.
    EXPECT_TRUE(ini.valueExists("Genel", "Bos"));
    EXPECT_EQ(ini.readString("Genel", "Bos", "TR"), QString());
    EXPECT_EQ(ini.readInteger("Genel", "Bos", 7), 7);
}

TEST_F(IniFileTest, ReadIntegerAcceptsDecimalIntegersOnly)
{
    const struct {
        const char* raw;
        int expected;
    } cases[] = {
        {"42", 42},    {"-7", -7},  {"+3", 3},    {"  12  ", 12},      {"", 99},
        {"12abc", 99}, {"1.5", 99}, {"0x10", 99}, {"99999999999", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        writeRaw(QByteArray("[S]\r\nK=") + c.raw + "\r\n");
        EXPECT_EQ(IniFile(path()).readInteger("S", "K", 99), c.expected);
    }
}

TEST_F(IniFileTest, ReadBoolTakesZeroAsFalseAndOtherIntegersAsTrue)
{
    const struct {
        const char* raw;
        bool defaultFalse; // result when the default is false
        bool defaultTrue;  // result when the default is true
    } cases[] = {
        {"1", true, true},    {"0", false, false},   {"-1", true, true},
        {"2", true, true},    {" 0 ", false, false}, {"00", false, false},
        {"yes", false, true}, {"true", false, true}, {"", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        writeRaw(QByteArray("[S]\r\nK=") + c.raw + "\r\n");
        const IniFile ini(path());
        EXPECT_EQ(ini.readBool("S", "K", false), c.defaultFalse);
        EXPECT_EQ(ini.readBool("S", "K", true), c.defaultTrue);
    }
}

TEST_F(IniFileTest, ReadFloatAcceptsPointOrComma)
{
    const struct {
        const char* raw;
        double expected;
    } cases[] = {
        {"1.5", 1.5},  {"1,5", 1.5}, {"-0,25", -0.25},  {"3", 3.0},        {"1e3", 1000.0},
        {"abc", -1.0}, {"", -1.0},   {"1.234,5", -1.0}, {"1,234.5", -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        writeRaw(QByteArray("[S]\r\nK=") + c.raw + "\r\n");
        EXPECT_EQ(IniFile(path()).readFloat("S", "K", -1.0), c.expected);
    }
}

TEST_F(IniFileTest, NumbersAndBooleansAreWrittenWithoutLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QByteArray saved_file = savedAfter("", [](IniFile& ini) {
        ini.writeBool("S", "Evet", true);
        ini.writeBool("S", "Hayir", false);
        ini.writeInteger("S", "Sayi", -1234567);
        ini.writeFloat("S", "Oran", 1.5);
        ini.writeFloat("S", "Ondalik", 0.1);
        ini.writeFloat("S", "Tam", 2.0);
        ini.writeFloat("S", "Tutar", -1234.5678);
    });
    QLocale::setDefault(saved);

    EXPECT_EQ(saved_file,
              QByteArray("[S]\r\nEvet=1\r\nHayir=0\r\nSayi=-1234567\r\nOran=1.5\r\nOndalik=0.1\r\n"
                         "Tam=2\r\nTutar=-1234.5678\r\n"));
}

struct Write {
    const char* section;
    const char* key;
    const char* value;
};

TEST_F(IniFileTest, NewKeysGoToTheEndOfTheirSectionAndNewSectionsToTheEnd)
{
    struct Case {
        const char* name;
        QByteArray original;
        std::vector<Write> writes;
        QByteArray expected;
    };
    const Case cases[] = {
        {"before the blank lines of the section",
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
         {{"A", "z", "3"}},
         "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
        {"after a comment that ends the section",
         "[A]\r\nx=1\r\n; y=0\r\n\r\n[B]\r\n",
         {{"A", "y", "2"}},
         "[A]\r\nx=1\r\n; y=0\r\ny=2\r\n\r\n[B]\r\n"},
        {"into an empty section",
         "[A]\r\n\r\n[B]\r\ny=2\r\n",
         {{"A", "x", "1"}},
         "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"last section, blank lines at the end",
         "[A]\r\nx=1\r\n\r\n",
         {{"A", "y", "2"}},
         "[A]\r\nx=1\r\ny=2\r\n\r\n"},
        {"new section at the end",
         "[A]\r\nx=1\r\n\r\n",
         {{"C", "w", "4"}},
         "[A]\r\nx=1\r\n\r\n[C]\r\nw=4\r\n"},
        {"LF file gets LF lines",
         "[A]\nx=1\n",
         {{"A", "y", "2"}, {"B", "z", "3"}},
         "[A]\nx=1\ny=2\n[B]\nz=3\n"},
        {"missing final line end stays missing", "[A]\nx=1", {{"A", "y", "2"}}, "[A]\nx=1\ny=2"},
        {"same for a new section", "[A]\r\nx=1", {{"B", "z", "3"}}, "[A]\r\nx=1\r\n[B]\r\nz=3"},
        {"no line end at all: CRLF", "[A]", {{"A", "x", "1"}}, "[A]\r\nx=1"},
        {"a key before the first section is not the section's",
         "x=0\r\n[A]\r\n",
         {{"A", "x", "1"}},
         "x=0\r\n[A]\r\nx=1\r\n"},
        {"empty file", "", {{"A", "x", "1"}, {"A", "y", "2"}}, "[A]\r\nx=1\r\ny=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray saved = savedAfter(c.original, [&](IniFile& ini) {
            for (const Write& w : c.writes)
                ini.writeString(w.section, w.key, w.value);
        });
        EXPECT_EQ(saved, c.expected);
    }
}

TEST_F(IniFileTest, SectionsAndKeysComeInFileOrderOnce)
{
    writeRaw("[B]\r\n[A]\r\nz=1\r\n; c=0\r\ny=2\r\nZ=9\r\n[b]\r\nv=5\r\n");
    IniFile ini(path());
    ini.writeString("C", "w", "3");
    ini.writeString("a", "x", "4");

    EXPECT_EQ(ini.sections(), QStringList({"B", "A", "C"}));
    EXPECT_EQ(ini.keys("A"), QStringList({"z", "y", "x"}));
    // The first of two equal sections or keys is the one that counts.
    EXPECT_EQ(ini.readString("A", "Z"), QStringLiteral("1"));
    EXPECT_FALSE(ini.valueExists("B", "v"));
    // A section exists when it holds a key; the bare header of the first [B] does not count.
    EXPECT_FALSE(ini.sectionExists("B"));
    EXPECT_TRUE(ini.sectionExists("a"));
    EXPECT_FALSE(ini.sectionExists("D"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyRemoveTheirLines)
{
    const QByteArray original = "; bas\r\n"
                                "[A]\r\nx=1\r\n; A notu\r\n\r\n"
                                "[B]\r\ny=2\r\nz=3\r\nY=4\r\n\r\n"
                                "[C]\r\nw=5\r\n"
                                "[a]\r\nv=6\r\n";
    const QByteArray saved = savedAfter(original, [](IniFile& ini) {
        ini.eraseSection("a");
        ini.deleteKey("b", "y");
        ini.eraseSection("Yok");
        ini.deleteKey("B", "yok");
        ini.deleteKey("Yok", "z");
        EXPECT_FALSE(ini.sectionExists("A"));
        EXPECT_FALSE(ini.valueExists("B", "y"));
        EXPECT_EQ(ini.readString("B", "z"), QStringLiteral("3"));
    });
    EXPECT_EQ(saved, QByteArray("; bas\r\n[B]\r\nz=3\r\n\r\n[C]\r\nw=5\r\n"));

    EXPECT_EQ(savedAfter("[A]\nx=1\n[B]\ny=2", [](IniFile& ini) { ini.eraseSection("B"); }), "[A]\nx=1");
    EXPECT_EQ(savedAfter("[A]\nx=1", [](IniFile& ini) { ini.deleteKey("A", "x"); }), "[A]");
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndSaveCreatesIt)
{
    ASSERT_FALSE(QFile::exists(path()));
    IniFile ini(path());
    EXPECT_EQ(ini.readString("Genel", "Dil", "TR"), QStringLiteral("TR"));
    EXPECT_TRUE(ini.sections().isEmpty());

    ini.writeString("Genel", "Dil", "EN");
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readRaw(), QByteArray("[Genel]\r\nDil=EN\r\n"));
}

TEST_F(IniFileTest, SaveReportsAFolderThatIsMissing)
{
    IniFile ini(m_dir.filePath(QStringLiteral("yok/Ayar.ini")));
    ini.writeString("Genel", "Dil", "TR");
    EXPECT_FALSE(ini.save());
}

TEST_F(IniFileTest, ValuesWithBlanksOrQuotesAtTheirEdgesReadBackAsWritten)
{
    const QStringList values = {QStringLiteral("  Vize-1 Çarpanı (%)"),
                                QStringLiteral("Final\t "),
                                QStringLiteral(" "),
                                QStringLiteral("\"alıntı\""),
                                QStringLiteral("'tek tırnak'"),
                                QStringLiteral("\"\""),
                                QStringLiteral("\" yarım"),
                                QStringLiteral("O'nun \"adı\" yok"),
                                QStringLiteral("\""),
                                QString()};
    IniFile ini(path());
    for (qsizetype i = 0; i < values.size(); ++i)
        ini.writeString("Basliklar", QStringLiteral("B%1").arg(i), values[i]);
    ASSERT_TRUE(ini.save());

    const IniFile read(path());
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(read.readString("Basliklar", QStringLiteral("B%1").arg(i)), values[i]) << i;
    // A value the reader would trim goes in double quotes; a plain one stays bare.
    EXPECT_TRUE(readRaw().contains("B0=\"  Vize-1 \xC7" "arpan\xFD (%)\"\r\n"));
    EXPECT_TRUE(readRaw().contains("B7=O'nun \"ad\xFD\" yok\r\n"));
}

TEST_F(IniFileTest, AValueInQuotesReadsWithoutThemAsTheWindowsRoutinesReadIt)
{
    writeRaw("[A]\r\nx = \"  iki bo\xFEluk  \" \r\ny='tek'\r\nz=\"yar\xFDm\r\nw=\"a\"b\"\r\nv='a\"\r\n");
    const IniFile ini(path());
    EXPECT_EQ(ini.readString("A", "x"), QStringLiteral("  iki boşluk  "));
    EXPECT_EQ(ini.readString("A", "y"), QStringLiteral("tek"));
    EXPECT_EQ(ini.readString("A", "z"), QStringLiteral("\"yarım"));
    EXPECT_EQ(ini.readString("A", "w"), QStringLiteral("a\"b"));
    EXPECT_EQ(ini.readString("A", "v"), QStringLiteral("'a\""));
}

TEST_F(IniFileTest, SaveRefusesAFileMarkedReadOnlyAndLeavesIt)
{
    writeRaw("[Genel]\r\nDil=TR\r\n");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
    IniFile ini(path());
    ini.writeString("Genel", "Dil", "EN");
    EXPECT_FALSE(ini.save());
    EXPECT_EQ(readRaw(), QByteArray("[Genel]\r\nDil=TR\r\n"));
}

} // namespace
} // namespace platform::files
