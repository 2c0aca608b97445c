#pragma once
// The largest and smallest page, band and item a layout may have. A damaged
// file or a typing slip ("1e8", "-100") must not make a page the windows cannot
// draw, a PDF no reader opens, or a printout on a paper size nobody chose; the
// designer refuses such sizes when they are typed or opened, the program when
// it prints.
#include <QString>

#include "reportlayout/LayoutFile.h"

namespace reportlayout {

inline constexpr int kMaxLengthMillimetres = 5000;

// The limit in pixels at the fixed scale.
int maxLengthPixels();
// "Sayfa ve nesne ölçüleri en fazla 5000 mm olabilir."
QString sizeLimitText();
// What is said of a negative size, or of a page without width or length.
QString negativeSizeText();
// Whether a position or margin in millimetres, of either sign, is within the limit.
bool lengthFits(double millimetres);
// Whether a width or height in millimetres is within the limit and not negative.
bool extentFits(double millimetres);

// Why a stored layout cannot be shown or printed: a page, band or item size
// beyond the limit, or a negative one, or a page of no width or length.
// Empty when every size fits.
QString layoutSizeRefusal(const ReportLayout& layout);

} // namespace reportlayout
