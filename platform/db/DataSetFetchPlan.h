#pragma once
// Internal to the data sets: how each stored column is read from the
// select's message, worked out once per open, so the fetch loop reads the
// bytes where they are instead of asking the statement for each value.
#include <cstring>
#include <ibase.h>
#include <vector>

#include "platform/db/DataSetStoreColumn.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace platform::db::detail {

struct FetchCell {
    enum class Op : quint8 {
        Absent,   // no column of the result: null
        VarText,  // length word and bytes
        FixedText,
        Short,
        Long,
        Int64,
        Double,
        Float,
        Date,     // days since the server's epoch
        Other,    // everything else: through Statement::value()
    };
    Op op = Op::Absent;
    int scale = 0;     // scaled integers read as a double
    int source = -1;   // column of the result
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0; // FixedText
};

inline constexpr qint64 kJulianDayOfServerEpoch = 2400001; // 17 Nov 1858

// The cell for a field of the store type t read from the result's column.
inline FetchCell planCell(Statement& st, int source, FieldType t)
{
    using Op = FetchCell::Op;
    FetchCell cell;
    cell.source = source;
    if (source < 0)
        return cell;
    const Column& c = st.column(source);
    const Statement::Place at = st.place(source);
    cell.offset = at.offset;
    cell.nullOffset = at.nullOffset;
    cell.scale = c.scale;
    cell.length = c.length;
    cell.op = Op::Other;
    const bool octets = c.charSet == 1;
    switch (c.type) {
    case SQL_VARYING:
        if (!octets && kindOf(t) == ColKind::Text)
            cell.op = Op::VarText;
        break;
    case SQL_TEXT:
        if (!octets && kindOf(t) == ColKind::Text)
            cell.op = Op::FixedText;
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const bool scaled = c.scale < 0;
        const bool fits = scaled ? t == FieldType::Float
                          : c.type == SQL_INT64 ? t == FieldType::LargeInt
                                                : t == FieldType::Integer || t == FieldType::SmallInt;
        if (fits)
            cell.op = c.type == SQL_SHORT ? Op::Short : c.type == SQL_LONG ? Op::Long : Op::Int64;
        break;
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        if (t == FieldType::Float)
            cell.op = Op::Double;
        break;
    case SQL_FLOAT:
        if (t == FieldType::Float)
            cell.op = Op::Float;
        break;
    case SQL_TYPE_DATE:
        if (t == FieldType::Date)
            cell.op = Op::Date;
        break;
    default:
        break;
    }
    return cell;
}

// Appends the cell's value of the message msg (the statement's current row) to the column.
inline void appendCell(StoreColumn& col, const FetchCell& cell, const char* msg, const Statement& st,
                       bool utf8)
{
    using Op = FetchCell::Op;
    if (cell.op == Op::Absent) {
        col.appendNull();
        return;
    }
    short nullFlag;
    std::memcpy(&nullFlag, msg + cell.nullOffset, sizeof(nullFlag));
    if (nullFlag != 0) {
        col.appendNull();
        return;
    }
    const char* p = msg + cell.offset;
    qint64 whole = 0;
    switch (cell.op) {
    case Op::VarText: {
        quint16 n;
        std::memcpy(&n, p, sizeof(n));
        col.appendText(p + sizeof(n), n, utf8);
        return;
    }
    case Op::FixedText:
        col.appendText(p, qsizetype(cell.length), utf8);
        return;
    case Op::Short: {
        qint16 v;
        std::memcpy(&v, p, sizeof(v));
        whole = v;
        break;
    }
    case Op::Long: {
        qint32 v;
        std::memcpy(&v, p, sizeof(v));
        whole = v;
        break;
    }
    case Op::Int64:
        std::memcpy(&whole, p, sizeof(whole));
        break;
    case Op::Double: {
        double v;
        std::memcpy(&v, p, sizeof(v));
        col.appendDouble(v);
        return;
    }
    case Op::Float: {
        float v;
        std::memcpy(&v, p, sizeof(v));
        col.appendDouble(double(v));
        return;
    }
    case Op::Date: {
        qint32 v;
        std::memcpy(&v, p, sizeof(v));
        col.appendBits(quint64(qint64(v) + kJulianDayOfServerEpoch));
        return;
    }
    case Op::Absent:
    case Op::Other:
        col.append(st.value(cell.source));
        return;
    }
    if (cell.scale < 0) {
        // Divided step by step, as Statement::value() does, for the same double.
        double d = double(whole);
        for (int i = 0; i < -cell.scale; ++i)
            d /= 10.0;
        col.appendDouble(d);
        return;
    }
    col.appendBits(quint64(whole));
}

} // namespace platform::db::detail
