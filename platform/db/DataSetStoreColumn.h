#pragma once
// Internal to the data sets: the row store, one typed column per field,
// rows by number. Texts are kept back to back in one buffer per column, each
// behind its length, so a cached text costs five or six bytes beside its own
// characters.
#include <array>
#include <cstring>
#include <limits>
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

// One column of the row store. A row costs the column a null bit and one
// 4-byte word (integers, dates, times, and the place of a text or byte
// string in the arena) or one 8-byte word (doubles, large integers, date and
// time); a text keeps its length in front of its bytes in the arena.
struct StoreColumn {
    FieldType type = FieldType::Unknown;
    ColKind kind = ColKind::Var;
    bool wideNum = false;       // Num kept in 8 bytes
    ChunkedArray<quint32> word; // Num of 4 bytes: the value; Text/Bytes: place in the arena
    ChunkedArray<quint64> num;  // Num of 8 bytes: the value's bits
    ChunkedArray<quint8> nulls; // one bit a row
    size_t rows = 0;
    std::vector<QVariant> var;
    Arena arena;

    StoreColumn(FieldType t, StorePool* pool)
        : type(t), kind(kindOf(t)),
          wideNum(t == FieldType::Float || t == FieldType::LargeInt || t == FieldType::DateTime),
          word(pool), num(pool), nulls(pool), arena(pool)
    {
    }

    size_t size() const { return rows; }
    bool isNull(size_t r) const { return (nulls[r >> 3] >> (r & 7)) & 1; }
    void setNull(size_t r, bool n)
    {
        const quint8 bit = quint8(1u << (r & 7));
        if (n)
            nulls[r >> 3] |= bit;
        else
            nulls[r >> 3] &= quint8(~bit);
    }

    // A new row's null bit; its word is pushed by the caller.
    void pushRow(bool isNullCell)
    {
        if ((rows & 7) == 0)
            nulls.push_back(0);
        if (isNullCell)
            nulls[rows >> 3] |= quint8(1u << (rows & 7));
        ++rows;
    }
    void pushWord(quint64 bits)
    {
        if (kind == ColKind::Num && wideNum)
            num.push_back(bits);
        else
            word.push_back(quint32(bits));
    }

    void appendNull()
    {
        pushRow(true);
        if (kind == ColKind::Var)
            var.emplace_back();
        else
            pushWord(0);
    }

    // Drops the rows and keeps the room they took.
    void clear()
    {
        word.clear();
        num.clear();
        nulls.clear();
        rows = 0;
        var.clear();
        arena.reset();
    }

    // Texts kept as code page 1254 bytes (one byte a character, Turkish
    // letters too) are decoded when read; a text with a character the code
    // page lacks keeps UTF-16. The low bit of the length in front tells which.
    quint32 placeText(const char* p, size_t bytes, size_t chars, bool wide)
    {
        return arena.add(p, bytes, (quint64(chars) << 1) | (wide ? 1 : 0));
    }

    // Each cell is written once, when its place is known.
    void appendPlaced(quint32 place)
    {
        pushRow(false);
        word.push_back(place);
    }
    void appendEmptyText()
    {
        // An empty text reads as null, as the edits keep it.
        pushRow(true);
        word.push_back(0);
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

    // The place of a non-empty text.
    quint32 placeText(const QString& s)
    {
        const qsizetype n = s.size();
        char buf[512];
        std::unique_ptr<char[]> big;
        char* out = buf;
        if (n > qsizetype(sizeof(buf))) {
            big.reset(new char[size_t(n)]);
            out = big.get();
        }
        if (toCodePage(s, out))
            return placeText(out, size_t(n), size_t(n), false);
        return placeText(reinterpret_cast<const char*>(s.utf16()), size_t(n) * 2, size_t(n), true);
    }

    void appendText(const QString& s)
    {
        if (s.isEmpty()) {
            appendEmptyText();
            return;
        }
        appendPlaced(placeText(s));
    }

    void setText(size_t r, const QString& s)
    {
        if (s.isEmpty()) {
            setNull(r, true);
            return;
        }
        word[r] = placeText(s);
        setNull(r, false);
    }

    // A number or date of a Num column, as set() keeps its bits.
    void appendBits(quint64 bits)
    {
        pushRow(false);
        pushWord(bits);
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
        appendPlaced(placeText(p, size_t(n), size_t(n), false));
    }

    // A date as its Julian day in 4 bytes; a day beyond them (an invalid
    // date among them) as the one mark they cannot hold otherwise.
    static constexpr qint32 kNoDay = std::numeric_limits<qint32>::min();
    static quint64 dayBits(const QDate& d)
    {
        const qint64 jd = d.toJulianDay();
        if (jd <= qint64(kNoDay) || jd > qint64(std::numeric_limits<qint32>::max()))
            return quint32(kNoDay);
        return quint32(qint32(jd));
    }

    // appendNull() followed by set(), in one step for the fetch loop; the
    // common value types are read without Qt's conversions.
    void append(const QVariant& v)
    {
        if (!v.isValid() || kind == ColKind::Var || kind == ColKind::Bytes) {
            appendNull();
            if (v.isValid())
                set(rows - 1, v);
            return;
        }
        const int t = v.typeId();
        if (kind == ColKind::Text) {
            if (t == QMetaType::QString) {
                appendText(*static_cast<const QString*>(v.constData()));
                return;
            }
            appendEmptyText();
            set(rows - 1, v);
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
            bits = dayBits(*static_cast<const QDate*>(v.constData()));
        } else {
            appendNull();
            set(rows - 1, v);
            return;
        }
        appendBits(bits);
    }

    void set(size_t r, const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            setNull(r, true);
            if (kind == ColKind::Var)
                var[r] = QVariant();
            return;
        }
        switch (kind) {
        case ColKind::Var:
            var[r] = v;
            setNull(r, false);
            return;
        case ColKind::Text:
            if (v.typeId() == QMetaType::QString)
                setText(r, *static_cast<const QString*>(v.constData()));
            else
                setText(r, fieldValueText(type, v));
            return;
        case ColKind::Bytes: {
            const QByteArray b = v.toByteArray();
            word[r] = placeText(b.constData(), size_t(b.size()), size_t(b.size()), false);
            setNull(r, false);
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
            bits = dayBits(v.toDate());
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
        if (wideNum)
            num[r] = bits;
        else
            word[r] = quint32(bits);
        setNull(r, false);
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
        if (isNull(r))
            return {};
        switch (kind) {
        case ColKind::Var:
            return var[r];
        case ColKind::Text: {
            quint64 head;
            const char* p = arena.at(word[r], &head);
            const qsizetype n = qsizetype(head >> 1);
            if (head & 1) {
                // UTF-16 kept byte by byte: its place need not be aligned.
                QString s(n, Qt::Uninitialized);
                std::memcpy(s.data(), p, size_t(n) * 2);
                return s;
            }
            return fromCodePage(p, n);
        }
        case ColKind::Bytes: {
            quint64 head;
            const char* p = arena.at(word[r], &head);
            return QByteArray(p, qsizetype(head >> 1));
        }
        case ColKind::Num:
            break;
        }
        if (!wideNum) {
            const qint32 v = qint32(word[r]);
            switch (type) {
            case FieldType::Date:
                return v == kNoDay ? QDate() : QDate::fromJulianDay(v);
            case FieldType::Time:
                return QTime::fromMSecsSinceStartOfDay(v);
            case FieldType::Boolean:
                return v != 0;
            default:
                return int(v);
            }
        }
        const quint64 bits = num[r];
        switch (type) {
        case FieldType::Float: {
            double d;
            std::memcpy(&d, &bits, sizeof(d));
            return d;
        }
        case FieldType::DateTime: {
            const qint64 v = qint64(bits);
            return QDateTime(QDate::fromJulianDay(v / kMsPerDay),
                             QTime::fromMSecsSinceStartOfDay(int(v % kMsPerDay)));
        }
        default:
            return QVariant::fromValue(qint64(bits));
        }
    }
};

} // namespace platform::db::detail
