// The grid's side of its layout file: the columns as a layout state and back.
#include "kurs/components/grid/VNRXDBGrid.h"

namespace kurs::components {

GridLayoutState TVNRXDBGrid::layoutState() const
{
    GridLayoutState s;
    for (int i = 0; i < m_columns.Count(); ++i)
        s.columns.append(m_columns[i]->state());
    s.fixedCols = m_fixedCols;
    return s;
}

void TVNRXDBGrid::applyLayoutState(const GridLayoutState& state)
{
    m_columns.BeginUpdate();
    m_columns.m_default = false;
    // Each layout column goes back to the grid column of its field (the first
    // one not yet taken); an old layout's records take the rest in order.
    QList<TVNRXDBGridColumn*> pool = m_columns.m_items;
    QList<TVNRXDBGridColumn*> order(state.columns.size(), nullptr);
    for (int i = 0; i < state.columns.size(); ++i) {
        for (int k = 0; k < pool.size(); ++k) {
            if (pool[k]->FieldName() == state.columns[i].fieldName) {
                order[i] = pool.takeAt(k);
                break;
            }
        }
    }
    for (int i = 0; i < state.columns.size(); ++i)
        if (!order[i] && !pool.isEmpty())
            order[i] = pool.takeFirst();
    QList<TVNRXDBGridColumn*> items;
    for (int i = 0; i < state.columns.size(); ++i) {
        if (!order[i])
            continue;
        order[i]->assignState(state.columns[i]);
        items.append(order[i]);
    }
    items.append(pool);
    m_columns.m_items = items;
    m_columns.changed(true);
    m_columns.EndUpdate();
    setFixedCols(state.fixedCols);
}

void TVNRXDBGrid::SaveGridLayout(const QString& path)
{
    saveGridLayout(path, layoutState());
}

void TVNRXDBGrid::LoadGridLayout(const QString& path)
{
    GridLayoutState state = layoutState();
    if (loadGridLayout(path, state))
        applyLayoutState(state);
}

} // namespace kurs::components
