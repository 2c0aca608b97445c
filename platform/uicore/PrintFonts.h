#pragma once
// The fonts a report design names are Windows families (Arial, Times New
// Roman, Courier New, Tahoma...). Left to fontconfig, they resolve to
// whatever the machine prefers (DejaVu Sans on one, Nimbus Sans on the
// next), with other widths, so a text that fits its box on one machine is
// cut on another. Every painter of a design takes its font from here: a
// family with a metric twin draws with the twin (same advance widths), any
// other Windows family and any family this machine does not have with a
// fixed, named family. A design then prints the same on every machine.
#include <QFont>
#include <QString>

namespace platform::ui {

// The families every design draws with when it names a Windows font;
// installed with the program (fonts-liberation2, and fonts-liberation for
// the narrow one, the twin of Arial Narrow).
inline constexpr const char* kPrintSans = "Liberation Sans";
inline constexpr const char* kPrintSansNarrow = "Liberation Sans Narrow";
inline constexpr const char* kPrintSerif = "Liberation Serif";
inline constexpr const char* kPrintMono = "Liberation Mono";

// The family a design's font name is drawn with.
QString printFamily(const QString& designFamily);

// A font of that family (size and style left as QFont's defaults), drawn
// without hinting so that it stands at the same height at every resolution.
QFont printFont(const QString& designFamily);

// The font a font dialog opens on for a design font: the family really
// drawn, so the dialog marks it.
QFont fontForDialog(const QFont& designFont);

// The family to store after a font dialog: the design's own name when the
// person kept the family the dialog opened on, so "Arial" stays "Arial".
QString familyFromDialog(const QString& chosenFamily, const QString& designFamily);

} // namespace platform::ui
