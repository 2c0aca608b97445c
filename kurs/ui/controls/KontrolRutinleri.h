#pragma once
// Small routines on a form's controls: the page of a control comes forward,
// Enter moves on as Tab would, the menu tree of the main menu, a tool
// button's drop-down.
#include <QList>

class QLayout;
class QMenuBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace kurs::ui {

// Brings forward the tab page that holds the control and focuses the control.
void KontrolSayfasiniGoster(QWidget* kontrol);
// Moves the focus on, as Tab would (Enter in the cards' edits).
void TabGonder(QWidget* form);
// One root node per visible top-level menu item whose "Tag" property is 2;
// the node carries its image index 9 in Qt::UserRole and its selected-image
// index 10 in Qt::UserRole + 1.
void MenuAgaciDoldur(QMenuBar* menu, QTreeWidget* agac);
void ToolButtonAc(QToolButton* dugme);
// The small dialogs' layout: the title band across the top, the body with a
// margin, the buttons at its bottom right.
void BaslikliDuzenKur(QWidget* form, QWidget* baslik, QLayout* govde, const QList<QWidget*>& dugmeler);

} // namespace kurs::ui
