/*
 * Builds components with their starting property values. The small helpers each set one group of
 * properties (place, plain text, barcode, bottom-up text), and prototypeOf combines them by class.
 * The page builders make the page and its detail band themselves rather than through prototypeOf,
 * and newDesign puts a page, for a text design preceded by the marker, into an empty design.
 */
#include "kurs/reports/design/Prototypes.h"

#include "kurs/reports/design/DesignPages.h"

namespace kurs::reports {
namespace {

using C = ComponentClass;

// Tenths of a millimetre of a length in screen pixels (96 per inch).
double tenthsOfMillimetre(int pixels)
{
    return pixels * 254.0 / 96.0;
}

// The unit depends on the design: pixels for a graphic page, columns and lines for a text page.
void place(Component& c, int left, int top, int width, int height)
{
    c.setInteger("Left", left);
    c.setInteger("Top", top);
    c.setInteger("Width", width);
    c.setInteger("Height", height);
}

void makePlainText(Component& c)
{
    c.setText("Font.Name", QStringLiteral("Tahoma"));
    c.setInteger("Font.Height", -11); // 8 pt
    c.setBoolean("ParentFont", false);
    c.setIdentifier("Alignment", "taLeftJustify");
    c.setBoolean("AutoSize", false);
    c.setBoolean("AutoStretch", false);
    c.setBoolean("Transparent", true);
    c.setBoolean("WordWrap", true);
    c.setIdentifier("Color", "clWhite");
}

void makeBarcode(Component& c)
{
    c.setIdentifier("BarCodeType", "bcEAN_13");
    c.setBoolean("AddCheckChar", true);
    c.setIdentifier("BarColor", "clBlack");
    c.setNumber("BarToSpaceRatio", 1.0);
    c.setNumber("BarWidth", 12.0);
    c.setInteger("GuardHeight", 0);
    c.setBoolean("BearerBars", false);
    c.setIdentifier("Code128Subset", "csCodeA");
    c.setBoolean("ShowCode", true);
    c.setBoolean("ShowGuardChars", false);
    c.setBoolean("TallGuardBars", true);
}

// The angle is in tenths of a degree: 900 is a quarter turn, and the text reads upwards.
void makeBottomUp(Component& c)
{
    c.setIdentifier("Direction", "fldDownUp");
    c.setInteger("Escapment", 900);
}

Component graphicPage(const QString& name)
{
    Component page(C::QuickRep, name);
    // At 96 pixels per inch, 210 mm is 793.7 pixels and 297 mm is 1122.5, rounded up to 794 and
    // 1123. Page.Values below holds the same sheet in tenths of a millimetre, so the two have to
    // be changed together.
    place(page, 0, 0, 794, 1123);
    page.setBoolean("Bands.HasDetail", true);
    // bottom margin, column space, length, left, right and top margins, width
    page.setNumbers("Page.Values", {100.0, 0.0, 2970.0, 100.0, 100.0, 100.0, 2100.0});
    Component detail(C::QRBand);
    // The band fills the width between the margins: 794 - 2 * 38 = 718 pixels.
    const int margin = 38, width = 794 - 2 * margin, height = 38; // 10 mm
    place(detail, margin, margin, width, height);
    detail.setIdentifier("BandType", "rbDetail");
    // Height first, then width: about 100.5 and 1899.7, the same size that place gave in pixels.
    detail.setNumbers("Size.Values", {tenthsOfMillimetre(height), tenthsOfMillimetre(width)});
    page.addChild(detail);
    return page;
}

Component textPage(const QString& name)
{
    Component page(C::ZReport, name);
    place(page, 0, 0, 80, 66);
    page.setBoolean("Bands.HasDetail", true);
    page.setIdentifier("Options.PaperType", "zptContinuous");
    page.setIdentifier("Options.PreviewMode", "zpmWholeReport");
    page.setBoolean("Options.Scissors", false);
    Component detail(C::ZRBand);
    place(detail, 0, 0, 80, 1);
    detail.setIdentifier("BandType", "zbtDetail");
    page.addChild(detail);
    return page;
}

} // namespace

Component prototypeOf(ComponentClass componentClass)
{
    Component c(componentClass);
    // Each case sets only what differs from the class defaults the constructor gives; a class
    // without a case keeps those defaults.
    switch (componentClass) {
    case C::QRLabel:
    case C::QRDBText:
        makePlainText(c);
        break;
    case C::QRExpr:
        makePlainText(c);
        c.setBoolean("ResetAfterPrint", false);
        break;
    case C::QRMemo:
        makePlainText(c);
        c.setTexts("Lines.Strings", {QStringLiteral("Memo")});
        break;
    case C::QRSysData:
        c.setIdentifier("Data", "qrsDate");
        // Not transparent with a white colour, where makePlainText gives transparent items.
        c.setBoolean("Transparent", false);
        c.setIdentifier("Color", "clWhite");
        break;
    case C::VnQrLabel:
        makeBottomUp(c);
        c.setBoolean("Transparent", false);
        break;
    case C::VnQrDBText:
        makeBottomUp(c);
        c.setBoolean("AutoSize", true);
        break;
    case C::QRShape:
        c.setIdentifier("Shape", "qrsRectangle");
        break;
    case C::StDbBarCode:
        makeBarcode(c);
        break;
    case C::StBarCode:
        makeBarcode(c);
        // Twelve digits, since EAN-13 adds a check digit as the thirteenth.
        c.setText("Code", QStringLiteral("123456789012"));
        break;
    case C::QRBand:
        // A band from here is a title band; the detail band of a new page sets its own type in
        // graphicPage.
        c.setIdentifier("BandType", "rbTitle");
        break;
    case C::QRSubDetail:
        c.setIdentifier("BandType", "rbSubDetail");
        c.setBoolean("PrintBefore", false);
        c.setBoolean("PrintIfEmpty", false);
        break;
    case C::ZRTotalLabel:
        c.setIdentifier("Operation", "zopSum");
        break;
    default:
        break;
    }
    return c;
}

Component newPage(DesignKind kind, const QString& name)
{
    return kind == DesignKind::Text ? textPage(name) : graphicPage(name);
}

Component textDesignMarker()
{
    Component marker(C::CheckBox, QString::fromUtf16(kTextDesignMarkerName));
    place(marker, 0, 0, 100, 17);
    marker.setBoolean("Checked", true);
    return marker;
}

Design newDesign(DesignKind kind)
{
    Design design;
    // The marker goes in first, so the page of a new text design is component 1, while that of a
    // graphic design is component 0.
    if (kind == DesignKind::Text)
        design.components.push_back(textDesignMarker());
    design.components.push_back(newPage(kind, QStringLiteral("Report1")));
    return design;
}

} // namespace kurs::reports
