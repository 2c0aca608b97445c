#pragma once
// Labels printed at an angle (TVnQrLabel, TVnQrDBText): where the turned
// text starts and which box of the turned coordinates it fills.
#include "kurs/reports/engine/DisplayList.h"

namespace kurs::reports::engine {

// An escapement brought into 0..3599: -900 and 2700 are the same turn.
int normalEscapement(int escapement);

// Turns a text item by the escapement (tenths of a degree, counter-clockwise)
// inside its rect. At 90 degrees the text reads upwards from the box's bottom
// left corner, at 180 upside down from its bottom right, at 270 downwards
// from its top right; any other angle turns the box about its centre.
// Any escapement is normalised first; a whole turn leaves the item as it is.
void turnText(int escapement, DisplayItem& item);

} // namespace kurs::reports::engine
