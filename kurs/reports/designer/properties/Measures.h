#pragma once
// Sizes and places the inspector shows and sets. Graphic items keep their
// place twice: in screen pixels (96 per inch), which the stage draws, and in
// tenths of a millimetre (`Size.Values`, `Page.Values`), which the engine
// prints; a change writes both so the two never disagree. Barcodes are placed
// in pixels only and measured against their page's own pixels per millimetre.
#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

double pixelsToMm(double pixels);
int mmToPixels(double mm);

// Left, top, width and height of a graphic item in millimetres.
enum class ItemMeasure { Left, Top, Width, Height };
double itemMm(const Component& item, ItemMeasure which);
void setItemMm(Component& item, ItemMeasure which, double mm);

// Width and height of a graphic band in millimetres.
double bandMm(const Component& band, ItemMeasure which);
void setBandMm(Component& band, ItemMeasure which, double mm);

// A graphic page's paper measures in millimetres.
enum class PageMeasure { Length, Width, LeftMargin, TopMargin, BottomMargin, RightMargin, ColumnSpace };
double pageMm(const Component& page, PageMeasure which);
// Sets the measure; page length and width also set the page's pixels, turned
// for a landscape page.
void setPageMm(Component& page, PageMeasure which, double mm);
// The page's pixels from its paper and orientation (after a measure, the
// orientation or the paper size changed).
void fitPagePixels(Component& page);

// Barcode measures: pixels / (page height in pixels / page length in mm),
// and back, rounded to the nearest whole pixel.
double barcodePixelsToMm(int pixels, const Component& page);
int barcodeMmToPixels(double mm, const Component& page);

} // namespace kurs::reports::designer
