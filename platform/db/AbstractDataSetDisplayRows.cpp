#include "platform/db/AbstractDataSet.h"

#include "platform/db/AbstractDataSetPrivate.h"

// Rows as grids see them: the fetched rows plus a row being inserted.

namespace platform::db {

using detail::requireActive;

int AbstractDataSet::displayRowCount() const
{
    return int(d->rows().size()) + (d->inserting ? 1 : 0);
}

int AbstractDataSet::displayCurrentRow() const
{
    if (d->inserting)
        return d->insertPos;
    return d->cur;
}

QVariant AbstractDataSet::displayValue(int row, int fieldIndex)
{
    const Field* f = fieldAt(fieldIndex);
    if (!f || !isActive() || row < 0 || row >= displayRowCount())
        return {};
    Private& p = *d;
    if (p.inserting) {
        if (row == p.insertPos)
            return p.buf.value(fieldIndex);
        if (row > p.insertPos)
            --row;
    } else if (p.state == DataSetState::Edit && row == p.cur) {
        return p.buf.value(fieldIndex);
    }
    const int r = p.rows()[size_t(row)];
    if (f->isCalculated())
        ensureCalc(r);
    return p.cols[size_t(f->m_col)].get(size_t(r));
}

QString AbstractDataSet::displayText(int row, int fieldIndex)
{
    const Field* f = fieldAt(fieldIndex);
    return f ? f->formatValue(displayValue(row, fieldIndex)) : QString();
}

void AbstractDataSet::gotoDisplayRow(int row)
{
    requireActive(*this);
    if (d->inserting) {
        if (row == d->insertPos)
            return;
        const int pos = d->insertPos;
        const int storedBefore = d->storeRows;
        checkBrowseMode();
        // A posted row now stands in the list at its place; a cancelled one is gone.
        if (d->storeRows == storedBefore && row > pos)
            --row;
    }
    moveBy(row - d->cur);
}

} // namespace platform::db
