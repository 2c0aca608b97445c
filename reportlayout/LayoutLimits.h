#pragma once
// The largest and smallest page, band and item a layout may have. A damaged
// file or a typing slip ("1e8", "-100") must not make a page the windows cannot
// draw, a PDF no reader opens, or a printout on a paper size nobody chose; the
// designer refuses such sizes when they are typed or opened, the program when
// it prints.
#include <QSizeF>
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

// The least room the margins leave to print in, across and down: less gave a
// page on which no band fits, and the print ran to dozens of blank pages.
inline constexpr double kMinPrintableMillimetres = 10;
// The font sizes a page can show, in points.
inline constexpr int kMinFontPoints = 1;
inline constexpr int kMaxFontPoints = 200;

// Whether margins leave the least printable room on a page of that size (all
// in millimetres); false for NaN as well.
bool marginsFit(double pageWidth, double pageHeight, double left, double top, double right, double bottom);
// "Kenar boşlukları sayfada en az 10 mm yazılacak yer bırakmalıdır."
QString marginLimitText();
bool fontSizeFits(double points);
// "Yazı boyu 1 ile 200 punto arasında olmalıdır."
QString fontSizeLimitText();

// The paper a layout prints on, in millimetres: landscape is A4 turned.
QSizeF printedPageMillimetres(const PageRecord& page);

// Why a stored layout would not print what was designed: margins that leave
// no room on its page, or an item's font size outside the range. Empty when
// both are within.
QString layoutPrintRefusal(const ReportLayout& layout);

// Why a stored layout cannot be shown or printed: a page, band or item size
// beyond the limit, or a negative one, or a page of no width or length.
// Empty when every size fits.
QString layoutSizeRefusal(const ReportLayout& layout);

} // namespace reportlayout
