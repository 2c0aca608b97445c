/*
 * Moves invoice and label layout values between a report and the plain structs that dialogs edit.
 * The read functions fill a struct from page measures, bands and Hint values, and the apply
 * functions write it back, branching on graphic or text reports. applyInvoiceSettings changes page
 * and bands at once but only returns its Hint lines; they reach the Hint when the caller passes
 * them through mergeInvoiceLines and stores the result. For labels, labelSettingsRefusal is asked
 * before applyLabelSettings, which writes the values as given.
 */
#include "kurs/reports/designer/properties/PrintSettings.h"

#include <cmath>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/designer/properties/Measures.h"
#include "platform/text/FloatFormat.h"

namespace kurs::reports::designer {
namespace {

double hintNumber(const QString& hint, QStringView key, double fallback)
{
    bool ok = false;
    const double v = hintValue(hint, key).trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? v : fallback;
}

// Searches the direct children of the report and returns the first match, or null, which callers
// treat as "leave this band out".
Component* bandOfType(Component& report, QByteArrayView type)
{
    for (Component& band : report.children())
        if (band.info().role == ClassRole::Band && band.identifier("BandType") == type)
            return &band;
    return nullptr;
}

QString number(double v)
{
    return platform::text::floatToStr(v);
}

} // namespace

InvoiceSettings readInvoiceSettings(const Component& report)
{
    InvoiceSettings s;
    const bool text = report.info().kind == DesignKind::Text;
    s.paperHeight = text ? double(report.integer("Height")) : pageMm(report, PageMeasure::Length);
    const QString hint = report.hint();
    s.start = hintNumber(hint, hintkey::InvoiceAreaTop, 50);
    s.area = hintNumber(hint, hintkey::InvoiceAreaHeight, 150);
    s.rows = hintNumber(hint, hintkey::InvoiceLineCount, 20);
    return s;
}

QString applyInvoiceSettings(Component& report, const InvoiceSettings& s)
{
    QString lines = hintkey::InvoiceAreaTop + u'=' + number(s.start) + QStringLiteral("\r\n") +
                    hintkey::InvoiceAreaHeight + u'=' + number(s.area) + QStringLiteral("\r\n");
    if (report.info().kind == DesignKind::Graphic) {
        setPageMm(report, PageMeasure::Length, s.paperHeight);
        // The start is measured from the paper's edge and the band begins below the margin: start
        // 50 with a top margin of 10 gives a 40 mm header.
        if (Component* header = bandOfType(report, "rbPageHeader"))
            setBandMm(*header, ItemMeasure::Height, s.start - pageMm(report, PageMeasure::TopMargin));
        if (Component* detail = bandOfType(report, "rbDetail"))
            setBandMm(*detail, ItemMeasure::Height, s.area);
        return lines + hintkey::InvoiceLineCount + u'=' + number(std::round(s.rows));
    }
    // Text reports count in whole lines, so the three values are rounded once here and the band
    // heights are computed from the rounded numbers.
    const int paper = int(std::lround(s.paperHeight)), start = int(std::lround(s.start)),
              area = int(std::lround(s.area));
    const int top = int(report.integer("Margins.Top")), bottom = int(report.integer("Margins.Bottom"));
    int columnHeaderHeight = 0;
    if (Component* header = bandOfType(report, "zbtColumnHeader")) {
        header->setInteger("Height", start - top);
        columnHeaderHeight = start - top;
    }
    if (Component* detail = bandOfType(report, "zbtDetail"))
        detail->setInteger("Height", area);
    // The footer takes the lines that are left: paper 66, start 12, area 40, top 2 and bottom 3
    // give a column header of 10 and a footer of 66 - 10 - 40 - 2 - 3 = 11. Without a column
    // header band its share stays 0 and the footer grows to 21.
    if (Component* footer = bandOfType(report, "zbtPageFooter"))
        footer->setInteger("Height", paper - columnHeaderHeight - area - top - bottom);
    report.setInteger("Height", paper);
    return lines + hintkey::InvoiceLineCount + u'=' + QString::number(area);
}

QString mergeInvoiceLines(const QString& hint, const QString& lines)
{
    QString merged = hint;
    for (const QString& line : hintLines(lines)) {
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without "=" or with nothing before it. The split is at the first "=", so a
        // value may itself contain one.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq);
        if (hasHintKey(merged, key))
            merged = withHintValue(merged, key, line.mid(eq + 1));
    }
    return merged;
}

std::optional<LabelSettings> readLabelSettings(const Component& report)
{
    if (report.componentClass() != ComponentClass::QuickRep)
        return std::nullopt;
    LabelSettings s;
    s.left = pageMm(report, PageMeasure::LeftMargin);
    s.right = pageMm(report, PageMeasure::RightMargin);
    s.top = pageMm(report, PageMeasure::TopMargin);
    s.bottom = pageMm(report, PageMeasure::BottomMargin);
    s.width = pageMm(report, PageMeasure::Width);
    s.length = pageMm(report, PageMeasure::Length);
    s.columnSpace = pageMm(report, PageMeasure::ColumnSpace);
    s.columns = int(report.integer("Page.Columns"));
    // labelHeight stays unset when no detail band is found, which differs from a height of 0.
    for (const Component& band : report.children())
        if (band.componentClass() == ComponentClass::QRBand && band.identifier("BandType") == "rbDetail") {
            s.labelHeight = bandMm(band, ItemMeasure::Height);
            break;
        }
    return s;
}

// Margins that exactly use up the page are refused too: 100 left and 110 right on a 210 mm sheet
// leave no width.
QString labelSettingsRefusal(const LabelSettings& s)
{
    if (s.columns < 1)
        return QStringLiteral("Sütun sayısı en az 1 olmalıdır.");
    if (s.left + s.right >= s.width)
        return QStringLiteral("Sol ve sağ boşlukların toplamı sayfa genişliğinden küçük olmalıdır.");
    if (s.top + s.bottom >= s.length)
        return QStringLiteral("Üst ve alt boşlukların toplamı sayfa yüksekliğinden küçük olmalıdır.");
    return {};
}

void applyLabelSettings(Component& report, const LabelSettings& s)
{
    if (report.componentClass() != ComponentClass::QuickRep)
        return;
    setPageMm(report, PageMeasure::LeftMargin, s.left);
    setPageMm(report, PageMeasure::RightMargin, s.right);
    setPageMm(report, PageMeasure::TopMargin, s.top);
    setPageMm(report, PageMeasure::BottomMargin, s.bottom);
    setPageMm(report, PageMeasure::Width, s.width);
    setPageMm(report, PageMeasure::Length, s.length);
    setPageMm(report, PageMeasure::ColumnSpace, s.columnSpace);
    report.setInteger("Page.Columns", s.columns);
    Component* detail = bandOfType(report, "rbDetail");
    // A new band lies between the margins, for example 210 - 10 - 10 = 190 mm wide, and starts 10
    // mm high in case no label height was given.
    if (!detail) {
        Component band(ComponentClass::QRBand);
        band.setIdentifier("BandType", "rbDetail");
        band.setInteger("Left", mmToPixels(s.left));
        band.setInteger("Top", mmToPixels(s.top));
        setBandMm(band, ItemMeasure::Width, s.width - s.left - s.right);
        setBandMm(band, ItemMeasure::Height, 10);
        report.setBoolean("Bands.HasDetail", true);
        // From here on detail must point at the child the report holds; the local band ends with
        // this block.
        detail = &report.addChild(band);
    }
    if (s.labelHeight)
        setBandMm(*detail, ItemMeasure::Height, *s.labelHeight);
}

} // namespace kurs::reports::designer
