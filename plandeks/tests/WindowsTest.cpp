/*
 * Runs the report designer's windows by mouse, keys and dialog answers, then reads the outcome
 * back from the document, the window titles, the files written or the pixels of a grabbed picture.
 * Message boxes, file dialogs and modal dialogs go to a scripted presenter, so an answer has to be
 * queued before the call that opens the box. The windows work on the document of the main window's
 * session; where a test changes that document directly and then looks at a window, it calls
 * touch() in between. A document marked as changed makes closing ask about saving, so tests clear
 * the flag when that question is not their subject.
 */
#include <functional>
#include <gtest/gtest.h>
#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/QTest>

#include "plandeks/DocumentFile.h"
#include "plandeks/RaporDizaynF.h"
#include "plandeks/MergeDialog.h"
#include "plandeks/NesnelerPenceresi.h"
#include "plandeks/RaporF.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "reportlayout/LayoutPaths.h"

namespace rows = plandeks::rows;
using plandeks::ItemId;
using plandeks::LayoutDocument;
using plandeks::MarginLine;
using plandeks::MergeDialog;
using plandeks::SurfaceCanvas;
using plandeks::TInspectorF;
using plandeks::TRaporDizaynF;
using plandeks::TRaporF;
using plandeks::Tool;
using plandeks::saveDocument;
using platform::ui::ScriptedDialogPresenter;
using reportlayout::ItemKind;

namespace {

using Kind = ScriptedDialogPresenter::Kind;

// Compared letter for letter with the box shown, so the spelling and the \r\n have to stay exactly
// as the program writes them.
const QString kOpenFailed = QStringLiteral("Dosya açılırken hata meydana geldi\r\nUyumsuz dosya olabililir");

// Also keeps the folder each file dialog starts in.
class FolderKeepingPresenter : public ScriptedDialogPresenter {
  public:
    // The folder is noted before the scripted answer is fetched, so a cancelled dialog leaves its
    // folder in the list too.
    QStringList chooseFiles(const platform::ui::FileRequest& request) override
    {
        folders.append(request.directory);
        return ScriptedDialogPresenter::chooseFiles(request);
    }
    // One entry per file dialog, in the order they opened. Nothing here empties the list, so tests
    // read it from the end.
    QStringList folders;
};

// Gives each test its own temporary folder and presenter. The folder serves both as the place for
// test files and as the program's folder handed to the main window.
class PlandeksWindows : public ::testing::Test {
  protected:
    // The application object is asked for here because Qt needs one before the first widget is
    // made, and the test bodies make widgets straight away.
    PlandeksWindows() : m_scope(m_presenter) { platform::ui::testing::testApplication(); }

    // A program started with these arguments, past its start-up step.
    std::unique_ptr<TRaporDizaynF> start(const QStringList& arguments = {})
    {
        // The first argument is the program's folder; reports go below it when neither an option
        // nor DADO_ROOT names another root.
        auto window = std::make_unique<TRaporDizaynF>(m_dir.path(), arguments);
        window->startUp();
        return window;
    }

    // Writes a layout with exactly two items, a number several tests check after opening it. The
    // data field at (100, 300) is also what a click at (110, 305) hits later on.
    QString saveSample(const QString& name)
    {
        LayoutDocument doc;
        doc.switchBand(2, true);
        doc.createItem(3, ItemKind::FixedText, {10, 10});
        doc.createItem(1, ItemKind::DataField, {100, 300});
        const QString path = m_dir.filePath(name);
        // EXPECT rather than ASSERT, because a failed ASSERT returns without a value and would not
        // compile in a function that returns a QString.
        EXPECT_TRUE(saveDocument(doc, path));
        return path;
    }

    // Whether closing the window was allowed.
    static bool closes(TRaporDizaynF& window)
    {
        // A close event starts out accepted, so it comes back refused only if the window ignores
        // it. Sending it directly, instead of calling close(), leaves the window unhidden and
        // usable for the checks that follow.
        QCloseEvent event;
        QApplication::sendEvent(&window, &event);
        return event.isAccepted();
    }

    // Tests state positions in page pixels, while mouse events and grabbed pictures count from the
    // canvas corner. The page's origin on the canvas is the difference.
    static QPoint onCanvas(QPoint onPage) { return onPage + SurfaceCanvas::kPageOrigin; }

    // The order of these members matters: the scope is built from the presenter and so has to come
    // after it. Members go in reverse order, so the scope ends while the presenter still exists,
    // and the folder is removed last.
    QTemporaryDir m_dir;
    FolderKeepingPresenter m_presenter;
    platform::ui::ScopedDialogPresenter m_scope;
};

} // namespace

TEST_F(PlandeksWindows, StartsWithTheFileOfItsCommandLineOrAnEmptyReport)
{
    const QString path = saveSample("iki kelime.rap");
    const struct {
        QStringList arguments;
        QString caption;
        int items;
    } cases[] = {
        {{}, "VORTELAN - Rapor Dizayn", 0},
        {{m_dir.filePath("yok.rap")}, "VORTELAN - Rapor Dizayn", 0},
        {{path}, "VORTELAN - Rapor Dizayn - " + path, 2},
        // A path with a blank, passed without quotes, arrives as two arguments.
        {{m_dir.filePath("iki"), "kelime.rap"}, "VORTELAN - Rapor Dizayn - " + path, 2},
    };
    // Each round makes a new window, so nothing carries over from the file opened in the round
    // before.
    for (const auto& c : cases) {
        auto window = start(c.arguments);
        EXPECT_EQ(window->windowTitle(), c.caption);
        const LayoutDocument& doc = window->session().document();
        EXPECT_EQ(doc.items().size(), c.items);
        // 38 pixels are 10 mm at 96 dots per inch: 10 * 96 / 25.4 = 37.8, rounded up. The sample
        // file never sets a margin, so opened and empty reports agree on it.
        EXPECT_EQ(doc.page().leftMargin, 38);
        EXPECT_EQ(doc.selectionKind(), plandeks::SelectionKind::Page);
        EXPECT_FALSE(doc.changed());
        EXPECT_TRUE(closes(*window)) << "closing at once does not ask";
    }
    // Counted after all the rounds, so it also proves that a start file that does not exist gives
    // an empty report without any message.
    EXPECT_EQ(m_presenter.count(Kind::Message), 0);
}

TEST_F(PlandeksWindows, AFailedOpenLeavesTheReportOnScreenAsItWas)
{
    auto window = start();
    LayoutDocument& doc = window->session().document();
    doc.createItem(1, ItemKind::FixedText, {5, 5});
    // With the flag cleared, opening goes straight to the file dialog, and the last box shown can
    // only concern the file.
    doc.setChanged(false);
    const reportlayout::ReportLayout before = doc.toLayout();

    const QString broken = m_dir.filePath("kirik.rap");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three whole records of nonsense: the length is an exact multiple of the record size, so a
    // test for a remainder alone would let this file pass.
    f.write(QByteArray(3 * reportlayout::kRecordSize, '\x07'));
    f.close();
    m_presenter.answerFiles({broken});
    window->openReport();

    EXPECT_EQ(m_presenter.last().text, kOpenFailed);
    EXPECT_EQ(m_presenter.last().caption, "Dikkat");
    // The whole layout is compared, not just the item count, so a file read halfway into the open
    // document would be noticed.
    EXPECT_EQ(window->session().document().toLayout(), before);
    EXPECT_EQ(window->session().document().itemListCaptions(), QStringList({"Metin_1"}));
    EXPECT_TRUE(window->currentFile().isEmpty());
    EXPECT_EQ(window->windowTitle(), "VORTELAN - Rapor Dizayn");
}

TEST_F(PlandeksWindows, ADamagedBackgroundPictureIsToldAndLeavesThePageAsItWas)
{
    auto window = start();
    const reportlayout::ReportLayout before = window->session().document().toLayout();
    const QString damaged = m_dir.filePath("bozuk.png");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A correct PNG signature followed by rubbish, so the file looks like a picture from its first
    // bytes and fails only when it is decoded. The signature holds no zero byte, so the whole
    // literal gets into the byte array.
    f.write(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(64, '\x07'));
    f.close();

    m_presenter.answerFiles({damaged});
    window->chooseBackgroundPicture();

    // Exactly one box: the failure is told once and no save question comes with it.
    ASSERT_EQ(m_presenter.count(Kind::Message), 1);
    EXPECT_EQ(m_presenter.last().text, "Resim yüklenemedi: " + QDir::toNativeSeparators(damaged));
    EXPECT_EQ(m_presenter.last().caption, "Dikkat");
    EXPECT_EQ(window->session().document().toLayout(), before);
    EXPECT_TRUE(window->session().document().backgroundImage().isNull());
    EXPECT_FALSE(window->session().document().changed());
}

TEST_F(PlandeksWindows, OpeningAReportShowsItsPathAndClearsTheChangedFlag)
{
    const QString path = saveSample("rapor.rap");
    auto window = start();
    window->session().document().page().dataTable = "Cari Kartlar";
    window->session().document().setChanged(false); // as saved: opening asks nothing
    m_presenter.answerFiles({path});
    window->openReport();
    EXPECT_EQ(window->currentFile(), path);
    EXPECT_EQ(window->windowTitle(), "VORTELAN - Rapor Dizayn - " + path);
    EXPECT_EQ(window->session().document().items().size(), 2);
    EXPECT_FALSE(window->session().document().changed());
}

TEST_F(PlandeksWindows, SavingANewReportAsksForAFileAndShowsIt)
{
    auto window = start();
    window->session().document().createItem(1, ItemKind::FixedText, {5, 5});
    window->session().document().setChanged(true);
    // An empty list of files stands for a cancelled dialog. The report then keeps its changed flag
    // and the title stays without a path.
    m_presenter.answerFiles({});
    window->saveReport();
    EXPECT_EQ(window->windowTitle(), "VORTELAN - Rapor Dizayn");
    EXPECT_TRUE(window->session().document().changed());

    const QString path = m_dir.filePath("yeni.rap");
    m_presenter.answerFiles({path});
    window->saveReport();
    EXPECT_EQ(window->windowTitle(), "VORTELAN - Rapor Dizayn - " + path);
    EXPECT_FALSE(window->session().document().changed());
    // Nine records fit one for the page, seven for the bands and one for the single item, so bands
    // that are switched off are written as well.
    EXPECT_EQ(QFileInfo(path).size(), 9 * reportlayout::kRecordSize);

    // The folders in this path do not exist, so the file cannot be created. The failed save must
    // leave the earlier path as the current file.
    m_presenter.answerFiles({m_dir.filePath("yok/klasor/x.rap")});
    window->saveReportAs();
    EXPECT_EQ(m_presenter.last().text, "Kayıt sırasında hata meydana geldi");
    EXPECT_EQ(window->currentFile(), path);
}

TEST_F(PlandeksWindows, TheSaveQuestionDecidesWhetherTheActionGoesOn)
{
    using namespace platform::ui;
    const QString chosen = m_dir.filePath("soruldu.rap");
    const struct {
        QList<int> answers;
        QStringList files;
        bool goesOn;
        bool written;
    } cases[] = {
        {{mrNo}, {}, true, false},
        {{mrCancel}, {}, false, false},
        {{mrYes}, {}, false, false}, // no file yet and the save dialog cancelled
        {{mrYes}, {chosen}, true, true},
    };
    for (const auto& c : cases) {
        // The file of an earlier round would make the check for a written file pass wrongly, so it
        // goes first.
        QFile::remove(chosen);
        auto window = start();
        window->session().document().createItem(1, ItemKind::FixedText, {5, 5});
        window->session().document().setChanged(true);
        // Answers are queued before closing because the question is asked, and answered, while the
        // close event is being handled.
        for (int answer : c.answers)
            m_presenter.answerMessage(answer);
        // Without a queued file the save dialog returns nothing, which is how the third case
        // cancels it.
        if (!c.files.isEmpty())
            m_presenter.answerFiles(c.files);
        EXPECT_EQ(closes(*window), c.goesOn);
        EXPECT_EQ(QFileInfo::exists(chosen), c.written);
        // After a Yes the file dialog is the last thing shown, so the question has to be looked up
        // among the messages. After No or Cancel the question itself is the last.
        EXPECT_EQ(m_presenter.last().kind == Kind::Files ? m_presenter.shown(Kind::Message).last().text
                                                         : m_presenter.last().text,
                  "Yapılan değişiklikler kaydedilsin mi?");
        EXPECT_TRUE(window->currentFile().isEmpty()) << "the asked save does not change the current file";
        window->session().document().setChanged(false);
    }
}

TEST_F(PlandeksWindows, ANewReportKeepsTheTableOfTheLastOne)
{
    auto window = start();
    LayoutDocument& doc = window->session().document();
    doc.page().dataTable = "Öğrenci Bilgileri";
    doc.createItem(1, ItemKind::FixedText, {5, 5});
    // Clearing the flag lets newReport() go on without asking, so the test needs no queued answer.
    doc.setChanged(false);
    window->newReport();
    EXPECT_TRUE(window->session().document().items().isEmpty());
    EXPECT_EQ(window->session().document().page().dataTable, "Öğrenci Bilgileri");
}

TEST_F(PlandeksWindows, TheMouseAndArrowKeysOnTheSurface)
{
    auto window = start();
    SurfaceCanvas* canvas = window->surfaceWindow()->canvas();
    const LayoutDocument& doc = window->session().document();

    window->session().document().setTool(Tool::Text);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, onCanvas({100, 200}));
    ASSERT_EQ(doc.items().size(), 1);
    const ItemId id = doc.items()[0].id;
    // The click point becomes the item's top left corner, and the tool falls back to selecting
    // after one item.
    EXPECT_EQ(doc.itemRect(id).topLeft(), QPoint(100, 200));
    EXPECT_EQ(doc.tool(), Tool::Select);
    EXPECT_TRUE(doc.changed());

    QTest::mousePress(canvas, Qt::LeftButton, {}, onCanvas({110, 205}));
    QTest::mouseMove(canvas, onCanvas({115, 205}));
    // Five pixels are still too few to count as a drag, so a slightly shaky click does not shift
    // an item.
    EXPECT_EQ(doc.itemRect(id).topLeft(), QPoint(100, 200));
    QTest::mouseMove(canvas, onCanvas({150, 245}));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, onCanvas({150, 245}));
    // The drag counts from the press, including the part held back at first: from (110, 205) to
    // (150, 245) is 40 each way, which takes the corner from (100, 200) to (140, 240).
    EXPECT_EQ(doc.itemRect(id).topLeft(), QPoint(140, 240));

    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    // Shift and Ctrl with an arrow move by 5 pixels, here x from 140 to 145. Shift alone resizes
    // by one, here the height from 17 to 16.
    EXPECT_EQ(doc.itemRect(id), QRect(145, 240, 100, 16));

    // Copy, paste and delete are the surface's keys; the tool buttons choose the next item.
    auto trigger = [&](QObject* owner, const char* name) {
        QAction* action = owner->findChild<QAction*>(name);
        // A failed ASSERT inside the lambda leaves only the lambda; it does keep a null action
        // from being triggered, but the test goes on.
        ASSERT_TRUE(action) << name;
        action->trigger();
    };
    trigger(window->surfaceWindow(), "Kopyala");
    trigger(window->surfaceWindow(), "Yapistir");
    ASSERT_EQ(doc.items().size(), 2);
    // A pasted copy lands 10 pixels right of and below its original at (145, 240), so it does not
    // hide it.
    EXPECT_EQ(doc.itemRect(doc.items()[1].id).topLeft(), QPoint(155, 250));
    trigger(window->surfaceWindow(), "Sil");
    EXPECT_EQ(doc.items().size(), 1);
    // With the selected item deleted the selection falls back to the page, so the property panel
    // still has something to show.
    EXPECT_EQ(doc.selectionKind(), plandeks::SelectionKind::Page);
    trigger(window.get(), "ToolButton3");
    EXPECT_EQ(doc.tool(), Tool::Data);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, onCanvas({300, 500}));
    // New items are appended, so the one just placed is the last. The tool button is used up by it
    // and the selecting one is checked again.
    EXPECT_EQ(doc.items().last().record.kind, ItemKind::DataField);
    EXPECT_TRUE(window->findChild<QAction*>("ToolButton1")->isChecked());

    // The bottom margin line follows a drag but stays 5 pixels inside the page.
    const int lineY = doc.marginLineRect(MarginLine::Bottom).top() + 1;
    QTest::mousePress(canvas, Qt::LeftButton, {}, onCanvas({400, lineY}));
    // 2000 lies well below the bottom of a 1123 pixel high A4 page, so the drag is sure to run
    // into the limit.
    QTest::mouseMove(canvas, onCanvas({400, 2000}));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, onCanvas({400, 2000}));
    EXPECT_EQ(doc.page().bottomMargin, 3);
}

TEST_F(PlandeksWindows, ThePropertyPanelEditsWhatIsSelected)
{
    auto window = start();
    TInspectorF* propertyPanel = window->propertyPanelWindow();
    LayoutDocument& doc = window->session().document();

    propertyPanel->openRow(rows::kLeft);
    auto* edit = propertyPanel->findChild<QLineEdit*>("Edit");
    ASSERT_TRUE(edit);
    // The Edit field is the panel's editor for typed values; opening another typed row uses the
    // same widget, so the pointer stays good for the rest of the test.
    EXPECT_EQ(propertyPanel->openedEditor(), edit);
    edit->selectAll();
    QTest::keyClicks(edit, "12.5");
    // The label follows each key typed, while the document takes the value only at Enter.
    EXPECT_EQ(propertyPanel->valueLabel(rows::kLeft)->text(), "12.5");
    QTest::keyClick(edit, Qt::Key_Return);
    // Margins are kept in whole pixels: 12.5 * 96 / 25.4 = 47.2 becomes 47. Turned back, 47 * 25.4
    // / 96 = 12.44, so the label reads 12,4 and not what was typed. A dot is taken on input
    // although the label shows a comma.
    EXPECT_EQ(doc.page().leftMargin, 47);
    EXPECT_EQ(propertyPanel->valueLabel(rows::kLeft)->text(), "12,4");

    QTest::keyClick(edit, Qt::Key_Down);
    EXPECT_EQ(propertyPanel->openedRow(), rows::kRightMargin);

    doc.createItem(1, ItemKind::FixedText, {0, 0});
    // The item was made on the document behind the panel's back, so the panel has to be told
    // before its rows fit the new selection.
    window->session().touch();
    // isVisibleTo() asks whether the row would show if the panel did, which works even while the
    // panel itself is not on screen.
    EXPECT_FALSE(propertyPanel->row(rows::kRightMargin)->isVisibleTo(propertyPanel));
    EXPECT_TRUE(propertyPanel->findChild<QComboBox*>("ComboBox1")->isEnabled());
    propertyPanel->openRow(rows::kWidth);
    edit->setText("geniş");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(m_presenter.last().text, "Hatalı değer girdiniz.");
    EXPECT_EQ(m_presenter.last().caption, "Bilgi");
    // A text that is no number is refused with a box, and the item keeps the width it was created
    // with.
    EXPECT_EQ(doc.items()[0].record.width, 100);

    propertyPanel->openRow(rows::kAlignment);
    auto* alignment = propertyPanel->findChild<QComboBox*>("ComboHizalama");
    alignment->setCurrentText("Ortaya");
    QTest::keyClick(alignment, Qt::Key_Return);
    EXPECT_EQ(doc.items()[0].record.alignment, 2);
}

TEST_F(PlandeksWindows, TheMergeDialogWritesAListTheMainProgramReads)
{
    using namespace platform::ui;
    QDir(m_dir.path()).mkdir("Design");
    const QString list = m_dir.filePath("Design/birlesik.brp");
    const QString first = saveSample("bir.rap");
    const QString third = saveSample("uc.rap");
    const struct {
        QStringList saveAs;
        bool written;
    } cases[] = {{{}, false}, {{list}, true}};
    for (const auto& c : cases) {
        MergeDialog dialog(m_dir.filePath("Design"), m_dir.path(), "VORTELAN - Rapor Dizayn - x.rap");
        // Slots 1 and 3 are filled and 2 and 4 left empty, to show what gaps do to the list.
        dialog.slot(1)->setText(first);
        dialog.slot(3)->setText(third);
        m_presenter.answerFiles(c.saveAs);
        // The function runs in place of the dialog's own event loop: it clicks Save and hands back
        // the result the dialog was closed with. The cast holds because the merge dialog is the
        // only modal one opened here.
        m_presenter.answerModal([](QDialog& d) {
            static_cast<MergeDialog&>(d).saveButton()->click();
            return d.result();
        });
        // The dialog ends with mrOk even when the file dialog was cancelled, so only the file on
        // disk tells the two cases apart.
        EXPECT_EQ(dialog.showModal(), mrOk);
        EXPECT_EQ(QFileInfo::exists(list), c.written);
        EXPECT_EQ(dialog.windowTitle(), "VORTELAN - Rapor Dizayn - x.rap");
    }
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One line for each of the four slots, empty ones included: first, blank, third, blank. That
    // is why two line ends follow each path.
    EXPECT_EQ(f.readAll(), (first + "\r\n\r\n" + third + "\r\n\r\n").toUtf8());
    EXPECT_TRUE(reportlayout::isMergedList(list));
    // Reading the list back drops the blank lines and keeps the slot order.
    EXPECT_EQ(reportlayout::mergedListLayouts(list, m_dir.path()), QStringList({first, third}));
}

TEST_F(PlandeksWindows, TheSurfaceShowsTheReport)
{
    auto window = start();
    LayoutDocument& doc = window->session().document();
    doc.switchBand(1, true);
    doc.switchBand(4, true);
    // The low byte is red and the high one blue, so 0x00F0E0D0 is drawn as red D0, green E0, blue
    // F0, the colour looked for at the end of the test.
    doc.band(4).colour = 0x00F0E0D0;
    const ItemId title = doc.createItem(2, ItemKind::FixedText, {200, 10});
    doc.renameItem(title, "Öğrenci Listesi");
    doc.item(title)->record.fontStyle = reportlayout::Bold;
    doc.createItem(5, ItemKind::DataField, {10, 10});
    doc.renameItem(doc.items().last().id, "ADI-Adı_1");
    doc.pressItem(title, false);
    window->session().touch();

    TRaporF* surface = window->surfaceWindow();
    surface->resize(900, 500);
    // grab() paints the whole canvas into a picture, including parts scrolled out of the 500 pixel
    // high window, which is why a point at y 900 can be checked.
    const QImage shot = surface->canvas()->grab().toImage();
    // Pictures for looking at are written only when PLANDEKS_SHOTS names a folder; the checks
    // below use the picture already taken.
    if (const QByteArray dir = qgetenv("PLANDEKS_SHOTS"); !dir.isEmpty()) {
        shot.save(QDir(QString::fromLocal8Bit(dir)).filePath("surface.png"));
        window->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("main.png"));
        window->propertyPanelWindow()->resize(260, 640);
        window->propertyPanelWindow()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath("propertyPanel.png"));
        MergeDialog merge(m_dir.path(), m_dir.path(), window->windowTitle());
        merge.adjustSize();
        merge.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("merge.png"));
        doc.selectPage();
        window->session().touch();
        window->propertyPanelWindow()->grab().save(
            QDir(QString::fromLocal8Bit(dir)).filePath("propertyPanel_page.png"));
        // The item is selected again after the page picture, so the document ends up the same
        // whether or not pictures were asked for.
        doc.pressItem(title, false);
        window->session().touch();
    }
    auto pixel = [&](QPoint onPage) { return shot.pixelColor(onCanvas(onPage)); };
    const QRect titleRect = doc.itemRect(title);
    // One pixel inside the border, at the top right, above and after the text.
    EXPECT_EQ(pixel({titleRect.right() - 2, titleRect.top() + 1}), QColor(0, 255, 0)) << "selected: lime";
    const QRect field = doc.itemRect(doc.items().last().id);
    EXPECT_EQ(pixel({field.right() - 2, field.top() + 1}), QColor(Qt::white)) << "own colour";
    EXPECT_EQ(pixel(doc.bandRect(4).center() + QPoint(150, 0)), QColor(0xD0, 0xE0, 0xF0));
    // A point with no band or item over it, so the page's own white has to show.
    EXPECT_EQ(pixel({600, 900}), QColor(Qt::white));
}

// The rulers count millimetres from the page's left and top edges at 96 dots
// per inch: a centimetre tick n mm from the edge stands n * 96 / 25.4 pixels in.
TEST_F(PlandeksWindows, TheRulersMeasureFromThePagesEdges)
{
    auto window = start();
    TRaporF* surface = window->surfaceWindow();
    surface->resize(900, 600);
    const QImage shot = surface->canvas()->grab().toImage();
    const int tickRow = SurfaceCanvas::kRulerThickness - 3; // inside a long tick, below its number
    const struct {
        int millimetres;
        int pixels; // from the page's edge
    } ticks[] = {{0, 0}, {10, 38}, {50, 189}, {100, 378}};
    // The expected pixels are rounded: 10 mm gives 37.8 and so 38, 50 mm gives 188.98 and so 189,
    // 100 mm gives 377.95 and so 378.
    for (const auto& t : ticks) {
        const QPoint across = onCanvas({t.pixels, 0});
        EXPECT_EQ(shot.pixelColor(across.x(), tickRow), QColor(Qt::black)) << t.millimetres << " mm across";
        // The pixel just before the tick must not be black, so a tick drawn one pixel early or too
        // thick fails as well.
        EXPECT_NE(shot.pixelColor(across.x() - 1, tickRow), QColor(Qt::black))
            << t.millimetres << " mm across";
        // For the ruler down the side the roles swap: tickRow now serves as the x position and the
        // distance runs along y.
        const QPoint down = onCanvas({0, t.pixels});
        EXPECT_EQ(shot.pixelColor(tickRow, down.y()), QColor(Qt::black)) << t.millimetres << " mm down";
        EXPECT_NE(shot.pixelColor(tickRow, down.y() - 1), QColor(Qt::black)) << t.millimetres << " mm down";
    }
}

namespace {

// These texts are compared whole with the boxes shown. The limit of 5000 mm is 5000 * 96 / 25.4,
// about 18898 pixels.
const QString kSizeLimit = QStringLiteral("Sayfa ve nesne ölçüleri en fazla 5000 mm olabilir.");
const QString kNegativeSize =
    QStringLiteral("Genişlik ve yükseklik eksi olamaz; sayfanın eni ve boyu sıfırdan büyük olmalıdır.");
const QString kSaveQuestion = QStringLiteral("Yapılan değişiklikler kaydedilsin mi?");

// Restores DADO_ROOT as it was when the object goes.
class ScopedRootVariable {
  public:
    explicit ScopedRootVariable(const QString& value)
        : m_old(qgetenv("DADO_ROOT")), m_had(qEnvironmentVariableIsSet("DADO_ROOT"))
    {
        // An empty value removes the variable instead of setting it to nothing, so a test can have
        // it truly absent.
        if (value.isEmpty())
            qunsetenv("DADO_ROOT");
        else
            qputenv("DADO_ROOT", QFile::encodeName(value));
    }
    ~ScopedRootVariable()
    {
        if (m_had)
            qputenv("DADO_ROOT", m_old);
        else
            qunsetenv("DADO_ROOT");
    }

  private:
    QByteArray m_old;
    // qgetenv() gives an empty array both for a variable set to nothing and for one not set, so
    // this flag is needed to put the right state back.
    bool m_had;
};

} // namespace

TEST_F(PlandeksWindows, SizesBeyondFiveMetresAreRefusedInFilesAndInTheInspector)
{
    // Still fits a 32-bit int, whose largest value is 2,147,483,647, but doubling it does not.
    // Arithmetic on such a size would overflow, so it has to be refused beforehand.
    constexpr int kHuge = 2'000'000'000;
    const struct {
        // Also the name of the file written, and its prefix decides the message expected: a name
        // starting with "eksi" stands for a negative size.
        const char* name;
        std::function<void(LayoutDocument&)> damage;
    } files[] = {
        {"sayfa-genislik", [](LayoutDocument& d) { d.page().width = kHuge; }},
        {"sayfa-yukseklik", [](LayoutDocument& d) { d.page().height = kHuge; }},
        {"bant", [](LayoutDocument& d) { d.band(4).height = kHuge; }},
        {"nesne-genislik", [](LayoutDocument& d) { d.item(d.items()[0].id)->record.width = kHuge; }},
        {"nesne-yukseklik", [](LayoutDocument& d) { d.item(d.items()[0].id)->record.height = kHuge; }},
        // Below nothing the surface came up empty without a word.
        {"eksi-sayfa", [](LayoutDocument& d) { d.page().height = -1123; }},
        {"eksi-nesne", [](LayoutDocument& d) { d.item(d.items()[0].id)->record.width = -100; }},
    };
    auto window = start();
    window->session().document().createItem(1, ItemKind::FixedText, {5, 5});
    window->session().document().setChanged(false);
    const reportlayout::ReportLayout before = window->session().document().toLayout();
    for (const auto& f : files) {
        LayoutDocument damaged;
        // Band 4 is switched on so that its height counts, and the item made next is the
        // items()[0] that the item cases damage.
        damaged.switchBand(4, true);
        damaged.createItem(1, ItemKind::DataField, {10, 10});
        f.damage(damaged);
        const QString path = m_dir.filePath(QString::fromLatin1(f.name) + ".rap");
        // Saving writes the bad sizes without complaint; the refusal under test happens when the
        // file is opened.
        ASSERT_TRUE(saveDocument(damaged, path));
        m_presenter.answerFiles({path});
        window->openReport();
        const bool negative = QByteArray(f.name).startsWith("eksi");
        EXPECT_EQ(m_presenter.last().text, negative ? "Dosyadaki ölçüler geçersiz.\r\n" + kNegativeSize
                                                    : "Dosyadaki ölçüler çok büyük.\r\n" + kSizeLimit)
            << f.name;
        EXPECT_EQ(window->session().document().toLayout(), before) << f.name;
        EXPECT_TRUE(window->currentFile().isEmpty()) << f.name;
    }

    // Typed in the inspector, for the page and for an item.
    TInspectorF* inspector = window->propertyPanelWindow();
    auto* edit = inspector->findChild<QLineEdit*>("Edit");
    ASSERT_TRUE(edit);
    // The same two entries are tried first with the page selected and then with the item, as the
    // width row serves both.
    for (bool item : {false, true}) {
        LayoutDocument& doc = window->session().document();
        if (item)
            doc.pressItem(doc.items()[0].id, false);
        else
            doc.selectPage();
        window->session().touch();
        // 1e8 is a valid number, 100 million millimetres, so it has to be refused for its size and
        // not as a typing error. Minus 100 gets the other message.
        for (const auto& [typed, told] : {std::pair{"1e8", kSizeLimit}, std::pair{"-100", kNegativeSize}}) {
            inspector->openRow(rows::kWidth);
            edit->clear();
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
            EXPECT_EQ(m_presenter.last().text, told) << typed;
            EXPECT_EQ(m_presenter.last().caption, "Bilgi");
            // The layout does not include the selection, so it can be compared with the state
            // taken before the page or item was selected.
            EXPECT_EQ(doc.toLayout(), before) << typed;
        }
    }

    // A picture the page would take the size of.
    const QString tall = m_dir.filePath("uzun.png");
    // 19,000 pixels are 5027 mm at 96 dots per inch, just past the limit, while a width of 10
    // keeps the picture small in memory.
    ASSERT_TRUE(QImage(10, 19'000, QImage::Format_RGB32).save(tall));
    m_presenter.answerFiles({tall});
    window->chooseBackgroundPicture();
    EXPECT_EQ(m_presenter.last().text, "Resim çok büyük.\r\n" + kSizeLimit);
    EXPECT_EQ(window->session().document().toLayout(), before);
}

TEST_F(PlandeksWindows, TheInspectorStaysAboveTheDesignersOwnWindowsOnly)
{
    auto window = start();
    TInspectorF* inspector = window->propertyPanelWindow();
    // A tool window stays above its parent only, whereas the stay-on-top hint would also put it
    // over other programs. The parent checked below is therefore part of the same rule.
    EXPECT_EQ(inspector->windowType(), Qt::Tool);
    EXPECT_FALSE(inspector->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(inspector->parentWidget(), window.get());
}

TEST_F(PlandeksWindows, TheMergeDialogsBrowseButtonsOfferLayouts)
{
    const QString layout = saveSample("aylik.rap");
    MergeDialog dialog(m_dir.path(), m_dir.path(), "VORTELAN - Rapor Dizayn");
    const QList<QToolButton*> buttons = dialog.findChildren<QToolButton*>();
    // The count is asserted because the loop indexes the list; button number - 1 belongs to slot
    // number, so the order in which the buttons were made matters.
    ASSERT_EQ(buttons.size(), 4);
    for (int number = 1; number <= 4; ++number) {
        m_presenter.answerFiles({layout});
        buttons[number - 1]->click();
        // For a file dialog the presenter keeps the name filter as the text of the entry shown.
        const QString filter = m_presenter.last().text;
        EXPECT_TRUE(filter.startsWith("Rapor Dosyası (*.rap)")) << filter.toStdString();
        EXPECT_TRUE(filter.contains("*.brp") && filter.contains("*.orb")) << filter.toStdString();
        EXPECT_EQ(dialog.slot(number)->text(), layout);
    }
}

TEST_F(PlandeksWindows, TheReportFolderIsTheInstallationsAsTheMainProgramFindsIt)
{
    const QString fromOption = m_dir.filePath("secenek");
    const QString fromVariable = m_dir.filePath("degisken");
    const QString sample = saveSample("ornek.rap");
    const struct {
        QStringList arguments;
        QString variable;
        QString reports;
        QString startFile;
    } cases[] = {
        {{"--root", fromOption}, fromVariable, fromOption + "/Raporlar", {}},
        {{"--root", fromOption, sample}, {}, fromOption + "/Raporlar", sample},
        {{}, fromVariable, fromVariable + "/Raporlar", {}},
        {{}, {}, m_dir.path() + "/Raporlar", {}}, // the program's folder
    };
    for (const auto& c : cases) {
        // Set before the window is made, since the root is looked up as the program starts.
        // Declared first, it also outlives the window and is put back at the end of the round.
        ScopedRootVariable variable(c.variable);
        auto window = start(c.arguments);
        // The option and its value must not be taken for a file: in the second case only the
        // argument after them is opened.
        EXPECT_EQ(window->currentFile(), c.startFile);
        m_presenter.answerFiles({});
        window->saveReportAs();
        // The --root option wins over DADO_ROOT, and that over the program's own folder. The
        // dialog is cancelled, as only the folder it starts in is of interest.
        EXPECT_EQ(m_presenter.folders.last(), c.reports);
        EXPECT_TRUE(QFileInfo(c.reports).isDir()) << "a missing folder would be taken for the file's name";
        // Removed so that the merge dialog has to make the folder again by itself, and so that the
        // second case, which shares its root with the first, starts without it.
        QDir(c.reports).removeRecursively();

        // The merged list is saved beside the reports, in "Design"; its slots
        // browse among the reports.
        m_presenter.answerModal([](QDialog& d) {
            // Opens the file dialog of the first slot, then the one for saving, which fixes the
            // order of the last two folders noted.
            QTest::mouseClick(d.findChildren<QToolButton*>().first(), Qt::LeftButton);
            static_cast<MergeDialog&>(d).saveButton()->click();
            return d.result();
        });
        window->mergeReports();
        const QString design = QFileInfo(c.reports).path() + "/Design";
        ASSERT_GE(m_presenter.folders.size(), 2);
        // The last folder is that of the save dialog and the one before it that of the slot's
        // browse button. Counting from the end skips the folders of earlier rounds.
        EXPECT_EQ(m_presenter.folders[m_presenter.folders.size() - 2], c.reports);
        EXPECT_EQ(m_presenter.folders.last(), design);
        QDir(c.reports).removeRecursively();
        EXPECT_TRUE(QFileInfo(design).isDir());
        QDir(design).removeRecursively();
    }
}

TEST_F(PlandeksWindows, UnderscoresShowInLowItems)
{
    auto window = start();
    LayoutDocument& doc = window->session().document();
    TRaporF* surface = window->surfaceWindow();
    surface->resize(900, 500);
    for (int points : {8, 10, 12, 14, 16}) {
        doc.resetKeepingSettings();
        const ItemId id = doc.createItem(1, ItemKind::FixedText, {20, 20});
        doc.renameItem(id, "____");
        doc.item(id)->record.fontSize = points;
        // A selected item is filled in lime, so the selection is dropped to have the caption drawn
        // on the item's ordinary ground.
        doc.clearSelection();
        window->session().touch();
        // The item stays 17 pixels high at each font size, although 16 points are already 21
        // pixels at 96 dots per inch. The underscore, at the foot of the letters, is the first
        // thing a tight clip would cut off.
        ASSERT_EQ(doc.itemRect(id).height(), 17);
        const QImage shot = surface->canvas()->grab().toImage();
        // The caption shows down to the font's descent below the item, as it
        // prints; anything there darker than the item's grey border is the caption.
        const QRect inside = doc.itemRect(id).adjusted(1, 1, -1, 8).translated(SurfaceCanvas::kPageOrigin);
        int inked = 0;
        // Both ends are included because QRect's right() and bottom() are the last pixels inside
        // it. The comparison adds 1 for each dark pixel.
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                inked += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(inked, 0) << points << " pt";
    }
}

TEST_F(PlandeksWindows, ACaptionTooLongForItsItemIsGivenWholeUnderThePointer)
{
    auto window = start();
    LayoutDocument& doc = window->session().document();
    SurfaceCanvas* canvas = window->surfaceWindow()->canvas();
    window->surfaceWindow()->resize(900, 500);
    window->surfaceWindow()->show();
    const QString longCaption = "Öğrencinin velisinin cep telefonu numarası";
    const struct {
        QString caption;
        bool wrap;
        QString hint;
    } cases[] = {
        {"Metin_1", false, {}},
        {longCaption, false, longCaption},
        {longCaption, true, longCaption}, // two lines do not hold it in 17 pixels either
    };
    for (const auto& c : cases) {
        doc.resetKeepingSettings();
        const ItemId id = doc.createItem(1, ItemKind::FixedText, {20, 20});
        doc.renameItem(id, c.caption);
        doc.item(id)->record.wordWrap = c.wrap;
        window->session().touch();
        const QPoint at = onCanvas(doc.itemRect(id).center());
        // The help event is made by hand, so the test does not wait for the hover delay. It
        // carries the point twice, on the canvas and on the screen.
        QHelpEvent hover(QEvent::ToolTip, at, canvas->mapToGlobal(at));
        QApplication::sendEvent(canvas, &hover);
        // A widget that gives no hint leaves the event ignored.
        EXPECT_EQ(hover.isAccepted(), !c.hint.isEmpty()) << c.caption.toStdString();
        if (!c.hint.isEmpty()) {
            EXPECT_EQ(QToolTip::text(), c.hint);
        }
    }
    // Off the items there is no hint.
    const QPoint off = onCanvas({600, 900});
    QHelpEvent hover(QEvent::ToolTip, off, canvas->mapToGlobal(off));
    QApplication::sendEvent(canvas, &hover);
    EXPECT_FALSE(hover.isAccepted());
    // The hint belongs to the application and not to the window, so it is taken down before the
    // next test.
    QToolTip::hideText();
}

TEST_F(PlandeksWindows, OnlyAModifiedLayoutAsksToBeSaved)
{
    const QString path = saveSample("degismeyen.rap");
    using Action = std::function<void(TRaporDizaynF&)>;
    auto click = [](TRaporDizaynF& w, QPoint onPage) {
        QTest::mouseClick(w.surfaceWindow()->canvas(), Qt::LeftButton, {}, onCanvas(onPage));
    };
    // Types into a row's editor as a user would; without Enter the text stays in the editor and
    // does not reach the document.
    auto typeInInspector = [](TRaporDizaynF& w, int row, const QString& text, bool enter) {
        w.propertyPanelWindow()->openRow(row);
        auto* edit = w.propertyPanelWindow()->findChild<QLineEdit*>("Edit");
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter)
            QTest::keyClick(edit, Qt::Key_Return);
    };
    const struct {
        const char* what;
        Action action;
        // Applying an equal value must not count as a change. The margin of 38 pixels is 10.05 mm
        // and shows as 10,1; typed back, 10.1 * 96 / 25.4 = 38.2 gives 38 pixels again. A margin
        // of 25 mm gives 94 pixels and does count.
        bool asks;
    } cases[] = {
        {"nothing", [](TRaporDizaynF&) {}, false},
        {"a click on the page",
         [&](TRaporDizaynF& w) {
             click(w, {600, 900});
         },
         false},
        {"a click on an item",
         [&](TRaporDizaynF& w) {
             click(w, {110, 305});
         },
         false},
        {"a click on a band",
         [&](TRaporDizaynF& w) { click(w, w.session().document().bandRect(2).topLeft() + QPoint(300, 20)); },
         false},
        {"a margin line pressed and let go",
         [&](TRaporDizaynF& w) {
             // Pressed and released on one spot: the line is taken hold of but not moved, so the
             // margin keeps its value.
             click(w, {400, w.session().document().marginLineRect(MarginLine::Bottom).top() + 1});
         },
         false},
        {"an item chosen in the inspector's list",
         [](TRaporDizaynF& w) {
             auto* list = w.propertyPanelWindow()->findChild<QComboBox*>("ComboBox1");
             w.session().document().pressItem(w.session().document().items()[0].id, false);
             w.session().touch();
             // Emitting the signal runs what a user's choice in the list would, without opening
             // the list.
             list->activated(1);
         },
         false},
        {"a value typed but not applied",
         [&](TRaporDizaynF& w) { typeInInspector(w, rows::kLeft, "25", false); }, false},
        {"the same value applied", [&](TRaporDizaynF& w) { typeInInspector(w, rows::kLeft, "10,1", true); },
         false},
        {"a new value applied", [&](TRaporDizaynF& w) { typeInInspector(w, rows::kLeft, "25", true); }, true},
        {"an item moved",
         [&](TRaporDizaynF& w) {
             // The click selects the item, and only then does the arrow key have something to
             // move.
             click(w, {110, 305});
             QTest::keyClick(w.surfaceWindow()->canvas(), Qt::Key_Right);
         },
         true},
    };
    for (const auto& c : cases) {
        auto window = start({path});
        ASSERT_EQ(window->session().document().items().size(), 2);
        // Boxes shown while the window started are dropped, so only those caused by the action and
        // by closing are searched.
        m_presenter.clear();
        c.action(*window);
        // Queued in the rounds that expect no question too: if one came up, closing would still go
        // through and the comparison below would report it.
        m_presenter.answerMessage(platform::ui::mrNo);
        EXPECT_TRUE(closes(*window)) << c.what;
        const QList<ScriptedDialogPresenter::Shown> boxes = m_presenter.shown(Kind::Message);
        const bool asked =
            std::any_of(boxes.begin(), boxes.end(), [](const auto& b) { return b.text == kSaveQuestion; });
        EXPECT_EQ(asked, c.asks) << c.what;
        // Throws away the answer left over when nothing was asked, which would otherwise be given
        // to a box in the next round.
        m_presenter.clear();
    }
}

TEST_F(PlandeksWindows, ALandscapeLayoutShowsTheSheetTheMainProgramPrints)
{
    // The register as shipped: landscape, its columns reaching 260 mm across.
    const QString shipped = m_dir.filePath("KUTUK.RAP");
    // A copy in the temporary folder is opened, so the test cannot alter the shipped layout. The
    // folder's path is a string literal set by the build, joined to the file name at compile time.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLANDEKS_SHIPPED_LAYOUTS "/KUTUK.RAP"), shipped));
    auto window = start({shipped});
    ASSERT_EQ(window->currentFile(), shipped);
    TInspectorF* inspector = window->propertyPanelWindow();
    LayoutDocument& doc = window->session().document();
    // Reads the sheet as the user sees it, from the labels, each time it is called, so it can be
    // compared again after every turn.
    auto sheet = [&] {
        return inspector->valueLabel(rows::kOrientation)->text() + " " +
               inspector->valueLabel(rows::kWidth)->text() + " x " + inspector->valueLabel(rows::kHeight)->text();
    };
    EXPECT_EQ(sheet(), "Yatay 297,0 x 210,0");
    // Kept to show later that turning the sheet upright and back puts the right margin line where
    // it was.
    const int rightEdge = doc.marginLineRect(MarginLine::Right).left();
    ASSERT_FALSE(doc.items().isEmpty());
    for (const plandeks::Item& item : doc.items())
        EXPECT_LT(doc.itemRect(item.id).right(), doc.page().width - doc.page().rightMargin)
            << item.record.caption.toStdString();
    // The canvas has to be at least as wide as the landscape page, or its right side could not be
    // reached by scrolling.
    EXPECT_GE(window->surfaceWindow()->canvas()->width(), doc.page().width);
    EXPECT_FALSE(doc.changed()) << "showing the printed sheet is no change of the user's";

    // Turned upright through the inspector's list, then landscape again.
    auto choose = [&](const QString& orientation) {
        inspector->openRow(rows::kOrientation);
        auto* combo = inspector->findChild<QComboBox*>("ComboKagit");
        ASSERT_TRUE(combo);
        // The list is opened first because its entries have a place to click only once it is laid
        // out. The click goes to the viewport, the part of an item view that receives the mouse.
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(combo->findText(orientation), 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    };
    choose("Dikey");
    EXPECT_EQ(sheet(), "Dikey 210,0 x 297,0");
    choose("Yatay");
    EXPECT_EQ(sheet(), "Yatay 297,0 x 210,0");
    EXPECT_EQ(doc.marginLineRect(MarginLine::Right).left(), rightEdge);

    // A new report reads A4 in whole millimetres.
    choose("Dikey");
    window->newReport();
    // A4 is 794 by 1123 whole pixels at 96 dots per inch, and turning those straight back would
    // read 210,1 x 297,1. The labels therefore must not come from a plain conversion of the pixel
    // size.
    EXPECT_EQ(sheet(), "Dikey 210,0 x 297,0");
}
