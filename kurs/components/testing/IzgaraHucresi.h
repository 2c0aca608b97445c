#pragma once
// Clicks and double-clicks a grid cell the way a person does, by its row and
// the field of its column: the cell is scrolled into view first.
#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "kurs/components/grid/VNRXDBGrid.h"

namespace kurs::components::testing {

// The form opened on the screen at a desk's size, active, its grids laid out.
inline void FormuEkrandaAc(QWidget* form)
{
    form->resize(1100, 700);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();
}

// The centre of the cell in the grid's viewport; an empty point when the field
// has no visible column there.
inline QPoint IzgaraHucresininOrtasi(TVNRXDBGrid* grid, int satir, const QString& alan)
{
    const int sutun = grid->viewColumnOf(grid->Columns().IndexOf(grid->Columns().ColumnByField(alan)));
    if (sutun < 0)
        return {};
    const QModelIndex hucre = grid->model()->index(satir, sutun);
    static_cast<QAbstractItemView*>(grid)->scrollTo(hucre);
    QApplication::processEvents();
    return grid->visualRect(hucre).center();
}

// A click that makes the cell current, then a double click on it.
inline bool IzgaraHucresineCiftTikla(TVNRXDBGrid* grid, int satir, const QString& alan)
{
    const QPoint yer = IzgaraHucresininOrtasi(grid, satir, alan);
    if (yer.isNull())
        return false;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, yer);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, yer);
    return true;
}

} // namespace kurs::components::testing
