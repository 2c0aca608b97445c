/*
 * Lays a graphic report out into pages of display items in millimetres while walking its data set
 * row by row. One Pass object holds the whole state: the pages so far, the height m_y reached on
 * the last one, the totals and the row's look, so bands must be emitted in print order. emitBand
 * makes room and may break the page, emitBandHere moves m_y down, and emitBandItems and emitItem
 * append to the last page. A report with an item that depends on the page count is laid out twice,
 * the first time to count its pages.
 */
#include "kurs/reports/engine/GraphicLayout.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/engine/Barcode.h"
#include "kurs/reports/engine/AutoSize.h"
#include "kurs/reports/engine/DesignRanges.h"
#include "kurs/reports/engine/ItemPainter.h"
#include "kurs/reports/engine/ItemStyle.h"
#include "kurs/reports/engine/ItemValues.h"
#include "kurs/reports/engine/PrintRules.h"
#include "platform/db/AbstractDataSet.h"

namespace kurs::reports::engine {
namespace {

using C = ComponentClass;
using platform::db::AbstractDataSet;
using ItemFilter = std::function<bool(const Component&)>;

// These point into the report's own components, so the report must outlive them. A null band is
// one the design does not have.
struct ReportBands {
    const Component* title = nullptr;
    const Component* pageHeader = nullptr;
    const Component* columnHeader = nullptr;
    const Component* detail = nullptr;
    const Component* summary = nullptr;
    const Component* pageFooter = nullptr;
    std::vector<const Component*> subDetails;
    std::vector<const Component*> expressions;
};

// Sorts the report's children by their part in the print. Sub-details keep the design's order,
// which is the order they print in under one master.
ReportBands findBands(const Component& report)
{
    ReportBands b;
    for (const Component& band : report.children()) {
        if (band.is(C::QRSubDetail)) {
            b.subDetails.push_back(&band);
        } else if (band.is(C::QRBand)) {
            const QByteArray type = band.identifier("BandType");
            const Component** slot = type == "rbTitle"          ? &b.title
                                     : type == "rbPageHeader"   ? &b.pageHeader
                                     : type == "rbColumnHeader" ? &b.columnHeader
                                     : type == "rbDetail"       ? &b.detail
                                     : type == "rbSummary"      ? &b.summary
                                     : type == "rbPageFooter"   ? &b.pageFooter
                                                                : nullptr;
            // The first band of a type wins. A later one, or a band of a type not listed here,
            // prints only when a LinkBand, HeaderBand or FooterBand names it.
            if (slot && !*slot)
                *slot = &band;
        }
        for (const Component& item : band.children())
            if (item.is(C::QRExpr))
                b.expressions.push_back(&item);
    }
    return b;
}

bool isDataText(const Component& item)
{
    return item.is(C::QRDBText) || item.is(C::VnQrDBText);
}

// The masks the report's data texts print their fields with, for the totals of those fields.
ReportMasks reportMasks(const Component& report, ReportHost* host)
{
    ReportMasks masks;
    if (host)
        masks.precision = host->precisionMask();
    for (const Component& band : report.children())
        for (const Component& item : band.children()) {
            const QString mask = isDataText(item) ? item.text("Mask") : QString();
            const QString field = hintValue(item.hint(), hintkey::DataField).toUpper();
            // Field names are kept in upper case, and the first data text with a mask decides for
            // its field when several print it.
            if (!mask.isEmpty() && !field.isEmpty() && !masks.ofField.contains(field))
                masks.ofField.insert(field, mask);
        }
    return masks;
}

// A missing data set or field reads as false, so a query may leave out the control columns it does
// not need.
bool fieldIsTrue(AbstractDataSet* ds, const char* name)
{
    platform::db::Field* f = ds ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f && f->asBoolean();
}

QString fieldString(AbstractDataSet* ds, const char* name)
{
    platform::db::Field* f = ds ? ds->findField(QString::fromLatin1(name)) : nullptr;
    return f ? f->asString() : QString();
}

// The report's walk over its data set: the controls keep still meanwhile and
// the user's row is back afterwards, also when a row's value refuses the run.
class RowWalk {
  public:
    // The bookmark is taken in the initializer list, before the walk moves the cursor, and the
    // controls are held from here until the destructor.
    explicit RowWalk(AbstractDataSet& ds) : m_ds(ds), m_saved(ds.bookmark()) { m_ds.disableControls(); }
    ~RowWalk()
    {
        // A bookmark that is no longer valid leaves the cursor where the walk ended; the controls
        // are released either way, or they would stay frozen after the print.
        if (m_ds.bookmarkValid(m_saved))
            m_ds.gotoBookmark(m_saved);
        m_ds.enableControls();
    }
    RowWalk(const RowWalk&) = delete;
    RowWalk& operator=(const RowWalk&) = delete;

  private:
    AbstractDataSet& m_ds;
    platform::db::Bookmark m_saved;
};

// Barcodes have no Enabled switch: they always print.
bool isEnabled(const Component& item)
{
    return !findProperty(item.componentClass(), "Enabled") || item.boolean("Enabled");
}

// What a text item prints from, read from its properties on its first row only.
struct ItemSource {
    int tag = 0;
    QString dataField;
    QString mask;
    int printOption = 0;
};

ItemSource itemSourceOf(const Component& item)
{
    const QString hint = item.hint();
    return {item.tag(), hintValue(hint, hintkey::DataField), item.text("Mask"), printOption(hint)};
}

// A turned data text keeps its caption when its data set lacks the field.
QString boundText(const Component& item, const ItemSource& source, AbstractDataSet* ds)
{
    // A negative Tag leaves the whole text to dataText; the cached field name and mask serve the
    // other tags.
    if (source.tag < 0)
        return dataText(item, ds);
    const QString& field = source.dataField;
    if (item.is(C::VnQrDBText) && !(ds && !field.isEmpty() && ds->findField(field)))
        return item.text("Caption");
    return fieldText(ds, field, source.mask);
}

// One layout run, good for one call of run(), which moves the pages out. It keeps references to
// the report and the binding and caches what it reads from the design, so neither may change or go
// away while it runs.
class Pass {
  public:
    Pass(const Component& report, const Binding& binding, ReportHost* host, const LayoutOptions& options,
         int knownPageCount)
        : m_report(report), m_binding(binding), m_host(host), m_bands(findBands(report)),
          m_geometry(pageGeometry(report)), m_reportFont(fontOf(report, DisplayFont{})),
          m_masks(reportMasks(report, host))
    {
        m_at.now = options.now;
        // Zero stands for a count not known yet: the counting pass, or a report that does not need
        // one.
        m_at.pageCount = knownPageCount;
        m_at.reportTitle = report.text("ReportTitle");
        if (isInvoicePage(report))
            m_invoice = InvoicePaging::fromHint(report.hint());
        // A label sheet is told by the name of the detail band's before-print handler; its rows
        // then go through printLabelRow instead of emitBand.
        m_labelSheet =
            m_bands.detail && m_bands.detail->handler("BeforePrint") == "MQrEtiketDetayBeforePrint";
    }

    std::vector<DisplayPage> run()
    {
        startPage();
        if (m_bands.title)
            emitBand(*m_bands.title);
        // startPage leaves the column header out on page one, because there it belongs under the
        // title; on later pages startPage prints it.
        if (m_bands.columnHeader)
            emitBand(*m_bands.columnHeader);
        printDetails();
        if (m_bands.summary)
            emitBand(*m_bands.summary);
        finishPage(true);
        return std::move(m_pages);
    }

  private:
    bool hasOption(const char* option) const { return m_report.value("Options").set.contains(option); }

    // The lowest point a band may reach: the sheet's height less its bottom margin and the footer.
    // A 297 mm sheet with a 10 mm margin and a 15 mm footer gives 272. The footer's room is kept
    // free on the last page too, even when no footer prints there.
    double bottomLimit() const
    {
        const double footer = m_bands.pageFooter ? bandHeightMm(*m_bands.pageFooter) : 0;
        return m_geometry.sizeMm.height() - m_geometry.bottom - footer;
    }

    void startPage()
    {
        DisplayPage page;
        page.sizeMm = m_geometry.sizeMm;
        page.landscape = m_geometry.landscape;
        // Pages of a report hold about as many items each: room for as many
        // as the last one saves moving them all as the page fills.
        if (!m_pages.empty())
            page.items.reserve(m_pages.back().items.size());
        m_pages.push_back(std::move(page));
        m_at.page = int(m_pages.size());
        m_y = m_geometry.top;
        // Headers go through emitBandHere, not emitBand: making room could break the page, which
        // would call startPage again from within itself.
        if (m_bands.pageHeader && (m_at.page > 1 || hasOption("FirstPageHeader")))
            emitBandHere(*m_bands.pageHeader, bandHeightMm(*m_bands.pageHeader), nullptr, {});
        m_pageTop = m_y;
        if (m_at.page > 1 && m_bands.columnHeader)
            emitBandHere(*m_bands.columnHeader, bandHeightMm(*m_bands.columnHeader), nullptr, {});
    }

    // The footer starts at bottomLimit, which has left exactly its height free. The last page gets
    // one only with the LastPageFooter option.
    void finishPage(bool last)
    {
        if (!m_bands.pageFooter || (last && !hasOption("LastPageFooter")))
            return;
        m_y = bottomLimit();
        emitBandHere(*m_bands.pageFooter, bandHeightMm(*m_bands.pageFooter), nullptr, {});
    }

    void breakPage()
    {
        finishPage(false);
        startPage();
    }

    // Breaks the page when the band would pass the limit. With a limit of 272 and m_y at 265, a
    // band of 7 mm still fits and one of 8 mm does not; the 1e-9 keeps rounding from turning an
    // exact fit into a break. A band standing at the page top stays there however high it is,
    // since another page would offer no more room.
    void makeRoom(double height)
    {
        if (m_y + height > bottomLimit() + 1e-9 && m_y > m_pageTop + 1e-9)
            breakPage();
    }

    // A negative height means the band's designed one, and a null rowDs lets its items read the
    // report's data set. Use this for bands in the flow, as it can break the page before the band
    // or move a grown one on.
    void emitBand(const Component& band, double height = -1, AbstractDataSet* rowDs = nullptr)
    {
        if (height < 0)
            height = bandHeightMm(band);
        if (band.boolean("ForceNewPage") && m_y > m_pageTop + 1e-9)
            breakPage();
        makeRoom(height);
        const double top = m_y;
        // Read after makeRoom, since a break would change the last page. It marks where this
        // band's items begin, so that they can be moved together.
        const std::size_t first = m_pages.back().items.size();
        emitBandHere(band, height, rowDs, {});
        // A band that grew past the page's room goes whole to the next page.
        if (m_y > bottomLimit() + 1e-9 && m_y - top > height + 1e-9 && top > m_pageTop + 1e-9)
            moveToNextPage(first, top);
    }

    // Carries the items from index first on over to a new page and keeps their places relative to
    // each other. They leave the old page before the break, so its footer is added without them
    // and they follow the new page's headers.
    void moveToNextPage(std::size_t first, double top)
    {
        std::vector<DisplayItem>& items = m_pages.back().items;
        std::vector<DisplayItem> moved(std::make_move_iterator(items.begin() + std::ptrdiff_t(first)),
                                       std::make_move_iterator(items.end()));
        items.erase(items.begin() + std::ptrdiff_t(first), items.end());
        const double used = m_y - top;
        m_y = top;
        // This adds to m_pages and may move its elements, so the reference items must not be used
        // from here on; the loop asks for the last page anew.
        breakPage();
        // The way from the old top to the new one, mostly negative. A band moved from 250 to 40
        // gets -210, and if it had used 30 mm, m_y ends at 70.
        const double down = m_y - top;
        for (DisplayItem& item : moved) {
            item.rect.translate(0, down);
            // A turned text is placed by turnOrigin, a point on the page, so it has to move along
            // with the rect.
            item.turnOrigin += QPointF(0, down);
            m_pages.back().items.push_back(std::move(item));
        }
        m_y += used;
    }

    // The band's background and frame, then its items that pass the filter;
    // the band is as high as designed, or as its items grew.
    void emitBandHere(const Component& band, double height, AbstractDataSet* rowDs, const ItemFilter& filter)
    {
        // Set before the items are emitted, because emitItem raises it for each text that grows
        // past its box. What follows then starts below the lower of the designed and the grown
        // bottom.
        m_grownBottom = m_y + height;
        emitBandItems(band, height, rowDs, filter, true);
        m_y = std::max(m_y + height, m_grownBottom);
    }

    // Draws at m_y without moving it, so a caller can go over the same band several times with
    // different filters, as a label row does. withBackground is false on the repeats, so that
    // background and frame are not painted over items already there.
    void emitBandItems(const Component& band, double height, AbstractDataSet* rowDs, const ItemFilter& filter,
                       bool withBackground)
    {
        // Row styles and the hiding of row items apply to the detail band alone; linked bands,
        // sub-details and headers keep their designed look.
        const bool styled = &band == m_bands.detail;
        const QRectF area(m_geometry.left, m_y,
                          m_geometry.sizeMm.width() - m_geometry.left - m_geometry.right, height);
        // The reference stays good through the loop below because nothing that emits an item
        // starts a page.
        std::vector<DisplayItem>& out = m_pages.back().items;
        const BandItems& placed = bandItemsOf(band);
        if (withBackground) {
            const QColor& colour = styled && m_look.color.isValid() ? m_look.color : placed.colour;
            // White is the paper's own colour, so a white band adds no rectangle.
            if (colour.isValid() && colour != QColor(Qt::white)) {
                DisplayItem bg;
                bg.kind = DisplayKind::Rect;
                bg.rect = area;
                bg.fill = colour;
                out.push_back(bg);
            }
            addFrame(placed.frame, area, out);
        }
        const DisplayFont bandFont = styled ? styledFont(placed.font) : placed.font;
        for (std::size_t i = 0; i < placed.items.size(); ++i) {
            const Component& item = *placed.items[i];
            if (filter && !filter(item))
                continue;
            // A hidden row still has its background and frame, and keeps its height.
            if (styled && m_hideRowItems)
                continue;
            // Tells autoSizedRect which of the cached rooms belongs to the item about to be
            // emitted.
            m_growth = Growth{&placed, i};
            emitItem(item, placed.rects[i], area.topLeft(), bandFont, styled,
                     rowDs ? rowDs : m_binding.dataSetOf(&m_report));
        }
        m_growth = {};
    }

    // The band's look, its printed items, their boxes as designed and the
    // room each may grow into among the others, read once.
    struct BandItems {
        QColor colour;
        FrameLook frame;
        DisplayFont font;
        std::vector<const Component*> items;
        // Items, rects and rooms run side by side: one index means the same item in all three.
        // Rects are measured from the band's top left corner, not the page's.
        std::vector<QRectF> rects;
        std::vector<GrowthRoom> rooms;
    };
    // Reads a band on its first use and finds it by its address afterwards. The reference stays
    // valid while other bands are added, since an unordered_map does not move its elements when it
    // grows.
    const BandItems& bandItemsOf(const Component& band)
    {
        auto at = m_bandItems.find(&band);
        if (at != m_bandItems.end())
            return at->second;
        BandItems placed;
        placed.colour = colourOfBand(band);
        placed.frame = frameLookOf(band);
        placed.font = fontOf(band, m_reportFont);
        for (const Component& item : band.children()) {
            // Items switched off or with Tag -100 are dropped before the rooms are worked out, so
            // they do not stop a neighbour from growing.
            if (!isEnabled(item) || item.tag() == -100)
                continue;
            placed.items.push_back(&item);
            placed.rects.push_back(itemRectMm(item));
        }
        const QRectF area(0, 0, m_geometry.sizeMm.width() - m_geometry.left - m_geometry.right, bandHeightMm(band));
        std::vector<QRectF> others;
        for (std::size_t i = 0; i < placed.rects.size(); ++i) {
            others.clear();
            // Every other box counts as a neighbour except empty ones. The work grows with the
            // square of the item count, which is why it is done once per band and not once per
            // row.
            for (std::size_t j = 0; j < placed.rects.size(); ++j)
                if (j != i && !placed.rects[j].isEmpty())
                    others.push_back(placed.rects[j]);
            placed.rooms.push_back(growthRoom(placed.rects[i], others, area));
        }
        return m_bandItems.emplace(&band, std::move(placed)).first->second;
    }

    // Where the item being emitted stands among its band's items.
    struct Growth {
        const BandItems* band = nullptr;
        std::size_t index = 0;
    };

    // The box an auto-sizing text prints in: a turned one as big as its
    // text; an unturned one grown within the room its neighbours leave.
    // The advance it measured of a one-line text goes with the item to the painter.
    QRectF autoSizedRect(const QRectF& rect, DisplayItem& d, const TextLook& look)
    {
        // Turned texts, and texts emitted outside a band's loop, grow to their text without
        // looking at neighbours.
        if (look.escapement != 0 || !m_growth.band)
            return grownToText(rect, textBoxMm(d.text, d.font, look.escapement, look.wordWrap, rect.width()));
        // The rooms were worked out in band coordinates, so the growth is too; rect is the same
        // box already moved to its place on the page.
        const QRectF designed = m_growth.band->rects[m_growth.index];
        const GrowthRoom& room = m_growth.band->rooms[m_growth.index];
        const QRectF grown =
            grownWithin(designed, d.text, d.font, look.alignment, look.wordWrap, room, &d.textWidthMm);
        // Brings the grown box back onto the page. An item designed at 10, 2 and standing at 25,
        // 102 is moved by 15, 100.
        return grown.translated(rect.topLeft() - designed.topLeft());
    }

    // The colour may be stored as a number or as a name; both are handed to colourOf as text.
    QColor colourOfBand(const Component& band) const
    {
        const StreamValue v = band.value("Color");
        return colourOf(v.isInteger() ? QString::number(v.integer) : QString::fromLatin1(v.bytes));
    }

    // The detail band's font once a row style was applied: its styles are
    // the row's, its size the last one set.
    DisplayFont styledFont(DisplayFont f) const
    {
        if (!m_rowStyled)
            return f;
        // Zero or less means that no row style has set a size, so the band's own stays.
        if (m_look.fontSize > 0)
            f.pointSize = m_look.fontSize;
        // These replace the band's styles instead of adding to them: a band designed bold prints
        // plain on a row whose style is not bold.
        f.bold = m_look.bold;
        f.italic = m_look.italic;
        f.underline = m_look.underline;
        f.strikeOut = m_look.strikeOut;
        return f;
    }

    // Adds one item to the last page, its box given relative to origin. Pictures, shapes and
    // barcodes return early; the rest is text, which gets its value first, because its box may
    // depend on it.
    void emitItem(const Component& item, QRectF rect, QPointF origin, const DisplayFont& bandFont,
                  bool styled, AbstractDataSet* rowDs)
    {
        rect.translate(origin);
        std::vector<DisplayItem>& out = m_pages.back().items;
        // A data set bound to the item itself goes before the row's.
        AbstractDataSet* ds = m_binding.dataSets.contains(&item) ? m_binding.dataSetOf(&item) : rowDs;
        if (item.is(C::QRShape)) {
            addShape(item, rect, out);
            return;
        }
        if (item.is(C::QRImage)) {
            const QImage picture = m_binding.parameterPictures.contains(&item)
                                       ? m_binding.parameterPictures.value(&item)
                                       : storedPicture(item.value("Picture.Data").bytes);
            addPicture(item, picture, rect, out);
            return;
        }
        if (item.is(C::QRDBImage)) {
            platform::db::Field* f = ds ? ds->findField(hintValue(item.hint(), hintkey::DataField)) : nullptr;
            // A field was found only if ds is not null, so ds can be asked here. An empty data set
            // prints no picture.
            if (f && !ds->isEmpty())
                addPicture(item, QImage::fromData(f->asBytes()), rect, out);
            return;
        }
        if (item.is(C::StBarCode) || item.is(C::StDbBarCode)) {
            addBarcodeItem(item, rect, ds, out);
            return;
        }
        const ItemLook& look = lookOf(item);
        std::optional<QString> text = itemText(item, look.source, ds);
        // Ends here only for a class that prints no text. An empty string goes on and still gets
        // its box and frame.
        if (!text)
            return;
        DisplayItem d;
        d.text = *text;
        d.font = fontOf(look.text, bandFont);
        // A text bigger than its box (a vertical label from the toolbox, a
        // long value) is not cut when the item sizes itself, as far as its
        // neighbours leave room.
        const bool grows = look.autoSize && !d.text.isEmpty();
        d.rect = grows ? autoSizedRect(rect, d, look.text) : rect;
        applyTextLook(look.text, d);
        if (grows && look.text.escapement == 0) {
            // A one-line item stays on its line: a value longer than the room
            // is cut at its end rather than wrapped onto the next row.
            if (holdsOneLine(rect, d.text, d.font))
                d.wordWrap = false;
            // Only growth moves what follows: a box drawn past its band's end stays as drawn.
            if (d.rect.bottom() > rect.bottom() + 1e-9)
                m_grownBottom = std::max(m_grownBottom, d.rect.bottom());
        }
        // An item with a font of its own keeps its colour; the row's colour reaches those that
        // take the band's font.
        if (styled && m_rowStyled && m_look.fontColor.isValid() && look.text.parentFont)
            d.color = m_look.fontColor;
        // Copied because d is moved into the page before the frame is drawn around it.
        const QRectF box = d.rect;
        out.push_back(std::move(d));
        addFrame(look.frame, box, out);
    }

    // A text item's look, read from its properties on its first row only.
    struct ItemLook {
        TextLook text;
        FrameLook frame;
        bool autoSize = false;
        ItemSource source;
    };
    // Reads the properties once per item, so a long report does not parse the same hints for every
    // row. The caption is not kept here; itemText reads it each time.
    const ItemLook& lookOf(const Component& item)
    {
        auto at = m_itemLooks.find(&item);
        if (at == m_itemLooks.end())
            at = m_itemLooks
                     .emplace(&item, ItemLook{textLookOf(item), frameLookOf(item), autoSizes(item), itemSourceOf(item)})
                     .first;
        return at->second;
    }

    void addBarcodeItem(const Component& item, const QRectF& rect, AbstractDataSet* ds,
                        std::vector<DisplayItem>& out);

    // The text of a text item as its print event leaves it; none for other items.
    std::optional<QString> itemText(const Component& item, const ItemSource& source, AbstractDataSet* ds)
    {
        QString text;
        if (item.is(C::QRLabel) || item.is(C::VnQrLabel)) {
            // A text bound as a parameter replaces the designed caption.
            text = m_binding.parameterTexts.value(&item, item.text("Caption"));
        } else if (isDataText(item)) {
            text = boundText(item, source, ds);
        } else if (item.is(C::QRExpr)) {
            text = m_totals.text(item, ds, m_masks);
            // The reset follows the reading, so the printed total covers the rows since the last
            // print and the next one starts afresh.
            if (item.boolean("ResetAfterPrint"))
                m_totals.reset(&item);
        } else if (item.is(C::QRSysData)) {
            text = systemDataText(item, m_at);
        } else if (item.is(C::QRMemo)) {
            QStringList lines = item.texts("Lines.Strings");
            // The memo of this name keeps its designed lines; the host may replace those of the
            // others.
            if (m_host && item.name() != QLatin1String("Dpst_TQRMemo"))
                m_host->sqlContent(item, lines);
            text = lines.join(QLatin1Char('\n'));
        } else {
            return std::nullopt;
        }
        return customLabelPrint(item, source, text);
    }

    // The print event every graphic label gets: the host's hook, the Tag's
    // character, the page options.
    QString customLabelPrint(const Component& item, const ItemSource& source, QString text)
    {
        // The order matters: the host sees the full text, the Tag then picks from what the host
        // left, and the page option comes last. A text kept off this page therefore turns empty
        // after its hook has run and its total was reset, while its box remains.
        if (m_host)
            m_host->labelPrint(item, text);
        // Negative tags were already dealt with in boundText.
        if (isDataText(item) && source.tag > 0)
            text = tagCharacter(text, source.tag);
        if (!printsOnPage(source.printOption, m_at.page, m_at.pageCount))
            return {};
        return text;
    }

    void printDetails()
    {
        AbstractDataSet* ds = m_binding.dataSetOf(&m_report);
        if (!ds || !ds->isActive()) {
            // Without an open data set the detail band prints once with no row, so a form of plain
            // labels still comes out.
            m_at.recordCount = 1;
            printDetailRow(nullptr);
            return;
        }
        // Lives to the end of the method, so the user's row comes back also when a barcode's
        // length check throws in the middle of the loop.
        const RowWalk walk(*ds);
        m_at.recordCount = ds->recordCount();
        // On a label sheet printDetailRow moves the cursor on by itself, so one turn of this loop
        // can use several records.
        for (ds->first(); !ds->eof(); ds->next())
            printDetailRow(ds);
    }

    // Row style, row command and skip flag of the row, as the detail band's
    // before-print handler reads them.
    bool applyRowFields(AbstractDataSet* ds)
    {
        // Returns false for a row that is not to be printed; a form without data has no such
        // fields and prints.
        if (!ds)
            return true;
        m_rowStyled = ds->findField(QStringLiteral("QR_EK")) != nullptr;
        if (m_rowStyled)
            applyRowStyle(fieldString(ds, "QR_EK"), m_look);
        // The command acts before its row prints, so the row opens the new page. At the top of a
        // page it does nothing, which avoids a blank one. It is read before the skip flag, so a
        // skipped row can still break the page.
        if (fieldString(ds, "QR_KOMUT").trimmed().toUpper() == QLatin1String("NEWPAGE") &&
            m_y > m_pageTop + 1e-9)
            breakPage();
        // A label sheet hides by column position instead, each label by its own record.
        m_hideRowItems = !m_labelSheet && fieldIsTrue(ds, "BAS");
        return !fieldIsTrue(ds, "QR_SATIRIPTAL");
    }

    void printDetailRow(AbstractDataSet* ds)
    {
        // A skipped row leaves before it is counted: it gets no record number, adds nothing to the
        // totals and prints no sub-details.
        if (!m_bands.detail || !applyRowFields(ds))
            return;
        ++m_at.recordNumber;
        // Added before the band is emitted, so a running total in the detail band includes its own
        // row.
        m_totals.addRow(m_bands.expressions, ds);
        // An invoice prints its lines at the fixed height from the report's hint, whatever height
        // the band was designed with.
        const double height = m_invoice ? m_invoice->rowHeightMm : bandHeightMm(*m_bands.detail);
        if (m_labelSheet)
            printLabelRow(ds, height);
        else
            emitBand(*m_bands.detail, height, ds);
        m_hideRowItems = false;
        // An invoice's linked line takes a line of the page's count of its own.
        countInvoiceRow();
        if (const Component* linked = linkedBand(*m_bands.detail)) {
            emitBand(*linked, m_invoice ? m_invoice->rowHeightMm : -1, ds);
            countInvoiceRow();
        }
        // A sub-detail may name either the report or the detail band as its master, so both names
        // are passed.
        printSubDetails(m_report.name(), m_bands.detail->name());
    }

    // The name must match in case here, while namedBand ignores case. A name that fits no band
    // gives null, and nothing is linked.
    const Component* linkedBand(const Component& band) const
    {
        const QByteArray name = band.identifier("LinkBand");
        if (name.isEmpty())
            return nullptr;
        for (const Component& other : m_report.children())
            if (other.name().toLatin1() == name)
                return &other;
        return nullptr;
    }

    // Called after each printed detail, linked and sub-detail line. The counter runs through the
    // whole report and does not start again on a new page, so breaksAfter gets the total number of
    // lines so far.
    void countInvoiceRow()
    {
        if (!m_invoice)
            return;
        ++m_rowCounter;
        if (m_invoice->breaksAfter(m_rowCounter, m_at.recordCount))
            breakPage();
    }

    // Sub-details run over their own data set after each row of their master.
    void printSubDetails(const QString& masterName, const QString& alsoMaster)
    {
        for (const Component* sd : m_bands.subDetails) {
            const QString master = QString::fromLatin1(sd->identifier("Master"));
            // A sub-detail without a Master belongs to the report, so it prints after the detail
            // rows and not inside another sub-detail.
            const bool mine = master.isEmpty() ? masterName == m_report.name()
                                               : master.compare(masterName, Qt::CaseInsensitive) == 0 ||
                                                     (!alsoMaster.isEmpty() &&
                                                      master.compare(alsoMaster, Qt::CaseInsensitive) == 0);
            if (mine)
                printSubDetail(*sd);
        }
    }

    void printSubDetail(const Component& sd)
    {
        AbstractDataSet* ds = m_binding.dataSetOf(&sd);
        const bool empty = !ds || !ds->isActive() || ds->isEmpty();
        // With PrintIfEmpty the header and footer come out even though there are no rows between
        // them.
        if (empty && !sd.boolean("PrintIfEmpty"))
            return;
        if (const Component* header = namedBand(sd.identifier("HeaderBand")))
            emitBand(*header, -1, ds);
        if (!empty) {
            // Starts over for each row of the master. Nested sub-details are printed inside the
            // loop, before the next row of this one.
            for (ds->first(); !ds->eof(); ds->next()) {
                emitBand(sd, -1, ds);
                countInvoiceRow();
                if (!sd.name().isEmpty())
                    printSubDetails(sd.name(), {});
            }
        }
        if (const Component* footer = namedBand(sd.identifier("FooterBand")))
            emitBand(*footer, -1, ds);
    }

    const Component* namedBand(const QByteArray& name) const
    {
        if (name.isEmpty())
            return nullptr;
        for (const Component& band : m_report.children())
            if (band.name().toLatin1().compare(name, Qt::CaseInsensitive) == 0)
                return &band;
        return nullptr;
    }

    // A label sheet's row: one label per column position (the items whose
    // HelpContext is the position), each with its own record.
    void printLabelRow(AbstractDataSet* ds, double height)
    {
        // Room is made once for the whole row of labels, as emitBandItems does not break pages.
        makeRoom(height);
        const Component& band = *m_bands.detail;
        // The filter refuses every item, so this call draws just the band's background and frame,
        // once under all the labels.
        emitBandItems(
            band, height, ds, [](const Component&) { return false; }, true);
        for (int position = 0; position < m_geometry.columns; ++position) {
            if (!ds || ds->eof())
                break;
            const bool hidden = fieldIsTrue(ds, "BAS");
            emitBandItems(
                band, height, ds,
                [&](const Component& item) {
                    return item.integer("HelpContext") == position && (!hidden || isDataText(item));
                },
                false);
            // The last column leaves the step to the loop in printDetails, or a record would be
            // lost. With three columns, records 1 to 3 fill the row with two steps here, and the
            // loop's own step goes on to record 4.
            if (position + 1 < m_geometry.columns)
                ds->next();
        }
        // Label rows keep their designed height even when a text in them grew, so they stay in
        // line with the sheet.
        m_y += height;
    }

    const Component& m_report;
    const Binding& m_binding;
    ReportHost* m_host;
    ReportBands m_bands;
    PageGeometry m_geometry;
    DisplayFont m_reportFont;
    ReportMasks m_masks;
    PrintPosition m_at;
    std::optional<InvoicePaging> m_invoice;
    bool m_labelSheet = false;
    // The last page is the one being filled.
    std::vector<DisplayPage> m_pages;
    // Millimetres from the sheet's top to where the next band begins.
    double m_y = 0;
    // Where m_y stood after the page header. The page-break tests compare with it, so that a page
    // is not left before anything was printed on it.
    double m_pageTop = 0;
    // Carried from row to row; a font size once set stays until a later row sets another.
    BandLook m_look;
    bool m_rowStyled = false;
    bool m_hideRowItems = false;
    int m_rowCounter = 0;
    ExpressionTotals m_totals;
    std::unordered_map<const Component*, ItemLook> m_itemLooks;
    std::unordered_map<const Component*, BandItems> m_bandItems;
    Growth m_growth;
    double m_grownBottom = 0;
};

// The bars of the item's kind over its rectangle, the code under them when shown; the
// data barcode's code is its field's display text.
void Pass::addBarcodeItem(const Component& item, const QRectF& rect, AbstractDataSet* ds,
                          std::vector<DisplayItem>& out)
{
    const QString source = item.is(C::StDbBarCode) ? fieldText(ds, hintValue(item.hint(), hintkey::DataField))
                                                   : item.text("Code");
    // Throws DesignRangeError before any bar is made, which ends the whole layout.
    checkBarcodeLength(item, source.trimmed());
    const std::optional<BarcodeSymbol> symbol =
        barcodeSymbol(item.identifier("BarCodeType"), source.trimmed(), item.identifier("Code128Subset"),
                      item.boolean("AddCheckChar"));
    // A code that gives no symbol, or a box without area, prints nothing, not even the code's
    // text.
    if (!symbol || rect.isEmpty())
        return;
    const std::vector<bool>* modules = &symbol->modules;
    const QString& code = symbol->shownCode;
    const bool showCode = item.boolean("ShowCode");
    // The code takes a quarter of the box's height, at most 4 mm: 3 mm of a 12 mm box, but 4
    // instead of 5 mm of a 20 mm one.
    const double textHeight = showCode ? std::min(rect.height() / 4, 4.0) : 0;
    // The bars are stretched to fill the box's width: 100 modules across 40 mm are 0.4 mm each.
    const double module = rect.width() / double(modules->size());
    // One rectangle for each run of bar modules.
    for (size_t i = 0; i < modules->size();) {
        // Modules 1101 give two rectangles, one of two modules and one of a single module. Drawing
        // a run as one piece leaves no seam between its modules.
        size_t end = i;
        while (end < modules->size() && (*modules)[end] == (*modules)[i])
            ++end;
        if ((*modules)[i]) {
            DisplayItem bar;
            bar.kind = DisplayKind::Rect;
            bar.rect = QRectF(rect.left() + double(i) * module, rect.top(), double(end - i) * module,
                              rect.height() - textHeight);
            bar.fill = Qt::black;
            out.push_back(bar);
        }
        i = end;
    }
    if (!showCode)
        return;
    DisplayItem text;
    text.rect = QRectF(rect.left(), rect.bottom() - textHeight, rect.width(), textHeight);
    text.text = code;
    // Millimetres to points, then 0.8 of that so that the line fits its strip: 4 mm gives about 9
    // points.
    text.font.pointSize = textHeight * 72 / 25.4 * 0.8;
    text.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    out.push_back(text);
}

// Whether an item prints only on the last page or on all but the last: only
// then does the layout need the page count, and a counting pass before it.
bool printsByPageCount(const Component& c)
{
    const int option = printOption(c.hint());
    if (option == 1 || option == 3)
        return true;
    // Looks through the children at every depth; one such item is enough to ask for the second
    // pass.
    return std::any_of(c.children().begin(), c.children().end(),
                       [](const Component& child) { return printsByPageCount(child); });
}

} // namespace

std::vector<DisplayPage> layOutGraphicPass(const Component& report, const Binding& binding, ReportHost* host,
                                           const LayoutOptions& options, int knownPageCount)
{
    return Pass(report, binding, host, options, knownPageCount).run();
}

std::vector<DisplayPage> layOutGraphicReport(const Component& report, const Binding& binding,
                                             ReportHost* host, const LayoutOptions& options)
{
    if (!printsByPageCount(report))
        return layOutGraphicPass(report, binding, host, options, 0);
    // The data set is walked and the host's hooks are called in both passes. The second does not
    // count again, so a hook has to answer alike both times for the page count to hold.
    const int pageCount = int(layOutGraphicPass(report, binding, host, options, 0).size());
    return layOutGraphicPass(report, binding, host, options, pageCount);
}

} // namespace kurs::reports::engine
