#pragma once
// The real limit of a data-path benchmark: a select fetched straight through
// Firebird's own interface into its message buffer, nothing decoded, on the
// same transaction as what is measured. The benchmarks print their ratio to it,
// and to the same fetch decoding every value into plain C++ values: what a
// program without a data layer would at least pay.
#include <firebird/Interface.h>
#include <ibase.h>

#include <cstring>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <string>
#include <variant>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1254.h"

namespace bench {

// Where each column of the fetched message sits, and what it holds (its SQL
// type without the nullable bit, its length in the message).
struct MessageLayout {
    std::vector<unsigned> offset, nullOffset, type, length;
};

// Fetches the select on the transaction, at most maxRows rows (all when
// negative), calling row(buffer, layout) for each; returns the rows fetched.
template <typename Row>
int firebirdFetch(platform::db::Transaction& tr, const QString& sql, Row&& row, int maxRows = -1)
{
    using namespace Firebird;
    IMaster* master = fb_get_master_interface();
    ThrowStatusWrapper st(master->getStatus());
    const bool utf8 = tr.database().params().charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
    const QByteArray text = utf8 ? sql.toUtf8() : platform::text::toCp1254(sql);
    tr.start();
    IStatement* stmt = tr.database().attachment()->prepare(&st, tr.handle(), 0, text.constData(), 3,
                                                           IStatement::PREPARE_PREFETCH_METADATA);
    IMessageMetadata* meta = stmt->getOutputMetadata(&st);
    const unsigned n = meta->getCount(&st);
    MessageLayout layout;
    layout.offset.resize(n);
    layout.nullOffset.resize(n);
    layout.type.resize(n);
    layout.length.resize(n);
    for (unsigned i = 0; i < n; ++i) {
        layout.offset[i] = meta->getOffset(&st, i);
        layout.nullOffset[i] = meta->getNullOffset(&st, i);
        layout.type[i] = meta->getType(&st, i) & ~1u;
        layout.length[i] = meta->getLength(&st, i);
    }
    std::vector<unsigned char> buf(meta->getMessageLength(&st));
    IResultSet* rs = stmt->openCursor(&st, tr.handle(), nullptr, nullptr, meta, 0);
    int rows = 0;
    while ((maxRows < 0 || rows < maxRows) && rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
        row(static_cast<const unsigned char*>(buf.data()), layout);
        ++rows;
    }
    rs->close(&st);
    meta->release();
    stmt->free(&st);
    st.dispose();
    return rows;
}

inline int firebirdFetch(platform::db::Transaction& tr, const QStringList& sql, int maxRows = -1)
{
    return firebirdFetch(tr, sql.join(QLatin1Char('\n')), [](const unsigned char*, const MessageLayout&) {},
                         maxRows);
}

struct PlainTimestamp {
    QDate date;
    QTime time;
};

// One decoded value: texts as their bytes in the connection's character set,
// exact numbers unscaled (cents for NUMERIC(15,2)), a blob as its id (its
// contents are not read, as a list does not read them either).
using PlainValue = std::variant<std::monostate, qint64, double, bool, std::string, QDate, QTime, PlainTimestamp>;

// Appends the row's values to out, column by column, as its types say.
inline void decodeRow(const unsigned char* b, const MessageLayout& l, std::vector<PlainValue>& out)
{
    const auto read = [b](unsigned offset, auto value) {
        std::memcpy(&value, b + offset, sizeof value);
        return value;
    };
    const auto date = [](ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + 2400001); };
    const auto time = [](ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); };
    for (size_t c = 0; c < l.offset.size(); ++c) {
        if (read(l.nullOffset[c], short(0)) != 0) {
            out.emplace_back();
            continue;
        }
        const unsigned o = l.offset[c];
        const char* p = reinterpret_cast<const char*>(b + o);
        switch (l.type[c]) {
        case SQL_VARYING:
            out.emplace_back(std::string(p + 2, read(o, quint16(0))));
            break;
        case SQL_TEXT: { // fixed length, padded with blanks
            size_t n = l.length[c];
            while (n > 0 && p[n - 1] == ' ')
                --n;
            out.emplace_back(std::string(p, n));
            break;
        }
        case SQL_SHORT:
            out.emplace_back(qint64(read(o, qint16(0))));
            break;
        case SQL_LONG:
            out.emplace_back(qint64(read(o, qint32(0))));
            break;
        case SQL_INT64:
        case SQL_BLOB:
            out.emplace_back(read(o, qint64(0)));
            break;
        case SQL_FLOAT:
            out.emplace_back(double(read(o, float(0))));
            break;
        case SQL_DOUBLE:
            out.emplace_back(read(o, double(0)));
            break;
        case SQL_BOOLEAN:
            out.emplace_back(*p != 0);
            break;
        case SQL_TYPE_DATE:
            out.emplace_back(date(read(o, ISC_DATE(0))));
            break;
        case SQL_TYPE_TIME:
            out.emplace_back(time(read(o, ISC_TIME(0))));
            break;
        case SQL_TIMESTAMP: {
            const ISC_TIMESTAMP ts = read(o, ISC_TIMESTAMP{});
            out.emplace_back(PlainTimestamp{date(ts.timestamp_date), time(ts.timestamp_time)});
            break;
        }
        default:
            out.emplace_back();
        }
    }
}

// The select fetched through Firebird's interface with every value decoded
// into out (row after row, each row's columns in order); returns the rows.
inline int firebirdFetchDecoded(platform::db::Transaction& tr, const QString& sql, std::vector<PlainValue>& out,
                                int maxRows = -1)
{
    out.clear();
    return firebirdFetch(tr, sql, [&out](const unsigned char* b, const MessageLayout& l) { decodeRow(b, l, out); },
                         maxRows);
}

inline int firebirdFetchDecoded(platform::db::Transaction& tr, const QStringList& sql, std::vector<PlainValue>& out,
                                int maxRows = -1)
{
    return firebirdFetchDecoded(tr, sql.join(QLatin1Char('\n')), out, maxRows);
}

} // namespace bench
