/*
 * Builds a fixed table that describes each report component class: its name, kind, role and typed
 * properties, with defaults where there are any. Small functions return property groups,
 * buildCatalogue adds them together class by class, and makeClass puts each sum into its final
 * order. The table is built once on first use and then only read, so the references and pointers
 * handed out stay valid for the rest of the run. Lookups go by enum value, by class name or by
 * property name, and a property's index in its class doubles as its rank in the writing order.
 * valueFitsType stands apart from the table and checks a value against a property type.
 */
#include "kurs/reports/design/ClassCatalogue.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace kurs::reports {
namespace {

using Props = std::vector<PropertyInfo>;
using T = PropertyType;

// Leaves the default empty, which is different from a default of zero or false: there is no value
// to compare with. Position, Size.Values, BandType, the references and the events are declared
// this way.
PropertyInfo prop(const char* name, PropertyType type)
{
    return {name, type, std::nullopt};
}

PropertyInfo prop(const char* name, PropertyType type, StreamValue defaultValue)
{
    return {name, type, std::move(defaultValue)};
}

StreamValue integer(qint64 v)
{
    return StreamValue::fromInt(v);
}
StreamValue boolean(bool v)
{
    return StreamValue::fromBool(v);
}
StreamValue text(const char* v)
{
    return StreamValue::fromText(QString::fromLatin1(v));
}
StreamValue ident(const char* v)
{
    return StreamValue::fromIdent(v);
}
StreamValue number(double v)
{
    return StreamValue::fromFloat(v);
}

// Lets property groups be chained with plus signs. The left side is taken by value, so in a chain
// each intermediate result is moved along and only the right side is copied. Nothing is merged: a
// name present on both sides would appear twice in the result. A braced list cannot be an operand
// by itself, hence the explicit Props{...} in the callers.
Props operator+(Props a, const Props& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// makeClass puts this list in front of every class without sorting it, so the order written here
// fixes indexes 0 to 3.
Props geometry()
{
    return {prop("Left", T::Integer), prop("Top", T::Integer), prop("Width", T::Integer),
            prop("Height", T::Integer)};
}

Props tagAndHint()
{
    return {prop("Hint", T::Text, text("")), prop("Tag", T::Integer, integer(0))};
}

Props printableTail()
{
    return Props{prop("Enabled", T::Boolean, boolean(true)), prop("HelpContext", T::Integer, integer(0))} +
           tagAndHint();
}

// The drawn border of the graphic classes, with a boolean per side. The text classes use integer
// Frame.Left, Frame.Top and so on instead, from textFrameAndStyles, so the two groups are not
// interchangeable.
Props frame()
{
    return {prop("Frame.Color", T::NamedInteger, ident("clBlack")),
            prop("Frame.DrawBottom", T::Boolean, boolean(false)),
            prop("Frame.DrawLeft", T::Boolean, boolean(false)),
            prop("Frame.DrawRight", T::Boolean, boolean(false)),
            prop("Frame.DrawTop", T::Boolean, boolean(false)),
            prop("Frame.Style", T::Enumeration, ident("psSolid")),
            prop("Frame.Width", T::Integer, integer(1))};
}

// The face name is a parameter because the two page classes differ in it: Arial for TQuickRep,
// Courier New for TZReport. The other font defaults are shared.
Props font(const char* name)
{
    return {prop("Font.Charset", T::NamedInteger, ident("DEFAULT_CHARSET")),
            prop("Font.Color", T::NamedInteger, ident("clWindowText")),
            prop("Font.Height", T::Integer, integer(-13)), prop("Font.Name", T::Text, text(name)),
            prop("Font.Style", T::Set, StreamValue::fromSet({}))};
}

// Adds ParentFont to the font group. The page classes call font directly and so do not have that
// property.
Props ownFont()
{
    return font("Arial") + Props{prop("ParentFont", T::Boolean, boolean(true))};
}

// Base for text items, shapes and pictures. Size.Values has no default, unlike the frame and tail
// properties around it.
Props printable()
{
    return frame() + Props{prop("Size.Values", T::FloatList)} + printableTail();
}

Props textItem()
{
    return printable() + ownFont() +
           Props{prop("Alignment", T::Enumeration, ident("taLeftJustify")),
                 prop("AlignToBand", T::Boolean, boolean(false)),
                 prop("AutoSize", T::Boolean, boolean(true)),
                 prop("AutoStretch", T::Boolean, boolean(false)),
                 prop("Color", T::NamedInteger, ident("clWhite")),
                 prop("Transparent", T::Boolean, boolean(false)),
                 prop("WordWrap", T::Boolean, boolean(true))};
}

Props caption()
{
    return {prop("Caption", T::Text, text(""))};
}
Props dataField()
{
    return {prop("DataField", T::Text, text(""))};
}
Props mask()
{
    return {prop("Mask", T::Text, text(""))};
}
Props angle()
{
    return {prop("Direction", T::Enumeration, ident("fldLeftRight")),
            prop("Escapment", T::Integer, integer(0))};
}

// Bands do not build on printable: they take tagAndHint directly and list Enabled themselves, so a
// change to printableTail does not reach them and HelpContext is not among their properties.
// BandType and LinkBand carry no default.
Props band()
{
    return frame() + ownFont() + Props{prop("Size.Values", T::FloatList)} + tagAndHint() +
           Props{prop("AlignToBottom", T::Boolean, boolean(false)),
                 prop("BandType", T::Enumeration),
                 prop("Color", T::NamedInteger, ident("clWhite")),
                 prop("Enabled", T::Boolean, boolean(true)),
                 prop("ForceNewColumn", T::Boolean, boolean(false)),
                 prop("ForceNewPage", T::Boolean, boolean(false)),
                 prop("LinkBand", T::Reference)};
}

// Bar codes share only the font and tag groups with the other graphic items. They have no Frame,
// Size.Values or Enabled property, so additions to printable do not reach them.
Props barcode()
{
    return ownFont() + tagAndHint() +
           Props{prop("AddCheckChar", T::Boolean, boolean(false)),
                 prop("BarCodeType", T::Enumeration, ident("bcUPC_A")),
                 prop("BarColor", T::NamedInteger, ident("clBlack")),
                 prop("BarToSpaceRatio", T::Float, number(1.0)),
                 prop("BarWidth", T::Float, number(12.0)),
                 prop("BearerBars", T::Boolean, boolean(false)),
                 prop("Code128Subset", T::Enumeration, ident("csCodeA")),
                 prop("Color", T::NamedInteger, ident("clWhite")),
                 prop("GuardHeight", T::Integer, integer(0)),
                 prop("ShowCode", T::Boolean, boolean(true)),
                 prop("ShowGuardChars", T::Boolean, boolean(false)),
                 prop("TallGuardBars", T::Boolean, boolean(false))};
}

Props textFrameAndStyles()
{
    return tagAndHint() + Props{prop("Alignment", T::Enumeration, ident("taLeftJustify")),
                                prop("FontStyles", T::Set, StreamValue::fromSet({})),
                                prop("Frame.Bottom", T::Integer, integer(0)),
                                prop("Frame.Left", T::Integer, integer(0)),
                                prop("Frame.Right", T::Integer, integer(0)),
                                prop("Frame.Top", T::Integer, integer(0))};
}

// Marks each name with the Event type, which is what makes makeClass move it behind the sorted
// properties. The order of the names matters, since it is kept in the finished class.
Props events(std::initializer_list<const char*> names)
{
    Props result;
    for (const char* name : names)
        result.push_back(prop(name, T::Event));
    return result;
}

// Boolean switches that default to false. Besides the two page classes, the sub-detail band uses
// this for its header and footer switches.
Props pageBands(std::initializer_list<const char*> names)
{
    Props result;
    for (const char* name : names)
        result.push_back(prop(name, T::Boolean, boolean(false)));
    return result;
}

// Writing order: the position first (Left, Top, Width, Height), then the
// other properties by name, then the events in the order given.
ClassInfo makeClass(ComponentClass cls, const char* name, DesignKind kind, ClassRole role, Props props)
{
    // Names are compared whole and with case, so Frame.Left or Margins.Top does not count as
    // position. A plain Left in the given properties would be dropped, leaving just the one that
    // is put in front.
    const Props position = geometry();
    auto isGeometry = [&](const PropertyInfo& p) {
        return std::any_of(position.begin(), position.end(),
                           [&](const PropertyInfo& g) { return g.name == p.name; });
    };
    // Events go into their own list so that the sort below cannot touch them. In TZRLabel,
    // BeforePrint would otherwise come right after Alignment; kept apart, it lands at index 13,
    // behind four position and nine sorted properties. The elements can be moved out because props
    // is this function's own copy.
    Props own, evts;
    for (PropertyInfo& p : props) {
        if (isGeometry(p))
            continue;
        (p.type == T::Event ? evts : own).push_back(std::move(p));
    }
    std::stable_sort(own.begin(), own.end(), [](const PropertyInfo& a, const PropertyInfo& b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    return {cls, name, kind, role, position + own + evts};
}

// Groups used by more than one class, or too long to read inline, are built first as locals. The
// classes are then appended one at a time, graphic classes before text classes.
std::vector<ClassInfo> buildCatalogue()
{
    using C = ComponentClass;
    using K = DesignKind;
    using R = ClassRole;
    // Event groups are added like any other property group. Where several are chained, as in
    // TQRSubDetail, the finished order is BeforePrint, AfterPrint, OnNeedData.
    const Props onPrint = events({"OnPrint"});
    const Props bandEvents = events({"BeforePrint", "AfterPrint"});
    const Props subDetail =
        pageBands({"Bands.HasFooter", "Bands.HasHeader"}) +
        Props{prop("FooterBand", T::Reference), prop("HeaderBand", T::Reference),
              prop("Master", T::Reference), prop("PrintBefore", T::Boolean, boolean(false)),
              prop("PrintIfEmpty", T::Boolean, boolean(true))};
    const Props quickRep =
        frame() + font("Arial") + tagAndHint() +
        pageBands({"Bands.HasColumnHeader", "Bands.HasDetail", "Bands.HasPageFooter", "Bands.HasPageHeader",
                   "Bands.HasSummary", "Bands.HasTitle"}) +
        Props{prop("Options", T::Set, StreamValue::fromSet({"FirstPageHeader", "LastPageFooter"})),
              prop("Page.Columns", T::Integer, integer(1)),
              prop("Page.Orientation", T::Enumeration, ident("poPortrait")),
              prop("Page.PaperSize", T::Enumeration, ident("A4")),
              prop("Page.Ruler", T::Boolean, boolean(true)),
              prop("Page.Values", T::FloatList),
              prop("PrinterSettings.Copies", T::Integer, integer(1)),
              prop("PrintIfEmpty", T::Boolean, boolean(true)),
              prop("ReportTitle", T::Text, text("")),
              prop("SnapToGrid", T::Boolean, boolean(true)),
              prop("Units", T::Enumeration, ident("MM")),
              prop("Zoom", T::Integer, integer(100))} +
        events({"BeforePrint", "AfterPrint", "OnNeedData", "OnStartPage", "OnEndPage"});
    const Props zReport = font("Courier New") + tagAndHint() +
                          pageBands({"Bands.HasColumnHeader", "Bands.HasDetail", "Bands.HasFooter",
                                     "Bands.HasHeader", "Bands.HasPageFooter", "Bands.HasPageHeader"}) +
                          Props{prop("Margins.Bottom", T::Integer, integer(0)),
                                prop("Margins.Left", T::Integer, integer(0)),
                                prop("Margins.Right", T::Integer, integer(0)),
                                prop("Margins.Top", T::Integer, integer(0)),
                                prop("Options.Copies", T::Integer, integer(1)),
                                prop("Options.PaperType", T::Enumeration, ident("zptSheet")),
                                prop("Options.PreviewMode", T::Enumeration, ident("zpmPage")),
                                prop("Options.Scissors", T::Boolean, boolean(true))} +
                          bandEvents;
    // Shared by the fixed and the data picture. Center is false here, and the data picture's copy
    // is altered after it has been added.
    const Props picture = printable() + Props{prop("Center", T::Boolean, boolean(false)),
                                              prop("Stretch", T::Boolean, boolean(false))};

    // The order of these calls is part of the contract: classInfo uses the enum value as an index,
    // so QuickRep must be 0, QRBand 1, QRSubDetail 2 and so on without gaps. Adding or moving a
    // class here without the same change in ComponentClass makes lookups return another class's
    // entry.
    std::vector<ClassInfo> c;
    c.push_back(makeClass(C::QuickRep, "TQuickRep", K::Graphic, R::Page, quickRep));
    c.push_back(makeClass(C::QRBand, "TQRBand", K::Graphic, R::Band, band() + bandEvents));
    c.push_back(makeClass(C::QRSubDetail, "TQRSubDetail", K::Graphic, R::Band,
                          band() + subDetail + bandEvents + events({"OnNeedData"})));
    c.push_back(makeClass(C::QRLabel, "TQRLabel", K::Graphic, R::Item, textItem() + caption() + onPrint));
    c.push_back(makeClass(C::VnQrLabel, "TVnQrLabel", K::Graphic, R::Item,
                          textItem() + caption() + angle() + onPrint));
    c.push_back(makeClass(C::QRDBText, "TQRDBText", K::Graphic, R::Item,
                          textItem() + dataField() + mask() + onPrint));
    c.push_back(makeClass(C::VnQrDBText, "TVnQrDBText", K::Graphic, R::Item,
                          textItem() + caption() + dataField() + angle() + onPrint));
    c.push_back(makeClass(C::QRExpr, "TQRExpr", K::Graphic, R::Item,
                          textItem() + mask() +
                              Props{prop("Expression", T::Text, text("")), prop("Master", T::Reference),
                                    prop("ResetAfterPrint", T::Boolean, boolean(false))} +
                              onPrint));
    c.push_back(makeClass(
        C::QRSysData, "TQRSysData", K::Graphic, R::Item,
        textItem() + Props{prop("Data", T::Enumeration, ident("qrsTime")), prop("Text", T::Text, text(""))} +
            onPrint));
    c.push_back(makeClass(C::QRMemo, "TQRMemo", K::Graphic, R::Item,
                          textItem() + Props{prop("Lines.Strings", T::TextList, StreamValue::fromTexts({}))} +
                              onPrint));
    c.push_back(makeClass(C::QRShape, "TQRShape", K::Graphic, R::Item,
                          printable() + Props{prop("Brush.Color", T::NamedInteger, ident("clWhite")),
                                              prop("Brush.Style", T::Enumeration, ident("bsSolid")),
                                              prop("Pen.Color", T::NamedInteger, ident("clBlack")),
                                              prop("Pen.Style", T::Enumeration, ident("psSolid")),
                                              prop("Pen.Width", T::Integer, integer(1)),
                                              prop("Shape", T::Enumeration, ident("qrsRectangle"))}));
    c.push_back(makeClass(C::QRImage, "TQRImage", K::Graphic, R::Item,
                          picture + Props{prop("AutoSize", T::Boolean, boolean(false)),
                                          prop("Picture.Data", T::Binary, StreamValue::fromBinary({}))}));
    c.push_back(makeClass(C::QRDBImage, "TQRDBImage", K::Graphic, R::Item, picture + dataField()));
    // A data picture centres by default, unlike the fixed picture.
    for (PropertyInfo& p : c.back().properties)
        if (p.name == "Center")
            p.defaultValue = boolean(true);
    c.push_back(makeClass(C::StDbBarCode, "TStDbBarCode", K::Graphic, R::Item, barcode() + dataField()));
    c.push_back(makeClass(C::StBarCode, "TStBarCode", K::Graphic, R::Item,
                          barcode() + Props{prop("Code", T::Text, text(""))}));
    // A check box takes none of the shared groups. It has Tag but no Hint, and its position still
    // comes from makeClass.
    c.push_back(
        makeClass(C::CheckBox, "TCheckBox", K::Text, R::Marker,
                  Props{prop("Caption", T::Text, text("")), prop("Checked", T::Boolean, boolean(false)),
                        prop("TabOrder", T::Integer, integer(0)), prop("Tag", T::Integer, integer(0)),
                        prop("Visible", T::Boolean, boolean(true))}));
    c.push_back(makeClass(C::ZReport, "TZReport", K::Text, R::Page, zReport));
    c.push_back(makeClass(C::ZRBand, "TZRBand", K::Text, R::Band,
                          tagAndHint() +
                              Props{prop("BandType", T::Enumeration),
                                    prop("ForceNewPage", T::Boolean, boolean(false)),
                                    prop("HasController", T::Boolean, boolean(false))} +
                              bandEvents));
    const Props zrEvents = events({"BeforePrint"});
    c.push_back(
        makeClass(C::ZRLabel, "TZRLabel", K::Text, R::Item, textFrameAndStyles() + caption() + zrEvents));
    c.push_back(makeClass(C::ZRSystemLabel, "TZRSystemLabel", K::Text, R::Item,
                          textFrameAndStyles() + Props{prop("SystemItem", T::Enumeration, ident("zsiTime"))} +
                              zrEvents));
    c.push_back(makeClass(
        C::ZRTotalLabel, "TZRTotalLabel", K::Text, R::Item,
        textFrameAndStyles() +
            Props{prop("Level", T::Reference), prop("Operation", T::Enumeration, ident("zopCount"))} +
            zrEvents));
    return c;
}

// The local static is built by the first caller, and the language guarantees this happens once
// even when threads race for it. Being const, it never reallocates, which the pointers from
// findClass and findProperty and the keys in spellingIndexes rely on.
const std::vector<ClassInfo>& catalogue()
{
    static const std::vector<ClassInfo> classes = buildCatalogue();
    return classes;
}

} // namespace

// The index is not range-checked, so the argument must be a real enumerator that has an entry in
// the table.
const ClassInfo& classInfo(ComponentClass componentClass)
{
    return catalogue()[size_t(componentClass)];
}

// Tries the classes in table order and ignores ASCII case, so tqrband finds TQRBand. Returns null
// for an unknown name, which callers must test for.
const ClassInfo* findClass(QByteArrayView className)
{
    for (const ClassInfo& info : catalogue())
        if (QByteArrayView(info.name).compare(className, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

namespace {

// Each class's properties by their own spelling, which is how the program
// asks for them on every item of every row; other spellings are searched.
using SpellingIndex = std::unordered_map<std::string_view, int>;

// Holds one map per class, in catalogue order, so the enum value indexes this vector too. The keys
// are views into the names stored in the catalogue rather than copies, so they hold only as long
// as those strings stay in place. Calling catalogue() during the build also ensures that it is
// finished first and destroyed later than the maps.
const std::vector<SpellingIndex>& spellingIndexes()
{
    static const std::vector<SpellingIndex> indexes = [] {
        std::vector<SpellingIndex> out;
        for (const ClassInfo& info : catalogue()) {
            SpellingIndex& index = out.emplace_back();
            for (size_t i = 0; i < info.properties.size(); ++i) {
                const QByteArray& name = info.properties[i].name;
                // emplace keeps the first entry if a name occurs twice, which agrees with the
                // fallback search in propertyOrder, where the first match wins too.
                index.emplace(std::string_view(name.constData(), size_t(name.size())), int(i));
            }
        }
        return out;
    }();
    return indexes;
}

} // namespace

// Returns the property's index within its class, or -1 if the class does not have it. For
// TZRLabel, Left gives 0, Alignment 4 and Caption 5. The same index is valid in
// classInfo(componentClass).properties.
int propertyOrder(ComponentClass componentClass, QByteArrayView propertyName)
{
    const SpellingIndex& index = spellingIndexes()[size_t(componentClass)];
    const auto exact = index.find(std::string_view(propertyName.data(), size_t(propertyName.size())));
    if (exact != index.end())
        return exact->second;
    // Reached only when the exact spelling is not in the map, so caption costs a linear scan where
    // Caption costs one hash lookup. Names the class lacks also pay for the full scan.
    const std::vector<PropertyInfo>& props = classInfo(componentClass).properties;
    for (size_t i = 0; i < props.size(); ++i)
        if (QByteArrayView(props[i].name).compare(propertyName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const PropertyInfo* findProperty(ComponentClass componentClass, QByteArrayView propertyName)
{
    const int at = propertyOrder(componentClass, propertyName);
    // The sign has to be tested before the cast, since -1 as size_t would be a huge index.
    return at < 0 ? nullptr : &classInfo(componentClass).properties[size_t(at)];
}

// Checks only the form of a value, not its meaning: any identifier fits an enumeration, whichever
// names that property knows. Nothing is converted.
bool valueFitsType(PropertyType type, const StreamValue& value)
{
    // The kind is tested before the elements are looked at. An empty list passes for both
    // FloatList and TextList, because all_of is true when there is nothing to test.
    auto allOf = [&](auto predicate) {
        return value.kind == ValueKind::List && std::all_of(value.list.begin(), value.list.end(), predicate);
    };
    switch (type) {
    case T::Integer:
        return value.isInteger();
    case T::Boolean:
        return value.isBoolean();
    case T::Text:
        return value.isText();
    case T::Enumeration:
    case T::Reference:
    case T::Event:
        return value.kind == ValueKind::Ident;
    // Such a property may be given by name or as a plain number, so a colour fits as clBlack and
    // also as an integer.
    case T::NamedInteger:
        return value.kind == ValueKind::Ident || value.isInteger();
    case T::Set:
        return value.kind == ValueKind::Set;
    case T::Float:
        return value.isFloat();
    case T::FloatList:
        return allOf([](const StreamValue& v) { return v.isFloat(); });
    case T::TextList:
        return allOf([](const StreamValue& v) { return v.isText(); });
    case T::Binary:
        return value.kind == ValueKind::Binary;
    }
    // Reached only for a type value that no case covers. With no default label, compilers can warn
    // when a new PropertyType is not handled above.
    return false;
}

} // namespace kurs::reports
