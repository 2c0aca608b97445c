/*
 * Holds one report in memory and turns pointer, key and menu actions into changes of its page,
 * bands and items. applyLayout and toLayout convert from and to the stored form. A press selects
 * and arms a gesture, moves change the geometry, and the release ends it. Items live in m_items;
 * the drawing order, the name list, the copy buffer and the current choices refer to them by id
 * and must be kept in step with it. Selection is a flag on each item, from which the selection
 * kind and the row set are worked out.
 */
#include "plandeks/LayoutDocument.h"

#include <algorithm>
#include <cstdlib>

#include "reportlayout/LayoutUnits.h"

namespace plandeks {

using reportlayout::BandRecord;
using reportlayout::ItemKind;
using reportlayout::ItemPlace;
using reportlayout::ItemRecord;
using reportlayout::kBandCount;
using reportlayout::kPageParent;

namespace {

// A press arms a move; the item moves only once the pointer has gone further.
constexpr int kMoveThreshold = 5;
constexpr int kNudgeStep = 1;
constexpr int kBigNudgeStep = 5;
// 210 mm / 25.4 * 96 is 793.7, rounded to 794; the height of 297 mm gives 1122.5, rounded to 1123.
constexpr int kPageWidth = 794; // A4 at 96 dots per inch
constexpr int kPageHeight = 1123;
// Also caps the background path in useBackgroundPicture. It counts UTF-16 units, not bytes.
constexpr int kCaptionLength = 250;

bool isFixedText(const ItemRecord& record)
{
    return record.kind == ItemKind::FixedText;
}

int defaultMargin()
{
    return reportlayout::millimetresToPixels(kDefaultMarginMillimetres);
}

ItemRecord newItemRecord(qint32 parent, ItemKind kind, QPoint inParent)
{
    ItemRecord record;
    record.parent = parent;
    record.kind = kind;
    record.left = inParent.x();
    record.top = inParent.y();
    record.colour = kWhite;
    record.lineWidth = 1;
    record.lineColour = 0;
    return record;
}

} // namespace

// The last three pixel rows and columns are the resize handles: at a height of 20, y 17 to 19
// resize and 16 is still the hand. The corner is tested first because it lies in both strips. A
// point outside the item falls through to the hand.
ItemZone itemZoneAt(QSize size, QPoint local)
{
    const bool bottomRows = size.height() - 4 < local.y() && local.y() < size.height();
    const bool rightColumns = size.width() - 4 < local.x() && local.x() < size.width();
    if (bottomRows && rightColumns)
        return ItemZone::ResizeBoth;
    if (bottomRows)
        return ItemZone::ResizeHeight;
    if (rightColumns)
        return ItemZone::ResizeWidth;
    return ItemZone::Hand;
}

// The margins are set before setChanged, so that the snapshot it takes already holds them.
LayoutDocument::LayoutDocument()
{
    setMargins(defaultMargin(), defaultMargin(), defaultMargin(), defaultMargin());
    setChanged(false);
}

// An empty m_saved stands for a changed report. Marking it unchanged stores a full snapshot of the
// layout as it is now, so call this after the last edit that should count as saved.
void LayoutDocument::setChanged(bool changed)
{
    if (changed)
        m_saved.reset();
    else
        m_saved = toLayout();
}

// ---------------------------------------------------------------- the stored report

reportlayout::ReportLayout LayoutDocument::toLayout() const
{
    // The strip owns the band flags, so they overwrite the copy in m_page. Items go out in
    // creation order, not drawing order: raising an item by a press does not change its place in
    // the file.
    reportlayout::ReportLayout layout;
    layout.page = m_page;
    layout.page.bandPresent = m_strip.flags();
    layout.bands = m_strip.records();
    for (const Item& item : m_items)
        layout.items.append(item.record);
    return layout;
}

void LayoutDocument::applyLayout(const reportlayout::ReportLayout& layout,
                                 const std::function<void(int taken)>& progress)
{
    // The lists hold ids that hitAt and itemListCaptions follow straight to the item without a
    // null check, so they are emptied together with m_items.
    m_items.clear();
    m_zOrder.clear();
    m_itemList.clear();
    m_copyBuffer.clear();
    m_itemListChoice = kNoItem;
    m_currentItem = kNoItem;
    m_background = QImage();

    const reportlayout::PageRecord& page = layout.page;
    for (int number = 1; number <= kBandCount; ++number)
        switchBand(number, page.bandPresent[std::size_t(number - 1)]);
    m_page.width = page.width;
    m_page.height = page.height;
    setMargins(page.leftMargin, page.topMargin, page.rightMargin, page.bottomMargin);
    m_page.lineWidth = page.lineWidth;
    m_page.lineColour = page.lineColour;
    m_page.dataTable = page.dataTable;
    m_page.backgroundPicture = page.backgroundPicture;
    m_page.frame = page.frame;
    // setLandscape(true) forces the lying A4 size over the width and height just read. For an
    // upright page only the flag is set, since setLandscape(false) would turn a stored 1123 by 794
    // page into 794 by 1123.
    if (page.landscape)
        setLandscape(true);
    else
        m_page.landscape = false;

    for (int number = 1; number <= kBandCount; ++number) {
        const BandRecord& stored = layout.bands[std::size_t(number - 1)];
        BandRecord& target = band(number);
        target.lines = stored.lines;
        setBandHeight(number, stored.height);
        target.lineWidth = stored.lineWidth;
        target.lineColour = stored.lineColour;
        target.colour = stored.colour;
    }
    // The loop above leaves dataTable alone; it is taken from the file for this band only.
    band(kAltDetayBand).dataTable = layout.band(reportlayout::Band::AltDetay).dataTable;

    m_items.reserve(layout.items.size());
    m_zOrder.reserve(layout.items.size());
    m_itemList.reserve(layout.items.size());
    // The reference from addItem is good only until the next append, so each item is finished
    // within its turn. Ids are appended to the name list unsorted here and sorted once afterwards.
    for (const ItemRecord& record : layout.items) {
        Item& item = addItem(record);
        item.record.width = std::max(kItemMinSize, record.width);
        item.record.height = std::max(kItemMinSize, record.height);
        m_itemList.append(item.id);
        // Reports at whole multiples of kProgressStep only, so a remainder below one step is not
        // announced.
        if (progress && m_items.size() % kProgressStep == 0)
            progress(int(m_items.size()));
    }
    // One sort, in the order inserting them one by one gives: by caption, equal
    // ones in file order.
    std::stable_sort(m_itemList.begin(), m_itemList.end(), [this](ItemId a, ItemId b) {
        return QString::compare(item(a)->record.caption, item(b)->record.caption, Qt::CaseInsensitive) < 0;
    });
    m_tool = Tool::Select;
    selectPage();
}

// Empties the report but carries over the data table, the line width and colour, the orientation
// and the picture path. setLandscape has to come after the upright size is set, which would
// otherwise overwrite the lying one.
void LayoutDocument::resetKeepingSettings()
{
    const reportlayout::PageRecord kept = m_page;
    m_page = reportlayout::PageRecord{};
    m_page.dataTable = kept.dataTable;
    m_page.lineWidth = kept.lineWidth;
    m_page.lineColour = kept.lineColour;
    m_page.landscape = kept.landscape;
    m_page.backgroundPicture = kept.backgroundPicture;
    m_page.width = kPageWidth;
    m_page.height = kPageHeight;
    setMargins(defaultMargin(), defaultMargin(), defaultMargin(), defaultMargin());
    if (kept.landscape)
        setLandscape(true);
    for (int number = 1; number <= kBandCount; ++number)
        switchBand(number, false);
    m_background = QImage();
    m_items.clear();
    m_zOrder.clear();
    m_itemList.clear();
    m_copyBuffer.clear();
    m_itemListChoice = kNoItem;
    m_currentItem = kNoItem;
    m_tool = Tool::Select;
    selectPage();
}

// Switching on forces 1123 by 794 whatever the size was. Switching off turns the page back only if
// it has exactly that size, so a page of 1000 by 600 keeps its own measurements.
void LayoutDocument::setLandscape(bool landscape)
{
    m_page.landscape = landscape;
    if (landscape) {
        m_page.width = kPageHeight;
        m_page.height = kPageWidth;
    } else if (m_page.width == kPageHeight && m_page.height == kPageWidth) {
        m_page.width = kPageWidth;
        m_page.height = kPageHeight;
    }
}

// The page takes the picture's size pixel for pixel: an image of 1240 by 1754 makes a page of 1240
// by 1754. The margins go back to the default, and the orientation flag is left as it was.
void LayoutDocument::useBackgroundPicture(const QString& path, const QImage& image)
{
    m_background = image;
    m_page.backgroundPicture = path.left(kCaptionLength);
    m_page.width = image.width();
    m_page.height = image.height();
    setMargins(defaultMargin(), defaultMargin(), defaultMargin(), defaultMargin());
}

// ---------------------------------------------------------------- bands

BandRecord& LayoutDocument::band(int number)
{
    return m_strip.band(number).record();
}

const BandRecord& LayoutDocument::band(int number) const
{
    return m_strip.band(number).record();
}

bool LayoutDocument::bandOn(int number) const
{
    return m_strip.band(number).on();
}

// m_page.bandPresent is a copy of the strip's flags. Switching a band through here refreshes it;
// switching the strip directly would leave the copy stale until the next call.
void LayoutDocument::switchBand(int number, bool on)
{
    m_strip.band(number).switchOn(on);
    m_page.bandPresent = m_strip.flags();
}

void LayoutDocument::setBandHeight(int number, int height)
{
    m_strip.band(number).setHeight(height);
}

bool LayoutDocument::allBandsOff() const
{
    return m_strip.allOff();
}

int LayoutDocument::bandRoom(int number) const
{
    return m_strip.band(number).room();
}

bool LayoutDocument::stripVisible() const
{
    return m_strip.visible();
}

int LayoutDocument::stripHeight() const
{
    return m_strip.height();
}

QRect LayoutDocument::stripRect() const
{
    return m_strip.rect(m_page);
}

QRect LayoutDocument::bandRect(int number) const
{
    return m_strip.bandRect(m_page, number);
}

// ---------------------------------------------------------------- margins

void LayoutDocument::setMargins(int left, int top, int right, int bottom)
{
    m_page.leftMargin = left;
    m_page.topMargin = top;
    m_page.rightMargin = right;
    m_page.bottomMargin = bottom;
}

const TShapeSizeable& LayoutDocument::marginLine(MarginLine line) const
{
    return m_marginLines[std::size_t(line)];
}

QRect LayoutDocument::marginLineRect(MarginLine line) const
{
    return marginLine(line).rect(m_page);
}

// The line itself stays const: moveTo is given the page record to work on, and marginLineRect asks
// for the position from the same record.
void LayoutDocument::dragMarginLine(MarginLine line, QPoint pointerOnPage)
{
    marginLine(line).moveTo(m_page, pointerOnPage);
}

QSize LayoutDocument::scrollAreaSize() const
{
    return QSize(m_page.width + kPageSurround, m_page.height + kPageSurround);
}

// ---------------------------------------------------------------- items

// Items keep their creation order and ids only grow, so the list is sorted
// by id: a lookup halves it instead of walking it (painting and opening look
// every item up, and a walk made a large layout take minutes).
const Item* LayoutDocument::item(ItemId id) const
{
    const auto found = std::lower_bound(m_items.begin(), m_items.end(), id,
                                        [](const Item& candidate, ItemId wanted) { return candidate.id < wanted; });
    // The search stops at the first id not below the wanted one, so equality must be checked: with
    // ids 1, 2 and 4, looking for 3 stops at 4 and gives null.
    return found != m_items.end() && found->id == id ? &*found : nullptr;
}

// The cast is sound because this overload runs on a non-const document. The pointer holds only
// until m_items gains or loses an item.
Item* LayoutDocument::item(ItemId id)
{
    return const_cast<Item*>(std::as_const(*this).item(id));
}

// A band's parent value is its number plus one, so parent 3 means band 2. The result 0 means the
// item is not on a band.
int LayoutDocument::bandOfItem(const ItemRecord& record)
{
    return reportlayout::placeOfParent(record.parent) == ItemPlace::Band ? record.parent - 1 : 0;
}

QRect LayoutDocument::parentRect(qint32 parent) const
{
    switch (reportlayout::placeOfParent(parent)) {
    case ItemPlace::Page:
        return QRect(0, 0, m_page.width, m_page.height);
    case ItemPlace::Band:
        return bandRect(parent - 1);
    case ItemPlace::Nowhere:
        break;
    }
    return {};
}

// An item's left and top count from its parent's corner: (10, 5) in a band that starts at (40,
// 200) gives (50, 205) on the page. An unknown id or a parent that is nowhere gives an empty
// rectangle, which contains no point, so such an item cannot be hit.
QRect LayoutDocument::itemRect(ItemId id) const
{
    const Item* found = item(id);
    if (!found || reportlayout::placeOfParent(found->record.parent) == ItemPlace::Nowhere)
        return {};
    const ItemRecord& r = found->record;
    return QRect(parentRect(r.parent).topLeft() + QPoint(r.left, r.top), QSize(r.width, r.height));
}

// Returns the number alone, not the caption. It takes the lowest free one, so gaps are used again:
// with Metin_1 and Metin_3 present the answer is "2". The comparison is case sensitive.
QString LayoutDocument::numaraBul(const QString& prefix) const
{
    for (int n = 1;; ++n) {
        const QString caption = prefix + u'_' + QString::number(n);
        const bool taken = std::any_of(m_items.begin(), m_items.end(),
                                       [&](const Item& i) { return i.record.caption == caption; });
        if (!taken)
            return QString::number(n);
    }
}

// The size is held at kItemMinSize or above, while the position is not limited. Resizing by drag
// or by key comes through here and relies on that floor.
void LayoutDocument::setItemGeometry(ItemId id, int left, int top, int width, int height)
{
    if (Item* target = item(id)) {
        target->record.left = left;
        target->record.top = top;
        target->record.width = std::max(kItemMinSize, width);
        target->record.height = std::max(kItemMinSize, height);
    }
}

void LayoutDocument::renameItem(ItemId id, const QString& caption)
{
    if (Item* target = item(id))
        target->record.caption = caption.left(kCaptionLength);
}

// Ids are handed out in rising order and not reused, and appending keeps m_items sorted for the
// binary search in item(). The new item is also topmost in the drawing order. The name list is
// left to the caller, and the returned reference ends with the next append.
Item& LayoutDocument::addItem(const ItemRecord& record)
{
    Item item;
    item.id = m_nextId++;
    item.record = record;
    m_items.append(item);
    m_zOrder.append(item.id);
    return m_items.last();
}

// Takes the id out of each list and choice that may hold it. As the copy buffer is one of them, an
// item that was copied and then deleted can no longer be pasted.
void LayoutDocument::removeItem(ItemId id)
{
    m_items.removeIf([id](const Item& i) { return i.id == id; });
    m_zOrder.removeAll(id);
    m_itemList.removeAll(id);
    m_copyBuffer.removeAll(id);
    if (m_itemListChoice == id)
        m_itemListChoice = kNoItem;
    if (m_currentItem == id)
        m_currentItem = kNoItem;
}

// The item must already be in m_items, as its caption is read through the id. It goes before the
// first greater caption, ignoring case, so equal captions stay in the order they were added.
void LayoutDocument::insertInItemList(ItemId id)
{
    const QString caption = item(id)->record.caption;
    auto place = std::find_if(m_itemList.begin(), m_itemList.end(), [&](ItemId other) {
        return QString::compare(item(other)->record.caption, caption, Qt::CaseInsensitive) > 0;
    });
    m_itemList.insert(place, id);
}

// ---------------------------------------------------------------- hit test

LayoutDocument::Hit LayoutDocument::hitAt(QPoint onPage) const
{
    // Page items are searched first, then the visible strip with its bands, then the margin lines,
    // and the bare page is what remains. An item on the page that overlaps a band therefore takes
    // the press.
    Hit hit;
    auto itemOn = [&](bool onBand, int bandNumber) -> ItemId {
        // The end of m_zOrder is the top, so walking backwards finds the item drawn last.
        for (auto it = m_zOrder.rbegin(); it != m_zOrder.rend(); ++it) {
            const ItemRecord& r = item(*it)->record;
            const bool match = onBand ? bandOfItem(r) == bandNumber : r.parent == kPageParent;
            QRect rect = itemRect(*it);
            // An item reaching past its band is hit only on the part inside the band.
            if (onBand)
                rect &= bandRect(bandNumber);
            if (match && rect.contains(onPage))
                return *it;
        }
        return kNoItem;
    };
    auto itemHit = [&](ItemId id) {
        hit.kind = Hit::Kind::Item;
        hit.item = id;
        hit.local = onPage - itemRect(id).topLeft();
        return hit;
    };
    if (const ItemId id = itemOn(false, 0); id != kNoItem)
        return itemHit(id);
    if (stripVisible() && stripRect().contains(onPage)) {
        for (int number = 1; number <= kBandCount; ++number) {
            if (!bandRect(number).contains(onPage))
                continue;
            if (const ItemId id = itemOn(true, number); id != kNoItem)
                return itemHit(id);
            hit.kind = Hit::Kind::Band;
            hit.band = number;
            hit.local = onPage - bandRect(number).topLeft();
            return hit;
        }
    }
    // Where two lines cross, the earlier one in this list wins, so Top beats Left.
    for (MarginLine line : {MarginLine::Top, MarginLine::Left, MarginLine::Bottom, MarginLine::Right}) {
        if (marginLineRect(line).contains(onPage)) {
            hit.kind = Hit::Kind::MarginLine;
            hit.line = line;
            return hit;
        }
    }
    hit.local = onPage;
    return hit;
}

// ---------------------------------------------------------------- selection

QList<ItemId> LayoutDocument::selectedItems() const
{
    QList<ItemId> ids;
    for (const Item& i : m_items) {
        if (i.selected)
            ids.append(i.id);
    }
    return ids;
}

int LayoutDocument::selectedCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.selected; }));
}

void LayoutDocument::clearSelection()
{
    for (Item& i : m_items)
        i.selected = false;
}

void LayoutDocument::selectPage()
{
    clearSelection();
    m_selectionKind = SelectionKind::Page;
    m_rowSet = RowSet::Page;
    m_selectedBand = 0;
    m_itemListChoice = kNoItem;
}

// The item flags are not cleared here; bandClick does that before it calls this.
void LayoutDocument::selectBand(int number)
{
    m_itemListChoice = kNoItem;
    m_selectionKind = SelectionKind::Band;
    m_selectedBand = number;
    m_rowSet = number == kAltDetayBand ? RowSet::AltDetayBand : RowSet::Band;
}

// The rows and the selection kind follow the kinds of the selected items.
void LayoutDocument::selectItemsOfKinds()
{
    // Only texts give the Text rows, only fields the Data rows, and a mix the Common rows under
    // the DataItems kind. With nothing selected it would end at Data, so callers make sure that at
    // least one item is selected.
    bool texts = false;
    bool fields = false;
    for (const Item& i : m_items) {
        if (i.selected)
            (isFixedText(i.record) ? texts : fields) = true;
    }
    m_selectedBand = 0;
    if (texts && !fields) {
        m_selectionKind = SelectionKind::TextItems;
        m_rowSet = RowSet::Text;
    } else {
        m_selectionKind = SelectionKind::DataItems;
        m_rowSet = texts ? RowSet::Common : RowSet::Data;
    }
}

QStringList LayoutDocument::itemListCaptions() const
{
    QStringList captions;
    for (ItemId id : m_itemList)
        captions.append(item(id)->record.caption);
    return captions;
}

bool LayoutDocument::itemListEnabled() const
{
    return m_selectionKind == SelectionKind::TextItems || m_selectionKind == SelectionKind::DataItems;
}

// Plays a click on each item with this caption, which also raises it to the top. Starting with at
// most one item selected, each press replaces the one before, so among equal captions the item
// created last stays selected.
void LayoutDocument::chooseInItemList(const QString& caption)
{
    QList<ItemId> named;
    for (const Item& i : m_items) {
        if (i.record.caption == caption)
            named.append(i.id);
    }
    for (ItemId id : named) {
        itemMousePress(id, QPoint(0, 0), true, false);
        itemMouseRelease();
    }
}

// ---------------------------------------------------------------- commands

void LayoutDocument::placeNewItem(qint32 parent, QPoint inParent)
{
    const ItemKind kind = m_tool == Tool::Text ? ItemKind::FixedText : ItemKind::DataField;
    createItem(parent, kind, inParent);
    // Back to selecting, so one tool choice places one item.
    m_tool = Tool::Select;
}

void LayoutDocument::pageClick(QPoint onPage)
{
    clearSelection();
    if (m_tool != Tool::Select)
        placeNewItem(kPageParent, onPage);
    else
        selectPage();
}

void LayoutDocument::bandClick(int number, QPoint inBand)
{
    if (allBandsOff())
        return;
    clearSelection();
    if (m_tool != Tool::Select)
        placeNewItem(number + 1, inBand);
    else
        selectBand(number);
}

ItemId LayoutDocument::createItem(qint32 parent, ItemKind kind, QPoint inParent)
{
    clearSelection();
    ItemRecord record = newItemRecord(parent, kind, inParent);
    const QString prefix =
        kind == ItemKind::FixedText ? QStringLiteral("Metin") : QStringLiteral("Veri Alanı");
    // The number is sought before the item is added. The rest follows in a fixed order: the name
    // list reads the caption from m_items, and selectItemsOfKinds needs the selected flag to be
    // set.
    record.caption = prefix + u'_' + numaraBul(prefix);
    Item& created = addItem(record);
    created.selected = true;
    insertInItemList(created.id);
    m_itemListChoice = created.id;
    m_currentItem = created.id;
    selectItemsOfKinds();
    return created.id;
}

void LayoutDocument::pressItem(ItemId id, bool shift)
{
    Item* pressed = item(id);
    if (!pressed)
        return;
    // A plain press on one of several selected items keeps them all, so that the group can be
    // dragged. A plain press on an unselected item starts a new selection.
    if (!shift && (selectedCount() <= 1 || !pressed->selected))
        clearSelection();
    m_itemListChoice = id;
    // Shift on a selected item takes it out; in the other cases the item ends up selected.
    pressed->selected = !(shift && pressed->selected);
    m_dialogColour = pressed->record.colour;
    m_dialogLineColour = pressed->record.lineColour;
    QFont font(pressed->record.fontName);
    font.setPointSize(std::max(1, pressed->record.fontSize));
    font.setBold(pressed->record.fontStyle & reportlayout::Bold);
    font.setItalic(pressed->record.fontStyle & reportlayout::Italic);
    font.setUnderline(pressed->record.fontStyle & reportlayout::Underline);
    font.setStrikeOut(pressed->record.fontStyle & reportlayout::StrikeOut);
    m_dialogFont = font;
    // Shift took out the last selected item, so the page becomes the selection.
    if (selectedCount() == 0) {
        selectPage();
        return;
    }
    // Offsets are taken at the press and used by dragSelectionWith. With the pressed item at left
    // 100 and another at 130 the offset is -30; dragging the first to 120 puts the other at 120 +
    // 30 = 150.
    for (Item& other : m_items) {
        other.dragOffset =
            QPoint(pressed->record.left - other.record.left, pressed->record.top - other.record.top);
    }
    m_currentItem = id;
    selectItemsOfKinds();
}

void LayoutDocument::nudgeSelection(ArrowKey key, bool shift, bool ctrl)
{
    const QList<ItemId> selected = selectedItems();
    if (selected.isEmpty())
        return;
    // Shift with Ctrl moves by 5, Shift alone resizes by 1, and with Ctrl alone or no key the
    // items move by 1. When resizing, Right and Down grow the item while Left and Up shrink it.
    const int step = shift && ctrl ? kBigNudgeStep : kNudgeStep;
    const bool resize = shift && !ctrl;
    const int dx = key == ArrowKey::Left ? -step : key == ArrowKey::Right ? step : 0;
    const int dy = key == ArrowKey::Up ? -step : key == ArrowKey::Down ? step : 0;
    for (ItemId id : selected) {
        const ItemRecord& r = item(id)->record;
        if (resize)
            setItemGeometry(id, r.left, r.top, r.width + dx, r.height + dy);
        else
            setItemGeometry(id, r.left + dx, r.top + dy, r.width, r.height);
    }
    m_currentItem = selected.last();
}

void LayoutDocument::deleteSelection()
{
    // The ids are collected first because removeItem changes the list being walked.
    const QList<ItemId> selected = selectedItems();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it)
        removeItem(*it);
    selectPage();
}

// Keeps ids, not contents: paste reads the items as they are by then, later edits included. The
// order is reversed, so selected ids 3 and 5 are stored as 5, 3.
void LayoutDocument::copySelection()
{
    const QList<ItemId> selected = selectedItems();
    m_copyBuffer = QList<ItemId>(selected.rbegin(), selected.rend());
}

void LayoutDocument::paste()
{
    clearSelection();
    const QList<ItemId> buffer = m_copyBuffer;
    bool pasted = false;
    for (ItemId sourceId : buffer) {
        const Item* source = item(sourceId);
        if (!source)
            continue;
        // Copied by value, since addItem may move the storage that source points into. The shift
        // of 10 counts from the source, so pasting twice without moving anything puts both copies
        // in the same spot.
        ItemRecord record = source->record;
        record.left += 10;
        record.top += 10;
        // Fixed texts keep their caption. A data field gets a fresh number: with info "Ad" and
        // Ad_1 already present, the copy is named Ad_2.
        if (!isFixedText(record)) {
            const QString prefix = record.info.isEmpty() ? QStringLiteral("Veri Alanı") : record.info;
            record.caption = (prefix + u'_' + numaraBul(prefix)).left(kCaptionLength);
        }
        Item& created = addItem(record);
        created.selected = true;
        insertInItemList(created.id);
        m_itemListChoice = created.id;
        m_currentItem = created.id;
        pasted = true;
    }
    if (pasted)
        selectItemsOfKinds();
}

// ---------------------------------------------------------------- gestures

void LayoutDocument::itemMousePress(ItemId id, QPoint local, bool leftButton, bool shift)
{
    const Item* pressed = item(id);
    if (!pressed)
        return;
    m_itemGesture = {};
    // Only the left button raises the item and arms a gesture, but pressItem below selects with
    // any button.
    if (leftButton) {
        m_zOrder.removeAll(id);
        m_zOrder.append(id);
        m_itemGesture.item = id;
        const QSize size(pressed->record.width, pressed->record.height);
        using Mode = ItemGesture::Mode;
        switch (itemZoneAt(size, local)) {
        case ItemZone::ResizeWidth:
            m_itemGesture.mode = Mode::Width;
            // Remembers how far the pointer is from the edge, so the edge does not jump: at width
            // 100 a press at x 98 keeps 2, and moving to x 110 gives a width of 112. The corner
            // mode keeps no such distance and follows the pointer itself.
            m_itemGesture.grab = size.width() - local.x();
            break;
        case ItemZone::ResizeHeight:
            m_itemGesture.mode = Mode::Height;
            m_itemGesture.grab = size.height() - local.y();
            break;
        case ItemZone::ResizeBoth:
            m_itemGesture.mode = Mode::Both;
            break;
        case ItemZone::Hand:
            m_itemGesture.mode = Mode::Armed;
            m_itemGesture.press = local;
            break;
        }
    }
    pressItem(id, shift);
}

void LayoutDocument::itemMouseMove(ItemId id, QPoint local)
{
    using Mode = ItemGesture::Mode;
    Item* moved = item(id);
    if (!moved || m_itemGesture.item != id || m_itemGesture.mode == Mode::None)
        return;
    const QPoint press = m_itemGesture.press;
    // More than 5 pixels on either axis starts the move: a distance of 5 stays armed and 6 moves
    // the item by the full 6. Once moving, smaller steps count as well.
    if (m_itemGesture.mode == Mode::Armed && (std::abs(local.x() - press.x()) > kMoveThreshold ||
                                              std::abs(local.y() - press.y()) > kMoveThreshold))
        m_itemGesture.mode = Mode::Moving;
    const ItemRecord r = moved->record;
    switch (m_itemGesture.mode) {
    case Mode::Moving:
        // Needs local measured from the item's present corner. With left 100, press x 10 and local
        // x 17 the item goes to 107; a pointer that rests there then reads 10 and moves it no
        // further.
        setItemGeometry(id, r.left + local.x() - press.x(), r.top + local.y() - press.y(), r.width, r.height);
        break;
    case Mode::Both:
        setItemGeometry(id, r.left, r.top, local.x(), local.y());
        break;
    case Mode::Height:
        setItemGeometry(id, r.left, r.top, r.width, local.y() + m_itemGesture.grab);
        break;
    case Mode::Width:
        setItemGeometry(id, r.left, r.top, local.x() + m_itemGesture.grab, r.height);
        break;
    case Mode::None:
    case Mode::Armed:
        return;
    }
    // Runs after a resize too, but the dragged item's corner has not moved then, so the others
    // stay where they are.
    dragSelectionWith(id);
}

// The selection moves as one: each item keeps its offset from the dragged one.
void LayoutDocument::dragSelectionWith(ItemId dragged)
{
    const ItemRecord& lead = item(dragged)->record;
    for (Item& other : m_items) {
        if (!other.selected || other.id == dragged)
            continue;
        other.record.left = lead.left - other.dragOffset.x();
        other.record.top = lead.top - other.dragOffset.y();
    }
}

void LayoutDocument::itemMouseRelease()
{
    m_itemGesture = {};
}

void LayoutDocument::bandMousePress(int number, QPoint local, bool leftButton)
{
    // The strip gets the press before the click is handled, so one press can reach both the
    // strip's own resizing and the selection of the band or the placing of an item.
    m_strip.mousePress(number, local, leftButton);
    bandClick(number, local);
}

void LayoutDocument::bandMouseMove(QPoint local)
{
    m_strip.mouseMove(local);
}

void LayoutDocument::bandMouseRelease()
{
    m_strip.mouseRelease();
}

void LayoutDocument::marginMousePress(MarginLine line)
{
    selectPage();
    // Lets go of all the lines first, so that one line at most is being dragged.
    marginMouseRelease();
    m_marginLines[std::size_t(line)].press();
}

void LayoutDocument::marginMouseMove(QPoint onPage)
{
    for (const TShapeSizeable& line : m_marginLines)
        if (line.dragging())
            line.moveTo(m_page, onPage);
}

void LayoutDocument::marginMouseRelease()
{
    for (TShapeSizeable& line : m_marginLines)
        line.release();
}

bool LayoutDocument::gestureRunning() const
{
    // An item gesture counts from the moment it is armed, even before the pointer has gone far
    // enough to move anything.
    return m_itemGesture.mode != ItemGesture::Mode::None || m_strip.resizing() ||
           std::any_of(m_marginLines.begin(), m_marginLines.end(),
                       [](const TShapeSizeable& line) { return line.dragging(); });
}

} // namespace plandeks
