#include "platform/db/DataSet.h"

#include <ibase.h>
#include <optional>
#include <QHash>
#include <QSet>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteStatements.h"

namespace platform::db {
namespace {

constexpr unsigned kOctets = 1;

int bytesPerChar(unsigned charSet)
{
    switch (charSet) {
    case 3: // UNICODE_FSS
        return 3;
    case 4: // UTF8
        return 4;
    default:
        return 1;
    }
}

FieldType fieldTypeOf(const Column& c, int* size)
{
    *size = 0;
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        if (c.charSet == kOctets)
            return FieldType::Blob;
        *size = int(c.length) / bytesPerChar(c.charSet);
        return FieldType::String;
    case SQL_SHORT:
        return c.scale < 0 ? FieldType::Float : FieldType::SmallInt;
    case SQL_LONG:
        return c.scale < 0 ? FieldType::Float : FieldType::Integer;
    case SQL_INT64:
        return c.scale < 0 ? FieldType::Float : FieldType::LargeInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    case SQL_BLOB:
        return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    default:
        return FieldType::Unknown;
    }
}

} // namespace

struct DataSet::Impl {
    Transaction* tr = nullptr;
    QStringList sql;
    QHash<QString, QVariant> params; // upper-case names
    QString table;
    QString key;
    mutable QString detectedKey;
    mutable bool keyDetected = false;
    QString generator;
    QString generatorField;
    GeneratorApply apply = GeneratorApply::OnPost;
    int step = 1;
    QStringList insertSql, modifySql, deleteSql, refreshSql;
    bool readOnly = false;
    bool persistent = false;
    int batch = 256;
    std::unique_ptr<Statement> select;
    // Write statements kept prepared between posts while the text stays the
    // same; dropped on close and with the transaction.
    std::unique_ptr<Statement> inserter, modifier, deleter, refresher;
    // Columns of the table that the server no longer has (dropped by another
    // installation since the fields were made): never written or read back
    // until the next open. Upper-case names.
    QSet<QString> goneColumns;
    // The key of a row whose before-delete handler deleted it itself.
    std::optional<QVariant> deletedByOwner;

    void dropWriters()
    {
        inserter.reset();
        modifier.reset();
        deleter.reset();
        refresher.reset();
    }
};

DataSet::DataSet(QObject* parent) : AbstractDataSet(parent), m(std::make_unique<Impl>()) {}

DataSet::DataSet(Transaction& transaction, QObject* parent) : DataSet(parent)
{
    m->tr = &transaction;
}

DataSet::~DataSet()
{
    try {
        close();
    } catch (...) {
    }
}

Transaction* DataSet::transaction() const
{
    return m->tr;
}

void DataSet::setTransaction(Transaction* transaction)
{
    if (m->tr == transaction)
        return;
    close();
    m->select.reset();
    m->dropWriters();
    m->tr = transaction;
    m->keyDetected = false;
}

Database* DataSet::database() const
{
    return m->tr ? &m->tr->database() : nullptr;
}

// --- select text

const QStringList& DataSet::sql() const
{
    return m->sql;
}

void DataSet::sqlChanged()
{
    close();
    m->select.reset();
}

void DataSet::setSql(const QStringList& lines)
{
    if (lines == m->sql)
        return;
    sqlChanged();
    m->sql = lines;
}

void DataSet::setSql(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setSql(t.split(QLatin1Char('\n')));
}

void DataSet::addSql(const QString& line)
{
    sqlChanged();
    m->sql.append(line);
}

void DataSet::setSqlLine(int index, const QString& line)
{
    sqlChanged();
    m->sql[index] = line;
}

void DataSet::insertSqlLine(int index, const QString& line)
{
    sqlChanged();
    m->sql.insert(index, line);
}

void DataSet::removeSqlLine(int index)
{
    sqlChanged();
    m->sql.removeAt(index);
}

void DataSet::clearSql()
{
    sqlChanged();
    m->sql.clear();
}

QString DataSet::sqlText() const
{
    return m->sql.join(QLatin1Char('\n'));
}

// --- parameters

void DataSet::setParam(const QString& name, const QVariant& value)
{
    m->params.insert(name.toUpper(), value);
}

QVariant DataSet::param(const QString& name) const
{
    return m->params.value(name.toUpper());
}

QStringList DataSet::paramNames() const
{
    QStringList out;
    for (const QString& n : parseNamedParams(sqlText()).names)
        if (!out.contains(n, Qt::CaseInsensitive))
            out.append(n);
    return out;
}

QVariantMap DataSet::params() const
{
    QVariantMap out;
    for (const QString& n : paramNames())
        out.insert(n, param(n));
    return out;
}

void DataSet::clearParams()
{
    m->params.clear();
}

// --- writing setup

void DataSet::setTableName(const QString& table)
{
    m->table = table;
    m->keyDetected = false;
}

const QString& DataSet::tableName() const
{
    return m->table;
}

void DataSet::setKeyField(const QString& field)
{
    m->key = field;
}

QString DataSet::keyField() const
{
    if (!m->key.isEmpty())
        return m->key;
    if (!m->keyDetected && m->tr && !m->table.isEmpty() && m->tr->database().isAttached()) {
        m->keyDetected = true;
        try {
            Statement q(*m->tr);
            q.setSql(QStringList{
                QStringLiteral("SELECT S.RDB$FIELD_NAME FROM RDB$RELATION_CONSTRAINTS RC"),
                QStringLiteral("JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME"),
                QStringLiteral("WHERE RC.RDB$RELATION_NAME = ? AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'")});
            q.setParam(0, m->table.toUpper());
            q.execute();
            QStringList names;
            while (q.fetch())
                names.append(q.value(0).toString().trimmed());
            if (names.size() == 1)
                m->detectedKey = names.first();
        } catch (const DbError&) {
            // No key then; the write statements say so when they are needed.
        }
    }
    return m->detectedKey;
}

void DataSet::setGenerator(const QString& generator, const QString& field, GeneratorApply apply, int step)
{
    m->generator = generator;
    m->generatorField = field;
    m->apply = apply;
    m->step = step;
}

const QString& DataSet::generatorName() const
{
    return m->generator;
}

QString DataSet::generatorField() const
{
    return m->generatorField.isEmpty() ? keyField() : m->generatorField;
}

DataSet::GeneratorApply DataSet::generatorApply() const
{
    return m->apply;
}

void DataSet::setInsertSql(const QStringList& lines)
{
    m->insertSql = lines;
}

void DataSet::setModifySql(const QStringList& lines)
{
    m->modifySql = lines;
}

void DataSet::setDeleteSql(const QStringList& lines)
{
    m->deleteSql = lines;
}

void DataSet::setRefreshSql(const QStringList& lines)
{
    m->refreshSql = lines;
}

const QStringList& DataSet::insertSql() const
{
    return m->insertSql;
}

const QStringList& DataSet::modifySql() const
{
    return m->modifySql;
}

const QStringList& DataSet::deleteSql() const
{
    return m->deleteSql;
}

const QStringList& DataSet::refreshSql() const
{
    return m->refreshSql;
}

void DataSet::setReadOnly(bool readOnly)
{
    m->readOnly = readOnly;
}

bool DataSet::isReadOnly() const
{
    return m->readOnly;
}

bool DataSet::canModify() const
{
    if (m->readOnly)
        return false;
    return !m->table.isEmpty() || !m->insertSql.isEmpty() || !m->modifySql.isEmpty() ||
           !m->deleteSql.isEmpty();
}

void DataSet::setFieldsPersistent(bool persistent)
{
    m->persistent = persistent;
}

bool DataSet::fieldsPersistent() const
{
    return m->persistent;
}

void DataSet::setFetchBatch(int rows)
{
    m->batch = rows > 0 ? rows : 256;
}

int DataSet::fetchBatch() const
{
    return m->batch;
}

void DataSet::fetchAll()
{
    fetchAllRows();
}

bool DataSet::canFetchMore() const
{
    return AbstractDataSet::canFetchMore();
}

// --- opening and fetching

namespace {
DataSetError noTransaction(const QString& name)
{
    return DataSetError(DataSetError::Kind::NotOpen,
                        QStringLiteral("%1: işlem (transaction) atanmamış.").arg(name));
}
} // namespace

static QList<AbstractDataSet::FieldSpec> describe(Statement& st, const QString& table)
{
    QList<AbstractDataSet::FieldSpec> specs;
    QSet<QString> seen;
    const int n = st.columnCount();
    for (int i = 0; i < n; ++i) {
        const Column& c = st.column(i);
        AbstractDataSet::FieldSpec s;
        s.type = fieldTypeOf(c, &s.size);
        // A name the result already has gets the first free number suffix.
        QString name = c.name.isEmpty() ? QStringLiteral("F%1").arg(i + 1) : c.name;
        if (seen.contains(name.toUpper())) {
            int k = 1;
            while (seen.contains((name + QString::number(k)).toUpper()))
                ++k;
            name += QString::number(k);
        }
        seen.insert(name.toUpper());
        s.name = name;
        if (!c.relation.isEmpty() && !c.field.isEmpty())
            s.origin = c.relation + QLatin1Char('.') + c.field;
        s.required = !c.nullable && !table.isEmpty() && c.relation.compare(table, Qt::CaseInsensitive) == 0;
        specs.append(s);
    }
    return specs;
}

void DataSet::prepareFields()
{
    if (isActive())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("%1 açıkken alanlar hazırlanamaz.").arg(objectName()));
    if (!m->tr)
        throw noTransaction(objectName());
    if (!m->select) {
        m->select = std::make_unique<Statement>(*m->tr);
        m->select->setParamCheck(true);
        m->select->setSql(m->sql);
    }
    m->select->prepare();
    bindFields(describe(*m->select, m->table), m->persistent);
}

void DataSet::doOpen()
{
    if (!m->tr)
        throw noTransaction(objectName());
    if (!m->select) {
        m->select = std::make_unique<Statement>(*m->tr);
        m->select->setParamCheck(true);
        m->select->setSql(m->sql);
    }
    Statement& st = *m->select;
    st.prepare();
    bindFields(describe(st, m->table), m->persistent);
    m->goneColumns.clear();
    m->deletedByOwner.reset();
    for (const QString& name : st.paramNames())
        st.setParam(name, m->params.value(name.toUpper()));
    st.execute();
}

bool DataSet::doFetch(int max)
{
    Statement& st = *m->select;
    const int n = max > 0 ? max : m->batch;
    for (int i = 0; i < n; ++i) {
        if (!st.fetch())
            return false;
        appendFetchedRow(st);
    }
    return true;
}

void DataSet::doClose()
{
    if (m->select)
        m->select->close();
    m->dropWriters();
}

void DataSet::doRefresh()
{
    Statement& st = *m->select;
    st.close();
    clearRows();
    for (const QString& name : st.paramNames())
        st.setParam(name, m->params.value(name.toUpper()));
    st.execute();
    fetchMore(-1);
}

Field* DataSet::refreshKeyField() const
{
    const QString key = keyField();
    if (Field* f = key.isEmpty() ? nullptr : findField(key))
        return f;
    return AbstractDataSet::refreshKeyField();
}

// --- writing

namespace {

struct Built {
    QStringList lines;
    QList<int> fields;    // field index of each "?"
    QList<bool> oldValue; // whether that "?" takes the old value
    bool named = false;   // own text with :NAME / :OLD_NAME
};

} // namespace

// The table's own fields: data fields whose origin names the table and
// whose column the table still has.
static QList<Field*> tableFields(const AbstractDataSet& ds, const QString& table, const QSet<QString>& gone)
{
    QList<Field*> out;
    for (Field* f : ds.fields())
        if (!f->isCalculated() && f->originTable().compare(table, Qt::CaseInsensitive) == 0 &&
            !f->originColumn().isEmpty() && !gone.contains(f->originColumn().toUpper()))
            out.append(f);
    return out;
}

static QStringList columnsOf(const QList<Field*>& fields)
{
    QStringList out;
    for (const Field* f : fields)
        out.append(f->originColumn());
    return out;
}

// The kept statement for the text, made anew when there is none or it was
// made for the other kind of parameters.
static Statement& writer(std::unique_ptr<Statement>& kept, Transaction& tr, bool named)
{
    if (!kept || kept->paramCheck() != named)
        kept = std::make_unique<Statement>(tr);
    return *kept;
}

// Runs the statement; gives the rows it touched.
static qint64 runStatement(const Built& b, const std::function<QVariant(int, bool)>& value,
                           const AbstractDataSet& ds, Statement& st)
{
    st.setParamCheck(b.named);
    st.setSql(b.lines);
    if (b.named) {
        for (const QString& name : st.paramNames()) {
            const bool isOld = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
            const Field* f = ds.field(isOld ? name.mid(4) : name);
            st.setParam(name, value(f->index(), isOld));
        }
    } else {
        for (int i = 0; i < b.fields.size(); ++i)
            st.setParam(i, value(b.fields[i], b.oldValue[i]));
    }
    st.execute();
    return st.isSelect() ? 0 : st.rowsAffected();
}

void DataSet::doPost(bool inserting)
{
    if (!m->tr)
        throw noTransaction(objectName());
    const auto value = [this](int i, bool old) { return old ? postOldValue(i) : postValue(i); };
    if (inserting ? !m->insertSql.isEmpty() : !m->modifySql.isEmpty()) {
        Built b;
        b.lines = inserting ? m->insertSql : m->modifySql;
        b.named = true;
        const qint64 rows =
            runStatement(b, value, *this, writer(inserting ? m->inserter : m->modifier, *m->tr, b.named));
        if (!inserting && rows == 0)
            throw DataSetError::rowGone();
        return;
    }
    for (;;) {
        const QStringList lines = pendingPostSql();
        if (lines.isEmpty())
            return; // a modify that changes nothing
        const QList<Field*> own = tableFields(*this, m->table, m->goneColumns);
        Built b;
        b.lines = lines;
        for (Field* f : own)
            if (inserting ? !postValue(f->index()).isNull() : postChanged(f->index())) {
                b.fields.append(f->index());
                b.oldValue.append(false);
            }
        if (!inserting) {
            b.fields.append(findField(keyField())->index());
            b.oldValue.append(true);
        }
        qint64 rows = 0;
        try {
            rows =
                runStatement(b, value, *this, writer(inserting ? m->inserter : m->modifier, *m->tr, b.named));
        } catch (const DbError& e) {
            // A column dropped elsewhere since the fields were made: the row
            // goes without it.
            if (e.isUnknownObject() && forgetDroppedColumns())
                continue;
            throw;
        }
        if (!inserting && rows == 0)
            throw DataSetError::rowGone();
        return;
    }
}

bool DataSet::forgetDroppedColumns()
{
    Statement q(*m->tr);
    q.setSql(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"));
    q.setParam(0, m->table);
    q.execute();
    QSet<QString> present;
    while (q.fetch())
        present.insert(q.value(0).toString().toUpper());
    if (present.isEmpty())
        return false; // no such table: nothing to leave out
    bool found = false;
    for (const Field* f : tableFields(*this, m->table, m->goneColumns))
        if (!present.contains(f->originColumn().toUpper())) {
            m->goneColumns.insert(f->originColumn().toUpper());
            found = true;
        }
    return found;
}

void DataSet::rowDeletedByOwner()
{
    if (const Field* key = findField(keyField()))
        m->deletedByOwner = key->value();
}

void DataSet::doDelete()
{
    if (!m->tr)
        throw noTransaction(objectName());
    const std::optional<QVariant> deleted = std::exchange(m->deletedByOwner, std::nullopt);
    Built b;
    if (!m->deleteSql.isEmpty()) {
        b.lines = m->deleteSql;
        b.named = true;
    } else {
        if (m->table.isEmpty())
            throw DataSetError(
                DataSetError::Kind::CannotDelete,
                QStringLiteral("Cannot delete from dataset %1: tablo adı yok.").arg(objectName()));
        const Field* key = findField(keyField());
        if (!key)
            throw DataSetError(
                DataSetError::Kind::CannotDelete,
                QStringLiteral("Cannot delete from dataset %1: anahtar alanı yok.").arg(objectName()));
        b.lines = deleteStatement(m->table, key->originColumn());
        b.fields.append(key->index());
        b.oldValue.append(true);
    }
    if (const Field* key = findField(keyField()); deleted && key && *deleted == postOldValue(key->index()))
        return; // gone already, with the rows that hang on it
    const qint64 rows = runStatement(
        b, [this](int i, bool) { return postOldValue(i); }, *this, writer(m->deleter, *m->tr, b.named));
    if (rows == 0)
        throw DataSetError::rowGone();
}

QStringList DataSet::pendingPostSql() const
{
    if (!isEditing())
        return {};
    const bool inserting = state() == DataSetState::Insert;
    if (inserting && !m->insertSql.isEmpty())
        return m->insertSql;
    if (!inserting && !m->modifySql.isEmpty())
        return m->modifySql;
    if (m->table.isEmpty())
        throw DataSetError(
            inserting ? DataSetError::Kind::CannotInsert : DataSetError::Kind::CannotModify,
            inserting ? QStringLiteral("Cannot insert into dataset %1: tablo adı yok.").arg(objectName())
                      : QStringLiteral("Cannot update %1: tablo adı yok.").arg(objectName()));
    const QList<Field*> own = tableFields(*this, m->table, m->goneColumns);
    if (inserting) {
        QList<Field*> written;
        for (Field* f : own)
            if (!postValue(f->index()).isNull())
                written.append(f);
        if (written.isEmpty())
            throw DataSetError(DataSetError::Kind::CannotInsert,
                               QStringLiteral("Cannot insert into dataset %1: boş kayıt.").arg(objectName()));
        return insertStatement(m->table, columnsOf(written));
    }
    const Field* key = findField(keyField());
    if (!key)
        throw DataSetError(DataSetError::Kind::CannotModify,
                           QStringLiteral("Cannot update %1: anahtar alanı yok.").arg(objectName()));
    QList<Field*> changed;
    for (Field* f : own)
        if (postChanged(f->index()))
            changed.append(f);
    return updateStatement(m->table, columnsOf(changed), key->originColumn());
}

void DataSet::refreshRecord()
{
    if (!isActive() || isEditing() || isEmpty() || !m->tr)
        return;
    Built b;
    QList<Field*> targets;
    if (!m->refreshSql.isEmpty()) {
        b.lines = m->refreshSql;
        b.named = true;
    } else {
        const Field* key = m->table.isEmpty() ? nullptr : findField(keyField());
        if (!key)
            return;
        targets = tableFields(*this, m->table, m->goneColumns);
        b.lines = refreshStatement(m->table, columnsOf(targets), key->originColumn());
        b.fields.append(key->index());
        b.oldValue.append(false);
    }
    Statement& st = writer(m->refresher, *m->tr, b.named);
    st.close();
    runStatement(
        b, [this](int i, bool) { return fieldAt(i)->value(); }, *this, st);
    if (!st.fetch())
        return; // the row is gone elsewhere; what we have stays
    QList<QPair<int, QVariant>> values;
    if (targets.isEmpty()) {
        for (int c = 0; c < st.columnCount(); ++c)
            if (const Field* f = findField(st.column(c).name))
                values.append({f->index(), st.value(c)});
    } else {
        for (int c = 0; c < targets.size(); ++c)
            values.append({targets[c]->index(), st.value(c)});
    }
    st.close();
    replaceCurrentValues(values);
}

void DataSet::doNewRecord()
{
    if (m->apply == GeneratorApply::OnNewRecord)
        applyGenerator();
}

void DataSet::doPrePost(bool)
{
    if (m->apply == GeneratorApply::OnPost)
        applyGenerator();
}

void DataSet::applyGenerator()
{
    if (m->generator.isEmpty() || !m->tr)
        return;
    const Field* f = findField(generatorField());
    if (!f || !postValue(f->index()).isNull())
        return;
    setPostValue(f->index(), generatorValue(*m->tr, m->generator, m->step));
}

} // namespace platform::db
