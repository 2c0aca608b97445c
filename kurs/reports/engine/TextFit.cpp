#include "kurs/reports/engine/TextFit.h"

#include <QStringView>

namespace kurs::reports::engine {

bool surelyNarrower(const QString& text, const QFontMetricsF& metrics, const QRawFont& primary, double width)
{
    if (double(text.size()) * metrics.maxWidth() > width)
        return false;
    // QFontMetricsF::inFont also answers for the fonts standing in.
    for (const char32_t letter : QStringView(text).toUcs4())
        if (!primary.supportsCharacter(letter))
            return false;
    return true;
}

MeasuredFit measuredFit(double measuredMm, qsizetype letters, double pointSize, double dotsPerMm, double widthDots)
{
    const double drawnPixels = pointSize / 72 * 25.4 * dotsPerMm;
    const double measuredPixels = pointSize / 72 * kMeasureDpi;
    if (drawnPixels <= 1 || measuredPixels <= 1)
        return MeasuredFit::Undecided;
    const double scaled = measuredMm * dotsPerMm;
    // A pixel of each font's size, and a quarter dot for each letter and the
    // kerning beside it: about three times the largest difference seen over
    // the print families from 4 to 72 points and from 50 to 2400 dpi.
    const double slack = scaled * (1 / drawnPixels + 1 / measuredPixels) + double(letters + 1) / 4;
    if (scaled + slack <= widthDots)
        return MeasuredFit::Fits;
    if (scaled - slack > widthDots)
        return MeasuredFit::Overflows;
    return MeasuredFit::Undecided;
}

} // namespace kurs::reports::engine
