/*
 * Turns the items under one menu entry into a panel of large labels that mouse and keyboard can
 * choose. MenuOlustur clears the panel, has menuPanelEntries pick the items and LabelEkle make and
 * place one label for each. The selection lives in the panel: a pressed label reports to
 * entryPressed, and the edit, which holds the keyboard focus, passes keys through
 * menuPanelKeySelection to selectNumber. Labels ask the panel while painting whether they are the
 * highlighted one. Choosing a label ends in Click, which triggers the menu item itself.
 */
#include "kurs/components/panels/VNOzelMenu.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace kurs::components {

// ---- rules ----

int menuItemTag(const QAction* item)
{
    // An unset property is an invalid QVariant, whose toInt() is 0; that makes an untagged item an
    // ordinary command unless the report tag is 0 too.
    return item ? item->property("Tag").toInt() : 0;
}

namespace {

QList<QAction*> subItems(const QAction* item)
{
    return item && item->menu() ? item->menu()->actions() : QList<QAction*>();
}

// Both a real separator and an item whose text is just "-" count as dividing lines. The item must
// not be null.
bool isUsable(const QAction* item)
{
    return item->isVisible() && !item->isSeparator() && item->text() != QLatin1String("-");
}

// The tag -1 keeps an item out of the panel, and the report tag keeps it out of the command
// column.
bool isCommand(const QAction* item, int raporTag)
{
    const int tag = menuItemTag(item);
    return isUsable(item) && tag != raporTag && tag != -1;
}

// Unlike isCommand, this accepts any tag but -1: the items inside a report group need not carry
// the report tag themselves.
bool isReport(const QAction* item)
{
    return isUsable(item) && menuItemTag(item) != -1;
}

} // namespace

// Looks up to three levels below the item. With report tag 65, an untagged leaf becomes a command;
// an untagged submenu gives its children instead of itself; a submenu tagged 65 gives its children
// as reports, whether they are tagged or not.
QList<MenuPanelEntry> menuPanelEntries(const QAction* item, int raporTag)
{
    QList<MenuPanelEntry> entries;
    for (QAction* s : subItems(item)) {
        const QList<QAction*> children = subItems(s);
        if (isCommand(s, raporTag)) {
            if (children.isEmpty()) {
                entries.append({s, MenuEntryKind::Command});
                continue;
            }
            // A child that passes is listed itself, even if it has a submenu. One that fails is
            // not listed, but its own sub-items are still tested, one level further down and no
            // deeper.
            for (QAction* c : children) {
                if (isCommand(c, raporTag)) {
                    entries.append({c, MenuEntryKind::Command});
                    continue;
                }
                for (QAction* g : subItems(c)) {
                    if (isCommand(g, raporTag))
                        entries.append({g, MenuEntryKind::Command});
                }
            }
        } else if (isUsable(s) && menuItemTag(s) == raporTag && raporTag != -1) {
            if (children.isEmpty()) {
                entries.append({s, MenuEntryKind::Report});
                continue;
            }
            for (QAction* c : children) {
                if (isReport(c)) {
                    entries.append({c, MenuEntryKind::Report});
                    continue;
                }
                for (QAction* g : subItems(c)) {
                    if (isReport(g))
                        entries.append({g, MenuEntryKind::Report});
                }
            }
        }
    }
    return entries;
}

// Treats numbers 1 to K as commands and K + 1 to N as reports, so callers must pass N as K + R. Up
// and Down run through both columns and wrap at the ends; Left and Right change column and keep
// the row where they can.
std::optional<int> menuPanelKeySelection(int key, Qt::KeyboardModifiers modifiers, int s, int N, int K, int R)
{
    if (N <= 0)
        return std::nullopt;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Down:
        return s >= N ? 1 : s + 1;
    case Qt::Key_Up:
        return s <= 1 ? N : s - 1;
    case Qt::Key_Right:
        if (s <= K && R > 0)
            return K + s > N ? K + 1 : K + s;
        return std::nullopt;
    case Qt::Key_Left:
        if (s > K && K > 0)
            return qMin(K, s - K);
        return std::nullopt;
    case Qt::Key_End:
        if (ctrl)
            return N;
        // Without Ctrl, End and Home stay within the column of the selected entry.
        if (s <= K && K > 0)
            return K;
        if (R > 0)
            return N;
        return std::nullopt;
    case Qt::Key_Home:
        if (ctrl)
            return 1;
        if (s <= K && K > 0)
            return 1;
        if (R > 0)
            return K + 1;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

namespace {
// Reaches QObject::receivers for another object, which Qt keeps protected.
struct ReceiverProbe : QObject {
    static int count(const QObject* object, const char* signal)
    {
        // The member pointer is named through the derived class, which passes the access check,
        // yet its type belongs to QObject, so it can be applied to any object.
        return (object->*(&ReceiverProbe::receivers))(signal);
    }
};
} // namespace

bool menuItemHasHandler(const QAction* item)
{
    if (!item)
        return false;
    // Every menu that shows the item listens to it too; those are no handlers.
    int menus = 0;
    for (const QObject* owner : item->associatedObjects()) {
        if (qobject_cast<const QMenu*>(owner))
            ++menus;
    }
    // An item shown in two menus with one slot of its own has 3 receivers against 2 menus and
    // counts as handled; without the slot it is 2 against 2 and does not.
    return ReceiverProbe::count(item, SIGNAL(triggered(bool))) > menus;
}

// ---- entry ----

TVNOzelLabel::TVNOzelLabel(TVNOzelMenu* panel, QWidget* parent) : QWidget(parent), m_panel(panel)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void TVNOzelLabel::setCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    repaint();
}

void TVNOzelLabel::setColor(const QColor& colour)
{
    m_color = colour;
    update();
}

void TVNOzelLabel::Click()
{
    // The signals go out before the item is triggered, so listeners hear of the choice before the
    // command runs. The item is tested after them because a listener may have deleted it, which
    // clears the QPointer.
    emit OnLabelClick(this);
    emit OnClick(this);
    if (m_item)
        m_item->trigger();
}

void TVNOzelLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int textLeft = 0;
    if (!m_glyph.isNull()) {
        painter.drawPixmap(0, 0, m_glyph);
        textLeft = m_glyph.width() + 10;
    }
    // Being selected is not enough: the highlight must be on as well, so the mark disappears while
    // the edit is without focus.
    const bool selected = m_panel && m_panel->highlighted() && m_panel->selectedEntry() == this;
    const QFont f = selected ? m_panel->SelectedFont() : font();
    const QFontMetrics metrics(f);
    const QRect textRect(textLeft, (height() - metrics.height()) / 2, metrics.horizontalAdvance(m_caption),
                         metrics.height());
    painter.setFont(f);
    if (selected) {
        // Only the area behind the text is filled; the icon keeps its look when selected.
        painter.fillRect(textRect, m_panel->SelectedColor());
        painter.setPen(m_panel->SelectedFontColor());
    } else {
        if (!m_transparent)
            painter.fillRect(textRect, m_color);
        painter.setPen(palette().color(QPalette::WindowText));
    }
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, m_caption);
}

void TVNOzelLabel::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (m_panel)
        m_panel->entryPressed(this);
    emit OnMouseDown(this);
}

void TVNOzelLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    emit OnMouseUp(this);
    // Letting go outside the label cancels the choice, and other buttons only send OnMouseUp.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

void TVNOzelLabel::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter(this);
}

void TVNOzelLabel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave(this);
}

// ---- focus-holding edit ----

TVNOzelEdit::TVNOzelEdit(QWidget* parent) : QLineEdit(parent)
{
    // Placed left of the visible area instead of hidden, because a hidden widget cannot take the
    // keyboard focus.
    setGeometry(-1000, 20, 10, 21);
    setVisible(true);
    raise();
}

void TVNOzelEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // Each time focus arrives the selection starts again at the first entry.
    if (m_panel && m_panel->entryCount() > 0) {
        m_panel->setHighlight(true);
        m_panel->selectNumber(1);
    }
}

void TVNOzelEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (m_panel)
        m_panel->setHighlight(false);
}

void TVNOzelEdit::keyPressEvent(QKeyEvent* event)
{
    TVNOzelMenu* panel = m_panel;
    // Without a selected entry, as after MenuTemizle, the keys go to the line edit as usual.
    if (panel && panel->entryCount() > 0 && panel->selectedEntry()) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            TVNOzelLabel* entry = panel->selectedEntry();
            // Enter on an item that nobody handles is left to the line edit.
            if (entry->hasClickHandler()) {
                // Accepted before the click, with the return straight after it: the command may
                // rebuild the panel and delete this entry, so it is not used again here.
                event->accept();
                entry->Click();
                return;
            }
        } else {
            const std::optional<int> next =
                menuPanelKeySelection(event->key(), event->modifiers(), panel->selectedNumber(),
                                      panel->entryCount(), panel->commandCount(), panel->reportCount());
            if (next) {
                if (*next > 0)
                    panel->selectNumber(*next);
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---- panel ----

TVNOzelMenu::TVNOzelMenu(QWidget* parent) : QScrollArea(parent)
{
    m_menuFont.setPixelSize(16);
    m_menuFont.setBold(true);
    m_raporFont = m_menuFont;
    m_selectedFont = m_menuFont;
    auto* area = new QWidget;
    area->setObjectName(QStringLiteral("VNOzelMenuArea"));
    area->resize(600, 400);
    setWidget(area);
    // The area grows with the viewport but never below its minimum size, which MenuOlustur sets;
    // scroll bars appear when the viewport is smaller than that.
    setWidgetResizable(true);
    auto* edit = new TVNOzelEdit(this);
    edit->setObjectName(QStringLiteral("VNOzelEdit1"));
    setVNOzelEdit(edit);
}

TVNOzelMenu::~TVNOzelMenu() = default;

QString TVNOzelMenu::GetTanim() const
{
    return QStringLiteral(
        "Ana menünün bir başlığındaki komutları büyük düğmeler olarak gösteren menü paneli");
}

void TVNOzelMenu::setVNOzelEdit(TVNOzelEdit* edit)
{
    m_edit = edit;
    if (edit)
        edit->setVNOzelMenu(this);
}

void TVNOzelMenu::setMenuFont(const QFont& font)
{
    // Entries receive their font when they are made, so existing ones keep the old font until the
    // panel is rebuilt. The same holds for the report font.
    m_menuFont = font;
    update();
}

void TVNOzelMenu::setRaporFont(const QFont& font)
{
    m_raporFont = font;
    update();
}

void TVNOzelMenu::MenuTemizle()
{
    // An entry that its parent has already deleted is a null pointer here, and deleting null does
    // nothing.
    for (const QPointer<TVNOzelLabel>& entry : std::as_const(m_entries))
        delete entry.data();
    m_entries.clear();
    m_commands = 0;
    m_reports = 0;
    m_selected = 1;
    m_selectedEntry = nullptr;
}

TVNOzelLabel* TVNOzelMenu::NewLabel(QWidget* parent)
{
    auto* entry = new TVNOzelLabel(this, parent ? parent : widget());
    m_entries.append(entry);
    // The tag is the entry's 1-based number, as LabelBul counts it. The column counters are not
    // touched here; LabelEkle raises them.
    entry->setTag(int(m_entries.size()));
    return entry;
}

void TVNOzelMenu::MenuOlustur(QWidget* parent, ImageList* menuImages, QAction* item)
{
    if (m_osVista)
        hide();
    // A null item therefore leaves the panel empty.
    MenuTemizle();
    if (item) {
        for (const MenuPanelEntry& entry : menuPanelEntries(item, m_raporTag))
            LabelEkle(parent ? parent : widget(), menuImages, entry.item, entry.kind);
    }
    if (QWidget* area = widget()) {
        int right = 0;
        int bottom = 0;
        for (TVNOzelLabel* entry : entries()) {
            right = qMax(right, entry->geometry().right());
            bottom = qMax(bottom, entry->geometry().bottom());
        }
        // An entry at 300 that is 144 wide has its right edge at 443, so the area becomes at least
        // 453 wide.
        area->setMinimumSize(right + 10, bottom + 10);
    }
    if (m_osVista)
        show();
}

void TVNOzelMenu::LabelEkle(QWidget* parent, ImageList* menuImages, QAction* item, MenuEntryKind kind)
{
    TVNOzelLabel* entry = NewLabel(parent);
    entry->setColor(palette().color(QPalette::Window));
    const bool command = kind == MenuEntryKind::Command;
    const QFont f = command ? m_menuFont : m_raporFont;
    entry->setFont(f);
    QString caption = item->text();
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    // Only the first "&" is removed; later ones stay in the caption.
    if (amp >= 0)
        caption.remove(amp, 1);
    entry->setCaption(caption);
    entry->setMenuItem(item);
    connect(entry, &TVNOzelLabel::OnMouseEnter, this, &TVNOzelMenu::OnLabelMouseEnter);
    connect(entry, &TVNOzelLabel::OnMouseLeave, this, &TVNOzelMenu::OnLabelMouseLeave);
    connect(entry, &TVNOzelLabel::OnMouseDown, this, &TVNOzelMenu::OnLabelMouseDown);
    connect(entry, &TVNOzelLabel::OnMouseUp, this, &TVNOzelMenu::OnLabelMouseUp);
    connect(entry, &TVNOzelLabel::OnLabelClick, this, &TVNOzelMenu::OnLabelClick);
    const QVariant imageIndex = item->property("ImageIndex");
    if (menuImages && imageIndex.isValid() && menuImages->hasImage(imageIndex.toInt()))
        entry->setGlpyh(menuImages->image(imageIndex.toInt()));

    const QFontMetrics metrics(f);
    const int textWidth = metrics.horizontalAdvance(caption);
    const QPixmap icon = entry->Glpyh();
    // The size follows what paintEvent draws: icon, a gap of 10, text and 2 spare pixels. A 32 by
    // 32 icon with 100 pixels of text gives 144 by 34.
    const QSize size = icon.isNull() ? QSize(textWidth + 2, metrics.height() + 2)
                                     : QSize(icon.width() + textWidth + 12, icon.height() + 2);
    const int left = command ? m_menuLeft : m_raporLeft;
    // Each column counts its own rows. With the default spacing of 33 and top of 10, the third
    // command has two before it and lands at 2 * 33 + 10 = 76. The counters must therefore rise
    // only after placing.
    const int top = m_dikeyAralik * (command ? m_commands : m_reports) + m_labelTop;
    entry->setGeometry(QRect(QPoint(left, top), size));
    entry->show();
    if (command)
        ++m_commands;
    else
        ++m_reports;
}

QList<TVNOzelLabel*> TVNOzelMenu::entries() const
{
    QList<TVNOzelLabel*> result;
    for (const QPointer<TVNOzelLabel>& entry : m_entries) {
        if (entry)
            result.append(entry);
    }
    return result;
}

TVNOzelLabel* TVNOzelMenu::LabelBul(int number) const
{
    // Numbers count only entries that still exist.
    const QList<TVNOzelLabel*> all = entries();
    return number >= 1 && number <= all.size() ? all.at(number - 1) : nullptr;
}

void TVNOzelMenu::selectNumber(int number)
{
    TVNOzelLabel* entry = LabelBul(number);
    // A number outside the list leaves the selection as it was.
    if (!entry)
        return;
    TVNOzelLabel* old = m_selectedEntry;
    m_selected = number;
    m_selectedEntry = entry;
    // Both the old and the new entry need painting, since the mark moves from one to the other.
    if (old && old != entry)
        old->update();
    entry->update();
    ensureWidgetVisible(entry);
}

void TVNOzelMenu::setHighlight(bool on)
{
    m_highlight = on;
    if (m_selectedEntry)
        m_selectedEntry->update();
}

void TVNOzelMenu::entryPressed(TVNOzelLabel* entry)
{
    // Focus must come before the selection: gaining it makes the edit select entry 1, which would
    // otherwise replace the entry just pressed.
    if (m_edit && !m_edit->hasFocus())
        m_edit->setFocus(Qt::MouseFocusReason);
    // Reached with nothing selected when the edit already had focus or there is no edit, for
    // example on the first press after a rebuild.
    if (!m_selectedEntry && entryCount() > 0) {
        m_highlight = true;
        selectNumber(1);
    }
    const int number = int(entries().indexOf(entry)) + 1;
    if (number > 0)
        selectNumber(number);
}

} // namespace kurs::components
