#pragma once
// Table model over any data set (DataSet or MemoryTable) for grids. Columns
// are the visible fields in field order, or the field names given; rows are
// the data set's display rows (a row being inserted shows at its place).
// Texts go through each field's display format. Rows are fetched as the
// view scrolls (canFetchMore/fetchMore), so a select of 100,000 rows opens
// at once. Editing a cell moves the data set to that row and writes the
// field (the before-edit rules may refuse; their exception propagates).
#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include "platform/db/DataSource.h"

namespace platform::ui {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Role {
        FieldValueRole = Qt::UserRole + 1, // the field's value (QVariant), also for calculated fields
        FieldNameRole,                     // the field name of the column (also in headerData)
        CurrentRowRole,                    // true on the data set's current row
    };

    explicit DataSetModel(QObject* parent = nullptr);
    explicit DataSetModel(platform::db::DataSource* source, QObject* parent = nullptr);
    ~DataSetModel() override;

    platform::db::DataSource* dataSource() const { return m_source; }
    void setDataSource(platform::db::DataSource* source);
    platform::db::AbstractDataSet* dataSet() const;

    // Columns by field name; empty: every visible field (the default).
    void setColumns(const QStringList& fieldNames);
    QStringList columns() const;
    platform::db::Field* fieldAt(int column) const;
    // Column of a field name, -1 when not shown.
    int columnOf(const QString& fieldName) const;
    // Rows fetched per fetchMore (default 256).
    void setFetchBatch(int rows) { m_batch = rows > 0 ? rows : 256; }

    // The data set's current row, -1 without rows.
    int currentRow() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  signals:
    // The data set's current row moved (or the model was reset).
    void currentRowChanged(int row);

  private:
    void rebuildColumns();
    void resetAll();
    void connectSource();

    QPointer<platform::db::DataSource> m_source;
    QStringList m_names;   // as set
    QStringList m_columns; // field names shown
    int m_rows = 0;        // rows the view knows of
    int m_batch = 256;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace platform::ui
