/*
 * Carries a buffered row to the backend and then into the cache, and removes rows from both. In
 * post and deleteRecord the backend step, doPost or doDelete, comes before any change to the
 * columns or row lists, so an exception there leaves the cache as it was. Those steps can use
 * postValue, postOldValue and postChanged to compare buf with old. Afterwards the cursor and state
 * are settled before sources and handlers are told.
 */
#include "platform/db/AbstractDataSet.h"

#include <algorithm>

#include "platform/db/AbstractDataSetPrivate.h"
#include "platform/db/DataSetValueOrder.h"

// Writing a row: post with its steps, delete, and the values the backend
// writes.

namespace platform::db {

using detail::requireActive;
using detail::sameValue;
using detail::StoreColumn;
using detail::tell;

void AbstractDataSet::post()
{
    requireActive(*this);
    if (d->state == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (!isEditing())
        return;
    Private& p = *d;
    {
        // When post is reached through checkBrowseMode this is the second updateData in a row, so
        // handlers must tolerate the repetition.
        const QList<QPointer<DataSource>> copy = p.sources;
        for (const QPointer<DataSource>& s : copy)
            if (s && s->isEnabled())
                emit s->updateData();
    }
    const bool inserting = p.inserting;
    // Runs ahead of the required check, so values it supplies through setPostValue still satisfy
    // that check.
    doPrePost(inserting);
    if (beforePost)
        beforePost(*this);
    // Calculated and AutoInc fields may be null here. A missing value throws before doPost,
    // leaving the row in its edit state with the buffer intact.
    for (const Field* f : std::as_const(p.fields)) {
        if (f->isCalculated() || !f->isRequired() || f->m_type == FieldType::AutoInc)
            continue;
        if (p.buf[f->m_index].isNull())
            throw DataSetError(DataSetError::Kind::FieldRequired,
                               QStringLiteral("'%1' alanına değer girilmelidir.").arg(f->displayLabel()));
    }
    // The cache is filled from buf only after this, so values that doPost puts there with
    // setPostValue reach the stored row too.
    doPost(inserting);
    if (afterWrite)
        afterWrite(*this);
    int row;
    if (inserting) {
        // Each column holds storeRows entries, so the appended one gets exactly this index; all
        // columns must grow together.
        const size_t r = size_t(p.storeRows);
        for (const Field* f : std::as_const(p.fields)) {
            StoreColumn& c = p.cols[size_t(f->m_col)];
            c.appendNull();
            c.set(r, p.buf[f->m_index]);
        }
        p.storeRows++;
        // calcValid has one entry per store row and must grow with storeRows. The calculated
        // values were just copied from buf, so they count as valid.
        if (p.hasCalc)
            p.calcValid.push_back(1);
        // Place the row in the table order before the row it was inserted at.
        auto& rows = p.rows();
        const int pos = qMin(p.insertPos, int(rows.size()));
        if (p.filtering()) {
            // The place in view has to be translated to one in all. With all 1, 4, 6, 9, view 4, 9
            // and insertPos 1, new row 10 goes before 9 in both: all becomes 1, 4, 6, 10, 9. At
            // the end of view it goes to the end of all.
            const int before = pos < int(rows.size()) ? rows[size_t(pos)] : -1;
            auto it = before < 0 ? p.all.end() : std::find(p.all.begin(), p.all.end(), before);
            p.all.insert(it, int(r));
        }
        rows.insert(rows.begin() + pos, int(r));
        p.cur = pos;
        p.inserting = false;
        p.insertPos = -1;
        row = pos;
    } else {
        const size_t r = size_t(p.editRow);
        for (const Field* f : std::as_const(p.fields)) {
            // Only fields that differ from old are written back; calculated ones are copied
            // regardless.
            if (f->isCalculated() || !sameValue(p.buf[f->m_index], p.old[f->m_index]))
                p.cols[size_t(f->m_col)].set(r, p.buf[f->m_index]);
        }
        if (p.hasCalc)
            p.calcValid[r] = 1;
        row = p.cur;
    }
    p.state = DataSetState::Browse;
    p.editRow = -1;
    p.bof = p.eof = false;
    // A new row is reported as rowChanged because startInsert already sent rowInserted; a second
    // one would make sources count it twice.
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowChanged(row);
        emit s->stateChanged(d->state);
    });
    if (afterPost)
        afterPost(*this);
}

void AbstractDataSet::deleteRecord()
{
    requireActive(*this);
    Private& p = *d;
    // A row still being inserted is not in the store, so deleting it is just a cancel and doDelete
    // is not called.
    if (p.state == DataSetState::Insert || p.state == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DataSetError(DataSetError::Kind::EmptyDataSet,
                           QStringLiteral("Boş veri kümesinde bu işlem yapılamaz."));
    if (!canModify())
        throw DataSetError(
            DataSetError::Kind::CannotDelete,
            QStringLiteral("Cannot delete from dataset %1: kayıt silinemez.").arg(objectName()));
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    const int r = p.rows()[size_t(p.cur)];
    // From Browse the buffers are loaded here so that doDelete can read the row through
    // postOldValue; during an edit they already hold it.
    if (p.state != DataSetState::Edit) {
        const int n = int(p.fields.size());
        p.old = QVector<QVariant>(n);
        for (const Field* f : std::as_const(p.fields))
            p.old[f->m_index] = f->isCalculated() ? QVariant() : p.cols[size_t(f->m_col)].get(size_t(r));
        p.buf = p.old;
        p.assigned = QVector<bool>(n, false);
    }
    doDelete();
    const int row = p.cur;
    // view is erased by position and all by store row number, as positions differ between them.
    // The column entries stay, so the numbers of the other rows remain valid.
    if (p.filtering())
        p.view.erase(p.view.begin() + row);
    p.all.erase(std::find(p.all.begin(), p.all.end(), r));
    p.state = DataSetState::Browse;
    p.editRow = -1;
    const int n = int(p.rows().size());
    if (n == 0 && !p.fetchDone)
        ensureRow(0);
    const int count = int(p.rows().size());
    // The cursor keeps its position and thus lands on the following row. Deleting position 2 of
    // five leaves it at 2; deleting position 4 moves it to 3 and sets eof if everything is
    // fetched.
    p.cur = count == 0 ? -1 : qMin(row, count - 1);
    p.bof = count == 0;
    p.eof = count == 0 || (row >= count && p.fetchDone);
    invalidateCurrentCalc();
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowRemoved(row);
        emit s->stateChanged(d->state);
        emit s->recordChanged();
    });
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::doPrePost(bool) {}

// An index outside the buffer gives an invalid QVariant, as it does in postOldValue.
QVariant AbstractDataSet::postValue(int fieldIndex) const
{
    return d->buf.value(fieldIndex);
}

QVariant AbstractDataSet::postOldValue(int fieldIndex) const
{
    return d->old.value(fieldIndex);
}

// Compares values and ignores the assigned flags, so a field set to its old value is not a change.
bool AbstractDataSet::postChanged(int fieldIndex) const
{
    return !sameValue(d->buf.value(fieldIndex), d->old.value(fieldIndex));
}

// Converts before storing, so a failed conversion leaves the buffer and flag untouched. The index
// must lie within the buffers.
void AbstractDataSet::setPostValue(int fieldIndex, const QVariant& value)
{
    const Field* f = fieldAt(fieldIndex);
    d->buf[fieldIndex] = f ? convertToFieldType(f->m_type, value, f->m_size) : value;
    d->assigned[fieldIndex] = true;
}

} // namespace platform::db
