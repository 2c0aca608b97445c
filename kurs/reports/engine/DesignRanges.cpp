#include "kurs/reports/engine/DesignRanges.h"

#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/Barcode.h"
#include "kurs/reports/engine/ItemStyle.h"
#include "kurs/reports/engine/PrintRules.h"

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

[[noreturn]] void refuse(const Component& c, const QString& what)
{
    throw DesignRangeError(
        QStringLiteral("Rapor yazdırılamadı: \"%1\" öğesinin %2 sayfanın sınırları dışında.")
            .arg(nameOf(c), what));
}

[[noreturn]] void refusePage(const Component& page)
{
    throw DesignRangeError(
        QStringLiteral("Rapor yazdırılamadı: \"%1\" sayfasının kağıt boyu ya da kenar boşlukları geçersiz.")
            .arg(nameOf(page)));
}

// Also false for NaN.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

const QString kPlace = QStringLiteral("konumu");
const QString kSize = QStringLiteral("boyu");
const QString kFontSize = QStringLiteral("yazı boyu");

void checkFont(const Component& c, const QSizeF& page)
{
    if (!findProperty(c.componentClass(), "Font.Height"))
        return;
    const double heightMm = pixelsToMm(std::abs(double(c.integer("Font.Height"))));
    if (!within(heightMm, 0, page.height()))
        refuse(c, kFontSize);
}

// Lines and frames no wider than the page.
void checkPens(const Component& c, const QSizeF& page)
{
    for (const char* pen : {"Frame.Width", "Pen.Width"})
        if (findProperty(c.componentClass(), pen) &&
            !within(pixelsToMm(double(c.integer(pen))), 0, std::min(page.width(), page.height())))
            refuse(c, kSize);
}

void checkGraphicItem(const Component& item, const QSizeF& page)
{
    const QRectF r = itemRectMm(item);
    if (!within(r.left(), -page.width(), page.width()) || !within(r.top(), -page.height(), page.height()))
        refuse(item, kPlace);
    if (!within(r.width(), 0, page.width()) || !within(r.height(), 0, page.height()))
        refuse(item, kSize);
    checkFont(item, page);
    checkPens(item, page);
    if (item.is(C::StBarCode))
        checkBarcodeLength(item, item.text("Code").trimmed());
}

void checkGraphicPage(const Component& report)
{
    const QList<double> v = report.numbers("Page.Values");
    for (double value : v)
        if (!within(value / 10, 0, kMaxPaperMm))
            refusePage(report);
    const PageGeometry g = pageGeometry(report);
    const QSizeF page = g.sizeMm;
    if (page.width() <= 0 || page.height() <= 0 || g.left + g.right >= page.width() ||
        g.top + g.bottom >= page.height())
        refusePage(report);
    checkFont(report, page);
    checkPens(report, page);
    if (isInvoicePage(report) &&
        !within(InvoicePaging::fromHint(report.hint()).rowHeightMm, 0, page.height()))
        refuse(report, kSize);
    for (const Component& band : report.children()) {
        if (!within(bandHeightMm(band), 0, page.height()))
            refuse(band, kSize);
        checkFont(band, page);
        checkPens(band, page);
        for (const Component& item : band.children())
            checkGraphicItem(item, page);
    }
}

void checkText(const Component& c, const char* property, int high, const QString& what)
{
    if (!within(double(c.integer(property)), 0, high))
        refuse(c, what);
}

void checkTextPage(const Component& report)
{
    for (const auto& [property, high] :
         {std::pair{"Width", kMaxTextColumns}, std::pair{"Height", kMaxTextLines}})
        if (!within(double(report.integer(property)), 0, high))
            refusePage(report);
    const int columns = report.integer("Width") > 0 ? int(report.integer("Width")) : kMaxTextColumns;
    const int lines = report.integer("Height") > 0 ? int(report.integer("Height")) : kMaxTextLines;
    const auto margin = [&](const char* property) { return double(report.integer(property)); };
    if (!within(margin("Margins.Left"), 0, columns) || !within(margin("Margins.Right"), 0, columns) ||
        !within(margin("Margins.Top"), 0, lines) || !within(margin("Margins.Bottom"), 0, lines))
        refusePage(report);
    for (const Component& band : report.children()) {
        checkText(band, "Height", lines, kSize);
        for (const Component& item : band.children()) {
            checkText(item, "Left", columns, kPlace);
            checkText(item, "Top", lines, kPlace);
            checkText(item, "Width", columns, kSize);
        }
    }
}

} // namespace

DesignRangeError::DesignRangeError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

void checkDesignRanges(const Design& design)
{
    for (const Component* page : designPages(design)) {
        if (page->is(C::QuickRep))
            checkGraphicPage(*page);
        else if (page->is(C::ZReport))
            checkTextPage(*page);
    }
}

void checkBarcodeLength(const Component& barcode, const QString& code)
{
    if (code.size() > kMaxBarcodeCharacters)
        throw DesignRangeError(QStringLiteral("Rapor yazdırılamadı: \"%1\" barkodu en çok %2 karakter alır.")
                                   .arg(nameOf(barcode))
                                   .arg(kMaxBarcodeCharacters));
}

} // namespace kurs::reports::engine
