#pragma once
// Paints one display list on any painter: the preview's widget, a printer or
// a PDF writer. The painter's device decides the resolution.
#include <QPainter>

#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

// Draws the page with its top left corner at the painter's origin, dotsPerMm
// device dots for one millimetre.
void paintPage(const DisplayPage& page, QPainter& painter, double dotsPerMm);

// Dots per millimetre of the painter's device.
double deviceDotsPerMm(const QPaintDevice& device);

} // namespace kurs::reports::engine
