#pragma once
// The largest page, band and item the designer takes. A damaged file or a
// typing slip ("1e8") must not make a page the windows cannot draw.
#include <QString>

#include "reportlayout/LayoutFile.h"

namespace plandeks {

inline constexpr int kMaxLengthMillimetres = 5000;

// The limit in pixels at the designer's fixed scale.
int maxLengthPixels();
// "Sayfa ve nesne ölçüleri en fazla 5000 mm olabilir."
QString sizeLimitText();
// Whether a length in millimetres, of either sign, is within the limit.
bool lengthFits(double millimetres);
// Whether every page, band and item size of a stored report is within the limit.
bool sizesFit(const reportlayout::ReportLayout& layout);

} // namespace plandeks
