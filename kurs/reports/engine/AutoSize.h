#pragma once
// "Otomatik Boyut" (AutoSize) of the text items: the box that holds the
// item's text in its font, turned with the item. The designer fits the box to
// the text when the switch is set or the text changes; the print grows a box
// that is too small for the text it got (a data value, a vertical label from
// the toolbox), and never shrinks one, so a design prints as it was drawn.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

// Whether the item has the switch and it is on.
bool autoSizes(const Component& item);

// The text's box in millimetres, one line per line of the text: its width
// along the writing and its height across, turned by the escapement (at 90
// and 270 degrees the box stands). With word wrap an unturned text keeps
// `wrapWidthMm` and takes the height of its wrapped lines.
QSizeF textBoxMm(const QString& text, const DisplayFont& font, int escapement, bool wordWrap = false,
                 double wrapWidthMm = 0);

// The print's box of an auto-sizing item: `rect` grown to the text's box
// where it is smaller, keeping its top left.
QRectF grownToText(const QRectF& rect, const QSizeF& textBox);

// How far an auto-sizing item may grow on its band: up to the nearest other
// item beside it on its line (left and right) or below it, and to the band's
// sides; downwards it is free when nothing stands below (the band grows).
struct GrowthRoom {
    double left = 0;
    double right = 0;
    double bottom = 0; // infinite when nothing stands below
};
// `others` are the band's other items and `area` the band's full width, in
// the item's coordinates; an item that already overlaps the box by design
// does not stop it.
GrowthRoom growthRoom(const QRectF& rect, const std::vector<QRectF>& others, const QRectF& area);

// Whether the box was drawn for one line of the text's font and the text has
// no line break: such an item grows in width only, on its line.
bool holdsOneLine(const QRectF& rect, const QString& text, const DisplayFont& font);

// The print's box of an unturned auto-sizing item, grown within `room`: a
// one-line item in width only (as its alignment grows it: a left-aligned one
// to the right, a right-aligned one to the left, a centred one both ways),
// any other item also down to its text's wrapped height. It never shrinks.
// Where it measured a one-line text, it tells its advance in millimetres (at
// kMeasureDpi) through `measuredWidthMm`, so that the painter need not again.
QRectF grownWithin(const QRectF& rect, const QString& text, const DisplayFont& font, Qt::Alignment alignment,
                   bool wordWrap, const GrowthRoom& room, double* measuredWidthMm = nullptr);

} // namespace kurs::reports::engine
