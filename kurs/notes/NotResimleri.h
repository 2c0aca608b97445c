#pragma once
// The pictures of the note window, drawn here so the program ships no image files.
#include <QPixmap>
#include <QRegion>
#include <QSize>

namespace kurs::notes {

// The bell: the quiet one, and the lit one that blinks over it.
QPixmap zilResmi(bool yanan);
// The pencil of the edit image.
QPixmap kalemResmi();
// The note's paper and the window's shape (the folded corner left out).
QPixmap notKagidi(QSize boy);
QRegion notSekli(QSize boy);

} // namespace kurs::notes
