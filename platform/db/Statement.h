#pragma once
// One SQL statement on a transaction. Its text is a list of lines that
// callers replace or edit line by line; it is sent as written unless named
// parameters are asked for, so PSQL with colons and question marks passes.
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace platform::db {

class Transaction;

struct Column {
    QString name;      // alias as the select names it
    QString field;     // underlying column, empty for expressions
    QString relation;  // table of the column, empty for expressions
    unsigned type = 0; // SQL_* type, without the null bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0; // bytes in the message
    unsigned charSet = 0;
    bool nullable = true;
};

class Statement {
  public:
    explicit Statement(Transaction& tr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // --- text
    const QStringList& sql() const { return m_lines; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);
    void addLine(const QString& line);
    void clearSql();
    // Whether ":NAME" parameters are recognised (outside quotes and comments).
    void setParamCheck(bool on);
    bool paramCheck() const { return m_paramCheck; }
    // The text as it goes to the server.
    QString sentText() const;

    // --- parameters (positional from 0, or by name when paramCheck is on)
    void setParam(int index, const QVariant& value);
    void setParam(const QString& name, const QVariant& value);
    void clearParams();
    int paramCount();
    QStringList paramNames();

    // --- running
    // Prepares on the server unless the same text is already prepared on
    // the current attachment.
    void prepare();
    // Prepares sent to the server by every statement of the process, so
    // that tests and benchmarks can see a statement reused.
    static quint64 prepareCount();
    // Runs the statement; a select opens its cursor, positioned before the first row.
    void execute();
    // Moves to the next row; false at the end (and the cursor is closed).
    bool fetch();
    void close();
    bool isOpen() const;
    bool isSelect();
    qint64 rowsAffected();

    // --- the current row
    int columnCount();
    const Column& column(int index);
    // Index of a column by name (case-insensitive), -1 when none.
    int columnIndex(const QString& name);
    bool isNull(int index) const;
    QVariant value(int index) const;
    QVariant value(const QString& name) const;
    QVariantList row() const;
    // A value of the current row as the message holds it, for readers of
    // many rows that keep the values their own way: numbers, dates and the
    // bytes of texts without a QVariant or a QString per value. Kind Other
    // (blobs, octets, times ...) is read with value().
    struct RawValue {
        enum class Kind : quint8 { Null, Int32, Int64, Double, Date, Text, Other };
        Kind kind = Kind::Null;
        bool utf8 = false;       // Text: UTF-8, else code page 1254
        qint64 i = 0;            // Int32, Int64; Date: Julian day
        double d = 0;            // Double (also scaled numbers, as value() gives them)
        const char* p = nullptr; // Text: the bytes, valid until the next fetch
        qsizetype n = 0;
    };
    RawValue rawValue(int index) const;
    // The current row's message as the server wrote it, for readers of many
    // rows that decode it by a plan of their own made once from column() and
    // place(): nullptr when there is no row; valid until the next fetch.
    struct Place {
        unsigned offset = 0;     // the value in the message
        unsigned nullOffset = 0; // its null flag (a short, non-zero for null)
    };
    const char* rowMessage() const;
    Place place(int index);
    // Whether texts come as UTF-8 (else code page 1254).
    bool textIsUtf8();

    Transaction& transaction() const { return m_tr; }

  private:
    struct Impl;
    Transaction& m_tr;
    QStringList m_lines;
    bool m_paramCheck = false;
    std::unique_ptr<Impl> d;
};

// Parameter parsing of ":NAME" markers: the text with each marker replaced by
// "?", and the names in marker order. Quotes and comments are left alone.
struct ParsedSql {
    QString text;
    QStringList names;
};
ParsedSql parseNamedParams(const QString& sql);

// The next value of a generator (step 0 reads the current one).
qint64 generatorValue(Transaction& tr, const QString& generator, qint64 step = 1);

// Whether a name may be put into SQL as an identifier (generators, collations,
// user names that arrive from outside).
bool isSafeIdentifier(const QString& name);

} // namespace platform::db
