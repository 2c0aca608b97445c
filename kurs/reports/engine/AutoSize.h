#pragma once
// "Otomatik Boyut" (AutoSize) of the text items: the box that holds the
// item's text in its font, turned with the item. The designer fits the box to
// the text when the switch is set or the text changes; the print grows a box
// that is too small for the text it got (a data value, a vertical label from
// the toolbox), and never shrinks one, so a design prints as it was drawn.
#include <QRectF>
#include <QSizeF>
#include <QString>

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

} // namespace kurs::reports::engine
