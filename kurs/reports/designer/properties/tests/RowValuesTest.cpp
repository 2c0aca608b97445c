/*
 * Checks how inspector rows read a component's properties as editor values and display text, and
 * how an edited value is written back. Tests build a design or a bare prototype, pick a row by its
 * caption with rowOf, pass it to applyRowValue, then look at the component and at the ApplyResult
 * flags. Lengths are edited in millimetres but held both as tenths of a millimetre and as whole
 * pixels, so one edit has to keep the two in step.
 */
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/properties/PropertyRows.h"
#include "kurs/reports/designer/properties/RowValues.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"

using kurs::reports::Component;
using kurs::reports::Design;
using kurs::reports::DesignKind;
using kurs::reports::newDesign;
using kurs::reports::prototypeOf;
using kurs::reports::designer::ApplyResult;
using kurs::reports::designer::InspectorContext;
using kurs::reports::designer::InspectorRow;
using kurs::reports::designer::applyRowValue;
using kurs::reports::designer::rowEditorValue;
using kurs::reports::designer::rowValueText;
using C = kurs::reports::ComponentClass;

namespace {

// Returns a copy of the row whose caption matches. nth skips earlier rows with the same caption:
// && stops before nth-- on other rows, so with nth = 1 the first match lowers it to 0 and the
// second is returned.
InspectorRow rowOf(const std::vector<Component*>& selection, DesignKind kind, const char* caption, int nth = 0)
{
    for (const InspectorRow& r : kurs::reports::designer::rowsFor(selection, kind, false))
        if (r.caption == QString::fromUtf8(caption) && nth-- == 0)
            return r;
    // ASSERT_* cannot be used in a function that returns a value, so the failure is recorded and
    // the caller runs on with an empty row.
    ADD_FAILURE() << "no row " << caption;
    return {};
}

// Looks at the page's direct children. The Bands flag and the band itself are stored separately,
// so the tests check both.
bool hasBand(const Component& page, const char* type)
{
    for (const Component& b : page.children())
        if (b.identifier("BandType") == type)
            return true;
    return false;
}

} // namespace

TEST(InspectorValues, BarcodeMillimetresFollowThePagesPixels)
{
    Design design = newDesign(DesignKind::Graphic);
    Component& page = design.components.front(); // 1123 pixels high, 297 mm long
    Component barcode = prototypeOf(C::StBarCode);
    barcode.setInteger("Width", 120);
    const InspectorContext context{&design, &page, DesignKind::Graphic};
    const InspectorRow width = rowOf({&barcode}, DesignKind::Graphic, "Genislik");

    // 120 * 297 / 1123 = 31.7364. A flat 96 pixels an inch would give 31.75, so this result shows
    // that the page's own scale is in use.
    EXPECT_NEAR(rowEditorValue(width, barcode, context).toDouble(), 31.7364, 0.00005);
    EXPECT_EQ(rowValueText(width, barcode, context), QStringLiteral("31,7364"));
    // 30 * 1123 / 297 = 113.4, stored as 113 whole pixels.
    applyRowValue(width, {&barcode}, 30.0, context);
    EXPECT_EQ(barcode.integer("Width"), 113);
}

TEST(InspectorValues, AChangeReachesEverySelectedComponentThatHasTheProperty)
{
    Component a = prototypeOf(C::QRLabel), b = prototypeOf(C::QRDBText), shape = prototypeOf(C::QRShape);
    const InspectorContext context;
    const InspectorRow transparent = rowOf({&a, &b}, DesignKind::Graphic, "Transparan");
    // The value is a list position: 0 is stored as false and shown as Yok.
    applyRowValue(transparent, {&a, &b}, 0, context);
    EXPECT_FALSE(a.boolean("Transparent"));
    EXPECT_FALSE(b.boolean("Transparent"));
    EXPECT_EQ(rowValueText(transparent, a, context), QStringLiteral("Yok"));

    // Label and shape are different classes, yet this row is offered for both, and one edit must
    // reach the two of them.
    const InspectorRow left = rowOf({&a, &shape}, DesignKind::Graphic, "Sol Bosluk");
    const ApplyResult result = applyRowValue(left, {&a, &shape}, 20.0, context);
    EXPECT_TRUE(result.applied);
    for (const Component* c : {&a, &shape}) {
        // 20 mm is 200 tenths, at index 1 of the list. In pixels it is 20 * 96 / 25.4 = 75.6,
        // rounded to 76.
        EXPECT_NEAR(c->numbers("Size.Values").value(1), 200.0, 1e-9) << "tenths of a millimetre";
        EXPECT_EQ(c->integer("Left"), 76) << "20 mm at 96 pixels an inch";
    }
    EXPECT_EQ(rowValueText(left, a, context), QStringLiteral("20,0000 mm"));
}

TEST(InspectorValues, BandSwitchesBringAndTakeTheirBands)
{
    Design design = newDesign(DesignKind::Graphic);
    Component& page = design.components.front();
    const InspectorContext context{&design, &page, DesignKind::Graphic};
    const InspectorRow detail = rowOf({&page}, DesignKind::Graphic, "Detay");
    EXPECT_EQ(rowValueText(detail, page, context), QStringLiteral("Var"));

    // Switching off clears the flag and removes the band from the page; bandsChanged tells the
    // caller that the page's children are different now.
    ApplyResult r = applyRowValue(detail, {&page}, 0, context);
    EXPECT_TRUE(r.bandsChanged);
    EXPECT_FALSE(page.boolean("Bands.HasDetail"));
    EXPECT_FALSE(hasBand(page, "rbDetail"));

    // Switching on has to create the band as well as set the flag.
    applyRowValue(rowOf({&page}, DesignKind::Graphic, "Baslik"), {&page}, 1, context);
    EXPECT_TRUE(page.boolean("Bands.HasTitle"));
    EXPECT_TRUE(hasBand(page, "rbTitle"));

    Design text = newDesign(DesignKind::Text);
    Component& textPage = text.components.back();
    // Text designs have band type names of their own, here zbtFooter. The context carries a null
    // page, which this edit does not need.
    applyRowValue(rowOf({&textPage}, DesignKind::Text, "Detay Ozeti"), {&textPage}, 1,
                  {&text, nullptr, DesignKind::Text});
    EXPECT_TRUE(textPage.boolean("Bands.HasFooter"));
    EXPECT_TRUE(hasBand(textPage, "zbtFooter"));
}

TEST(InspectorValues, PageMeasuresResizeThePage)
{
    Design design = newDesign(DesignKind::Graphic);
    Component& page = design.components.front();
    const InspectorContext context{&design, &page, DesignKind::Graphic};
    // 250 mm is 2500 tenths at index 2, and 250 * 96 / 25.4 = 944.9 rounds to 945 pixels.
    const ApplyResult r = applyRowValue(rowOf({&page}, DesignKind::Graphic, "Yukseklik"), {&page}, 250.0, context);
    EXPECT_TRUE(r.pageResized);
    EXPECT_NEAR(page.numbers("Page.Values").value(2), 2500.0, 1e-9);
    EXPECT_EQ(page.integer("Height"), 945);

    // The row takes a position in the editor's item list, so the position of A5 is looked up
    // instead of being written as a number. A5 is 210 mm long, and 210 * 96 / 25.4 = 793.7 gives
    // 794.
    applyRowValue(rowOf({&page}, DesignKind::Graphic, "Sayfa Boyutu"), {&page},
                  int(kurs::reports::designer::editorItems(kurs::reports::designer::EditorKind::PaperSize).indexOf(QStringLiteral("A5"))), context);
    EXPECT_EQ(page.identifier("Page.PaperSize"), QByteArray("A5"));
    EXPECT_EQ(page.integer("Height"), 794) << "210 mm";

    // This step builds on the A5 edit above: the 794 pixels that were the height become the width.
    applyRowValue(rowOf({&page}, DesignKind::Graphic, "Sayfa"), {&page}, 1, context);
    EXPECT_EQ(page.identifier("Page.Orientation"), QByteArray("poLandscape"));
    EXPECT_EQ(page.integer("Width"), 794) << "landscape turns the paper";
}

TEST(InspectorValues, ANameInUseIsRefusedAndTheOldNameKept)
{
    Design design = newDesign(DesignKind::Graphic);
    Component& band = design.components.front().children().front();
    band.setName(QStringLiteral("DetailBand1"));
    Component& label = band.addChild(prototypeOf(C::QRLabel));
    label.setName(QStringLiteral("Baslik"));
    Component& other = band.addChild(prototypeOf(C::QRLabel));
    other.setName(QStringLiteral("Tarih"));
    // Fetched from the band after both additions, so the pointer given to applyRowValue is the
    // element the design itself holds.
    Component& item = band.children()[1];
    const InspectorContext context{&design, &design.components.front(), DesignKind::Graphic};
    const InspectorRow name = rowOf({&item}, DesignKind::Graphic, "Nesne Adi");

    ApplyResult r = applyRowValue(name, {&item}, QStringLiteral("baslik"), context);
    EXPECT_TRUE(r.nameTaken) << "names compare without regard to case";
    EXPECT_EQ(item.name(), QStringLiteral("Tarih"));

    r = applyRowValue(name, {&item}, QStringLiteral("Dpst_TQRLabel"), context);
    EXPECT_TRUE(r.nameTaken) << "a prototype's name";

    // An accepted rename reports the previous name, which can no longer be read from the
    // component.
    r = applyRowValue(name, {&item}, QStringLiteral("Tarih2"), context);
    EXPECT_FALSE(r.nameTaken);
    EXPECT_EQ(item.name(), QStringLiteral("Tarih2"));
    EXPECT_EQ(r.oldName, QStringLiteral("Tarih"));
}

TEST(InspectorValues, ListsShowAndStoreTheOrdinal)
{
    Component sys = prototypeOf(C::QRSysData); // the date
    Component shape = prototypeOf(C::QRShape);
    const InspectorContext context;
    const InspectorRow system = rowOf({&sys}, DesignKind::Graphic, "Sistem Bilgisi");
    EXPECT_EQ(rowValueText(system, sys, context), QStringLiteral("Rapor Tarihi"));
    // The editor passes position 3, and the component stores the identifier at that position, not
    // the number.
    applyRowValue(system, {&sys}, 3, context);
    EXPECT_EQ(sys.identifier("Data"), QByteArray("qrsPageNumber"));

    const InspectorRow kind = rowOf({&shape}, DesignKind::Graphic, "Sekil");
    applyRowValue(kind, {&shape}, 3, context);
    EXPECT_EQ(shape.identifier("Shape"), QByteArray("qrsHorLine"));
    EXPECT_EQ(rowValueText(kind, shape, context), QStringLiteral("Yatay Cizgi"));
}

// The prototypes' Tahoma is missing on most Linux desks: the font dialog must
// still offer a bold style, and bold chosen there keeps the design's family.
TEST(InspectorValues, TheFontDialogOffersBoldForAFamilyTheDeskLacks)
{
    // QFontDatabase needs a GUI application object, so it has to exist before the first font
    // lookup.
    platform::ui::testing::testApplication();
    Component field = prototypeOf(C::QRDBText);
    const QFont design = kurs::reports::designer::componentFont(field);
    // An ASSERT, because the first case below expects Tahoma to be written back.
    ASSERT_EQ(design.family(), QStringLiteral("Tahoma"));

    const QFont asked = kurs::reports::designer::fontForDialog(design);
    bool boldStyle = false;
    for (const QString& style : QFontDatabase::styles(asked.family()))
        boldStyle = boldStyle || QFontDatabase::weight(asked.family(), style) >= QFont::Bold;
    EXPECT_TRUE(boldStyle) << "no bold style for " << asked.family().toStdString();
    // The dialog starts on the upright, regular style the text has, named as
    // the dialog lists it.
    EXPECT_TRUE(QFontDatabase::styles(asked.family()).contains(asked.styleName())) << asked.styleName().toStdString();
    EXPECT_FALSE(QFontDatabase::italic(asked.family(), asked.styleName())) << asked.styleName().toStdString();
    // DemiBold is 600, so a regular style at 400 passes and a semibold one fails.
    EXPECT_LT(QFontDatabase::weight(asked.family(), asked.styleName()), QFont::DemiBold);

    // chosenFamily is the family left in the dialog, written the one the design must then hold.
    // Keeping the family the dialog opened with counts as no change and gives Tahoma again; a
    // different family is written as chosen.
    struct Case {
        QString chosenFamily;
        QString written;
    };
    const QString other = QStringLiteral("Another Family");
    for (const Case& c : {Case{asked.family(), QStringLiteral("Tahoma")}, Case{other, other}}) {
        QFont chosen = asked;
        chosen.setFamily(c.chosenFamily);
        chosen.setBold(true);
        const InspectorRow font = rowOf({&field}, DesignKind::Graphic, "Font");
        // fontFromDialog also gets the design's font, because the chosen font alone cannot tell
        // which family the dialog's one replaced.
        applyRowValue(font, {&field}, QVariant::fromValue(kurs::reports::designer::fontFromDialog(chosen, design)), {});
        EXPECT_EQ(field.text("Font.Name"), c.written) << c.chosenFamily.toStdString();
        EXPECT_TRUE(field.value("Font.Style").set.contains("fsBold"));
    }
}
