/*
 * Decides which rows the inspector offers for a selection and supplies the fixed choice lists
 * behind them. rowsFor wraps the selection in a RowBuilder, asks hasProperty about one capability
 * or stored property after another, and returns the rows in the order its blocks run. hasProperty
 * tries the hand-written capability table first and falls back to the property catalogue.
 * editorItems gives the display texts of a choice and enumerationNames its identifiers; they are
 * paired by position, so where a kind has both, their order must change together.
 */
#include "kurs/reports/designer/properties/PropertyRows.h"

#include <algorithm>
#include <functional>

namespace kurs::reports::designer {
namespace {

using C = ComponentClass;
using E = EditorKind;
using D = RowDialog;

bool isOneOf(const Component& c, std::initializer_list<C> classes)
{
    return std::find(classes.begin(), classes.end(), c.componentClass()) != classes.end();
}

bool isGraphicItem(const Component& c)
{
    return c.info().kind == DesignKind::Graphic && c.info().role == ClassRole::Item;
}

// Capabilities that are not one stored property of the class.
std::optional<bool> capability(const Component& c, QStringView p)
{
    // The answer has three states: true and false are final, while nullopt at the end means the
    // name is not a capability and must be looked up as a stored property. A name listed here
    // therefore hides a catalogue property of the same name.
    if (p == u"GraphicBands")
        return c.is(C::QuickRep);
    if (p == u"TextBands")
        return c.is(C::ZReport);
    if (p == u"Page")
        return c.is(C::QuickRep);
    if (p == u"Margins")
        return c.is(C::ZReport);
    // The classes of "DataSet", "DataSource" and "Variable" do not overlap, which is why rowsFor
    // adds at most one "Tablo" row.
    if (p == u"DataSet")
        return isOneOf(c, {C::QuickRep, C::QRSubDetail, C::ZReport});
    if (p == u"DataSource")
        return isOneOf(c, {C::QRDBText, C::VnQrDBText, C::QRDBImage, C::StDbBarCode});
    if (p == u"Variable")
        return isOneOf(c, {C::ZRLabel, C::ZRTotalLabel});
    if (p == u"GraphicSystemValue")
        return c.is(C::QRSysData);
    if (p == u"TextSystemValue")
        return c.is(C::ZRSystemLabel);
    // Composite properties are recognised by one of their parts: a class that stores Font.Name
    // counts as having a "Font", and the groups for brush and pen below work the same way.
    if (p == u"Font")
        return findProperty(c.componentClass(), "Font.Name") != nullptr;
    if (p == u"Lines")
        return c.is(C::QRMemo);
    if (p == u"Picture")
        return c.is(C::QRImage);
    if (p == u"TextLabel")
        return c.info().kind == DesignKind::Text && c.info().role == ClassRole::Item;
    // Needs both a graphic item and stored Size.Values, since the millimetre rows depend on that
    // second copy of the place.
    if (p == u"PrintableSize")
        return isGraphicItem(c) && findProperty(c.componentClass(), "Size.Values") != nullptr;
    if (p == u"GraphicBand")
        return isOneOf(c, {C::QRBand, C::QRSubDetail});
    // The two frame capabilities are told apart by their stored parts: Frame.DrawTop belongs to
    // the yes/no frame, Frame.Top to the one whose sides are whole numbers.
    if (p == u"Frame")
        return findProperty(c.componentClass(), "Frame.DrawTop") != nullptr;
    if (p == u"TextFrame")
        return findProperty(c.componentClass(), "Frame.Top") != nullptr;
    if (p == u"Brush")
        return findProperty(c.componentClass(), "Brush.Style") != nullptr;
    if (p == u"Pen")
        return findProperty(c.componentClass(), "Pen.Style") != nullptr;
    if (p == u"GraphicPrintEvent")
        return isOneOf(c, {C::QRLabel, C::QRDBText, C::QRExpr, C::QRSysData, C::QRMemo});
    if (p == u"TextPrintOption")
        return isOneOf(c, {C::ZRLabel, C::ZRTotalLabel});
    if (p == u"Barcode")
        return isOneOf(c, {C::StBarCode, C::StDbBarCode});
    // Not a refusal: hasProperty goes on to the catalogue.
    return std::nullopt;
}

// Collects rows for one selection and answers questions about that selection as a whole. It keeps
// a reference to the caller's vector, so it must not outlive it.
class RowBuilder {
  public:
    RowBuilder(const std::vector<Component*>& selection, DesignKind kind) : m_sel(selection), m_kind(kind) {}

    // Needs a non-empty selection; rowsFor returns early for an empty one before it builds this
    // object.
    const Component& first() const { return *m_sel.front(); }
    bool one() const { return m_sel.size() == 1; }
    bool text() const { return m_kind == DesignKind::Text; }
    // True when each selected component has the property, so one component without it removes the
    // row. On an empty selection it would be true as well, another reason for the early return in
    // rowsFor.
    bool all(QStringView property) const
    {
        return std::all_of(m_sel.begin(), m_sel.end(),
                           [&](const Component* c) { return hasProperty(*c, property); });
    }

    void add(const char* caption, const char* property, EditorKind editor, RowDialog dialog = D::None)
    {
        // Captions are read as UTF-8 because some hold Turkish letters ("Kod Göster"); property
        // keys are plain Latin-1.
        m_rows.push_back({QString::fromUtf8(caption), QString::fromLatin1(property), editor, dialog});
    }
    // One row for each caption/property pair whose property every selected component has.
    void addEach(std::initializer_list<std::pair<const char*, const char*>> rows, EditorKind editor)
    {
        // Each pair is tested on its own, so a selection may get some of the listed rows and not
        // others.
        for (const auto& [caption, property] : rows)
            if (all(QString::fromLatin1(property)))
                add(caption, property, editor);
    }

    // Moves the rows out and leaves the builder without them, so it is called once, as the last
    // step.
    std::vector<InspectorRow> take() { return std::move(m_rows); }

  private:
    const std::vector<Component*>& m_sel;
    DesignKind m_kind;
    std::vector<InspectorRow> m_rows;
};

} // namespace

bool hasProperty(const Component& component, QStringView property)
{
    // The condition tests whether there is an answer, not whether it is true; a false capability
    // must return false here and not fall through to the catalogue.
    if (const std::optional<bool> has = capability(component, property))
        return *has;
    return findProperty(component.componentClass(), property.toLatin1()) != nullptr;
}

// Builds the rows from scratch for the given selection. Most blocks ask all(), so the rows
// describe what the components have in common; blocks that ask one() are dropped for a multiple
// selection, and a few look at the first component alone, which makes the selection order matter.
std::vector<InspectorRow> rowsFor(const std::vector<Component*>& selection, DesignKind kind, bool isInvoice)
{
    if (selection.empty())
        return {};
    RowBuilder r(selection, kind);
    const Component& first = r.first();
    const bool firstIsPage = first.info().role == ClassRole::Page;

    // The invoice row depends on the first component being the page and on the caller's flag, not
    // on a property.
    if (firstIsPage && isInvoice)
        r.add("Fatura Ayarlari", "Hint.Invoice", E::Dialog, D::Invoice);
    // Graphic and text pages share captions but not keys: "Detay Ozeti" is Bands.HasSummary here
    // and Bands.HasFooter below, "Baslik" is Bands.HasTitle here and Bands.HasHeader below. A
    // selection cannot satisfy both blocks, since each asks for a different page class.
    if (r.all(u"GraphicBands")) {
        r.add("Detay Basligi", "Bands.HasColumnHeader", E::YesNo);
        r.add("Detay", "Bands.HasDetail", E::YesNo);
        r.add("Sayfa Alti", "Bands.HasPageFooter", E::YesNo);
        r.add("Sayfa Basligi", "Bands.HasPageHeader", E::YesNo);
        r.add("Detay Ozeti", "Bands.HasSummary", E::YesNo);
        r.add("Baslik", "Bands.HasTitle", E::YesNo);
    }
    if (r.all(u"TextBands")) {
        r.add("Sayfa Basligi", "Bands.HasPageHeader", E::YesNo);
        r.add("Baslik", "Bands.HasHeader", E::YesNo);
        r.add("Detay Basligi", "Bands.HasColumnHeader", E::YesNo);
        r.add("Detay", "Bands.HasDetail", E::YesNo);
        r.add("Detay Ozeti", "Bands.HasFooter", E::YesNo);
        r.add("Sayfa Alti", "Bands.HasPageFooter", E::YesNo);
    }
    // Paper measures are decimals because graphic pages count in millimetres; the text margins
    // further down are whole lines or columns.
    if (r.all(u"Page")) {
        r.add("Yukseklik", "Page.Length", E::Decimal);
        r.add("Genislik", "Page.Width", E::Decimal);
        r.add("Sol Bosluk", "Page.LeftMargin", E::Decimal);
        r.add("Ust Bosluk", "Page.TopMargin", E::Decimal);
        r.add("Alt Bosluk", "Page.BottomMargin", E::Decimal);
        r.add("Sag Bosluk", "Page.RightMargin", E::Decimal);
        r.add("Sayfa", "Page.Orientation", E::Orientation);
        r.add("Sayfa Boyutu", "Page.PaperSize", E::PaperSize);
        r.add("Sutun Sayisi", "Page.Columns", E::Whole);
        r.add("Sutun Araligi", "Page.ColumnSpace", E::Decimal);
    }
    if (r.all(u"Margins") && first.is(ComponentClass::ZReport)) {
        r.add("Sol Bosluk", "Margins.Left", E::Whole);
        r.add("Ust Bosluk", "Margins.Top", E::Whole);
        r.add("Alt Bosluk", "Margins.Bottom", E::Whole);
        r.add("Sag Bosluk", "Margins.Right", E::Whole);
    }
    // Each side must hold for the whole selection. A QuickRep selected with a QRDBText satisfies
    // neither, so the row is left out although each of them alone would get it.
    if (r.all(u"DataSet") || r.all(u"DataSource"))
        r.add("Tablo", "Hint.DATASET", E::Dialog, D::DataTable);
    // These labels get table and field together, as Hint values.
    if (r.all(u"Variable")) {
        r.add("Tablo", "Hint.DATASET", E::Dialog, D::DataTable);
        r.add("Alan", "Hint.DATAFIELD", E::Dialog, D::DataField);
    }
    if (r.all(u"DataField"))
        r.add("Alan", "Hint.DATAFIELD", E::Dialog, D::DataField);
    // Both report kinds share this key; the difference between their identifiers is settled later
    // by the design kind in enumerationNames.
    if (r.all(u"GraphicSystemValue") || r.all(u"TextSystemValue"))
        r.add("Sistem Bilgisi", "SystemValue", E::SystemValue);
    if (r.all(u"Caption"))
        r.add("Metin", "Caption", E::Text);
    if (r.all(u"Font"))
        r.add("Font", "Font", E::Dialog, D::Font);
    if (r.all(u"Color"))
        r.add("Renk", "Color", E::Dialog, D::Colour);
    // Lines and picture are edited for a single component, so a multiple selection gets neither
    // row.
    if (r.one() && r.all(u"Lines"))
        r.add("Yazi", "Lines", E::Dialog, D::Lines);
    if (r.one() && r.all(u"Picture"))
        r.add("Resim", "Picture", E::Dialog, D::Picture);
    if (r.text() && r.one() && r.all(u"TextLabel")) {
        r.add("Sol", "Left", E::Whole);
        r.add("Ust", "Top", E::Whole);
    }
    if (r.text() && r.all(u"TextLabel") && r.all(u"FontStyles"))
        r.add("Font", "FontStyles", E::Dialog, D::TextFont);
    // Text reports use the plain Width and Height keys with whole numbers. The graphic blocks
    // below use the prefixes "Item." and "Band." for decimals, which keeps the two units apart by
    // key.
    if (r.text() && r.one() && r.all(u"Width") && r.all(u"Height")) {
        r.add("Genislik", "Width", E::Whole);
        r.add("Yukseklik", "Height", E::Whole);
    }
    if (r.all(u"PrintableSize")) {
        r.add("Sol Bosluk", "Item.Left", E::Decimal);
        r.add("Ust Bosluk", "Item.Top", E::Decimal);
        r.add("Genislik", "Item.Width", E::Decimal);
        r.add("Yukseklik", "Item.Height", E::Decimal);
    }
    if (r.all(u"GraphicBand")) {
        r.add("Genislik", "Band.Width", E::Decimal);
        r.add("Yukseklik", "Band.Height", E::Decimal);
    }
    if (r.all(u"Alignment"))
        r.add("Hizalama", "Alignment", E::Alignment);
    if (r.all(u"Frame")) {
        r.add("Alt Cizgi", "Frame.DrawBottom", E::YesNo);
        r.add("Ust Cizgi", "Frame.DrawTop", E::YesNo);
        r.add("Sol Cizgi", "Frame.DrawLeft", E::YesNo);
        r.add("Sag Cizgi", "Frame.DrawRight", E::YesNo);
        r.add("Cizgi Rengi", "Frame.Color", E::Dialog, D::Colour);
        r.add("Cizgi Genisligi", "Frame.Width", E::Whole);
    }
    // Same four captions as the block above, but the sides are numbers here and not yes/no.
    if (r.all(u"TextFrame")) {
        r.add("Alt Cizgi", "Frame.Bottom", E::Whole);
        r.add("Ust Cizgi", "Frame.Top", E::Whole);
        r.add("Sol Cizgi", "Frame.Left", E::Whole);
        r.add("Sag Cizgi", "Frame.Right", E::Whole);
    }
    r.addEach({{"Transparan", "Transparent"}, {"Kaydirma", "WordWrap"}, {"Otomatik Boyut", "AutoSize"},
               {"Resim Ortalama", "Center"}},
              E::YesNo);
    // All components must have Stretch, but the class is checked on the first one only.
    if (first.is(ComponentClass::QRImage) && r.all(u"Stretch"))
        r.add("Resim Sigdir", "Stretch", E::YesNo);
    if (r.all(u"Shape"))
        r.add("Sekil", "Shape", E::Shape);
    if (r.all(u"Brush")) {
        r.add("Dolgu Stili", "Brush.Style", E::FillStyle);
        r.add("Dolgu Rengi", "Brush.Color", E::Dialog, D::Colour);
    }
    if (r.all(u"Pen")) {
        r.add("Kalem Stili", "Pen.Style", E::PenStyle);
        r.add("Kalem Rengi", "Pen.Color", E::Dialog, D::Colour);
        r.add("Kalem Boyutu", "Pen.Width", E::Whole);
    }
    // Band links are offered for one component at a time, and for each link only where the class
    // has that property.
    if (r.one())
        r.addEach({{"Link Band", "LinkBand"}, {"Master", "Master"}, {"Alt Band", "FooterBand"},
                   {"Ust Band", "HeaderBand"}},
                  E::BandReference);
    if (r.all(u"HasController"))
        r.add("Alt Detay", "HasController", E::YesNo);
    // The first component decides this row and the next. QRDBText followed by QRLabel gives
    // "Karakter" and no "Parametre"; the reverse order gives "Parametre" and no "Karakter".
    if (first.is(ComponentClass::QRDBText))
        r.add("Karakter", "Tag", E::Whole);
    if (isOneOf(first, {C::QRLabel, C::QRImage, C::ZRLabel}))
        r.add("Parametre", "Hint.PARAMETRE", E::Dialog, D::Parameter);
    if (r.one() && r.all(u"Expression"))
        r.add("Expression", "Expression", E::Text);
    if (r.all(u"ResetAfterPrint"))
        r.add("Yaz Resetle", "ResetAfterPrint", E::YesNo);
    if (r.all(u"Mask"))
        r.add("Gosterim Formati", "Mask", E::Text);
    // A name belongs to one component, so the row needs a single selection; a QuickRep page does
    // not get it, while a ZReport page does.
    if (r.one() && !first.is(ComponentClass::QuickRep))
        r.add("Nesne Adi", "Name", E::Text);
    // Two capabilities lead to the same Hint key, one for graphic classes and one for text
    // classes. A selection that mixes them satisfies neither.
    if (r.all(u"GraphicPrintEvent") || r.all(u"TextPrintOption"))
        r.add("Yazdirma", "Hint.PRINTOPTION", E::Dialog, D::PrintOption);
    if (r.all(u"BarCodeType"))
        r.add("Barkod Tipi", "BarCodeType", E::BarcodeType);
    if (r.all(u"Code"))
        r.add("Barkod", "Code", E::Text);
    r.addEach({{"Bar Genisligi", "BarWidth"}, {"Cizgi Bosluk Orani", "BarToSpaceRatio"}}, E::Decimal);
    r.addEach({{"Kod Göster", "ShowCode"}, {"Yeni Sayfa Ac", "ForceNewPage"}, {"Parent Font", "ParentFont"}},
              E::YesNo);
    // The first component must be a barcode for this block, and then each measure needs its
    // property on the whole selection. The "Barcode." prefix marks values to be converted with the
    // page's own pixels per millimetre.
    if (hasProperty(first, u"Barcode")) {
        const std::pair<const char*, const char*> measures[] = {{"Genislik", "Width"},
                                                                {"Yukseklik", "Height"},
                                                                {"Sol Bosluk", "Left"},
                                                                {"Ust Bosluk", "Top"},
                                                                {"Y.Cizgi Yuksekligi", "GuardHeight"}};
        for (const auto& [caption, property] : measures)
            if (r.all(QString::fromLatin1(property)))
                r.add(caption, QByteArray("Barcode.").append(property).constData(), E::Decimal);
    }
    return r.take();
}

// Returns the display texts for an editor with a fixed choice, in stored order. The lists are
// function statics, built on first use and kept until the program ends, so the returned reference
// stays valid.
const QStringList& editorItems(EditorKind kind)
{
    static const QStringList none;
    // Position 0 is no and position 1 is yes, matching the numeric values of false and true.
    static const QStringList yesNo{QStringLiteral("Yok"), QStringLiteral("Var")};
    static const QStringList alignment{QStringLiteral("Sola"), QStringLiteral("Saga"), QStringLiteral("Ortaya")};
    static const QStringList orientation{QStringLiteral("Dikey"), QStringLiteral("Yatay")};
    static const QStringList systemValue{QStringLiteral("Rapor Saati"),   QStringLiteral("Rapor Tarihi"),
                                         QStringLiteral("Rp. Tarih ve Saat"), QStringLiteral("Sayfa No"),
                                         QStringLiteral("Rapor Basligi"), QStringLiteral("Satir Sayisi"),
                                         QStringLiteral("Satir No")};
    static const QStringList shape{QStringLiteral("Dikdortgen"),  QStringLiteral("Cember"),
                                   QStringLiteral("Dikey Cizgi"), QStringLiteral("Yatay Cizgi"),
                                   QStringLiteral("Alt ve ust cizgi"), QStringLiteral("Sag ve sol cizgi")};
    static const QStringList fill{QStringLiteral("bsSolid"),     QStringLiteral("bsClear"),
                                  QStringLiteral("bsHorizontal"), QStringLiteral("bsVertical"),
                                  QStringLiteral("bsFDiagonal"), QStringLiteral("bsBDiagonal"),
                                  QStringLiteral("bsCross"),     QStringLiteral("bsDiagCross")};
    static const QStringList pen{QStringLiteral("psSolid"),      QStringLiteral("psDash"),
                                 QStringLiteral("psDot"),        QStringLiteral("psDashDot"),
                                 QStringLiteral("psDashDotDot"), QStringLiteral("psClear"),
                                 QStringLiteral("psInsideFrame")};
    static const QStringList barcode{QStringLiteral("UPC_A"),  QStringLiteral("UPC_E"),
                                     QStringLiteral("EAN_8"),  QStringLiteral("EAN_13"),
                                     QStringLiteral("Interleaved2of5"), QStringLiteral("Codabar"),
                                     QStringLiteral("Code11"), QStringLiteral("Code39"),
                                     QStringLiteral("Code93"), QStringLiteral("Code128")};
    // The paper forms of the printing system in their numbering, "Default"
    // before them and "Custom" after; two numbers are unused.
    static const QStringList paper{
        "Default", "Letter", "LetterSmall", "Tabloid", "Ledger", "Legal", "Statement", "Executive", "A3", "A4",
        "A4Small", "A5", "B4", "B5", "Folio", "Quarto", "Paper10X14", "Paper11X17", "Note", "Env9", "Env10",
        "Env11", "Env12", "Env14", "CSheet", "DSheet", "ESheet", "EnvDL", "EnvC5", "EnvC3", "EnvC4", "EnvC6",
        "EnvC65", "EnvB4", "EnvB5", "EnvB6", "EnvItaly", "EnvMonarch", "EnvPersonal", "FanfoldUS",
        "FanfoldStdGerman", "FanfoldLglGerman", "ISO_B4", "JapanesePostcard", "Paper9X11", "Paper10X11",
        "Paper15X11", "EnvInvite", "Reserved48", "Reserved49", "LetterExtra", "LegalExtra", "TabloidExtra",
        "A4Extra", "LetterTransverse", "A4Transverse", "LetterExtraTransverse", "APlus", "BPlus", "LetterPlus",
        "A4Plus", "A5Transverse", "B5Transverse", "A3Extra", "A5Extra", "B5Extra", "A2", "A3Trans",
        "A3ExtraTrans", "Custom"};
    switch (kind) {
    case E::YesNo:
        return yesNo;
    case E::Alignment:
        return alignment;
    case E::Orientation:
        return orientation;
    case E::PaperSize:
        return paper;
    case E::SystemValue:
        return systemValue;
    case E::Shape:
        return shape;
    case E::FillStyle:
        return fill;
    case E::PenStyle:
        return pen;
    case E::BarcodeType:
        return barcode;
    // Free text, numbers, dialogs and BandReference end here with an empty list, since no fixed
    // choice exists for them.
    default:
        return none;
    }
}

// Gives the identifiers that belong to the display texts, position by position: for Alignment,
// position 1 is "Saga" in editorItems and "taRightJustify" here. The design kind matters for
// SystemValue alone.
const QList<QByteArray>& enumerationNames(EditorKind kind, DesignKind designKind)
{
    static const QList<QByteArray> none;
    static const QList<QByteArray> alignment{"taLeftJustify", "taRightJustify", "taCenter"};
    static const QList<QByteArray> orientation{"poPortrait", "poLandscape"};
    // The two system lists have the same length and order and differ in prefix, so one set of
    // display texts serves both kinds.
    static const QList<QByteArray> graphicSystem{"qrsTime",        "qrsDate",        "qrsDateTime", "qrsPageNumber",
                                                 "qrsReportTitle", "qrsDetailCount", "qrsDetailNo"};
    static const QList<QByteArray> textSystem{"zsiTime",        "zsiDate",        "zsiDateTime", "zsiPageNumber",
                                              "zsiReportTitle", "zsiDetailCount", "zsiDetailNo"};
    static const QList<QByteArray> shape{"qrsRectangle", "qrsCircle",       "qrsVertLine",
                                         "qrsHorLine",   "qrsTopAndBottom", "qrsRightAndLeft"};
    static const QList<QByteArray> barcode{"bcUPC_A",  "bcUPC_E",  "bcEAN_8",  "bcEAN_13", "bcInterleaved2of5",
                                           "bcCodabar", "bcCode11", "bcCode39", "bcCode93", "bcCode128"};
    // Paper names are shown as they are stored, so the list is copied from editorItems and cannot
    // drift from it. Positions carry the numbering: A4 is at 9, and Reserved48 and Reserved49 fill
    // 48 and 49 so that LetterExtra stays at 50.
    static const QList<QByteArray> paper = [] {
        QList<QByteArray> names;
        for (const QString& name : editorItems(E::PaperSize))
            names.append(name.toLatin1());
        return names;
    }();
    // Brush and pen styles are also displayed by their identifiers and are copied the same way.
    // editorItems never calls back into this function, so building these statics cannot loop.
    static const QList<QByteArray> fill = [] {
        QList<QByteArray> names;
        for (const QString& name : editorItems(E::FillStyle))
            names.append(name.toLatin1());
        return names;
    }();
    static const QList<QByteArray> pen = [] {
        QList<QByteArray> names;
        for (const QString& name : editorItems(E::PenStyle))
            names.append(name.toLatin1());
        return names;
    }();
    switch (kind) {
    case E::Alignment:
        return alignment;
    case E::Orientation:
        return orientation;
    case E::PaperSize:
        return paper;
    case E::SystemValue:
        return designKind == DesignKind::Text ? textSystem : graphicSystem;
    case E::Shape:
        return shape;
    case E::FillStyle:
        return fill;
    case E::PenStyle:
        return pen;
    case E::BarcodeType:
        return barcode;
    // YesNo ends here too: it has two display texts but no enumeration names, so callers must not
    // expect an entry for each text of editorItems.
    default:
        return none;
    }
}

} // namespace kurs::reports::designer
