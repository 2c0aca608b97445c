/*
 * Converts item, band and page measures between millimetres and the two forms a component stores:
 * lists in tenths of a millimetre and whole pixels at 96 to the inch. Getters read the lists, and
 * items and bands fall back to pixels when their list is too short. Setters write the list and
 * then the matching pixel property, so the two stay in step. Barcodes use the page's own pixel
 * scale instead of the fixed one.
 */
#include "kurs/reports/designer/properties/Measures.h"

#include <cmath>

namespace kurs::reports::designer {
namespace {

// Positions in `Size.Values` (height, left, top, width) and of the pixel property.
int sizeIndex(ItemMeasure which)
{
    switch (which) {
    case ItemMeasure::Height:
        return 0;
    case ItemMeasure::Left:
        return 1;
    case ItemMeasure::Top:
        return 2;
    case ItemMeasure::Width:
        return 3;
    }
    // Reached only by a value outside the enumerators; index 0 still lies within the list.
    return 0;
}

const char* pixelProperty(ItemMeasure which)
{
    switch (which) {
    case ItemMeasure::Left:
        return "Left";
    case ItemMeasure::Top:
        return "Top";
    case ItemMeasure::Width:
        return "Width";
    case ItemMeasure::Height:
        return "Height";
    }
    return "Left";
}

// Page.Values: bottom margin, column space, length, left, right, top margins, width.
int pageIndex(PageMeasure which)
{
    switch (which) {
    case PageMeasure::BottomMargin:
        return 0;
    case PageMeasure::ColumnSpace:
        return 1;
    case PageMeasure::Length:
        return 2;
    case PageMeasure::LeftMargin:
        return 3;
    case PageMeasure::RightMargin:
        return 4;
    case PageMeasure::TopMargin:
        return 5;
    case PageMeasure::Width:
        return 6;
    }
    return 0;
}

QList<double> itemValues(const Component& item)
{
    // A list with fewer than four numbers is ignored as a whole and rebuilt from the pixel
    // properties: 96 pixels are 25.4 mm and become 254.
    QList<double> v = item.numbers("Size.Values");
    if (v.size() >= 4)
        return v;
    auto tenths = [&](const char* p) { return pixelsToMm(double(item.integer(p))) * 10; };
    return {tenths("Height"), tenths("Left"), tenths("Top"), tenths("Width")};
}

QList<double> bandValues(const Component& band)
{
    // A band's list starts with height, then width, so its positions differ from an item's, where
    // width is at 3.
    QList<double> v = band.numbers("Size.Values");
    if (v.size() >= 2)
        return v;
    return {pixelsToMm(double(band.integer("Height"))) * 10, pixelsToMm(double(band.integer("Width"))) * 10};
}

QList<double> pageValues(const Component& page)
{
    QList<double> v = page.numbers("Page.Values");
    // Padding to seven entries keeps each pageIndex result in range; a measure the page does not
    // hold reads as 0.
    while (v.size() < 7)
        v.append(0.0);
    return v;
}

} // namespace

double pixelsToMm(double pixels)
{
    return pixels * 25.4 / 96.0;
}

int mmToPixels(double mm)
{
    // Rounding loses precision: 10 mm is 37.8 pixels and becomes 38, which converts back to about
    // 10.05 mm. This is why the exact value is kept in the list.
    return int(std::lround(mm * 96.0 / 25.4));
}

double itemMm(const Component& item, ItemMeasure which)
{
    return itemValues(item)[sizeIndex(which)] / 10;
}

void setItemMm(Component& item, ItemMeasure which, double mm)
{
    // The full list is read before any pixel changes, so when it has to be derived, the other
    // three measures come from the item's present pixels. Setting 10 mm then stores 100 in the
    // list and 38 in the pixel property.
    QList<double> v = itemValues(item);
    v[sizeIndex(which)] = mm * 10;
    item.setNumbers("Size.Values", v);
    item.setInteger(pixelProperty(which), mmToPixels(mm));
}

double bandMm(const Component& band, ItemMeasure which)
{
    // Whatever is not Width is taken as the height, so callers should pass only Height or Width
    // for a band.
    return bandValues(band)[which == ItemMeasure::Width ? 1 : 0] / 10;
}

void setBandMm(Component& band, ItemMeasure which, double mm)
{
    QList<double> v = bandValues(band);
    v[which == ItemMeasure::Width ? 1 : 0] = mm * 10;
    band.setNumbers("Size.Values", v);
    band.setInteger(which == ItemMeasure::Width ? "Width" : "Height", mmToPixels(mm));
}

double pageMm(const Component& page, PageMeasure which)
{
    return pageValues(page)[pageIndex(which)] / 10;
}

void setPageMm(Component& page, PageMeasure which, double mm)
{
    QList<double> v = pageValues(page);
    v[pageIndex(which)] = mm * 10;
    page.setNumbers("Page.Values", v);
    // Margins and column space have no pixel property; only the page's length and width resize it
    // on the stage.
    if (which == PageMeasure::Length || which == PageMeasure::Width)
        fitPagePixels(page);
}

void fitPagePixels(Component& page)
{
    double width = pageMm(page, PageMeasure::Width), length = pageMm(page, PageMeasure::Length);
    // The swap touches local copies only, so Page.Values keeps its order. A landscape page stored
    // as 210 by 297 mm becomes 1123 pixels wide and 794 high; one already stored wider than long
    // is not turned again.
    if (page.identifier("Page.Orientation") == "poLandscape" && width < length)
        std::swap(width, length);
    page.setInteger("Width", mmToPixels(width));
    page.setInteger("Height", mmToPixels(length));
}

double barcodePixelsToMm(int pixels, const Component& page)
{
    const double length = pageMm(page, PageMeasure::Length);
    const double height = double(page.integer("Height"));
    // Without a positive length and pixel height there is no page scale, and the division would
    // fail, so the 96 per inch conversion is used. Otherwise, with 1123 pixels for 297 mm, 100
    // pixels give about 26.4 mm.
    if (length <= 0 || height <= 0)
        return pixelsToMm(pixels);
    return pixels / (height / length);
}

int barcodeMmToPixels(double mm, const Component& page)
{
    const double length = pageMm(page, PageMeasure::Length);
    const double height = double(page.integer("Height"));
    // The same condition as in barcodePixelsToMm, so both directions use the same scale for a
    // given page.
    if (length <= 0 || height <= 0)
        return mmToPixels(mm);
    return int(std::lround(mm * (height / length)));
}

} // namespace kurs::reports::designer
