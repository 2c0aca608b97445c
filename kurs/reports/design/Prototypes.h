#pragma once
// What new components of a design start as: the toolbox prototypes' values
// (a new item is a copy of its prototype without the name), a new page of
// either kind, the text-design marker and whole new designs.
#include <QString>

#include "kurs/reports/design/Design.h"

namespace kurs::reports {

// A new item of the class as the toolbox creates it, unnamed and not placed;
// a class without a toolbox prototype gives its class defaults.
Component prototypeOf(ComponentClass componentClass);

// A new page of that kind at 0,0 with one detail band. Graphic: A4 portrait,
// 794 x 1123 pixels, 10 mm margins. Text: 80 columns by 66 lines, continuous
// paper, whole-report preview, no scissors line.
Component newPage(DesignKind kind, const QString& name);
// The checked check box "CheckZReport" at 0,0, 100 x 17 pixels.
Component textDesignMarker();
// A graphic design holds the page "Report1"; a text design the marker, then "Report1".
Design newDesign(DesignKind kind);

} // namespace kurs::reports
