/*
 * Drives a TDizaynInspector widget over a small in-memory graphic design and checks both what the
 * widget shows and what it writes back to the design. The fixture puts three items in the first
 * band of the first page. Tests select items by pointer, move to a row found by its caption, then
 * type, press a key or call the button handler. Messages, modal dialogs and the font dialog go to
 * a scripted presenter, so an answer is queued before the action and what was told is read after
 * it.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/properties/DizaynOzellikPaneli.h"
#include "kurs/reports/designer/properties/PrintOptF.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::prototypeOf;
using Presenter = platform::ui::ScriptedDialogPresenter;

namespace {

// Member order carries the lifetimes. The application is built before the inspector widget, the
// design outlives the inspector that was given a pointer to it, and the presenter outlives the
// scope object that refers to it.
class DizaynOzellikPaneliTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The tests address these by position: item(0) is the label Baslik, item(1) the label
        // Tarih, item(2) the data text Alan1. The children are added here, before a test takes an
        // item's address, because growing the list may move its elements.
        Component& band = design.components.front().children().front();
        band.addChild(prototypeOf(ComponentClass::QRLabel)).setName(QStringLiteral("Baslik"));
        band.addChild(prototypeOf(ComponentClass::QRLabel)).setName(QStringLiteral("Tarih"));
        band.addChild(prototypeOf(ComponentClass::QRDBText)).setName(QStringLiteral("Alan1"));
        // The width of 260 is repeated in the editor geometry check, so the two numbers must
        // change together.
        inspector.resize(260, 600);
        inspector.setContext({&design, &design.components.front(), kurs::reports::DesignKind::Graphic}, false);
    }
    Component& item(int i) { return design.components.front().children().front().children()[size_t(i)]; }
    // Turns a caption into the one-based row number that SatirSec and currentRow use, while rows()
    // itself counts from zero. An unknown caption records a failure without stopping the test,
    // which then goes on with row 1.
    int rowNumber(const char* caption) const
    {
        for (int i = 0; i < inspector.rowCount(); ++i)
            if (inspector.rows()[size_t(i)].caption == QString::fromUtf8(caption))
                return i + 1;
        ADD_FAILURE() << "no row " << caption;
        return 1;
    }

    QApplication& app = platform::ui::testing::testApplication(); // before any widget
    Design design = kurs::reports::newDesign(kurs::reports::DesignKind::Graphic);
    kurs::reports::designer::TDizaynInspector inspector;
    Presenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
};

} // namespace

TEST_F(DizaynOzellikPaneliTest, AnEmptySelectionClearsTheInspector)
{
    // Something is selected first, so that the later checks prove a clearing and not just the
    // state of a fresh inspector.
    inspector.setSelection({&item(0)});
    ASSERT_GT(inspector.rowCount(), 0);
    ASSERT_TRUE(inspector.currentEditor());
    inspector.setSelection({});
    EXPECT_EQ(inspector.rowCount(), 0);
    EXPECT_FALSE(inspector.currentEditor());
    EXPECT_TRUE(inspector.TextEditor->isHidden() && inspector.BtnEdit->isHidden());
}

TEST_F(DizaynOzellikPaneliTest, EnterAppliesToEverySelectedItemAndLeavingTheRowDropsTheTyping)
{
    inspector.setSelection({&item(0), &item(1)});
    const int metin = rowNumber("Metin");
    inspector.SatirSec(metin);
    ASSERT_EQ(inspector.currentEditor(), inspector.TextEditor);
    // Rows are 20 pixels high and the value column starts at x = 102, so an editor on row 1 covers
    // x 102, y 0, width 158, height 20.
    EXPECT_EQ(inspector.TextEditor->geometry(), QRect(102, (metin - 1) * 20, 260 - 102, 20));

    inspector.TextEditor->setText(QStringLiteral("Yazılan"));
    // The arrow key moves on without Return. The typed text must be gone from both the editor's
    // future and the item, whose caption is still empty.
    QTest::keyClick(inspector.TextEditor, Qt::Key_Down);
    EXPECT_EQ(inspector.currentRow(), metin + 1);
    EXPECT_EQ(item(0).text("Caption"), QString());

    inspector.SatirSec(metin);
    inspector.TextEditor->setText(QStringLiteral("Makbuz"));
    int changes = 0;
    // Connected after the dropped typing, so the counter sees just the Return. It ends at 1 with
    // two items selected: the signal comes once for an edit, not once for an item.
    QObject::connect(&inspector, &kurs::reports::designer::TDizaynInspector::changed, [&] { ++changes; });
    QTest::keyClick(inspector.TextEditor, Qt::Key_Return);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(item(0).text("Caption"), QStringLiteral("Makbuz"));
    EXPECT_EQ(item(1).text("Caption"), QStringLiteral("Makbuz"));
}

TEST_F(DizaynOzellikPaneliTest, MouseSelectsTheRowUnderThePointer)
{
    inspector.setSelection({&item(0)});
    // At 20 pixels a row, y = 45 has two whole rows above it (0 to 39) and falls in the third. x =
    // 20 lies in the caption column, left of the editor.
    QTest::mouseClick(&inspector, Qt::LeftButton, {}, QPoint(20, 45));
    EXPECT_EQ(inspector.currentRow(), 3);
}

TEST_F(DizaynOzellikPaneliTest, ANameInUseIsRefusedWithItsMessage)
{
    inspector.setSelection({&item(1)});
    inspector.SatirSec(rowNumber("Nesne Adi"));
    inspector.TextEditor->setText(QStringLiteral("Baslik"));
    // Commits directly, without a key press. The name typed belongs to item(0), so item(1) must
    // keep its own.
    inspector.PropEditorChange();
    EXPECT_EQ(item(1).name(), QStringLiteral("Tarih"));
    ASSERT_EQ(presenter.count(Presenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Bu komponent ismi daha once verilmis"));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Bilgi"));
}

TEST_F(DizaynOzellikPaneliTest, TheFieldChooserWantsATableFirst)
{
    inspector.setSelection({&item(2)});
    inspector.SatirSec(rowNumber("Alan"));
    // item(2) has no hint lines yet and therefore no table. The handler must stop at the message,
    // which the modal count of 0 confirms.
    inspector.BtnEditBtnClick();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Once veri tablosunu seciniz."));
    EXPECT_EQ(presenter.count(Presenter::Kind::Modal), 0);
    EXPECT_EQ(item(2).hint(), QString());
}

TEST_F(DizaynOzellikPaneliTest, ThePrintOptionDialogWritesEverySelectedItemsLine)
{
    inspector.setSelection({&item(0), &item(1)});
    inspector.SatirSec(rowNumber("Yazdirma"));
    // Stays -1 if the scripted answer never runs, which the check for 4 below would show.
    int preset = -1;
    // Queued before the click because the dialog is answered while the click handler runs. The
    // cast to a reference throws if some other dialog is opened.
    presenter.answerModal([&](QDialog& d) {
        auto& dialog = dynamic_cast<kurs::reports::designer::TPrintOptF&>(d);
        preset = dialog.ItemIndex();
        dialog.setItemIndex(0);
        return int(platform::ui::mrOk);
    });
    inspector.BtnEditBtnClick();
    EXPECT_EQ(preset, 4) << "no line: every page";
    EXPECT_EQ(item(0).hint(), QStringLiteral("PRINTOPTION=0"));
    EXPECT_EQ(item(1).hint(), QStringLiteral("PRINTOPTION=0"));
}

// Every caption is drawn whole: the value's editor starts right of it.
TEST_F(DizaynOzellikPaneliTest, NoCaptionIsCutByTheValueColumn)
{
    for (int i : {0, 2}) { // a label and a data field ("Gosterim Formati")
        inspector.setSelection({&item(i)});
        ASSERT_GT(inspector.rowCount(), 0);
        for (int row = 1; row <= inspector.rowCount(); ++row) {
            inspector.SatirSec(row);
            const QString caption = inspector.rows()[size_t(row - 1)].caption;
            ASSERT_TRUE(inspector.currentEditor());
            // The editor's x must lie beyond 7 pixels plus the caption's width in the inspector's
            // own font, so a longer caption fails here.
            EXPECT_GT(inspector.currentEditor()->x(), 7 + inspector.fontMetrics().horizontalAdvance(caption))
                << caption.toStdString();
        }
    }
}

// A top of 99,999 mm was taken, and the print then refused naming only
// "TQRDBText": the value is refused where it is typed, naming the item.
TEST_F(DizaynOzellikPaneliTest, AValueThePrintWouldRefuseIsRefusedWhereItIsTyped)
{
    Component& page = design.components.front();
    // The cases share one design and run in order, and accepted values stay in it. The page's top
    // margin is 15 when 280 is tried, and still 15 when 270 is taken, which leaves 297 - 270 - 10
    // = 17 mm.
    const struct {
        Component* selected;
        const char* row;
        const char* typed;
        QString told; // empty: taken
    } cases[] = {
        {&item(2), "Ust Bosluk", "99999",
         QStringLiteral("Bu değer kabul edilmedi: \"Alan1\" öğesinin konumu sayfanın sınırları dışında.")},
        {&item(0), "Genislik", "99999",
         QStringLiteral("Bu değer kabul edilmedi: \"Baslik\" öğesinin boyu sayfanın sınırları dışında.")},
        {&page, "Ust Bosluk", "99999",
         QStringLiteral("Bu değer kabul edilmedi: \"%1\" sayfasının kağıt boyu ya da kenar boşlukları geçersiz.")
             .arg(page.name())},
        {&item(2), "Ust Bosluk", "12", {}},
        {&page, "Ust Bosluk", "15", {}},
        // 280 mm above and 10 below leave 7 mm of an A4 page: a report of blank pages.
        {&page, "Ust Bosluk", "280",
         QStringLiteral("Bu değer kabul edilmedi: \"%1\" sayfasının kağıt boyu ya da kenar boşlukları geçersiz.")
             .arg(page.name())},
        {&page, "Ust Bosluk", "270", {}},
    };
    for (const auto& c : cases) {
        presenter.clear();
        // A full copy, so a refusal is checked against the whole design and not just the typed
        // property.
        const Design before = design;
        inspector.setSelection({c.selected});
        inspector.SatirSec(rowNumber(c.row));
        ASSERT_EQ(inspector.currentEditor(), inspector.DecimalEditor) << c.row;
        // Selecting the shown value makes the typed digits replace it; otherwise they would be
        // inserted into it.
        inspector.DecimalEditor->selectAll();
        QTest::keyClicks(inspector.DecimalEditor, QString::fromLatin1(c.typed));
        QTest::keyClick(inspector.DecimalEditor, Qt::Key_Return);
        if (c.told.isEmpty()) {
            EXPECT_EQ(presenter.count(Presenter::Kind::Message), 0) << c.row << " " << c.typed;
            EXPECT_NE(design, before) << c.row << " " << c.typed;
        } else {
            ASSERT_EQ(presenter.count(Presenter::Kind::Message), 1) << c.row << " " << c.typed;
            EXPECT_EQ(presenter.last().text, c.told);
            EXPECT_EQ(design, before) << c.row << " " << c.typed;
        }
    }

    // A font of 300 points, typed into the font dialog: no page shows it.
    presenter.clear();
    // Taken anew, since the accepted cases above have changed the design.
    const Design before = design;
    inspector.setSelection({&item(0)});
    inspector.SatirSec(rowNumber("Font"));
    presenter.answerFont(QFont(QStringLiteral("Arial"), 300));
    inspector.BtnEditBtnClick();
    ASSERT_EQ(presenter.count(Presenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().text,
              QStringLiteral("Bu değer kabul edilmedi: \"Baslik\" öğesinin yazı boyu sayfanın sınırları dışında."));
    EXPECT_EQ(design, before);
}
