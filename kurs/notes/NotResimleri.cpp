/*
 * Paints the bell, the pencil and the paper of a note into pixmaps and cuts the window's region
 * from the paper's own outline. One five-point polygon serves both the painting and the region, so
 * the fold and the missing corner move together when kKivrim changes.
 */
#include "kurs/notes/NotResimleri.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace kurs::notes {

namespace {
constexpr int kKivrim = 18; // the folded lower-right corner

QPolygon kagitCevresi(QSize boy)
{
    const int w = boy.width();
    const int h = boy.height();
    // For 200 x 150 the cut runs from (200, 132) to (182, 150). A side shorter than kKivrim would
    // give negative coordinates.
    return QPolygon({QPoint(0, 0), QPoint(w, 0), QPoint(w, h - kKivrim), QPoint(w - kKivrim, h), QPoint(0, h)});
}
} // namespace

QPixmap zilResmi(bool yanan)
{
    QPixmap resim(20, 20);
    // A new pixmap has undefined content, so it is cleared before painting.
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor govde = yanan ? QColor(230, 40, 30) : QColor(200, 150, 20);
    p.setPen(QPen(govde.darker(150), 1));
    p.setBrush(govde);
    QPainterPath zil;
    zil.moveTo(3, 15);
    zil.cubicTo(6, 13, 5, 4, 10, 4);
    zil.cubicTo(15, 4, 14, 13, 17, 15);
    zil.closeSubpath();
    p.drawPath(zil);
    p.drawEllipse(QPointF(10, 16.5), 2, 2);
    p.drawEllipse(QPointF(10, 3), 1.2, 1.2);
    if (yanan) {
        p.setPen(QPen(govde, 1.4));
        p.drawLine(QPointF(1, 6), QPointF(3, 8));
        p.drawLine(QPointF(19, 6), QPointF(17, 8));
    }
    return resim;
}

QPixmap kalemResmi()
{
    QPixmap resim(20, 20);
    resim.fill(Qt::transparent);
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle the pencil turns about its own centre; the shapes below run
    // from -8 to 8 along its length.
    p.translate(10, 10);
    p.rotate(45);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(60, 110, 200));
    p.drawRect(QRectF(-2.5, -8, 5, 11));
    p.setBrush(QColor(240, 200, 150));
    p.drawPolygon(QPolygonF({QPointF(-2.5, 3), QPointF(2.5, 3), QPointF(0, 8)}));
    return resim;
}

QPixmap notKagidi(QSize boy)
{
    QPixmap resim(boy);
    resim.fill(Qt::white);
    QPainter p(&resim);
    QLinearGradient renk(0, 0, 0, boy.height());
    renk.setColorAt(0, QColor(255, 246, 150));
    renk.setColorAt(1, QColor(250, 230, 110));
    p.setPen(QPen(QColor(190, 160, 40), 1));
    p.setBrush(renk);
    // One less each way keeps the border inside the pixmap: a width of 200 has the columns 0 to
    // 199.
    const QPolygon cevre = kagitCevresi(QSize(boy.width() - 1, boy.height() - 1));
    p.drawPolygon(cevre);
    // The fold itself, a shade darker.
    const int w = boy.width() - 1;
    const int h = boy.height() - 1;
    p.setBrush(QColor(225, 200, 80));
    p.drawPolygon(QPolygon({QPoint(w, h - kKivrim), QPoint(w - kKivrim, h - kKivrim), QPoint(w - kKivrim, h)}));
    p.setPen(QPen(QColor(190, 160, 40), 1));
    p.drawLine(8, 22, w - 8, 22);
    return resim;
}

QRegion notSekli(QSize boy) { return QRegion(kagitCevresi(boy)); }

} // namespace kurs::notes
