#include "platform/db/Statement.h"

#include <atomic>
#include <cstring>
#include <ibase.h>
#include <QDateTime>
#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/FbApi.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1254.h"

using Firebird::IMessageMetadata;
using Firebird::IStatement;
using Firebird::ThrowStatusWrapper;

namespace platform::db {
namespace {

constexpr unsigned kCharSetOctets = 1;
constexpr int kJulianDayOfIscEpoch = 2400001; // 17 Nov 1858
constexpr unsigned kMaxVarchar = 32765;

bool isUtf8(const Transaction& tr)
{
    return tr.database().params().charset.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) == 0;
}

QByteArray encodeText(const Transaction& tr, const QString& s)
{
    return isUtf8(tr) ? s.toUtf8() : platform::text::toCp1254(s);
}

QString decodeText(const Transaction& tr, const char* p, qsizetype n)
{
    return isUtf8(tr) ? QString::fromUtf8(p, n) : platform::text::fromCp1254(QByteArrayView(p, n));
}

ISC_DATE toIscDate(QDate d)
{
    return static_cast<ISC_DATE>(d.toJulianDay() - kJulianDayOfIscEpoch);
}

ISC_TIME toIscTime(QTime t)
{
    return static_cast<ISC_TIME>(t.msecsSinceStartOfDay()) * 10;
}

QDate fromIscDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianDayOfIscEpoch);
}

QTime fromIscTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

double scaledDouble(qint64 v, int scale)
{
    double d = double(v);
    for (int i = 0; i < -scale; ++i)
        d /= 10.0;
    return d;
}

QVariant scaled(qint64 v, int scale)
{
    if (scale >= 0)
        return QVariant::fromValue(v);
    return scaledDouble(v, scale);
}

std::atomic<quint64> serverPrepares{0};

} // namespace

struct Statement::Impl {
    Transaction& tr;
    IStatement* stmt = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    quint64 cursorOn = 0; // generation of the attachment the cursor was opened on
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    unsigned stmtType = 0;
    QString preparedText;
    quint64 preparedOn = 0; // generation of the attachment it was prepared on
    QStringList paramNames; // one per marker when named parameters are on
    QVector<QVariant> params;
    QVector<Column> columns;
    QVector<unsigned> offsets, nullOffsets;
    QByteArray outBuf;
    bool hasRow = false;
    bool singletonPending = false;
    bool utf8 = false; // charset of the attachment when prepared
    // One status for all the fetches, instead of one made and disposed per row.
    ThrowStatusWrapper fetchStatus{detail::master()->getStatus()};

    explicit Impl(Transaction& t) : tr(t) {}
    ~Impl()
    {
        release();
        fetchStatus.dispose();
    }

    void closeCursor()
    {
        hasRow = false;
        singletonPending = false;
        if (!cursor)
            return;
        Firebird::IResultSet* c = cursor;
        cursor = nullptr;
        // The client library dies inside close() of a cursor whose attachment
        // it has already let go: such a handle is only dropped.
        if (cursorOn != tr.database().generation()) {
            c->release();
            return;
        }
        try {
            detail::call([&](ThrowStatusWrapper* st) { c->close(st); });
        } catch (const DbError&) {
            c->release();
        }
    }

    void release()
    {
        closeCursor();
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        inMeta = outMeta = nullptr;
        if (stmt) {
            IStatement* s = stmt;
            stmt = nullptr;
            if (preparedOn != tr.database().generation()) {
                s->release(); // its attachment is let go already: free() would die in the client
            } else {
                try {
                    detail::call([&](ThrowStatusWrapper* st) { s->free(st); });
                } catch (const DbError&) {
                    // The attachment is gone and the statement with it; drop our handle.
                    s->release();
                }
            }
        }
        columns.clear();
        preparedText.clear();
    }

    void writeBlob(ThrowStatusWrapper* st, ISC_QUAD* id, const QByteArray& bytes)
    {
        Firebird::IBlob* blob = tr.database().attachment()->createBlob(st, tr.handle(), id, 0, nullptr);
        try {
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                const unsigned n = unsigned(qMin<qsizetype>(32768, bytes.size() - pos));
                blob->putSegment(st, n, bytes.constData() + pos);
            }
            blob->close(st);
        } catch (...) {
            blob->release();
            throw;
        }
    }

    QByteArray readBlob(const ISC_QUAD* id) const
    {
        return detail::call([&](ThrowStatusWrapper* st) {
            QByteArray out;
            ISC_QUAD copy = *id;
            Firebird::IBlob* blob = tr.database().attachment()->openBlob(st, tr.handle(), &copy, 0, nullptr);
            try {
                char buf[32768];
                for (;;) {
                    unsigned n = 0;
                    const int rc = blob->getSegment(st, sizeof(buf), buf, &n);
                    if (rc == Firebird::IStatus::RESULT_NO_DATA)
                        break;
                    out.append(buf, n);
                }
                blob->close(st);
            } catch (...) {
                blob->release();
                throw;
            }
            return out;
        });
    }
};

Statement::Statement(Transaction& tr) : m_tr(tr), d(std::make_unique<Impl>(tr)) {}

Statement::~Statement() = default;

void Statement::setSql(const QStringList& lines)
{
    m_lines = lines;
}

void Statement::setSql(const QString& text)
{
    m_lines = text.split(QLatin1Char('\n'));
}

void Statement::addLine(const QString& line)
{
    m_lines.append(line);
}

void Statement::clearSql()
{
    m_lines.clear();
}

void Statement::setParamCheck(bool on)
{
    m_paramCheck = on;
}

QString Statement::sentText() const
{
    const QString text = m_lines.join(QLatin1Char('\n'));
    return m_paramCheck ? parseNamedParams(text).text : text;
}

void Statement::prepare()
{
    const QString text = m_lines.join(QLatin1Char('\n'));
    if (d->stmt && d->preparedText == text && d->preparedOn == m_tr.database().generation())
        return;
    d->release();
    QString sent = text;
    d->paramNames.clear();
    if (m_paramCheck) {
        ParsedSql parsed = parseNamedParams(text);
        sent = parsed.text;
        d->paramNames = parsed.names;
    }
    const QByteArray bytes = encodeText(m_tr, sent);
    ++serverPrepares;
    detail::call([&](ThrowStatusWrapper* st) {
        d->stmt = m_tr.database().attachment()->prepare(st, m_tr.handle(), unsigned(bytes.size()),
                                                        bytes.constData(), 3,
                                                        IStatement::PREPARE_PREFETCH_METADATA);
        d->stmtType = d->stmt->getType(st);
        d->inMeta = d->stmt->getInputMetadata(st);
        d->outMeta = d->stmt->getOutputMetadata(st);
        const unsigned n = d->outMeta->getCount(st);
        d->columns.resize(int(n));
        d->offsets.resize(int(n));
        d->nullOffsets.resize(int(n));
        for (unsigned i = 0; i < n; ++i) {
            Column& c = d->columns[int(i)];
            c.name = decodeText(m_tr, d->outMeta->getAlias(st, i),
                                qsizetype(std::strlen(d->outMeta->getAlias(st, i))));
            c.field = decodeText(m_tr, d->outMeta->getField(st, i),
                                 qsizetype(std::strlen(d->outMeta->getField(st, i))));
            c.relation = decodeText(m_tr, d->outMeta->getRelation(st, i),
                                    qsizetype(std::strlen(d->outMeta->getRelation(st, i))));
            c.type = d->outMeta->getType(st, i) & ~1u;
            c.subType = d->outMeta->getSubType(st, i);
            c.scale = d->outMeta->getScale(st, i);
            c.length = d->outMeta->getLength(st, i);
            c.charSet = d->outMeta->getCharSet(st, i);
            c.nullable = d->outMeta->isNullable(st, i);
            d->offsets[int(i)] = d->outMeta->getOffset(st, i);
            d->nullOffsets[int(i)] = d->outMeta->getNullOffset(st, i);
        }
        d->outBuf = QByteArray(int(d->outMeta->getMessageLength(st)), '\0');
        const unsigned pc = d->inMeta->getCount(st);
        d->params.resize(int(pc));
    });
    d->preparedText = text;
    d->preparedOn = m_tr.database().generation();
    d->utf8 = isUtf8(m_tr);
}

quint64 Statement::prepareCount()
{
    return serverPrepares;
}

int Statement::paramCount()
{
    prepare();
    return m_paramCheck ? int(QSet<QString>(d->paramNames.begin(), d->paramNames.end()).size())
                        : int(d->params.size());
}

QStringList Statement::paramNames()
{
    prepare();
    QStringList unique;
    for (const QString& n : d->paramNames)
        if (!unique.contains(n, Qt::CaseInsensitive))
            unique.append(n);
    return unique;
}

void Statement::setParam(int index, const QVariant& value)
{
    prepare();
    if (index < 0 || index >= d->params.size())
        throw DbError(QStringLiteral("Parametre sırası geçersiz: %1").arg(index));
    d->params[index] = value;
}

void Statement::setParam(const QString& name, const QVariant& value)
{
    prepare();
    bool found = false;
    for (int i = 0; i < d->paramNames.size(); ++i) {
        if (d->paramNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            d->params[i] = value;
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(name));
}

void Statement::clearParams()
{
    for (QVariant& v : d->params)
        v = QVariant();
}

bool Statement::isSelect()
{
    prepare();
    return d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd;
}

void Statement::execute()
{
    prepare();
    d->closeCursor();
    detail::call([&](ThrowStatusWrapper* st) {
        // Input message: each parameter takes the type of the value given for it.
        IMessageMetadata* meta = nullptr;
        QByteArray inBuf;
        QList<QByteArray> holders;
        const unsigned pc = unsigned(d->params.size());
        if (pc > 0) {
            Firebird::IMetadataBuilder* b = d->inMeta->getBuilder(st);
            try {
                for (unsigned i = 0; i < pc; ++i) {
                    const QVariant& v = d->params[int(i)];
                    const unsigned orig = d->inMeta->getType(st, i) & ~1u;
                    const bool origText = orig == SQL_TEXT || orig == SQL_VARYING;
                    if (v.isNull() || !v.isValid())
                        continue; // keep the server's type, flagged null below
                    if (orig == SQL_BLOB)
                        continue; // filled as a blob id
                    switch (v.typeId()) {
                    case QMetaType::Int:
                    case QMetaType::UInt:
                    case QMetaType::LongLong:
                    case QMetaType::ULongLong:
                    case QMetaType::Long:
                    case QMetaType::ULong:
                    case QMetaType::Short:
                    case QMetaType::UShort:
                        b->setType(st, i, SQL_INT64);
                        b->setScale(st, i, 0);
                        b->setLength(st, i, sizeof(ISC_INT64));
                        break;
                    case QMetaType::Bool:
                        if (orig == SQL_BOOLEAN)
                            break;
                        b->setType(st, i, SQL_INT64);
                        b->setScale(st, i, 0);
                        b->setLength(st, i, sizeof(ISC_INT64));
                        break;
                    case QMetaType::Double:
                    case QMetaType::Float:
                        b->setType(st, i, SQL_DOUBLE);
                        b->setScale(st, i, 0);
                        b->setLength(st, i, sizeof(double));
                        break;
                    case QMetaType::QDate:
                        b->setType(st, i, SQL_TYPE_DATE);
                        b->setLength(st, i, sizeof(ISC_DATE));
                        break;
                    case QMetaType::QTime:
                        b->setType(st, i, SQL_TYPE_TIME);
                        b->setLength(st, i, sizeof(ISC_TIME));
                        break;
                    case QMetaType::QDateTime:
                        b->setType(st, i, SQL_TIMESTAMP);
                        b->setLength(st, i, sizeof(ISC_TIMESTAMP));
                        break;
                    case QMetaType::QByteArray: {
                        const QByteArray bytes = v.toByteArray();
                        if (unsigned(bytes.size()) > kMaxVarchar)
                            throw DbError(QStringLiteral("Parametre değeri çok uzun."));
                        b->setType(st, i, SQL_VARYING);
                        b->setLength(st, i, unsigned(bytes.size()));
                        b->setCharSet(st, i, origText ? d->inMeta->getCharSet(st, i) : kCharSetOctets);
                        break;
                    }
                    default: {
                        const QByteArray bytes = encodeText(m_tr, v.toString());
                        if (unsigned(bytes.size()) > kMaxVarchar)
                            throw DbError(QStringLiteral("Parametre değeri çok uzun."));
                        b->setType(st, i, SQL_VARYING);
                        b->setLength(st, i, unsigned(bytes.size()));
                        if (!origText)
                            b->setCharSet(st, i, 0);
                        break;
                    }
                    }
                }
                meta = b->getMetadata(st);
            } catch (...) {
                b->release();
                throw;
            }
            b->release();
            inBuf = QByteArray(int(meta->getMessageLength(st)), '\0');
            char* base = inBuf.data();
            for (unsigned i = 0; i < pc; ++i) {
                const QVariant& v = d->params[int(i)];
                short* nullFlag = reinterpret_cast<short*>(base + meta->getNullOffset(st, i));
                char* p = base + meta->getOffset(st, i);
                if (v.isNull() || !v.isValid()) {
                    *nullFlag = -1;
                    continue;
                }
                *nullFlag = 0;
                const unsigned t = meta->getType(st, i) & ~1u;
                switch (t) {
                case SQL_BLOB: {
                    const QByteArray bytes = v.typeId() == QMetaType::QByteArray
                                                 ? v.toByteArray()
                                                 : encodeText(m_tr, v.toString());
                    d->writeBlob(st, reinterpret_cast<ISC_QUAD*>(p), bytes);
                    break;
                }
                case SQL_INT64: {
                    const ISC_INT64 x = v.toLongLong();
                    std::memcpy(p, &x, sizeof(x));
                    break;
                }
                case SQL_BOOLEAN:
                    *reinterpret_cast<FB_BOOLEAN*>(p) = v.toBool() ? FB_TRUE : FB_FALSE;
                    break;
                case SQL_DOUBLE: {
                    const double x = v.toDouble();
                    std::memcpy(p, &x, sizeof(x));
                    break;
                }
                case SQL_TYPE_DATE: {
                    const ISC_DATE x = toIscDate(v.toDate());
                    std::memcpy(p, &x, sizeof(x));
                    break;
                }
                case SQL_TYPE_TIME: {
                    const ISC_TIME x = toIscTime(v.toTime());
                    std::memcpy(p, &x, sizeof(x));
                    break;
                }
                case SQL_TIMESTAMP: {
                    const QDateTime dt = v.toDateTime();
                    ISC_TIMESTAMP x{toIscDate(dt.date()), toIscTime(dt.time())};
                    std::memcpy(p, &x, sizeof(x));
                    break;
                }
                case SQL_VARYING: {
                    const QByteArray bytes = v.typeId() == QMetaType::QByteArray
                                                 ? v.toByteArray()
                                                 : encodeText(m_tr, v.toString());
                    const ISC_USHORT n = ISC_USHORT(bytes.size());
                    std::memcpy(p, &n, sizeof(n));
                    std::memcpy(p + sizeof(n), bytes.constData(), n);
                    break;
                }
                default: {
                    // A type the value did not choose (kept from the server): give it as text.
                    throw DbError(QStringLiteral("Parametre türü desteklenmiyor."));
                }
                }
            }
        }
        struct MetaGuard {
            IMessageMetadata* m;
            ~MetaGuard()
            {
                if (m)
                    m->release();
            }
        } guard{meta};

        Firebird::ITransaction* tra = m_tr.handle();
        if (d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd) {
            d->cursor = d->stmt->openCursor(st, tra, meta, pc ? inBuf.data() : nullptr, d->outMeta, 0);
            d->cursorOn = m_tr.database().generation();
        } else {
            const bool returns = !d->columns.isEmpty();
            d->stmt->execute(st, tra, meta, pc ? inBuf.data() : nullptr, returns ? d->outMeta : nullptr,
                             returns ? d->outBuf.data() : nullptr);
            d->singletonPending = returns;
        }
    });
}

bool Statement::fetch()
{
    if (d->singletonPending) {
        d->singletonPending = false;
        d->hasRow = true;
        return true;
    }
    if (!d->cursor) {
        d->hasRow = false;
        return false;
    }
    if (d->cursorOn != m_tr.database().generation()) {
        d->closeCursor(); // only released: its attachment is gone
        throw DbError(QStringLiteral("Veritabanı bağlantısı yok."));
    }
    int rc = 0;
    try {
        rc = d->cursor->fetchNext(&d->fetchStatus, d->outBuf.data());
    } catch (const Firebird::FbException& e) {
        DbError error = detail::toDbError(e.getStatus());
        d->fetchStatus.init();
        throw error;
    }
    d->hasRow = rc == Firebird::IStatus::RESULT_OK;
    if (!d->hasRow)
        d->closeCursor();
    return d->hasRow;
}

void Statement::close()
{
    d->closeCursor();
}

bool Statement::isOpen() const
{
    return d->cursor != nullptr || d->singletonPending;
}

qint64 Statement::rowsAffected()
{
    if (!d->stmt)
        return 0;
    return qint64(detail::call([&](ThrowStatusWrapper* st) { return d->stmt->getAffectedRecords(st); }));
}

int Statement::columnCount()
{
    prepare();
    return int(d->columns.size());
}

const Column& Statement::column(int index)
{
    prepare();
    return d->columns.at(index);
}

int Statement::columnIndex(const QString& name)
{
    prepare();
    for (int i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Statement::isNull(int index) const
{
    if (!d->hasRow || index < 0 || index >= d->columns.size())
        return true;
    return *reinterpret_cast<const short*>(d->outBuf.constData() + d->nullOffsets[index]) != 0;
}

QVariant Statement::value(int index) const
{
    if (index < 0 || index >= d->columns.size())
        throw DbError(QStringLiteral("Alan sırası geçersiz: %1").arg(index));
    if (isNull(index))
        return QVariant();
    const Column& c = d->columns[index];
    const char* p = d->outBuf.constData() + d->offsets[index];
    switch (c.type) {
    case SQL_TEXT:
        if (c.charSet == kCharSetOctets)
            return QByteArray(p, int(c.length));
        return decodeText(m_tr, p, qsizetype(c.length));
    case SQL_VARYING: {
        ISC_USHORT n;
        std::memcpy(&n, p, sizeof(n));
        if (c.charSet == kCharSetOctets)
            return QByteArray(p + sizeof(n), n);
        return decodeText(m_tr, p + sizeof(n), n);
    }
    case SQL_SHORT: {
        ISC_SHORT x;
        std::memcpy(&x, p, sizeof(x));
        return c.scale < 0 ? scaled(x, c.scale) : QVariant(int(x));
    }
    case SQL_LONG: {
        ISC_LONG x;
        std::memcpy(&x, p, sizeof(x));
        return c.scale < 0 ? scaled(x, c.scale) : QVariant(int(x));
    }
    case SQL_INT64: {
        ISC_INT64 x;
        std::memcpy(&x, p, sizeof(x));
        return scaled(x, c.scale);
    }
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, p, sizeof(x));
        return double(x);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double x;
        std::memcpy(&x, p, sizeof(x));
        return x;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE x;
        std::memcpy(&x, p, sizeof(x));
        return fromIscDate(x);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME x;
        std::memcpy(&x, p, sizeof(x));
        return fromIscTime(x);
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP x;
        std::memcpy(&x, p, sizeof(x));
        return QDateTime(fromIscDate(x.timestamp_date), fromIscTime(x.timestamp_time));
    }
    case SQL_BOOLEAN:
        return *reinterpret_cast<const FB_BOOLEAN*>(p) != FB_FALSE;
    case SQL_BLOB: {
        const QByteArray bytes = d->readBlob(reinterpret_cast<const ISC_QUAD*>(p));
        if (c.subType == 1)
            return decodeText(m_tr, bytes.constData(), bytes.size());
        return bytes;
    }
    default:
        throw DbError(QStringLiteral("Desteklenmeyen alan türü: %1").arg(c.type));
    }
}

Statement::RawValue Statement::rawValue(int index) const
{
    using Kind = RawValue::Kind;
    RawValue r;
    if (index < 0 || index >= d->columns.size())
        throw DbError(QStringLiteral("Alan sırası geçersiz: %1").arg(index));
    if (isNull(index))
        return r;
    const Column& c = d->columns[index];
    const char* p = d->outBuf.constData() + d->offsets[index];
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        if (c.charSet == kCharSetOctets)
            break;
        r.kind = Kind::Text;
        r.utf8 = d->utf8;
        if (c.type == SQL_TEXT) {
            r.p = p;
            r.n = qsizetype(c.length);
        } else {
            ISC_USHORT n;
            std::memcpy(&n, p, sizeof(n));
            r.p = p + sizeof(n);
            r.n = n;
        }
        return r;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        qint64 x;
        if (c.type == SQL_SHORT) {
            ISC_SHORT v;
            std::memcpy(&v, p, sizeof(v));
            x = v;
        } else if (c.type == SQL_LONG) {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof(v));
            x = v;
        } else {
            std::memcpy(&x, p, sizeof(x));
        }
        if (c.scale < 0) {
            r.kind = Kind::Double;
            r.d = scaledDouble(x, c.scale);
        } else {
            r.kind = c.type == SQL_INT64 ? Kind::Int64 : Kind::Int32;
            r.i = x;
        }
        return r;
    }
    case SQL_FLOAT: {
        float x;
        std::memcpy(&x, p, sizeof(x));
        r.kind = Kind::Double;
        r.d = double(x);
        return r;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        r.kind = Kind::Double;
        std::memcpy(&r.d, p, sizeof(r.d));
        return r;
    case SQL_TYPE_DATE: {
        ISC_DATE x;
        std::memcpy(&x, p, sizeof(x));
        r.kind = Kind::Date;
        r.i = qint64(x) + kJulianDayOfIscEpoch;
        return r;
    }
    default:
        break;
    }
    r.kind = Kind::Other;
    return r;
}

const char* Statement::rowMessage() const
{
    return d->hasRow ? d->outBuf.constData() : nullptr;
}

Statement::Place Statement::place(int index)
{
    prepare();
    if (index < 0 || index >= d->columns.size())
        throw DbError(QStringLiteral("Alan sırası geçersiz: %1").arg(index));
    return Place{d->offsets[index], d->nullOffsets[index]};
}

bool Statement::textIsUtf8()
{
    prepare();
    return d->utf8;
}

QVariant Statement::value(const QString& name) const
{
    for (int i = 0; i < d->columns.size(); ++i)
        if (d->columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return value(i);
    throw DbError(QStringLiteral("Alan bulunamadı: %1").arg(name));
}

QVariantList Statement::row() const
{
    QVariantList out;
    out.reserve(d->columns.size());
    for (int i = 0; i < d->columns.size(); ++i)
        out.append(value(i));
    return out;
}

ParsedSql parseNamedParams(const QString& sql)
{
    ParsedSql out;
    out.text.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = sql.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out.text += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.text += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.text += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isNameChar(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.names.append(sql.mid(i + 1, j - i - 1));
            out.text += u'?';
            i = j;
        } else {
            out.text += c;
            ++i;
        }
    }
    return out;
}

bool isSafeIdentifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return re.match(name).hasMatch();
}

qint64 generatorValue(Transaction& tr, const QString& generator, qint64 step)
{
    if (!isSafeIdentifier(generator))
        throw DbError(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(generator).arg(step));
    q.execute();
    q.fetch();
    const qint64 v = q.value(0).toLongLong();
    q.close();
    return v;
}

} // namespace platform::db
