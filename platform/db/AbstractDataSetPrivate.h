#pragma once
// Internal to AbstractDataSet, whose parts live in several files: its state
// and the helpers they share.
#include <memory>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

#include "platform/db/AbstractDataSet.h"
#include "platform/db/DataSetFetchPlan.h"
#include "platform/db/DataSetFilterText.h"
#include "platform/db/DataSetStoreColumn.h"
#include "platform/db/DataSource.h"

namespace platform::db {

struct AbstractDataSet::Private {
    QList<Field*> fields;          // owned
    QHash<QString, Field*> byName; // upper-case names
    DataSetState state = DataSetState::Inactive;

    detail::StorePool pool; // before cols: the columns' room goes after them
    std::vector<detail::StoreColumn> cols;
    int storeRows = 0;
    // How each column is read from the select's message; made at the first
    // fetched row of an open.
    std::vector<detail::FetchCell> fetchPlan;
    bool fetchUtf8 = false;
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
    std::shared_ptr<detail::FilterNode> filterExpr;
    bool filtered = false;

    int disableCount = 0;
    bool opening = false;
    QList<QPointer<DataSource>> sources;

    bool filtering() const { return filtered && (filterExpr || hasFilterHandler); }
    bool hasFilterHandler = false;
    const std::vector<int>& rows() const { return filtering() ? view : all; }
    std::vector<int>& rows() { return filtering() ? view : all; }
};

namespace detail {

// Tells the enabled sources, unless the controls are disabled.
template <typename Fn> void tell(const QList<QPointer<DataSource>>& sources, int disableCount, Fn fn)
{
    if (disableCount > 0)
        return;
    const QList<QPointer<DataSource>> copy = sources;
    for (const QPointer<DataSource>& s : copy)
        if (s && s->isEnabled())
            fn(s.data());
}

inline void requireActive(const AbstractDataSet& ds)
{
    if (!ds.isActive())
        throw DataSetError(
            DataSetError::Kind::NotOpen,
            QStringLiteral("Veri kümesi kapalıyken bu işlem yapılamaz (%1).").arg(ds.objectName()));
}
inline void requireClosed(const AbstractDataSet& ds)
{
    if (ds.isActive())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Alanlar yalnız veri kümesi kapalıyken değiştirilebilir (%1).")
                               .arg(ds.objectName()));
}

} // namespace detail
} // namespace platform::db
