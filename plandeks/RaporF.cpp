/*
 * Draws the report page with its rulers, margin lines, bands and items, and turns mouse, key and
 * shortcut input into calls on the session's document. Selection, positions and stacking order are
 * read from the document on each paint; between events the canvas itself remembers just what the
 * last press grabbed. A press picks the target, moves go to that target, and the release ends it.
 * Handlers that change the document finish with touch() on the session, and the window resizes and
 * repaints the canvas when the session emits updated.
 */
#include "plandeks/RaporF.h"

#include <QAction>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include "plandeks/ItemText.h"
#include "platform/uicore/PrintFonts.h"
#include "reportlayout/LayoutColours.h"
#include "reportlayout/LayoutUnits.h"

namespace plandeks {

using reportlayout::colourFromStored;

namespace {

constexpr int kBandCaptionHeight = 13;
const QColor kSilver(0xC0, 0xC0, 0xC0);

// Event positions arrive in canvas coordinates, while the document works from the page's own
// corner. A point above or left of the page comes out negative, so the callers' page.contains()
// tests turn it away.
QPoint toPage(QPoint onCanvas)
{
    return onCanvas - SurfaceCanvas::kPageOrigin;
}

Qt::CursorShape cursorOfZone(ItemZone zone)
{
    switch (zone) {
    case ItemZone::ResizeHeight:
        return Qt::SizeVerCursor;
    case ItemZone::ResizeWidth:
        return Qt::SizeHorCursor;
    case ItemZone::ResizeBoth:
        return Qt::SizeFDiagCursor;
    case ItemZone::Hand:
        break;
    }
    return Qt::PointingHandCursor;
}

// An empty result means the key is not an arrow, and keyPressEvent then leaves it to the base
// class.
std::optional<ArrowKey> arrowOf(int key)
{
    switch (key) {
    case Qt::Key_Up:
        return ArrowKey::Up;
    case Qt::Key_Down:
        return ArrowKey::Down;
    case Qt::Key_Left:
        return ArrowKey::Left;
    case Qt::Key_Right:
        return ArrowKey::Right;
    default:
        return std::nullopt;
    }
}

void paintLines(QPainter& painter, const QRect& r, const reportlayout::FrameLines& lines, int width,
                qint32 colour)
{
    // The width is raised to at least 1, so a stored 0 gives max(1, 0) = 1 pixel. Qt would take 0
    // as a cosmetic pen and does not accept negative widths.
    painter.setPen(QPen(colourFromStored(colour), std::max(1, width)));
    if (lines.left)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (lines.right)
        painter.drawLine(r.topRight(), r.bottomRight());
    if (lines.top)
        painter.drawLine(r.topLeft(), r.topRight());
    if (lines.bottom)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
}

} // namespace

// ---------------------------------------------------------------- canvas

SurfaceCanvas::SurfaceCanvas(DesignSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName("Panel2");
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // follow the zones under an idle pointer.
    setMouseTracking(true);
    // The canvas must be able to take the focus by click or Tab, or the arrow keys would never
    // reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    syncSize();
}

void SurfaceCanvas::syncSize()
{
    // The scroll area does not resize its widget by default, so this fixed size is what sets the
    // scrolling range.
    setFixedSize(m_session.document().scrollAreaSize());
}

// Paints from back to front: window colour, rulers, white page, picture, margin lines, bands with
// their items, then the items that belong to the page itself. Changing the order changes what
// covers what.
void SurfaceCanvas::paintEvent(QPaintEvent* event)
{
    const LayoutDocument& doc = m_session.document();
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().window());
    // Drawn before the translate below, because the exposed rectangle is in canvas coordinates.
    paintRulers(painter, event->rect());

    painter.save();
    painter.translate(kPageOrigin);
    const QRect page(0, 0, doc.page().width, doc.page().height);
    // Set after the translate, so it is in page coordinates; it keeps the picture, bands and items
    // off the rulers.
    painter.setClipRect(page);
    painter.fillRect(page, Qt::white);
    if (!doc.backgroundImage().isNull())
        painter.drawImage(QPoint(0, 0), doc.backgroundImage());
    QPen dotted(Qt::black, 1, Qt::DotLine);
    painter.setPen(dotted);
    for (MarginLine line : {MarginLine::Top, MarginLine::Bottom}) {
        // Only the bottom edge of the rectangle is drawn for the horizontal lines, and only the
        // right edge for the vertical ones.
        const QRect r = doc.marginLineRect(line);
        painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    }
    for (MarginLine line : {MarginLine::Left, MarginLine::Right}) {
        const QRect r = doc.marginLineRect(line);
        painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
    }
    paintBands(painter);
    // Later entries are painted over earlier ones. Items with a band as parent are skipped here,
    // since paintBands has drawn them already.
    for (ItemId id : doc.zOrder()) {
        const Item* item = doc.item(id);
        if (item->record.parent == reportlayout::kPageParent)
            paintItem(painter, *item, page);
    }
    painter.restore();
}

// Only the marks in the part being painted are made: a page of several
// metres has tens of thousands of them.
void SurfaceCanvas::paintRulers(QPainter& painter, const QRect& exposed)
{
    const LayoutDocument& doc = m_session.document();
    for (TVORTRulerOrientation orientation :
         {TVORTRulerOrientation::Horizontal, TVORTRulerOrientation::Vertical})
        surfaceRuler(orientation, doc.page()).paint(painter, exposed, kRulerThickness, palette().base());
}

// Bands are numbered from 1. Each band is followed at once by its own items, clipped to it, so a
// hidden strip hides those items as well.
void SurfaceCanvas::paintBands(QPainter& painter)
{
    const LayoutDocument& doc = m_session.document();
    if (!doc.stripVisible())
        return;
    QFont captionFont = platform::ui::printFont(QStringLiteral("Courier New"));
    captionFont.setPixelSize(11);
    for (int number = 1; number <= reportlayout::kBandCount; ++number) {
        const QRect band = doc.bandRect(number);
        if (band.isEmpty())
            continue; // a band that is off shows nothing, as it prints nothing
        const reportlayout::BandRecord& record = doc.band(number);
        painter.fillRect(band, colourFromStored(record.colour));
        // A band one pixel high has no room for edges or a caption and gets only its fill and its
        // own lines.
        if (band.height() > 1) {
            painter.setPen(Qt::white);
            painter.drawLine(band.topLeft(), band.topRight());
            painter.drawLine(band.topLeft(), band.bottomLeft());
            painter.setPen(Qt::gray);
            painter.drawLine(band.bottomLeft(), band.bottomRight());
            painter.drawLine(band.topRight(), band.bottomRight());
            painter.setFont(captionFont);
            painter.setPen(kSilver);
            // The box ends just above the grey bottom edge. For a band with top 0 and height 40,
            // bottom() is 39, so the caption starts at 26 and covers rows 26 to 38.
            const QRect caption(band.left() + 2, band.bottom() - kBandCaptionHeight, band.width() - 4,
                                kBandCaptionHeight);
            painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, doc.strip().band(number).caption());
        }
        paintLines(painter, band, record.lines, record.lineWidth, record.lineColour);
        for (ItemId id : doc.zOrder()) {
            const Item* item = doc.item(id);
            if (LayoutDocument::bandOfItem(item->record) == number)
                paintItem(painter, *item, band);
        }
    }
}

void SurfaceCanvas::paintItem(QPainter& painter, const Item& item, const QRect& clip)
{
    const QRect r = m_session.document().itemRect(item.id);
    if (r.isEmpty())
        return;
    // The clips set below only ever narrow, so without the matching restore each item would shrink
    // the area left for the next one.
    painter.save();
    painter.setClipRect(clip, Qt::IntersectClip);
    // The selection colour replaces the fill only on screen; the colour in the record stays as it
    // is.
    const qint32 colour = item.selected ? kSelectionColour : item.record.colour;
    painter.fillRect(r, colourFromStored(colour));
    painter.setPen(QPen(Qt::darkGray, 1));
    // drawRect with a one pixel pen covers one pixel more than the given width and height, so the
    // shrunk rectangle keeps the border inside the item.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    paintLines(painter, r.adjusted(0, 0, -1, -1), item.record.lines, item.record.lineWidth,
               item.record.lineColour);
    painter.setFont(itemFont(item.record));
    painter.setPen(colourFromStored(item.record.fontColour));
    const CaptionPlace caption = captionPlace(item.record, r);
    // This second clip comes after the fill and the lines, so it limits the caption alone.
    painter.setClipRect(caption.clip, Qt::IntersectClip);
    painter.drawText(caption.box, caption.flags, item.record.caption);
    painter.restore();
}

// Called only while no item, band or margin line is grabbed, so the cursor chosen before a drag
// stays until the drag ends.
void SurfaceCanvas::updateCursor(QPoint onPage)
{
    const LayoutDocument& doc = m_session.document();
    const QRect page(0, 0, doc.page().width, doc.page().height);
    if (!page.contains(onPage)) {
        unsetCursor();
        return;
    }
    const LayoutDocument::Hit hit = doc.hitAt(onPage);
    switch (hit.kind) {
    case LayoutDocument::Hit::Kind::Item: {
        const auto& r = doc.item(hit.item)->record;
        setCursor(cursorOfZone(itemZoneAt(QSize(r.width, r.height), hit.local)));
        return;
    }
    case LayoutDocument::Hit::Kind::Band:
        setCursor(doc.strip().band(hit.band).resizeZoneAt(hit.local.y()) ? Qt::SizeVerCursor
                                                                         : Qt::ArrowCursor);
        return;
    case LayoutDocument::Hit::Kind::MarginLine:
        setCursor(hit.line == MarginLine::Top || hit.line == MarginLine::Bottom ? Qt::SizeVerCursor
                                                                                : Qt::SizeHorCursor);
        return;
    case LayoutDocument::Hit::Kind::Page:
        break;
    }
    setCursor(Qt::ArrowCursor);
}

// A caption the item cannot show whole is given whole under the pointer.
bool SurfaceCanvas::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const LayoutDocument& doc = m_session.document();
    const QPoint onPage = toPage(help->pos());
    const LayoutDocument::Hit hit = QRect(0, 0, doc.page().width, doc.page().height).contains(onPage)
                                        ? doc.hitAt(onPage)
                                        : LayoutDocument::Hit{};
    const Item* item = hit.kind == LayoutDocument::Hit::Kind::Item ? doc.item(hit.item) : nullptr;
    if (item && !captionFits(item->record)) {
        event->accept();
        // The rectangle is the area in which the tip stays up. Qt wants it in canvas coordinates,
        // hence the shift from page coordinates by the page origin.
        QToolTip::showText(help->globalPos(), item->record.caption, this,
                           doc.itemRect(item->id).translated(kPageOrigin));
    } else {
        // Takes away a tip left from another item when the pointer now rests on something that
        // needs none.
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}

// Finds what lies under the pointer and remembers it in m_grab, so that later moves and the
// release go to the same target even when the pointer has left it.
void SurfaceCanvas::mousePressEvent(QMouseEvent* event)
{
    LayoutDocument& doc = m_session.document();
    const QPoint onPage = toPage(event->position().toPoint());
    const bool left = event->button() == Qt::LeftButton;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Cleared first, so a press on the rulers or a press not taken up below leaves nothing
    // grabbed.
    m_grab = Grab::None;
    if (!QRect(0, 0, doc.page().width, doc.page().height).contains(onPage))
        return;
    const LayoutDocument::Hit hit = doc.hitAt(onPage);
    switch (hit.kind) {
    case LayoutDocument::Hit::Kind::Item:
        m_grab = Grab::Item;
        m_grabbedItem = hit.item;
        // Items and bands receive presses of other buttons too; the document is told whether it
        // was the left one.
        doc.itemMousePress(hit.item, hit.local, left, shift);
        break;
    case LayoutDocument::Hit::Kind::Band:
        m_grab = Grab::Band;
        m_grabbedBand = hit.band;
        doc.bandMousePress(hit.band, hit.local, left);
        break;
    case LayoutDocument::Hit::Kind::MarginLine:
        if (!left)
            return;
        m_grab = Grab::MarginLine;
        doc.marginMousePress(hit.line);
        break;
    case LayoutDocument::Hit::Kind::Page:
        // The page and its picture answer a left click only.
        if (left)
            m_grab = Grab::Page;
        // Nothing has changed in the document yet, as a page click is carried out on release, so
        // touch() is passed over.
        return;
    }
    m_session.touch();
}

void SurfaceCanvas::mouseMoveEvent(QMouseEvent* event)
{
    LayoutDocument& doc = m_session.document();
    const QPoint onPage = toPage(event->position().toPoint());
    switch (m_grab) {
    case Grab::Item:
        // The local point is worked out from where the item is now, not where it was when pressed.
        // With the item at (40, 30) and the pointer at (55, 42) the document gets (15, 12).
        doc.itemMouseMove(m_grabbedItem, onPage - doc.itemRect(m_grabbedItem).topLeft());
        break;
    case Grab::Band:
        doc.bandMouseMove(onPage - doc.bandRect(m_grabbedBand).topLeft());
        break;
    case Grab::MarginLine:
        doc.marginMouseMove(onPage);
        break;
    case Grab::Page:
    case Grab::None:
        updateCursor(onPage);
        return;
    }
    m_session.touch();
}

void SurfaceCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    LayoutDocument& doc = m_session.document();
    const QPoint onPage = toPage(event->position().toPoint());
    // The grab is cleared before anything else runs, so the early returns below cannot leave a
    // stale one behind.
    const Grab grab = std::exchange(m_grab, Grab::None);
    switch (grab) {
    case Grab::Item:
        doc.itemMouseRelease();
        break;
    case Grab::Band:
        doc.bandMouseRelease();
        break;
    case Grab::MarginLine:
        doc.marginMouseRelease();
        break;
    case Grab::Page:
        // A press that began on the bare page counts as a click only if it is also released inside
        // the page; the release point is the one handed on.
        if (!QRect(0, 0, doc.page().width, doc.page().height).contains(onPage))
            return;
        doc.pageClick(onPage);
        break;
    case Grab::None:
        return;
    }
    m_session.touch();
}

void SurfaceCanvas::keyPressEvent(QKeyEvent* event)
{
    LayoutDocument& doc = m_session.document();
    const std::optional<ArrowKey> arrow = arrowOf(event->key());
    if (!arrow || doc.selectedCount() == 0) {
        // The base class ignores the key, which lets it travel up to the scroll area. With nothing
        // selected the arrows therefore scroll the view instead of moving items.
        QWidget::keyPressEvent(event);
        return;
    }
    doc.nudgeSelection(*arrow, event->modifiers() & Qt::ShiftModifier,
                       event->modifiers() & Qt::ControlModifier);
    m_session.touch();
}

// ---------------------------------------------------------------- window

TRaporF::TRaporF(DesignSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName("TRaporF");
    setWindowTitle(QStringLiteral("Rapor"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("ScrollBox1");
    // Keeps the keyboard focus from landing on the scroll area instead of the canvas.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_canvas = new SurfaceCanvas(session, m_scroll);
    m_scroll->setWidget(m_canvas);

    m_gaugePanel = new QWidget(this);
    m_gaugePanel->setObjectName("PanelGauge");
    m_gauge = new QProgressBar(m_gaugePanel);
    m_gauge->setObjectName("Gauge1");
    auto* gaugeLayout = new QVBoxLayout(m_gaugePanel);
    gaugeLayout->setContentsMargins(2, 2, 2, 2);
    gaugeLayout->addWidget(m_gauge);
    m_gaugePanel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_scroll);
    layout->addWidget(m_gaugePanel);

    auto addAction = [&](const char* name, const QKeySequence& keys, auto handler) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        // The action is in no menu, so it must be added to the window for its shortcut to work.
        // The call is qualified because the lambda's own name hides the inherited method.
        QWidget::addAction(action);
    };
    addAction("Sil", QKeySequence(Qt::Key_Delete), [this] {
        m_session.document().deleteSelection();
        m_session.touch();
    });
    addAction("Kopyala", QKeySequence(Qt::CTRL | Qt::Key_C),
              [this] { m_session.document().copySelection(); });
    addAction("Yapistir", QKeySequence(Qt::CTRL | Qt::Key_V), [this] {
        m_session.document().paste();
        m_session.touch();
    });
    addAction("PropertyPanel", QKeySequence(Qt::Key_F11), [this] { emit propertyPanelRequested(); });

    // The size is brought up to date first, since the page may have changed. update() only
    // schedules a paint, so several signals in a row can share one.
    connect(&session, &DesignSession::updated, this, [this] {
        m_canvas->syncSize();
        m_canvas->update();
    });
}

// Call before setProgress. A maximum of 0 makes the bar a busy indicator without a percentage.
void TRaporF::showProgress(int maximum)
{
    m_gauge->setRange(0, maximum);
    m_gauge->setValue(0);
    m_gaugePanel->show();
}

void TRaporF::setProgress(int value)
{
    // The bar ignores a value outside the range given to showProgress.
    m_gauge->setValue(value);
}

void TRaporF::hideProgress()
{
    m_gauge->setValue(m_gauge->maximum());
    m_gaugePanel->hide();
}

// Until allowClose() has been called a close request is refused and the window stays open.
void TRaporF::closeEvent(QCloseEvent* event)
{
    if (m_mayClose)
        event->accept();
    else
        event->ignore();
}

} // namespace plandeks
