#pragma once
// Component names in a design. A component read from a file keeps its name
// unless the reading form or an earlier component already holds it; then it
// takes its class name without the first letter and the smallest number that
// frees it ("QRLabel1"). Names are compared without regard to case; an empty
// name (an item not named yet) never clashes.
#include <QString>
#include <QStringList>

#include "kurs/reports/design/Design.h"

namespace kurs::reports {

// The prototypes the designer and the output form both hold ("Dpst_TQRLabel" ...).
const QStringList& prototypeNames();
bool isPrototypeName(QStringView name);

// The class's name stem and the smallest number not in `taken` (compared without regard to case).
QString freeComponentName(ComponentClass componentClass, const QStringList& taken);

// Renames, in component order, every component whose name is in hostNames or
// held by an earlier component of the design.
void applyNameRule(Design& design, const QStringList& hostNames);

// "Report" and the number of pages of that kind plus one; the next number up
// when that name is taken.
QString newPageName(const Design& design, DesignKind kind);

} // namespace kurs::reports
