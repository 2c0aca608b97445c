#pragma once
// The grid's painters, private to the grid: the cell delegate, the column
// titles and the row indicator at the left.
class QHeaderView;
class QStyledItemDelegate;
class QWidget;

namespace kurs::components {

class TVNRXDBGrid;

// Cells in the columns' colours and fonts and the form's cell event; also
// makes the in-cell text editor (a drop-down for a column with a pick list).
QStyledItemDelegate* newGridCellDelegate(TVNRXDBGrid* grid);
// Titles from the grid's columns.
QHeaderView* newGridTitleHeader(TVNRXDBGrid* grid, QWidget* parent);
// The narrow row indicator that marks the data set's current row.
QHeaderView* newGridIndicatorHeader(QWidget* parent);

} // namespace kurs::components
