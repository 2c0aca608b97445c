#pragma once
// The real limit of a data-path benchmark: a select fetched straight through
// Firebird's own interface into its message buffer, nothing decoded, on the
// same transaction as what is measured. The benchmarks print their ratio to it.
#include <firebird/Interface.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1254.h"

namespace bench {

// Where each column of the fetched message sits.
struct MessageLayout {
    std::vector<unsigned> offset, nullOffset;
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
    for (unsigned i = 0; i < n; ++i) {
        layout.offset[i] = meta->getOffset(&st, i);
        layout.nullOffset[i] = meta->getNullOffset(&st, i);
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

} // namespace bench
