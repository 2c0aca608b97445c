#pragma once
// Internal to the data sets: how values of a field compare, for sorting,
// filters and locate. Texts go in Turkish alphabetical order.
#include <QString>
#include <QVariant>

#include "platform/db/Field.h"

namespace platform::db::detail {

// Turkish order of two texts; without caseInsensitive a lower-case letter
// follows its capital.
int compareTexts(const QString& a, const QString& b, bool caseInsensitive);
// Orders two non-null values of one field type.
int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive);

// Equal values, null and invalid counting as the same.
inline bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a == b;
}

} // namespace platform::db::detail
