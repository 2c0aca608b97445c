#include "platform/ui/DataSetModel.h"

#include "platform/db/SilentAbort.h"

using platform::db::AbstractDataSet;
using platform::db::DataSetState;
using platform::db::DataSource;
using platform::db::Field;
using platform::db::FieldType;

namespace platform::ui {

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

DataSetModel::DataSetModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent)
{
    setDataSource(source);
}

DataSetModel::~DataSetModel() = default;

void DataSetModel::setDataSource(DataSource* source)
{
    if (m_source == source)
        return;
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    connectSource();
    resetAll();
}

AbstractDataSet* DataSetModel::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void DataSetModel::connectSource()
{
    if (!m_source)
        return;
    DataSource* s = m_source;
    m_connections << connect(s, &DataSource::dataSetChanged, this, &DataSetModel::resetAll);
    m_connections << connect(s, &DataSource::dataChanged, this, &DataSetModel::resetAll);
    m_connections << connect(s, &DataSource::layoutChanged, this, &DataSetModel::resetAll);
    m_connections << connect(s, &DataSource::stateChanged, this, [this](DataSetState st) {
        if (st == DataSetState::Inactive && m_rows > 0)
            resetAll();
    });
    m_connections << connect(s, &DataSource::recordChanged, this,
                             [this] { emit currentRowChanged(currentRow()); });
    m_connections << connect(s, &DataSource::fieldChanged, this, [this](Field*) {
        const int row = currentRow();
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    m_connections << connect(s, &DataSource::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    m_connections << connect(s, &DataSource::rowInserted, this, [this](int row) {
        const int r = qBound(0, row, m_rows);
        beginInsertRows({}, r, r);
        ++m_rows;
        endInsertRows();
    });
    m_connections << connect(s, &DataSource::rowRemoved, this, [this](int row) {
        if (row < 0 || row >= m_rows) {
            resetAll();
            return;
        }
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    });
    m_connections << connect(s, &DataSource::rowsFetched, this, [this](int, int count) {
        AbstractDataSet* ds = dataSet();
        const int target = ds ? ds->displayRowCount() : 0;
        if (count <= 0 || target <= m_rows) {
            if (target != m_rows)
                resetAll();
            return;
        }
        beginInsertRows({}, m_rows, target - 1);
        m_rows = target;
        endInsertRows();
    });
}

void DataSetModel::resetAll()
{
    beginResetModel();
    rebuildColumns();
    AbstractDataSet* ds = dataSet();
    m_rows = ds && ds->isActive() && m_source->isEnabled() ? ds->displayRowCount() : 0;
    endResetModel();
    emit currentRowChanged(currentRow());
}

void DataSetModel::rebuildColumns()
{
    m_columns.clear();
    AbstractDataSet* ds = dataSet();
    if (!ds)
        return;
    if (m_names.isEmpty()) {
        for (const Field* f : ds->fields())
            if (f->isVisible())
                m_columns.append(f->fieldName());
    } else {
        for (const QString& n : std::as_const(m_names))
            if (ds->findField(n))
                m_columns.append(n);
    }
}

void DataSetModel::setColumns(const QStringList& fieldNames)
{
    m_names = fieldNames;
    resetAll();
}

QStringList DataSetModel::columns() const
{
    return m_columns;
}

Field* DataSetModel::fieldAt(int column) const
{
    AbstractDataSet* ds = dataSet();
    if (!ds || column < 0 || column >= m_columns.size())
        return nullptr;
    return ds->findField(m_columns[column]);
}

int DataSetModel::columnOf(const QString& fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSetModel::currentRow() const
{
    AbstractDataSet* ds = dataSet();
    return ds && ds->isActive() ? ds->displayCurrentRow() : -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    AbstractDataSet* ds = dataSet();
    const Field* f = fieldAt(index.column());
    if (!ds || !f || !index.isValid() || index.row() >= ds->displayRowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return ds->displayText(index.row(), f->index());
    case Qt::EditRole:
    case FieldValueRole:
        return ds->displayValue(index.row(), f->index());
    case Qt::TextAlignmentRole:
        return platform::db::isNumericType(f->dataType()) ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
    case FieldNameRole:
        return f->fieldName();
    case CurrentRowRole:
        return index.row() == ds->displayCurrentRow();
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    AbstractDataSet* ds = dataSet();
    Field* f = fieldAt(index.column());
    if (role != Qt::EditRole || !ds || !f || !index.isValid())
        return false;
    // A refused rule has told the user already; the cell keeps its text.
    try {
        if (index.row() != ds->displayCurrentRow())
            ds->gotoDisplayRow(index.row());
        if (!m_source->edit())
            return false;
        if (value.typeId() == QMetaType::QString)
            f->setAsString(value.toString());
        else
            f->setValue(value);
    } catch (const platform::db::SilentAbort&) {
        return false;
    }
    return true;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    const Field* f = fieldAt(section);
    if (!f)
        return {};
    if (role == Qt::DisplayRole)
        return f->displayLabel();
    if (role == FieldNameRole)
        return f->fieldName();
    return {};
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    AbstractDataSet* ds = dataSet();
    const Field* f = fieldAt(index.column());
    if (ds && f && ds->canModify() && !f->isReadOnly() && !f->isCalculated())
        fl |= Qt::ItemIsEditable;
    return fl;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    AbstractDataSet* ds = dataSet();
    return !parent.isValid() && ds && m_source->isEnabled() && ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    AbstractDataSet* ds = dataSet();
    if (parent.isValid() || !ds)
        return;
    ds->fetchMore(m_batch); // the rows arrive through rowsFetched
    if (ds->controlsDisabled() && ds->displayRowCount() != m_rows)
        resetAll();
}

} // namespace platform::ui
