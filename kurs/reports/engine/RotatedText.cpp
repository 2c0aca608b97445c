#include "kurs/reports/engine/RotatedText.h"

#include <QTransform>

namespace kurs::reports::engine {

int normalEscapement(int escapement)
{
    return ((escapement % 3600) + 3600) % 3600;
}

void turnText(int escapement, DisplayItem& item)
{
    escapement = normalEscapement(escapement);
    if (escapement == 0)
        return;
    const QRectF& box = item.rect;
    item.angle = escapement / 10.0;
    // The text starts at the turned box's top left: its writing direction
    // runs along the turned x axis, its lines grow along the turned y axis.
    switch (escapement) {
    case 900:
        item.turnOrigin = box.bottomLeft();
        item.turnedBox = box.size().transposed();
        return;
    case 1800:
        item.turnOrigin = box.bottomRight();
        item.turnedBox = box.size();
        return;
    case 2700:
        item.turnOrigin = box.topRight();
        item.turnedBox = box.size().transposed();
        return;
    default:
        break;
    }
    // Any other angle: a box of the label's size turned about its centre.
    QTransform turn;
    turn.translate(box.center().x(), box.center().y());
    turn.rotate(-item.angle);
    item.turnedBox = box.size();
    item.turnOrigin = turn.map(QPointF(-box.width() / 2, -box.height() / 2));
}

} // namespace kurs::reports::engine
