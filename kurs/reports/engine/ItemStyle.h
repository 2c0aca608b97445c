#pragma once
// How a design component looks on paper: its place and size in millimetres,
// its font, colours and alignment, read from the stored properties.
#include <QRectF>
#include <QSizeF>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

// Screen pixels (96 per inch) in millimetres.
double pixelsToMm(double pixels);

// An item's rectangle inside its band: Size.Values (tenths of a millimetre:
// height, left, top, width), else its pixel position.
QRectF itemRectMm(const Component& item);
// A band's height: Size.Values[0], else its pixel height.
double bandHeightMm(const Component& band);

// The page's paper as it lies and its margins.
struct PageGeometry {
    QSizeF sizeMm{210, 297};
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;
    int columns = 1;
};
PageGeometry pageGeometry(const Component& report);

// The font a component prints with; ParentFont takes the parent's.
DisplayFont fontOf(const Component& c, const DisplayFont& parent);
// Colour, transparency, alignment and angle of a text item whose rect is set.
void applyTextLook(const Component& item, DisplayItem& out);

// What a text item's properties say of its look, read once and applied to
// each row the item prints on.
struct TextLook {
    bool parentFont = false;
    DisplayFont ownFont; // when it does not take its parent's
    Qt::Alignment alignment;
    bool wordWrap = false;
    QColor fill;
    QColor color; // invalid: the display item's own
    int escapement = 0;
};
TextLook textLookOf(const Component& item);
DisplayFont fontOf(const TextLook& look, const DisplayFont& parent);
void applyTextLook(const TextLook& look, DisplayItem& out);

} // namespace kurs::reports::engine
