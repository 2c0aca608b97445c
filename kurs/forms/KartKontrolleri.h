#pragma once
// Small data-aware controls the cards share.
#include <functional>
#include <QComboBox>
#include <QStringList>

#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/FieldDataLink.h"

namespace kurs::forms {

// A drop-down list bound to a field that stores a value other than the text
// shown: the list shows names, the field keeps the chosen name's value (a
// term's key shown by its name).
class TDBDegerListeComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TDBDegerListeComboBox(QWidget* parent = nullptr);

    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    platform::db::Field* Field() const { return m_link.field(); }

    // The names shown and, item by item, the values stored.
    void setItems(const QStringList& adlar, const QStringList& degerler);
    QStringList Values() const { return m_degerler; }

  private:
    void showField();
    void choose(int index);

    kurs::components::FieldDataLink m_link;
    QStringList m_degerler;
    bool m_showing = false;
};

// A typing combo box whose items are made anew each time it drops down or
// takes the focus (lists that other rows change, such as the teachers).
class TDBDoldurulanComboBox : public kurs::components::TDBComboBox {
    Q_OBJECT
  public:
    explicit TDBDoldurulanComboBox(QWidget* parent = nullptr) : TDBComboBox(parent) {}
    // Fills the items (clearing or adding as the list wants); the text
    // shown stays.
    std::function<void(QComboBox&)> Doldur;
    void yenidenDoldur();
    void showPopup() override;

  protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace kurs::forms
