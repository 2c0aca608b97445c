#pragma once
// The link between one data set and what is bound to it: edits, combo boxes,
// check boxes, grids and navigators connect to a DataSource and name a field.
// The data set tells its sources what happened; while its controls are
// disabled nothing is told until the last enableControls(), which sends
// dataChanged(). Row numbers are display rows (AbstractDataSet::displayRowCount).
#include <QObject>
#include <QPointer>

#include "platform/db/AbstractDataSet.h"

namespace platform::db {

class DataSource : public QObject {
    Q_OBJECT
  public:
    explicit DataSource(QObject* parent = nullptr);
    explicit DataSource(AbstractDataSet* dataSet, QObject* parent = nullptr);
    ~DataSource() override;

    AbstractDataSet* dataSet() const { return m_dataSet; }
    void setDataSet(AbstractDataSet* dataSet);
    // A disabled source tells its controls nothing and shows them inactive.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether a control that starts changing a value puts the data set into edit.
    bool autoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool autoEdit) { m_autoEdit = autoEdit; }

    // Inactive without a data set or while disabled.
    DataSetState state() const;
    Field* findField(const QString& name) const;
    // Called by a control before it writes a value: puts a browsing data set
    // into edit when autoEdit is on (the before-edit rules may refuse by
    // throwing). True when the data set is then in edit, insert or set-key state.
    bool edit();

  signals:
    // Another data set was assigned.
    void dataSetChanged();
    // Open, close, edit, insert, post, cancel ... (also enable/disable).
    void stateChanged(platform::db::DataSetState state);
    // Everything may have changed: open, refresh, sort, filter, enableControls.
    void dataChanged();
    // The current row moved.
    void recordChanged();
    // A field of the current row got a value.
    void fieldChanged(platform::db::Field* field);
    // Fields were added or removed, or a field's label, format or visibility changed.
    void layoutChanged();
    // A row appeared (insert, append), went away (cancel of an insert, delete)
    // or was rewritten (post, refreshRecord); rows fetched at the end.
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void rowsFetched(int first, int count);
    // Just before a post: controls write their pending text into their field.
    void updateData();

  private:
    friend class AbstractDataSet;
    QPointer<AbstractDataSet> m_dataSet;
    bool m_enabled = true;
    bool m_autoEdit = true;
};

} // namespace platform::db
