#pragma once
// Where a design's page, bands and items stand on the stage, in stage pixels:
// the page at the stage's margin, its bands stacked from the top margin in
// print order, each item at its place in its band. A text page counts in
// characters, drawn kCharWidth x kCharHeight pixels each. The design is only
// read: showing a design never changes what it stores.
#include <QRect>
#include <QSize>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

// Room around the page on the stage, each way.
inline constexpr int kSahneKenari = 20;
inline constexpr int kKarakterGenisligi = 8;
inline constexpr int kKarakterYuksekligi = 16;

// The page's size in stage pixels.
QSize sayfaBoyutu(const Component& sayfa);
// The page's rectangle on the stage.
QRect sayfaYeri(const Component& sayfa);
// The stage's size: the page plus kSahneKenari each way.
QSize sahneBoyutu(const Component& sayfa);

// Each child band's rectangle inside the page (page coordinates), indexed as
// the page's children; bands in print order (page header, title, column
// header, detail, sub-details, summary, page footer), other children empty.
std::vector<QRect> bantYerleri(const Component& sayfa);

// An item's rectangle inside its band, in pixels (text items: characters
// times the character size); and the stored place of a rectangle in pixels.
QRect ogeYeri(const Component& oge, bool metin);
// Sets the item's place from a rectangle in pixels (text: rounded to whole
// characters, at least one). Graphic items also keep their size in tenths of
// a millimetre, which the engine prints from.
void ogeYeriniAyarla(Component& oge, const QRect& yer, bool metin);
// "Otomatik Boyut": a graphic text item with the switch on takes the size of
// the text the stage shows, in its font and turned with it (its top left
// stays). False, and nothing changes, for any other item or an empty text.
bool metneUydur(Component& oge);

} // namespace kurs::reports::designer
