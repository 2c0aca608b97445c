#pragma once
// A data set over a select on one transaction. Its select text is a list of
// lines that callers replace or edit line by line (changing it closes the
// data set); ":NAME" markers are parameters whose values survive text changes.
//
// Rows are fetched lazily: open() reads the first batch, moving on, locate,
// recordCount() and last() read further as they need, and grids pull more
// through canFetchMore()/fetchMore(). The cursor stays open on the
// transaction; commit and roll back retaining keep it, a hard commit ends it
// (fetch everything first with fetchAll() when that must happen).
//
// Writing: with a table name, post and delete run statements generated for
// that table and its key column (or the texts set with setInsertSql ...):
//   insert  INSERT INTO T (the table's fields that are not null) VALUES (...)
//   modify  UPDATE T SET (only the table's fields whose value changed) WHERE KEY = :OLD_KEY
//   delete  DELETE FROM T WHERE KEY = :OLD_KEY
//   refresh SELECT (the table's fields) FROM T WHERE KEY = :KEY
// A field belongs to the table when its origin is "TABLE.COLUMN" of that
// table, so the joined columns of a select are read but never written. A
// modify that changes nothing writes nothing. Own texts use ":NAME" for new
// and ":OLD_NAME" for old values. Without a table name (and own texts) the
// data set is read-only (DataSetError::CannotInsert / CannotModify / CannotDelete).
// A modify or delete that touches no row (another user deleted it meanwhile)
// raises DataSetError::RowGone and leaves the data set in its state with its
// values. A column the server no longer has (dropped elsewhere after the
// fields were made) is left out of the generated statements from the first
// post that meets it until the next open.
//
// Names: a select that returns a column name twice gets the later ones named
// with a number suffix, the first free of "1", "2", ... ("BLOGRKODU1").
//
// Transactions are the owner's business: the data set starts its
// transaction when it needs one and never commits or rolls back; the owner
// does that in the after-events (commit retaining after post and delete,
// roll back retaining after cancel). A data set must not outlive its
// transaction. A write the server refuses (a row another transaction holds:
// DbError::isLockConflict) leaves the data set in edit or insert state with
// its values.
#include <memory>
#include <QStringList>
#include <QVariantMap>

#include "platform/db/AbstractDataSet.h"

namespace platform::db {

class Database;
class Transaction;

class DataSet : public AbstractDataSet {
    Q_OBJECT
  public:
    explicit DataSet(QObject* parent = nullptr);
    explicit DataSet(Transaction& transaction, QObject* parent = nullptr);
    ~DataSet() override;

    Transaction* transaction() const;
    // Closes the data set when it changes.
    void setTransaction(Transaction* transaction);
    Database* database() const;

    // --- select text (changing it closes the data set)
    const QStringList& sql() const;
    void setSql(const QStringList& lines);
    void setSql(const QString& text); // split at line breaks
    void addSql(const QString& line);
    void setSqlLine(int index, const QString& line);
    void insertSqlLine(int index, const QString& line);
    void removeSqlLine(int index);
    void clearSql();
    // Lines joined with line breaks.
    QString sqlText() const;

    // --- parameters (":NAME" in the select text)
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    // Names in the current text, each once, in order of first use.
    QStringList paramNames() const;
    QVariantMap params() const;
    void clearParams();

    // --- writing
    void setTableName(const QString& table);
    const QString& tableName() const;
    // Key column for the generated statements; empty: the table's primary
    // key, read from the database once.
    void setKeyField(const QString& field);
    QString keyField() const;
    // Generator link: a null key field takes the generator's next value.
    enum class GeneratorApply {
        OnPost,      // when the row is posted, before beforePost runs
        OnNewRecord, // when the row is made by insert or append
    };
    // An empty field means the key field.
    void setGenerator(const QString& generator, const QString& field = {},
                      GeneratorApply apply = GeneratorApply::OnPost, int step = 1);
    const QString& generatorName() const;
    QString generatorField() const;
    GeneratorApply generatorApply() const;
    // Own statement texts instead of the generated ones (empty: generated).
    void setInsertSql(const QStringList& lines);
    void setModifySql(const QStringList& lines);
    void setDeleteSql(const QStringList& lines);
    void setRefreshSql(const QStringList& lines);
    const QStringList& insertSql() const;
    const QStringList& modifySql() const;
    const QStringList& deleteSql() const;
    const QStringList& refreshSql() const;
    // The text that post would run now for the row in edit or insert state
    // (empty when a modify has nothing to write).
    QStringList pendingPostSql() const;
    // A read-only data set refuses insert, edit and delete.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    bool canModify() const override;
    // For a before-delete handler that deleted the current row itself, in one
    // unit of work with the rows that hang on it: the delete under way runs
    // no statement of its own.
    void rowDeletedByOwner();

    // --- fields and fetching
    // Makes the fields of the select (prepares it; fetches nothing) so that
    // formats and labels can be set before the first open. Closed only.
    void prepareFields();
    // Persistent fields: open keeps exactly the data fields defined (by
    // addField or prepareFields) and ignores other columns of the result.
    void setFieldsPersistent(bool persistent);
    bool fieldsPersistent() const;
    // Rows read per fetch step (default 256).
    void setFetchBatch(int rows);
    int fetchBatch() const;
    void fetchAll();
    bool canFetchMore() const override;

    void refreshRecord() override;

  protected:
    void doOpen() override;
    bool doFetch(int max) override;
    void doClose() override;
    void doPost(bool inserting) override;
    void doDelete() override;
    void doRefresh() override;
    void doNewRecord() override;
    void doPrePost(bool inserting) override;
    Field* refreshKeyField() const override;

  private:
    struct Impl;
    std::unique_ptr<Impl> m;

    void sqlChanged();
    void applyGenerator();
    // Notes the columns of the table's fields that the server no longer has;
    // false when there is none.
    bool forgetDroppedColumns();
};

} // namespace platform::db
