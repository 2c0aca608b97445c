/*
 * Checks how invoice and label settings are read from a page and applied to it. Applying invoice
 * settings resizes the page and its bands and returns the matching hint lines, which
 * mergeInvoiceLines then fits into an existing hint. Graphic pages are measured in millimetres,
 * text pages in whole units read straight from the properties.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/properties/Measures.h"
#include "kurs/reports/designer/properties/PrintSettings.h"
#include "platform/text/testing/QtPrinters.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::DesignKind;
using kurs::reports::hintValue;
using kurs::reports::newPage;
using kurs::reports::designer::ItemMeasure;
using kurs::reports::designer::applyInvoiceSettings;
using kurs::reports::designer::bandMm;
using kurs::reports::designer::mergeInvoiceLines;
using kurs::reports::designer::pageMm;
using kurs::reports::designer::readLabelSettings;

namespace {

// Finds the first child with this band type, or null. The pointer leads into the page's own child
// list, so the tests look a band up again after applying settings, which may add one.
Component* band(Component& page, const char* type)
{
    for (Component& b : page.children())
        if (b.identifier("BandType") == type)
            return &b;
    return nullptr;
}

Component textBand(const char* type, int height)
{
    Component b(kurs::reports::ComponentClass::ZRBand);
    b.setIdentifier("BandType", type);
    b.setInteger("Height", height);
    return b;
}

} // namespace

TEST(PrintSettings, GraphicInvoiceBandsFollowTheMovementArea)
{
    Component page = newPage(DesignKind::Graphic, QStringLiteral("Report1")); // top margin 10 mm
    Component header(kurs::reports::ComponentClass::QRBand);
    header.setIdentifier("BandType", "rbPageHeader");
    page.addChild(header);
    // Supplies the invoice keys in advance, since merging leaves out a key the hint lacks.
    page.setHint(kurs::reports::newInvoiceHint(DesignKind::Graphic));

    // The values are paper height, start, area height and row count. The header fills the space
    // between the top margin and the start: 50 - 10 = 40 mm.
    const QString lines = applyInvoiceSettings(page, {280, 50, 150, 20});
    EXPECT_EQ(lines, QStringLiteral("HAREKETBASLANGIC=50\r\nHAREKETALANIYUKSEKLIK=150\r\nHAREKETSAYISI=20"));
    EXPECT_NEAR(bandMm(*band(page, "rbPageHeader"), ItemMeasure::Height), 40.0, 1e-9);
    EXPECT_NEAR(bandMm(*band(page, "rbDetail"), ItemMeasure::Height), 150.0, 1e-9);
    EXPECT_NEAR(pageMm(page, kurs::reports::designer::PageMeasure::Length), 280.0, 1e-9);

    const QString merged = mergeInvoiceLines(page.hint(), applyInvoiceSettings(page, {280, 52.5, 150, 20}));
    EXPECT_EQ(merged, QStringLiteral("HAREKETBASLANGIC=52,5\r\nHAREKETALANIYUKSEKLIK=150\r\nHAREKETSAYISI=20"))
        << "decimal comma";
}

TEST(PrintSettings, TextInvoiceCountsOneMovementALine)
{
    Component page = newPage(DesignKind::Text, QStringLiteral("Report1"));
    page.setInteger("Margins.Top", 2);
    page.setInteger("Margins.Bottom", 3);
    page.addChild(textBand("zbtColumnHeader", 1));
    page.addChild(textBand("zbtPageFooter", 1));

    // The row count of 99 is ignored: an area of 35 lines holds 35 movements. The column header
    // gets 16 - 2 = 14 lines and the page footer takes the remaining 12.
    const QString lines = applyInvoiceSettings(page, {66, 16, 35, 99});
    EXPECT_EQ(hintValue(lines, hintkey::InvoiceLineCount), QStringLiteral("35"));
    EXPECT_EQ(band(page, "zbtColumnHeader")->integer("Height"), 14);
    EXPECT_EQ(band(page, "zbtDetail")->integer("Height"), 35);
    EXPECT_EQ(band(page, "zbtPageFooter")->integer("Height"), 66 - 14 - 35 - 2 - 3);
    EXPECT_EQ(page.integer("Height"), 66);
}

TEST(PrintSettings, MissingOrUnreadableInvoiceValuesTakeTheirDefaults)
{
    Component page = newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    // One value is unreadable, one uses a decimal comma and the row count is absent, which gives
    // 50, 120.5 and 20.
    page.setHint(QStringLiteral("HAREKETBASLANGIC=abc\r\nHAREKETALANIYUKSEKLIK=120,5"));
    const kurs::reports::designer::InvoiceSettings s = kurs::reports::designer::readInvoiceSettings(page);
    EXPECT_EQ(s.paperHeight, 297.0);
    EXPECT_EQ(s.start, 50.0);
    EXPECT_EQ(s.area, 120.5);
    EXPECT_EQ(s.rows, 20.0);
}

TEST(PrintSettings, MergingChangesOnlyKeysAlreadyPresent)
{
    // The start is replaced, the row count is not added and the DATASET line stays untouched.
    const QString hint = QStringLiteral("HAREKETBASLANGIC=75\r\nDATASET=FATURA");
    EXPECT_EQ(mergeInvoiceLines(hint, QStringLiteral("HAREKETBASLANGIC=50\r\nHAREKETSAYISI=20")),
              QStringLiteral("HAREKETBASLANGIC=50\r\nDATASET=FATURA"));
}

TEST(PrintSettings, LabelSheetWithoutADetailBandGetsOne)
{
    Component page = newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    // Both the bands and the flag are cleared, so that the detail band and its flag found later
    // come from applying the settings.
    page.children().clear();
    page.setBoolean("Bands.HasDetail", false);
    // The result is optional because a text page has no label settings. The label height inside is
    // optional too, and empty while no detail band exists.
    kurs::reports::designer::LabelSettings s = *readLabelSettings(page);
    EXPECT_FALSE(s.labelHeight.has_value());
    EXPECT_EQ(s.width, 210.0);
    EXPECT_EQ(s.columns, 1);

    s.columns = 3;
    s.columnSpace = 2.5;
    // Giving a height is what calls for a detail band on this page.
    s.labelHeight = 37.0;
    kurs::reports::designer::applyLabelSettings(page, s);
    EXPECT_EQ(page.integer("Page.Columns"), 3);
    EXPECT_NEAR(pageMm(page, kurs::reports::designer::PageMeasure::ColumnSpace), 2.5, 1e-9);
    ASSERT_TRUE(band(page, "rbDetail"));
    EXPECT_NEAR(bandMm(*band(page, "rbDetail"), ItemMeasure::Height), 37.0, 1e-9);
    EXPECT_TRUE(page.boolean("Bands.HasDetail"));

    Component textPage = newPage(DesignKind::Text, QStringLiteral("Report1"));
    EXPECT_FALSE(readLabelSettings(textPage).has_value());
}
