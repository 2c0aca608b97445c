/*
 * Measures text in millimetres and works out how far an item's box grows to hold it. Measuring
 * uses a fixed resolution, kMeasureDpi, so results do not depend on the screen or printer in use.
 * For a print, growthRoom first finds the free space around an item, then grownWithin widens and,
 * where allowed, deepens the box inside that space, using textBoxMm for the sizes. Font metrics
 * come from a small cache kept per thread.
 */
#include "kurs/reports/engine/AutoSize.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRawFont>
#include <QStringList>

#include "kurs/reports/design/ClassCatalogue.h"
#include "kurs/reports/engine/RotatedText.h"
#include "kurs/reports/engine/TextFit.h"

namespace kurs::reports::engine {
namespace {

// A single pixel whose resolution is all that counts: metrics made for it turn point sizes into
// dots at kMeasureDpi. Qt wants dots per metre, and the added 0.5 rounds where int() would cut: 96
// dpi, for example, gives 3779.5 and becomes 3780.
const QImage& measureDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(kMeasureDpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(kMeasureDpi / 0.0254 + 0.5));
        return image;
    }();
    return device;
}

QFont measureFont(const DisplayFont& f)
{
    return drawnFont(f, f.pointSize);
}

// A font as the layout measures with it: its metrics, and the font alone
// (without the fonts standing in) to tell the letters it has.
struct MeasureFont {
    QFontMetricsF metrics;
    QRawFont primary;
};

// The fonts measured lately: a report asks for the same few fonts on every
// row, and making a font's metrics anew costs a font look-up. Handed out by
// value (a shared copy): the cache may move while one is held.
MeasureFont measureFontOf(const DisplayFont& font)
{
    constexpr std::size_t kKept = 16;
    // One list per thread, so no lock is needed.
    thread_local std::vector<std::pair<DisplayFont, MeasureFont>> kept;
    for (const auto& [f, measure] : kept)
        if (f == font)
            return measure;
    // Makes room by dropping the entry added first, however recently it was used, so the list
    // never passes 16.
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    const QFont drawn = measureFont(font);
    kept.emplace_back(font, MeasureFont{QFontMetricsF(drawn, const_cast<QImage*>(&measureDevice())),
                                        QRawFont::fromFont(drawn)});
    return kept.back().second;
}

QFontMetricsF metricsOf(const DisplayFont& font)
{
    return measureFontOf(font).metrics;
}

} // namespace

bool autoSizes(const Component& item)
{
    // The property is looked up first, so a class without the switch gives false and its value is
    // not read.
    return findProperty(item.componentClass(), "AutoSize") && item.boolean("AutoSize");
}

QSizeF textBoxMm(const QString& text, const DisplayFont& font, int escapement, bool wordWrap, double wrapWidthMm)
{
    const QFontMetricsF metrics = metricsOf(font);
    const double mmPerDot = 25.4 / kMeasureDpi;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Angles are in tenths of a degree: 900 and 2700 are the upright ones.
    const int turn = normalEscapement(escapement);
    QSizeF box;
    if (wordWrap && turn == 0 && wrapWidthMm > 0) {
        // Measured in dots, so the width is converted. The height is practically unlimited,
        // leaving the width as the one thing that shapes the lines.
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, wrapWidthMm / mmPerDot, 1e9),
                                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        box = QSizeF(wrapWidthMm, wrapped.height() * mmPerDot);
    } else {
        // Empty text splits into one empty line, giving a box of no width and one line's height.
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        box = QSizeF(widest * mmPerDot, metrics.lineSpacing() * lines.size() * mmPerDot);
    }
    // Width and height change places at exact right angles alone; at other angles the box stays as
    // measured along the writing.
    return turn == 900 || turn == 2700 ? box.transposed() : box;
}

QRectF grownToText(const QRectF& rect, const QSizeF& textBox)
{
    // Each side takes the larger value: a 40 x 5 box and a 30 x 8 text give 40 x 8.
    return QRectF(rect.topLeft(), rect.size().expandedTo(textBox));
}

GrowthRoom growthRoom(const QRectF& rect, const std::vector<QRectF>& others, const QRectF& area)
{
    // Edges that meet may differ by rounding; within this tolerance they count as touching, not as
    // overlapping.
    constexpr double kTouch = 1e-6;
    // An item already hanging over the band's side starts from its own edge, so it is not pulled
    // back.
    GrowthRoom room{std::min(area.left(), rect.left()), std::max(area.right(), rect.right()),
                    std::numeric_limits<double>::infinity()};
    for (const QRectF& o : others) {
        const bool sameLine = o.top() < rect.bottom() - kTouch && o.bottom() > rect.top() + kTouch;
        const bool sameColumn = o.left() < rect.right() - kTouch && o.right() > rect.left() + kTouch;
        if (sameLine && o.left() >= rect.right() - kTouch)
            room.right = std::min(room.right, o.left());
        if (sameLine && o.right() <= rect.left() + kTouch)
            room.left = std::max(room.left, o.right());
        if (sameColumn && o.top() >= rect.bottom() - kTouch)
            room.bottom = std::min(room.bottom, o.top());
    }
    return room;
}

bool holdsOneLine(const QRectF& rect, const QString& text, const DisplayFont& font)
{
    if (text.contains(QLatin1Char('\n')))
        return false;
    const double lineMm = metricsOf(font).lineSpacing() * 25.4 / kMeasureDpi;
    // Below two line heights counts as one line: with 4 mm lines, a 7.9 mm box does and an 8 mm
    // box does not.
    return rect.height() < 2 * lineMm;
}

QRectF grownWithin(const QRectF& rect, const QString& text, const DisplayFont& font, Qt::Alignment alignment,
                   bool wordWrap, const GrowthRoom& room, double* measuredWidthMm)
{
    const bool oneLine = holdsOneLine(rect, text, font);
    // Wider first, as far as the line allows; then, for a box of several lines, down.
    // A short value, as most on a row are, is known to fit without laying it out to measure it.
    const double mmPerDot = 25.4 / kMeasureDpi;
    const MeasureFont measure = measureFontOf(font);
    const bool fits = surelyNarrower(text, measure.metrics, measure.primary, rect.width() / mmPerDot);
    const double natural = fits ? rect.width() : textBoxMm(text, font, 0).width();
    // Written just when a text without breaks was really measured; otherwise the caller's value
    // stays untouched.
    if (!fits && measuredWidthMm && !text.contains(QLatin1Char('\n')))
        *measuredWidthMm = natural;
    double left = rect.left();
    double right = rect.right();
    // A wrapping box of several lines keeps its width and grows downwards only.
    if (natural > rect.width() && (oneLine || !wordWrap)) {
        const double missing = natural - rect.width();
        const Qt::Alignment across = alignment & Qt::AlignHorizontal_Mask;
        if (across & Qt::AlignRight) {
            left = std::max(room.left, left - missing);
        } else if (across & Qt::AlignHCenter) {
            // Both sides move by the same amount to keep the centre, so the tighter side decides:
            // with 10 missing, 3 free on the left and 8 on the right, each moves 3.
            const double each = std::min({missing / 2, left - room.left, room.right - right});
            left -= each;
            right += each;
        } else {
            right = std::min(room.right, right + missing);
        }
    }
    QRectF grown(QPointF(left, rect.top()), QPointF(right, rect.bottom()));
    if (!oneLine) {
        // Measured at the final width, since a wider box may need fewer lines.
        const double needed = textBoxMm(text, font, 0, wordWrap, grown.width()).height();
        grown.setBottom(std::min(room.bottom, std::max(grown.bottom(), grown.top() + needed)));
    }
    return grown;
}

} // namespace kurs::reports::engine
