/*
 * Turns a scale, a zero offset and a length into ruler ticks and draws them. The marks are
 * computed along one axis without regard to orientation; painting asks for those near the exposed
 * area and maps them to horizontal or vertical lines and numbers.
 */
#include "platform/surface/Ruler.h"

#include <algorithm>
#include <cmath>
#include <QPainter>

#include "platform/text/FloatFormat.h"

namespace platform::surface {

namespace {

// A ruler's number may stand this far from its tick.
constexpr int kLabelRoom = 20;

} // namespace

TVORTRuler::TVORTRuler(TVORTRulerOrientation orientation, double faktor, int statrtMM, int length)
    : m_orientation(orientation), m_faktor(faktor), m_statrtMM(statrtMM), m_length(length)
{
}

QList<RulerMark> TVORTRuler::marks(int visibleFrom, int visibleTo) const
{
    QList<RulerMark> marks;
    // With a factor of zero or less the positions would never grow towards the end, and the loop
    // below would not stop.
    if (m_faktor <= 0)
        return marks;
    // Start a tick before the first visible millimetre: rounding may put it in view.
    const double firstVisible = (double(visibleFrom) - m_statrtMM) / m_faktor;
    // At 3 pixels per millimetre, offset 0 and visibleFrom 100, this gives 33, then 30, then 25;
    // the ticks at 75 and 90 are skipped below and 105 is the first one kept.
    const long long first = std::max(0LL, static_cast<long long>(std::floor(firstVisible)) / 5 * 5 - 5);
    for (long long n = first;; n += 5) {
        const double exact = platform::text::roundHalfEven(double(n) * m_faktor);
        // Compared as double before the cast, so a position too large for int ends the loop first.
        // A tick exactly at the length is left out.
        if (exact >= m_length || exact + m_statrtMM > visibleTo)
            break;
        const int offset = static_cast<int>(exact);
        if (offset + m_statrtMM < visibleFrom)
            continue;
        RulerMark mark;
        mark.position = offset + m_statrtMM;
        // The zero mark gets the label 0, which is why painting tests for label >= 0.
        if (n % 10 == 0) {
            mark.length = 10;
            mark.label = int(n / 10);
            mark.labelPosition = mark.position + 2;
        }
        marks.append(mark);
    }
    return marks;
}

double TVORTRuler::millimetresAt(int position) const
{
    return (position - m_statrtMM) / m_faktor;
}

void TVORTRuler::paint(QPainter& painter, const QRect& exposed, int thickness, const QBrush& face) const
{
    const int h = thickness;
    const int end = m_statrtMM + m_length;
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("Arial"), 7));
    if (m_orientation == TVORTRulerOrientation::Horizontal) {
        painter.fillRect(QRect(m_statrtMM - 1, 0, end - m_statrtMM + 1, h - 1), face);
        painter.drawLine(m_statrtMM - 1, h - 1, end, h - 1);
        // Looks beyond the exposed area on both sides, since a number can reach into it from a
        // tick outside.
        for (const RulerMark& mark : marks(exposed.left() - kLabelRoom, exposed.right() + kLabelRoom)) {
            painter.drawLine(mark.position, h - mark.length, mark.position, h - 1);
            if (mark.label >= 0)
                painter.drawText(mark.labelPosition, h - 15 + 8, QString::number(mark.label));
        }
    } else {
        painter.fillRect(QRect(0, m_statrtMM, h - 1, m_length), face);
        painter.drawLine(h - 1, m_statrtMM, h - 1, end);
        for (const RulerMark& mark : marks(exposed.top() - kLabelRoom, exposed.bottom() + kLabelRoom)) {
            painter.drawLine(h - mark.length, mark.position, h - 1, mark.position);
            // The y given to drawText is the baseline, so the extra 8 pixels put the number below
            // its tick.
            if (mark.label >= 0)
                painter.drawText(h - 15 - 6, mark.labelPosition + 8, QString::number(mark.label));
        }
    }
    painter.restore();
}

} // namespace platform::surface
