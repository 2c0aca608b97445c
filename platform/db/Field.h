#pragma once
// A typed column of a data set, read and written on the data set's current
// row (or, inside onCalcFields, on the row being calculated). Fields belong
// to their data set; a Field* stays valid until the field is removed, the
// data set is destroyed, or a reopen returns a result without that column
// (see AbstractDataSet for which fields survive a reopen).
#include <functional>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace platform::db {

class AbstractDataSet;

enum class FieldType {
    Unknown,
    String,   // text of at most size() characters; an empty text is stored as null
    Memo,     // text blob; an empty text is stored as null
    Blob,     // binary blob (QByteArray)
    SmallInt, // 16-bit integer
    Integer,  // 32-bit integer
    LargeInt, // 64-bit integer
    AutoInc,  // 32-bit integer that a memory table fills on post (1, 2, 3, ...)
    Float,    // double; also NUMERIC/DECIMAL columns
    Boolean,
    Date,
    Time,
    DateTime,
};

// Numbers: shown right-aligned by grids and exports.
bool isNumericType(FieldType type);

enum class FieldKind {
    Data,       // a column of the result (DataSet) or of the table (MemoryTable)
    Calculated, // set by the data set's onCalcFields for every row; never written to the database
};

// Formatting of display texts with a display format in the Delphi style
// (",0.00", "#,##0.##", "dd.mm.yyyy", "hh:nn"). The data sets carry a simple
// built-in formatter (Turkish separators: "." thousands, "," decimals);
// install the full formatter of the text layer once at start-up.
struct FieldFormatters {
    std::function<QString(const QString& format, double value)> formatFloat;
    std::function<QString(const QString& format, const QDateTime& value)> formatDateTime;
};
void setFieldFormatters(FieldFormatters formatters);
const FieldFormatters& fieldFormatters();
// The built-in formatters (also used while no others are installed).
QString defaultFormatFloat(const QString& format, double value);
QString defaultFormatDateTime(const QString& format, const QDateTime& value);

class Field {
  public:
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // --- definition
    const QString& fieldName() const { return m_name; }
    FieldType dataType() const { return m_type; }
    FieldKind fieldKind() const { return m_kind; }
    bool isCalculated() const { return m_kind == FieldKind::Calculated; }
    // Text width in characters for String fields; 0 for the other types.
    int size() const { return m_size; }
    // Position in dataSet()->fields().
    int index() const { return m_index; }
    AbstractDataSet* dataSet() const { return m_ds; }
    // "TABLE.COLUMN" of a data field read from a table column; empty for
    // expressions, calculated fields and memory tables (unless set).
    const QString& origin() const { return m_origin; }
    void setOrigin(const QString& origin) { m_origin = origin; }
    // Table and column parts of origin().
    QString originTable() const;
    QString originColumn() const;

    // --- presentation and rules (kept across close and reopen)
    // Caption for grids and labels; the field name when none was set.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString& label);
    // Delphi-style format text for display (numbers, dates); empty: plain text.
    const QString& displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);
    // Format for editors; empty: the plain value text.
    const QString& editFormat() const { return m_editFormat; }
    void setEditFormat(const QString& format) { m_editFormat = format; }
    // Boolean display texts "true text;false text" ("Var;Yok"); empty: "True;False".
    const QString& displayValues() const { return m_displayValues; }
    void setDisplayValues(const QString& values);
    // Preferred width in characters for grids; 0: chosen by type and size.
    int displayWidth() const { return m_displayWidth; }
    void setDisplayWidth(int chars) { m_displayWidth = chars; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // A required field must not be null when its row is posted.
    bool isRequired() const { return m_required; }
    void setRequired(bool required) { m_required = required; }
    // Free number for callers (a grid serves columns whose field tag is 123 with a check box).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // --- value on the current row
    // The value in the field's type: QString, int (SmallInt, Integer, AutoInc),
    // qint64 (LargeInt), double, bool, QDate, QTime, QDateTime, QByteArray;
    // invalid QVariant for null.
    QVariant value() const;
    // Converts to the field's type (texts through setAsString) and writes it.
    // Needs edit, insert or set-key state (calculated fields: inside onCalcFields).
    void setValue(const QVariant& value);
    bool isNull() const;
    void clear() { setValue(QVariant()); }

    // Conversions as the data-aware controls and rules read them. Null gives
    // "" / 0 / 0.0 / false / an invalid date. Floats are written with the
    // shortest text and a decimal comma ("12,5"), dates "dd.MM.yyyy", date-times
    // "dd.MM.yyyy hh:mm:ss" (the time left out at midnight), Booleans "True"/"False".
    QString asString() const;
    int asInteger() const; // floats rounded half to even
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const; // texts "1", "T", "True", "E", "Y" are true
    QDate asDate() const;
    QTime asTime() const;
    QDateTime asDateTime() const;
    QByteArray asBytes() const;
    // Setters by text parse the field's type: numbers with "," or "." as the
    // decimal mark, dates "d.M.yyyy", times "h:mm[:ss]"; an empty text is null.
    // A text that does not parse raises DataSetError::Conversion.
    void setAsString(const QString& text);
    void setAsInteger(int v) { setValue(v); }
    void setAsLargeInt(qint64 v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsDate(const QDate& v) { setValue(v); }
    void setAsTime(const QTime& v) { setValue(v); }
    void setAsDateTime(const QDateTime& v) { setValue(v); }

    // Display text through displayFormat / displayValues.
    QString displayText() const;
    // Text for an editor: through editFormat, else asString().
    QString editText() const;
    // Display text of any value of this field's type (used by grids for rows
    // other than the current one).
    QString formatValue(const QVariant& value) const;

    // The value as it was read (or last posted) for the current row; null on
    // a row being inserted.
    QVariant oldValue() const;
    // Whether the value differs from oldValue() (in edit or insert state).
    bool isChanged() const;

    // Called after each write of this field's value (also by code), with the
    // data set still in its edit state; a throw undoes nothing already written.
    std::function<void(Field&)> onChange;
    // Gives the display text of a value (also null) instead of the format.
    std::function<QString(const Field&, const QVariant& value)> onGetText;

  private:
    friend class AbstractDataSet;
    Field(AbstractDataSet* ds, const QString& name, FieldType type, int size, FieldKind kind);

    AbstractDataSet* m_ds;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_index = -1;
    int m_col = -1;    // column in the data set's row store
    int m_source = -1; // column of the select result (DataSet data fields)
    bool m_persistent = false;
    QString m_origin;
    QString m_displayLabel;
    QString m_displayFormat;
    QString m_editFormat;
    QString m_displayValues;
    int m_displayWidth = 0;
    bool m_visible = true;
    bool m_readOnly = false;
    bool m_required = false;
    int m_tag = 0;
};

// Converts a value to the storage type of a field type (texts parsed as by
// setAsString; an empty text becomes null). Throws DataSetError::Conversion.
QVariant convertToFieldType(FieldType type, const QVariant& value, int size = 0);
// The plain text of a value of a field type, as Field::asString writes it.
QString fieldValueText(FieldType type, const QVariant& value);

} // namespace platform::db
