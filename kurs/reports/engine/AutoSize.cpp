#include "kurs/reports/engine/AutoSize.h"

#include <algorithm>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QStringList>

#include "kurs/reports/design/ClassCatalogue.h"
#include "kurs/reports/engine/RotatedText.h"

namespace kurs::reports::engine {
namespace {

// Metrics are taken at 1200 dots per inch, as fine as a printer's.
constexpr double kMeasureDpi = 1200;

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

} // namespace

bool autoSizes(const Component& item)
{
    return findProperty(item.componentClass(), "AutoSize") && item.boolean("AutoSize");
}

QSizeF textBoxMm(const QString& text, const DisplayFont& font, int escapement, bool wordWrap, double wrapWidthMm)
{
    const QFontMetricsF metrics(measureFont(font), const_cast<QImage*>(&measureDevice()));
    const double mmPerDot = 25.4 / kMeasureDpi;
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int turn = normalEscapement(escapement);
    QSizeF box;
    if (wordWrap && turn == 0 && wrapWidthMm > 0) {
        const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, wrapWidthMm / mmPerDot, 1e9),
                                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        box = QSizeF(wrapWidthMm, wrapped.height() * mmPerDot);
    } else {
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        box = QSizeF(widest * mmPerDot, metrics.lineSpacing() * lines.size() * mmPerDot);
    }
    return turn == 900 || turn == 2700 ? box.transposed() : box;
}

QRectF grownToText(const QRectF& rect, const QSizeF& textBox)
{
    return QRectF(rect.topLeft(), rect.size().expandedTo(textBox));
}

} // namespace kurs::reports::engine
