/*
 * Reads and writes the values behind the inspector's rows. A row's property path picks the route:
 * "Page.", "Item.", "Band." and "Barcode." paths go through millimetre helpers, dialog rows use
 * their own stored forms, and the rest go by editor kind to the stored property of that name.
 * Reading looks at the first component alone, and rowValueText formats what rowEditorValue
 * returns. Writing in applyRowValue walks the selection and skips components that lack the
 * property. List values travel as an index, so reading and writing must agree on the order of the
 * enumeration names.
 */
#include "kurs/reports/designer/properties/RowValues.h"

#include <QColor>
#include <QFont>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <span>

#include "kurs/components/paint/DelphiColor.h"
#include "kurs/reports/design/DesignNames.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/designer/properties/Measures.h"
#include "platform/text/FloatFormat.h"
#include "platform/uicore/PrintFonts.h"

namespace kurs::reports::designer {
namespace {

using C = ComponentClass;
using E = EditorKind;
using D = RowDialog;
namespace colors = kurs::components::colors;

// Shared by the Decimal rows except the barcode ones, which rowValueText formats with a plain
// "0.0000".
const QString kMmFormat = QStringLiteral(",0.0000;-,0.0000");

QByteArray prop(const InspectorRow& row)
{
    return row.property.toLatin1();
}

bool startsWith(const InspectorRow& row, const char* prefix)
{
    return row.property.startsWith(QLatin1String(prefix));
}

QByteArray tail(const InspectorRow& row)
{
    // "Page.Length" gives "Length". Without a dot indexOf is -1, so mid starts at 0 and the whole
    // path comes back.
    return row.property.mid(row.property.indexOf(u'.') + 1).toLatin1();
}

std::optional<PageMeasure> pageMeasure(QByteArrayView name)
{
    // No match is a normal answer: it sends rows such as "Page.Columns" and the page's
    // enumerations down the non-measure branches of the callers.
    static const std::pair<const char*, PageMeasure> measures[] = {
        {"Length", PageMeasure::Length},           {"Width", PageMeasure::Width},
        {"LeftMargin", PageMeasure::LeftMargin},   {"TopMargin", PageMeasure::TopMargin},
        {"BottomMargin", PageMeasure::BottomMargin}, {"RightMargin", PageMeasure::RightMargin},
        {"ColumnSpace", PageMeasure::ColumnSpace}};
    for (const auto& [n, m] : measures)
        if (name == n)
            return m;
    return std::nullopt;
}

ItemMeasure itemMeasure(QByteArrayView name)
{
    // Height is the fallback for any other name, so callers must pass one of the four measures.
    if (name == "Left")
        return ItemMeasure::Left;
    if (name == "Top")
        return ItemMeasure::Top;
    if (name == "Width")
        return ItemMeasure::Width;
    return ItemMeasure::Height;
}

// The property the row stores on this component (the system value's differs by kind).
QByteArray storedProperty(const InspectorRow& row, const Component& c)
{
    if (row.property == u"SystemValue")
        return c.is(C::ZRSystemLabel) ? "SystemItem" : "Data";
    return prop(row);
}

int listIndex(const InspectorRow& row, const Component& c, DesignKind kind)
{
    // The name list depends on the design kind. A component of a text design forces the text list
    // whatever the context says; otherwise the context's kind decides.
    const QList<QByteArray>& names = enumerationNames(row.editor, c.info().kind == DesignKind::Text ? DesignKind::Text : kind);
    // indexOf gives -1 for an identifier that is not in the list, and that -1 reaches the editor
    // as "nothing selected".
    return int(names.indexOf(c.identifier(storedProperty(row, c))));
}

kurs::components::TColor colourValue(const Component& c, QByteArrayView property)
{
    // A colour is stored either as a number or as a name, and setColour writes both forms, so both
    // must be readable here. A name that cannot be parsed counts as white.
    const StreamValue v = c.value(property);
    if (v.isInteger())
        return kurs::components::TColor(v.integer);
    return kurs::components::stringToColor(QString::fromLatin1(v.bytes)).value_or(colors::clWhite);
}

void setColour(Component& c, QByteArrayView property, kurs::components::TColor colour)
{
    // Colours that have a "cl" name are stored as that identifier, the others as their number.
    const QString name = kurs::components::colorToString(colour);
    if (name.startsWith(QLatin1String("cl")))
        c.setIdentifier(property, name.toLatin1());
    else
        c.setInteger(property, colour);
}

} // namespace

QFont componentFont(const Component& c)
{
    // Classes without a font name of their own store just a style set, "FontStyles". They get
    // those styles on top of the default QFont.
    const bool ownFont = findProperty(c.componentClass(), "Font.Name") != nullptr;
    QFont f;
    if (ownFont) {
        f.setFamily(c.text("Font.Name"));
        // The height is in pixels at 96 per inch and its sign is dropped: -16 becomes 16 * 72 / 96
        // = 12 points. The lower limit of 1 is there because Qt rejects a point size of 0, which a
        // height of 0 would give.
        f.setPointSizeF(std::max(1.0, std::abs(double(c.integer("Font.Height"))) * 72.0 / 96.0));
    }
    const QList<QByteArray> style = c.value(ownFont ? "Font.Style" : "FontStyles").set;
    f.setBold(style.contains("fsBold"));
    f.setItalic(style.contains("fsItalic"));
    f.setUnderline(style.contains("fsUnderline"));
    f.setStrikeOut(style.contains("fsStrikeOut"));
    return f;
}

QFont fontForDialog(const QFont& designFont)
{
    return platform::ui::fontForDialog(designFont);
}

QFont fontFromDialog(const QFont& chosen, const QFont& designFont)
{
    QFont f = chosen;
    // Only the family is mapped back; the size and styles stay as chosen in the dialog.
    f.setFamily(platform::ui::familyFromDialog(chosen.family(), designFont.family()));
    return f;
}

QColor componentColour(const Component& c, const QString& property)
{
    return kurs::components::toQColor(colourValue(c, property.toLatin1()), QPalette());
}

namespace {

QList<QByteArray> styleSet(const QFont& f, bool strikeOut)
{
    // Strike-out is left out on request: applyRowValue passes false for "FontStyles" rows and true
    // for full fonts.
    QList<QByteArray> set;
    if (f.bold())
        set.append("fsBold");
    if (f.italic())
        set.append("fsItalic");
    if (f.underline())
        set.append("fsUnderline");
    if (strikeOut && f.strikeOut())
        set.append("fsStrikeOut");
    return set;
}

QByteArray bandTypeOf(QByteArrayView switchName, DesignKind kind)
{
    // The same switch means a different band type in each kind: "Bands.HasDetail" is rbDetail on a
    // graphic page and zbtDetail on a text page. Title and summary exist only in the graphic
    // table, header and footer only in the text one.
    static const std::pair<const char*, const char*> graphic[] = {
        {"Bands.HasColumnHeader", "rbColumnHeader"}, {"Bands.HasDetail", "rbDetail"},
        {"Bands.HasPageFooter", "rbPageFooter"},     {"Bands.HasPageHeader", "rbPageHeader"},
        {"Bands.HasSummary", "rbSummary"},           {"Bands.HasTitle", "rbTitle"}};
    static const std::pair<const char*, const char*> text[] = {
        {"Bands.HasPageHeader", "zbtPageHeader"}, {"Bands.HasHeader", "zbtHeader"},
        {"Bands.HasColumnHeader", "zbtColumnHeader"}, {"Bands.HasDetail", "zbtDetail"},
        {"Bands.HasFooter", "zbtFooter"},         {"Bands.HasPageFooter", "zbtPageFooter"}};
    // std::span over an array carries the array's length in its type, so both arms of the
    // conditional have one type only while the tables have equally many entries, six each. A row
    // added to one table alone stops this line from compiling.
    for (const auto& [s, t] : kind == DesignKind::Text ? std::span(text) : std::span(graphic))
        if (switchName == s)
            return t;
    // An empty type tells switchBand that no band belongs to the switch in this kind of design.
    return {};
}

// A band switch brings its band onto the page or takes it (with its items) away.
void switchBand(Component& page, QByteArrayView switchName, bool on)
{
    const DesignKind kind = page.info().kind;
    const QByteArray type = bandTypeOf(switchName, kind);
    // The switch is stored before any band is looked for, so it keeps its new value even when no
    // band has to be added.
    page.setBoolean(switchName, on);
    auto& bands = page.children();
    const auto has = [&](const Component& b) { return b.info().role == ClassRole::Band && b.identifier("BandType") == type; };
    if (!on) {
        // Removing a band moves the children behind it, so pointers to the page's children,
        // including a selection, must not be relied on afterwards. applyRowValue reports
        // bandsChanged for this.
        bands.erase(std::remove_if(bands.begin(), bands.end(), has), bands.end());
        return;
    }
    // Switching on a band that is already there adds no second one, and a switch without a band
    // type adds nothing.
    if (type.isEmpty() || std::any_of(bands.begin(), bands.end(), has))
        return;
    if (kind == DesignKind::Text) {
        // Text bands use the page's own integer units with no millimetre conversion: full page
        // width, one unit high.
        Component band(C::ZRBand);
        band.setInteger("Left", 0);
        band.setInteger("Top", 0);
        band.setInteger("Width", page.integer("Width"));
        band.setInteger("Height", 1);
        band.setIdentifier("BandType", type);
        page.addChild(band);
        return;
    }
    Component band(C::QRBand);
    band.setIdentifier("BandType", type);
    // A graphic band starts at the page's margins and fills the width between them: a 210 mm page
    // with 10 mm margins on both sides gets a 190 mm band.
    band.setInteger("Left", mmToPixels(pageMm(page, PageMeasure::LeftMargin)));
    band.setInteger("Top", mmToPixels(pageMm(page, PageMeasure::TopMargin)));
    setBandMm(band, ItemMeasure::Width,
              pageMm(page, PageMeasure::Width) - pageMm(page, PageMeasure::LeftMargin) -
                  pageMm(page, PageMeasure::RightMargin));
    setBandMm(band, ItemMeasure::Height, 10);
    page.addChild(band);
}

// Paper sizes a page takes when chosen (width, length in mm); others keep the page's measures.
std::optional<std::pair<double, double>> paperMm(QByteArrayView name)
{
    // Names must match the stored paper identifiers exactly. Ledger is Tabloid with its sides
    // swapped, so a width here may exceed the length.
    static const std::tuple<const char*, double, double> papers[] = {
        {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"Executive", 184.2, 266.7},
        {"Statement", 139.7, 215.9}, {"Tabloid", 279.4, 431.8}, {"Ledger", 431.8, 279.4},
        {"A2", 420, 594},         {"A3", 297, 420},         {"A4", 210, 297},
        {"A4Small", 210, 297},    {"A5", 148, 210},         {"B4", 250, 353},
        {"B5", 176, 250},         {"Folio", 215.9, 330.2},  {"Quarto", 215, 275}};
    for (const auto& [n, w, l] : papers)
        if (name == n)
            return std::pair{w, l};
    return std::nullopt;
}

} // namespace

QStringList bandReferenceNames(const InspectorContext& context)
{
    // The leading empty entry is the "no band" choice; applyRowValue removes the property when it
    // gets an empty name.
    QStringList names{QString()};
    if (!context.page)
        return names;
    // Bands carrying the prototype tag and bands without a name are left out, since a reference is
    // stored by name.
    for (const Component& band : context.page->children())
        if (band.info().role == ClassRole::Band && band.tag() != kPrototypeTag && !band.name().isEmpty())
            names.append(band.name());
    if (!context.page->name().isEmpty())
        names.append(context.page->name());
    return names;
}

QVariant rowEditorValue(const InspectorRow& row, const Component& first, const InspectorContext& context)
{
    const QByteArray p = storedProperty(row, first);
    // Dialog rows are settled before any property is read. The default case asks rowValueText,
    // which answers directly for each dialog except None. A row with the Dialog editor must
    // therefore name a dialog, or the two functions would call each other without end.
    if (row.editor == E::Dialog) {
        switch (row.dialog) {
        case D::DataTable:
            return hintValue(first.hint(), hintkey::DataSet);
        case D::DataField:
            return hintValue(first.hint(), hintkey::DataField);
        case D::Parameter:
            return hintValue(first.hint(), hintkey::Parameter);
        case D::Lines:
            return QStringLiteral("Yazı");
        default:
            return rowValueText(row, first, context);
        }
    }
    if (row.property == u"Name")
        return first.name();
    // Only the page's measures are answered in millimetres here; "Page.Columns", orientation and
    // paper fall through to the switch on the editor.
    if (startsWith(row, "Page.") && pageMeasure(tail(row)))
        return pageMm(first, *pageMeasure(tail(row)));
    if (startsWith(row, "Item."))
        return itemMm(first, itemMeasure(tail(row)));
    if (startsWith(row, "Band."))
        return bandMm(first, itemMeasure(tail(row)));
    // Barcode sizes are stored in pixels. With a current page its own conversion applies,
    // otherwise the general one; applyRowValue must choose the same way, or an unchanged value
    // would be stored as a different size.
    if (startsWith(row, "Barcode.")) {
        const int pixels = int(first.integer(tail(row)));
        return context.page ? barcodePixelsToMm(pixels, *context.page) : pixelsToMm(pixels);
    }
    switch (row.editor) {
    case E::Text:
        return first.text(p);
    case E::Whole:
        return first.integer(p);
    case E::Decimal:
        return first.number(p);
    case E::YesNo:
        // 1 and 0 are the positions of "Var" and "Yok" in the drop-down list, and applyRowValue
        // tests for 1 on the way back.
        return first.boolean(p) ? 1 : 0;
    case E::BandReference:
        return QString::fromLatin1(first.identifier(p));
    default:
        return listIndex(row, first, context.kind);
    }
}

QString rowValueText(const InspectorRow& row, const Component& first, const InspectorContext& context)
{
    // Rows with a dialog are answered here with a fixed word or a hint value; only rows without
    // one go on to be formatted.
    switch (row.dialog) {
    case D::Invoice:
        return QStringLiteral("Fatura Ayarlari");
    case D::DataTable:
        return hintValue(first.hint(), hintkey::DataSet);
    case D::DataField:
        return hintValue(first.hint(), hintkey::DataField);
    case D::Parameter:
        return hintValue(first.hint(), hintkey::Parameter);
    case D::Font:
    case D::TextFont:
        return QStringLiteral("Font");
    case D::Colour:
        return row.property == u"Frame.Color" ? QStringLiteral("Cizgi Rengi") : QStringLiteral("Renk");
    case D::Lines:
        return QStringLiteral("Yazi");
    case D::Picture:
        return QStringLiteral("Resim");
    case D::PrintOption:
        return QStringLiteral("Yazdirma");
    case D::None:
        break;
    }
    const QVariant v = rowEditorValue(row, first, context);
    switch (row.editor) {
    case E::Decimal: {
        const QString shown = startsWith(row, "Barcode.") ? platform::text::formatFloat(QStringLiteral("0.0000"), v.toDouble())
                                                          : platform::text::formatFloat(kMmFormat, v.toDouble());
        // Barcode values are millimetres too, but are shown without the unit.
        const bool mm = startsWith(row, "Page.") || startsWith(row, "Item.") || startsWith(row, "Band.");
        return mm ? shown + QStringLiteral(" mm") : shown;
    }
    case E::Whole:
        return QString::number(v.toLongLong());
    case E::YesNo:
        return v.toInt() == 1 ? QStringLiteral("Var") : QStringLiteral("Yok");
    case E::FillStyle:
        return QStringLiteral("Dolgu");
    case E::PenStyle:
        return QStringLiteral("Kalem");
    case E::BarcodeType:
        return QString::number(v.toInt());
    case E::Alignment:
    case E::Orientation:
    case E::PaperSize:
    case E::SystemValue:
    case E::Shape:
        // value() gives an empty string for an index outside the list, so a stored value that is
        // not listed (-1) shows as blank.
        return editorItems(row.editor).value(v.toInt());
    default:
        return v.toString();
    }
}

QByteArray storedPictureData(const QByteArray& fileBytes, const QString& fileName)
{
    // Takes what follows the last dot, in lower case. Any suffix other than bmp, jpg or jpeg is
    // stored under the PNG class.
    const QString suffix = fileName.section(u'.', -1).toLower();
    QByteArray className = "TPngImage";
    if (suffix == u"bmp")
        className = "TBitmap";
    else if (suffix == u"jpg" || suffix == u"jpeg")
        className = "TJPEGImage";
    QByteArray data;
    // The result is one length byte, the class name, the file's size in four bytes and then the
    // file itself. A 1000-byte "logo.png" gives 9, "TPngImage", E8 03 00 00 and the 1000 bytes,
    // 1014 in all. The class name must stay short enough for the single length byte.
    data.append(char(className.size()));
    data.append(className);
    char size[4];
    // The size is written lowest byte first whatever the machine's own byte order.
    qToLittleEndian<quint32>(quint32(fileBytes.size()), size);
    data.append(size, 4);
    data.append(fileBytes);
    return data;
}

ApplyResult applyRowValue(const InspectorRow& row, const std::vector<Component*>& selection, const QVariant& value,
                          const InspectorContext& context)
{
    ApplyResult result;
    if (selection.empty() || startsWith(row, "Hint."))
        return result;

    // A rename concerns the first component alone, because names are unique within the design. An
    // unchanged name returns with applied still false, so the caller sees no change.
    if (row.property == u"Name") {
        Component& c = *selection.front();
        const QString name = value.toString().trimmed();
        if (name == c.name())
            return result;
        if (!isValidComponentName(name)) {
            result.nameInvalid = true;
            return result;
        }
        // Finding the component itself under the new name is no clash. Without a design in the
        // context only prototype names are refused.
        const Component* holder = context.design ? findComponent(*context.design, name) : nullptr;
        if ((holder && holder != &c) || isPrototypeName(name)) {
            result.nameTaken = true;
            return result;
        }
        // The old name must be read before setName replaces it.
        result.oldName = c.name();
        result.newName = name;
        c.setName(name);
        result.applied = true;
        return result;
    }

    result.applied = true;
    for (Component* c : selection) {
        const QByteArray p = storedProperty(row, *c);
        const bool isPage = c->info().role == ClassRole::Page;
        if (startsWith(row, "Bands.")) {
            if (isPage) {
                switchBand(*c, p, value.toInt() == 1);
                result.bandsChanged = true;
            }
            continue;
        }
        if (startsWith(row, "Page.")) {
            if (!hasProperty(*c, u"Page"))
                continue;
            if (const auto m = pageMeasure(tail(row))) {
                setPageMm(*c, *m, value.toDouble());
                // Column spacing changes the layout inside the page and not its size, so it asks
                // for no resize of the stage.
                result.pageResized |= *m != PageMeasure::ColumnSpace;
            } else if (tail(row) == "Columns") {
                c->setInteger("Page.Columns", value.toLongLong());
            } else {
                const QList<QByteArray>& names = enumerationNames(row.editor, context.kind);
                // An index outside the list, such as -1 for "nothing selected", gives an empty
                // name and leaves the page as it was.
                const QByteArray name = names.value(value.toInt());
                if (name.isEmpty())
                    continue;
                c->setIdentifier(p, name);
                // Choosing a paper also writes its width and length: "A5" sets 148 by 210 mm.
                // Papers missing from the table, and rows such as orientation, change the
                // identifier alone.
                if (const auto paper = row.editor == E::PaperSize ? paperMm(name) : std::nullopt) {
                    setPageMm(*c, PageMeasure::Width, paper->first);
                    setPageMm(*c, PageMeasure::Length, paper->second);
                }
                // Comes after the identifier and the measures so that it works from the new
                // values.
                fitPagePixels(*c);
                result.pageResized = true;
            }
            continue;
        }
        if (startsWith(row, "Item.")) {
            if (hasProperty(*c, u"PrintableSize"))
                setItemMm(*c, itemMeasure(tail(row)), value.toDouble());
            continue;
        }
        if (startsWith(row, "Band.")) {
            if (hasProperty(*c, u"GraphicBand"))
                setBandMm(*c, itemMeasure(tail(row)), value.toDouble());
            continue;
        }
        if (startsWith(row, "Barcode.")) {
            if (hasProperty(*c, u"Barcode"))
                c->setInteger(tail(row), context.page ? barcodeMmToPixels(value.toDouble(), *context.page)
                                                      : mmToPixels(value.toDouble()));
            continue;
        }
        if (row.property == u"SystemValue") {
            if (!c->is(C::QRSysData) && !c->is(C::ZRSystemLabel))
                continue;
            // Both system classes share this row but store different names, so the list is taken
            // by the component's own kind and not by the context's.
            const QByteArray name = enumerationNames(row.editor, c->info().kind).value(value.toInt());
            if (!name.isEmpty())
                c->setIdentifier(p, name);
            continue;
        }
        if (row.dialog == D::Font) {
            // Pages are passed over even if they have a font, so a selection that includes the
            // page changes the items' fonts only.
            if (!hasProperty(*c, u"Font") || isPage)
                continue;
            const QFont f = value.value<QFont>();
            c->setText("Font.Name", f.family());
            // The reverse of componentFont: 12 points become -16 pixels. The result is rounded to
            // a whole number because the height is stored as an integer.
            c->setInteger("Font.Height", -std::lround(f.pointSizeF() * 96.0 / 72.0));
            c->setSet("Font.Style", styleSet(f, true));
            // ParentFont is switched off where the class has it, so that the chosen font is not
            // replaced by the parent's.
            if (findProperty(c->componentClass(), "ParentFont"))
                c->setBoolean("ParentFont", false);
            continue;
        }
        if (row.dialog == D::TextFont) {
            if (hasProperty(*c, u"FontStyles"))
                c->setSet("FontStyles", styleSet(value.value<QFont>(), false));
            continue;
        }
        if (row.dialog == D::Lines) {
            if (hasProperty(*c, u"Lines"))
                c->setTexts("Lines.Strings", value.toStringList());
            continue;
        }
        if (row.dialog == D::Picture) {
            // The bytes are stored as given; the class name and size that storedPictureData puts
            // in front are not added here.
            if (hasProperty(*c, u"Picture"))
                c->set("Picture.Data", StreamValue::fromBinary(value.toByteArray()));
            continue;
        }
        // From here on the row's path is itself the name of a stored property, so a class without
        // that property is skipped.
        if (!findProperty(c->componentClass(), p))
            continue;
        if (row.dialog == D::Colour) {
            setColour(*c, p, kurs::components::fromQColor(value.value<QColor>()));
            continue;
        }
        switch (row.editor) {
        case E::Text:
            c->setText(p, value.toString());
            break;
        case E::Whole:
            c->setInteger(p, value.toLongLong());
            // A text page has its measures in plain whole-number properties, so a change there may
            // alter its size; graphic pages report this from the "Page." branch.
            if (isPage && c->info().kind == DesignKind::Text)
                result.pageResized = true;
            break;
        case E::Decimal:
            c->setNumber(p, value.toDouble());
            break;
        case E::YesNo:
            c->setBoolean(p, value.toInt() == 1);
            result.bandsChanged |= row.property == u"HasController";
            break;
        case E::BandReference: {
            const QString name = value.toString();
            // The blank entry removes the property instead of storing an empty name.
            if (name.isEmpty())
                c->remove(p);
            else
                c->setIdentifier(p, name.toLatin1());
            break;
        }
        default: {
            // The remaining editors are enumeration lists. An index outside the list writes
            // nothing.
            const QByteArray name = enumerationNames(row.editor, context.kind).value(value.toInt());
            if (!name.isEmpty())
                c->setIdentifier(p, name);
            break;
        }
        }
    }
    return result;
}

} // namespace kurs::reports::designer
