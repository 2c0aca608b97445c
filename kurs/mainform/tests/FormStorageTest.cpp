/*
 * Checks that values the main form keeps in its ini files come back unchanged. The password test
 * saves with one TFormStorage and loads with another, so the values can come only from the file;
 * name and key are set before Load. The OzelRapor.ini tests build a TAnaF, whose constructor reads
 * the file into the shared appContext(), and therefore reset that context first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/data/modules/AppContext.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/storage/FormStorage.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "QtTestEnvironment.h"

using kurs::reports::custom::readOzelRaporValues;
using kurs::reports::custom::writeOzelRaporValues;
using platform::files::InstallRoot;

namespace {

// A file that cannot be opened gives empty bytes, just like an empty file, so a caller has to
// check separately that it exists.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The ASSERT leaves only this helper and not the test that called it; the failure is recorded all
// the same.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(AyarIniPasswords, TurkishLetterAtEitherEndSurvivesUnderEveryKeyCharacter)
{
    // Some letter and key character pairs encipher to a blank or a tab, which
    // the ini reader would trim from an end of the value.
    QTemporaryDir dir;
    const QString iniFile = dir.filePath(QStringLiteral("Ayar.Ini"));
    const QString letters = QString::fromUtf8("çğıöşüÇĞİÖŞÜ");
    const QString plain = QStringLiteral("a");
    // 95 printable characters times 12 letters make 1140 rounds of saving and loading.
    for (char k = 0x20; k <= 0x7E; ++k) {
        const QByteArray key = QByteArray(17, k) + char(0x1A);
        for (const QChar letter : letters) {
            kurs::mainform::TFormStorage writer;
            writer.IniFileName = iniFile;
            writer.CipherKey = key;
            writer.Load({});
            // The three values put the letter at the front, at the end and, standing alone, at
            // both ends at once.
            writer.setValue(QStringLiteral("USERPWD"), letter + plain);
            writer.setValue(QStringLiteral("APWD"), plain + letter);
            writer.setValue(QStringLiteral("SMSKULLANICISIFRE"), QString(letter));
            ASSERT_TRUE(writer.Save());

            kurs::mainform::TFormStorage reader;
            reader.IniFileName = iniFile;
            reader.CipherKey = key;
            reader.Load({});
            EXPECT_EQ(reader.text(QStringLiteral("USERPWD")), letter + plain) << "key character " << k;
            EXPECT_EQ(reader.text(QStringLiteral("APWD")), plain + letter) << "key character " << k;
            EXPECT_EQ(reader.text(QStringLiteral("SMSKULLANICISIFRE")), QString(letter))
                << "key character " << k;
        }
    }
}

TEST(OzelRaporIni, MainFormReadsItInCodePage1254)
{
    QTemporaryDir dir;
    InstallRoot root(dir.path());
    ASSERT_TRUE(root.ensureFolders());
    const QString path = root.filePath(InstallRoot::Folder::Ini, QStringLiteral("OzelRapor.ini"));
    // "Sözleşme.rap" and "ŞİĞÇÜÖı.rap" in code page 1254.
    writeBytes(path, "SOZLESME=S\xF6zle\xFEme.rap\r\n\r\nOGRLISTE=\xDE\xDD\xD0\xC7\xDC\xD6\xFD.rap\r\n");
    kurs::data::resetAppContext();
    kurs::mainform::TAnaF form(root, QStringList());
    // The blank line between the two entries does not appear in the list.
    EXPECT_EQ(
        kurs::data::appContext().OzelRaporDegerleri,
        (QStringList{QString::fromUtf8("SOZLESME=Sözleşme.rap"), QString::fromUtf8("OGRLISTE=ŞİĞÇÜÖı.rap")}));
}

TEST(OzelRaporIni, MissingFileIsCreatedEmptyAndValuesAreWrittenInCodePage1254)
{
    QTemporaryDir dir;
    InstallRoot root(dir.path());
    ASSERT_TRUE(root.ensureFolders());
    const QString path = root.filePath(InstallRoot::Folder::Ini, QStringLiteral("OzelRapor.ini"));
    kurs::data::resetAppContext();
    {
        kurs::mainform::TAnaF form(root, QStringList());
        // The form is closed again before the file is looked at, so what is checked is what it
        // left on disk.
        EXPECT_TRUE(kurs::data::appContext().OzelRaporDegerleri.isEmpty());
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(fileBytes(path), QByteArray());

    ASSERT_TRUE(
        writeOzelRaporValues(path, {QString::fromUtf8("KUTUK=Kütük.rap"), QStringLiteral("KUTUKSOL=12")}));
    // One byte per letter, \xFC for ü, and a line end after the last entry too.
    EXPECT_EQ(fileBytes(path), QByteArray("KUTUK=K\xFCt\xFCk.rap\r\nKUTUKSOL=12\r\n"));
    EXPECT_EQ(readOzelRaporValues(path),
              (QStringList{QString::fromUtf8("KUTUK=Kütük.rap"), QStringLiteral("KUTUKSOL=12")}));
}
