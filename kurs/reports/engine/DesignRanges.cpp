/*
 * Tests the measures of a design against its own pages and throws DesignRangeError at the first
 * one out of bounds. checkDesignRanges chooses the graphic or the text checks by page class; both
 * settle the page itself first, because its size is the limit for the bands and items that follow.
 * designRangeRefusal runs the same checks but returns the reason as text, while bandOverflowNotice
 * only words a notice and throws nothing.
 */
#include "kurs/reports/engine/DesignRanges.h"

#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/Barcode.h"
#include "kurs/reports/engine/ItemStyle.h"
#include "kurs/reports/engine/PrintRules.h"
#include "reportlayout/LayoutLimits.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kurs::reports::engine {
namespace {

using C = ComponentClass;

QString nameOf(const Component& c)
{
    return c.name().isEmpty() ? QString::fromLatin1(c.info().name) : c.name();
}

// Items are seldom named, and a form has many of one class: an unnamed one is
// told by what it shows and where it stands.
QString rangeItemDescription(const Component& c, const Component* band)
{
    if (!c.name().isEmpty())
        return QStringLiteral("\"%1\"").arg(c.name());
    QString shows;
    // Not every class has a caption, so the property is looked up before it is read. The data
    // field of the hint stands in when there is no caption or a blank one.
    if (findProperty(c.componentClass(), "Caption"))
        shows = c.text("Caption").trimmed();
    if (shows.isEmpty())
        shows = hintValue(c.hint(), hintkey::DataField).trimmed();
    QStringList details;
    if (!shows.isEmpty())
        details << QStringLiteral("\"%1\"").arg(shows.left(40));
    if (band && !band->name().isEmpty())
        details << QStringLiteral("%1 bandında").arg(band->name());
    const QString cls = QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.info().name));
    // An unnamed item captioned Toplam in a band named Detay reads as its quoted class name
    // followed by ("Toplam", Detay bandında).
    return details.isEmpty() ? cls : QStringLiteral("%1 (%2)").arg(cls, details.join(QStringLiteral(", ")));
}

[[noreturn]] void refuse(const Component& c, const QString& what, const Component* band = nullptr)
{
    throw DesignRangeError(QStringLiteral("%1 öğesinin %2 sayfanın sınırları dışında.")
                               .arg(rangeItemDescription(c, band), what));
}

[[noreturn]] void refusePage(const Component& page)
{
    throw DesignRangeError(QStringLiteral("\"%1\" sayfasının kağıt boyu ya da kenar boşlukları geçersiz.")
                               .arg(nameOf(page)));
}

// Also false for NaN.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

// These words fill the second slot of the sentence in refuse and carry the Turkish possessive
// ending it needs; a new one must do the same.
const QString kPlace = QStringLiteral("konumu");
const QString kSize = QStringLiteral("boyu");
const QString kFontSize = QStringLiteral("yazı boyu");

// A font of no height is the band's or the report's; others stay within the
// sizes a page shows (a huge one printed a page per line of nothing).
void checkFont(const Component& c, const QSizeF& page, const Component* band = nullptr)
{
    if (!findProperty(c.componentClass(), "Font.Height"))
        return;
    // The sign of the height is dropped, so only its size counts. At 96 pixels to the inch, 16
    // pixels are 16 * 72 / 96 = 12 points.
    const double heightPx = std::abs(double(c.integer("Font.Height")));
    const double points = heightPx * 72.0 / 96.0;
    if (!within(pixelsToMm(heightPx), 0, page.height()) || (heightPx != 0 && !reportlayout::fontSizeFits(points)))
        refuse(c, kFontSize, band);
}

// Lines and frames no wider than the page.
void checkPens(const Component& c, const QSizeF& page, const Component* band = nullptr)
{
    // The limit is the shorter side of the page, 210 mm on an upright A4, whichever way the line
    // runs. Classes without a pen property are passed over.
    for (const char* pen : {"Frame.Width", "Pen.Width"})
        if (findProperty(c.componentClass(), pen) &&
            !within(pixelsToMm(double(c.integer(pen))), 0, std::min(page.width(), page.height())))
            refuse(c, kSize, band);
}

void checkGraphicItem(const Component& item, const Component& band, const QSizeF& page)
{
    const QRectF r = itemRectMm(item);
    // A place may be negative, up to one page size to the left of or above the origin, whereas a
    // width or height below zero is refused.
    if (!within(r.left(), -page.width(), page.width()) || !within(r.top(), -page.height(), page.height()))
        refuse(item, kPlace, &band);
    if (!within(r.width(), 0, page.width()) || !within(r.height(), 0, page.height()))
        refuse(item, kSize, &band);
    checkFont(item, page, &band);
    checkPens(item, page, &band);
    // Only the code stored in the design is measured here, without its surrounding blanks.
    if (item.is(C::StBarCode))
        checkBarcodeLength(item, item.text("Code").trimmed());
}

void checkGraphicPage(const Component& report)
{
    // The values are tenths of a millimetre, so 2970 stands for 297 mm. Checking them first means
    // the geometry is worked out from bounded, non-negative numbers.
    const QList<double> v = report.numbers("Page.Values");
    for (double value : v)
        if (!within(value / 10, 0, kMaxPaperMm))
            refusePage(report);
    const PageGeometry g = pageGeometry(report);
    const QSizeF page = g.sizeMm;
    // Everything below uses this size as its upper limit, so a page without a positive area has to
    // be refused before going on.
    if (page.width() <= 0 || page.height() <= 0 ||
        !reportlayout::marginsFit(page.width(), page.height(), g.left, g.top, g.right, g.bottom))
        refusePage(report);
    checkFont(report, page);
    checkPens(report, page);
    // The row height comes from the hint, not from a property, and is read for invoice pages only.
    if (isInvoicePage(report) &&
        !within(InvoicePaging::fromHint(report.hint()).rowHeightMm, 0, page.height()))
        refuse(report, kSize);
    for (const Component& band : report.children()) {
        if (!within(bandHeightMm(band), 0, page.height()))
            refuse(band, kSize);
        checkFont(band, page);
        checkPens(band, page);
        for (const Component& item : band.children())
            checkGraphicItem(item, band, page);
    }
}

void checkText(const Component& c, const char* property, int high, const QString& what,
               const Component* band = nullptr)
{
    if (!within(double(c.integer(property)), 0, high))
        refuse(c, what, band);
}

void checkTextPage(const Component& report)
{
    // The type page measures in whole character columns and lines, not in millimetres.
    for (const auto& [property, high] :
         {std::pair{"Width", kMaxTextColumns}, std::pair{"Height", kMaxTextLines}})
        if (!within(double(report.integer(property)), 0, high))
            refusePage(report);
    // A width or height of 0 passes the test above and means no size of its own, so the largest
    // allowed grid becomes the limit for margins, bands and items.
    const int columns = report.integer("Width") > 0 ? int(report.integer("Width")) : kMaxTextColumns;
    const int lines = report.integer("Height") > 0 ? int(report.integer("Height")) : kMaxTextLines;
    const auto margin = [&](const char* property) { return double(report.integer(property)); };
    if (!within(margin("Margins.Left"), 0, columns) || !within(margin("Margins.Right"), 0, columns) ||
        !within(margin("Margins.Top"), 0, lines) || !within(margin("Margins.Bottom"), 0, lines))
        refusePage(report);
    for (const Component& band : report.children()) {
        checkText(band, "Height", lines, kSize);
        for (const Component& item : band.children()) {
            checkText(item, "Left", columns, kPlace, &band);
            checkText(item, "Top", lines, kPlace, &band);
            checkText(item, "Width", columns, kSize, &band);
        }
    }
}

} // namespace

// Keeps two wordings: the bare reason, and the message with the "could not be printed" lead.
// what() carries the longer one.
DesignRangeError::DesignRangeError(const QString& reason)
    : std::runtime_error((QStringLiteral("Rapor yazdırılamadı: ") + reason).toStdString()), m_reason(reason),
      m_message(QStringLiteral("Rapor yazdırılamadı: ") + reason)
{
}

void checkDesignRanges(const Design& design)
{
    // The first violation ends the walk, so a design with several is reported one at a time. Pages
    // of other classes are not measured.
    for (const Component* page : designPages(design)) {
        if (page->is(C::QuickRep))
            checkGraphicPage(*page);
        else if (page->is(C::ZReport))
            checkTextPage(*page);
    }
}

QString designRangeRefusal(const Design& design)
{
    // An empty result means that no range was violated. Other exceptions pass through to the
    // caller.
    try {
        checkDesignRanges(design);
    } catch (const DesignRangeError& error) {
        return error.reason();
    }
    return {};
}

QString bandOverflowNotice(const Component& item, const Component& band)
{
    if (item.info().kind != DesignKind::Graphic || item.info().role != ClassRole::Item)
        return {};
    // A tenth of a millimetre is what the stored places count in.
    if (itemRectMm(item).bottom() <= bandHeightMm(band) + 0.1)
        return {};
    return QStringLiteral("%1 öğesi bandının dışına taşıyor; bandı büyütün ya da öğeyi küçültün.")
        .arg(rangeItemDescription(item, &band));
}

void checkBarcodeLength(const Component& barcode, const QString& code)
{
    // A code of exactly 80 characters passes, 81 throw the same error type as the page checks.
    if (code.size() > kMaxBarcodeCharacters)
        throw DesignRangeError(QStringLiteral("\"%1\" barkodu en çok %2 karakter alır.")
                                   .arg(nameOf(barcode))
                                   .arg(kMaxBarcodeCharacters));
}

} // namespace kurs::reports::engine
