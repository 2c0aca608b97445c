#pragma once
// Internal to the data sets: the row store, one typed column per field,
// rows by number. Texts are kept back to back in one buffer per column, so a
// cached cell costs a few bytes beside its own characters.
#include <array>
#include <cstring>
#include <memory>
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <vector>

#include "platform/db/DataSetStorePool.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/text/Cp1254.h"

namespace platform::db::detail {

enum class ColKind { Num, Text, Bytes, Var };

inline ColKind kindOf(FieldType t)
{
    switch (t) {
    case FieldType::String:
    case FieldType::Memo:
        return ColKind::Text;
    case FieldType::Blob:
        return ColKind::Bytes;
    case FieldType::Unknown:
        return ColKind::Var;
    default:
        return ColKind::Num;
    }
}

inline constexpr qint64 kMsPerDay = 86400000;

// Code page 1254 to UTF-16 as a table, for decoding fetched texts in place.
inline const std::array<char16_t, 256>& cp1254Table()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = platform::text::cp1254ToUnicode(static_cast<unsigned char>(b)).unicode();
        return t;
    }();
    return table;
}

struct StoreColumn {
    FieldType type = FieldType::Unknown;
    ColKind kind = ColKind::Var;
    ChunkedArray<quint64> num; // Num: the value's bits; Text/Bytes: place in the arena
    ChunkedArray<quint32> len; // Text: characters; Bytes: bytes
    ChunkedArray<quint8> null;
    std::vector<QVariant> var;
    Arena arena;

    StoreColumn(FieldType t, StorePool* pool)
        : type(t), kind(kindOf(t)), num(pool), len(pool), null(pool), arena(pool)
    {
    }

    void appendNull()
    {
        null.push_back(1);
        if (kind == ColKind::Var) {
            var.emplace_back();
            return;
        }
        num.push_back(0);
        if (kind != ColKind::Num)
            len.push_back(0);
    }

    // Drops the rows and keeps the room they took.
    void clear()
    {
        num.clear();
        len.clear();
        null.clear();
        var.clear();
        arena.reset();
    }

    // Texts of Latin-1 characters only (most names and numbers) take one byte
    // a character; the others keep UTF-16. The top bit of len tells which.
    static constexpr quint32 kWide = 0x80000000u;

    void setText(size_t r, const QString& s)
    {
        const qsizetype n = s.size();
        if (n == 0) {
            null[r] = 1;
            return;
        }
        const ushort* u = s.utf16();
        bool narrow = true;
        for (qsizetype i = 0; i < n && narrow; ++i)
            narrow = u[i] < 256;
        if (narrow) {
            char buf[256];
            std::unique_ptr<char[]> big;
            char* out = buf;
            if (n > qsizetype(sizeof(buf))) {
                big.reset(new char[size_t(n)]);
                out = big.get();
            }
            for (qsizetype i = 0; i < n; ++i)
                out[i] = char(u[i]);
            num[r] = arena.add(out, size_t(n));
            len[r] = quint32(n);
        } else {
            num[r] = arena.add(reinterpret_cast<const char*>(u), size_t(n) * 2);
            len[r] = quint32(n) | kWide;
        }
        null[r] = 0;
    }

    // A number or date of a Num column, as set() keeps its bits.
    void appendBits(quint64 bits)
    {
        null.push_back(0);
        num.push_back(bits);
    }
    void appendDouble(double d)
    {
        quint64 bits;
        std::memcpy(&bits, &d, sizeof(d));
        appendBits(bits);
    }

    // A text of the database's bytes, stored without a QString between:
    // ASCII goes in as it is, code page 1254 is decoded into the arena.
    void appendText(const char* p, qsizetype n, bool utf8)
    {
        null.push_back(1);
        num.push_back(0);
        len.push_back(0);
        const size_t r = null.size() - 1;
        if (n == 0)
            return; // an empty text reads as null, as setText keeps it
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        unsigned high = 0;
        for (qsizetype i = 0; i < n; ++i)
            high |= b[i];
        if (high < 0x80) {
            num[r] = arena.add(p, size_t(n));
            len[r] = quint32(n);
            null[r] = 0;
            return;
        }
        if (utf8) {
            setText(r, QString::fromUtf8(p, n));
            return;
        }
        const std::array<char16_t, 256>& table = cp1254Table();
        char16_t buf[512];
        std::unique_ptr<char16_t[]> big;
        char16_t* out = buf;
        if (n > qsizetype(std::size(buf))) {
            big.reset(new char16_t[size_t(n)]);
            out = big.get();
        }
        char16_t wide = 0;
        for (qsizetype i = 0; i < n; ++i) {
            out[i] = table[b[i]];
            wide |= out[i];
        }
        if (wide < 256) {
            // Latin-1 throughout: one byte a character, packed over the
            // front of the decoded characters.
            char* narrow = reinterpret_cast<char*>(out);
            for (qsizetype i = 0; i < n; ++i)
                narrow[i] = char(out[i]);
            num[r] = arena.add(narrow, size_t(n));
            len[r] = quint32(n);
        } else {
            num[r] = arena.add(reinterpret_cast<const char*>(out), size_t(n) * 2);
            len[r] = quint32(n) | kWide;
        }
        null[r] = 0;
    }

    // appendNull() followed by set(), in one step for the fetch loop; the
    // common value types are read without Qt's conversions.
    void append(const QVariant& v)
    {
        if (!v.isValid() || kind == ColKind::Var || kind == ColKind::Bytes) {
            appendNull();
            if (v.isValid())
                set(null.size() - 1, v);
            return;
        }
        const int t = v.typeId();
        if (kind == ColKind::Text) {
            null.push_back(1);
            num.push_back(0);
            len.push_back(0);
            if (t == QMetaType::QString)
                setText(null.size() - 1, *static_cast<const QString*>(v.constData()));
            else
                set(null.size() - 1, v);
            return;
        }
        quint64 bits = 0;
        if (type == FieldType::Float && t == QMetaType::Double) {
            std::memcpy(&bits, v.constData(), sizeof(double));
        } else if ((type == FieldType::Integer || type == FieldType::SmallInt) && t == QMetaType::Int) {
            bits = quint64(qint64(*static_cast<const int*>(v.constData())));
        } else if (type == FieldType::LargeInt && t == QMetaType::LongLong) {
            bits = quint64(*static_cast<const qlonglong*>(v.constData()));
        } else if (type == FieldType::Date && t == QMetaType::QDate) {
            bits = quint64(static_cast<const QDate*>(v.constData())->toJulianDay());
        } else {
            null.push_back(1);
            num.push_back(0);
            set(null.size() - 1, v);
            return;
        }
        null.push_back(0);
        num.push_back(bits);
    }

    void set(size_t r, const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            null[r] = 1;
            if (kind == ColKind::Var)
                var[r] = QVariant();
            return;
        }
        switch (kind) {
        case ColKind::Var:
            var[r] = v;
            null[r] = 0;
            return;
        case ColKind::Text:
            if (v.typeId() == QMetaType::QString)
                setText(r, *static_cast<const QString*>(v.constData()));
            else
                setText(r, fieldValueText(type, v));
            return;
        case ColKind::Bytes: {
            const QByteArray b = v.toByteArray();
            num[r] = arena.add(b.constData(), size_t(b.size()));
            len[r] = quint32(b.size());
            null[r] = 0;
            return;
        }
        case ColKind::Num:
            break;
        }
        quint64 bits = 0;
        switch (type) {
        case FieldType::Float: {
            const double d = v.toDouble();
            std::memcpy(&bits, &d, sizeof(d));
            break;
        }
        case FieldType::Date:
            bits = quint64(v.toDate().toJulianDay());
            break;
        case FieldType::Time:
            bits = quint64(v.toTime().msecsSinceStartOfDay());
            break;
        case FieldType::DateTime: {
            const QDateTime dt = v.toDateTime();
            bits = quint64(dt.date().toJulianDay() * kMsPerDay + dt.time().msecsSinceStartOfDay());
            break;
        }
        case FieldType::Boolean:
            bits = v.toBool() ? 1 : 0;
            break;
        default:
            bits = quint64(v.toLongLong());
            break;
        }
        num[r] = bits;
        null[r] = 0;
    }

    QVariant get(size_t r) const
    {
        if (null[r])
            return {};
        switch (kind) {
        case ColKind::Var:
            return var[r];
        case ColKind::Text:
            if (len[r] & kWide)
                return QString(reinterpret_cast<const QChar*>(arena.at(num[r])), qsizetype(len[r] & ~kWide));
            return QString::fromLatin1(arena.at(num[r]), qsizetype(len[r]));
        case ColKind::Bytes:
            return QByteArray(arena.at(num[r]), qsizetype(len[r]));
        case ColKind::Num:
            break;
        }
        const quint64 bits = num[r];
        switch (type) {
        case FieldType::Float: {
            double d;
            std::memcpy(&d, &bits, sizeof(d));
            return d;
        }
        case FieldType::Date:
            return QDate::fromJulianDay(qint64(bits));
        case FieldType::Time:
            return QTime::fromMSecsSinceStartOfDay(int(bits));
        case FieldType::DateTime: {
            const qint64 v = qint64(bits);
            return QDateTime(QDate::fromJulianDay(v / kMsPerDay),
                             QTime::fromMSecsSinceStartOfDay(int(v % kMsPerDay)));
        }
        case FieldType::Boolean:
            return bits != 0;
        case FieldType::LargeInt:
            return QVariant::fromValue(qint64(bits));
        default:
            return int(qint64(bits));
        }
    }
};

} // namespace platform::db::detail
