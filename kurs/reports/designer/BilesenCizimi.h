#pragma once
// How the stage draws a component of a design: a page as white paper with
// its margins, a band as a framed strip with its type, an item as what it
// will print where it can be known (captions, memo lines, shapes, pictures)
// and its binding or kind where it cannot (data texts, system values,
// barcodes), turned by its angle.
#include <QPainter>
#include <QRectF>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

// The text an item shows on the stage.
QString sahneMetni(const Component& oge);
// Draws the item in `yer` (stage pixels).
void ogeCiz(QPainter& ressam, const Component& oge, const QRectF& yer, bool metinTasarimi);
void bantCiz(QPainter& ressam, const Component& bant, const QRectF& yer);
void sayfaCiz(QPainter& ressam, const Component& sayfa, const QRectF& yer);

} // namespace kurs::reports::designer
