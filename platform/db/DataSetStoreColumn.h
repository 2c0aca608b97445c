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

// Code page 1254 to UTF-16 as a table, for decoding stored texts when read.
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

    // Texts kept as code page 1254 bytes (one byte a character, Turkish
    // letters too) are decoded when read; a text with a character the code
    // page lacks keeps UTF-16. The top bit of len tells which.
    static constexpr quint32 kWide = 0x80000000u;

    // Each cell is written once, when its place and length are known.
    void appendPlaced(quint64 place, quint32 length)
    {
        null.push_back(0);
        num.push_back(place);
        len.push_back(length);
    }
    void appendEmptyText()
    {
        // An empty text reads as null, as the edits keep it.
        null.push_back(1);
        num.push_back(0);
        len.push_back(0);
    }

    // The text's code page 1254 bytes, or false when it has a character the code page lacks.
    static bool toCodePage(const QString& s, char* out)
    {
        const char16_t* u = reinterpret_cast<const char16_t*>(s.utf16());
        for (qsizetype i = 0, n = s.size(); i < n; ++i) {
            if (u[i] < 0x80) {
                out[i] = char(u[i]);
                continue;
            }
            const unsigned char b = platform::text::unicodeToCp1254(u[i]);
            if (b == '?')
                return false;
            out[i] = char(b);
        }
        return true;
    }

    void appendText(const QString& s)
    {
        const qsizetype n = s.size();
        if (n == 0) {
            appendEmptyText();
            return;
        }
        char buf[512];
        std::unique_ptr<char[]> big;
        char* out = buf;
        if (n > qsizetype(sizeof(buf))) {
            big.reset(new char[size_t(n)]);
            out = big.get();
        }
        if (toCodePage(s, out))
            appendPlaced(arena.add(out, size_t(n)), quint32(n));
        else
            appendPlaced(arena.add(reinterpret_cast<const char*>(s.utf16()), size_t(n) * 2),
                         quint32(n) | kWide);
    }

    void setText(size_t r, const QString& s)
    {
        const qsizetype n = s.size();
        if (n == 0) {
            null[r] = 1;
            return;
        }
        char buf[512];
        std::unique_ptr<char[]> big;
        char* out = buf;
        if (n > qsizetype(sizeof(buf))) {
            big.reset(new char[size_t(n)]);
            out = big.get();
        }
        if (toCodePage(s, out)) {
            num[r] = arena.add(out, size_t(n));
            len[r] = quint32(n);
        } else {
            num[r] = arena.add(reinterpret_cast<const char*>(s.utf16()), size_t(n) * 2);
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

    // A text of the database's bytes: code page 1254 goes in as it is.
    void appendText(const char* p, qsizetype n, bool utf8)
    {
        if (n == 0) {
            appendEmptyText();
            return;
        }
        if (utf8) {
            unsigned high = 0;
            for (qsizetype i = 0; i < n; ++i)
                high |= static_cast<unsigned char>(p[i]);
            if (high >= 0x80) {
                appendText(QString::fromUtf8(p, n));
                return;
            }
        }
        appendPlaced(arena.add(p, size_t(n)), quint32(n));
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
            if (t == QMetaType::QString) {
                appendText(*static_cast<const QString*>(v.constData()));
                return;
            }
            appendEmptyText();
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

    static QString fromCodePage(const char* p, qsizetype n)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(p);
        unsigned high = 0;
        for (qsizetype i = 0; i < n; ++i)
            high |= b[i];
        if (high < 0x80)
            return QString::fromLatin1(p, n);
        const std::array<char16_t, 256>& table = cp1254Table();
        QString s(n, Qt::Uninitialized);
        char16_t* out = reinterpret_cast<char16_t*>(s.data());
        for (qsizetype i = 0; i < n; ++i)
            out[i] = table[b[i]];
        return s;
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
            return fromCodePage(arena.at(num[r]), qsizetype(len[r]));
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
