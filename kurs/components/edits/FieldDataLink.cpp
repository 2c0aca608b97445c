/*
 * Keeps a control in step with one field by turning the data source's signals into two internal
 * steps. stateChange works out whether the field can be edited now and emits only when that answer
 * flips; dataChange drops the pending flag and has the control show the field again. Where both
 * run, stateChange comes first, so the control knows its editing state before it redraws. In the
 * other direction, edit opens the row and updateRecord pushes the pending text out when the source
 * asks for it.
 */
#include "kurs/components/edits/FieldDataLink.h"

#include "platform/db/AbstractDataSet.h"

#include <QLineEdit>

namespace kurs::components {

using platform::db::DataSetState;

FieldDataLink::FieldDataLink(QObject* parent) : QObject(parent) {}

void FieldDataLink::setDataSource(platform::db::DataSource* source)
{
    if (m_source == source)
        return;
    // Drops every connection from the old source, including the destroyed handler, so it can no
    // longer drive this link.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &QObject::destroyed, this, [this] {
            m_source = nullptr;
            stateChange();
            dataChange();
        });
    }
    reconnect();
}

void FieldDataLink::setFieldName(const QString& name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    stateChange();
    dataChange();
}

void FieldDataLink::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    stateChange();
}

void FieldDataLink::reconnect()
{
    if (m_source) {
        using platform::db::DataSource;
        connect(m_source, &DataSource::dataSetChanged, this, [this] {
            stateChange();
            dataChange();
        });
        connect(m_source, &DataSource::stateChanged, this, [this] {
            stateChange();
            dataChange();
        });
        connect(m_source, &DataSource::dataChanged, this, &FieldDataLink::dataChange);
        connect(m_source, &DataSource::recordChanged, this, &FieldDataLink::dataChange);
        connect(m_source, &DataSource::layoutChanged, this, &FieldDataLink::dataChange);
        // While the control's own write is under way, the field's change is not shown back, since
        // dataChange would clear m_modified and redraw over the text.
        connect(m_source, &DataSource::fieldChanged, this, [this](platform::db::Field* changed) {
            if (!m_writing && changed == field())
                dataChange();
        });
        connect(m_source, &DataSource::updateData, this, &FieldDataLink::updateRecord);
    }
    stateChange();
    dataChange();
}

// Looked up anew on every call, so no field pointer is held after the data set closes.
platform::db::Field* FieldDataLink::field() const
{
    if (!m_source || m_fieldName.isEmpty())
        return nullptr;
    platform::db::AbstractDataSet* ds = m_source->dataSet();
    if (!ds || !ds->isActive())
        return nullptr;
    return ds->findField(m_fieldName);
}

bool FieldDataLink::isActive() const
{
    return m_source && m_source->state() != DataSetState::Inactive;
}

bool FieldDataLink::isEditing() const
{
    if (m_readOnly || !m_source)
        return false;
    const DataSetState state = m_source->state();
    // SetKey counts as editing too, so search values can be typed.
    return (state == DataSetState::Edit || state == DataSetState::Insert || state == DataSetState::SetKey) &&
           field() && !field()->isReadOnly();
}

bool FieldDataLink::edit()
{
    if (m_readOnly || !m_source || !field() || field()->isReadOnly())
        return false;
    if (!isEditing())
        m_source->edit();
    // Emits nothing if the source's own signal has already brought m_editing up to date.
    stateChange();
    return isEditing();
}

void FieldDataLink::updateRecord()
{
    // A write that posts the row (a rule reacting to the field) asks again
    // while this one is under way: the value is being written already.
    if (!isEditing() || m_writing)
        return;
    // Runs before the m_modified test because ending the typing may itself mark the value
    // modified; if it throws, nothing is written.
    if (onSettle)
        onSettle();
    if (!m_modified)
        return;
    m_writing = true;
    try {
        if (onUpdateData)
            onUpdateData();
    } catch (...) {
        // m_modified stays set after a failed write, so the next updateRecord tries again.
        m_writing = false;
        throw;
    }
    m_writing = false;
    m_modified = false;
}

void FieldDataLink::dataChange()
{
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

void FieldDataLink::stateChange()
{
    const bool editing = isEditing();
    if (editing == m_editing)
        return;
    m_editing = editing;
    emit editingChanged(editing);
}

bool startEdit(QLineEdit* edit, FieldDataLink& link)
{
    // Asked even while the row is in edit: a read-only link refuses the key.
    const int caret = edit->cursorPosition();
    // Must be read before link.edit(), which can redraw the text; selectionStart is -1 when
    // nothing is selected.
    const int selectionStart = edit->selectionStart();
    const int selectionLength = int(edit->selectedText().size());
    if (!link.edit())
        return false;
    if (selectionStart >= 0 && selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(caret);
    return true;
}

} // namespace kurs::components
