#pragma once
// A drop-down list bound to a text field: only the list's items can be
// chosen, and the chosen item's text goes into the field at once. A stored
// text shows the item equal to it regardless of letter case (by the Turkish
// rules); a text no item has shows no item.
#include <QComboBox>
#include <QStringList>

#include "kurs/components/edits/FieldDataLink.h"

namespace kurs::components {

// The item that shows a stored text; -1 when none does.
int itemIndexOfText(const QStringList& items, const QString& text);

class TDBListComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
  public:
    explicit TDBListComboBox(QWidget* parent = nullptr);

    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    platform::db::DataSource* DataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    platform::db::Field* Field() const { return m_link.field(); }
    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);

  private:
    void showField();
    void choose(int index);

    FieldDataLink m_link;
    QStringList m_items;
    bool m_showing = false;
};

} // namespace kurs::components
