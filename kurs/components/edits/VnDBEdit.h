#pragma once
// Data-aware edits: an edit with the embedded button bound to a field, and
// the time edit bound to a field (null shows and stores as the empty time).
#include "kurs/components/edits/BekleyenGiris.h"
#include "kurs/components/edits/FieldDataLink.h"
#include "kurs/components/edits/VnEdit.h"

#include "platform/db/Field.h"

namespace kurs::components {

class TKarakterDenetimi;

// The time edits' value (days, the fraction the time of day; 1.0 empty) of a
// field, and the value a field of a type gets for one.
double timeValueOfField(const platform::db::Field* field);
QVariant fieldValueForTime(platform::db::FieldType type, double value);

class TVnDBCustomEdit : public QLineEdit, public BekleyenGiris {
    Q_OBJECT
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE setButtonWidth)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnlyLink)

  public:
    explicit TVnDBCustomEdit(QWidget* parent = nullptr);

    TVnEditButton* VnWinButton() const { return m_host.button(); }
    int ButtonWidth() const { return m_host.buttonWidth(); }
    void setButtonWidth(int width) { m_host.setButtonWidth(width); }
    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    platform::db::DataSource* DataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    bool ReadOnly() const { return m_link.isReadOnly(); }
    void setReadOnlyLink(bool readOnly)
    {
        m_link.setReadOnly(readOnly);
        QLineEdit::setReadOnly(readOnly);
    }
    platform::db::Field* Field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }
    void bekleyeniYaz() override { m_link.updateRecord(); }

  protected:
    virtual void ButtonClick() {}
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showField();

    EditButtonHost m_host;
    FieldDataLink m_link;
    TKarakterDenetimi* m_denetim;
};

class TVnDBBtnEdit : public TVnDBCustomEdit {
    Q_OBJECT
    Q_PROPERTY(QString About READ About)
  public:
    explicit TVnDBBtnEdit(QWidget* parent = nullptr) : TVnDBCustomEdit(parent) {}
    ~TVnDBBtnEdit() override { disconnect(this, &TVnDBBtnEdit::OnBtnClick, nullptr, nullptr); }
    QString About() const { return QStringLiteral("s1.04"); }

  signals:
    void OnBtnClick(QObject* sender);

  protected:
    void ButtonClick() override { emit OnBtnClick(this); }
};

class TVnDBTimeEdit : public TVnTimeEdit, public BekleyenGiris {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnlyLink)

  public:
    explicit TVnDBTimeEdit(QWidget* parent = nullptr);

    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    platform::db::DataSource* DataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    bool ReadOnly() const { return m_link.isReadOnly(); }
    void setReadOnlyLink(bool readOnly) { m_link.setReadOnly(readOnly); }
    platform::db::Field* Field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }

    // Normalises the text and writes it into the field; on an error the text
    // is selected, the edit keeps the focus and the error goes on.
    void leaveEdit();
    void bekleyeniYaz() override { leaveEdit(); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showField();
    void writeField();

    FieldDataLink m_link;
};

} // namespace kurs::components
