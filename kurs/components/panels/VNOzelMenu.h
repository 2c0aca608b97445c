/*
 * Declares a scrollable panel that shows menu items as clickable entries, together with the rules
 * for picking and walking them. The rules are free functions over actions and plain numbers, so
 * they can be used without a panel. The panel makes the entries and holds the selection; an entry
 * tells it about presses, and the edit turns focus and keys into calls on it. Entries and edit
 * point back through QPointer, so they can notice when the panel is gone.
 */
#pragma once
// The big-button menu panel: the commands of one main-menu item as large
// entries in two columns (commands left, reports right), walked and chosen
// from the keyboard through an edit kept out of sight.
#include "kurs/components/paint/ImageList.h"

#include <optional>
#include <QAction>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>

namespace kurs::components {

// ---- rules ----

enum class MenuEntryKind { Command, Report };
// One item chosen for the panel and the column it belongs in. The item is not owned and must
// outlive the use of the list.
struct MenuPanelEntry {
    QAction* item = nullptr;
    MenuEntryKind kind = MenuEntryKind::Command;
    bool operator==(const MenuPanelEntry&) const = default;
};
// A menu item's tag is its "Tag" property (0 when unset).
int menuItemTag(const QAction* item);
// The entries the panel makes for a top-level item, in the order made.
QList<MenuPanelEntry> menuPanelEntries(const QAction* item, int raporTag);
// The selected number after a key (1-based; `count` entries, the first
// `commands` of them commands and `reports` reports); nothing when the key
// does not move the selection.
std::optional<int> menuPanelKeySelection(int key, Qt::KeyboardModifiers modifiers, int selected, int count,
                                         int commands, int reports);
// Whether anything is connected to the item's triggered signal.
bool menuItemHasHandler(const QAction* item);

// ---- widgets ----

class TVNOzelMenu;

// One entry: draws icon and caption and passes mouse events on as signals that carry the entry
// itself as sender. It does not know whether it is selected but asks the panel at each paint.
class TVNOzelLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QPixmap Glpyh READ Glpyh WRITE setGlpyh)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool TransParent READ TransParent WRITE setTransParent)
    Q_PROPERTY(int Tag READ Tag WRITE setTag)

  public:
    explicit TVNOzelLabel(TVNOzelMenu* panel, QWidget* parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QPixmap Glpyh() const { return m_glyph; }
    void setGlpyh(const QPixmap& glyph)
    {
        m_glyph = glyph;
        update();
    }
    QColor Color() const { return m_color; }
    void setColor(const QColor& colour);
    bool TransParent() const { return m_transparent; }
    void setTransParent(bool transparent)
    {
        m_transparent = transparent;
        update();
    }
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QAction* menuItem() const { return m_item; }
    void setMenuItem(QAction* item) { m_item = item; }
    // Asked by the edit before Enter chooses the entry; a mouse click does not ask.
    bool hasClickHandler() const { return m_item && menuItemHasHandler(m_item); }
    // The inherited click, OnLabelClick, then the menu item's handler.
    void Click();

  signals:
    void OnClick(QObject* sender);
    void OnMouseEnter(QObject* sender);
    void OnMouseLeave(QObject* sender);
    void OnMouseDown(QObject* sender);
    void OnMouseUp(QObject* sender);
    void OnLabelClick(QObject* sender);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QPointer<TVNOzelMenu> m_panel;
    QString m_caption;
    QPixmap m_glyph;
    QColor m_color;
    // While true, the colour is stored but not painted, so what lies behind the text shows
    // through.
    bool m_transparent = true;
    int m_tag = 0;
    // The action belongs to its menu. If it is deleted, the pointer turns null and a click only
    // sends the signals.
    QPointer<QAction> m_item;
};

// Receives the keyboard input for the panel, since the entries do not handle keys themselves.
// Gaining focus turns the highlight on, losing it turns it off.
class TVNOzelEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TVNOzelEdit(QWidget* parent = nullptr);
    TVNOzelMenu* VNOzelMenu() const { return m_panel; }
    void setVNOzelMenu(TVNOzelMenu* panel) { m_panel = panel; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QPointer<TVNOzelMenu> m_panel;
};

// Builds and owns the selection state for the entries. Numbers are 1-based and follow the order in
// which the entries were made.
class TVNOzelMenu : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(int DikeyAralik READ DikeyAralik WRITE setDikeyAralik)
    Q_PROPERTY(int LabelTop READ LabelTop WRITE setLabelTop)
    Q_PROPERTY(int MenuLeft READ MenuLeft WRITE setMenuLeft)
    Q_PROPERTY(int RaporLeft READ RaporLeft WRITE setRaporLeft)
    Q_PROPERTY(int RaporTag READ RaporTag WRITE setRaporTag)
    Q_PROPERTY(QFont MenuFont READ MenuFont WRITE setMenuFont)
    Q_PROPERTY(QFont RaporFont READ RaporFont WRITE setRaporFont)
    Q_PROPERTY(QFont SelectedFont READ SelectedFont WRITE setSelectedFont)
    Q_PROPERTY(QColor SelectedColor READ SelectedColor WRITE setSelectedColor)
    Q_PROPERTY(bool OSVista READ OSVista WRITE setOSVista)

  public:
    explicit TVNOzelMenu(QWidget* parent = nullptr);
    ~TVNOzelMenu() override;

    QString About() const { return QStringLiteral("s1.04"); }
    QString GetTanim() const;
    int DikeyAralik() const { return m_dikeyAralik; }
    // The spacing, the top, the two column positions and the report tag are read while the entries
    // are made, so set them before MenuOlustur.
    void setDikeyAralik(int value) { m_dikeyAralik = value; }
    int LabelTop() const { return m_labelTop; }
    void setLabelTop(int value) { m_labelTop = value; }
    int MenuLeft() const { return m_menuLeft; }
    void setMenuLeft(int value) { m_menuLeft = value; }
    int RaporLeft() const { return m_raporLeft; }
    void setRaporLeft(int value) { m_raporLeft = value; }
    int RaporTag() const { return m_raporTag; }
    void setRaporTag(int value) { m_raporTag = value; }
    QFont MenuFont() const { return m_menuFont; }
    void setMenuFont(const QFont& font);
    QFont RaporFont() const { return m_raporFont; }
    void setRaporFont(const QFont& font);
    QFont SelectedFont() const { return m_selectedFont; }
    // The selection's font and colours are read at each paint. These setters ask for no repaint,
    // so a change shows the next time the entry is drawn.
    void setSelectedFont(const QFont& font) { m_selectedFont = font; }
    QColor SelectedFontColor() const { return m_selectedFontColor; }
    void setSelectedFontColor(const QColor& colour) { m_selectedFontColor = colour; }
    QColor SelectedColor() const { return m_selectedColor; }
    void setSelectedColor(const QColor& colour) { m_selectedColor = colour; }
    bool OSVista() const { return m_osVista; }
    void setOSVista(bool value) { m_osVista = value; }
    TVNOzelEdit* VNOzelEdit() const { return m_edit; }
    void setVNOzelEdit(TVNOzelEdit* edit);

    // Rebuilds the panel from a top-level menu item; the entries are placed
    // on `parent` (the panel's own area when null) and take their icons from
    // `menuImages`.
    void MenuOlustur(QWidget* parent, ImageList* menuImages, QAction* item);
    // Deletes the entries and resets counters and selection; pointers to entries obtained earlier
    // must not be used afterwards. The highlight flag stays as it is.
    void MenuTemizle();
    TVNOzelLabel* NewLabel(QWidget* parent);

    // Selection state.
    int entryCount() const { return int(m_entries.size()); }
    int commandCount() const { return m_commands; }
    int reportCount() const { return m_reports; }
    int selectedNumber() const { return m_selected; }
    TVNOzelLabel* selectedEntry() const { return m_selectedEntry; }
    bool highlighted() const { return m_highlight; }
    // The n-th entry (1-based), or null.
    TVNOzelLabel* LabelBul(int number) const;
    QList<TVNOzelLabel*> entries() const;

    void selectNumber(int number);
    // Switches only the visible mark; the selected number and entry are kept.
    void setHighlight(bool on);

  signals:
    // Passed on from the entries, so the sender argument is the entry and not the panel.
    void OnLabelMouseEnter(QObject* sender);
    void OnLabelMouseLeave(QObject* sender);
    void OnLabelMouseDown(QObject* sender);
    void OnLabelMouseUp(QObject* sender);
    void OnLabelClick(QObject* sender);

  private:
    // Lets an entry call entryPressed, which is not meant for other callers.
    friend class TVNOzelLabel;
    void LabelEkle(QWidget* parent, ImageList* menuImages, QAction* item, MenuEntryKind kind);
    void entryPressed(TVNOzelLabel* entry);

    // Distance between the tops of two rows. An entry with an icon is the icon's height plus 2, so
    // with 33 icons up to 31 pixels high do not overlap the next row.
    int m_dikeyAralik = 33;
    int m_labelTop = 10;
    int m_menuLeft = 10;
    int m_raporLeft = 300;
    // Tag that marks an item directly below the top-level one as a report group; -1 switches the
    // report column off.
    int m_raporTag = 65;
    QFont m_menuFont;
    QFont m_raporFont;
    QFont m_selectedFont;
    QColor m_selectedFontColor = Qt::white;
    QColor m_selectedColor = Qt::blue;
    // When set, the panel is hidden during a rebuild and shown afterwards, even if it was hidden
    // before.
    bool m_osVista = false;
    QPointer<TVNOzelEdit> m_edit;
    // The widget parent owns the entries. If it deletes one, the pointer here turns null and
    // entries() skips it.
    QList<QPointer<TVNOzelLabel>> m_entries;
    int m_commands = 0;
    int m_reports = 0;
    // Stays 1 when nothing is selected, so whether there is a selection must be read from
    // m_selectedEntry.
    int m_selected = 1;
    QPointer<TVNOzelLabel> m_selectedEntry;
    bool m_highlight = false;
};

} // namespace kurs::components
