/*
 * Checks how reports are saved to and opened from files, each test working in its own temporary
 * directory. sampleDocument() supplies a small filled report, while writeBytes() and writeLayout()
 * prepare damaged or unusual files. The expected contract is that a failed open returns no
 * document, a failed save keeps the old bytes, and a readable report that cannot be printed still
 * opens with a notice.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <sys/resource.h>

#include "plandeks/DocumentFile.h"
#include "platform/text/testing/QtPrinters.h"

using plandeks::LayoutDocument;
using plandeks::loadBackgroundPicture;
using plandeks::openDocument;
using plandeks::saveDocument;
using reportlayout::ItemKind;

namespace {

// A file that cannot be opened reads as empty, so the result does not tell the two apart.
QByteArray contentsOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, not the test that called it, and it needs a void return
// type.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A report with a band, a fixed text on it and a data field on the page.
LayoutDocument sampleDocument()
{
    LayoutDocument doc;
    doc.switchBand(4, true);
    doc.setBandHeight(4, 60);
    doc.page().dataTable = "Cari Kartlar";
    // Parent numbers run one above band numbers: 5 is the band switched on as 4, and 1 is the
    // page.
    const plandeks::ItemId text = doc.createItem(5, ItemKind::FixedText, {4, 5});
    doc.renameItem(text, "Toplam");
    const plandeks::ItemId field = doc.createItem(1, ItemKind::DataField, {40, 50});
    doc.item(field)->record.info = "ADI-Adı";
    return doc;
}

// Files may grow no larger than this while alive; writes beyond fail instead
// of killing the test.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // The signal's default action would end the process. With it ignored, a write past the
        // limit returns an error that saveDocument() can see.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_old;
        // Only the soft limit is lowered, so the destructor may raise it again without privileges.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the handler does, so the default action is not in force while
        // writes are still restricted.
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(DocumentFile, SavedReportOpensAsItWasDesigned)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.rap");
    LayoutDocument doc = sampleDocument();
    ASSERT_TRUE(saveDocument(doc, path));
    // The item created last was selected, so a count of 0 shows that saving clears the selection.
    EXPECT_EQ(doc.selectedCount(), 0);
    // Ten records: one for the page, seven for the bands whether on or off, and two for the items.
    EXPECT_EQ(contentsOf(path).size(), 10 * reportlayout::kRecordSize);

    const std::optional<LayoutDocument> opened = openDocument(LayoutDocument(), path, QString());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->toLayout(), doc.toLayout());
    EXPECT_EQ(opened->itemListCaptions(), QStringList({"Toplam", "Veri Alanı_1"}));
    EXPECT_EQ(opened->selectionKind(), plandeks::SelectionKind::Page);
    EXPECT_FALSE(opened->changed());
    // Selected items are stored with their own colour, never the selection's.
    EXPECT_EQ(opened->items()[0].record.colour, plandeks::kWhite);
}

TEST(DocumentFile, AFailedOpenGivesNothingToReplaceTheReportWith)
{
    QTemporaryDir dir;
    const QString shortFile = dir.filePath("kisa.rap");
    // Long enough for seven records but cut off inside the eighth, before the page and all bands
    // are read.
    writeBytes(shortFile, QByteArray(7 * reportlayout::kRecordSize + 100, '\0'));
    const QString badPicture = dir.filePath("resim.rap");
    writeBytes(dir.filePath("bozuk.bmp"), "not a picture");
    reportlayout::ReportLayout layout;
    layout.page.backgroundPicture = dir.filePath("bozuk.bmp");
    reportlayout::writeLayout(badPicture, layout);

    // The last path was never written, so it stands for a missing file.
    for (const QString& path : {shortFile, badPicture, dir.filePath("yok.rap")})
        EXPECT_FALSE(openDocument(sampleDocument(), path, QString())) << path.toStdString();
}

TEST(DocumentFile, APictureIsLookedForBesideTheFileThenInTheFormsFolder)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("Formlar");
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.filePath("Formlar/fatura.png")));
    const QString forms = dir.filePath("Formlar");

    // The stored folder does not exist here. Only the file name after the last backslash can lead
    // to the picture in the forms folder.
    const auto fromForms = loadBackgroundPicture("C:\\Eski\\Yer\\fatura.png", forms);
    ASSERT_TRUE(fromForms);
    EXPECT_EQ(fromForms->size(), QSize(30, 20));
    const auto missing = loadBackgroundPicture(dir.filePath("yok.png"), forms);
    // A picture found nowhere gives a null image inside a filled optional, unlike an unreadable
    // one, which makes the open fail.
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isNull());
    const auto direct = loadBackgroundPicture(dir.filePath("Formlar/fatura.png"), QString());
    ASSERT_TRUE(direct);
    EXPECT_FALSE(direct->isNull());
}

TEST(DocumentFile, AFailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("rapor.rap");
    LayoutDocument small;
    ASSERT_TRUE(saveDocument(small, path));
    const QByteArray before = contentsOf(path);

    LayoutDocument bigger = sampleDocument();
    {
        // Room for the old file's size, not for the new one's.
        FileSizeLimit limit(rlim_t(before.size()) + 100);
        EXPECT_FALSE(saveDocument(bigger, path));
    }
    const QByteArray after = contentsOf(path);
    EXPECT_EQ(after.size(), before.size());
    // Comparing inside EXPECT_TRUE keeps a failure from printing both files' bytes.
    EXPECT_TRUE(after == before);
}

TEST(DocumentFile, ABackgroundPictureSizesThePage)
{
    LayoutDocument doc;
    doc.setMargins(1, 2, 3, 4);
    doc.useBackgroundPicture(QString(300, u'a'), QImage(500, 700, QImage::Format_RGB32));
    EXPECT_EQ(doc.page().width, 500);
    EXPECT_EQ(doc.page().height, 700);
    // The margins set above are replaced by 38 pixels, which is 10 mm at 96 dots per inch.
    EXPECT_EQ(doc.page().leftMargin, 38);
    EXPECT_EQ(doc.page().bottomMargin, 38);
    // The 300 characters of the path are cut to 250.
    EXPECT_EQ(doc.page().backgroundPicture.size(), 250);
    // The scroll area is the page plus 100 pixels each way.
    EXPECT_EQ(doc.scrollAreaSize(), QSize(600, 800));
}

// A file already holding margins that leave no room or a font no page shows
// opens, so it can be mended, and says what must be mended.
TEST(DocumentFile, AFileThatWouldNotPrintOpensWithWhatToMend)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bos.rap");
    reportlayout::ReportLayout layout = sampleDocument().toLayout();
    // More than the default page height of 1123, so no room is left to print.
    layout.page.topMargin = 1134; // 300 mm
    layout.items[0].fontSize = 2000;
    reportlayout::writeLayout(path, layout);
    QString refusal;
    QString notice;
    const std::optional<LayoutDocument> opened = openDocument(LayoutDocument(), path, QString(), &refusal, &notice);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->toLayout(), layout);
    // A refusal belongs to a failed open; what must be mended comes in the notice, one line for
    // each problem after the heading.
    EXPECT_TRUE(refusal.isEmpty());
    EXPECT_EQ(notice, QStringLiteral("Bu rapor yazdırılmadan önce düzeltilmelidir.\r\n"
                                     "Kenar boşlukları sayfada en az 10 mm yazılacak yer bırakmalıdır.\r\n"
                                     "Yazı boyu 1 ile 200 punto arasında olmalıdır."));

    const QString fine = dir.filePath("iyi.rap");
    reportlayout::writeLayout(fine, sampleDocument().toLayout());
    // Cleared so that the check below sees only what this second open writes.
    notice.clear();
    ASSERT_TRUE(openDocument(LayoutDocument(), fine, QString(), &refusal, &notice));
    EXPECT_TRUE(notice.isEmpty());
}
