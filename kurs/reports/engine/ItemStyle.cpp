/*
 * Reads a component's stored properties into millimetre geometry, fonts and text looks. Positions
 * prefer the stored metric values and fall back on pixels at 96 per inch. A text item's look is
 * gathered once by textLookOf and then applied to each printed item, while the font is resolved
 * separately because it may depend on the parent's. The overloads taking a component read the
 * properties anew at each call.
 */
#include "kurs/reports/engine/ItemStyle.h"

#include "kurs/reports/engine/PrintRules.h"
#include "kurs/reports/engine/RotatedText.h"

namespace kurs::reports::engine {

double pixelsToMm(double pixels)
{
    return pixels * 25.4 / 96.0;
}

QRectF itemRectMm(const Component& item)
{
    const QList<double> v = item.numbers("Size.Values");
    // Values 50, 100, 20, 300 give an item at 10, 2 mm that is 30 mm wide and 5 mm high.
    if (v.size() >= 4)
        return QRectF(v[1] / 10, v[2] / 10, v[3] / 10, v[0] / 10);
    return QRectF(pixelsToMm(double(item.integer("Left"))), pixelsToMm(double(item.integer("Top"))),
                  pixelsToMm(double(item.integer("Width"))), pixelsToMm(double(item.integer("Height"))));
}

double bandHeightMm(const Component& band)
{
    const QList<double> v = band.numbers("Size.Values");
    // The height comes first in the list, so a single value is enough here, whereas an item's
    // rectangle needs four.
    return v.isEmpty() ? pixelsToMm(double(band.integer("Height"))) : v[0] / 10;
}

PageGeometry pageGeometry(const Component& report)
{
    PageGeometry g;
    // bottom margin, column space, length, left, right and top margins, width
    const QList<double> v = report.numbers("Page.Values");
    // With fewer than seven values the defaults stand: 210 by 297 mm paper with margins of 10 mm.
    if (v.size() >= 7) {
        g.bottom = v[0] / 10;
        g.sizeMm = QSizeF(v[6] / 10, v[2] / 10);
        g.left = v[3] / 10;
        g.right = v[4] / 10;
        g.top = v[5] / 10;
    }
    // A landscape page turns paper given upright; a portrait page keeps its
    // paper as given, even wider than long.
    g.landscape = report.identifier("Page.Orientation") == "poLandscape";
    if (g.landscape && g.sizeMm.width() < g.sizeMm.height())
        g.sizeMm.transpose();
    // A missing or zero count must still give one column.
    g.columns = std::max<int>(1, int(report.integer("Page.Columns")));
    return g;
}

DisplayFont fontOf(const Component& c, const DisplayFont& parent)
{
    // Not every class has ParentFont, so its existence is checked before the value is read.
    if (findProperty(c.componentClass(), "ParentFont") && c.boolean("ParentFont"))
        return parent;
    DisplayFont f;
    f.family = c.text("Font.Name");
    const qint64 height = c.integer("Font.Height");
    // The height is in pixels and its sign is dropped: -16 and 16 both give 12 points.
    f.pointSize = std::abs(double(height)) * 72.0 / 96.0;
    const StreamValue styles = c.value("Font.Style");
    f.bold = styles.set.contains("fsBold");
    f.italic = styles.set.contains("fsItalic");
    f.underline = styles.set.contains("fsUnderline");
    f.strikeOut = styles.set.contains("fsStrikeOut");
    return f;
}

namespace {

QColor propertyColour(const Component& c, QByteArrayView property)
{
    const StreamValue v = c.value(property);
    if (v.isInteger())
        return colourOf(QString::number(v.integer));
    return colourOf(QString::fromLatin1(v.bytes));
}

Qt::Alignment alignmentOf(const Component& item)
{
    const QByteArray a = item.identifier("Alignment");
    if (a == "taRightJustify")
        return Qt::AlignRight | Qt::AlignTop;
    if (a == "taCenter")
        return Qt::AlignHCenter | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

} // namespace

TextLook textLookOf(const Component& item)
{
    TextLook look;
    look.parentFont = findProperty(item.componentClass(), "ParentFont") && item.boolean("ParentFont");
    // The empty parent passed here is never returned, because the branch that would return it has
    // just been ruled out.
    if (!look.parentFont)
        look.ownFont = fontOf(item, DisplayFont{});
    look.alignment = alignmentOf(item);
    look.wordWrap = item.boolean("WordWrap");
    // An invalid colour stands for no background, so a transparent item leaves what lies beneath
    // it visible.
    look.fill = item.boolean("Transparent") ? QColor() : propertyColour(item, "Color");
    look.color = propertyColour(item, "Font.Color");
    look.escapement = int(item.integer("Escapment"));
    return look;
}

DisplayFont fontOf(const TextLook& look, const DisplayFont& parent)
{
    return look.parentFont ? parent : look.ownFont;
}

void applyTextLook(const TextLook& look, DisplayItem& out)
{
    out.alignment = look.alignment;
    out.wordWrap = look.wordWrap;
    out.fill = look.fill;
    // An unreadable colour must not overwrite the one the display item already has.
    if (look.color.isValid())
        out.color = look.color;
    turnText(look.escapement, out);
}

void applyTextLook(const Component& item, DisplayItem& out)
{
    applyTextLook(textLookOf(item), out);
}

} // namespace kurs::reports::engine
