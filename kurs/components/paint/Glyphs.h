#pragma once
// The library's own small pictures, drawn in code: the folder of the edit
// button and the ten navigator glyphs.
#include <QPixmap>

namespace kurs::components {

enum class NavGlyph { First, Prior, Next, Last, Insert, Delete, Edit, Post, Cancel, Refresh };

// An opening folder, 16 x 16, on a transparent background.
QPixmap openFolderGlyph();
// The navigator button pictures, 16 x 16, on a transparent background.
QPixmap navigatorGlyph(NavGlyph glyph);

} // namespace kurs::components
