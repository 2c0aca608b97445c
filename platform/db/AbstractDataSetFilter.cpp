/*
 * Chooses which cached rows are visible and in what order, by working on lists of store row
 * numbers while the stored values stay where they are. The list all holds every live row and view
 * the ones that pass; rows() picks between them according to filtering(). A filter change first
 * settles a pending edit, notes the current store row, changes the setting and then has
 * applyFilter rebuild view and find that row again. sortBy reorders both lists with one
 * comparison.
 */
#include "platform/db/AbstractDataSet.h"

#include <algorithm>

#include "platform/db/AbstractDataSetPrivate.h"
#include "platform/db/DataSetFilterText.h"
#include "platform/db/DataSetValueOrder.h"

// Filter and order of the cached rows.

namespace platform::db {

using detail::compareTexts;
using detail::compareValues;
using detail::FilterNode;
using detail::parseFilterText;
using detail::requireActive;
using detail::StoreColumn;
using detail::tell;

// Points the context at the tested row so that field reads in onFilterRecord see it and not the
// cursor row. The former context is put back even on an exception, since the call may be nested in
// another row's evaluation. The handler is asked only when the expression has passed.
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

// Walks the tree recursively, and And and Or stop as soon as the result is settled, so an unknown
// field throws only when its branch is reached.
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
    // A null value fails every comparison, also "<>". Not simply inverts that, so with A null, A =
    // 1 is false and its negation is true.
    if (v.isNull())
        return false;
    int c = 0;
    if (f->m_type == FieldType::String || f->m_type == FieldType::Memo) {
        // A numeric literal compared with a text field is written as text in the Float format
        // first.
        QString want = n->literal.typeId() == QMetaType::Double ? fieldValueText(FieldType::Float, n->literal)
                                                                : n->literal.toString();
        const QString have = v.toString();
        // A trailing star means a prefix match for "=" and "<>" only: "An*" matches "Ankara" but
        // not "ankara". With the other operators the star is an ordinary character.
        if (want.endsWith(QLatin1Char('*')) &&
            (n->cmp == QLatin1String("=") || n->cmp == QLatin1String("<>"))) {
            want.chop(1);
            const bool match = have.startsWith(want);
            return n->cmp == QLatin1String("=") ? match : !match;
        }
        c = compareTexts(have, want, false);
    } else {
        QVariant want;
        // A literal that cannot be converted to the field's type makes the comparison false for
        // the row, whatever the operator, and does not stop the filtering.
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
    // What remains is ">=".
    return c >= 0;
}

void AbstractDataSet::setFilter(const QString& filter)
{
    std::shared_ptr<FilterNode> expr;
    // Parsing comes before any change, so an exception from it leaves the old filter and a pending
    // edit as they were. Blank text leaves expr null, which removes the expression.
    if (!filter.trimmed().isEmpty())
        expr = parseFilterText(filter);
    if (isActive())
        checkBrowseMode();
    // Must be read before filterExpr changes, because rows() may switch lists with it and cur
    // would then index the wrong one. It must also follow checkBrowseMode, since an insert in
    // progress yields -1.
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
    // Flipping the flag switches rows() between all and view, so the position is turned into a
    // store row number first.
    const int curRow = currentStoreRow();
    d->filtered = filtered;
    applyFilter(curRow);
}

bool AbstractDataSet::isFiltered() const
{
    return d->filtered;
}

// Turns the cursor into a store row number, which survives refiltering and sorting; -1 means there
// is no current row or a row is being inserted.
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
    // filtering() relies on this flag, so it is refreshed before the test below decides whether
    // view is built.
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
    // No fetched row passed, but the result has more, so a first visible row is asked for before
    // the cursor is placed.
    if (rows.empty() && !p.fetchDone)
        ensureRow(0);
    const auto it = std::find(rows.begin(), rows.end(), curRow);
    // Stays on the same record if it is still visible, else goes to the first. With store row 7
    // current, a view of 2, 7, 9 gives cur 1 and a view of 2, 9 gives 0; an empty list gives -1.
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
    // Rows fetched after the sort would not be in their sorted place, so all are loaded first.
    fetchAllRows();
    QList<Field*> keys;
    for (const QString& n : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(field(n.trimmed()));
    Private& p = *d;
    // The comparison reads the columns directly, so calculated keys must be filled in for every
    // row beforehand.
    for (const Field* f : std::as_const(keys))
        if (f->isCalculated())
            for (int r : p.all)
                ensureCalc(r);
    const int curRow = p.cur >= 0 ? p.rows()[size_t(p.cur)] : -1;
    auto less = [&](int a, int b) {
        for (const Field* f : std::as_const(keys)) {
            const StoreColumn& c = p.cols[size_t(f->m_col)];
            const bool an = c.isNull(size_t(a)), bn = c.isNull(size_t(b));
            int cmp = 0;
            // Nulls are equal to each other and below any value: first when ascending, last when
            // descending.
            if (an || bn)
                cmp = an == bn ? 0 : (an ? -1 : 1);
            else
                cmp = compareValues(f->m_type, c.get(size_t(a)), c.get(size_t(b)), caseInsensitive);
            if (cmp != 0)
                return descending ? cmp > 0 : cmp < 0;
        }
        return false;
    };
    // Stable sorting keeps the previous order of rows with equal keys, so sorting by B and then by
    // A leaves B ordered within each A.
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

} // namespace platform::db
