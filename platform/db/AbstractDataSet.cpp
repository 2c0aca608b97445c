/*
 * Takes a data set from closed to browsing and back, and reloads it in place. open() lets doOpen()
 * bind the fields, gives each field a store column, fetches a first batch and only then tells the
 * sources and runs the after-events. close() empties the same structures but keeps the columns.
 * Both raise the generation, so earlier bookmarks stop being valid. refresh() stays active and
 * looks for the current row again by a key value.
 */
#include "platform/db/AbstractDataSet.h"

#include <algorithm>

#include "platform/db/AbstractDataSetPrivate.h"

// Life cycle of a data set: open, close and refresh.

namespace platform::db {

using detail::requireActive;
using detail::StoreColumn;
using detail::tell;

AbstractDataSet::AbstractDataSet(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

AbstractDataSet::~AbstractDataSet()
{
    // A source that is already gone reads as null here. m_dataSet is cleared before the signal, so
    // its slots no longer find this object; the fields are deleted last.
    for (const QPointer<DataSource>& s : std::as_const(d->sources)) {
        if (s) {
            s->m_dataSet = nullptr;
            emit s->dataSetChanged();
        }
    }
    qDeleteAll(d->fields);
}

void AbstractDataSet::open()
{
    if (isActive())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    d->fetchDone = false;
    d->generation++;
    d->hasFilterHandler = bool(onFilterRecord);
    try {
        doOpen();
        // The columns of the last open are used again when the fields fit them.
        bool reuse = d->cols.size() == size_t(d->fields.size());
        // An equal count is not enough: columns String, Memo do not fit fields Memo, String. The
        // check comes after doOpen(), which may change the field list.
        for (int i = 0; reuse && i < d->fields.size(); ++i)
            reuse = d->cols[size_t(i)].type == d->fields[i]->m_type;
        if (!reuse) {
            // The columns were built with the pool's address, so they go before it is reset.
            d->cols.clear();
            d->pool.reset();
            d->cols.reserve(size_t(d->fields.size()));
        }
        d->hasCalc = false;
        for (int i = 0; i < d->fields.size(); ++i) {
            Field* f = d->fields[i];
            f->m_index = i;
            f->m_col = i;
            if (reuse)
                d->cols[size_t(i)].clear();
            else
                d->cols.emplace_back(f->m_type, &d->pool);
            d->hasCalc = d->hasCalc || f->isCalculated();
        }
        d->storeRows = 0;
        d->fetchPlan.clear();
        d->calcValid.clear();
        d->all.clear();
        d->view.clear();
        d->cur = -1;
        d->inserting = false;
        // Set before the first fetch, so that isActive() is already true for code running during
        // it.
        d->state = DataSetState::Browse;
        d->opening = true;
        fetchMore(0);
        d->opening = false;
    } catch (...) {
        // A failed open is undone by hand instead of through close(), so no close events run. An
        // exception from doClose() is swallowed to let the first one reach the caller.
        d->opening = false;
        d->state = DataSetState::Inactive;
        d->cols.clear();
        d->pool.reset();
        d->all.clear();
        d->view.clear();
        d->cur = -1;
        try {
            doClose();
        } catch (...) {
        }
        throw;
    }
    d->cur = d->rows().empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows().empty();
    tell(d->sources, d->disableCount, [this](DataSource* s) {
        emit s->stateChanged(d->state);
        emit s->dataChanged();
    });
    if (afterOpen)
        afterOpen(*this);
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    // Set before doClose(), so a nested close() returns at once.
    d->state = DataSetState::Inactive;
    d->inserting = false;
    d->ctxRow = -1;
    try {
        doClose();
    } catch (...) {
        // The cursor may already be gone with its transaction; the rows go anyway.
    }
    for (StoreColumn& c : d->cols)
        c.clear(); // the room stays for the next open
    d->storeRows = 0;
    d->calcValid.clear();
    d->all.clear();
    d->view.clear();
    d->cur = -1;
    // Both ends are reported, so a loop that runs until eof() stops at once on a closed data set.
    d->bof = d->eof = true;
    d->fetchDone = true;
    d->generation++;
    tell(d->sources, d->disableCount, [this](DataSource* s) {
        emit s->stateChanged(d->state);
        emit s->dataChanged();
    });
    if (afterClose)
        afterClose(*this);
}

bool AbstractDataSet::isActive() const
{
    return d->state != DataSetState::Inactive;
}

void AbstractDataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

DataSetState AbstractDataSet::state() const
{
    return d->state;
}

bool AbstractDataSet::isEditing() const
{
    return d->state == DataSetState::Edit || d->state == DataSetState::Insert;
}

void AbstractDataSet::doClose() {}

void AbstractDataSet::refresh()
{
    requireActive(*this);
    // Must precede reading the key, since posting the row can change it.
    checkBrowseMode();
    if (beforeRefresh)
        beforeRefresh(*this);
    // The row is found again by the key the backend names, else by the first field.
    QVariant keyValue;
    Field* keyField = refreshKeyField();
    if (keyField && d->cur >= 0)
        keyValue = keyField->value();
    d->opening = true;
    try {
        doRefresh();
    } catch (...) {
        d->opening = false;
        throw;
    }
    d->opening = false;
    // doRefresh() may leave the data set closed; then neither the sources nor afterRefresh are
    // called from here.
    if (!isActive())
        return;
    int found = -1;
    // A null key is not searched for: matchRow() treats null as equal to null and would pick the
    // first row without a key.
    if (keyField && !keyValue.isNull() && fieldAt(keyField->index()) == keyField)
        found = findRow(keyField->fieldName(), keyValue, {});
    if (found < 0) {
        ensureRow(0);
        found = d->rows().empty() ? -1 : 0;
    }
    d->cur = found;
    // Position 0 sets bof, position 4 sets neither flag, and -1 (no rows) sets both.
    d->bof = found <= 0;
    d->eof = d->rows().empty();
    std::fill(d->calcValid.begin(), d->calcValid.end(), quint8(0));
    tell(d->sources, d->disableCount, [](DataSource* s) {
        emit s->dataChanged();
        emit s->recordChanged();
    });
    if (afterRefresh)
        afterRefresh(*this);
}

Field* AbstractDataSet::refreshKeyField() const
{
    return d->fields.isEmpty() ? nullptr : d->fields.first();
}

void AbstractDataSet::refreshRecord() {}

void AbstractDataSet::doRefresh() {}

} // namespace platform::db
