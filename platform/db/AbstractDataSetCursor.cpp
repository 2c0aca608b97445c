/*
 * Moves the current position through rows(), whose entries are stored row numbers, and searches
 * them. A move first settles a pending edit with checkBrowseMode(), then sets position and end
 * flags through scrollTo() between the two scroll events. locate() and lookup() share findRow(),
 * which fetches as it goes and tests each row with matchRow(). Bookmarks keep the stored row
 * number and the generation, not the position.
 */
#include "platform/db/AbstractDataSet.h"

#include <algorithm>

#include "platform/db/AbstractDataSetPrivate.h"
#include "platform/db/DataSetValueOrder.h"
#include "platform/text/TurkishCase.h"

// The cursor: moving, locate and lookup, bookmarks.

namespace platform::db {

using detail::compareValues;
using detail::requireActive;
using detail::tell;

// Position and flags are set before the sources are told, so their slots see the new row. The
// scroll events are left to the caller.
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
    // bof is set although a row is current, so a following prior() moves nothing.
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
    // Without rows this gives position -1 with both flags set.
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

// Moving forward at eof or backward at bof returns 0, but both scroll events still run.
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
        // With 5 rows, position 3 and distance 4, the target is 7, reached is 4 and moved is 1;
        // eof is set because 4 < 7. Landing exactly on the last row leaves eof false, so a loop
        // until eof() still handles that row.
        const int reached = qMin(target, n - 1);
        moved = reached - d->cur;
        scrollTo(reached, moved == 0 && d->bof, reached < target);
    } else if (distance < 0 && !d->bof) {
        const int target = d->cur + distance;
        const int reached = qMax(target, 0);
        moved = reached - d->cur;
        // From position 2 with distance -5 the target is -3, reached is 0 and moved is -2; bof is
        // set because the move was cut short.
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
    // An empty cache proves nothing until fetching is done, so this const method may fetch.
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
    // Computed after checkBrowseMode(), which can change the position. Record 4 from position 1 is
    // a distance of 2; a number past the end stops on the last row with eof set.
    moveBy(recNo - 1 - d->cur);
}

// Takes a stored row number, not a cursor position. All keys must match.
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
        // Null matches only null; it never equals a real value.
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
            // PartialKey affects texts only: "AN" finds "ANKARA", while other types are always
            // compared whole.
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
    // A single key takes the value as it is; several keys need a list with one value per name,
    // else the search throws before any row is read.
    if (keys.size() == 1)
        list.append(values);
    else
        list = values.toList();
    if (list.size() != keys.size())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Arama değerlerinin sayısı alanlarınkine uymuyor."));
    for (int k = 0; k < keys.size(); ++k) {
        const FieldType t = keys[k]->m_type;
        // Converted once ahead of the loop; texts are left to matchRow(), which compares them as
        // strings.
        if (t != FieldType::String && t != FieldType::Memo)
            list[k] = convertToFieldType(t, list[k]);
    }
    for (int i = 0;; ++i) {
        // Rows are fetched only up to the first match, but a miss has fetched them all.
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
    // Searching before beforeScroll means that a miss fires no scroll events, though a pending
    // edit has already been posted or cancelled.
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

// Does not call checkBrowseMode(), so an edit in progress stays open. One result name gives the
// plain value, several give a list in the order of the names.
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
    // With rows 5, 9, 14 and position 2, the bookmark holds 14, so it still finds its row after
    // sorting.
    return Bookmark{d->rows()[size_t(d->cur)], d->generation};
}

bool AbstractDataSet::bookmarkValid(const Bookmark& b) const
{
    if (!b.isValid() || b.generation != d->generation)
        return false;
    const auto& rows = d->rows();
    // A row hidden by the filter is not found here, but its bookmark is valid again once the row
    // is shown.
    return std::find(rows.begin(), rows.end(), b.row) != rows.end();
}

void AbstractDataSet::gotoBookmark(const Bookmark& b)
{
    requireActive(*this);
    checkBrowseMode();
    // The same two tests as bookmarkValid(), made here because the search result also gives the
    // position to scroll to. Both throw before any scroll event.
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

} // namespace platform::db
