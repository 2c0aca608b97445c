/*
 * Exercises the report designer's main form and its inspector as a user would, under GoogleTest.
 * Each test opens a form on a file in a temporary directory, selects a component by name, picks an
 * inspector row and types or clicks in the editor shown there. Dialogs are answered by a scripted
 * presenter, whose answers have to be set up before the call that opens the dialog. Results are
 * read from the form's document, from the saved file or from the presenter's record of what was
 * shown. The form and inspector belong to the latest open(), so references from an earlier one
 * must not be used after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include <cmath>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QTemporaryDir>

#include "kurs/components/edits/ParaEdit.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/designer/TDizaynAnaF.h"
#include "kurs/reports/engine/AutoSize.h"
#include "kurs/reports/engine/ItemStyle.h"
#include "kurs/reports/designer/host/DizaynDenetcisi.h"
#include "kurs/reports/designer/properties/DatabaseEditorF.h"
#include "kurs/reports/designer/properties/DizaynOzellikPaneli.h"
#include "kurs/reports/designer/properties/K_EtiketF.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <QTableWidget>

namespace engine = kurs::reports::engine;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::designer::BilesenYolu;
using kurs::reports::designer::DizaynBelgesi;
using kurs::reports::designer::TDizaynAnaF;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Searches depth first, looking at each component before its children, so the first match in
// document order wins. The pointer leads into the given list and lives no longer than that list's
// storage; no match gives nullptr.
const Component* named(const std::vector<Component>& list, const QString& name)
{
    for (const Component& c : list) {
        if (c.name() == name)
            return &c;
        if (const Component* found = named(c.children(), name))
            return found;
    }
    return nullptr;
}

// The presenter is declared before the scope object that refers to it, so it is destroyed after
// it. The inspector pointer owns nothing and follows the form that open() made last.
struct DizaynDenetcisiTest : ::testing::Test {
    QTemporaryDir dir;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    std::unique_ptr<TDizaynAnaF> form;
    kurs::reports::designer::TDizaynInspector* inspector = nullptr;

    // Widgets need an application object, so it is asked for before a test body opens a form.
    void SetUp() override { platform::ui::testing::testApplication(); }
    void TearDown() override { close(); }
    // Does nothing without a form, so open() and TearDown can both call it at any time. The
    // changed flag is cleared first, so the form closes as an unchanged design whatever the test
    // did to it.
    void close()
    {
        if (!form)
            return;
        form->belge().setDegisti(false);
        form->close();
        form.reset();
    }
    // Closes the previous form, so a reference returned earlier dangles afterwards. The path need
    // not name an existing file: several tests pass one they never create and start from the
    // design the form then holds.
    TDizaynAnaF& open(const QString& path, kurs::reports::TVnRapor* service = nullptr)
    {
        close();
        form = std::make_unique<TDizaynAnaF>();
        inspector = kurs::reports::designer::denetciyiYerlestir(*form);
        form->setDosyaYolu(path);
        form->setRaporServisi(service);
        form->resize(1200, 800);
        form->show();
        return *form;
    }
    // Chooses the component by its name in the components list, as the user does.
    void choose(const QString& name)
    {
        // The ASSERT leaves only this helper, not the calling test, so a missing name is reported
        // and the test body runs on.
        QComboBox* list = form->bilesenListesi();
        const int i = list->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
    }
    // Returns the row number counted from 1, as SatirSec expects: the caption at index 0 gives 1.
    // The rows follow the selection, so the lookup is only good for the component chosen now. A
    // missing caption records a failure and gives 1, so the caller still has a row to work with.
    int row(const char* caption) const
    {
        for (int i = 0; i < inspector->rowCount(); ++i)
            if (inspector->rows()[size_t(i)].caption == QString::fromUtf8(caption))
                return i + 1;
        ADD_FAILURE() << "no row " << caption;
        return 1;
    }
    // A saved design with one label "Baslik" on the default page's detail band.
    QString designWithATitle()
    {
        const QString path = dir.filePath("makbuz.arp");
        TDizaynAnaF& f = open(path);
        DizaynBelgesi& b = f.belge();
        const BilesenYolu label = b.ogeEkle(b.hedefBant(), ComponentClass::QRLabel, QRect(10, 5, 120, 17));
        // The name is set straight on the component, past the form, so the form has to be told
        // through inspectorChanged().
        b.bilesen(label)->setName(QStringLiteral("Baslik"));
        f.inspectorChanged();
        EXPECT_TRUE(f.kaydet());
        // The form stays open on this file; callers open the path again and get a new form that
        // reads what was saved.
        return path;
    }
};

} // namespace

// Follows a font from the dialog to the component, into the file and back into a second form.
TEST_F(DizaynDenetcisiTest, ABoldFontSetThroughTheInspectorIsInTheSavedFile)
{
    const QString path = designWithATitle();
    TDizaynAnaF& f = open(path);
    ASSERT_EQ(inspector->parentWidget(), f.inspectorPanel());

    choose(QStringLiteral("Baslik"));
    ASSERT_GT(inspector->rowCount(), 0) << "the selection feeds the inspector";
    // Selecting the row comes first, because BtnEditBtnClick opens the dialog that belongs to the
    // current row.
    inspector->SatirSec(row("Font"));
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    // The answer is laid ready before the click, since the font dialog is asked for and answered
    // within that call.
    presenter.answerFont(bold);
    inspector->BtnEditBtnClick();
    EXPECT_TRUE(f.belge().degisti()) << "a change through the inspector marks the design changed";
    EXPECT_GT(inspector->rowCount(), 0) << "the selection stays in the inspector";
    ASSERT_TRUE(f.kaydet());

    // The file is read on its own here, without the form, so the check covers what was written and
    // not what the form still has in memory.
    const kurs::reports::Design saved = kurs::reports::readDesignFile(path);
    const Component* title = named(saved.components, QStringLiteral("Baslik"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->value("Font.Style").set.contains("fsBold"));

    // This replaces the form, so f no longer refers to anything and the document is reached
    // through the form member from here on.
    open(path);
    choose(QStringLiteral("Baslik"));
    const Component* reopened = named(form->belge().tasarim().components, QStringLiteral("Baslik"));
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->value("Font.Style").set.contains("fsBold"));
}

// The selection is cleared in the document itself; the inspector learns of it only through
// inspectorChanged(), which is why both calls are needed before the rows are counted.
TEST_F(DizaynDenetcisiTest, AnEmptySelectionClearsTheInspector)
{
    TDizaynAnaF& f = open(designWithATitle());
    choose(QStringLiteral("Baslik"));
    ASSERT_GT(inspector->rowCount(), 0);
    f.belge().secimiTemizle();
    f.inspectorChanged();
    EXPECT_EQ(inspector->rowCount(), 0);
}

TEST_F(DizaynDenetcisiTest, TheDataChooserReadsTheServicesCatalogue)
{
    kurs::reports::TVnRapor service;
    // The group grid is expected to show "Öğrenci", the second part of this entry, because the
    // grid lists captions and not keys.
    service.FieldList = {QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenci Kartı|ADI|Adı|")};
    open(designWithATitle(), &service);
    choose(QStringLiteral("Report1"));
    inspector->SatirSec(row("Tablo"));
    QStringList groups;
    // The handler runs while the dialog is up, the only time its grids can be read, because the
    // dialog is gone once the click returns. A dialog of another class leaves the list empty, and
    // the comparison at the end then fails.
    presenter.answerModal([&](QDialog& d) {
        auto* chooser = dynamic_cast<kurs::reports::designer::TDatabaseEditorF*>(&d);
        if (chooser)
            for (int i = 0; i < chooser->GrupGrid->rowCount(); ++i)
                groups << chooser->GrupGrid->item(i, 0)->text();
        // Cancelling ends the chooser without applying a binding to the component.
        return int(platform::ui::mrCancel);
    });
    inspector->BtnEditBtnClick();
    EXPECT_EQ(groups, QStringList{QStringLiteral("Öğrenci")});
}

TEST_F(DizaynDenetcisiTest, TheLabelSheetAndNewInvoiceHooksOpenTheirDialogs)
{
    // The hooks are static members of the form class and outlast each form, so the test sets them
    // back to nullptr at its end; otherwise later tests would start with them connected.
    kurs::reports::designer::ayarDialoglariniBagla();
    TDizaynAnaF& f = open(dir.filePath("yok.arp"));
    QStringList opened;
    // One default handler serves both dialogs, and the class names are gathered in the order of
    // opening, so the comparison checks the order as well.
    presenter.setDefaultModalHandler([&](QDialog& d) {
        opened << d.metaObject()->className();
        return int(platform::ui::mrCancel);
    });
    f.etiketAyarla();
    f.yeniFatura();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("kurs::reports::designer::TK_EtiketF"),
                                   QStringLiteral("kurs::reports::designer::TFaturaAyarF")}));
    TDizaynAnaF::setEtiketAyarRutini(nullptr);
    TDizaynAnaF::setFaturaAyarRutini(nullptr);
}

// A settings dialog left with "Vazgec" changes nothing, so the design is not
// marked changed; "Tamam" applies its values and marks it.
TEST_F(DizaynDenetcisiTest, OnlyAConfirmedSettingsDialogMarksTheDesignChanged)
{
    kurs::reports::designer::ayarDialoglariniBagla();
    struct Case {
        const char* what;
        std::function<void(TDizaynAnaF&)> command;
        int answer;
        bool changed;
    };
    const auto newInvoice = [](TDizaynAnaF& f) { f.yeniFatura(); };
    const auto labelSheet = [](TDizaynAnaF& f) { f.etiketAyarla(); };
    const Case cases[] = {{"new invoice, cancelled", newInvoice, platform::ui::mrCancel, false},
                          {"new invoice, confirmed", newInvoice, platform::ui::mrOk, true},
                          {"label sheet, cancelled", labelSheet, platform::ui::mrCancel, false},
                          {"label sheet, confirmed", labelSheet, platform::ui::mrOk, true}};
    for (const Case& c : cases) {
        // A new form for each case keeps a change made by one case from showing up in the next.
        TDizaynAnaF& f = open(dir.filePath("yok.arp"));
        // The handler captures the case by reference, which holds because the command that
        // triggers it runs in the same pass of the loop.
        presenter.answerModal([&](QDialog& d) {
            // "Tamam" as the user presses it: the dialog applies its values.
            if (c.answer == platform::ui::mrOk)
                if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("Button2")))
                    ok->click();
            return c.answer;
        });
        // The presenter goes on counting through all the cases, so each one compares with the
        // count just before its own command. Exactly one more dialog shows that the command did
        // reach its hook.
        const int shown = presenter.count(ScriptedDialogPresenter::Kind::Modal);
        c.command(f);
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), shown + 1) << c.what;
        EXPECT_EQ(f.belge().degisti(), c.changed) << c.what;
    }
    TDizaynAnaF::setEtiketAyarRutini(nullptr);
    TDizaynAnaF::setFaturaAyarRutini(nullptr);
}

// "Otomatik Boyut" did nothing in the designer: an item with the switch on
// takes its text's size (a vertical label stands up), one without keeps the
// size it was drawn with.
TEST_F(DizaynDenetcisiTest, AutoSizeFitsTheItemToItsTextAsTheSwitchAndTheCaptionChange)
{
    TDizaynAnaF& f = open(dir.filePath("dikey.arp"));
    DizaynBelgesi& b = f.belge();
    const BilesenYolu dikey = b.ogeEkle(b.hedefBant(), ComponentClass::VnQrLabel, QRect(10, 5, 50, 17));
    b.bilesen(dikey)->setName(QStringLiteral("Dikey"));
    const BilesenYolu duz = b.ogeEkle(b.hedefBant(), ComponentClass::QRLabel, QRect(200, 5, 50, 17));
    b.bilesen(duz)->setName(QStringLiteral("Duz"));
    f.inspectorChanged();
    // Turns millimetres into pixels at 96 per inch, rounding up so the text is not cut: 10 mm is
    // 37.8 pixels and gives 38. The small amount taken off keeps rounding noise from adding a
    // pixel: 25.4 mm is 96 pixels, and a computed 96.0000000001 must not become 97.
    const auto pixels = [](const QSizeF& mm) {
        return QSize(int(std::ceil(mm.width() * 96.0 / 25.4 - 1e-6)), int(std::ceil(mm.height() * 96.0 / 25.4 - 1e-6)));
    };
    // Selecting everything first makes the inserted text replace the old value. The Return key is
    // what applies it, through the inspector's event filter; inserting alone leaves the component
    // as it was.
    const auto type = [&](const char* caption, const QString& text) {
        inspector->SatirSec(row(caption));
        ASSERT_EQ(inspector->currentEditor(), inspector->TextEditor);
        inspector->TextEditor->selectAll();
        inspector->TextEditor->insert(text); // as typed: the test keys know no Turkish letters
        QTest::keyClick(inspector->TextEditor, Qt::Key_Return);
    };
    const auto pick = [&](const char* caption, const QString& choice) {
        inspector->SatirSec(row(caption));
        ASSERT_EQ(inspector->currentEditor(), inspector->ListEditor);
        // A yes/no list is "Yok", "Var": Home and End choose on the closed list
        // (the arrows go to the next row).
        QComboBox* list = inspector->ListEditor;
        ASSERT_EQ(list->count(), 2);
        // A key press is used because it makes the list emit activated, the signal the inspector
        // applies a choice on; setCurrentIndex would move the list without changing the component.
        QTest::keyClick(list, list->findText(choice) == 0 ? Qt::Key_Home : Qt::Key_End);
        ASSERT_EQ(list->currentText(), choice);
    };
    const QString caption = QStringLiteral("Öğrencinin Adı Soyadı");

    // The vertical label from the toolbox sizes itself: typed, it stands up to its caption's length.
    choose(QStringLiteral("Dikey"));
    type("Metin", caption);
    const Component& vertical = *b.bilesen(dikey);
    // The expected box is measured by the engine from the same caption and font, so the test does
    // not depend on the metrics of the font installed.
    const QSize upright =
        pixels(engine::textBoxMm(caption, engine::fontOf(vertical, engine::DisplayFont{}), 900));
    EXPECT_GT(upright.height(), upright.width());
    // The corner stays at (10, 5) and only the size changes.
    EXPECT_EQ(b.yer(dikey), QRect(QPoint(10, 5), upright));
    // Switched off, a new caption leaves the box as it is.
    pick("Otomatik Boyut", QStringLiteral("Yok"));
    type("Metin", QStringLiteral("Kısa"));
    // The shorter caption would give a smaller box, so an unchanged one shows that the switch was
    // obeyed.
    EXPECT_EQ(b.yer(dikey), QRect(QPoint(10, 5), upright));

    // A label drawn 50 pixels wide, switched on, takes its caption's width.
    choose(QStringLiteral("Duz"));
    type("Metin", caption);
    EXPECT_EQ(b.yer(duz), QRect(200, 5, 50, 17)) << "off by default: as drawn";
    pick("Kaydirma", QStringLiteral("Yok"));
    pick("Otomatik Boyut", QStringLiteral("Var"));
    const QSize level = pixels(engine::textBoxMm(caption, engine::fontOf(*b.bilesen(duz), engine::DisplayFont{}), 0));
    // Makes sure the caption really needs more than the 50 pixels drawn; otherwise the next check
    // could pass without any resizing.
    EXPECT_GT(level.width(), 50);
    EXPECT_EQ(b.yer(duz), QRect(QPoint(200, 5), level));
}

// A new caption of an auto-sized item moved it by about 0.1 mm: its place
// was written back from whole pixels. Only its size changes. A box grown or
// typed taller than its band is told, as a value beyond the page is.
TEST_F(DizaynDenetcisiTest, ACaptionChangeResizesInPlaceAndABoxRunningOutOfItsBandIsTold)
{
    TDizaynAnaF& f = open(dir.filePath("tasan.arp"));
    DizaynBelgesi& b = f.belge();
    const BilesenYolu yol = b.ogeEkle(b.hedefBant(), ComponentClass::QRLabel, QRect(46, 6, 50, 17));
    Component& etiket = *b.bilesen(yol);
    etiket.setName(QStringLiteral("Ad"));
    etiket.setBoolean("WordWrap", false);
    etiket.setBoolean("AutoSize", true);
    // Stored in tenths of a millimetre, between whole pixels: 12.3 mm across, 1.7 mm down.
    // The pixels are the nearest whole ones (46.5 and 6.4 pixels).
    etiket.setNumbers("Size.Values", {45.0, 123.0, 17.0, 132.0});
    // 12.3 mm is 46.49 pixels and 1.7 mm is 6.43, so the whole pixels stored beside the exact
    // values are 46 and 6.
    etiket.setInteger("Left", 46);
    etiket.setInteger("Top", 6);
    f.inspectorChanged();
    choose(QStringLiteral("Ad"));
    // The caller names the editor it expects, so a row that came up with another kind of editor
    // fails before anything is typed.
    const auto type = [&](const char* caption, const QString& text, QLineEdit* editor) {
        inspector->SatirSec(row(caption));
        ASSERT_EQ(inspector->currentEditor(), editor);
        editor->selectAll();
        editor->insert(text);
        QTest::keyClick(editor, Qt::Key_Return);
    };
    // Messages are counted from here, so that only those caused by the edits below matter.
    const int once = presenter.count(ScriptedDialogPresenter::Kind::Message);
    // The captions go from long to short and back to a middling length, so the box both shrinks
    // and grows.
    for (const QString& caption : {QStringLiteral("Öğrencinin Adı Soyadı"), QStringLiteral("Kısa"),
                                   QStringLiteral("Adı ve Soyadı")}) {
        type("Metin", caption, inspector->TextEditor);
        const QList<double> v = b.bilesen(yol)->numbers("Size.Values");
        ASSERT_EQ(v.size(), 4);
        // Taken back from whole pixels the values would differ: 46 pixels are 121.7 tenths of a
        // millimetre and 6 pixels are 15.9. The exact comparison therefore catches any trip
        // through pixels.
        EXPECT_EQ(v[1], 123.0) << caption.toStdString();
        EXPECT_EQ(v[2], 17.0) << caption.toStdString();
    }
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), once) << "it lies within its band";

    // Switched off and typed 80 mm tall: the item runs out of its band.
    b.bilesen(yol)->setBoolean("AutoSize", false);
    // Selecting the row again refills the editor after the switch was set directly on the
    // component.
    inspector->SatirSec(row("Yukseklik"));
    ASSERT_EQ(inspector->currentEditor(), inspector->DecimalEditor);
    inspector->DecimalEditor->selectAll();
    // Plain digits can go through the test keys, unlike the Turkish captions above.
    QTest::keyClicks(inspector->DecimalEditor, QStringLiteral("80"));
    QTest::keyClick(inspector->DecimalEditor, Qt::Key_Return);
    // This has to be an ASSERT, because the next check reads the last message and needs this edit
    // to have produced it.
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), once + 1);
    EXPECT_EQ(presenter.last().text,
              QStringLiteral("\"Ad\" öğesi bandının dışına taşıyor; bandı büyütün ya da öğeyi küçültün."));
}
