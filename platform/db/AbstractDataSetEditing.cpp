/*
 * Moves the data set between browsing, inserting, editing and key entry, keeping unsaved values in
 * buffers apart from the stored columns. Insert and edit share buf, old and assigned, which post
 * later writes out and cancel abandons. startInsert and setKey go through checkBrowseMode first,
 * so a pending row is posted or dropped before its buffers are replaced. Every change of state is
 * told to the enabled sources, and the before and after handlers run around it.
 */
#include "platform/db/AbstractDataSet.h"

#include "platform/db/AbstractDataSetPrivate.h"

// The edit states: insert, edit, cancel, set-key, and leaving them.

namespace platform::db {

using detail::requireActive;
using detail::tell;

// A new row exists only in buf; insertPos gives its display place and cur stays put. With five
// rows and cur at 2, insert() places it at 2 and append() at 5; an empty set has cur -1, which
// becomes 0.
void AbstractDataSet::startInsert(bool atEnd)
{
    requireActive(*this);
    checkBrowseMode();
    if (!canModify())
        throw DataSetError(
            DataSetError::Kind::CannotInsert,
            QStringLiteral("Cannot insert into dataset %1: kayıt eklenemez.").arg(objectName()));
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    // The end is known only once every row is fetched; otherwise rows().size() would be a place in
    // the middle of the result.
    if (atEnd)
        fetchAllRows();
    Private& p = *d;
    const int n = int(p.fields.size());
    p.buf = QVector<QVariant>(n);
    p.old = QVector<QVariant>(n);
    p.assigned = QVector<bool>(n, false);
    p.inserting = true;
    p.insertPos = atEnd ? int(p.rows().size()) : qMax(p.cur, 0);
    p.editRow = -1;
    p.state = DataSetState::Insert;
    const int row = p.insertPos;
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowInserted(row);
        emit s->stateChanged(d->state);
        emit s->recordChanged();
    });
    // The sources have already heard rowInserted, so a failing default or handler must take the
    // row back through dropInsertRow before the exception goes on.
    try {
        doNewRecord();
        if (onNewRecord)
            onNewRecord(*this);
        calcBuffer();
    } catch (...) {
        dropInsertRow();
        throw;
    }
    // Defaults set by doNewRecord and onNewRecord do not count as changes, so checkBrowseMode
    // cancels a new row in which nothing was assigned afterwards.
    p.assigned.fill(false);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

// Keeps insertPos in a local because the signal needs it after the reset. The cursor falls back to
// the row it had before, clamped to the last one, or -1 when no rows exist.
void AbstractDataSet::dropInsertRow()
{
    Private& p = *d;
    const int row = p.insertPos;
    p.inserting = false;
    p.insertPos = -1;
    p.state = DataSetState::Browse;
    if (p.cur >= int(p.rows().size()))
        p.cur = int(p.rows().size()) - 1;
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowRemoved(row);
        emit s->stateChanged(d->state);
        emit s->recordChanged();
    });
}

void AbstractDataSet::append()
{
    startInsert(true);
}

void AbstractDataSet::insert()
{
    startInsert(false);
}

void AbstractDataSet::edit()
{
    requireActive(*this);
    if (isEditing())
        return;
    if (d->state == DataSetState::SetKey)
        cancel();
    if (isEmpty()) {
        insert();
        return;
    }
    if (!canModify())
        throw DataSetError(DataSetError::Kind::CannotModify,
                           QStringLiteral("Cannot update %1: kayıt düzenlenemez.").arg(objectName()));
    if (beforeEdit)
        beforeEdit(*this);
    Private& p = *d;
    const int r = p.rows()[size_t(p.cur)];
    // Calculated values are brought up to date first, because the loop below copies them from the
    // columns like other fields.
    ensureCalc(r);
    const int n = int(p.fields.size());
    p.old = QVector<QVariant>(n);
    for (const Field* f : std::as_const(p.fields))
        p.old[f->m_index] = p.cols[size_t(f->m_col)].get(size_t(r));
    // Starting equal to old lets post find the changed fields by comparing the two buffers.
    p.buf = p.old;
    p.assigned = QVector<bool>(n, false);
    // This is a store row number, not a position in rows(), so it stays right whatever order the
    // list has.
    p.editRow = r;
    p.state = DataSetState::Edit;
    tell(p.sources, p.disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
    if (afterEdit)
        afterEdit(*this);
}

void AbstractDataSet::cancel()
{
    if (!isActive())
        return;
    Private& p = *d;
    // Leaving key entry runs neither beforeCancel nor afterCancel, since no record is being given
    // up.
    if (p.state == DataSetState::SetKey) {
        p.state = DataSetState::Browse;
        tell(p.sources, p.disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
        return;
    }
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    if (p.inserting) {
        dropInsertRow();
    } else {
        // The columns were not touched during the edit, so leaving the state is enough; rowChanged
        // makes the sources read the stored values again.
        p.state = DataSetState::Browse;
        p.editRow = -1;
        const int row = p.cur;
        tell(p.sources, p.disableCount, [this, row](DataSource* s) {
            emit s->rowChanged(row);
            emit s->stateChanged(d->state);
            emit s->recordChanged();
        });
    }
    if (afterCancel)
        afterCancel(*this);
}

void AbstractDataSet::checkBrowseMode()
{
    requireActive(*this);
    if (d->state == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (!isEditing())
        return;
    {
        // Sources hand over pending input before isModified is asked, or a value still in a
        // control would be lost by cancel. The copied list of guarded pointers allows a handler to
        // remove or destroy a source. Unlike tell, this ignores disableCount.
        const QList<QPointer<DataSource>> copy = d->sources;
        for (const QPointer<DataSource>& s : copy)
            if (s && s->isEnabled())
                emit s->updateData();
    }
    if (isModified())
        post();
    else
        cancel();
}

// Goes by the assigned flags and not by comparing values, so setPostValue with an unchanged value
// still counts as a modification.
bool AbstractDataSet::isModified() const
{
    if (!isEditing())
        return false;
    return d->assigned.contains(true);
}

void AbstractDataSet::setKey()
{
    requireActive(*this);
    checkBrowseMode();
    const int n = int(d->fields.size());
    d->keyBuf = QVector<QVariant>(n);
    d->keyAssigned = QVector<bool>(n, false);
    d->state = DataSetState::SetKey;
    tell(d->sources, d->disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
}

// Searches by the fields assigned in key entry: A=1 and B=2 become the names "A;B" with a list of
// two values, while a single field passes its plain value. With nothing assigned it returns false,
// but key entry has ended all the same.
bool AbstractDataSet::gotoKey()
{
    requireActive(*this);
    if (d->state != DataSetState::SetKey)
        return false;
    QStringList names;
    QVariantList values;
    for (const Field* f : std::as_const(d->fields)) {
        if (d->keyAssigned[f->m_index]) {
            names.append(f->fieldName());
            values.append(d->keyBuf[f->m_index]);
        }
    }
    // The key values are already collected, and the set must be back in Browse before locate runs.
    cancel();
    if (names.isEmpty())
        return false;
    return locate(names.join(QLatin1Char(';')), names.size() == 1 ? values.first() : QVariant(values));
}

void AbstractDataSet::doNewRecord() {}

} // namespace platform::db
