/*
 * Draws a progress bar with optional frame, pictures and text. The setters store a value and call
 * refresh, which repaints a visible bar; paintEvent then has renderBar compose everything in a
 * pixmap and copies that to the widget. renderBar also records the percentage it painted, which
 * GetPosition reports, so that result follows the painting and not the setters.
 */
#include "kurs/components/panels/VNProgress.h"

#include "platform/text/FloatFormat.h"

#include <cmath>
#include <QPainter>

namespace kurs::components {

using platform::text::roundHalfEven;

double progressPercent(double position, double max)
{
    // Written as !(max > 0) so that a NaN max also gives 0. Position 30 of max 120 gives 30 / 1.2
    // = 25; nothing caps the result at 100.
    if (!(max > 0) || !std::isfinite(position) || !std::isfinite(max))
        return 0;
    return position / (max / 100);
}

QString progressText(const QString& statement, bool showPosition, double position, double max, double percent)
{
    QString text = statement;
    if (showPosition)
        text += QStringLiteral(" (%1/%2)").arg(roundHalfEven(position)).arg(roundHalfEven(max));
    return text + QStringLiteral(" %") + QString::number(roundHalfEven(percent));
}

int progressFillLength(int areaLength, double percent)
{
    // The bound is needed because a Max lowered beneath the position gives more than 100 percent.
    // For a length of 50, 25 percent gives 12.5, cut to 12, and 160 percent gives 50.
    const double length = areaLength / 100.0 * percent;
    return int(qBound(0.0, length, double(areaLength)));
}

TVNProgress::TVNProgress(QWidget* parent) : QWidget(parent)
{
    // Qt then skips erasing the background before paintEvent, so renderBar has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(150, 17);
}

void TVNProgress::refresh()
{
    // repaint does not wait for the event loop, so progress shows even while the caller is busy in
    // a long loop.
    if (isVisible())
        repaint();
}

void TVNProgress::setBackColor(const QColor& colour)
{
    m_backColor = colour;
    refresh();
}

void TVNProgress::setForeColor(const QColor& colour)
{
    m_foreColor = colour;
    refresh();
}

void TVNProgress::setBorderStyle(bool single)
{
    m_border = single;
    refresh();
}

void TVNProgress::setCtl3D(bool ctl3d)
{
    m_ctl3d = ctl3d;
    refresh();
}

void TVNProgress::setPosition(double position)
{
    if (position < 0 || position == m_position || !std::isfinite(position))
        return;
    // To go beyond the present Max, raise Max first: with Max 100, a position of 300 leaves the
    // old one in place.
    if (position <= m_max)
        m_position = position;
    refresh();
}

void TVNProgress::setMax(double max)
{
    if (max == m_max)
        return;
    m_max = max;
    refresh();
}

void TVNProgress::setMin(double min)
{
    if (min != m_min && min >= 0)
        m_min = min;
}

void TVNProgress::setShowText(bool show)
{
    m_showText = show;
    refresh();
}

void TVNProgress::setBackImage(const QPixmap& picture)
{
    m_backImage = picture;
    refresh();
}

void TVNProgress::setForeImage(const QPixmap& picture)
{
    m_foreImage = picture;
    refresh();
}

void TVNProgress::setOriention(int orientation)
{
    // A real change also resets the position to 0, so set the orientation before the position.
    if (orientation == m_orientation || (orientation != vnHorizontal && orientation != vnVertical))
        return;
    m_orientation = orientation;
    m_position = 0;
    refresh();
}

void TVNProgress::setStatement(const QString& statement)
{
    m_statement = statement;
    refresh();
}

void TVNProgress::setShowPosition(bool show)
{
    m_showPosition = show;
    refresh();
}

// Keeps its old value while the bar is hidden, and is 0 before the first painting.
int TVNProgress::GetPosition() const
{
    return int(roundHalfEven(m_lastPercent));
}

QString TVNProgress::paintedText() const
{
    return progressText(m_statement, m_showPosition, m_position, m_max, progressPercent(m_position, m_max));
}

QPixmap TVNProgress::renderBar()
{
    QPixmap bar(size());
    bar.fill(palette().color(QPalette::Window));
    QPainter painter(&bar);
    QRect area = rect();
    if (m_border) {
        auto edges = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        // The 3D frame is two pixels deep, the plain one a single pixel: a 150 by 17 bar keeps 146
        // by 13 or 148 by 15 for the fill.
        if (m_ctl3d) {
            edges(area, palette().color(QPalette::Dark), palette().color(QPalette::Light));
            area.adjust(1, 1, -1, -1);
            edges(area, Qt::black, palette().color(QPalette::Light));
        } else {
            edges(area, Qt::black, Qt::black);
        }
        area.adjust(1, 1, -1, -1);
    }

    m_lastPercent = progressPercent(m_position, m_max);
    // One picture alone is not used; unless both are set, the plain colours are painted.
    const bool pictures = !m_backImage.isNull() && !m_foreImage.isNull();
    // This orientation fills from left to right, the other branch from the bottom up.
    if (m_orientation == vnVertical) {
        const int fill = progressFillLength(area.width(), m_lastPercent);
        const QRect filled(area.left(), area.top(), fill, area.height());
        if (!pictures) {
            painter.fillRect(QRect(area.left() + fill, area.top(), area.width() - fill, area.height()),
                             m_backColor);
            if (m_position > 0)
                painter.fillRect(filled, m_foreColor);
        } else {
            painter.drawPixmap(area, m_backImage);
            if (m_position > 0 && fill > 0) {
                const int sourceWidth = qMax(1, m_foreImage.width() * fill / qMax(1, area.right()) - 1);
                painter.drawPixmap(filled, m_foreImage, QRect(0, 0, sourceWidth, m_foreImage.height()));
            }
        }
    } else {
        const int fill = progressFillLength(area.height(), m_lastPercent);
        // QRect::bottom() is the last row inside, hence the + 1: with rows 2 to 14 and a fill of
        // 3, the filled part starts at row 12.
        const QRect filled(area.left(), area.bottom() + 1 - fill, area.width(), fill);
        if (!pictures) {
            painter.fillRect(area, m_backColor);
            if (m_position > 0)
                painter.fillRect(filled, m_foreColor);
        } else if (m_position <= 0) {
            painter.drawPixmap(area, m_backImage);
        } else {
            // Layered the other way round from the branch above: the fore picture goes down first
            // and the back picture covers the unfilled top.
            painter.drawPixmap(area, m_foreImage);
            const int sourceHeight =
                m_backImage.height() - m_backImage.height() * fill / qMax(1, area.bottom());
            if (sourceHeight > 0)
                painter.drawPixmap(QRect(area.left(), area.top(), area.width(), area.height() - fill),
                                   m_backImage, QRect(0, 0, m_backImage.width(), sourceHeight));
        }
    }

    if (m_showText) {
        // White text on black, combined by exclusive-or: the text shows
        // inverted over the filled and the unfilled part alike.
        QImage layer(size(), QImage::Format_RGB32);
        layer.fill(Qt::black);
        {
            QPainter text(&layer);
            text.setFont(font());
            text.setPen(Qt::white);
            text.drawText(layer.rect(), Qt::AlignCenter, paintedText());
        }
        // The painter must let go of bar before its pixels are read.
        painter.end();
        QImage image = bar.toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* source = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            // Exclusive-or with white turns blue into yellow and white into black. It also clears
            // the alpha byte (FF ^ FF = 0), which the last term sets again.
            for (int x = 0; x < image.width(); ++x)
                target[x] = (target[x] ^ source[x]) | 0xFF000000u;
        }
        return QPixmap::fromImage(image);
    }
    return bar;
}

void TVNProgress::paintEvent(QPaintEvent*)
{
    const QPixmap bar = renderBar();
    QPainter painter(this);
    painter.drawPixmap(0, 0, bar);
}

} // namespace kurs::components
