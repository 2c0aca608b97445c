/*
 * Shows the current design page as graphics items and turns mouse and key gestures into edits of
 * the design. A press picks a mode and stores the start point, moves update the end point and
 * repaint, and the release applies the result and rebuilds the scene. The graphics items are
 * short-lived: each holds a component path and a fixed size, so a changed place or size appears
 * only after yenidenKur(). Stage coordinates come from adding up the rectangles along a path, and
 * drawForeground() previews a drag from the same mode and point fields the release uses.
 */
#include "kurs/reports/designer/DizaynSahnesi.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>

#include "kurs/reports/designer/BilesenCizimi.h"
#include "kurs/reports/designer/SahneGeometrisi.h"
#include "platform/surface/Ruler.h"

namespace kurs::reports::designer {
namespace {

using platform::surface::Handle;

// Slot of QGraphicsItem::data() in which yenidenKur() stores a component's path and bilesenBul()
// finds it again.
constexpr int kYolVerisi = 0;

// One component of the current page on the scene; it reads the component
// from the design whenever it paints.
class BilesenKalemi : public QGraphicsItem {
  public:
    // The size and the selection mark are fixed at build time, so a change of either needs a new
    // item. The design is held by reference and must outlive the scene.
    BilesenKalemi(const DizaynBelgesi& belge, BilesenYolu yol, QSize boyut, bool secili)
        : m_belge(belge), m_yol(std::move(yol)), m_boyut(boyut), m_secili(secili)
    {
    }
    QRectF boundingRect() const override
    {
        // Qt expects painting to stay inside this rectangle, so it leaves one handle size free on
        // each side for what a selected item draws at its edge. The origin moves by -h, hence 2 *
        // h on the width and height.
        const int h = platform::surface::kHandleSize;
        return QRectF(-h, -h, m_boyut.width() + 2 * h, m_boyut.height() + 2 * h);
    }
    void paint(QPainter* ressam, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const Component* c = m_belge.bilesen(m_yol);
        // A repaint can come after the design changed and before the scene is rebuilt; a path that
        // no longer resolves then draws nothing.
        if (!c)
            return;
        const QRectF yer(QPointF(0, 0), m_boyut);
        switch (c->info().role) {
        case ClassRole::Page:
            sayfaCiz(*ressam, *c, yer);
            break;
        case ClassRole::Band:
            bantCiz(*ressam, *c, yer);
            break;
        default:
            ogeCiz(*ressam, *c, yer, m_belge.metin());
            break;
        }
        if (!m_secili)
            return;
        // Handles appear on items alone, as mousePressEvent() offers sizing by handle to them
        // only; a selected page or band gets a dashed frame.
        if (c->info().role == ClassRole::Item) {
            for (const QRect& t : platform::surface::handleRects(QRect(QPoint(0, 0), m_boyut)))
                ressam->fillRect(t, Qt::black);
        } else {
            ressam->setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
            ressam->setBrush(Qt::NoBrush);
            // A one-pixel outline falls one pixel beyond the rectangle's right and bottom edge, so
            // the frame is shrunk to stay within the component.
            ressam->drawRect(yer.adjusted(0, 0, -1, -1));
        }
    }

  private:
    const DizaynBelgesi& m_belge;
    BilesenYolu m_yol;
    QSize m_boyut;
    bool m_secili;
};

// Drops the last index: {0, 2, 1} gives {0, 2}, and {0} gives the empty path, which ends the loops
// that climb towards the page.
BilesenYolu ust(BilesenYolu yol)
{
    if (!yol.empty())
        yol.pop_back();
    return yol;
}

bool seciliMi(const DizaynBelgesi& belge, const BilesenYolu& yol)
{
    return std::find(belge.secim().begin(), belge.secim().end(), yol) != belge.secim().end();
}

// The rectangle a drag spans: its size is the distance dragged.
QRect surukleme(QPoint a, QPoint b)
{
    // Built from a corner and a size because QRect from two points counts both end pixels.
    // Dragging from (10, 10) to (4, 30) gives the corner (4, 10) and the size 6 x 20; a click
    // without movement gives 0 x 0.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

QVariant yolVerisi(const BilesenYolu& yol)
{
    QVariantList liste;
    for (int i : yol)
        liste << i;
    return liste;
}

// Reverses yolVerisi(). A graphics item without stored data gives an empty path, which
// bilesenBul() skips.
BilesenYolu yolOku(const QVariant& veri)
{
    BilesenYolu yol;
    for (const QVariant& v : veri.toList())
        yol.push_back(v.toInt());
    return yol;
}

} // namespace

DizaynSahnesi::DizaynSahnesi(DizaynBelgesi& belge, QWidget* parent) : QGraphicsView(parent), m_belge(belge)
{
    setScene(new QGraphicsScene(this));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setBackgroundBrush(QColor(170, 170, 170));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    yenidenKur();
}

void DizaynSahnesi::setCetvel(bool acik)
{
    m_cetvel = acik;
    // The rulers are painted in drawForeground(), so a repaint is enough and the scene need not be
    // rebuilt.
    viewport()->update();
}

QRect DizaynSahnesi::sahneYeri(const BilesenYolu& yol) const
{
    if (yol.empty())
        return {};
    // Each rectangle is relative to its parent, so the corners of all ancestors are added. An item
    // at (8, 16) in a band at (0, 40) on a page at (20, 20) stands at (28, 76); its size stays the
    // same.
    QRect r = m_belge.yer(yol);
    for (BilesenYolu u = ust(yol); !u.empty(); u = ust(u))
        r.translate(m_belge.yer(u).topLeft());
    return r;
}

void DizaynSahnesi::yenidenKur()
{
    QGraphicsScene* s = scene();
    // clear() deletes the old graphics items, so no pointer to one may be kept across a rebuild.
    s->clear();
    const Component* sayfa = m_belge.bilesen({m_belge.gecerliSayfa()});
    if (!sayfa) {
        s->setSceneRect(0, 0, 100, 100);
        return;
    }
    // Set explicitly, as Qt would otherwise derive the scene's extent from the items' bounding
    // rectangles, which include the handle margin.
    s->setSceneRect(QRectF(QPointF(0, 0), sahneBoyutu(*sayfa)));
    qreal z = 0;
    for (const BilesenYolu& yol : m_belge.bilesenListesi()) {
        const Component* c = m_belge.bilesen(yol);
        // Markers are passed over here, so they have no graphics item and bilesenBul() cannot find
        // them.
        if (!c || c->info().role == ClassRole::Marker)
            continue;
        const QRect r = sahneYeri(yol);
        auto* kalem = new BilesenKalemi(m_belge, yol, r.size(), seciliMi(m_belge, yol));
        kalem->setPos(r.topLeft());
        // Items above bands above the page, later children above earlier ones.
        kalem->setZValue(c->info().role == ClassRole::Item ? 1000 + z : c->info().role == ClassRole::Band ? 500 + z : 0);
        kalem->setData(kYolVerisi, yolVerisi(yol));
        s->addItem(kalem);
        // The step is small so that the groups stay apart: a band's value, 500 + z, remains below
        // the items' 1000 as long as fewer than 500,000 components are added.
        z += 0.001;
    }
}

// Tests the point against the component rectangles from the design, not the graphics items'
// bounds, so the handle margin is no hit. The highest z value wins; with no hit the path is empty.
BilesenYolu DizaynSahnesi::bilesenBul(QPoint nokta) const
{
    BilesenYolu bulunan;
    // Starts below the page's z value of 0, so the page itself can be found.
    qreal enUst = -1;
    for (QGraphicsItem* kalem : scene()->items()) {
        const BilesenYolu yol = yolOku(kalem->data(kYolVerisi));
        if (yol.empty() || !sahneYeri(yol).contains(nokta) || kalem->zValue() <= enUst)
            continue;
        enUst = kalem->zValue();
        bulunan = yol;
    }
    return bulunan;
}

void DizaynSahnesi::secimiBildir()
{
    // Rebuilt before the signal, so listeners meet a stage that already matches the selection.
    yenidenKur();
    emit secimDegisti();
}

void DizaynSahnesi::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (event->button() != Qt::LeftButton) {
        QGraphicsView::mousePressEvent(event);
        return;
    }
    // Both points start equal, so a preview painted before the first move has no extent.
    m_basla = m_simdi = mapToScene(event->position().toPoint()).toPoint();
    // A chosen tool comes before any hit test: the drag places a new component even when it starts
    // on an existing item or handle.
    if (m_arac) {
        m_mod = Mod::Ekle;
        return;
    }
    // A handle of a selected item sizes it.
    for (const BilesenYolu& yol : m_belge.secim()) {
        const Component* c = m_belge.bilesen(yol);
        if (!c || c->info().role != ClassRole::Item)
            continue;
        // Handles are tested before bilesenBul(), so a handle wins over another component lying
        // under the same point.
        const Handle h = platform::surface::handleAt(sahneYeri(yol), m_basla);
        if (h != Handle::None) {
            m_mod = Mod::Boyut;
            m_boyutlanan = yol;
            m_tutamac = h;
            return;
        }
    }
    const BilesenYolu yol = bilesenBul(m_basla);
    const Component* c = m_belge.bilesen(yol);
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (c && c->info().role == ClassRole::Item) {
        std::vector<BilesenYolu> secim = m_belge.secim();
        const auto bulunan = std::find(secim.begin(), secim.end(), yol);
        if (shift) {
            if (bulunan != secim.end())
                secim.erase(bulunan);
            else
                secim.push_back(yol);
            // Items only: Shift never mixes a page or band into them.
            std::erase_if(secim, [&](const BilesenYolu& y) {
                // Pages and bands selected earlier drop out here, as do paths that no longer
                // resolve.
                const Component* s = m_belge.bilesen(y);
                return !s || s->info().role != ClassRole::Item;
            });
        } else if (bulunan == secim.end()) {
            // An unselected item becomes the only selection. One already selected leaves the group
            // as it is, so dragging it moves the whole group.
            secim = {yol};
        }
        m_belge.sec(secim);
        // A Shift click only changes the selection; no drag starts from it.
        m_mod = shift ? Mod::Yok : Mod::Tasi;
        secimiBildir();
        return;
    }
    // A press on no component selects the current page, one on a page or band selects that. Either
    // way a rubber band starts, and the release replaces this selection if items are caught.
    m_belge.sec(yol.empty() ? std::vector<BilesenYolu>{{m_belge.gecerliSayfa()}} : std::vector<BilesenYolu>{yol});
    m_mod = Mod::Lastik;
    secimiBildir();
}

void DizaynSahnesi::mouseMoveEvent(QMouseEvent* event)
{
    if (m_mod == Mod::Yok) {
        QGraphicsView::mouseMoveEvent(event);
        return;
    }
    // Only the end point changes during a drag; the design stays untouched until the release.
    m_simdi = mapToScene(event->position().toPoint()).toPoint();
    viewport()->update();
}

void DizaynSahnesi::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_mod == Mod::Yok) {
        QGraphicsView::mouseReleaseEvent(event);
        return;
    }
    const Mod mod = m_mod;
    // Reset before the edit, so a repaint caused by a signal handler no longer draws the drag
    // preview.
    m_mod = Mod::Yok;
    m_simdi = mapToScene(event->position().toPoint()).toPoint();
    // The distance is snapped, not the position, so items off the grid keep their offset: with
    // 8-pixel steps an item at 5 moved by 16 ends at 21.
    const QPoint kayma = platform::surface::snapped(m_simdi - m_basla, m_izgara);
    switch (mod) {
    case Mod::Tasi:
        // A plain click on an item also arrives here; without a real move the design is not
        // reported as changed.
        if (kayma.isNull())
            break;
        for (const BilesenYolu& yol : m_belge.secim())
            if (const Component* c = m_belge.bilesen(yol); c && c->info().role == ClassRole::Item)
                m_belge.yerAyarla(yol, m_belge.yer(yol).translated(kayma));
        emit tasarimDegisti();
        break;
    case Mod::Boyut:
        if (kayma.isNull())
            break;
        m_belge.yerAyarla(m_boyutlanan, platform::surface::resizedByHandle(m_belge.yer(m_boyutlanan), m_tutamac, kayma));
        emit tasarimDegisti();
        break;
    case Mod::Lastik: {
        const QRect lastik = surukleme(m_basla, m_simdi);
        // Under 3 pixels both ways counts as a click and keeps the selection made by the press.
        if (lastik.width() < 3 && lastik.height() < 3)
            break;
        std::vector<BilesenYolu> secim;
        for (const BilesenYolu& yol : m_belge.bilesenListesi())
            if (const Component* c = m_belge.bilesen(yol);
                c && c->info().role == ClassRole::Item && sahneYeri(yol).intersects(lastik))
                secim.push_back(yol);
        // A rubber band that catches no item also leaves the press's selection standing.
        if (!secim.empty())
            m_belge.sec(secim);
        break;
    }
    case Mod::Ekle:
        ekle(surukleme(m_basla, m_simdi));
        break;
    case Mod::Yok:
        break;
    }
    secimiBildir();
}

void DizaynSahnesi::ekle(const QRect& dikdortgen)
{
    // Needs a chosen tool, since *m_arac on an empty optional is undefined; Mod::Ekle is entered
    // only with one set.
    const ComponentClass sinif = *m_arac;
    // The stage clears the tool itself: the toolbox answers aracBitti() with setChecked(), which
    // emits no triggered() and so never reaches setArac().
    m_arac.reset();
    emit aracBitti();
    BilesenYolu yol = bilesenBul(dikdortgen.topLeft());
    const Component* c = m_belge.bilesen(yol);
    // A drag that starts on an item climbs to its parent, so the new item is placed in the same
    // band.
    while (c && c->info().role == ClassRole::Item) {
        yol = ust(yol);
        c = m_belge.bilesen(yol);
    }
    const bool bant = classInfo(sinif).role == ClassRole::Band;
    if (bant) {
        // Only the height of the drag is used for a band; its place on the page follows from the
        // band order.
        m_belge.bantEkle(sinif, dikdortgen.height());
        emit tasarimDegisti();
        return;
    }
    // Outside a band nothing is placed, though the tool has already been given up.
    if (!c || c->info().role != ClassRole::Band)
        return;
    const QPoint bantBasi = sahneYeri(yol).topLeft();
    QRect yerel = dikdortgen.translated(-bantBasi);
    // Only the corner is snapped to the grid; the size stays as dragged.
    yerel.moveTopLeft(platform::surface::snapped(yerel.topLeft(), m_izgara));
    m_belge.ogeEkle(yol, sinif, yerel);
    emit tasarimDegisti();
}

void DizaynSahnesi::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers m = event->modifiers();
    const bool ctrl = m & Qt::ControlModifier, shift = m & Qt::ShiftModifier;
    const int key = event->key();
    if (ctrl && !shift && key == Qt::Key_C) {
        emit kopyalaIstendi();
        return;
    }
    if (ctrl && !shift && key == Qt::Key_X) {
        emit kesIstendi();
        return;
    }
    if (ctrl && !shift && key == Qt::Key_V) {
        emit yapistirIstendi();
        return;
    }
    if (key == Qt::Key_Delete) {
        emit silIstendi();
        return;
    }
    if (m_belge.secim().empty()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Escape) {
        // The parent of the first selected item: an item's band, a band's page.
        const BilesenYolu u = ust(m_belge.secim().front());
        // A page has no parent, so Escape leaves it selected.
        if (!u.empty())
            m_belge.sec({u});
        secimiBildir();
        return;
    }
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (ctrl) {
        // Ctrl with an arrow shifts the selection by 1, Ctrl+Shift by 5, whatever the grid step;
        // Shift alone resizes by 1.
        const int adim = shift ? 5 : 1;
        m_belge.secimiKaydir(dx * adim, dy * adim);
    } else if (shift) {
        m_belge.secimiBoyutlandir(dx, dy);
    } else {
        // Plain arrows go to the base class and leave the design alone.
        QGraphicsView::keyPressEvent(event);
        return;
    }
    emit tasarimDegisti();
    secimiBildir();
}

void DizaynSahnesi::drawForeground(QPainter* ressam, const QRectF& alan)
{
    const Component* sayfa = m_belge.bilesen({m_belge.gecerliSayfa()});
    if (m_cetvel && sayfa && !m_belge.metin()) {
        // Millimetre rulers along the page's top and left edges, zero on the page's corner.
        using platform::surface::TVORTRuler;
        using platform::surface::TVORTRulerOrientation;
        const QRect p = sahneYeri({m_belge.gecerliSayfa()});
        // Two pixels narrower than the stage margin: 20 - 2 = 18, so with the page at 20 the strip
        // runs from 2 to 20.
        const int kalinlik = kSahneKenari - 2;
        // Pixels per millimetre at 96 pixels per inch, about 3.78.
        const double faktor = 96.0 / 25.4;
        ressam->save();
        ressam->translate(0, p.top() - kalinlik);
        TVORTRuler(TVORTRulerOrientation::Horizontal, faktor, p.left(), p.width())
            .paint(*ressam, alan.toAlignedRect(), kalinlik, QColor(255, 255, 225));
        ressam->restore();
        ressam->save();
        ressam->translate(p.left() - kalinlik, 0);
        TVORTRuler(TVORTRulerOrientation::Vertical, faktor, p.top(), p.height())
            .paint(*ressam, alan.toAlignedRect(), kalinlik, QColor(255, 255, 225));
        ressam->restore();
    }
    if (m_mod == Mod::Yok)
        return;
    ressam->save();
    // Snapped exactly as in mouseReleaseEvent(), so the dashed preview shows where the release
    // will put things.
    const QPoint kayma = platform::surface::snapped(m_simdi - m_basla, m_izgara);
    switch (m_mod) {
    case Mod::Lastik:
    case Mod::Ekle:
        ressam->setPen(QPen(Qt::gray, 2));
        ressam->drawRect(surukleme(m_basla, m_simdi));
        break;
    case Mod::Tasi:
        ressam->setPen(QPen(Qt::black, 1, Qt::DashLine));
        for (const BilesenYolu& yol : m_belge.secim())
            if (const Component* c = m_belge.bilesen(yol); c && c->info().role == ClassRole::Item)
                ressam->drawRect(sahneYeri(yol).translated(kayma));
        break;
    case Mod::Boyut:
        ressam->setPen(QPen(Qt::black, 1, Qt::DashLine));
        ressam->drawRect(platform::surface::resizedByHandle(sahneYeri(m_boyutlanan), m_tutamac, kayma));
        break;
    case Mod::Yok:
        break;
    }
    ressam->restore();
}

} // namespace kurs::reports::designer
