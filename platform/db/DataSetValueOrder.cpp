#include "platform/db/DataSetValueOrder.h"

#include <QByteArray>
#include <QDateTime>

#include "platform/text/TurkishCase.h"

namespace platform::db::detail {
namespace {

int letterWeight(QChar c)
{
    static const QString alphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    const qsizetype i = alphabet.indexOf(c);
    if (i >= 0)
        return 1000 + int(i) * 2;
    if (c.unicode() < u'A')
        return c.unicode();
    return 5000 + c.unicode();
}

} // namespace

int compareTexts(const QString& a, const QString& b, bool caseInsensitive)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ua = platform::text::turkishUpper(a[i]);
        const QChar ub = platform::text::turkishUpper(b[i]);
        int wa = letterWeight(ua), wb = letterWeight(ub);
        if (!caseInsensitive) {
            wa += a[i] != ua ? 1 : 0;
            wb += b[i] != ub ? 1 : 0;
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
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
