#include "kurs/reports/engine/PageRenderer.h"

#include <optional>

#include <QPaintDevice>

namespace kurs::reports::engine {
namespace {

// With the painter scaled to millimetres a font's points count in user units
// of the device's resolution; this size gives the real point size on paper.
QFont paintFont(const DisplayFont& f, const QPaintDevice& device)
{
    QFont font(f.family);
    font.setPointSizeF(std::max(0.1, f.pointSize * 25.4 / device.logicalDpiY()));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    return font;
}

void fillBackground(const DisplayItem& item, QPainter& painter)
{
    if (item.fill.isValid())
        painter.fillRect(item.rect, item.fill);
}

// The font and pen of the text drawn last: rows repeat them, and setting
// them again costs a font look-up and graphics-state output for each item.
struct TextLook {
    std::optional<DisplayFont> font;
    std::optional<QColor> color;

    void apply(const DisplayItem& item, QPainter& painter)
    {
        if (font != item.font) {
            painter.setFont(paintFont(item.font, *painter.device()));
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

void drawText(const DisplayItem& item, QPainter& painter, TextLook& look)
{
    fillBackground(item, painter);
    look.apply(item, painter);
    int flags = int(item.alignment);
    if (item.wordWrap)
        flags |= Qt::TextWordWrap;
    if (item.angle == 0) {
        painter.drawText(item.rect, flags, item.text);
        return;
    }
    // Turned text is written from the turned box's top left, clipped to it.
    painter.save();
    painter.translate(item.turnOrigin);
    painter.rotate(-item.angle);
    painter.drawText(QRectF(QPointF(0, 0), item.turnedBox), Qt::AlignLeft | Qt::AlignTop, item.text);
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
    TextLook look;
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
