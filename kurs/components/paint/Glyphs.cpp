/*
 * Paints small icons by hand on a fresh transparent 16 x 16 pixmap at each call, with nothing
 * cached. Both public functions start from the same blank canvas and draw with antialiasing, and
 * the navigator arrows share one triangle helper that relies on the pen and brush set by its
 * caller.
 */
#include "kurs/components/paint/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace kurs::components {

namespace {

QPixmap blank()
{
    // A new QPixmap has undefined content, so it must be filled before anything is drawn on it.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The triangle is 5 wide and 10 high, centred on y = 8; x is its left edge whichever way it
// points.
void triangle(QPainter& painter, bool pointsLeft, qreal x)
{
    QPolygonF shape;
    if (pointsLeft)
        shape << QPointF(x, 8) << QPointF(x + 5, 3) << QPointF(x + 5, 13);
    else
        shape << QPointF(x + 5, 8) << QPointF(x, 3) << QPointF(x, 13);
    painter.drawPolygon(shape);
}

} // namespace

QPixmap openFolderGlyph()
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x80, 0x60, 0x00));
    painter.setBrush(QColor(0xF0, 0xC8, 0x40));
    QPainterPath back;
    // Corners at half coordinates centre the one-pixel pen on whole pixels, so straight edges stay
    // sharp despite antialiasing.
    back.moveTo(1.5, 3.5);
    back.lineTo(5.5, 3.5);
    back.lineTo(7, 5.5);
    back.lineTo(12.5, 5.5);
    back.lineTo(12.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    painter.drawPath(back);
    painter.setBrush(QColor(0xFF, 0xE0, 0x70));
    QPolygonF front;
    // The front shares its two bottom corners with the back and is painted over it; the top edge
    // shifted right to x = 15 makes it lean open.
    front << QPointF(3.5, 7.5) << QPointF(15, 7.5) << QPointF(12.5, 13.5) << QPointF(1.5, 13.5);
    painter.drawPolygon(front);
    return pixmap;
}

QPixmap navigatorGlyph(NavGlyph glyph)
{
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor arrow(0x20, 0x20, 0x80);
    // Filled shapes are drawn without an outline, so their sizes are exact. Cases that draw
    // strokes set their own pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(arrow);
    switch (glyph) {
    case NavGlyph::First:
        painter.drawRect(QRectF(3, 3, 2, 10));
        // The bar covers x 3 to 5 and the triangle 6 to 11. Last covers 5 to 13, the mirror image
        // about the middle, x = 8.
        triangle(painter, true, 6);
        break;
    case NavGlyph::Prior:
        triangle(painter, true, 5);
        break;
    case NavGlyph::Next:
        triangle(painter, false, 6);
        break;
    case NavGlyph::Last:
        triangle(painter, false, 5);
        painter.drawRect(QRectF(11, 3, 2, 10));
        break;
    case NavGlyph::Insert:
        painter.setBrush(QColor(0x10, 0x80, 0x10));
        painter.drawRect(QRectF(7, 3, 2, 10));
        painter.drawRect(QRectF(3, 7, 10, 2));
        break;
    case NavGlyph::Delete:
        painter.setBrush(QColor(0xB0, 0x10, 0x10));
        painter.drawRect(QRectF(3, 7, 10, 2));
        break;
    case NavGlyph::Edit:
        painter.setBrush(arrow);
        painter.drawPolygon(QPolygonF() << QPointF(8, 3) << QPointF(13, 11) << QPointF(3, 11));
        break;
    case NavGlyph::Post:
        painter.setPen(QPen(QColor(0x10, 0x80, 0x10), 2.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(QPolygonF() << QPointF(3, 8) << QPointF(6.5, 12) << QPointF(13, 4));
        break;
    case NavGlyph::Cancel:
        painter.setPen(QPen(QColor(0xB0, 0x10, 0x10), 2.2));
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    case NavGlyph::Refresh: {
        painter.setPen(QPen(arrow, 1.8));
        painter.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // the arc runs from 30 to 310 degrees and leaves an 80 degree gap at the right.
        painter.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 280 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(arrow);
        // The arrow head sits at the 30 degree end of the arc, filled and without a pen.
        painter.drawPolygon(QPolygonF() << QPointF(10, 1.5) << QPointF(14.5, 5) << QPointF(9.5, 7));
        break;
    }
    }
    return pixmap;
}

} // namespace kurs::components
