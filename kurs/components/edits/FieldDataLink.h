#pragma once
// The tie of one data-aware control to one field of a data source: it tells
// the control when to show the field again, when editing starts or ends, and
// when to write its pending text (before a post).
#include "platform/db/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QLineEdit;

namespace kurs::components {

class FieldDataLink : public QObject {
    Q_OBJECT
  public:
    explicit FieldDataLink(QObject* parent = nullptr);

    platform::db::DataSource* dataSource() const { return m_source; }
    void setDataSource(platform::db::DataSource* source);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString& name);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);

    // The bound field, or null (no source, closed data set, unknown name).
    platform::db::Field* field() const;
    bool isActive() const;
    // The data set is in edit or insert state and the field can be written.
    bool isEditing() const;
    // Puts the data set into edit (when allowed); true when it is then editing.
    bool edit();
    // The control changed its value and has not written it yet.
    void modified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Writes the pending value through the control's writer (updateRecord).
    void updateRecord();

    // Set by the control: shows the field, writes the control's value.
    std::function<void()> onDataChange;
    std::function<void()> onUpdateData;
    // Set by a control whose typing is read only when it ends (a date):
    // asked before every write of the row, modified or not, it ends the
    // typing or refuses the write (throws) while what was typed is no value.
    std::function<void()> onSettle;

  signals:
    void editingChanged(bool editing);

  private:
    void reconnect();
    void dataChange();
    void stateChange();

    QPointer<platform::db::DataSource> m_source;
    QString m_fieldName;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_editing = false;
    bool m_writing = false;
};

// Puts the row of a line edit's field into edit before a typed key lands.
// Starting the edit shows the field again; the caret and the selection stay
// where the user had them, so the key lands where it was typed.
bool startEdit(QLineEdit* edit, FieldDataLink& link);

} // namespace kurs::components
