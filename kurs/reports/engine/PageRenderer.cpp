#include "kurs/reports/engine/PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QFontMetricsF>
#include <QPaintDevice>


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

void fillBackground(const DisplayItem& item, QPainter& painter)
{
    if (item.fill.isValid())
        painter.fillRect(item.rect, item.fill);
}

// The font and pen of the text drawn last: rows repeat them, and setting
// them again costs a font look-up and graphics-state output for each item.
struct DrawnTextLook {
    std::optional<DisplayFont> font;
    std::optional<QColor> color;

    double dotsPerMm = 1;

    void apply(const DisplayItem& item, QPainter& painter)
    {
        if (font != item.font) {
            painter.setFont(paintFont(item.font, *painter.device(), dotsPerMm));
            font = item.font;
        }
        if (color != item.color) {
            painter.setPen(item.color);
            color = item.color;
        }
    }
    // Shapes set their own pen.
    void penChanged() { color.reset(); }
};

QRectF toDots(const QRectF& mm, double dotsPerMm)
{
    return QRectF(mm.topLeft() * dotsPerMm, mm.size() * dotsPerMm);
}

// Called with the painter scaled to millimetres; writes in dots.
void drawText(const DisplayItem& item, QPainter& painter, DrawnTextLook& look)
{
    fillBackground(item, painter);
    // Font and pen are set outside save/restore so that they stay set for the next item.
    look.apply(item, painter);
    const double dpm = look.dotsPerMm;
    painter.save();
    painter.scale(1 / dpm, 1 / dpm);
    int flags = int(item.alignment) | Qt::TextDontClip;
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    // Clipped to the item, but no tighter below than the font's descent (and
    // a dot above): in an item of a line's height the rounding to whole dots
    // (the preview at 96 dpi) cut the lowest row of the descenders.
    // As Qt itself does, a text that fits its box is drawn without a clip.
    const QFontMetricsF metrics = painter.fontMetrics();
    const bool oneLine = !item.wordWrap && !item.text.contains(QLatin1Char('\n'));
    // A long wrapped value written from the top shows the lines that fit
    // whole: the next one must not peek out, cut through, under the item.
    const bool wrappedFromTop = item.wordWrap && !(item.alignment & (Qt::AlignVCenter | Qt::AlignBottom));
    const auto drawClipped = [&](const QRectF& box, int boxFlags) {
        if (!oneLine || metrics.height() > box.height() || metrics.horizontalAdvance(item.text) > box.width()) {
            double below = std::ceil(metrics.descent());
            if (wrappedFromTop) {
                const double room = box.height() + below - metrics.height();
                const int whole = std::max(0, int(std::floor(room / metrics.lineSpacing()))) + 1;
                below = std::min(below, (whole - 1) * metrics.lineSpacing() + metrics.height() - box.height());
            }
            painter.setClipRect(box.adjusted(0, -1, 0, below), Qt::IntersectClip);
        }
        painter.drawText(box, boxFlags, item.text);
    };
    if (item.angle == 0) {
        drawClipped(toDots(item.rect, dpm), flags);
    } else {
        // Turned text is written from the turned box's top left, clipped to it.
        painter.translate(item.turnOrigin * dpm);
        painter.rotate(-item.angle);
        drawClipped(QRectF(QPointF(0, 0), item.turnedBox * dpm), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip);
    }
    painter.restore();
}

void setOutline(const DisplayItem& item, QPainter& painter)
{
    if (item.penWidthMm <= 0) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(item.color);
    pen.setWidthF(item.penWidthMm);
    painter.setPen(pen);
}

void drawShape(const DisplayItem& item, QPainter& painter)
{
    setOutline(item, painter);
    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
    if (item.kind == DisplayKind::Rect)
        painter.drawRect(item.rect);
    else if (item.kind == DisplayKind::Ellipse)
        painter.drawEllipse(item.rect);
    else
        painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
}

} // namespace

double deviceDotsPerMm(const QPaintDevice& device)
{
    return device.logicalDpiX() / 25.4;
}

void paintPage(const DisplayPage& page, QPainter& painter, double dotsPerMm)
{
    painter.save();
    painter.scale(dotsPerMm, dotsPerMm);
    DrawnTextLook look;
    look.dotsPerMm = dotsPerMm;
    for (const DisplayItem& item : page.items) {
        switch (item.kind) {
        case DisplayKind::Text:
            drawText(item, painter, look);
            break;
        case DisplayKind::Image:
            fillBackground(item, painter);
            painter.drawImage(item.rect, item.image);
            break;
        default:
            drawShape(item, painter);
            look.penChanged();
        }
    }
    painter.restore();
}

} // namespace kurs::reports::engine
