#pragma once
// The report being designed, as the windows show it: the page settings, the
// seven bands, the items with stable identities, the selection, the item list
// of the property panel, the copy buffer and the mouse gestures of the surface.
// The windows only draw this model and hand it their mouse and key events, so
// every rule here works, and is tested, without a window.
#include <array>
#include <functional>
#include <optional>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "plandeks/ShapeSizeable.h"
#include "plandeks/VNBands.h"
#include "reportlayout/LayoutFile.h"

namespace plandeks {

using ItemId = int;
inline constexpr ItemId kNoItem = -1;

// Selected items are painted lime; an item never takes lime as its own colour.
inline constexpr qint32 kSelectionColour = 0x0000FF00;
inline constexpr qint32 kWhite = 0x00FFFFFF;
inline constexpr int kItemMinSize = 5;
// The scroll area is this much wider and higher than the page.
inline constexpr int kPageSurround = 100;
inline constexpr int kDefaultMarginMillimetres = 10;

enum class Tool { Select, Text, Data };
// Band numbers run 1 (SayfaBaslik) to 7 (SayfaAlti); the AltDetay band is 5.
inline constexpr int kAltDetayBand = 5;
enum class SelectionKind { Page, Band, TextItems, DataItems };
// Which property panel rows a selection shows; Common when both item kinds are selected.
enum class RowSet { Page, Band, AltDetayBand, Text, Data, Common };
enum class ItemZone { Hand, ResizeHeight, ResizeWidth, ResizeBoth };
enum class ArrowKey { Up, Down, Left, Right };

struct Item {
    ItemId id = kNoItem;
    reportlayout::ItemRecord record; // record.colour is the item's own colour
    bool selected = false;
    // The pressed item's left/top minus this item's, while several are dragged.
    QPoint dragOffset;
};

// Where the cursor stands over an item of this size: the bottom three rows
// resize the height, the right three columns the width, their corner both.
ItemZone itemZoneAt(QSize size, QPoint local);

class LayoutDocument {
  public:
    // A new empty report: A4, 10 mm margins, all bands off, the page selected.
    LayoutDocument();

    // --- the report as stored
    reportlayout::ReportLayout toLayout() const;
    // The report of a file, read into this document (which brings the settings
    // a file does not hold); the selection becomes the page. `progress` (when
    // given) hears the count of items taken, every kProgressStep items.
    static constexpr int kProgressStep = 500;
    void applyLayout(const reportlayout::ReportLayout& layout,
                     const std::function<void(int taken)>& progress = {});
    // A new empty report that keeps the page's table, frame line width and
    // colour, landscape flag and picture path and each band's settings.
    void resetKeepingSettings();

    reportlayout::PageRecord& page() { return m_page; }
    const reportlayout::PageRecord& page() const { return m_page; }
    // The main program prints a landscape layout on A4 turned on its side,
    // whatever size the file keeps, so the page shows that sheet; turned back
    // upright, that sheet becomes upright A4 again.
    void setLandscape(bool landscape);
    const QImage& backgroundImage() const { return m_background; }
    void setBackgroundImage(const QImage& image) { m_background = image; }
    // A chosen picture: the page takes its size and the margins go back to 10 mm.
    void useBackgroundPicture(const QString& path, const QImage& image);

    // --- bands, numbered 1 to 7
    const TVNBands& strip() const { return m_strip; }
    reportlayout::BandRecord& band(int number);
    const reportlayout::BandRecord& band(int number) const;
    bool bandOn(int number) const;
    // On: 50 pixels high and at least 7; off: 1 pixel.
    void switchBand(int number, bool on);
    // Keeps an on band at least 7 pixels high.
    void setBandHeight(int number, int height);
    bool allBandsOff() const;
    // The height a band takes on the surface: its own while on, none while off.
    int bandRoom(int number) const;
    bool stripVisible() const;
    // The sum of the bands' rooms.
    int stripHeight() const;
    // Page coordinates of the strip and of each band in it: the strip's top
    // left corner is the page's top and left margin, where the bands print.
    QRect stripRect() const;
    QRect bandRect(int number) const;

    // --- margins and their lines
    void setMargins(int left, int top, int right, int bottom);
    const TShapeSizeable& marginLine(MarginLine line) const;
    QRect marginLineRect(MarginLine line) const;
    // The line's top (top and bottom lines) or left (left and right lines)
    // follows the pointer, held inside the page, and the margin follows the line.
    void dragMarginLine(MarginLine line, QPoint pointerOnPage);
    QSize scrollAreaSize() const;

    // --- items
    const QList<Item>& items() const { return m_items; } // creation order
    const Item* item(ItemId id) const;
    Item* item(ItemId id);
    // Bottom first; a pressed item comes to the front.
    const QList<ItemId>& zOrder() const { return m_zOrder; }
    // Page coordinates; empty for an item that belongs to no band.
    QRect itemRect(ItemId id) const;
    // The band an item lies on (0 for the page or nowhere).
    static int bandOfItem(const reportlayout::ItemRecord& record);
    // The lowest free number n for captions "prefix_n".
    QString numaraBul(const QString& prefix) const;
    void setItemGeometry(ItemId id, int left, int top, int width, int height);
    void renameItem(ItemId id, const QString& caption);

    // --- what the mouse meets, in page coordinates
    struct Hit {
        enum class Kind { Page, Item, Band, MarginLine } kind = Kind::Page;
        ItemId item = kNoItem;
        int band = 0;
        MarginLine line = MarginLine::Top;
        QPoint local; // within the item or band
    };
    Hit hitAt(QPoint onPage) const;

    // --- selection
    SelectionKind selectionKind() const { return m_selectionKind; }
    int selectedBand() const { return m_selectedBand; }
    RowSet rowSet() const { return m_rowSet; }
    QList<ItemId> selectedItems() const; // creation order
    int selectedCount() const;
    // The item last pressed or created: the property panel shows its values.
    ItemId currentItem() const { return m_currentItem; }
    void clearSelection();
    void selectPage();

    // --- the tool of the main window
    Tool tool() const { return m_tool; }
    void setTool(Tool tool) { m_tool = tool; }

    // --- the property panel's item list: captions, each entry one item
    const QList<ItemId>& itemList() const { return m_itemList; }
    QStringList itemListCaptions() const;
    ItemId itemListChoice() const { return m_itemListChoice; }
    bool itemListEnabled() const;
    // Presses every item of that caption in turn, as a click on it does.
    void chooseInItemList(const QString& caption);

    // --- surface commands
    // A click on the page (the picture included): places an item with a tool,
    // else selects the page.
    void pageClick(QPoint onPage);
    // A press on a band: places an item with a tool, else selects the band;
    // nothing while all bands are off.
    void bandClick(int number, QPoint inBand);
    ItemId createItem(qint32 parent, reportlayout::ItemKind kind, QPoint inParent);
    void pressItem(ItemId id, bool shift);
    void nudgeSelection(ArrowKey key, bool shift, bool ctrl);
    void deleteSelection();
    void copySelection();
    void paste();

    // --- mouse gestures, in the coordinates of the thing pressed
    void itemMousePress(ItemId id, QPoint local, bool leftButton, bool shift);
    void itemMouseMove(ItemId id, QPoint local);
    void itemMouseRelease();
    void bandMousePress(int number, QPoint local, bool leftButton);
    void bandMouseMove(QPoint local);
    void bandMouseRelease();
    void marginMousePress(MarginLine line);
    void marginMouseMove(QPoint onPage);
    void marginMouseRelease();
    bool gestureRunning() const;

    // --- whether the report differs from the one last opened or saved, and
    // the dialogs' starting values. Clicks, selections and edits that put the
    // same values back change nothing, so they never bring the save question.
    bool changed() const { return !m_saved || *m_saved != toLayout(); }
    // false: what is on screen is what the file holds; true: it is not, whatever it shows.
    void setChanged(bool changed);
    const QFont& dialogFont() const { return m_dialogFont; }
    void setDialogFont(const QFont& font) { m_dialogFont = font; }
    qint32 dialogColour() const { return m_dialogColour; }
    qint32 dialogLineColour() const { return m_dialogLineColour; }

  private:
    Item& addItem(const reportlayout::ItemRecord& record);
    void removeItem(ItemId id);
    void insertInItemList(ItemId id);
    void selectItemsOfKinds();
    void selectBand(int number);
    void placeNewItem(qint32 parent, QPoint inParent);
    QRect parentRect(qint32 parent) const;
    void dragSelectionWith(ItemId dragged);

    reportlayout::PageRecord m_page; // its band flags follow the strip's
    TVNBands m_strip;
    // The four margin lines: top, left, bottom, right.
    std::array<TShapeSizeable, 4> m_marginLines{
        TShapeSizeable(MarginLine::Top), TShapeSizeable(MarginLine::Left), TShapeSizeable(MarginLine::Bottom),
        TShapeSizeable(MarginLine::Right)};
    QImage m_background;
    QList<Item> m_items;
    QList<ItemId> m_zOrder;
    QList<ItemId> m_itemList;
    ItemId m_itemListChoice = kNoItem;
    QList<ItemId> m_copyBuffer;
    ItemId m_nextId = 1;
    ItemId m_currentItem = kNoItem;
    SelectionKind m_selectionKind = SelectionKind::Page;
    RowSet m_rowSet = RowSet::Page;
    int m_selectedBand = 0;
    Tool m_tool = Tool::Select;
    std::optional<reportlayout::ReportLayout> m_saved; // none: changed whatever it shows
    QFont m_dialogFont;
    qint32 m_dialogColour = kWhite;
    qint32 m_dialogLineColour = 0;

    struct ItemGesture {
        enum class Mode { None, Armed, Moving, Height, Width, Both } mode = Mode::None;
        ItemId item = kNoItem;
        QPoint press;
        int grab = 0;
    } m_itemGesture;
};

} // namespace plandeks
