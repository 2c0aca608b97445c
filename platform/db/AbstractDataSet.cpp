#include "platform/db/AbstractDataSet.h"

#include <algorithm>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <vector>

#include "platform/db/DataSetFilterText.h"
#include "platform/db/DataSetStoreColumn.h"
#include "platform/db/DataSetValueOrder.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/text/TurkishCase.h"

namespace platform::db {

using detail::compareTexts;
using detail::compareValues;
using detail::FilterNode;
using detail::parseFilterText;
using detail::sameValue;
using detail::StoreColumn;
using detail::StorePool;

// --- private state

struct AbstractDataSet::Private {
    QList<Field*> fields;          // owned
    QHash<QString, Field*> byName; // upper-case names
    DataSetState state = DataSetState::Inactive;

    StorePool pool; // before cols: the columns' room goes after them
    std::vector<StoreColumn> cols;
    int storeRows = 0;
    std::vector<quint8> calcValid;
    bool hasCalc = false;

    std::vector<int> all;  // live rows in the data set's order
    std::vector<int> view; // rows passing the filter (when filtering)
    int cur = -1;          // index into rows()
    bool bof = true, eof = true;
    bool fetchDone = true;
    quint64 generation = 1;

    // row being edited or inserted
    bool inserting = false;
    int insertPos = -1;
    int editRow = -1;
    QVector<QVariant> buf, old;
    QVector<bool> assigned;
    // set-key buffer
    QVector<QVariant> keyBuf;
    QVector<bool> keyAssigned;
    // a row read outside the cursor: onCalcFields or the filter
    int ctxRow = -1;
    bool ctxOnBuf = false;
    bool ctxCalc = false;
    QVector<QVariant> ctxOut;

    QString filterText;
    std::shared_ptr<FilterNode> filterExpr;
    bool filtered = false;

    int disableCount = 0;
    bool opening = false;
    QList<QPointer<DataSource>> sources;

    bool filtering() const { return filtered && (filterExpr || hasFilterHandler); }
    bool hasFilterHandler = false;
    const std::vector<int>& rows() const { return filtering() ? view : all; }
    std::vector<int>& rows() { return filtering() ? view : all; }
};

AbstractDataSet::AbstractDataSet(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

AbstractDataSet::~AbstractDataSet()
{
    for (const QPointer<DataSource>& s : std::as_const(d->sources)) {
        if (s) {
            s->m_dataSet = nullptr;
            emit s->dataSetChanged();
        }
    }
    qDeleteAll(d->fields);
}

// --- notices to the bound controls

namespace {
template <typename Fn> void tell(const QList<QPointer<DataSource>>& sources, int disableCount, Fn fn)
{
    if (disableCount > 0)
        return;
    const QList<QPointer<DataSource>> copy = sources;
    for (const QPointer<DataSource>& s : copy)
        if (s && s->isEnabled())
            fn(s.data());
}
} // namespace

void AbstractDataSet::attachSource(DataSource* source)
{
    if (!d->sources.contains(source))
        d->sources.append(source);
}

void AbstractDataSet::detachSource(DataSource* source)
{
    d->sources.removeAll(source);
}

void AbstractDataSet::notifyLayout()
{
    tell(d->sources, 0, [](DataSource* s) { emit s->layoutChanged(); });
}

// --- life cycle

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
        for (int i = 0; reuse && i < d->fields.size(); ++i)
            reuse = d->cols[size_t(i)].type == d->fields[i]->m_type;
        if (!reuse) {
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
        d->calcValid.clear();
        d->all.clear();
        d->view.clear();
        d->cur = -1;
        d->inserting = false;
        d->state = DataSetState::Browse;
        d->opening = true;
        fetchMore(0);
        d->opening = false;
    } catch (...) {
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

namespace {
void requireActive(const AbstractDataSet& ds)
{
    if (!ds.isActive())
        throw DataSetError(
            DataSetError::Kind::NotOpen,
            QStringLiteral("Veri kümesi kapalıyken bu işlem yapılamaz (%1).").arg(ds.objectName()));
}
void requireClosed(const AbstractDataSet& ds)
{
    if (ds.isActive())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Alanlar yalnız veri kümesi kapalıyken değiştirilebilir (%1).")
                               .arg(ds.objectName()));
}
} // namespace

// --- fields

const QList<Field*>& AbstractDataSet::fields() const
{
    return d->fields;
}

int AbstractDataSet::fieldCount() const
{
    return int(d->fields.size());
}

Field* AbstractDataSet::fieldAt(int index) const
{
    return index >= 0 && index < d->fields.size() ? d->fields[index] : nullptr;
}

Field* AbstractDataSet::findField(const QString& name) const
{
    return d->byName.value(name.toUpper(), nullptr);
}

Field* AbstractDataSet::field(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DataSetError(DataSetError::Kind::FieldNotFound,
                           QStringLiteral("%1: '%2' alanı bulunamadı.").arg(objectName(), name));
    return f;
}

QStringList AbstractDataSet::fieldNames() const
{
    QStringList out;
    for (const Field* f : d->fields)
        out.append(f->fieldName());
    return out;
}

Field* AbstractDataSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    requireClosed(*this);
    if (name.isEmpty() || findField(name))
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Alan adı geçersiz ya da tekrarlı: %1").arg(name));
    Field* f = new Field(this, name, type, size, kind);
    f->m_persistent = true;
    f->m_index = int(d->fields.size());
    d->fields.append(f);
    d->byName.insert(name.toUpper(), f);
    notifyLayout();
    return f;
}

void AbstractDataSet::removeField(const QString& name)
{
    requireClosed(*this);
    Field* f = findField(name);
    if (!f)
        return;
    d->fields.removeOne(f);
    d->byName.remove(name.toUpper());
    delete f;
    for (int i = 0; i < d->fields.size(); ++i)
        d->fields[i]->m_index = i;
    notifyLayout();
}

void AbstractDataSet::clearFields()
{
    requireClosed(*this);
    qDeleteAll(d->fields);
    d->fields.clear();
    d->byName.clear();
    notifyLayout();
}

QVariant AbstractDataSet::fieldValue(const QString& name) const
{
    return field(name)->value();
}

void AbstractDataSet::setFieldValue(const QString& name, const QVariant& value)
{
    field(name)->setValue(value);
}

QVariantList AbstractDataSet::fieldValues(const QString& names) const
{
    QVariantList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.append(field(n.trimmed())->value());
    return out;
}

void AbstractDataSet::setFieldValues(const QString& names, const QVariantList& values)
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < list.size(); ++i)
        field(list[i].trimmed())->setValue(values.value(i));
}

void AbstractDataSet::bindFields(const QList<FieldSpec>& columns, bool onlyDefined)
{
    QList<Field*> dataFields;
    QList<Field*> matched;
    QSet<Field*> used;
    for (int i = 0; i < columns.size(); ++i) {
        const FieldSpec& c = columns[i];
        Field* f = findField(c.name);
        if (f && f->isCalculated())
            throw DataSetError(DataSetError::Kind::Structure,
                               QStringLiteral("Hesaplanan alan adı sonuçta da var: %1").arg(c.name));
        if (!f) {
            if (onlyDefined)
                continue;
            f = new Field(this, c.name, c.type, c.size, FieldKind::Data);
            f->m_origin = c.origin;
            f->m_required = c.required;
            d->byName.insert(c.name.toUpper(), f);
        } else if (!f->m_persistent) {
            f->m_type = c.type;
            f->m_size = c.type == FieldType::String ? c.size : 0;
            f->m_origin = c.origin;
            f->m_required = c.required;
        } else if (f->m_origin.isEmpty()) {
            f->m_origin = c.origin;
        }
        f->m_source = i;
        used.insert(f);
        matched.append(f);
    }
    QList<Field*> result;
    if (onlyDefined) {
        for (Field* f : std::as_const(d->fields)) {
            if (f->isCalculated()) {
                f->m_source = -1;
                result.append(f);
                continue;
            }
            if (!used.contains(f))
                throw DataSetError(
                    DataSetError::Kind::FieldNotFound,
                    QStringLiteral("%1: '%2' alanı sonuçta yok.").arg(objectName(), f->fieldName()));
            result.append(f);
        }
    } else {
        for (Field* f : std::as_const(d->fields)) {
            if (f->isCalculated() || used.contains(f))
                continue;
            if (f->m_persistent)
                throw DataSetError(
                    DataSetError::Kind::FieldNotFound,
                    QStringLiteral("%1: '%2' alanı sonuçta yok.").arg(objectName(), f->fieldName()));
            d->byName.remove(f->fieldName().toUpper());
            delete f;
        }
        result = matched;
        for (Field* f : std::as_const(d->fields))
            if (f->isCalculated()) {
                f->m_source = -1;
                result.append(f);
            }
    }
    const bool changed = result != d->fields;
    d->fields = result;
    for (int i = 0; i < d->fields.size(); ++i)
        d->fields[i]->m_index = i;
    if (changed)
        notifyLayout();
}

// --- reading and writing values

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

// --- fetching

bool AbstractDataSet::doFetch(int)
{
    return false;
}

void AbstractDataSet::doClose() {}

void AbstractDataSet::doRefresh() {}

void AbstractDataSet::doNewRecord() {}

void AbstractDataSet::doPrePost(bool) {}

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
    for (const Field* f : std::as_const(p.fields)) {
        StoreColumn& c = p.cols[size_t(f->m_col)];
        if (f->m_source >= 0)
            c.appendFrom(row, f->m_source);
        else
            c.appendNull();
    }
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

// --- cursor

void AbstractDataSet::scrollTo(int index, bool bof, bool eof)
{
    d->cur = index;
    d->bof = bof;
    d->eof = eof;
    invalidateCurrentCalc();
    tell(d->sources, d->disableCount, [](DataSource* s) { emit s->recordChanged(); });
}

void AbstractDataSet::first()
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    ensureRow(0);
    const bool empty = d->rows().empty();
    scrollTo(empty ? -1 : 0, true, empty);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::last()
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    fetchAllRows();
    const int n = int(d->rows().size());
    scrollTo(n - 1, n == 0, true);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::next()
{
    moveBy(1);
}

void AbstractDataSet::prior()
{
    moveBy(-1);
}

int AbstractDataSet::moveBy(int distance)
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    int moved = 0;
    if (distance > 0 && !d->eof) {
        const int target = d->cur + distance;
        ensureRow(target);
        const int n = int(d->rows().size());
        const int reached = qMin(target, n - 1);
        moved = reached - d->cur;
        scrollTo(reached, moved == 0 && d->bof, reached < target);
    } else if (distance < 0 && !d->bof) {
        const int target = d->cur + distance;
        const int reached = qMax(target, 0);
        moved = reached - d->cur;
        scrollTo(reached, reached > target, moved == 0 && d->eof);
    }
    if (afterScroll)
        afterScroll(*this);
    return moved;
}

bool AbstractDataSet::bof() const
{
    return d->bof;
}

bool AbstractDataSet::eof() const
{
    return d->eof;
}

bool AbstractDataSet::isEmpty() const
{
    if (!isActive())
        return true;
    if (d->inserting)
        return false;
    if (!d->rows().empty())
        return false;
    if (!d->fetchDone)
        return !const_cast<AbstractDataSet*>(this)->ensureRow(0);
    return true;
}

int AbstractDataSet::recordCount()
{
    if (!isActive())
        return 0;
    fetchAllRows();
    return int(d->rows().size());
}

int AbstractDataSet::recNo() const
{
    if (d->inserting)
        return d->insertPos + 1;
    return d->cur + 1;
}

void AbstractDataSet::setRecNo(int recNo)
{
    requireActive(*this);
    checkBrowseMode();
    moveBy(recNo - 1 - d->cur);
}

bool AbstractDataSet::matchRow(int row, const QList<Field*>& keys, const QVariantList& values,
                               LocateOptions options)
{
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    for (int k = 0; k < keys.size(); ++k) {
        const Field* f = keys[k];
        if (f->isCalculated())
            ensureCalc(row);
        const QVariant have = d->cols[size_t(f->m_col)].get(size_t(row));
        const QVariant& want = values[k];
        const bool wantNull = !want.isValid() || want.isNull();
        if (have.isNull() || wantNull) {
            if (have.isNull() != wantNull)
                return false;
            continue;
        }
        if (f->m_type == FieldType::String || f->m_type == FieldType::Memo) {
            QString a = have.toString(), b = want.toString();
            if (ci) {
                a = platform::text::turkishUpper(a);
                b = platform::text::turkishUpper(b);
            }
            if (partial ? !a.startsWith(b) : a != b)
                return false;
            continue;
        }
        if (compareValues(f->m_type, have, want, false) != 0)
            return false;
    }
    return true;
}

int AbstractDataSet::findRow(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    QList<Field*> keys;
    for (const QString& n : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(field(n.trimmed()));
    QVariantList list;
    if (keys.size() == 1)
        list.append(values);
    else
        list = values.toList();
    if (list.size() != keys.size())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Arama değerlerinin sayısı alanlarınkine uymuyor."));
    for (int k = 0; k < keys.size(); ++k) {
        const FieldType t = keys[k]->m_type;
        if (t != FieldType::String && t != FieldType::Memo)
            list[k] = convertToFieldType(t, list[k]);
    }
    for (int i = 0;; ++i) {
        if (!ensureRow(i))
            return -1;
        if (matchRow(d->rows()[size_t(i)], keys, list, options))
            return i;
    }
}

bool AbstractDataSet::locate(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    requireActive(*this);
    checkBrowseMode();
    const int i = findRow(fieldNames, values, options);
    if (i < 0)
        return false;
    if (beforeScroll)
        beforeScroll(*this);
    scrollTo(i, false, false);
    if (afterScroll)
        afterScroll(*this);
    return true;
}

QVariant AbstractDataSet::lookup(const QString& keyFields, const QVariant& keyValues,
                                 const QString& resultFields)
{
    requireActive(*this);
    const int i = findRow(keyFields, keyValues, {});
    if (i < 0)
        return {};
    const int r = d->rows()[size_t(i)];
    QVariantList out;
    const QStringList names = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& n : names) {
        const Field* f = field(n.trimmed());
        if (f->isCalculated())
            ensureCalc(r);
        out.append(d->cols[size_t(f->m_col)].get(size_t(r)));
    }
    return names.size() == 1 ? out.value(0) : QVariant(out);
}

Bookmark AbstractDataSet::bookmark() const
{
    if (!isActive() || d->inserting || d->cur < 0)
        return {};
    return Bookmark{d->rows()[size_t(d->cur)], d->generation};
}

bool AbstractDataSet::bookmarkValid(const Bookmark& b) const
{
    if (!b.isValid() || b.generation != d->generation)
        return false;
    const auto& rows = d->rows();
    return std::find(rows.begin(), rows.end(), b.row) != rows.end();
}

void AbstractDataSet::gotoBookmark(const Bookmark& b)
{
    requireActive(*this);
    checkBrowseMode();
    if (!b.isValid() || b.generation != d->generation)
        throw DataSetError(DataSetError::Kind::InvalidBookmark, QStringLiteral("Kayıt bulunamadı."));
    const auto& rows = d->rows();
    const auto it = std::find(rows.begin(), rows.end(), b.row);
    if (it == rows.end())
        throw DataSetError(DataSetError::Kind::InvalidBookmark, QStringLiteral("Kayıt bulunamadı."));
    if (beforeScroll)
        beforeScroll(*this);
    scrollTo(int(it - rows.begin()), false, false);
    if (afterScroll)
        afterScroll(*this);
}

// --- editing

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
    try {
        doNewRecord();
        if (onNewRecord)
            onNewRecord(*this);
        calcBuffer();
    } catch (...) {
        dropInsertRow();
        throw;
    }
    p.assigned.fill(false);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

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
    ensureCalc(r);
    const int n = int(p.fields.size());
    p.old = QVector<QVariant>(n);
    for (const Field* f : std::as_const(p.fields))
        p.old[f->m_index] = p.cols[size_t(f->m_col)].get(size_t(r));
    p.buf = p.old;
    p.assigned = QVector<bool>(n, false);
    p.editRow = r;
    p.state = DataSetState::Edit;
    tell(p.sources, p.disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
    if (afterEdit)
        afterEdit(*this);
}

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
        const QList<QPointer<DataSource>> copy = p.sources;
        for (const QPointer<DataSource>& s : copy)
            if (s && s->isEnabled())
                emit s->updateData();
    }
    const bool inserting = p.inserting;
    doPrePost(inserting);
    if (beforePost)
        beforePost(*this);
    for (const Field* f : std::as_const(p.fields)) {
        if (f->isCalculated() || !f->isRequired() || f->m_type == FieldType::AutoInc)
            continue;
        if (p.buf[f->m_index].isNull())
            throw DataSetError(DataSetError::Kind::FieldRequired,
                               QStringLiteral("'%1' alanına değer girilmelidir.").arg(f->displayLabel()));
    }
    doPost(inserting);
    if (afterWrite)
        afterWrite(*this);
    int row;
    if (inserting) {
        const size_t r = size_t(p.storeRows);
        for (const Field* f : std::as_const(p.fields)) {
            StoreColumn& c = p.cols[size_t(f->m_col)];
            c.appendNull();
            c.set(r, p.buf[f->m_index]);
        }
        p.storeRows++;
        if (p.hasCalc)
            p.calcValid.push_back(1);
        // Place the row in the table order before the row it was inserted at.
        auto& rows = p.rows();
        const int pos = qMin(p.insertPos, int(rows.size()));
        if (p.filtering()) {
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
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowChanged(row);
        emit s->stateChanged(d->state);
    });
    if (afterPost)
        afterPost(*this);
}

void AbstractDataSet::cancel()
{
    if (!isActive())
        return;
    Private& p = *d;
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

void AbstractDataSet::deleteRecord()
{
    requireActive(*this);
    Private& p = *d;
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
    if (p.filtering())
        p.view.erase(p.view.begin() + row);
    p.all.erase(std::find(p.all.begin(), p.all.end(), r));
    p.state = DataSetState::Browse;
    p.editRow = -1;
    const int n = int(p.rows().size());
    if (n == 0 && !p.fetchDone)
        ensureRow(0);
    const int count = int(p.rows().size());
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
    cancel();
    if (names.isEmpty())
        return false;
    return locate(names.join(QLatin1Char(';')), names.size() == 1 ? values.first() : QVariant(values));
}

void AbstractDataSet::refresh()
{
    requireActive(*this);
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
    if (!isActive())
        return;
    int found = -1;
    if (keyField && !keyValue.isNull() && fieldAt(keyField->index()) == keyField)
        found = findRow(keyField->fieldName(), keyValue, {});
    if (found < 0) {
        ensureRow(0);
        found = d->rows().empty() ? -1 : 0;
    }
    d->cur = found;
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

QVariant AbstractDataSet::postValue(int fieldIndex) const
{
    return d->buf.value(fieldIndex);
}

QVariant AbstractDataSet::postOldValue(int fieldIndex) const
{
    return d->old.value(fieldIndex);
}

bool AbstractDataSet::postChanged(int fieldIndex) const
{
    return !sameValue(d->buf.value(fieldIndex), d->old.value(fieldIndex));
}

void AbstractDataSet::setPostValue(int fieldIndex, const QVariant& value)
{
    const Field* f = fieldAt(fieldIndex);
    d->buf[fieldIndex] = f ? convertToFieldType(f->m_type, value, f->m_size) : value;
    d->assigned[fieldIndex] = true;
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

// --- controls

void AbstractDataSet::disableControls()
{
    d->disableCount++;
}

void AbstractDataSet::enableControls()
{
    if (d->disableCount == 0)
        return;
    if (--d->disableCount == 0) {
        tell(d->sources, 0, [this](DataSource* s) {
            emit s->stateChanged(d->state);
            emit s->dataChanged();
            emit s->recordChanged();
        });
    }
}

bool AbstractDataSet::controlsDisabled() const
{
    return d->disableCount > 0;
}

// --- filter and order

bool AbstractDataSet::passesFilter(int row)
{
    Private& p = *d;
    const int savedRow = p.ctxRow;
    const bool savedCalc = p.ctxCalc;
    p.ctxRow = row;
    p.ctxCalc = false;
    auto restore = [&] {
        p.ctxRow = savedRow;
        p.ctxCalc = savedCalc;
    };
    bool ok = true;
    try {
        if (p.filterExpr)
            ok = evalFilter(p.filterExpr.get(), row);
        if (ok && onFilterRecord)
            ok = onFilterRecord(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return ok;
}

bool AbstractDataSet::evalFilter(const void* nodePtr, int row)
{
    const FilterNode* n = static_cast<const FilterNode*>(nodePtr);
    switch (n->op) {
    case FilterNode::Op::And:
        return evalFilter(n->a.get(), row) && evalFilter(n->b.get(), row);
    case FilterNode::Op::Or:
        return evalFilter(n->a.get(), row) || evalFilter(n->b.get(), row);
    case FilterNode::Op::Not:
        return !evalFilter(n->a.get(), row);
    default:
        break;
    }
    const Field* f = field(n->field);
    if (f->isCalculated())
        ensureCalc(row);
    const QVariant v = d->cols[size_t(f->m_col)].get(size_t(row));
    if (n->op == FilterNode::Op::IsNull)
        return v.isNull();
    if (n->op == FilterNode::Op::IsNotNull)
        return !v.isNull();
    if (v.isNull())
        return false;
    int c = 0;
    if (f->m_type == FieldType::String || f->m_type == FieldType::Memo) {
        QString want = n->literal.typeId() == QMetaType::Double ? fieldValueText(FieldType::Float, n->literal)
                                                                : n->literal.toString();
        const QString have = v.toString();
        if (want.endsWith(QLatin1Char('*')) &&
            (n->cmp == QLatin1String("=") || n->cmp == QLatin1String("<>"))) {
            want.chop(1);
            const bool match = have.startsWith(want);
            return n->cmp == QLatin1String("=") ? match : !match;
        }
        c = compareTexts(have, want, false);
    } else {
        QVariant want;
        try {
            want = convertToFieldType(f->m_type, n->literal);
        } catch (const DataSetError&) {
            return false;
        }
        if (want.isNull())
            return false;
        c = compareValues(f->m_type, v, want, false);
    }
    if (n->cmp == QLatin1String("="))
        return c == 0;
    if (n->cmp == QLatin1String("<>"))
        return c != 0;
    if (n->cmp == QLatin1String("<"))
        return c < 0;
    if (n->cmp == QLatin1String(">"))
        return c > 0;
    if (n->cmp == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

void AbstractDataSet::setFilter(const QString& filter)
{
    std::shared_ptr<FilterNode> expr;
    if (!filter.trimmed().isEmpty())
        expr = parseFilterText(filter);
    if (isActive())
        checkBrowseMode();
    const int curRow = currentStoreRow();
    d->filterText = filter;
    d->filterExpr = expr;
    if (d->filtered)
        applyFilter(curRow);
}

const QString& AbstractDataSet::filter() const
{
    return d->filterText;
}

void AbstractDataSet::setFiltered(bool filtered)
{
    if (d->filtered == filtered)
        return;
    if (isActive())
        checkBrowseMode();
    const int curRow = currentStoreRow();
    d->filtered = filtered;
    applyFilter(curRow);
}

bool AbstractDataSet::isFiltered() const
{
    return d->filtered;
}

int AbstractDataSet::currentStoreRow() const
{
    return d->cur >= 0 && !d->inserting && size_t(d->cur) < d->rows().size() ? d->rows()[size_t(d->cur)] : -1;
}

void AbstractDataSet::refilter()
{
    if (isActive())
        checkBrowseMode();
    applyFilter(currentStoreRow());
}

void AbstractDataSet::applyFilter(int curRow)
{
    Private& p = *d;
    p.hasFilterHandler = bool(onFilterRecord);
    p.view.clear();
    if (p.filtering() && isActive()) {
        for (int r : p.all)
            if (passesFilter(r))
                p.view.push_back(r);
    }
    if (!isActive())
        return;
    const auto& rows = p.rows();
    if (rows.empty() && !p.fetchDone)
        ensureRow(0);
    const auto it = std::find(rows.begin(), rows.end(), curRow);
    p.cur = it != rows.end() ? int(it - rows.begin()) : (rows.empty() ? -1 : 0);
    p.bof = p.cur <= 0;
    p.eof = rows.empty();
    invalidateCurrentCalc();
    tell(p.sources, p.disableCount, [](DataSource* s) {
        emit s->dataChanged();
        emit s->recordChanged();
    });
    if (afterScroll && !rows.empty())
        afterScroll(*this);
}

void AbstractDataSet::sortBy(const QString& fieldNames, bool descending, bool caseInsensitive)
{
    requireActive(*this);
    checkBrowseMode();
    fetchAllRows();
    QList<Field*> keys;
    for (const QString& n : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(field(n.trimmed()));
    Private& p = *d;
    for (const Field* f : std::as_const(keys))
        if (f->isCalculated())
            for (int r : p.all)
                ensureCalc(r);
    const int curRow = p.cur >= 0 ? p.rows()[size_t(p.cur)] : -1;
    auto less = [&](int a, int b) {
        for (const Field* f : std::as_const(keys)) {
            const StoreColumn& c = p.cols[size_t(f->m_col)];
            const bool an = c.null[size_t(a)], bn = c.null[size_t(b)];
            int cmp = 0;
            if (an || bn)
                cmp = an == bn ? 0 : (an ? -1 : 1);
            else
                cmp = compareValues(f->m_type, c.get(size_t(a)), c.get(size_t(b)), caseInsensitive);
            if (cmp != 0)
                return descending ? cmp > 0 : cmp < 0;
        }
        return false;
    };
    std::stable_sort(p.all.begin(), p.all.end(), less);
    std::stable_sort(p.view.begin(), p.view.end(), less);
    const auto& rows = p.rows();
    const auto it = std::find(rows.begin(), rows.end(), curRow);
    p.cur = it != rows.end() ? int(it - rows.begin()) : (rows.empty() ? -1 : 0);
    tell(p.sources, p.disableCount, [](DataSource* s) {
        emit s->dataChanged();
        emit s->recordChanged();
    });
}

// --- display rows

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
