#pragma once
// What forms, grids, reports and the data modules see of a data set: fields
// by name, a cursor over a row cache, the edit states and the events. Two
// kinds implement it: DataSet (rows of a select on Firebird) and MemoryTable
// (rows held in memory only).
//
// Events are std::function members, assigned by the owner (one handler
// each, as the data modules wire them). A before-event stops its action by
// throwing (the rules throw SilentAbort after telling the user): the data set
// keeps its state, position and field values, and the exception propagates
// to the caller of the action (the event-loop guard swallows SilentAbort).
// After-events run when the action is done; what they throw propagates too.
// A post has one step between its write and its end: afterWrite runs once the
// row is written and while the data set still edits it; what it throws fails
// the post as a whole (see afterWrite).
//
// Moving (first, next, locate ...) and refresh while a row is being edited
// post the row first when a field was changed, else cancel it; close drops
// the unposted row without events.
// Bound controls hear of every change through DataSource objects attached to
// the data set; disableControls() holds those notices back.
//
// Fields: data fields come from the result (DataSet) or are defined up front
// (MemoryTable, or DataSet fields added before opening = persistent). A
// field keeps its presentation (label, format, visibility) across close and
// reopen as long as its column stays in the result; calculated fields stay
// until removed. Fields are added and removed only while the data set is
// closed.
//
// Rows are cached column by column (texts back to back, one byte a character
// where Latin-1 suffices). A closed data set keeps that room for its next
// open, so the lists that are reopened all the time do not allocate again.
#include <functional>
#include <memory>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/db/DataSetError.h"
#include "platform/db/Field.h"

namespace platform::db {

class DataSource;
class Statement;

enum class DataSetState {
    Inactive,
    Browse,
    Edit,
    Insert,
    SetKey,     // setKey(): field writes fill a search key for gotoKey()
    CalcFields, // inside onCalcFields
};

enum class LocateOption {
    CaseInsensitive = 0x1, // Turkish upper-casing on both sides
    PartialKey = 0x2,      // a text matches when the field's text begins with it
};
Q_DECLARE_FLAGS(LocateOptions, LocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(LocateOptions)

// A remembered row. Valid until that row is deleted or the data set is
// closed, refreshed or re-sorted away from it (sorting and filtering keep
// bookmarks; reopening does not).
struct Bookmark {
    int row = -1;
    quint64 generation = 0;
    bool isValid() const { return row >= 0; }
    friend bool operator==(const Bookmark&, const Bookmark&) = default;
};

class AbstractDataSet : public QObject {
    Q_OBJECT
  public:
    using Event = std::function<void(AbstractDataSet&)>;
    // A result column as a backend describes it (see bindFields).
    struct FieldSpec {
        QString name;
        FieldType type = FieldType::Unknown;
        int size = 0;
        QString origin;
        bool required = false;
    };

    ~AbstractDataSet() override;

    // --- life cycle
    void open();
    void close();
    bool isActive() const;
    void setActive(bool active);
    DataSetState state() const;
    // Edit or insert state.
    bool isEditing() const;
    // Whether insert, edit and delete are possible at all.
    virtual bool canModify() const = 0;

    // --- fields
    const QList<Field*>& fields() const;
    int fieldCount() const;
    Field* fieldAt(int index) const;
    // The field of that name (case-insensitive), nullptr when none.
    Field* findField(const QString& name) const;
    // The field of that name; raises DataSetError::FieldNotFound when none.
    Field* field(const QString& name) const;
    Field* fieldByName(const QString& name) const { return field(name); }
    QStringList fieldNames() const;
    // Adds a field at the end (closed data sets only). A data field added to
    // a DataSet before opening is persistent: it keeps its definition and a
    // missing column raises FieldNotFound on open.
    Field* addField(const QString& name, FieldType type, int size = 0, FieldKind kind = FieldKind::Data);
    Field* addCalculatedField(const QString& name, FieldType type, int size = 0)
    {
        return addField(name, type, size, FieldKind::Calculated);
    }
    // Removes and destroys a field (closed data sets only).
    void removeField(const QString& name);
    void clearFields();
    // Values of the current row by field name; several names separated by ";".
    QVariant fieldValue(const QString& name) const;
    void setFieldValue(const QString& name, const QVariant& value);
    QVariantList fieldValues(const QString& names) const;
    void setFieldValues(const QString& names, const QVariantList& values);

    // --- cursor (rows in the data set's order, after the filter)
    void first();
    void last(); // fetches every row
    void next();
    void prior();
    // Moves by a distance; returns how far it moved.
    int moveBy(int distance);
    bool bof() const;
    bool eof() const;
    // No row (a row being inserted counts as one).
    bool isEmpty() const;
    // Number of rows; a DataSet fetches every row for it. A row being
    // inserted is not counted until it is posted.
    int recordCount();
    // Position of the current row, 1 first; 0 without rows.
    int recNo() const;
    void setRecNo(int recNo);
    // Moves to the first row whose fields equal the values (a single value,
    // or a QVariantList with one value per name of "A;B"). Fires the scroll
    // events when found; stays put and returns false when not.
    bool locate(const QString& fieldNames, const QVariant& values, LocateOptions options = {});
    // The values of resultFields ("A;B") of the first row matching, without
    // moving; an invalid QVariant when none matches.
    QVariant lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);
    Bookmark bookmark() const;
    // Moves to a bookmarked row (scroll events fire); raises
    // DataSetError::InvalidBookmark when the row is gone.
    void gotoBookmark(const Bookmark& bookmark);
    bool bookmarkValid(const Bookmark& bookmark) const;

    // --- editing
    // A new row after the last one / before the current one; state Insert.
    void append();
    void insert();
    // State Edit on the current row; on an empty data set this inserts.
    void edit();
    // Writes the row (DataSet: through the insert or modify statement), runs
    // afterWrite, and returns to browse. Fails with the data set still in its
    // state.
    void post();
    // Drops the changes (a row being inserted disappears); state Browse.
    void cancel();
    // Deletes the current row (DataSet: through the delete statement). A row
    // being inserted is cancelled instead.
    void deleteRecord();
    // In edit or insert: post when a field was changed, else cancel.
    void checkBrowseMode();
    // Whether a field of the row in edit or insert was written.
    bool isModified() const;
    // State SetKey: field writes fill a search key; gotoKey() locates the
    // row whose fields equal the written ones and returns to browse.
    void setKey();
    bool gotoKey();
    // Reloads the rows and stays on the current row when it still exists
    // (else on the first row). DataSet: runs the select again.
    virtual void refresh();
    // Reads the current row again (DataSet: through the refresh statement).
    virtual void refreshRecord();

    // --- bound controls
    void disableControls();
    void enableControls(); // the last call tells the controls that all data changed
    bool controlsDisabled() const;

    // --- filter and order of the cached rows
    // Filter text: comparisons FIELD = value, <>, <, >, <=, >=, "IS NULL",
    // "IS NOT NULL", joined by AND, OR, NOT and parentheses; texts in
    // apostrophes, numbers plain ("ZORUNLU_DRM=1"). Raises
    // DataSetError::Structure for text it cannot read.
    void setFilter(const QString& filter);
    const QString& filter() const;
    void setFiltered(bool filtered);
    bool isFiltered() const;
    // Called for each row while filtered (after the filter text); false hides it.
    std::function<bool(AbstractDataSet&)> onFilterRecord;
    // Re-applies the filter after the filter handler's conditions changed.
    void refilter();
    // Orders the cached rows by the fields "A;B" (a DataSet fetches every
    // row first). Rows added later go where they are inserted.
    void sortBy(const QString& fieldNames, bool descending = false, bool caseInsensitive = false);

    // --- calculated fields
    // Computed per row by onCalcFields when a row's calculated values are
    // first read, again after each change of a row being edited, and for the
    // current row on every scroll. recalculate() forgets all computed values.
    void recalculate();

    // --- events (see the top of this file)
    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeScroll, afterScroll;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    // The row was written (doPost) and the data set still edits it: the
    // state, the values being posted and the old values are still the edit's,
    // and the row is not yet among the stored rows. For what must succeed for the post to
    // count (dependent rows, the commit). A throw fails the post: the data set
    // stays in edit or insert with the user's values, so a retry writes the
    // row again and a cancel drops it; undoing the write (a rollback) is the
    // thrower's part.
    Event afterWrite;
    Event beforeDelete, afterDelete, beforeRefresh, afterRefresh;
    // A new row was made by insert/append (before afterInsert): defaults.
    Event onNewRecord;
    // Sets the calculated fields of the row being calculated (state CalcFields).
    Event onCalcFields;

    // --- rows for grids, read without moving the cursor. Display rows are
    // the fetched rows plus a row being inserted at its place.
    int displayRowCount() const;
    // Display row of the current row; -1 without rows.
    int displayCurrentRow() const;
    QVariant displayValue(int row, int fieldIndex);
    QString displayText(int row, int fieldIndex);
    // Moves to a display row (scroll events fire).
    void gotoDisplayRow(int row);
    // Whether a DataSet has rows that it has not fetched yet.
    virtual bool canFetchMore() const;
    // Fetches up to count more rows; returns how many came.
    int fetchMore(int count);

  protected:
    explicit AbstractDataSet(QObject* parent = nullptr);

    // Backend of a concrete data set. doOpen binds the data fields (through
    // bindFields) and starts the reading; doFetch appends up to max rows (a
    // batch of its choosing when max <= 0) with appendFetchedRow and returns
    // false when no more will come.
    virtual void doOpen() = 0;
    virtual bool doFetch(int max);
    virtual void doClose();
    // Writes the row being posted. Old and new values are by field index.
    virtual void doPost(bool inserting) = 0;
    virtual void doDelete() = 0;
    // Reloads the rows without events (DataSet: runs the select again).
    virtual void doRefresh();
    // A row was made by insert or append (before onNewRecord).
    virtual void doNewRecord();
    // A row is about to be posted (before beforePost).
    virtual void doPrePost(bool inserting);

    // For backends.
    // Makes the data fields match the result columns: persistent fields are
    // matched by name, other data fields are reused by name or created;
    // data fields not in the result (and not persistent) are destroyed.
    // With onlyDefined, result columns without a field are ignored.
    void bindFields(const QList<FieldSpec>& columns, bool onlyDefined = false);
    // Appends a fetched row: one value per result column of bindFields.
    void appendFetchedRow(const QVariantList& values);
    // The same from the current row of the statement the fields were bound
    // to: numbers, dates and texts go into the cache without a QVariant.
    void appendFetchedRow(const Statement& row);
    // Values of the row being posted or deleted, by field index.
    QVariant postValue(int fieldIndex) const;
    QVariant postOldValue(int fieldIndex) const;
    bool postChanged(int fieldIndex) const;
    void setPostValue(int fieldIndex, const QVariant& value);
    // Replaces stored values of the current row (refreshRecord): field index, value.
    void replaceCurrentValues(const QList<QPair<int, QVariant>>& values);
    // Drops every cached row (a reload follows).
    void clearRows();
    bool fetchFinished() const;
    // Rows in table order regardless of the filter, by field index (memory tables).
    int storedRowCount() const;
    QVariantList storedRow(int index) const;
    void appendStoredRow(const QVariantList& valuesByField);
    // The field by which refresh() finds the current row again; the default
    // is the first field.
    virtual Field* refreshKeyField() const;
    // Fetches until the row at a cursor position exists; false when it never will.
    bool ensureRow(int index);
    void fetchAllRows();

  private:
    friend class Field;
    friend class DataSource;
    struct Private;
    std::unique_ptr<Private> d;

    void attachSource(DataSource* source);
    void detachSource(DataSource* source);
    QVariant readField(const Field& f) const;
    void writeField(Field& f, const QVariant& value);
    QVariant readOldValue(const Field& f) const;
    bool fieldChanged(const Field& f) const;
    void notifyLayout();
    void ensureCalc(int row);
    void calcBuffer();
    void invalidateCurrentCalc();
    void addStoredRow();
    void scrollTo(int index, bool bof, bool eof);
    bool matchRow(int row, const QList<Field*>& keys, const QVariantList& values, LocateOptions options);
    int findRow(const QString& fieldNames, const QVariant& values, LocateOptions options);
    void startInsert(bool atEnd);
    void dropInsertRow();
    bool passesFilter(int row);
    bool evalFilter(const void* node, int row);
    int currentStoreRow() const;
    void applyFilter(int keepRow);
};

} // namespace platform::db
