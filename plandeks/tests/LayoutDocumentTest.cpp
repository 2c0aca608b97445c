/*
 * Exercises the report designer's document model and the ruler's tick arithmetic through
 * GoogleTest. The LayoutDocument tests build a fresh document, place items by createItem or by
 * clicks, feed it mouse and key calls, and read the outcome from records, rectangles, the
 * selection and the item list. A gesture is passed as a press, then moves, and the press fixes
 * what the moves are measured from. Creating or pressing an item changes the selection that later
 * calls act on, so the order of lines within a test matters. The ruler tests need no document:
 * they build a TVORTRuler from a scale, a zero mark and a length and compare its marks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "plandeks/LayoutDocument.h"
#include "plandeks/VORTRuler.h"
#include "platform/text/testing/QtPrinters.h"

using plandeks::ArrowKey;
using plandeks::ItemId;
using plandeks::ItemZone;
using plandeks::LayoutDocument;
using plandeks::MarginLine;
using plandeks::RowSet;
using plandeks::SelectionKind;
using plandeks::Tool;
using plandeks::itemZoneAt;
using plandeks::kNoItem;
using platform::surface::RulerMark;
using platform::surface::TVORTRuler;
using reportlayout::ItemKind;

namespace {

// Parent value of an item lying straight on the page. An item on a band carries the band's index
// plus one instead, for example 3 for band 2.
constexpr qint32 kPage = reportlayout::kPageParent;

// Position and size as the record stores them, relative to the item's parent; for an item on a
// band this differs from itemRect, which gives page coordinates. The result of item() is used
// unchecked, so the id must belong to an item still in the document.
QRect geometry(const LayoutDocument& doc, ItemId id)
{
    const auto& r = doc.item(id)->record;
    return QRect(r.left, r.top, r.width, r.height);
}

QString captionOf(const LayoutDocument& doc, ItemId id)
{
    return doc.item(id)->record.caption;
}

} // namespace

// Sizes are pixels at 96 to the inch: 210 mm comes to 793.7 and is stored as 794, 297 mm comes to
// 1122.5 and is stored as 1123, and a 10 mm margin comes to 37.8 and is stored as 38.
TEST(LayoutDocument, NewReportIsAnEmptyA4PageWithTenMillimetreMargins)
{
    const LayoutDocument doc;
    const reportlayout::ReportLayout layout = doc.toLayout();
    EXPECT_EQ(layout.page.width, 794);
    EXPECT_EQ(layout.page.height, 1123);
    EXPECT_EQ(QList<int>({layout.page.leftMargin, layout.page.topMargin, layout.page.rightMargin,
                          layout.page.bottomMargin}),
              QList<int>({38, 38, 38, 38}));
    // A band that is off stores a height of 1, not 0, so code that adds up heights has to ask
    // first whether the band is present.
    for (int i = 0; i < reportlayout::kBandCount; ++i) {
        EXPECT_FALSE(layout.page.bandPresent[std::size_t(i)]);
        EXPECT_EQ(layout.bands[std::size_t(i)].height, 1);
    }
    EXPECT_TRUE(layout.items.isEmpty());
    // The encoding has this size before a single item is added, so a change in how much is written
    // for the page and the bands fails here.
    EXPECT_EQ(reportlayout::encodeLayout(layout).size(), 12736);
    EXPECT_FALSE(doc.stripVisible());
    EXPECT_EQ(doc.selectionKind(), SelectionKind::Page);
    // The scroll area is the page plus 100 pixels in width and in height: 794 + 100 by 1123 + 100.
    EXPECT_EQ(doc.scrollAreaSize(), QSize(894, 1223));
}

// Numbers are counted apart for each caption stem, so the first data field is 1 although two texts
// exist already.
TEST(LayoutDocument, NewItemsTakeTheLowestFreeNumber)
{
    LayoutDocument doc;
    const ItemId first = doc.createItem(kPage, ItemKind::FixedText, {10, 10});
    const ItemId second = doc.createItem(kPage, ItemKind::FixedText, {10, 40});
    const ItemId field = doc.createItem(kPage, ItemKind::DataField, {10, 70});
    EXPECT_EQ(captionOf(doc, first), "Metin_1");
    EXPECT_EQ(captionOf(doc, second), "Metin_2");
    EXPECT_EQ(captionOf(doc, field), "Veri Alanı_1");

    // A plain press leaves this item alone in the selection, so the deletion spares the other two.
    // Metin_2 still exists afterwards, and the next text fills the gap at 1 instead of going on to
    // 3.
    doc.pressItem(first, false);
    doc.deleteSelection();
    EXPECT_EQ(captionOf(doc, doc.createItem(kPage, ItemKind::FixedText, {0, 0})), "Metin_1");
    // The lookup takes a caption stem and answers with the number as text. No caption here starts
    // with this stem, so the lowest free number is 1.
    EXPECT_EQ(doc.numaraBul("RAPOR_TARIHI-Rapor Tarihi"), "1");
}

TEST(LayoutDocument, ANewItemHasTheDesignerDefaultsAndIsSelected)
{
    LayoutDocument doc;
    const ItemId id = doc.createItem(kPage, ItemKind::DataField, {12, 34});
    const auto& r = doc.item(id)->record;
    // Other tests rely on this size of 100 by 17: the cursor zones, the resizing and the hit
    // points are worked out from it.
    EXPECT_EQ(QRect(r.left, r.top, r.width, r.height), QRect(12, 34, 100, 17));
    EXPECT_EQ(r.fontName, "Arial");
    EXPECT_EQ(r.fontSize, 12);
    EXPECT_EQ(r.colour, plandeks::kWhite);
    EXPECT_EQ(r.karakter, -1);
    EXPECT_EQ(r.lineWidth, 1);
    EXPECT_EQ(r.lineColour, 0);
    EXPECT_TRUE(doc.item(id)->selected);
    EXPECT_EQ(doc.selectionKind(), SelectionKind::DataItems);
    EXPECT_EQ(doc.itemListChoice(), id);
}

TEST(LayoutDocument, ToolsPlaceOneItemAndGoBackToSelect)
{
    LayoutDocument doc;
    doc.setTool(Tool::Text);
    // A tool lasts for one click. Placing the item puts the tool back to Select, so the later
    // click at 200, 200 chooses the page and adds nothing.
    doc.pageClick({50, 60});
    ASSERT_EQ(doc.items().size(), 1);
    EXPECT_EQ(doc.items()[0].record.kind, ItemKind::FixedText);
    EXPECT_EQ(doc.tool(), Tool::Select);
    EXPECT_TRUE(doc.changed());

    doc.pageClick({200, 200});
    EXPECT_EQ(doc.items().size(), 1);
    EXPECT_EQ(doc.selectionKind(), SelectionKind::Page);
    EXPECT_FALSE(doc.itemListEnabled());

    // Clicks on a band have no effect while the whole strip is off, so a band is switched on
    // before the tool is used on it.
    doc.switchBand(3, true);
    doc.setTool(Tool::Data);
    doc.bandClick(3, {5, 6});
    ASSERT_EQ(doc.items().size(), 2);
    // The parent is the band index plus one: band 3 is stored as 4.
    EXPECT_EQ(doc.items()[1].record.parent, 4);
    // The record keeps 5, 6 as measured from the band's corner; itemRect adds that corner to give
    // the place on the page.
    EXPECT_EQ(doc.itemRect(doc.items()[1].id).topLeft(), doc.bandRect(3).topLeft() + QPoint(5, 6));
}

// The last three columns (97 to 99) resize the width and the last three rows (14 to 16) the
// height; where they cross, both change. Column 100 is already outside the item and counts as Hand
// again, so the zone is bounded on its outer side too.
TEST(LayoutDocument, CursorZonesOfAnItem)
{
    const struct {
        QPoint local;
        ItemZone zone;
    } cases[] = {
        {{50, 8}, ItemZone::Hand},          {{50, 13}, ItemZone::Hand},
        {{50, 14}, ItemZone::ResizeHeight}, {{50, 16}, ItemZone::ResizeHeight},
        {{96, 8}, ItemZone::Hand},          {{97, 8}, ItemZone::ResizeWidth},
        {{99, 0}, ItemZone::ResizeWidth},   {{98, 15}, ItemZone::ResizeBoth},
        {{100, 8}, ItemZone::Hand},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemZoneAt(QSize(100, 17), c.local), c.zone) << c.local.x() << "," << c.local.y();
}

// Shift alone turns the arrows from moving to resizing by one pixel. Shift with Ctrl moves again,
// in steps of five: Right takes left from 20 to 25. Ctrl alone changes nothing, and the step stays
// at one pixel.
TEST(LayoutDocument, ArrowKeysMoveOrResizeEverySelectedItem)
{
    const struct {
        ArrowKey key;
        bool shift;
        bool ctrl;
        QRect expected; // from 20, 30, 100 x 17
    } cases[] = {
        {ArrowKey::Up, false, false, {20, 29, 100, 17}},   {ArrowKey::Down, false, true, {20, 31, 100, 17}},
        {ArrowKey::Left, false, false, {19, 30, 100, 17}}, {ArrowKey::Right, true, true, {25, 30, 100, 17}},
        {ArrowKey::Up, true, true, {20, 25, 100, 17}},     {ArrowKey::Up, true, false, {20, 30, 100, 16}},
        {ArrowKey::Right, true, false, {20, 30, 101, 17}}, {ArrowKey::Down, true, false, {20, 30, 100, 18}},
    };
    for (const auto& c : cases) {
        LayoutDocument doc;
        const ItemId a = doc.createItem(kPage, ItemKind::FixedText, {20, 30});
        const ItemId b = doc.createItem(kPage, ItemKind::FixedText, {20, 30});
        // Creating b left b alone selected, so a is added with Shift; without it the press would
        // drop b and the second check would fail.
        doc.pressItem(a, true);
        doc.nudgeSelection(c.key, c.shift, c.ctrl);
        EXPECT_EQ(geometry(doc, a), c.expected);
        EXPECT_EQ(geometry(doc, b), c.expected);
    }
    LayoutDocument none;
    const ItemId c = none.createItem(kPage, ItemKind::FixedText, {20, 30});
    // With the page selected an arrow key has no item to act on, and the item stays at 30.
    none.selectPage();
    none.nudgeSelection(ArrowKey::Down, false, false);
    EXPECT_EQ(geometry(none, c).top(), 30);
}

// Starting from 6 by 5, the height is at its limit at once, the first Left brings the width to 5
// and the second has no effect. The limit stops the step without refusing the call.
TEST(LayoutDocument, ItemsNeverShrinkBelowFivePixels)
{
    LayoutDocument doc;
    const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    doc.setItemGeometry(id, 0, 0, 6, 5);
    doc.nudgeSelection(ArrowKey::Up, true, false);
    doc.nudgeSelection(ArrowKey::Left, true, false);
    doc.nudgeSelection(ArrowKey::Left, true, false);
    EXPECT_EQ(geometry(doc, id).size(), QSize(5, 5));
}

// A Shift press toggles the item. When that empties the selection, the page takes its place, so
// the property rows still have something to describe.
TEST(LayoutDocument, ShiftClickOnTheOnlySelectedItemSelectsThePage)
{
    LayoutDocument doc;
    const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    doc.pressItem(id, true);
    EXPECT_FALSE(doc.item(id)->selected);
    EXPECT_EQ(doc.selectionKind(), SelectionKind::Page);
}

// One kind of item gives its own row set, and a mixture gives the rows shared by both. The last
// press has Shift and hits a text that is already selected, so it takes the text out and leaves
// the field alone.
TEST(LayoutDocument, KindsOfTheSelectionChooseTheRows)
{
    LayoutDocument doc;
    const ItemId text = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    const ItemId field = doc.createItem(kPage, ItemKind::DataField, {0, 40});
    doc.pressItem(text, false);
    EXPECT_EQ(doc.rowSet(), RowSet::Text);
    doc.pressItem(field, true);
    EXPECT_EQ(doc.rowSet(), RowSet::Common);
    // A mixture still counts as DataItems, so the selection kind alone does not tell that texts
    // are among the items; rowSet does.
    EXPECT_EQ(doc.selectionKind(), SelectionKind::DataItems);
    doc.pressItem(text, true);
    EXPECT_EQ(doc.rowSet(), RowSet::Data);
}

TEST(LayoutDocument, DraggingAnItemOfASelectionMovesTheWholeSelection)
{
    LayoutDocument doc;
    const ItemId a = doc.createItem(kPage, ItemKind::FixedText, {10, 10});
    const ItemId b = doc.createItem(kPage, ItemKind::FixedText, {200, 50});
    const ItemId c = doc.createItem(kPage, ItemKind::FixedText, {400, 400});
    doc.pressItem(a, false);
    doc.pressItem(b, true);
    // A plain press on a member keeps the selection for dragging.
    doc.itemMousePress(a, {20, 5}, true, false);
    EXPECT_TRUE(doc.item(b)->selected);
    // Pointer positions are relative to the pressed item. From 20, 5 to 50, 25 is a shift of 30,
    // 20, which is added to both selected items: a goes from 10, 10 to 40, 30 and b from 200, 50
    // to 230, 70.
    doc.itemMouseMove(a, {50, 25});
    doc.itemMouseRelease();
    EXPECT_EQ(geometry(doc, a).topLeft(), QPoint(40, 30));
    EXPECT_EQ(geometry(doc, b).topLeft(), QPoint(230, 70));
    EXPECT_EQ(geometry(doc, c).topLeft(), QPoint(400, 400));
}

// The press is at 10, 5. A distance of exactly five on either axis leaves the item where it is; at
// six it moves by the full six, not by the one pixel beyond the threshold, so x goes from 100 to
// 106.
TEST(LayoutDocument, AMoveStartsOnlyBeyondFivePixels)
{
    const struct {
        QPoint to;
        QPoint expected;
    } cases[] = {{{15, 5}, {100, 100}}, {{10, 10}, {100, 100}}, {{16, 5}, {106, 100}}, {{10, -1}, {100, 94}}};
    for (const auto& c : cases) {
        LayoutDocument doc;
        const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {100, 100});
        doc.itemMousePress(id, {10, 5}, true, false);
        doc.itemMouseMove(id, c.to);
        EXPECT_EQ(geometry(doc, id).topLeft(), c.expected) << c.to.x() << "," << c.to.y();
    }
}

// The zone under the press decides what changes, and the top left corner stays put. On the bottom
// rows the distance is added, 17 + (30 - 15) = 32, and on the right columns 100 + (150 - 98) =
// 152. The corner differs: the pointer position itself becomes the size, so the grab offset is
// lost.
TEST(LayoutDocument, DraggingTheEdgesResizesTheItem)
{
    const struct {
        QPoint press;
        QPoint move;
        QSize expected;
    } cases[] = {
        {{98, 15}, {140, 30}, {140, 30}}, // corner: the pointer position
        {{50, 15}, {50, 30}, {100, 32}},  // bottom rows keep the grab offset
        {{98, 5}, {150, 5}, {152, 17}},   // right columns
        {{98, 15}, {2, 1}, {5, 5}},       // never below five pixels
    };
    for (const auto& c : cases) {
        LayoutDocument doc;
        const ItemId id = doc.createItem(kPage, ItemKind::FixedText, {100, 100});
        doc.itemMousePress(id, c.press, true, false);
        doc.itemMouseMove(id, c.move);
        EXPECT_EQ(geometry(doc, id), QRect(QPoint(100, 100), c.expected));
    }
}

TEST(LayoutDocument, BandsSwitchOnAtFiftyPixelsAndKeepSevenWhileOn)
{
    LayoutDocument doc;
    doc.bandClick(2, {0, 0});
    EXPECT_EQ(doc.selectionKind(), SelectionKind::Page) << "a click does nothing while all bands are off";
    EXPECT_FALSE(doc.changed());

    doc.switchBand(2, true);
    EXPECT_EQ(doc.band(2).height, 50);
    EXPECT_TRUE(doc.stripVisible());
    // The height of 80 is not remembered: switching off stores 1 and switching on again starts
    // from 50.
    doc.setBandHeight(2, 80);
    doc.switchBand(2, false);
    EXPECT_EQ(doc.band(2).height, 1);
    doc.switchBand(2, true);
    EXPECT_EQ(doc.band(2).height, 50);

    // Row 48 of a band 50 high lies at its lower edge, so this press both selects the band and
    // begins a resize.
    doc.bandMousePress(2, {10, 48}, true);
    EXPECT_EQ(doc.selectionKind(), SelectionKind::Band);
    EXPECT_EQ(doc.selectedBand(), 2);
    // The height follows the pointer with the two pixels between the grab point and the edge: 2 +
    // 2 = 4 is raised to 7. The next move gives 70 + 2 = 72, so the earlier limit leaves no error
    // behind in the gesture.
    doc.bandMouseMove({10, 2});
    EXPECT_EQ(doc.band(2).height, 7);
    doc.bandMouseMove({10, 70});
    EXPECT_EQ(doc.band(2).height, 72);
    doc.bandMouseRelease();
    // After the release the gesture is over, and a further move must not change the height.
    doc.bandMouseMove({10, 10});
    EXPECT_EQ(doc.band(2).height, 72);
    EXPECT_EQ(doc.stripHeight(), 72) << "the six bands that are off take no room";

    // Band 5 was never switched on. It can be selected all the same, because band 2 keeps the
    // strip visible.
    doc.bandClick(5, {0, 0});
    EXPECT_EQ(doc.rowSet(), RowSet::AltDetayBand);
}

TEST(LayoutDocument, BandsStackInsideTheMargins)
{
    LayoutDocument doc;
    doc.switchBand(1, true);
    doc.switchBand(4, true);
    // The strip stands on the 10 mm margins; a band that is off takes no room.
    const QRect strip = doc.stripRect();
    // The width is the page less both side margins, 794 - 38 - 38, and the height is that of the
    // two bands switched on.
    EXPECT_EQ(strip, QRect(38, 38, 794 - 76, 50 + 50));
    EXPECT_EQ(doc.bandRect(1).top(), 38);
    EXPECT_EQ(doc.bandRect(4).top(), 38 + 50);
    EXPECT_EQ(doc.bandRect(4).height(), 50);
    EXPECT_EQ(doc.band(2).height, 1) << "the stored height of a band that is off stays";
    EXPECT_EQ(doc.bandRect(2).height(), 0);
}

// A line is three pixels thick and starts two before its margin, so a pointer at 100 gives a top
// margin of 102. From the far sides the same two are taken off: 1123 - 1000 - 2 = 121 below and
// 794 - 700 - 2 = 92 on the right. Pointers off the page are held back, which ends in 3 for the
// bottom and 792 for the right margin.
TEST(LayoutDocument, MarginLinesFollowTheirMarginsAndTheMarginsFollowTheLines)
{
    const struct {
        MarginLine line;
        QPoint pointer;
        int left, top, right, bottom;
    } cases[] = {
        {MarginLine::Top, {10, 100}, 38, 102, 38, 38},     {MarginLine::Left, {60, 10}, 62, 38, 38, 38},
        {MarginLine::Bottom, {10, 1000}, 38, 38, 38, 121}, {MarginLine::Right, {700, 10}, 38, 38, 92, 38},
        {MarginLine::Bottom, {10, 5000}, 38, 38, 38, 3},   {MarginLine::Right, {-40, 10}, 38, 38, 792, 38},
    };
    for (const auto& c : cases) {
        LayoutDocument doc;
        doc.marginMousePress(c.line);
        doc.marginMouseMove(c.pointer);
        doc.marginMouseRelease();
        const auto& p = doc.page();
        EXPECT_EQ(QList<int>({p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin}),
                  QList<int>({c.left, c.top, c.right, c.bottom}));
    }
    LayoutDocument doc;
    // Top margin 38 puts the line's first row at 36; the line runs across the whole page, not just
    // between the side margins.
    EXPECT_EQ(doc.marginLineRect(MarginLine::Top), QRect(0, 36, 794, 3));
    EXPECT_EQ(doc.marginLineRect(MarginLine::Right), QRect(794 - 38 - 2, 0, 3, 1123));
}

TEST(LayoutDocument, CopyAndPaste)
{
    LayoutDocument doc;
    const ItemId text = doc.createItem(kPage, ItemKind::FixedText, {10, 20});
    doc.item(text)->record.caption = "Toplam";
    const ItemId field = doc.createItem(kPage, ItemKind::DataField, {10, 60});
    // The info text decides the pasted caption: a data field with info takes it as stem and gets a
    // number, a field without one goes on with Veri Alanı, and a fixed text keeps its caption
    // unnumbered.
    doc.item(field)->record.info = "RAPOR_TARIHI-Rapor Tarihi";
    doc.item(field)->record.colour = 0x00123456;
    const ItemId bare = doc.createItem(kPage, ItemKind::DataField, {10, 90});
    doc.pressItem(text, false);
    doc.pressItem(field, true);
    doc.pressItem(bare, true);
    doc.copySelection();
    doc.paste();

    ASSERT_EQ(doc.items().size(), 6);
    const QList<ItemId> pasted = doc.selectedItems();
    ASSERT_EQ(pasted.size(), 3);
    QStringList captions;
    for (ItemId id : pasted)
        captions << captionOf(doc, id);
    // Last created first.
    EXPECT_EQ(captions, QStringList({"Veri Alanı_3", "RAPOR_TARIHI-Rapor Tarihi_1", "Toplam"}));
    // A copy lands 10 pixels right of and below its source, here from 10, 60 to 20, 70. Index 1 is
    // the field, since the selection lists the newest item first.
    EXPECT_EQ(geometry(doc, pasted[1]), QRect(20, 70, 100, 17));
    EXPECT_EQ(doc.item(pasted[1])->record.colour, 0x00123456);

    // An item deleted after the copy is not pasted.
    doc.selectPage();
    // The field is still in the copied set when it is deleted, so the paste has to pass over it
    // and place the remaining two.
    doc.pressItem(field, false);
    doc.deleteSelection();
    doc.paste();
    EXPECT_EQ(doc.selectedCount(), 2);
}

TEST(LayoutDocument, TheItemListKeepsCaptionsInAlphabeticalPlaces)
{
    LayoutDocument doc;
    const ItemId a = doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    const ItemId b = doc.createItem(kPage, ItemKind::DataField, {0, 30});
    const ItemId c = doc.createItem(kPage, ItemKind::FixedText, {0, 60});
    EXPECT_EQ(doc.itemListCaptions(), QStringList({"Metin_1", "Metin_2", "Veri Alanı_1"}));
    // Renaming changes the caption in place and does not sort again: Adres stays second, behind
    // Metin_1. Just the insertion of a new item looks for an alphabetical place.
    doc.renameItem(c, "Adres");
    EXPECT_EQ(doc.itemListCaptions(), QStringList({"Metin_1", "Adres", "Veri Alanı_1"}));
    doc.renameItem(a, "Adres");
    // Both texts have been renamed, so Metin_1 is free again and the new item takes it, going in
    // ahead of Veri Alanı_1.
    doc.createItem(kPage, ItemKind::FixedText, {0, 90});
    EXPECT_EQ(doc.itemListCaptions(), QStringList({"Adres", "Adres", "Metin_1", "Veri Alanı_1"}));

    doc.selectPage();
    doc.chooseInItemList("Veri Alanı_1");
    EXPECT_EQ(doc.selectedItems(), QList<ItemId>({b}));
    EXPECT_EQ(doc.itemListChoice(), b);
    EXPECT_TRUE(doc.itemListEnabled());
}

// A file's items are listed as if placed one by one (by caption, alike ones in
// file order), and a long file tells how far it is taken in, every 500 items.
TEST(LayoutDocument, AFilesItemsAreListedByCaptionAndALongFileTellsItsProgress)
{
    reportlayout::ReportLayout layout;
    for (const char* caption : {"b", "A", "a", "C", "B"}) {
        reportlayout::ItemRecord item;
        item.caption = QString::fromLatin1(caption);
        layout.items.append(item);
    }
    LayoutDocument doc;
    QList<int> heard;
    doc.applyLayout(layout, [&](int taken) { heard.append(taken); });
    // Capitals do not count in the order, and alike captions keep their file order: A came before
    // a, and b before B. With five items the progress callback is never reached.
    EXPECT_EQ(doc.itemListCaptions(), QStringList({"A", "a", "b", "B", "C"}));
    EXPECT_TRUE(heard.isEmpty());

    layout.items.clear();
    // Numbers run downwards so that the file order is the reverse of the listed one. Padding to
    // four digits makes alphabetical and numerical order agree.
    for (int i = 1200; i > 0; --i) {
        reportlayout::ItemRecord item;
        item.caption = QStringLiteral("Alan_%1").arg(i, 4, 10, QLatin1Char('0'));
        layout.items.append(item);
    }
    // Applying a second layout replaces the five earlier items, so 1200 are listed and not 1205.
    doc.applyLayout(layout, [&](int taken) { heard.append(taken); });
    // The callback hears full steps of 500; the remaining 200 items bring no closing call, so a
    // caller cannot wait for the total.
    EXPECT_EQ(heard, QList<int>({500, 1000}));
    const QStringList listed = doc.itemListCaptions();
    ASSERT_EQ(listed.size(), 1200);
    EXPECT_EQ(listed.front(), "Alan_0001");
    EXPECT_EQ(listed.back(), "Alan_1200");
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    // Every item is found by its id, the last as the first.
    for (ItemId id : doc.itemList())
        ASSERT_EQ(doc.item(id)->id, id);
}

// Points are page coordinates. The item on the band wins over the band beneath it, while 200
// pixels along, past the item's width of 100, the band itself is met. Row 37 falls on the top
// margin line, which covers rows 36 to 38.
TEST(LayoutDocument, WhatTheMouseMeets)
{
    LayoutDocument doc;
    doc.switchBand(2, true);
    const ItemId onBand = doc.createItem(3, ItemKind::FixedText, {5, 5});
    const ItemId onPage = doc.createItem(kPage, ItemKind::FixedText, {300, 300});
    const QPoint bandTopLeft = doc.bandRect(2).topLeft();
    using K = LayoutDocument::Hit::Kind;
    const struct {
        QPoint at;
        K kind;
        ItemId item;
    } cases[] = {
        {bandTopLeft + QPoint(6, 6), K::Item, onBand},
        {bandTopLeft + QPoint(200, 6), K::Band, kNoItem},
        {{310, 310}, K::Item, onPage},
        {{500, 37}, K::MarginLine, kNoItem},
        {{500, 600}, K::Page, kNoItem},
    };
    for (const auto& c : cases) {
        const LayoutDocument::Hit hit = doc.hitAt(c.at);
        EXPECT_EQ(hit.kind, c.kind) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(hit.item, c.item);
    }
    // The local point is measured from the item's corner, not the band's: 6, 7 less 5, 5 gives 1,
    // 2.
    EXPECT_EQ(doc.hitAt(bandTopLeft + QPoint(6, 7)).local, QPoint(1, 2));
}

// Tables, line widths and line colours outlive the reset. Frame sides, switched bands, margins and
// items go back to those of an empty report.
TEST(LayoutDocument, ANewReportKeepsTheSettingsOfTheOneBefore)
{
    LayoutDocument doc;
    doc.page().dataTable = "Cari Kartlar";
    doc.page().lineWidth = 3;
    doc.band(5).dataTable = "Alınan Dersler";
    doc.band(5).lineColour = 0xFF;
    doc.page().frame.left = true;
    doc.switchBand(5, true);
    doc.setMargins(1, 2, 3, 4);
    doc.createItem(kPage, ItemKind::FixedText, {0, 0});
    doc.resetKeepingSettings();
    EXPECT_EQ(doc.page().dataTable, "Cari Kartlar");
    EXPECT_EQ(doc.page().lineWidth, 3);
    EXPECT_EQ(doc.band(5).dataTable, "Alınan Dersler");
    EXPECT_EQ(doc.band(5).lineColour, 0xFF);
    EXPECT_FALSE(doc.page().frame.left);
    EXPECT_FALSE(doc.bandOn(5));
    EXPECT_EQ(doc.page().leftMargin, 38);
    EXPECT_TRUE(doc.items().isEmpty());
    EXPECT_TRUE(doc.itemList().isEmpty());
}

TEST(TVORTRuler, TicksEveryFiveMillimetresAndCentimetreNumbers)
{
    struct Mark {
        int position, length, label, labelPosition;
    };
    // At 3.7795 pixels to the millimetre a tick comes every 18.9 pixels. Each position is rounded
    // from the exact product: the fifth is 30 + 94.49, so 124, where adding a rounded 19 five
    // times would give 125. The ruler ends at 30 + 100 = 130, before the next tick at 143.
    const Mark expected[] = {{30, 10, 0, 32}, {49, 5, -1, 0},    {68, 10, 1, 70},
                             {87, 5, -1, 0},  {106, 10, 2, 108}, {124, 5, -1, 0}};
    const QList<RulerMark> marks = TVORTRuler(platform::surface::TVORTRulerOrientation::Horizontal, 3.7795, 30, 100).marks();
    ASSERT_EQ(marks.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Mark& e = expected[i];
        EXPECT_EQ(marks[qsizetype(i)].position, e.position) << i;
        EXPECT_EQ(marks[qsizetype(i)].length, e.length) << i;
        EXPECT_EQ(marks[qsizetype(i)].label, e.label) << i;
        // Half centimetres carry the label -1 and have no number to place, so their label position
        // is left unchecked.
        if (e.label >= 0) {
            EXPECT_EQ(marks[qsizetype(i)].labelPosition, e.labelPosition) << i;
        }
    }
}

// Ticks have to be worked out from the visible range. In the second case the tick in view is
// number 100,000,000 from the zero mark, and a walk from the start would pass the others first.
// Between 1000 and 1100 the first is tick 53, at 1001.6, shown at 1002; being odd, it has no
// number.
TEST(TVORTRuler, OnlyTheVisibleStretchOfARulerIsMarked)
{
    struct Mark {
        int position, length, label;
    };
    const struct {
        int zeroMark, rulerLength, visibleFrom, visibleTo;
        QList<Mark> expected;
    } cases[] = {
        {0,
         2'000'000'000,
         1000,
         1100,
         {{1002, 5, -1}, {1020, 10, 27}, {1039, 5, -1}, {1058, 10, 28}, {1077, 5, -1}, {1096, 10, 29}}},
        // Five kilometres down a page of two billion pixels: one tick in view.
        {0, 2'000'000'000, 1'889'749'990, 1'889'750'010, {{1'889'750'000, 10, 50'000'000}}},
        {30, 2'000'000'000, 0, 40, {{30, 10, 0}}},
        {30, 100, 130, 200, {}}, // beyond the ruler's end
    };
    for (const auto& c : cases) {
        const QList<RulerMark> marks =
            TVORTRuler(platform::surface::TVORTRulerOrientation::Vertical, 3.7795, c.zeroMark, c.rulerLength)
                .marks(c.visibleFrom, c.visibleTo);
        QList<Mark> got;
        for (const RulerMark& m : marks)
            got.append({m.position, m.length, m.label});
        // The loop below indexes both lists, so a differing length has to end the test here.
        ASSERT_EQ(got.size(), c.expected.size()) << c.visibleFrom;
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].position, c.expected[i].position) << c.visibleFrom << " " << i;
            EXPECT_EQ(got[i].length, c.expected[i].length) << c.visibleFrom << " " << i;
            EXPECT_EQ(got[i].label, c.expected[i].label) << c.visibleFrom << " " << i;
        }
    }
}
