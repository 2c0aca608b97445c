/*
 * Keeps the attached sources, each listed once, and counts disableControls() calls, so that with
 * nested pairs only the outermost enableControls() reports state, data and record.
 */
#include "platform/db/AbstractDataSet.h"

#include "platform/db/AbstractDataSetPrivate.h"

// Bound controls: the sources attached to a data set and holding back
// their notices.

namespace platform::db {

using detail::tell;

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
    // Passes 0 instead of disableCount, so layout changes are not held back.
    tell(d->sources, 0, [](DataSource* s) { emit s->layoutChanged(); });
}

void AbstractDataSet::disableControls()
{
    d->disableCount++;
}

void AbstractDataSet::enableControls()
{
    // Ignoring a surplus call keeps the count from falling below zero.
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

} // namespace platform::db
