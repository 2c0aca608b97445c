#pragma once
// Plain data-aware controls bound to one field of a data source: a text
// edit, a read-only text, a check box with its two stored values, a radio
// group of stored values, a memo, a combo box, a date edit and a number edit
// with a display format. Typing puts the data set into edit; a text is
// written into its field before the row is posted and when the control loses
// the focus, a choice (check, radio, list, date) at once.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

#include "kurs/components/edits/BekleyenGiris.h"
#include "kurs/components/edits/FieldDataLink.h"
#include "kurs/components/edits/SayiYazimi.h"
#include "kurs/components/edits/VnDateEdit.h"

class QButtonGroup;
class QMimeData;

namespace kurs::components {

class TKarakterDenetimi;

// What every control here offers for its binding; what it holds typed is
// written when the focus leaves it, or when a navigator asks first.
class DBBaglanti : public BekleyenGiris {
  public:
    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    platform::db::DataSource* DataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    platform::db::Field* Field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }
    void bekleyeniYaz() override { m_link.updateRecord(); }

  protected:
    FieldDataLink m_link;
};

// What a line edit takes when nobody limits it; an edit bound to a text
// field takes the field's size instead.
inline constexpr int kUnlimitedLength = 32767;

// How far typing goes in a bound line edit: the length the form gave it, else
// the text field's size; a longer stored text is still shown whole.
struct LengthFit {
    int applied = kUnlimitedLength; // the length last set on the edit here
    int formLimit = 0;              // the form's own length, 0 when it gave none
};

class TDBEdit : public QLineEdit, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TDBEdit(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showField();
    LengthFit m_length;
};

// Shows the field's display text; a calculated field again after a change
// of any field of the row.
class TDBText : public QLabel, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TDBText(QWidget* parent = nullptr);
    void setDataSource(platform::db::DataSource* source);

  private:
    void showField();
    QMetaObject::Connection m_anyField;
};

class TDBCheckBox : public QCheckBox, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE setValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE setValueUnchecked)
  public:
    explicit TDBCheckBox(QWidget* parent = nullptr);
    QString ValueChecked() const { return m_checked; }
    void setValueChecked(const QString& value);
    QString ValueUnchecked() const { return m_unchecked; }
    void setValueUnchecked(const QString& value);

  protected:
    void nextCheckState() override;

  private:
    void showField();
    QString m_checked = QStringLiteral("1");
    QString m_unchecked = QStringLiteral("0");
};

// One radio button per item; the field holds the item's value (its text when
// no values are given).
class TDBRadioGroup : public QGroupBox, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(QStringList Values READ Values WRITE setValues)
    Q_PROPERTY(int ItemIndex READ ItemIndex)
  public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);
    QStringList Items() const { return m_items; }
    void setItems(const QStringList& items);
    QStringList Values() const { return m_values; }
    void setValues(const QStringList& values);
    // The chosen item, -1 when none.
    int ItemIndex() const;
    // Chooses an item as a click does (the row goes into edit).
    void chooseItem(int index);
    QString Value() const;

  signals:
    // The chosen item changed: shown from the field or chosen.
    void Change();

  private:
    void showField();
    QString valueOf(int index) const;

    QStringList m_items;
    QStringList m_values;
    QButtonGroup* m_buttons;
    bool m_showing = false;
};

// Takes no more than its text field's size (a line break is stored as CR LF);
// Tab moves on to the next field.
class TDBMemo : public QPlainTextEdit, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TDBMemo(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

  private:
    void showField();
    // The characters the field still takes in place of the selection.
    int roomLeft() const;
    bool m_showing = false;
    TKarakterDenetimi* m_denetim;
};

// An editable list: a value picked from the list is written at once, a typed
// one like an edit's text.
class TDBComboBox : public QComboBox, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TDBComboBox(QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void showField();
    bool m_showing = false;
    LengthFit m_length;
};

// A null date shows blank; a typed date is written when it is read (the
// user leaves the edit or saves), a cleared edit writes null. The first key
// typed puts the row into edit, so the save button stands ready.
class TDBDateEdit : public TVnDateEdit, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    // The date shown; invalid while blank.
    QDate value() const { return tarih(); }
    // A date still half typed is told by the save that follows, once.
    void bekleyeniYaz() override { yaziyiOku(); }
    void bekleyendenVazgec() override { yazidanVazgec(); }

  protected:
    bool duzenlemeyeBasla() override;

  private:
    void showField();
    bool m_showing = false;
};

// A number edit without a button: the display format while it rests, the
// value with its decimals while it is edited. The text is the user's while it
// is typed; leaving the edit or saving the row reads it whole (sayiOku) and
// writes the number rounded to the decimals. A text that is no number, a
// minus where none may be, decimals where there are none, or a number outside
// the limits (when the upper one is above the lower) is refused with a word:
// the text stays to be mended, the field keeps its value and a save stops.
class TDBCalcEdit : public QLineEdit, public DBBaglanti {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE setDecimalPlaces)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE setDisplayFormat)
    Q_PROPERTY(double MinValue READ MinValue WRITE setMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE setMaxValue)
    Q_PROPERTY(bool FormatOnEditing READ FormatOnEditing WRITE setFormatOnEditing)
  public:
    explicit TDBCalcEdit(QWidget* parent = nullptr);
    int DecimalPlaces() const { return m_decimals; }
    void setDecimalPlaces(int decimals);
    QString DisplayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);
    double MinValue() const { return m_min; }
    void setMinValue(double value) { m_min = value; }
    double MaxValue() const { return m_max; }
    void setMaxValue(double value) { m_max = value; }
    bool FormatOnEditing() const { return m_formatOnEditing; }
    void setFormatOnEditing(bool on) { m_formatOnEditing = on; }
    // Whether a number below 0 is taken (it is until told otherwise).
    bool EksiOlur() const { return m_eksiOlur; }
    void setEksiOlur(bool olur) { m_eksiOlur = olur; }

    // The text read by the edit's rule.
    SayiOkumasi okuma() const { return sayiOku(text(), kural()); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    SayiKurali kural() const { return {m_decimals > 0, m_eksiOlur, m_min, m_max}; }
    // The refusal of the text typed and not yet written; empty when it reads.
    QString yaziReddi() const;
    void showField();
    void writeField();

    int m_decimals = 2;
    bool m_eksiOlur = true;
    QString m_displayFormat;
    double m_min = 0;
    double m_max = 0;
    bool m_formatOnEditing = false;
};

} // namespace kurs::components
