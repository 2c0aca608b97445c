#include "platform/db/AbstractDataSet.h"

#include <algorithm>

#include "platform/db/AbstractDataSetPrivate.h"
#include "platform/db/DataSetValueOrder.h"

// Reading and writing field values of the current row, the row being
// edited or the row being calculated; calculated fields.

namespace platform::db {

using detail::sameValue;
using detail::tell;

QVariant AbstractDataSet::readField(const Field& f) const
{
    Private& p = *d;
    if (p.ctxOnBuf)
        return p.buf.value(f.m_index);
    if (p.ctxRow >= 0) {
        if (f.isCalculated()) {
            if (p.ctxCalc)
                return p.ctxOut.value(f.m_index);
            const_cast<AbstractDataSet*>(this)->ensureCalc(p.ctxRow);
        }
        return p.cols[size_t(f.m_col)].get(size_t(p.ctxRow));
    }
    switch (p.state) {
    case DataSetState::Inactive:
        return {};
    case DataSetState::SetKey:
        return p.keyBuf.value(f.m_index);
    case DataSetState::Edit:
    case DataSetState::Insert:
        return p.buf.value(f.m_index);
    default:
        break;
    }
    if (p.cur < 0)
        return {};
    const int r = p.rows()[size_t(p.cur)];
    if (f.isCalculated())
        const_cast<AbstractDataSet*>(this)->ensureCalc(r);
    return p.cols[size_t(f.m_col)].get(size_t(r));
}

void AbstractDataSet::writeField(Field& f, const QVariant& value)
{
    Private& p = *d;
    if (p.ctxOnBuf || (p.ctxRow >= 0 && p.ctxCalc)) {
        if (!f.isCalculated())
            throw DataSetError(DataSetError::Kind::NotEditing,
                               QStringLiteral("Hesaplama sırasında yalnız hesaplanan alanlar yazılabilir: %1")
                                   .arg(f.fieldName()));
        if (p.ctxOnBuf)
            p.buf[f.m_index] = value;
        else
            p.ctxOut[f.m_index] = value;
        return;
    }
    if (p.state == DataSetState::SetKey) {
        p.keyBuf[f.m_index] = value;
        p.keyAssigned[f.m_index] = true;
        return;
    }
    if (p.state != DataSetState::Edit && p.state != DataSetState::Insert)
        throw DataSetError(DataSetError::Kind::NotEditing,
                           QStringLiteral("%1 düzenleme durumunda değil ('%2' yazılamaz).")
                               .arg(objectName(), f.fieldName()));
    p.buf[f.m_index] = value;
    p.assigned[f.m_index] = true;
    if (!f.isCalculated())
        calcBuffer();
    const int row = displayCurrentRow();
    Field* fp = &f;
    tell(p.sources, p.disableCount, [fp, row](DataSource* s) {
        emit s->fieldChanged(fp);
        emit s->rowChanged(row);
    });
    if (f.onChange)
        f.onChange(f);
}

QVariant AbstractDataSet::readOldValue(const Field& f) const
{
    if (d->state == DataSetState::Edit)
        return d->old.value(f.m_index);
    if (d->state == DataSetState::Insert)
        return {};
    return readField(f);
}

bool AbstractDataSet::fieldChanged(const Field& f) const
{
    if (!isEditing())
        return false;
    return !sameValue(d->buf.value(f.m_index), d->old.value(f.m_index));
}

// --- calculated fields

void AbstractDataSet::ensureCalc(int row)
{
    Private& p = *d;
    if (!p.hasCalc || p.calcValid[size_t(row)])
        return;
    p.calcValid[size_t(row)] = 1;
    if (!onCalcFields)
        return;
    // Save the context: a filter may ask for a calculated value.
    const int savedRow = p.ctxRow;
    const bool savedCalc = p.ctxCalc;
    QVector<QVariant> savedOut;
    savedOut.swap(p.ctxOut);
    const DataSetState savedState = p.state;
    p.ctxRow = row;
    p.ctxCalc = true;
    p.ctxOut = QVector<QVariant>(p.fields.size());
    p.state = DataSetState::CalcFields;
    auto restore = [&] {
        p.state = savedState;
        p.ctxRow = savedRow;
        p.ctxCalc = savedCalc;
        p.ctxOut.swap(savedOut);
    };
    try {
        onCalcFields(*this);
    } catch (...) {
        restore();
        throw;
    }
    for (const Field* f : std::as_const(p.fields))
        if (f->isCalculated())
            p.cols[size_t(f->m_col)].set(size_t(row), p.ctxOut[f->m_index]);
    restore();
}

void AbstractDataSet::calcBuffer()
{
    Private& p = *d;
    if (!p.hasCalc || !onCalcFields)
        return;
    for (const Field* f : std::as_const(p.fields))
        if (f->isCalculated())
            p.buf[f->m_index] = QVariant();
    const DataSetState savedState = p.state;
    p.ctxOnBuf = true;
    p.state = DataSetState::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        p.ctxOnBuf = false;
        p.state = savedState;
        throw;
    }
    p.ctxOnBuf = false;
    p.state = savedState;
}

void AbstractDataSet::recalculate()
{
    std::fill(d->calcValid.begin(), d->calcValid.end(), quint8(0));
    if (isEditing())
        calcBuffer();
    tell(d->sources, d->disableCount, [](DataSource* s) { emit s->dataChanged(); });
}

void AbstractDataSet::invalidateCurrentCalc()
{
    if (d->hasCalc && d->cur >= 0)
        d->calcValid[size_t(d->rows()[size_t(d->cur)])] = 0;
}

} // namespace platform::db
