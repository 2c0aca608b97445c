#include "kurs/reports/engine/PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>

#include "kurs/reports/engine/TextFit.h"

namespace kurs::reports::engine {
namespace {

// Text is drawn in device dots, never under the millimetre scale: a font of a
// fraction of a point gets whole-dot metrics that put the baseline too low and
// cut the cedillas and tails. The font takes the point size that gives its
// real size on paper at this scale (the real size itself at 1:1).
QFont paintFont(const DisplayFont& f, const QPaintDevice& device, double dotsPerMm)
{
    return drawnFont(f, f.pointSize * dotsPerMm * 25.4 / device.logicalDpiY());
}

QRectF toDots(const QRectF& mm, double dotsPerMm)
{
    return QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm);
}

// Drawn with the painter's own pen and brush rather than fillRect, which
// saves and restores the whole state around each fill (and a PDF then
// carries that state again for every item).
bool fillBackground(const DisplayItem& item, QPainter& painter, double dotsPerMm)
{
    if (!item.fill.isValid())
        return false;
    painter.setPen(Qt::NoPen);
    painter.setBrush(item.fill);
    painter.drawRect(toDots(item.rect, dotsPerMm));
    painter.setBrush(Qt::NoBrush);
    return true;
}

// What the page holds so far, to tell whether a white background would
// cover anything. A white fill on bare paper prints nothing, yet in a PDF it
// is a drawing of its own for every item of every row. Only the latest
// drawings are kept: beyond them a fill is drawn, as designed.
class PaintedAreas {
  public:
    bool coversSomething(const QRectF& rect) const
    {
        if (m_dropped)
            return true;
        // A page is drawn from the top down: the latest areas are looked at
        // first, and none drawn before reaches below what they reach.
        const double top = rect.normalized().top();
        for (auto at = m_areas.rbegin(); at != m_areas.rend() && at->lowestSoFar > top; ++at)
            if (at->area.intersects(rect))
                return true;
        return false;
    }
    void add(const QRectF& rect)
    {
        if (m_areas.size() == kKept) {
            m_dropped = true;
            return;
        }
        // Ink may reach a little beyond an item's box (descenders, a pen's half width).
        const QRectF area = rect.normalized().adjusted(-1, -1, 1, 1);
        const double lowest = m_areas.empty() ? area.bottom() : std::max(m_areas.back().lowestSoFar, area.bottom());
        m_areas.push_back({area, lowest});
    }

  private:
    struct Painted {
        QRectF area;
        double lowestSoFar; // the lowest bottom of this area and those before it
    };
    static constexpr std::size_t kKept = 512;
    std::vector<Painted> m_areas;
    bool m_dropped = false;
};

bool isBareWhite(const QColor& colour)
{
    return colour.isValid() && colour.alpha() == 255 && colour.rgb() == QColor(Qt::white).rgb();
}

// The font and pen of the text drawn last: rows repeat them, and setting
// them again costs a font look-up and graphics-state output for each item.
struct DrawnTextLook {
    std::optional<DisplayFont> font;
    std::optional<QColor> color;

    double dotsPerMm = 1;
    PaintedAreas painted;
    std::optional<QFontMetricsF> metrics; // of the font set
    QRawFont primary;                     // the font set, without the fonts standing in

    void apply(const DisplayItem& item, QPainter& painter)
    {
        if (font != item.font) {
            painter.setFont(paintFont(item.font, *painter.device(), dotsPerMm));
            font = item.font;
            metrics.emplace(painter.fontMetrics());
            primary = QRawFont::fromFont(painter.font());
        }
        if (color != item.color) {
            painter.setPen(item.color);
            color = item.color;
        }
    }
    // Shapes set their own pen.
    void penChanged() { color.reset(); }
};

// The page is painted in device dots, unscaled: a text that fits its box is
// written without a state of its own (each saved and restored state is
// written into the PDF again).
void drawText(const DisplayItem& item, QPainter& painter, DrawnTextLook& look)
{
    const double dpm = look.dotsPerMm;
    if ((!isBareWhite(item.fill) || look.painted.coversSomething(item.rect)) && fillBackground(item, painter, dpm))
        look.penChanged();
    look.painted.add(item.rect);
    look.apply(item, painter);
    int flags = int(item.alignment) | Qt::TextDontClip;
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    // Clipped to the item, but no tighter below than the font's descent (and
    // a dot above): in an item of a line's height the rounding to whole dots
    // (the preview at 96 dpi) cut the lowest row of the descenders.
    // As Qt itself does, a text that fits its box is drawn without a clip.
    const QFontMetricsF& metrics = *look.metrics;
    const bool oneLine = !item.wordWrap && !item.text.contains(QLatin1Char('\n'));
    // A long wrapped value written from the top shows the lines that fit
    // whole: the next one must not peek out, cut through, under the item.
    const bool wrappedFromTop = item.wordWrap && !(item.alignment & (Qt::AlignVCenter | Qt::AlignBottom));
    // A text is measured once more only where neither its length nor the
    // layout's measurement tells whether it fits.
    const auto fitsAcross = [&](double width) {
        if (surelyNarrower(item.text, metrics, look.primary, width))
            return true;
        if (item.textWidthMm >= 0) {
            const MeasuredFit fit = measuredFit(item.textWidthMm, item.text.size(), item.font.pointSize, dpm, width);
            if (fit != MeasuredFit::Undecided)
                return fit == MeasuredFit::Fits;
        }
        return metrics.horizontalAdvance(item.text) <= width;
    };
    const auto drawClipped = [&](const QRectF& box, int boxFlags) {
        if (!oneLine || metrics.height() > box.height() || !fitsAcross(box.width())) {
            double below = std::ceil(metrics.descent());
            if (wrappedFromTop) {
                const double room = box.height() + below - metrics.height();
                const int whole = std::max(0, int(std::floor(room / metrics.lineSpacing()))) + 1;
                below = std::min(below, (whole - 1) * metrics.lineSpacing() + metrics.height() - box.height());
            }
            painter.save();
            painter.setClipRect(box.adjusted(0, -1, 0, below), Qt::IntersectClip);
            painter.drawText(box, boxFlags, item.text);
            painter.restore();
            return;
        }
        painter.drawText(box, boxFlags, item.text);
    };
    if (item.angle == 0) {
        drawClipped(toDots(item.rect, dpm), flags);
    } else {
        // Turned text is written from the turned box's top left, clipped to it.
        painter.save();
        painter.translate(item.turnOrigin * dpm);
        painter.rotate(-item.angle);
        drawClipped(QRectF(QPointF(0, 0), item.turnedBox * dpm), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip);
        painter.restore();
    }
}

void setOutline(const DisplayItem& item, QPainter& painter, double dotsPerMm)
{
    if (item.penWidthMm <= 0) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(item.color);
    pen.setWidthF(item.penWidthMm * dotsPerMm);
    painter.setPen(pen);
}

void drawShape(const DisplayItem& item, QPainter& painter, double dotsPerMm)
{
    setOutline(item, painter, dotsPerMm);
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    const QRectF r = toDots(item.rect, dotsPerMm);
    if (item.kind == DisplayKind::Rect)
        painter.drawRect(r);
    else if (item.kind == DisplayKind::Ellipse)
        painter.drawEllipse(r);
    else
        painter.drawLine(r.topLeft(), r.bottomRight());
}

} // namespace

double deviceDotsPerMm(const QPaintDevice& device)
{
    return device.logicalDpiX() / 25.4;
}

void paintPage(const DisplayPage& page, QPainter& painter, double dotsPerMm)
{
    painter.save();
    DrawnTextLook look;
    look.dotsPerMm = dotsPerMm;
    for (const DisplayItem& item : page.items) {
        switch (item.kind) {
        case DisplayKind::Text:
            drawText(item, painter, look);
            break;
        case DisplayKind::Image:
            if (fillBackground(item, painter, dotsPerMm))
                look.penChanged();
            painter.drawImage(toDots(item.rect, dotsPerMm), item.image);
            look.painted.add(item.rect);
            break;
        default:
            drawShape(item, painter, dotsPerMm);
            look.penChanged();
            look.painted.add(item.rect);
        }
    }
    painter.restore();
}

} // namespace kurs::reports::engine
