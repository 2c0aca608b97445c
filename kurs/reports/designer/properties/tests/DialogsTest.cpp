/*
 * Drives the designer's dialogs without running them modally. Each dialog test builds a dialog
 * from data in memory, sets its fields or clicks its buttons, and checks the modal result and what
 * the dialog hands back or writes to the page. The data chooser tests share one small catalogue
 * read through a CatalogueCache, while the page tests start from newPage. Expected texts are the
 * Turkish captions the user sees, while results are the stored codes.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest/QTest>

#include "kurs/components/edits/ParaEdit.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/properties/DatabaseEditorF.h"
#include "kurs/reports/designer/properties/FaturaAyarF.h"
#include "kurs/reports/designer/properties/K_EtiketF.h"
#include "kurs/reports/designer/properties/Measures.h"
#include "kurs/reports/designer/properties/ParametreEditorF.h"
#include "kurs/reports/designer/properties/PrintOptF.h"
#include "kurs/reports/designer/properties/StringListEditorF.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::DesignKind;
using kurs::reports::hintValue;
using kurs::reports::newPage;
using kurs::reports::designer::CatalogueCache;
using kurs::reports::designer::ChooserMode;
using kurs::reports::designer::ItemMeasure;
using kurs::reports::designer::TDatabaseEditorF;
using kurs::reports::designer::TK_EtiketF;
using kurs::reports::designer::bandMm;
using platform::ui::mrCancel;
using platform::ui::mrOk;

namespace {

class DesignerDialogs : public ::testing::Test {
  protected:
    // Qt needs an application object before the first widget is constructed, so this must run
    // ahead of each test body.
    void SetUp() override { platform::ui::testing::testApplication(); }
};

// Each line holds a code and a caption for the group, the table and the field, in that order.
// ODEME belongs to CARI alone, which gives the tests a table that is outside the OGRENCI group.
const QStringList kCatalogue = {
    QStringLiteral("OGRENCI|Öğrenci|OGRENCILISTE|Öğrenci Listesi|ADI|Adı|"),
    QStringLiteral("OGRENCI|Öğrenci|OGRENCILISTE|Öğrenci Listesi|SOYADI|Soyadı|"),
    QStringLiteral("OGRENCI|Öğrenci|OGRDERS|Dersler|DERSADI|Ders Adı|"),
    QStringLiteral("CARI|Cari|ODEME|Ödemeler|TUTAR|Tutar|"),
};

Component* bandOfType(Component& page, const char* type)
{
    // Gives the first match or null. The pointer leads into the page's children, so use it before
    // bands are added or removed.
    for (Component& b : page.children())
        if (b.identifier("BandType") == type)
            return &b;
    return nullptr;
}

} // namespace

TEST_F(DesignerDialogs, TextEditorHandsBackTheMemosLines)
{
    kurs::reports::designer::TStringListEditorF f({QStringLiteral("Birinci"), QStringLiteral("İkinci")});
    EXPECT_EQ(f.windowTitle().isEmpty(), false);
    EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("Birinci\nİkinci"));
    f.Memo1->setPlainText(QStringLiteral("Yeni\nsatırlar\n"));
    f.BtnTamam->click();
    EXPECT_EQ(f.modalResult(), mrOk);
    // The closing newline typed above counts as the start of a third, empty line and must survive.
    EXPECT_EQ(f.lines(), (QStringList{"Yeni", "satırlar", ""}));
}

TEST_F(DesignerDialogs, DataChooserInTableModeStartsOnThePresetOrTheGroupsFirstTable)
{
    CatalogueCache cache;
    const auto& entries = cache.entries(kCatalogue);
    {
        TDatabaseEditorF f(entries, ChooserMode::Table, {"OGRENCI", "OGRENCILISTE", "ADI"});
        EXPECT_TRUE(f.AlanGrid->isHidden());
        EXPECT_EQ(f.width(), 537);
        // The grids show captions while result() gives codes, hence "Öğrenci" here and
        // OGRENCILISTE below.
        EXPECT_EQ(f.GrupGrid->item(f.GrupGrid->currentRow(), 0)->text(), QStringLiteral("Öğrenci"));
        EXPECT_EQ(f.TabloGrid->item(f.TabloGrid->currentRow(), 0)->text(), QStringLiteral("Öğrenci Listesi"));
        f.BtnTamam->click();
        EXPECT_EQ(f.modalResult(), mrOk);
        EXPECT_EQ(f.result().table, QStringLiteral("OGRENCILISTE"));
    }
    {
        // ODEME is not a table of the group: the group's first table (by caption).
        TDatabaseEditorF f(entries, ChooserMode::Table, {"OGRENCI", "ODEME", ""});
        f.BtnTamam->click();
        EXPECT_EQ(f.result().group, QStringLiteral("OGRENCI"));
        // "Dersler" sorts before "Öğrenci Listesi", so OGRDERS is the group's first table even
        // though it comes later in the catalogue.
        EXPECT_EQ(f.result().table, QStringLiteral("OGRDERS"));
        // Another group rebuilds the table list.
        TDatabaseEditorF g(entries, ChooserMode::Table, {"OGRENCI", "", ""});
        g.GrupGrid->setCurrentCell(0, 0); // "Cari" sorts first
        // CARI has a single table, so one row shows that the list was rebuilt and not added to.
        EXPECT_EQ(g.TabloGrid->rowCount(), 1);
        g.BtnTamam->click();
        EXPECT_EQ(g.result().table, QStringLiteral("ODEME"));
    }
}

// Choosing a table, "Arama" finds the group's tables by caption.
TEST_F(DesignerDialogs, DataChooserInTableModeSearchesTheTables)
{
    CatalogueCache cache;
    const auto& entries = cache.entries(kCatalogue);
    // Lower-case input must match capitalised captions, also beyond ASCII. "der" finds the table
    // the dialog would start on anyway; "öğr" shows that the search moves the current row.
    const std::pair<const char*, const char*> cases[] = {{"der", "OGRDERS"}, {"öğr", "OGRENCILISTE"}};
    for (const auto& [typed, table] : cases) {
        TDatabaseEditorF f(entries, ChooserMode::Table, {"OGRENCI", "", ""});
        // The typed text holds Turkish letters in UTF-8, so it must be decoded as UTF-8 to match
        // the captions.
        f.AramaChange(QString::fromUtf8(typed));
        f.TamamClick();
        EXPECT_EQ(f.result().table, QLatin1String(table)) << typed;
    }
}

TEST_F(DesignerDialogs, DataChooserInFieldModeSearchesByCaption)
{
    CatalogueCache cache;
    const auto& entries = cache.entries(kCatalogue);
    TDatabaseEditorF f(entries, ChooserMode::Field, {"OGRENCI", "OGRENCILISTE", "ADI"});
    EXPECT_TRUE(f.GrupGrid->isHidden());
    EXPECT_TRUE(f.TabloGrid->isHidden());
    EXPECT_EQ(f.width(), 440);
    EXPECT_EQ(f.AlanGrid->width(), 420);
    // The dialog starts on ADI, and "soy" moves it to the field with the caption "Soyadı". The
    // table stays the preset one, since its grid is hidden in this mode.
    f.AramaChange(QStringLiteral("soy"));
    f.TamamClick();
    EXPECT_EQ(f.result().field, QStringLiteral("SOYADI"));
    EXPECT_EQ(f.result().table, QStringLiteral("OGRENCILISTE"));

    TDatabaseEditorF cleared(entries, ChooserMode::Field, {"OGRENCI", "OGRENCILISTE", "ADI"});
    cleared.BtnTemizle->click();
    // Clearing closes with mrOk and an empty result, which lets the caller tell "remove the field"
    // from a cancelled dialog.
    EXPECT_EQ(cleared.modalResult(), mrOk);
    EXPECT_TRUE(cleared.result().table.isEmpty() && cleared.result().field.isEmpty() &&
                cleared.result().group.isEmpty());

    TDatabaseEditorF cancelled(entries, ChooserMode::Field, {});
    cancelled.BtnVazgec->click();
    EXPECT_EQ(cancelled.modalResult(), mrCancel);
}

TEST_F(DesignerDialogs, TheCatalogueIsReadOncePerWindow)
{
    CatalogueCache cache;
    EXPECT_EQ(cache.entries(kCatalogue).size(), 4u);
    // The second call passes a different, one-line catalogue and still gets the first four
    // entries: once filled, the cache ignores its argument.
    EXPECT_EQ(cache.entries({QStringLiteral("X|X|T|T|F|F|")}).size(), 4u);
}

TEST_F(DesignerDialogs, ParameterChooserReturnsTheCurrentKey)
{
    // "BOZUK" has no bar between key and caption and is dropped, so three lines give two rows and
    // OGRFOTO sits on row 1.
    const QStringList lines = {QStringLiteral("PARABIRIMI|Para Birimi"), QStringLiteral("BOZUK"),
                               QStringLiteral("OGRFOTO|Öğrenci Fotoğraf")};
    kurs::reports::designer::TParametreEditorF f(lines, QStringLiteral("OGRFOTO"));
    EXPECT_EQ(f.Grid->rowCount(), 2);
    EXPECT_EQ(f.Grid->currentRow(), 1);
    f.BtnTamam->click();
    EXPECT_EQ(f.modalResult(), mrOk);
    EXPECT_EQ(f.result(), QStringLiteral("OGRFOTO"));

    kurs::reports::designer::TParametreEditorF cleared(lines, QStringLiteral("OGRFOTO"));
    cleared.BtnTemizle->click();
    EXPECT_EQ(cleared.modalResult(), mrOk);
    EXPECT_TRUE(cleared.result().isEmpty());
}

TEST_F(DesignerDialogs, InvoiceSettingsSetTheBandsOfAGraphicReport)
{
    Component page = newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    Component header(ComponentClass::QRBand);
    header.setIdentifier("BandType", "rbPageHeader");
    page.addChild(header);
    // The invoice hint supplies the values the dialog starts with, such as the 75 checked below.
    page.setHint(kurs::reports::newInvoiceHint(DesignKind::Graphic));

    kurs::reports::designer::TFaturaAyarF f(page);
    EXPECT_EQ(f.ceBaslangic->deger(), 75.0);
    EXPECT_EQ(f.ceYukseklik->deger(), 297.0);
    f.ceBaslangic->setDeger(50);
    f.ceHareketAlani->setDeger(150);
    f.CeHareketSayisi->setDeger(20);
    f.Button2->click();
    EXPECT_EQ(f.modalResult(), mrOk);
    // The start position of 50 is not the header's height: the band ends up 40 mm high. The detail
    // band takes the movement area's 150 mm unchanged.
    EXPECT_NEAR(bandMm(*bandOfType(page, "rbPageHeader"), ItemMeasure::Height), 40.0, 1e-9);
    EXPECT_NEAR(bandMm(*bandOfType(page, "rbDetail"), ItemMeasure::Height), 150.0, 1e-9);
    // The line count is read from the dialog's hint lines, not from the page.
    EXPECT_EQ(hintValue(f.hintLines(), hintkey::InvoiceLineCount), QStringLiteral("20"));
}

TEST_F(DesignerDialogs, InvoiceSettingsOfATextReportCountLines)
{
    Component page = newPage(DesignKind::Text, QStringLiteral("Report1"));
    kurs::reports::designer::TFaturaAyarF f(page);
    // A text report is measured in lines: the unit label reads "st.", the page height is 66
    // instead of 297, and the separate line count field is hidden.
    EXPECT_TRUE(f.CeHareketSayisi->isHidden());
    EXPECT_EQ(f.lblBirim1->text(), QStringLiteral("st."));
    EXPECT_EQ(f.ceYukseklik->deger(), 66.0);
}

TEST_F(DesignerDialogs, LabelSheetWithoutADetailBandShowsNoHeightAndGetsTheBand)
{
    Component page = newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    // Clearing the children makes sure there is no detail band, which is the case under test.
    page.children().clear();
    TK_EtiketF f(&page);
    // An absent band shows as an empty field, not as a height of 0.
    EXPECT_TRUE(f.ceEtiketYukseklik->text().isEmpty());
    EXPECT_EQ(f.ceGenislik->deger(), 210.0);
    f.ceSutun->setDeger(3);
    f.ceEtiketYukseklik->setDeger(36);
    f.Button2->click();
    EXPECT_EQ(f.modalResult(), mrOk);
    EXPECT_EQ(page.integer("Page.Columns"), 3);
    // ASSERT stops the test here if the band is missing, because the next line dereferences the
    // pointer.
    ASSERT_TRUE(bandOfType(page, "rbDetail"));
    EXPECT_NEAR(bandMm(*bandOfType(page, "rbDetail"), ItemMeasure::Height), 36.0, 1e-9);

    // On a text page the label dialog has nothing to work on: its fields stay blank and the button
    // leaves the modal result at mrNone.
    Component textPage = newPage(DesignKind::Text, QStringLiteral("Report1"));
    TK_EtiketF idle(&textPage);
    EXPECT_TRUE(idle.ceGenislik->text().isEmpty());
    idle.Button2->click();
    EXPECT_EQ(idle.modalResult(), platform::ui::mrNone);
}

TEST_F(DesignerDialogs, LabelSheetRefusesNoColumnsAndMarginsWiderThanThePage)
{
    // The scripted presenter takes the refusal messages and records them, so no message box waits
    // for a user. It must be in scope before the button is clicked.
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scope{presenter};
    Component page = newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    const int columnsBefore = page.integer("Page.Columns");
    TK_EtiketF f(&page);
    ASSERT_EQ(f.ceGenislik->deger(), 210.0);
    // Selecting everything first makes the typed keys replace the old number. Typing, unlike
    // setDeger, sends the input through the field's own key handling.
    auto type = [](kurs::components::TParaEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const struct {
        const char* columns;
        const char* left;
        const char* right;
        const char* top;
        const char* bottom;
        const char* refusal; // empty: taken
    } cases[] = {
        {"0", "10", "10", "10", "10", "Sütun sayısı en az 1 olmalıdır."},
        {"2", "150", "70", "10", "10", "Sol ve sağ boşlukların toplamı sayfa genişliğinden küçük olmalıdır."},
        {"2", "105", "105", "10", "10", "Sol ve sağ boşlukların toplamı sayfa genişliğinden küçük olmalıdır."},
        {"2", "10", "10", "200", "100", "Üst ve alt boşlukların toplamı sayfa yüksekliğinden küçük olmalıdır."},
        {"2", "100", "100", "140", "150", ""},
    };
    // One dialog serves all the cases, so the accepted one must come last. The limits are strict:
    // 105 + 105 equals the 210 mm width and is refused, while 100 + 100 across and 140 + 150 down
    // still fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        type(f.ceSutun, c.columns);
        type(f.ceSolBosluk, c.left);
        type(f.ceSagBosluk, c.right);
        type(f.ceUstBosluk, c.top);
        type(f.ceAltBosluk, c.bottom);
        // The presenter keeps counting across cases, so each refusal is checked as one message
        // more than before.
        const int shownBefore = presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message);
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        if (*c.refusal) {
            EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message), shownBefore + 1);
            EXPECT_EQ(presenter.last().text, QString::fromUtf8(c.refusal));
            EXPECT_EQ(f.modalResult(), platform::ui::mrNone) << "the dialog stays open";
            EXPECT_EQ(page.integer("Page.Columns"), columnsBefore) << "nothing is written";
        } else {
            EXPECT_EQ(f.modalResult(), mrOk);
            EXPECT_EQ(page.integer("Page.Columns"), 2);
        }
    }
}

TEST_F(DesignerDialogs, PrintOptionStartsOnHicbiriAndWritesItsLine)
{
    Component item = kurs::reports::prototypeOf(ComponentClass::QRLabel), other = kurs::reports::prototypeOf(ComponentClass::QRLabel);
    item.setHint(QStringLiteral("PARAMETRE=PARABIRIMI"));
    kurs::reports::designer::TPrintOptF f(kurs::reports::printOption(item.hint()));
    // A hint without a PRINTOPTION line starts the dialog on index 4.
    EXPECT_EQ(f.ItemIndex(), 4);
    f.setItemIndex(1);
    f.BtnTamam->click();
    EXPECT_EQ(f.modalResult(), mrOk);
    kurs::reports::designer::setPrintOption({&item, &other}, f.ItemIndex());
    // The existing PARAMETRE line is kept and the option is added as a new line after a CR LF.
    EXPECT_EQ(item.hint(), QStringLiteral("PARAMETRE=PARABIRIMI\r\nPRINTOPTION=1"));
    // The second label was given no hint here, yet it ends up with the PARAMETRE line too: the
    // first item's whole hint is what all the selected items receive.
    EXPECT_EQ(other.hint(), item.hint());
}
