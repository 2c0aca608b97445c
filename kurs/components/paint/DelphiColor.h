#pragma once
// Colours as the layout files store them: the 32-bit colour value of the
// original platform ($00BBGGRR, or a system colour with the high byte $FF)
// and its text form, a constant name such as "clWindow" or "$" and eight hex
// digits.
#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

namespace kurs::components {

using TColor = qint32;

namespace colors {
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clNavy = 0x800000;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clSystemColor = qint32(0xFF000000);
constexpr TColor clWindow = clSystemColor | 5;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clHighlight = clSystemColor | 13;
constexpr TColor clHighlightText = clSystemColor | 14;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
} // namespace colors

// "clWindow" for a named colour, else "$" and eight upper-case hex digits.
QString colorToString(TColor color);
// A colour name, "$hex" or a decimal number; nothing for other text.
std::optional<TColor> stringToColor(const QString& text);
// The colour on screen: system colours through the palette.
QColor toQColor(TColor color, const QPalette& palette);
// The stored value of a plain colour ($00BBGGRR).
TColor fromQColor(const QColor& color);

} // namespace kurs::components
