#pragma once
// A combo box that carries a second list beside its items; the forms keep in
// `FieldList` one entry per item (the column an item stands for, say).
#include <QComboBox>
#include <QStringList>

namespace kurs::components {

class TVnLangComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QStringList FieldList READ FieldList WRITE setFieldList)
    Q_PROPERTY(QString About READ About)

  public:
    explicit TVnLangComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    QStringList FieldList() const { return m_fieldList; }
    void setFieldList(const QStringList& lines) { m_fieldList = lines; }
    QStringList& fieldListRef() { return m_fieldList; }
    QString About() const { return QStringLiteral("s1.01"); }

  private:
    QStringList m_fieldList;
};

} // namespace kurs::components
