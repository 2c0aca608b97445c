/*
 * Decides whether sizes, margins and font sizes are acceptable and supplies the Turkish text for a
 * refusal. Small checks take millimetres or points, while the two refusal functions at the end go
 * over a whole stored layout, whose lengths are pixels. Those return an empty string for a layout
 * that passes, so callers test the text itself. The limits in the messages come from the constants
 * used in the checks and cannot drift from them.
 */
#include "reportlayout/LayoutLimits.h"

#include <algorithm>
#include <cmath>

#include <QStringList>

#include "reportlayout/LayoutUnits.h"

namespace reportlayout {

// 5000 mm times 3.7795 is 18897.6, so the limit is 18898 pixels.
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

// Zero passes, as a band or item may be empty; a page of zero size is caught in layoutSizeRefusal.
bool extentFits(double millimetres)
{
    return millimetres >= 0 && millimetres <= kMaxLengthMillimetres; // false for NaN as well
}

bool marginsFit(double pageWidth, double pageHeight, double left, double top, double right, double bottom)
{
    // Exactly 10 mm left is enough: a width of 210 with margins of 100 and 100 passes.
    return pageWidth - left - right >= kMinPrintableMillimetres &&
           pageHeight - top - bottom >= kMinPrintableMillimetres;
}

QString marginLimitText()
{
    return QStringLiteral("Kenar boşlukları sayfada en az %1 mm yazılacak yer bırakmalıdır.")
        .arg(kMinPrintableMillimetres);
}

bool fontSizeFits(double points)
{
    return points >= kMinFontPoints && points <= kMaxFontPoints;
}

QString fontSizeLimitText()
{
    return QStringLiteral("Yazı boyu %1 ile %2 punto arasında olmalıdır.").arg(kMinFontPoints).arg(kMaxFontPoints);
}

QSizeF printedPageMillimetres(const PageRecord& page)
{
    // The stored width and height are ignored for landscape. Otherwise they count: the default 794
    // by 1123 pixels gives about 210.1 by 297.1 mm.
    if (page.landscape)
        return QSizeF(297, 210);
    return QSizeF(pixelsToMillimetres(page.width), pixelsToMillimetres(page.height));
}

QString layoutPrintRefusal(const ReportLayout& layout)
{
    const PageRecord& p = layout.page;
    const QSizeF paper = printedPageMillimetres(p);
    QStringList reasons;
    // Margins are measured against the paper printed on, so a landscape page is tested with 297 by
    // 210 whatever size it stores.
    if (!marginsFit(paper.width(), paper.height(), pixelsToMillimetres(p.leftMargin),
                    pixelsToMillimetres(p.topMargin), pixelsToMillimetres(p.rightMargin),
                    pixelsToMillimetres(p.bottomMargin)))
        reasons << marginLimitText();
    const auto badFont = [](const ItemRecord& item) { return !fontSizeFits(item.fontSize); };
    // One bad item is enough, and the reason appears once however many there are. It can stand
    // beside the margin reason, on a line of its own.
    if (std::any_of(layout.items.begin(), layout.items.end(), badFont))
        reasons << fontSizeLimitText();
    return reasons.join(QStringLiteral("\r\n"));
}

QString layoutSizeRefusal(const ReportLayout& layout)
{
    const int most = maxLengthPixels();
    bool tooLarge = false;
    bool negative = false;
    // Compares in pixels, so stored values need no conversion. The flags only ever turn on, and
    // one pass over the layout settles both.
    const auto check = [&](qint32 pixels, qint32 least) {
        tooLarge = tooLarge || pixels > most;
        negative = negative || pixels < least;
    };
    // A least size of 1 makes a page width of 0 count as negative, while bands and items may be 0.
    check(layout.page.width, 1);
    check(layout.page.height, 1);
    for (const BandRecord& band : layout.bands)
        check(band.height, 0);
    for (const ItemRecord& item : layout.items) {
        check(item.width, 0);
        check(item.height, 0);
    }
    // Only one reason is given; a size that is too large goes before a negative one.
    if (tooLarge)
        return QStringLiteral("Dosyadaki ölçüler çok büyük.\r\n") + sizeLimitText();
    if (negative)
        return QStringLiteral("Dosyadaki ölçüler geçersiz.\r\n") + negativeSizeText();
    return {};
}

} // namespace reportlayout
