#include "platform/db/AbstractDataSet.h"

#include "platform/db/AbstractDataSetPrivate.h"
#include "platform/db/Statement.h"

// The row cache: rows fetched from the backend, stored rows of memory
// tables, and rows read again.

namespace platform::db {

using detail::StoreColumn;
using detail::tell;

bool AbstractDataSet::doFetch(int)
{
    return false;
}

bool AbstractDataSet::canFetchMore() const
{
    return isActive() && !d->fetchDone;
}

int AbstractDataSet::fetchMore(int count)
{
    if (!isActive() || d->fetchDone)
        return 0;
    const int before = int(d->rows().size());
    const int displayBefore = displayRowCount();
    bool more = false;
    try {
        more = doFetch(count);
    } catch (...) {
        d->fetchDone = true;
        throw;
    }
    if (!more)
        d->fetchDone = true;
    const int added = int(d->rows().size()) - before;
    if (d->cur < 0 && added > 0 && !d->inserting) {
        d->cur = 0;
        d->eof = false;
    }
    if (added > 0 && !d->opening) {
        tell(d->sources, d->disableCount,
             [displayBefore, added](DataSource* s) { emit s->rowsFetched(displayBefore, added); });
    }
    return added;
}

bool AbstractDataSet::fetchFinished() const
{
    return d->fetchDone;
}

void AbstractDataSet::appendFetchedRow(const QVariantList& values)
{
    Private& p = *d;
    for (const Field* f : std::as_const(p.fields)) {
        StoreColumn& c = p.cols[size_t(f->m_col)];
        if (f->m_source >= 0)
            c.append(values.at(f->m_source));
        else
            c.appendNull();
    }
    addStoredRow();
}

void AbstractDataSet::appendFetchedRow(const Statement& row)
{
    Private& p = *d;
    if (p.fetchPlan.size() != size_t(p.fields.size())) {
        // The statement is the data set's own, prepared already: asking it
        // for its columns changes nothing.
        Statement& st = const_cast<Statement&>(row);
        p.fetchPlan.resize(size_t(p.fields.size()));
        for (const Field* f : std::as_const(p.fields))
            p.fetchPlan[size_t(f->m_col)] = detail::planCell(st, f->m_source, f->m_type);
        p.fetchUtf8 = st.textIsUtf8();
    }
    const char* msg = row.rowMessage();
    const size_t n = p.fetchPlan.size();
    for (size_t i = 0; i < n; ++i)
        detail::appendCell(p.cols[i], p.fetchPlan[i], msg, row, p.fetchUtf8);
    addStoredRow();
}

void AbstractDataSet::appendStoredRow(const QVariantList& valuesByField)
{
    Private& p = *d;
    const size_t r = size_t(p.storeRows);
    for (const Field* f : std::as_const(p.fields)) {
        StoreColumn& c = p.cols[size_t(f->m_col)];
        c.appendNull();
        if (!f->isCalculated())
            c.set(r, convertToFieldType(f->m_type, valuesByField.value(f->m_index), f->m_size));
    }
    addStoredRow();
}

void AbstractDataSet::addStoredRow()
{
    Private& p = *d;
    const int r = p.storeRows++;
    if (p.hasCalc)
        p.calcValid.push_back(0);
    p.all.push_back(r);
    if (p.filtering() && passesFilter(r))
        p.view.push_back(r);
}

int AbstractDataSet::storedRowCount() const
{
    return int(d->all.size());
}

QVariantList AbstractDataSet::storedRow(int index) const
{
    QVariantList out;
    const int r = d->all[size_t(index)];
    for (const Field* f : std::as_const(d->fields))
        out.append(f->isCalculated() ? QVariant() : d->cols[size_t(f->m_col)].get(size_t(r)));
    return out;
}

void AbstractDataSet::clearRows()
{
    for (StoreColumn& c : d->cols)
        c.clear();
    d->storeRows = 0;
    d->calcValid.clear();
    d->all.clear();
    d->view.clear();
    d->cur = -1;
    d->bof = d->eof = true;
    d->inserting = false;
    d->fetchDone = false; // the reload that follows reads from the start
    d->generation++;
}

bool AbstractDataSet::ensureRow(int index)
{
    while (int(d->rows().size()) <= index && !d->fetchDone)
        fetchMore(-1);
    return int(d->rows().size()) > index;
}

void AbstractDataSet::fetchAllRows()
{
    while (!d->fetchDone)
        fetchMore(-1);
}

void AbstractDataSet::replaceCurrentValues(const QList<QPair<int, QVariant>>& values)
{
    if (d->cur < 0 || d->inserting)
        return;
    const int r = d->rows()[size_t(d->cur)];
    for (const auto& [index, value] : values) {
        const Field* f = fieldAt(index);
        if (f && !f->isCalculated())
            d->cols[size_t(f->m_col)].set(size_t(r), convertToFieldType(f->m_type, value, f->m_size));
    }
    invalidateCurrentCalc();
    const int row = d->cur;
    tell(d->sources, d->disableCount, [row](DataSource* s) {
        emit s->rowChanged(row);
        emit s->recordChanged();
    });
}

} // namespace platform::db
