/*
 * Drives the report designer form from outside, through its actions, mouse and key events and
 * document, and checks the document, the dialogs asked for and the files written. The fixture puts
 * a scripted presenter in place of real dialogs and a recording engine in place of the report
 * engine, so a test queues its answers before the call that asks for them. Tests reach the form
 * through open(), which makes and shows a new one, and TearDown closes the last one unasked.
 * Components are addressed by paths of indexes: page, then band, then item.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QScreen>
#include <QMouseEvent>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/DizaynSahnesi.h"
#include "kurs/reports/designer/TDizaynAnaF.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::reports::ComponentClass;
using kurs::reports::TVnRapor;
using kurs::reports::designPages;
using kurs::reports::isTextDesign;
using kurs::reports::designer::BilesenYolu;
using kurs::reports::designer::DizaynBelgesi;
using kurs::reports::designer::TDizaynAnaF;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Keeps the jobs and design files it is handed and renders nothing, so a test can check what the
// form asked for. Image sizes come back as an invalid QSize.
struct RecordingEngine : kurs::reports::ReportEngine {
    QList<kurs::reports::ReportJob> runs;
    QStringList designed;
    void run(TVnRapor&, const kurs::reports::ReportJob& job) override { runs << job; }
    QSize dbImageSize(TVnRapor&, const QString&) override { return {}; }
    void design(TVnRapor&, const QString& file) override { designed << file; }
};

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray dosyaIcerigi(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes scene points and turns them into viewport positions, where the view gets its mouse events.
// sendEvent delivers at once, so the stage has handled the whole drag on return. The distance is
// covered by a single move event, with no steps between.
void drag(kurs::reports::designer::DizaynSahnesi* stage, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QWidget* vp = stage->viewport();
    const QPoint a = stage->mapFromScene(from), b = stage->mapFromScene(to);
    QMouseEvent press(QEvent::MouseButtonPress, a, vp->mapToGlobal(a), Qt::LeftButton, Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &press);
    // As Qt reports a real drag, a move has no button that caused it, while the left one is listed
    // as held. The release below is the reverse: the left button caused it and none is held any
    // more.
    QMouseEvent move(QEvent::MouseMove, b, vp->mapToGlobal(b), Qt::NoButton, Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, b, vp->mapToGlobal(b), Qt::LeftButton, Qt::NoButton, mods);
    QApplication::sendEvent(vp, &release);
}

// Member order matters: members are destroyed from the last to the first, so the form goes before
// the engine and presenter it may call, and each scoped registration ends before the object it
// refers to.
struct TDizaynAnaFTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    RecordingEngine engine;
    kurs::reports::ScopedReportEngine scopedEngine{engine};
    std::unique_ptr<TDizaynAnaF> form;

    void SetUp() override { platform::ui::testing::testApplication(); }
    void TearDown() override
    {
        // A test that never calls open() has no form.
        if (form) {
            // A changed design would make close() ask whether to save, with no answer queued for
            // it.
            form->belge().setDegisti(false);
            form->close();
        }
    }
    // A second call in the same test destroys the earlier form once the new one is made, so
    // references from the earlier call must not be used afterwards. The path is set before the
    // form is shown.
    TDizaynAnaF& open(const QString& path = {})
    {
        form = std::make_unique<TDizaynAnaF>();
        form->setDosyaYolu(path);
        form->resize(1200, 800);
        form->show();
        return *form;
    }
    // The detail band of the default page, where the first item goes.
    QPoint inDetail(QPoint local) const { return form->sahne()->sahneYeri({0, 0}).topLeft() + local; }
};

} // namespace

TEST_F(TDizaynAnaFTest, WithoutAPathTheDefaultPageAndSavingAsksForAName)
{
    TDizaynAnaF& f = open();
    EXPECT_EQ(f.sekmeler()->count(), 1);
    EXPECT_EQ(f.sekmeler()->tabText(0), QStringLiteral("Report1"));
    EXPECT_EQ(f.bilesenListesi()->itemText(0), QStringLiteral("Report1")) << "the page first";
    const QString target = dir.filePath("yeni.arp");
    // Queued first, because kaydet() asks for the name while it runs and the presenter replies
    // from its script.
    presenter.answerFiles({target});
    EXPECT_TRUE(f.kaydet());
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Files), 1);
    EXPECT_EQ(f.durumMetni(), target);
    // Reading the file back shows that a whole design was written, not just that a file was made.
    EXPECT_EQ(designPages(kurs::reports::readDesignFile(target)).size(), 1u);
}

// A path given on opening is enough for saving, even with no file there yet: the file question is
// not asked, and the path appears as the status text once the file is written.
TEST_F(TDizaynAnaFTest, APathThatDoesNotExistIsWrittenWithoutADialog)
{
    const QString target = dir.filePath("Makbuz.arp");
    TDizaynAnaF& f = open(target);
    EXPECT_TRUE(f.durumMetni().isEmpty()) << "not shown before it exists";
    EXPECT_TRUE(f.kaydet());
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Files), 0);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(f.durumMetni(), target);
}

TEST_F(TDizaynAnaFTest, TheEmptyTextDesignPathStartsATextDesign)
{
    // This bare name works as a request for a new text design, not as a file to open: the document
    // ends up with no path, so the name is not kept as a place to save to.
    TDizaynAnaF& f = open(QStringLiteral("bosdm.arp"));
    EXPECT_TRUE(isTextDesign(f.belge().tasarim()));
    EXPECT_TRUE(f.belge().yol().isEmpty());
    // A text design: no alignment tool bar, only the text toolbox buttons.
    EXPECT_TRUE(f.hizalamaCubugu()->isHidden());
    EXPECT_FALSE(f.eylem("Metin ekle")->isEnabled());
    EXPECT_FALSE(f.eylem("Barkod ekle")->isEnabled());
    EXPECT_TRUE(f.eylem("Metin: Data alani veya metin ekle")->isEnabled());
    EXPECT_TRUE(f.eylem("Metin: Toplam Deger Alani Ekle")->isEnabled());
    EXPECT_TRUE(f.eylem("Secme modu")->isEnabled());
    EXPECT_FALSE(f.eylem("Cetvel goster")->isEnabled());
}

// Deleting depends on the tab shown: on the first tab sayfaSil() returns without a question, on a
// later one it asks, and Yes alone removes the page.
TEST_F(TDizaynAnaFTest, PagesRebuildTheTabsAndMarkTheDesignChanged)
{
    TDizaynAnaF& f = open();
    f.yeniSayfa();
    EXPECT_EQ(f.sekmeler()->count(), 2);
    EXPECT_EQ(f.sekmeler()->tabText(1), QStringLiteral("Report2"));
    EXPECT_EQ(f.sekmeler()->currentIndex(), 1);
    EXPECT_TRUE(f.belge().degisti());

    // Cleared so that the last check of this test speaks for the deletion and not for the page
    // added above.
    f.belge().setDegisti(false);
    f.sekmeyiGoster(0);
    f.sayfaSil();
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0) << "the first tab is never deleted";
    f.sekmeyiGoster(1);
    presenter.answerMessage(platform::ui::mrNo);
    f.sayfaSil();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Bu sayfayi silmek istediginizden emin misiniz?"));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Soru"));
    EXPECT_EQ(f.sekmeler()->count(), 2);
    presenter.answerMessage(platform::ui::mrYes);
    f.sayfaSil();
    EXPECT_EQ(f.sekmeler()->count(), 1);
    // With the second page gone, the first tab becomes the current one.
    EXPECT_EQ(f.sekmeler()->currentIndex(), 0);
    EXPECT_TRUE(f.belge().degisti());
}

TEST_F(TDizaynAnaFTest, ClosingAChangedDesignAsksAndCancelKeepsItOpen)
{
    TDizaynAnaF& f = open(dir.filePath("a.arp"));
    f.yeniSayfa();
    presenter.answerMessage(platform::ui::mrCancel);
    f.close();
    // The form can still be asked after close() because the fixture owns it and closing does not
    // delete it.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(presenter.last().text, QStringLiteral("Degisiklikler kaydedilsin mi?"));
    // The form was opened with a path, so Yes saves there with no file question. The two pages
    // read back are the default one and the one added.
    presenter.answerMessage(platform::ui::mrYes);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(designPages(kurs::reports::readDesignFile(dir.filePath("a.arp"))).size(), 2u) << "Yes saved it";
}

TEST_F(TDizaynAnaFTest, CancellingTheQuestionOfANewInvoiceKeepsTheDesign)
{
    TDizaynAnaF& f = open();
    f.yeniSayfa();
    // A copy, to be compared with the document after the cancelled command.
    const kurs::reports::Design before = f.belge().tasarim();
    presenter.answerMessage(platform::ui::mrCancel);
    f.yeniFatura();
    EXPECT_EQ(f.belge().tasarim(), before);
    // No discards the changed design, so this time the command goes on and an invoice takes its
    // place.
    presenter.answerMessage(platform::ui::mrNo);
    f.yeniTextFatura();
    EXPECT_TRUE(f.belge().fatura());
    // The action is looked up by its text with the mnemonic ampersand included.
    EXPECT_TRUE(f.eylem("Ye&ni Sayfa")->isVisible() == false) << "no new page in an invoice";
}

TEST_F(TDizaynAnaFTest, AFileThatCannotBeReadLeavesTheOpenDesign)
{
    TDizaynAnaF& f = open();
    f.yeniSayfa();
    const QString broken = dir.filePath("bozuk.arp");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first 30 bytes of a valid design: the file begins as it should and then breaks off, so
    // reading fails part way.
    file.write(kurs::reports::writeDesign(kurs::reports::newDesign(kurs::reports::DesignKind::Graphic)).left(30));
    // Closing writes out the buffered bytes before the designer opens the file.
    file.close();
    // The added page makes the design changed, so the save question comes before the file
    // question.
    presenter.answerMessage(platform::ui::mrNo); // the save question
    presenter.answerFiles({broken});
    f.dosyaAc();
    EXPECT_TRUE(presenter.last().text.startsWith(broken + QStringLiteral(" can not be read")));
    // Still the two pages from before, and the path of the failed file is not taken over.
    EXPECT_EQ(f.sekmeler()->count(), 2);
    EXPECT_TRUE(f.belge().yol().isEmpty());
}

// A path alone is not enough for a preview: until the file has been saved, a message is shown and
// the engine gets no job.
TEST_F(TDizaynAnaFTest, PreviewNeedsASavedDesignThenRunsTheEngine)
{
    TDizaynAnaF& f = open(dir.filePath("o.arp"));
    f.onizleme();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Oncelikle raporu kaydetmelisiniz."));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Bilgi"));
    EXPECT_TRUE(engine.runs.isEmpty());
    ASSERT_TRUE(f.kaydet());
    f.onizleme();
    ASSERT_EQ(engine.runs.size(), 1);
    EXPECT_EQ(engine.runs[0].designFile, dir.filePath("o.arp"));
    EXPECT_EQ(engine.runs[0].output, kurs::reports::ReportOutput::Preview);
}

// Follows one item through its life on the stage. Each expected rectangle builds on the one
// before, so the order of the steps matters.
TEST_F(TDizaynAnaFTest, TheStagePlacesMovesAndSizesItems)
{
    TDizaynAnaF& f = open();
    kurs::reports::designer::DizaynSahnesi* stage = f.sahne();
    QList<QList<kurs::reports::Component*>> told;
    QObject::connect(&f, &TDizaynAnaF::selectionChanged, [&](const QList<kurs::reports::Component*>& s) { told << s; });

    f.eylem("Metin ekle")->trigger();
    // The new item takes the dragged rectangle: 96 - 16 = 80 wide and 28 - 8 = 20 high.
    drag(stage, inDetail({16, 8}), inDetail({96, 28}));
    const BilesenYolu item{0, 0, 0};
    ASSERT_NE(f.belge().bilesen(item), nullptr);
    EXPECT_EQ(f.belge().yer(item), QRect(16, 8, 80, 20));
    EXPECT_TRUE(f.eylem("Secme modu")->isChecked()) << "back to the selection mode";
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.last().size(), 1);
    EXPECT_EQ(told.last().front(), f.belge().bilesen(item)) << "the seam hands the selected component";

    // A drag moves in 8-pixel steps: 13 pixels right become 16, 3 down become 0.
    f.belge().sec({item});
    // The press lands inside the item, which spans 16 to 96 across and 8 to 28 down, so it moves
    // the item instead of starting a rubber band. The left edge goes from 16 to 16 + 16 = 32 and
    // the top stays at 8.
    drag(stage, inDetail({40, 15}), inDetail({53, 18}));
    EXPECT_EQ(f.belge().yer(item), QRect(32, 8, 80, 20));

    // The bottom right handle sizes it.
    drag(stage, inDetail({32 + 80, 8 + 20}), inDetail({32 + 96, 8 + 20}));
    // The handle went 16 pixels right, so the width grows from 80 to 96 while the top left stays.
    EXPECT_EQ(f.belge().yer(item), QRect(32, 8, 96, 20));

    // Keys: Ctrl+arrow moves 1 pixel, Ctrl+Shift 5, Shift sizes; Esc selects the band.
    stage->setFocus();
    QTest::keyClick(stage, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(stage, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(stage, Qt::Key_Left, Qt::ShiftModifier);
    // Left is 32 + 1 = 33, top is 8 + 5 = 13 and width is 96 - 1 = 95.
    EXPECT_EQ(f.belge().yer(item), QRect(33, 13, 95, 20));
    // Each Esc climbs one level: from the item to its band {0, 0}, then to the page {0}.
    QTest::keyClick(stage, Qt::Key_Escape);
    EXPECT_EQ(f.belge().secim(), (std::vector<BilesenYolu>{{0, 0}}));
    EXPECT_TRUE(f.isVisible()) << "Esc on the stage does not close the designer";
    QTest::keyClick(stage, Qt::Key_Escape);
    EXPECT_EQ(f.belge().secim(), (std::vector<BilesenYolu>{{0}}));
}

TEST_F(TDizaynAnaFTest, RubberBandSelectsAndTheListCountsThem)
{
    TDizaynAnaF& f = open();
    DizaynBelgesi& doc = f.belge();
    doc.ogeEkle({0, 0}, ComponentClass::QRLabel, QRect(10, 5, 40, 15));
    doc.ogeEkle({0, 0}, ComponentClass::QRLabel, QRect(100, 5, 40, 15));
    doc.ogeEkle({0, 0}, ComponentClass::QRLabel, QRect(300, 5, 40, 15));
    // The items went straight into the document and not through the form's commands, so the form
    // has to be told.
    f.inspectorChanged();
    // From the page's margin, over the first two items.
    const QPoint start = f.sahne()->sahneYeri({0}).topLeft() + QPoint(5, 5);
    // The drag ends at x = 120 in the band, inside the second item, which spans 100 to 140.
    // Touching an item is thus enough to select it, while the third, starting at 300, stays out.
    drag(f.sahne(), start, inDetail({120, 30}));
    EXPECT_EQ(doc.secim(), (std::vector<BilesenYolu>{{0, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(f.secimSayisi()->text(), QStringLiteral("2 adet nesne secili"));
    // With several items selected the count is shown and the list of components is hidden.
    EXPECT_TRUE(f.bilesenListesi()->isHidden());
}

TEST_F(TDizaynAnaFTest, TheClipboardCarriesDesignStreamBytes)
{
    TDizaynAnaF& f = open();
    DizaynBelgesi& doc = f.belge();
    const BilesenYolu a = doc.ogeEkle({0, 0}, ComponentClass::QRLabel, QRect(10, 5, 40, 15));
    // A name of its own, so that the pasted copy can be told from the original: the copy gets the
    // generated name QRLabel1 and not Baslik.
    doc.bilesen(a)->setName(QStringLiteral("Baslik"));
    doc.sec({a});
    f.kopyala();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(kurs::reports::designer::kBilesenMimeTuru));
    // TPF0 is the signature that opens a Delphi binary component stream.
    EXPECT_TRUE(data->data(kurs::reports::designer::kBilesenMimeTuru).startsWith("TPF0"));
    f.yapistir();
    EXPECT_EQ(doc.bilesen({0, 0, 1})->name(), QStringLiteral("QRLabel1"));
    EXPECT_EQ(f.bilesenListesi()->count(), 4) << "page, band and two items";
}

// Opening and saving without an edit must give the same bytes back, so whatever the reader takes
// in, the writer has to put out unchanged.
TEST_F(TDizaynAnaFTest, ShippedDesignsOpenedAndSavedInTheFormAreTheSameFiles)
{
    const QDir designs(QStringLiteral(KURS_DEFAULT_DESIGNS_DIR));
    for (const QString& name : designs.entryList(QDir::Files)) {
        // Works on copies in the temporary directory, which leaves the shipped designs as they
        // are.
        const QString copy = dir.filePath(name);
        ASSERT_TRUE(QFile::copy(designs.filePath(name), copy));
        TDizaynAnaF& f = open(copy);
        ASSERT_TRUE(f.kaydet()) << name.toStdString();
        EXPECT_EQ(dosyaIcerigi(copy), dosyaIcerigi(designs.filePath(name))) << name.toStdString();
        f.close();
    }
}

TEST_F(TDizaynAnaFTest, TheEngineOpensTheInstalledDesigner)
{
    QStringList opened;
    // The routine holds a reference to the local list, so it has to be taken out again before this
    // test ends.
    kurs::reports::setDesignerRoutine([&](TVnRapor&, const QString& file) { opened << file; });
    TVnRapor service;
    kurs::reports::TDizaynPreviewF().design(service, QStringLiteral("/x/Makbuz.arp"));
    kurs::reports::setDesignerRoutine({});
    // With the routine cleared, the same call must add nothing: the list keeps its single entry.
    kurs::reports::TDizaynPreviewF().design(service, QStringLiteral("/x/Makbuz.arp"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/x/Makbuz.arp")});
}

// On a 1400 x 900 screen every button of the command bar, the toolbox and the
// alignment bar is shown whole inside the window, none behind an overflow arrow.
TEST_F(TDizaynAnaFTest, EveryToolButtonFitsOnA1400PixelScreen)
{
    struct Case {
        const char* what;
        bool text;
    };
    for (const Case c : {Case{"graphic report", false}, Case{"text report", true}}) {
        TDizaynAnaF& f = open(c.text ? QStringLiteral("bosdm.arp") : QString());
        f.resize(1400, 900);
        // Lets the pending layout for the new size run before positions and widths are read.
        QApplication::processEvents();
        // Counted so that the test cannot pass by skipping buttons: at least 25 must be checked
        // for a text report and 38 for a graphic one.
        int buttons = 0;
        for (const QToolButton* b : f.findChildren<QToolButton*>()) {
            // A button without a default action, such as a tool bar's own overflow arrow, stands
            // for no command and is passed over.
            const QAction* a = b->defaultAction();
            // A hidden action or a bar the design kind hides (alignment in a text report).
            if (!a || !a->isVisible() || !b->parentWidget()->isVisible())
                continue;
            ++buttons;
            const QString name = c.what + QStringLiteral(": ") + a->text();
            // An action that went behind the overflow arrow stays visible itself while its button
            // is hidden, which is what this catches.
            EXPECT_TRUE(b->isVisible()) << name.toStdString();
            // The button's place in the form's coordinates, since its own position is relative to
            // its tool bar.
            const QRect inForm(b->mapTo(&f, QPoint(0, 0)), b->size());
            EXPECT_TRUE(f.rect().contains(inForm)) << name.toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width()) << "caption cut: " << name.toStdString();
        }
        // The commands, the toolbox and, for a graphic report, the ten alignment tools.
        EXPECT_GE(buttons, c.text ? 25 : 38) << c.what;
        f.close();
    }
}

// The designer takes the whole free screen even where nothing maximises it.
TEST_F(TDizaynAnaFTest, TheDesignerCoversTheFreeScreen)
{
    TDizaynAnaF& f = open();
    f.ekraniKapla();
    EXPECT_TRUE(f.windowState() & Qt::WindowMaximized);
    // The available geometry is the screen without the space the desktop keeps for itself, such as
    // a task bar.
    EXPECT_EQ(f.geometry(), f.screen()->availableGeometry());
}

// A picture of the designer on the receipt's design for a reviewer's eye.
TEST_F(TDizaynAnaFTest, PictureOfTheReceiptDesign)
{
    // Opens the shipped design itself, which is fine here because nothing is saved to it.
    const QDir designs(QStringLiteral(KURS_DEFAULT_DESIGNS_DIR));
    TDizaynAnaF& f = open(designs.filePath(QStringLiteral("Makbuz.arp")));
    f.resize(1400, 900);
    f.belge().sec({{0, 0, 0}, {0, 0, 1}});
    f.inspectorChanged();
    f.belge().setDegisti(false);
    QDir().mkpath(QStringLiteral(KURS_DESIGNER_PICTURE_DIR));
    const QImage picture = f.grab().toImage();
    // Checks that something was rendered; how it looks is left to the viewer.
    EXPECT_FALSE(picture.isNull());
    picture.save(QDir(QStringLiteral(KURS_DESIGNER_PICTURE_DIR)).filePath(QStringLiteral("dizayn_makbuz.png")));
}

TEST_F(TDizaynAnaFTest, TheComponentsListChoosesByNameAndAnEmptyNameChoosesNothing)
{
    TDizaynAnaF& f = open();
    DizaynBelgesi& doc = f.belge();
    doc.ogeEkle({0, 0}, ComponentClass::QRLabel, QRect(10, 5, 40, 15)); // unnamed
    const BilesenYolu named = doc.ogeEkle({0, 0}, ComponentClass::QRLabel, QRect(60, 5, 40, 15));
    doc.bilesen(named)->setName(QStringLiteral("Tarih"));
    f.inspectorChanged();
    ASSERT_EQ(f.bilesenListesi()->count(), 4);
    // Entries follow the tree: 0 is the page, 1 the band, 2 the unnamed item and 3 the named one.
    f.bilesenListesi()->setCurrentIndex(3);
    EXPECT_EQ(doc.secim(), (std::vector<BilesenYolu>{named}));
    // Choosing the empty entry must leave the earlier selection as it was.
    f.bilesenListesi()->setCurrentIndex(2);
    EXPECT_EQ(doc.secim(), (std::vector<BilesenYolu>{named})) << "the empty entry of the unnamed item";
}
