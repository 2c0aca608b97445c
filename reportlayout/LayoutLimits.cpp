#include "reportlayout/LayoutLimits.h"

#include <algorithm>
#include <cmath>

#include "reportlayout/LayoutUnits.h"

namespace reportlayout {

int maxLengthPixels()
{
    return millimetresToPixels(kMaxLengthMillimetres);
}

QString sizeLimitText()
{
    return QStringLiteral("Sayfa ve nesne ölçüleri en fazla %1 mm olabilir.").arg(kMaxLengthMillimetres);
}

QString negativeSizeText()
{
    return QStringLiteral("Genişlik ve yükseklik eksi olamaz; sayfanın eni ve boyu sıfırdan büyük olmalıdır.");
}

bool lengthFits(double millimetres)
{
    return std::abs(millimetres) <= kMaxLengthMillimetres; // false for NaN as well
}

bool extentFits(double millimetres)
{
    return millimetres >= 0 && millimetres <= kMaxLengthMillimetres; // false for NaN as well
}

QString layoutSizeRefusal(const ReportLayout& layout)
{
    const int most = maxLengthPixels();
    bool tooLarge = false;
    bool negative = false;
    const auto check = [&](qint32 pixels, qint32 least) {
        tooLarge = tooLarge || pixels > most;
        negative = negative || pixels < least;
    };
    check(layout.page.width, 1);
    check(layout.page.height, 1);
    for (const BandRecord& band : layout.bands)
        check(band.height, 0);
    for (const ItemRecord& item : layout.items) {
        check(item.width, 0);
        check(item.height, 0);
    }
    if (tooLarge)
        return QStringLiteral("Dosyadaki ölçüler çok büyük.\r\n") + sizeLimitText();
    if (negative)
        return QStringLiteral("Dosyadaki ölçüler geçersiz.\r\n") + negativeSizeText();
    return {};
}

} // namespace reportlayout
