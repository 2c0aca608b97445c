#pragma once
// A data set whose rows live in memory only: the fields are defined up front
// (addField, or copyStructure of another data set), texts are cut to their
// field's width, and AutoInc fields count 1, 2, 3 ... on post. Everything
// else (cursor, states, events, calculated fields, filter, sort, bookmarks,
// data sources, grids) is the same as for a DataSet.
#include <QByteArray>

#include "platform/db/AbstractDataSet.h"

namespace platform::db {

class MemoryTable : public AbstractDataSet {
    Q_OBJECT
  public:
    explicit MemoryTable(QObject* parent = nullptr);
    ~MemoryTable() override;

    bool canModify() const override { return true; }

    // Defines the same fields as another data set (names, types, sizes,
    // labels, formats, visibility), all as data fields; the other's
    // calculated fields only when includeCalculated is true. Closed only.
    void copyStructure(const AbstractDataSet& other, bool includeCalculated = false);
    // Removes every row (the table stays open; no delete events).
    void emptyTable();
    // Appends and posts a row: one value per data field in field order
    // (fewer values leave the rest null). The insert and post events fire.
    void appendRecord(const QVariantList& values);
    // Orders the rows by "A;B" (the rows themselves are reordered).
    void sortOnFields(const QString& fieldNames, bool caseInsensitive = false, bool descending = false)
    {
        sortBy(fieldNames, descending, caseInsensitive);
    }
    // All rows (ignoring the filter) in the table's order, and back: the
    // stored form of a table, read back only by a table of the same fields.
    QByteArray saveRecords() const;
    // Replaces the rows with those of saveRecords (no insert or post events);
    // opens the table and moves to its first row.
    void loadRecords(const QByteArray& data);

  protected:
    void doOpen() override;
    void doPost(bool inserting) override;
    void doDelete() override;
    void doRefresh() override;

  private:
    int m_autoInc = 0;
};

} // namespace platform::db
