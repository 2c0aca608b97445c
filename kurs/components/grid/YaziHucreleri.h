#pragma once
// The editors of the grid cells whose text is read whole as the cell is left:
// times, numbers, and dates where no date editor stands over the grid's
// cells. One reader per kind (saatOku, sayiOku, tarihOku) reads them, as in
// every box.
#include <functional>

#include <QModelIndex>

class QAbstractItemModel;
class QWidget;

namespace platform::db {
class AbstractDataSet;
class Field;
} // namespace platform::db

namespace kurs::components {

// The editor of such a cell, or null for a field of another kind. The first
// key typed puts the data set's row into edit (so the save stands ready).
QWidget* yaziHucresiAc(QWidget* parent, const platform::db::Field& field,
                       std::function<platform::db::AbstractDataSet*()> veriKumesi);

// Shows the cell's value in such an editor; false for another editor.
bool yaziHucresineKoy(QWidget* editor, const QModelIndex& index);

// Writes such an editor's value into the cell when its text reads whole; a
// text that does not is told on the editor and nothing is written. False for
// another editor.
bool yaziHucresindenYaz(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index);

// Whether such an editor, or the grid's own date editor, holds a text that
// does not read whole.
bool yaziHucresiOkunamaz(const QWidget* editor);
// As yaziHucresiOkunamaz, and tells why on the editor (once per text).
bool yaziHucresiOkunamazsaSoyle(QWidget* editor);
// Tells again why the editor's text is refused, once the mouse button that
// tried to leave it is up: the press and the focus coming back hide a balloon.
void reddiSonraSoyle(QWidget* editor);

} // namespace kurs::components
