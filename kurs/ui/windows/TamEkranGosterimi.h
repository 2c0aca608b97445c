#pragma once
// The full-screen viewers: a picture in a modal viewer of its size, a data
// grid alone and read only.
#include <QString>

class QPixmap;
class QWidget;

namespace kurs::ui {

// A modal viewer sized to the picture (at least 300 x 300, at most the work area).
void ShowPicture(const QPixmap& picture, const QString& caption);
// The data grid full screen and read only, in a borderless modal view that Esc
// closes: a new grid of the same class with the source's data source, a copy
// of its columns, its cell-colour and title-click events, and title buttons.
// Anything that is not a data grid is ignored.
void TamEkranGrid(QWidget* grid);

} // namespace kurs::ui
