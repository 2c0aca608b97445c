#include "platform/db/DataSetValueOrder.h"

#include <QByteArray>
#include <QDateTime>

#include "platform/text/TurkishCase.h"

namespace platform::db::detail {

int compareTexts(const QString& a, const QString& b, bool caseInsensitive)
{
    return platform::text::turkishCompare(a, b, caseInsensitive);
}

int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return compareTexts(a.toString(), b.toString(), caseInsensitive);
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::Time: {
        const QTime x = a.toTime(), y = b.toTime();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::Blob: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::Unknown: {
        const QString x = a.toString(), y = b.toString();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    default: {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    }
}

} // namespace platform::db::detail
