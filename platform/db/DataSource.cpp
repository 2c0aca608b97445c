#include "platform/db/DataSource.h"

namespace platform::db {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::DataSource(AbstractDataSet* dataSet, QObject* parent) : QObject(parent)
{
    setDataSet(dataSet);
}

DataSource::~DataSource()
{
    if (m_dataSet)
        m_dataSet->detachSource(this);
}

void DataSource::setDataSet(AbstractDataSet* dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detachSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachSource(this);
    emit dataSetChanged();
    emit stateChanged(state());
    emit dataChanged();
}

void DataSource::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit stateChanged(state());
    emit dataChanged();
}

DataSetState DataSource::state() const
{
    if (!m_dataSet || !m_enabled)
        return DataSetState::Inactive;
    return m_dataSet->state();
}

Field* DataSource::findField(const QString& name) const
{
    return m_dataSet ? m_dataSet->findField(name) : nullptr;
}

bool DataSource::edit()
{
    if (!m_dataSet || !m_enabled || !m_dataSet->isActive())
        return false;
    if (m_autoEdit && m_dataSet->state() == DataSetState::Browse && m_dataSet->canModify())
        m_dataSet->edit();
    const DataSetState s = m_dataSet->state();
    return s == DataSetState::Edit || s == DataSetState::Insert || s == DataSetState::SetKey;
}

} // namespace platform::db
