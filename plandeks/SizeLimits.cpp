/*
 * Holds typed millimetres and stored pixel sizes to one limit, converted to pixels for the check
 * of a whole layout.
 */
#include "plandeks/SizeLimits.h"

#include <algorithm>
#include <cmath>

#include "reportlayout/LayoutUnits.h"

namespace plandeks {

int maxLengthPixels()
{
    return reportlayout::millimetresToPixels(kMaxLengthMillimetres);
}

QString sizeLimitText()
{
    return QStringLiteral("Sayfa ve nesne ölçüleri en fazla %1 mm olabilir.").arg(kMaxLengthMillimetres);
}

bool lengthFits(double millimetres)
{
    // The limit itself fits: 5000 and -5000 pass, 5000.1 does not.
    return std::abs(millimetres) <= kMaxLengthMillimetres; // false for NaN as well
}

bool sizesFit(const reportlayout::ReportLayout& layout)
{
    const int most = maxLengthPixels();
    // Only the upper bound is tested, so zero and negative sizes pass, as does the limit itself.
    const auto fits = [most](qint32 pixels) { return pixels <= most; };
    return fits(layout.page.width) && fits(layout.page.height) &&
           std::all_of(layout.bands.begin(), layout.bands.end(),
                       [&](const reportlayout::BandRecord& b) { return fits(b.height); }) &&
           std::all_of(layout.items.begin(), layout.items.end(),
                       [&](const reportlayout::ItemRecord& i) { return fits(i.width) && fits(i.height); });
}

} // namespace plandeks
