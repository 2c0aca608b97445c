#pragma once
// Whether a one-line text fits a width, told without laying it out once more
// where that is certain: the rows of a report hold mostly short values, and
// the layout has already measured the ones that might not fit.
#include <QFontMetricsF>
#include <QRawFont>
#include <QString>

namespace kurs::reports::engine {

// The layout measures texts at 1200 dots per inch, as fine as a printer's.
inline constexpr double kMeasureDpi = 1200;

// No letter of a font is wider than its widest, so a text of few letters
// fits. A letter the font lacks is drawn from another font, which may be
// wider: a text holding one is never known to fit this way. `primary` is the
// font itself, without the fonts that stand in for it.
bool surelyNarrower(const QString& text, const QFontMetricsF& metrics, const QRawFont& primary, double width);

// What the layout's measurement of a text (its advance in millimetres, at
// kMeasureDpi) tells of the same text drawn at `dotsPerMm` with the font at
// `pointSize`: fonts are laid out at whole pixel sizes and each advance is
// rounded, so the drawn width is the measured one scaled only within those
// roundings; a text that close to `widthDots` is left undecided.
enum class MeasuredFit { Fits, Overflows, Undecided };
MeasuredFit measuredFit(double measuredMm, qsizetype letters, double pointSize, double dotsPerMm, double widthDots);

} // namespace kurs::reports::engine
