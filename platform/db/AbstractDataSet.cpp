#include "platform/db/AbstractDataSet.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <vector>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/text/Cp1254.h"
#include "platform/text/TurkishCase.h"

namespace platform::db {
namespace {

// --- row store: one typed column per field, rows by number. Texts are kept
// back to back in one buffer per column, so a cached cell costs a few bytes
// beside its own characters.

enum class ColKind { Num, Text, Bytes, Var };

ColKind kindOf(FieldType t)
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

constexpr qint64 kMsPerDay = 86400000;

// Room for the row store of one data set, handed out from blocks that grow
// with the result and are kept until the data set goes (a reopen reuses
// them through the columns that hold them). The big blocks ask for huge
// pages and are made present in one go: a fresh cache of 100,000 rows
// otherwise takes a page fault per 4 KiB, which on some machines costs more
// than fetching the rows.
class StorePool {
  public:
    StorePool() = default;
    StorePool(const StorePool&) = delete;
    StorePool& operator=(const StorePool&) = delete;
    ~StorePool()
    {
        for (const Block& b : m_blocks)
            release(b);
    }

    // n bytes, 16-byte aligned, uninitialised.
    char* take(size_t n)
    {
        n = (n + 15) & ~size_t(15);
        if (m_cur >= m_blocks.size() || m_blocks[m_cur].size - m_used < n)
            nextBlock(n);
        char* p = m_blocks[m_cur].data + m_used;
        m_used += n;
        return p;
    }
    // Everything handed out is free again (the columns are gone).
    void reset()
    {
        m_cur = 0;
        m_used = 0;
    }

  private:
    struct Block {
        char* data;
        size_t size;
        bool mapped;
    };
    static constexpr size_t kFirst = size_t(16) << 10;
    static constexpr size_t kHuge = size_t(2) << 20;
    static constexpr size_t kMax = size_t(4) << 20;

    void nextBlock(size_t n)
    {
        // A kept block that fits is used again; the rest of the current one is left.
        while (++m_cur < m_blocks.size())
            if (m_blocks[m_cur].size >= n) {
                m_used = 0;
                return;
            }
        const size_t last = m_blocks.empty() ? 0 : m_blocks.back().size;
        size_t size = last == 0 ? kFirst : qMin(last * 2, kMax);
        if (size < n)
            size = n;
        m_blocks.push_back(allocate(size));
        m_cur = m_blocks.size() - 1;
        m_used = 0;
    }

    static Block allocate(size_t size)
    {
#ifdef Q_OS_LINUX
        if (size >= kHuge) {
            size = (size + kHuge - 1) & ~(kHuge - 1);
            // Aligned to the huge page size, so the whole block can use them.
            const size_t span = size + kHuge;
            void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (raw == MAP_FAILED)
                throw std::bad_alloc();
            char* const begin = static_cast<char*>(raw);
            char* const p = reinterpret_cast<char*>((reinterpret_cast<quintptr>(begin) + kHuge - 1) &
                                                    ~quintptr(kHuge - 1));
            if (p > begin)
                munmap(begin, size_t(p - begin));
            if (begin + span > p + size)
                munmap(p + size, size_t(begin + span - (p + size)));
            madvise(p, size, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
            // The block fills right away; one call makes its pages instead of a
            // fault each (older kernels refuse, and the faults come as usual).
            madvise(p, size, MADV_POPULATE_WRITE);
#endif
            return Block{p, size, true};
        }
#endif
        char* p = static_cast<char*>(std::malloc(size));
        if (!p)
            throw std::bad_alloc();
        return Block{p, size, false};
    }

    static void release(const Block& b)
    {
#ifdef Q_OS_LINUX
        if (b.mapped) {
            munmap(b.data, b.size);
            return;
        }
#endif
        std::free(b.data);
    }

    std::vector<Block> m_blocks;
    size_t m_cur = 0;
    size_t m_used = 0;
};

// Back-to-back storage of texts and byte strings in blocks that never move,
// so appending never copies what is already stored. Blocks start small
// (memory tables of a few rows) and grow to 64 KiB; a reset keeps them for
// the next rows, so reopening a data set reuses its memory.
class Arena {
  public:
    explicit Arena(StorePool* pool) : m_pool(pool) {}
    // Stores the bytes and returns their place.
    quint64 add(const char* p, size_t n)
    {
        while (m_cur < m_blocks.size() && m_blocks[m_cur].cap - m_blocks[m_cur].used < n)
            ++m_cur;
        if (m_cur == m_blocks.size()) {
            size_t cap = m_blocks.empty() ? 1024 : qMin<size_t>(m_blocks.back().cap * 2, 65536);
            if (n > cap)
                cap = n;
            m_blocks.push_back(Block{m_pool->take(cap), 0, cap});
        }
        Block& b = m_blocks[m_cur];
        std::memcpy(b.data + b.used, p, n);
        const quint64 place = (quint64(m_cur) << 32) | quint64(b.used);
        b.used += (n + 1) & ~size_t(1); // texts stay aligned for QChar
        return place;
    }
    const char* at(quint64 place) const { return m_blocks[size_t(place >> 32)].data + (place & 0xFFFFFFFFu); }
    void reset()
    {
        for (Block& b : m_blocks)
            b.used = 0;
        m_cur = 0;
    }

  private:
    struct Block {
        char* data; // in the pool
        size_t used;
        size_t cap;
    };
    StorePool* m_pool;
    std::vector<Block> m_blocks;
    size_t m_cur = 0;
};

// A growing array of plain values kept in chunks that never move: a big
// result grows without copying what it holds and without the large
// reallocations that the allocator hands back to the system and asks for
// again (fresh pages each time). The first chunk grows like a vector, so a
// memory table of a few rows stays small. clear() keeps the chunks.
template <typename T> class ChunkedArray {
  public:
    explicit ChunkedArray(StorePool* pool) : m_pool(pool) {}
    size_t size() const { return m_size; }
    T& operator[](size_t i) { return m_chunks[i >> kShift][i & kMask]; }
    const T& operator[](size_t i) const { return m_chunks[i >> kShift][i & kMask]; }
    void push_back(T v)
    {
        if (m_size >= m_room)
            grow();
        (*this)[m_size++] = v;
    }
    void clear() { m_size = 0; }

  private:
    static constexpr size_t kShift = 12;
    static constexpr size_t kChunk = size_t(1) << kShift;
    static constexpr size_t kMask = kChunk - 1;

    void grow()
    {
        if (m_room < kChunk) {
            const size_t cap = m_room == 0 ? 64 : m_room * 4;
            T* first = reinterpret_cast<T*>(m_pool->take(cap * sizeof(T)));
            if (m_size > 0)
                std::memcpy(first, m_chunks[0], m_size * sizeof(T));
            if (m_chunks.empty())
                m_chunks.push_back(first);
            else
                m_chunks[0] = first;
            m_room = cap;
            return;
        }
        if (m_room >> kShift == m_chunks.size())
            m_chunks.push_back(reinterpret_cast<T*>(m_pool->take(kChunk * sizeof(T))));
        m_room += kChunk;
    }

    StorePool* m_pool;
    std::vector<T*> m_chunks; // in the pool
    size_t m_size = 0;
    size_t m_room = 0; // values that fit without taking room
};

// Code page 1254 to UTF-16 as a table, for decoding fetched texts in place.
const std::array<char16_t, 256>& cp1254Table()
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

    // A text of the database's bytes, stored without a QString between:
    // ASCII goes in as it is, code page 1254 is decoded into the arena.
    void appendText(const Statement::RawValue& v)
    {
        null.push_back(1);
        num.push_back(0);
        len.push_back(0);
        const size_t r = null.size() - 1;
        const qsizetype n = v.n;
        if (n == 0)
            return; // an empty text reads as null, as setText keeps it
        const auto* b = reinterpret_cast<const unsigned char*>(v.p);
        unsigned high = 0;
        for (qsizetype i = 0; i < n; ++i)
            high |= b[i];
        if (high < 0x80) {
            num[r] = arena.add(v.p, size_t(n));
            len[r] = quint32(n);
            null[r] = 0;
            return;
        }
        if (v.utf8) {
            setText(r, QString::fromUtf8(v.p, n));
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

    // Column src of the statement's current row; the common types go in
    // without building a QVariant, the others as append(value) would.
    void appendFrom(const Statement& st, int src)
    {
        using Kind = Statement::RawValue::Kind;
        const Statement::RawValue v = st.rawValue(src);
        quint64 bits = 0;
        switch (v.kind) {
        case Kind::Null:
            appendNull();
            return;
        case Kind::Text:
            if (kind != ColKind::Text)
                break;
            appendText(v);
            return;
        case Kind::Int32:
            if (type != FieldType::Integer && type != FieldType::SmallInt)
                break;
            bits = quint64(qint64(int(v.i)));
            null.push_back(0);
            num.push_back(bits);
            return;
        case Kind::Int64:
            if (type != FieldType::LargeInt)
                break;
            null.push_back(0);
            num.push_back(quint64(v.i));
            return;
        case Kind::Double:
            if (type != FieldType::Float)
                break;
            std::memcpy(&bits, &v.d, sizeof(double));
            null.push_back(0);
            num.push_back(bits);
            return;
        case Kind::Date:
            if (type != FieldType::Date)
                break;
            null.push_back(0);
            num.push_back(quint64(v.i));
            return;
        case Kind::Other:
            break;
        }
        append(st.value(src));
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

// --- Turkish order of texts for sorting and filter comparisons.

int letterWeight(QChar c)
{
    static const QString alphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    const qsizetype i = alphabet.indexOf(c);
    if (i >= 0)
        return 1000 + int(i) * 2;
    if (c.unicode() < u'A')
        return c.unicode();
    return 5000 + c.unicode();
}

int compareTexts(const QString& a, const QString& b, bool caseInsensitive)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ua = platform::text::turkishUpper(a[i]);
        const QChar ub = platform::text::turkishUpper(b[i]);
        int wa = letterWeight(ua), wb = letterWeight(ub);
        if (!caseInsensitive) {
            wa += a[i] != ua ? 1 : 0;
            wb += b[i] != ub ? 1 : 0;
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Orders two non-null values of one field type.
int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return compareTexts(a.toString(), b.toString(), caseInsensitive);
    case FieldType::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::Time: {
        const QTime x = a.toTime(), y = b.toTime();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::DateTime: {
        const QDateTime x = a.toDateTime(), y = b.toDateTime();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::Blob: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    case FieldType::Unknown: {
        const QString x = a.toString(), y = b.toString();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    default: {
        const double x = a.toDouble(), y = b.toDouble();
        return x == y ? 0 : (x < y ? -1 : 1);
    }
    }
}

bool sameValue(const QVariant& a, const QVariant& b)
{
    const bool an = !a.isValid() || a.isNull();
    const bool bn = !b.isValid() || b.isNull();
    if (an || bn)
        return an == bn;
    return a == b;
}

// --- filter texts

struct FilterNode {
    enum class Op { And, Or, Not, Cmp, IsNull, IsNotNull } op = Op::Cmp;
    std::unique_ptr<FilterNode> a, b;
    QString field;
    QString cmp;
    QVariant literal;
};

class FilterParser {
  public:
    explicit FilterParser(const QString& text) : m_text(text) {}

    std::unique_ptr<FilterNode> parse()
    {
        auto node = parseOr();
        skipSpace();
        if (m_pos < m_text.size())
            fail();
        return node;
    }

  private:
    [[noreturn]] void fail() const
    {
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Süzgeç metni okunamadı: %1").arg(m_text));
    }
    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    bool keyword(const char* word)
    {
        skipSpace();
        const QString w = QString::fromLatin1(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + w.size();
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }
    std::unique_ptr<FilterNode> parseOr()
    {
        auto left = parseAnd();
        while (keyword("OR")) {
            auto n = std::make_unique<FilterNode>();
            n->op = FilterNode::Op::Or;
            n->a = std::move(left);
            n->b = parseAnd();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<FilterNode> parseAnd()
    {
        auto left = parseNot();
        while (keyword("AND")) {
            auto n = std::make_unique<FilterNode>();
            n->op = FilterNode::Op::And;
            n->a = std::move(left);
            n->b = parseNot();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<FilterNode> parseNot()
    {
        if (keyword("NOT")) {
            auto n = std::make_unique<FilterNode>();
            n->op = FilterNode::Op::Not;
            n->a = parseNot();
            return n;
        }
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            ++m_pos;
            auto n = parseOr();
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')')
                fail();
            ++m_pos;
            return n;
        }
        return parseComparison();
    }
    QString identifier()
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == u'[') {
            const qsizetype end = m_text.indexOf(u']', m_pos);
            if (end < 0)
                fail();
            const QString name = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return name;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'$'))
            ++m_pos;
        if (start == m_pos)
            fail();
        return m_text.mid(start, m_pos - start);
    }
    std::unique_ptr<FilterNode> parseComparison()
    {
        auto n = std::make_unique<FilterNode>();
        n->field = identifier();
        if (keyword("IS")) {
            n->op = keyword("NOT") ? FilterNode::Op::IsNotNull : FilterNode::Op::IsNull;
            if (!keyword("NULL"))
                fail();
            return n;
        }
        skipSpace();
        static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
        for (const char* op : ops) {
            const QString o = QString::fromLatin1(op);
            if (m_text.mid(m_pos, o.size()) == o) {
                n->cmp = o == QLatin1String("!=") ? QStringLiteral("<>") : o;
                m_pos += o.size();
                break;
            }
        }
        if (n->cmp.isEmpty())
            fail();
        skipSpace();
        if (m_pos >= m_text.size())
            fail();
        const QChar c = m_text[m_pos];
        if (c == u'\'' || c == u'"') {
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail();
                if (m_text[m_pos] == c) {
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        s += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            n->literal = s;
        } else if (keyword("NULL")) {
            n->op = n->cmp == QLatin1String("<>") ? FilterNode::Op::IsNotNull : FilterNode::Op::IsNull;
        } else if (keyword("TRUE")) {
            n->literal = true;
        } else if (keyword("FALSE")) {
            n->literal = false;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.' ||
                                             m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
                ++m_pos;
            bool ok = false;
            const double d = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail();
            n->literal = d;
        }
        return n;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

// --- private state

struct AbstractDataSet::Private {
    QList<Field*> fields;          // owned
    QHash<QString, Field*> byName; // upper-case names
    DataSetState state = DataSetState::Inactive;

    StorePool pool; // before cols: the columns' room goes after them
    std::vector<StoreColumn> cols;
    int storeRows = 0;
    std::vector<quint8> calcValid;
    bool hasCalc = false;

    std::vector<int> all;  // live rows in the data set's order
    std::vector<int> view; // rows passing the filter (when filtering)
    int cur = -1;          // index into rows()
    bool bof = true, eof = true;
    bool fetchDone = true;
    quint64 generation = 1;

    // row being edited or inserted
    bool inserting = false;
    int insertPos = -1;
    int editRow = -1;
    QVector<QVariant> buf, old;
    QVector<bool> assigned;
    // set-key buffer
    QVector<QVariant> keyBuf;
    QVector<bool> keyAssigned;
    // a row read outside the cursor: onCalcFields or the filter
    int ctxRow = -1;
    bool ctxOnBuf = false;
    bool ctxCalc = false;
    QVector<QVariant> ctxOut;

    QString filterText;
    std::shared_ptr<FilterNode> filterExpr;
    bool filtered = false;

    int disableCount = 0;
    bool opening = false;
    QList<QPointer<DataSource>> sources;

    bool filtering() const { return filtered && (filterExpr || hasFilterHandler); }
    bool hasFilterHandler = false;
    const std::vector<int>& rows() const { return filtering() ? view : all; }
    std::vector<int>& rows() { return filtering() ? view : all; }
};

AbstractDataSet::AbstractDataSet(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {}

AbstractDataSet::~AbstractDataSet()
{
    for (const QPointer<DataSource>& s : std::as_const(d->sources)) {
        if (s) {
            s->m_dataSet = nullptr;
            emit s->dataSetChanged();
        }
    }
    qDeleteAll(d->fields);
}

// --- notices to the bound controls

namespace {
template <typename Fn> void tell(const QList<QPointer<DataSource>>& sources, int disableCount, Fn fn)
{
    if (disableCount > 0)
        return;
    const QList<QPointer<DataSource>> copy = sources;
    for (const QPointer<DataSource>& s : copy)
        if (s && s->isEnabled())
            fn(s.data());
}
} // namespace

void AbstractDataSet::attachSource(DataSource* source)
{
    if (!d->sources.contains(source))
        d->sources.append(source);
}

void AbstractDataSet::detachSource(DataSource* source)
{
    d->sources.removeAll(source);
}

void AbstractDataSet::notifyLayout()
{
    tell(d->sources, 0, [](DataSource* s) { emit s->layoutChanged(); });
}

// --- life cycle

void AbstractDataSet::open()
{
    if (isActive())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    d->fetchDone = false;
    d->generation++;
    d->hasFilterHandler = bool(onFilterRecord);
    try {
        doOpen();
        // The columns of the last open are used again when the fields fit them.
        bool reuse = d->cols.size() == size_t(d->fields.size());
        for (int i = 0; reuse && i < d->fields.size(); ++i)
            reuse = d->cols[size_t(i)].type == d->fields[i]->m_type;
        if (!reuse) {
            d->cols.clear();
            d->pool.reset();
            d->cols.reserve(size_t(d->fields.size()));
        }
        d->hasCalc = false;
        for (int i = 0; i < d->fields.size(); ++i) {
            Field* f = d->fields[i];
            f->m_index = i;
            f->m_col = i;
            if (reuse)
                d->cols[size_t(i)].clear();
            else
                d->cols.emplace_back(f->m_type, &d->pool);
            d->hasCalc = d->hasCalc || f->isCalculated();
        }
        d->storeRows = 0;
        d->calcValid.clear();
        d->all.clear();
        d->view.clear();
        d->cur = -1;
        d->inserting = false;
        d->state = DataSetState::Browse;
        d->opening = true;
        fetchMore(0);
        d->opening = false;
    } catch (...) {
        d->opening = false;
        d->state = DataSetState::Inactive;
        d->cols.clear();
        d->pool.reset();
        d->all.clear();
        d->view.clear();
        d->cur = -1;
        try {
            doClose();
        } catch (...) {
        }
        throw;
    }
    d->cur = d->rows().empty() ? -1 : 0;
    d->bof = true;
    d->eof = d->rows().empty();
    tell(d->sources, d->disableCount, [this](DataSource* s) {
        emit s->stateChanged(d->state);
        emit s->dataChanged();
    });
    if (afterOpen)
        afterOpen(*this);
    if (!isEmpty() && afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    d->state = DataSetState::Inactive;
    d->inserting = false;
    d->ctxRow = -1;
    try {
        doClose();
    } catch (...) {
        // The cursor may already be gone with its transaction; the rows go anyway.
    }
    for (StoreColumn& c : d->cols)
        c.clear(); // the room stays for the next open
    d->storeRows = 0;
    d->calcValid.clear();
    d->all.clear();
    d->view.clear();
    d->cur = -1;
    d->bof = d->eof = true;
    d->fetchDone = true;
    d->generation++;
    tell(d->sources, d->disableCount, [this](DataSource* s) {
        emit s->stateChanged(d->state);
        emit s->dataChanged();
    });
    if (afterClose)
        afterClose(*this);
}

bool AbstractDataSet::isActive() const
{
    return d->state != DataSetState::Inactive;
}

void AbstractDataSet::setActive(bool active)
{
    if (active)
        open();
    else
        close();
}

DataSetState AbstractDataSet::state() const
{
    return d->state;
}

bool AbstractDataSet::isEditing() const
{
    return d->state == DataSetState::Edit || d->state == DataSetState::Insert;
}

namespace {
void requireActive(const AbstractDataSet& ds)
{
    if (!ds.isActive())
        throw DataSetError(
            DataSetError::Kind::NotOpen,
            QStringLiteral("Veri kümesi kapalıyken bu işlem yapılamaz (%1).").arg(ds.objectName()));
}
void requireClosed(const AbstractDataSet& ds)
{
    if (ds.isActive())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Alanlar yalnız veri kümesi kapalıyken değiştirilebilir (%1).")
                               .arg(ds.objectName()));
}
} // namespace

// --- fields

const QList<Field*>& AbstractDataSet::fields() const
{
    return d->fields;
}

int AbstractDataSet::fieldCount() const
{
    return int(d->fields.size());
}

Field* AbstractDataSet::fieldAt(int index) const
{
    return index >= 0 && index < d->fields.size() ? d->fields[index] : nullptr;
}

Field* AbstractDataSet::findField(const QString& name) const
{
    return d->byName.value(name.toUpper(), nullptr);
}

Field* AbstractDataSet::field(const QString& name) const
{
    Field* f = findField(name);
    if (!f)
        throw DataSetError(DataSetError::Kind::FieldNotFound,
                           QStringLiteral("%1: '%2' alanı bulunamadı.").arg(objectName(), name));
    return f;
}

QStringList AbstractDataSet::fieldNames() const
{
    QStringList out;
    for (const Field* f : d->fields)
        out.append(f->fieldName());
    return out;
}

Field* AbstractDataSet::addField(const QString& name, FieldType type, int size, FieldKind kind)
{
    requireClosed(*this);
    if (name.isEmpty() || findField(name))
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Alan adı geçersiz ya da tekrarlı: %1").arg(name));
    Field* f = new Field(this, name, type, size, kind);
    f->m_persistent = true;
    f->m_index = int(d->fields.size());
    d->fields.append(f);
    d->byName.insert(name.toUpper(), f);
    notifyLayout();
    return f;
}

void AbstractDataSet::removeField(const QString& name)
{
    requireClosed(*this);
    Field* f = findField(name);
    if (!f)
        return;
    d->fields.removeOne(f);
    d->byName.remove(name.toUpper());
    delete f;
    for (int i = 0; i < d->fields.size(); ++i)
        d->fields[i]->m_index = i;
    notifyLayout();
}

void AbstractDataSet::clearFields()
{
    requireClosed(*this);
    qDeleteAll(d->fields);
    d->fields.clear();
    d->byName.clear();
    notifyLayout();
}

QVariant AbstractDataSet::fieldValue(const QString& name) const
{
    return field(name)->value();
}

void AbstractDataSet::setFieldValue(const QString& name, const QVariant& value)
{
    field(name)->setValue(value);
}

QVariantList AbstractDataSet::fieldValues(const QString& names) const
{
    QVariantList out;
    for (const QString& n : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.append(field(n.trimmed())->value());
    return out;
}

void AbstractDataSet::setFieldValues(const QString& names, const QVariantList& values)
{
    const QStringList list = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < list.size(); ++i)
        field(list[i].trimmed())->setValue(values.value(i));
}

void AbstractDataSet::bindFields(const QList<FieldSpec>& columns, bool onlyDefined)
{
    QList<Field*> dataFields;
    QList<Field*> matched;
    QSet<Field*> used;
    for (int i = 0; i < columns.size(); ++i) {
        const FieldSpec& c = columns[i];
        Field* f = findField(c.name);
        if (f && f->isCalculated())
            throw DataSetError(DataSetError::Kind::Structure,
                               QStringLiteral("Hesaplanan alan adı sonuçta da var: %1").arg(c.name));
        if (!f) {
            if (onlyDefined)
                continue;
            f = new Field(this, c.name, c.type, c.size, FieldKind::Data);
            f->m_origin = c.origin;
            f->m_required = c.required;
            d->byName.insert(c.name.toUpper(), f);
        } else if (!f->m_persistent) {
            f->m_type = c.type;
            f->m_size = c.type == FieldType::String ? c.size : 0;
            f->m_origin = c.origin;
            f->m_required = c.required;
        } else if (f->m_origin.isEmpty()) {
            f->m_origin = c.origin;
        }
        f->m_source = i;
        used.insert(f);
        matched.append(f);
    }
    QList<Field*> result;
    if (onlyDefined) {
        for (Field* f : std::as_const(d->fields)) {
            if (f->isCalculated()) {
                f->m_source = -1;
                result.append(f);
                continue;
            }
            if (!used.contains(f))
                throw DataSetError(
                    DataSetError::Kind::FieldNotFound,
                    QStringLiteral("%1: '%2' alanı sonuçta yok.").arg(objectName(), f->fieldName()));
            result.append(f);
        }
    } else {
        for (Field* f : std::as_const(d->fields)) {
            if (f->isCalculated() || used.contains(f))
                continue;
            if (f->m_persistent)
                throw DataSetError(
                    DataSetError::Kind::FieldNotFound,
                    QStringLiteral("%1: '%2' alanı sonuçta yok.").arg(objectName(), f->fieldName()));
            d->byName.remove(f->fieldName().toUpper());
            delete f;
        }
        result = matched;
        for (Field* f : std::as_const(d->fields))
            if (f->isCalculated()) {
                f->m_source = -1;
                result.append(f);
            }
    }
    const bool changed = result != d->fields;
    d->fields = result;
    for (int i = 0; i < d->fields.size(); ++i)
        d->fields[i]->m_index = i;
    if (changed)
        notifyLayout();
}

// --- reading and writing values

QVariant AbstractDataSet::readField(const Field& f) const
{
    Private& p = *d;
    if (p.ctxOnBuf)
        return p.buf.value(f.m_index);
    if (p.ctxRow >= 0) {
        if (f.isCalculated()) {
            if (p.ctxCalc)
                return p.ctxOut.value(f.m_index);
            const_cast<AbstractDataSet*>(this)->ensureCalc(p.ctxRow);
        }
        return p.cols[size_t(f.m_col)].get(size_t(p.ctxRow));
    }
    switch (p.state) {
    case DataSetState::Inactive:
        return {};
    case DataSetState::SetKey:
        return p.keyBuf.value(f.m_index);
    case DataSetState::Edit:
    case DataSetState::Insert:
        return p.buf.value(f.m_index);
    default:
        break;
    }
    if (p.cur < 0)
        return {};
    const int r = p.rows()[size_t(p.cur)];
    if (f.isCalculated())
        const_cast<AbstractDataSet*>(this)->ensureCalc(r);
    return p.cols[size_t(f.m_col)].get(size_t(r));
}

void AbstractDataSet::writeField(Field& f, const QVariant& value)
{
    Private& p = *d;
    if (p.ctxOnBuf || (p.ctxRow >= 0 && p.ctxCalc)) {
        if (!f.isCalculated())
            throw DataSetError(DataSetError::Kind::NotEditing,
                               QStringLiteral("Hesaplama sırasında yalnız hesaplanan alanlar yazılabilir: %1")
                                   .arg(f.fieldName()));
        if (p.ctxOnBuf)
            p.buf[f.m_index] = value;
        else
            p.ctxOut[f.m_index] = value;
        return;
    }
    if (p.state == DataSetState::SetKey) {
        p.keyBuf[f.m_index] = value;
        p.keyAssigned[f.m_index] = true;
        return;
    }
    if (p.state != DataSetState::Edit && p.state != DataSetState::Insert)
        throw DataSetError(DataSetError::Kind::NotEditing,
                           QStringLiteral("%1 düzenleme durumunda değil ('%2' yazılamaz).")
                               .arg(objectName(), f.fieldName()));
    p.buf[f.m_index] = value;
    p.assigned[f.m_index] = true;
    if (!f.isCalculated())
        calcBuffer();
    const int row = displayCurrentRow();
    Field* fp = &f;
    tell(p.sources, p.disableCount, [fp, row](DataSource* s) {
        emit s->fieldChanged(fp);
        emit s->rowChanged(row);
    });
    if (f.onChange)
        f.onChange(f);
}

QVariant AbstractDataSet::readOldValue(const Field& f) const
{
    if (d->state == DataSetState::Edit)
        return d->old.value(f.m_index);
    if (d->state == DataSetState::Insert)
        return {};
    return readField(f);
}

bool AbstractDataSet::fieldChanged(const Field& f) const
{
    if (!isEditing())
        return false;
    return !sameValue(d->buf.value(f.m_index), d->old.value(f.m_index));
}

// --- calculated fields

void AbstractDataSet::ensureCalc(int row)
{
    Private& p = *d;
    if (!p.hasCalc || p.calcValid[size_t(row)])
        return;
    p.calcValid[size_t(row)] = 1;
    if (!onCalcFields)
        return;
    // Save the context: a filter may ask for a calculated value.
    const int savedRow = p.ctxRow;
    const bool savedCalc = p.ctxCalc;
    QVector<QVariant> savedOut;
    savedOut.swap(p.ctxOut);
    const DataSetState savedState = p.state;
    p.ctxRow = row;
    p.ctxCalc = true;
    p.ctxOut = QVector<QVariant>(p.fields.size());
    p.state = DataSetState::CalcFields;
    auto restore = [&] {
        p.state = savedState;
        p.ctxRow = savedRow;
        p.ctxCalc = savedCalc;
        p.ctxOut.swap(savedOut);
    };
    try {
        onCalcFields(*this);
    } catch (...) {
        restore();
        throw;
    }
    for (const Field* f : std::as_const(p.fields))
        if (f->isCalculated())
            p.cols[size_t(f->m_col)].set(size_t(row), p.ctxOut[f->m_index]);
    restore();
}

void AbstractDataSet::calcBuffer()
{
    Private& p = *d;
    if (!p.hasCalc || !onCalcFields)
        return;
    for (const Field* f : std::as_const(p.fields))
        if (f->isCalculated())
            p.buf[f->m_index] = QVariant();
    const DataSetState savedState = p.state;
    p.ctxOnBuf = true;
    p.state = DataSetState::CalcFields;
    try {
        onCalcFields(*this);
    } catch (...) {
        p.ctxOnBuf = false;
        p.state = savedState;
        throw;
    }
    p.ctxOnBuf = false;
    p.state = savedState;
}

void AbstractDataSet::recalculate()
{
    std::fill(d->calcValid.begin(), d->calcValid.end(), quint8(0));
    if (isEditing())
        calcBuffer();
    tell(d->sources, d->disableCount, [](DataSource* s) { emit s->dataChanged(); });
}

void AbstractDataSet::invalidateCurrentCalc()
{
    if (d->hasCalc && d->cur >= 0)
        d->calcValid[size_t(d->rows()[size_t(d->cur)])] = 0;
}

// --- fetching

bool AbstractDataSet::doFetch(int)
{
    return false;
}

void AbstractDataSet::doClose() {}

void AbstractDataSet::doRefresh() {}

void AbstractDataSet::doNewRecord() {}

void AbstractDataSet::doPrePost(bool) {}

bool AbstractDataSet::canFetchMore() const
{
    return isActive() && !d->fetchDone;
}

int AbstractDataSet::fetchMore(int count)
{
    if (!isActive() || d->fetchDone)
        return 0;
    const int before = int(d->rows().size());
    const int displayBefore = displayRowCount();
    bool more = false;
    try {
        more = doFetch(count);
    } catch (...) {
        d->fetchDone = true;
        throw;
    }
    if (!more)
        d->fetchDone = true;
    const int added = int(d->rows().size()) - before;
    if (d->cur < 0 && added > 0 && !d->inserting) {
        d->cur = 0;
        d->eof = false;
    }
    if (added > 0 && !d->opening) {
        tell(d->sources, d->disableCount,
             [displayBefore, added](DataSource* s) { emit s->rowsFetched(displayBefore, added); });
    }
    return added;
}

bool AbstractDataSet::fetchFinished() const
{
    return d->fetchDone;
}

void AbstractDataSet::appendFetchedRow(const QVariantList& values)
{
    Private& p = *d;
    for (const Field* f : std::as_const(p.fields)) {
        StoreColumn& c = p.cols[size_t(f->m_col)];
        if (f->m_source >= 0)
            c.append(values.at(f->m_source));
        else
            c.appendNull();
    }
    addStoredRow();
}

void AbstractDataSet::appendFetchedRow(const Statement& row)
{
    Private& p = *d;
    for (const Field* f : std::as_const(p.fields)) {
        StoreColumn& c = p.cols[size_t(f->m_col)];
        if (f->m_source >= 0)
            c.appendFrom(row, f->m_source);
        else
            c.appendNull();
    }
    addStoredRow();
}

void AbstractDataSet::appendStoredRow(const QVariantList& valuesByField)
{
    Private& p = *d;
    const size_t r = size_t(p.storeRows);
    for (const Field* f : std::as_const(p.fields)) {
        StoreColumn& c = p.cols[size_t(f->m_col)];
        c.appendNull();
        if (!f->isCalculated())
            c.set(r, convertToFieldType(f->m_type, valuesByField.value(f->m_index), f->m_size));
    }
    addStoredRow();
}

void AbstractDataSet::addStoredRow()
{
    Private& p = *d;
    const int r = p.storeRows++;
    if (p.hasCalc)
        p.calcValid.push_back(0);
    p.all.push_back(r);
    if (p.filtering() && passesFilter(r))
        p.view.push_back(r);
}

int AbstractDataSet::storedRowCount() const
{
    return int(d->all.size());
}

QVariantList AbstractDataSet::storedRow(int index) const
{
    QVariantList out;
    const int r = d->all[size_t(index)];
    for (const Field* f : std::as_const(d->fields))
        out.append(f->isCalculated() ? QVariant() : d->cols[size_t(f->m_col)].get(size_t(r)));
    return out;
}

void AbstractDataSet::clearRows()
{
    for (StoreColumn& c : d->cols)
        c.clear();
    d->storeRows = 0;
    d->calcValid.clear();
    d->all.clear();
    d->view.clear();
    d->cur = -1;
    d->bof = d->eof = true;
    d->inserting = false;
    d->fetchDone = false; // the reload that follows reads from the start
    d->generation++;
}

bool AbstractDataSet::ensureRow(int index)
{
    while (int(d->rows().size()) <= index && !d->fetchDone)
        fetchMore(-1);
    return int(d->rows().size()) > index;
}

void AbstractDataSet::fetchAllRows()
{
    while (!d->fetchDone)
        fetchMore(-1);
}

// --- cursor

void AbstractDataSet::scrollTo(int index, bool bof, bool eof)
{
    d->cur = index;
    d->bof = bof;
    d->eof = eof;
    invalidateCurrentCalc();
    tell(d->sources, d->disableCount, [](DataSource* s) { emit s->recordChanged(); });
}

void AbstractDataSet::first()
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    ensureRow(0);
    const bool empty = d->rows().empty();
    scrollTo(empty ? -1 : 0, true, empty);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::last()
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    fetchAllRows();
    const int n = int(d->rows().size());
    scrollTo(n - 1, n == 0, true);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::next()
{
    moveBy(1);
}

void AbstractDataSet::prior()
{
    moveBy(-1);
}

int AbstractDataSet::moveBy(int distance)
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeScroll)
        beforeScroll(*this);
    int moved = 0;
    if (distance > 0 && !d->eof) {
        const int target = d->cur + distance;
        ensureRow(target);
        const int n = int(d->rows().size());
        const int reached = qMin(target, n - 1);
        moved = reached - d->cur;
        scrollTo(reached, moved == 0 && d->bof, reached < target);
    } else if (distance < 0 && !d->bof) {
        const int target = d->cur + distance;
        const int reached = qMax(target, 0);
        moved = reached - d->cur;
        scrollTo(reached, reached > target, moved == 0 && d->eof);
    }
    if (afterScroll)
        afterScroll(*this);
    return moved;
}

bool AbstractDataSet::bof() const
{
    return d->bof;
}

bool AbstractDataSet::eof() const
{
    return d->eof;
}

bool AbstractDataSet::isEmpty() const
{
    if (!isActive())
        return true;
    if (d->inserting)
        return false;
    if (!d->rows().empty())
        return false;
    if (!d->fetchDone)
        return !const_cast<AbstractDataSet*>(this)->ensureRow(0);
    return true;
}

int AbstractDataSet::recordCount()
{
    if (!isActive())
        return 0;
    fetchAllRows();
    return int(d->rows().size());
}

int AbstractDataSet::recNo() const
{
    if (d->inserting)
        return d->insertPos + 1;
    return d->cur + 1;
}

void AbstractDataSet::setRecNo(int recNo)
{
    requireActive(*this);
    checkBrowseMode();
    moveBy(recNo - 1 - d->cur);
}

bool AbstractDataSet::matchRow(int row, const QList<Field*>& keys, const QVariantList& values,
                               LocateOptions options)
{
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    for (int k = 0; k < keys.size(); ++k) {
        const Field* f = keys[k];
        if (f->isCalculated())
            ensureCalc(row);
        const QVariant have = d->cols[size_t(f->m_col)].get(size_t(row));
        const QVariant& want = values[k];
        const bool wantNull = !want.isValid() || want.isNull();
        if (have.isNull() || wantNull) {
            if (have.isNull() != wantNull)
                return false;
            continue;
        }
        if (f->m_type == FieldType::String || f->m_type == FieldType::Memo) {
            QString a = have.toString(), b = want.toString();
            if (ci) {
                a = platform::text::turkishUpper(a);
                b = platform::text::turkishUpper(b);
            }
            if (partial ? !a.startsWith(b) : a != b)
                return false;
            continue;
        }
        if (compareValues(f->m_type, have, want, false) != 0)
            return false;
    }
    return true;
}

int AbstractDataSet::findRow(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    QList<Field*> keys;
    for (const QString& n : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(field(n.trimmed()));
    QVariantList list;
    if (keys.size() == 1)
        list.append(values);
    else
        list = values.toList();
    if (list.size() != keys.size())
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Arama değerlerinin sayısı alanlarınkine uymuyor."));
    for (int k = 0; k < keys.size(); ++k) {
        const FieldType t = keys[k]->m_type;
        if (t != FieldType::String && t != FieldType::Memo)
            list[k] = convertToFieldType(t, list[k]);
    }
    for (int i = 0;; ++i) {
        if (!ensureRow(i))
            return -1;
        if (matchRow(d->rows()[size_t(i)], keys, list, options))
            return i;
    }
}

bool AbstractDataSet::locate(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    requireActive(*this);
    checkBrowseMode();
    const int i = findRow(fieldNames, values, options);
    if (i < 0)
        return false;
    if (beforeScroll)
        beforeScroll(*this);
    scrollTo(i, false, false);
    if (afterScroll)
        afterScroll(*this);
    return true;
}

QVariant AbstractDataSet::lookup(const QString& keyFields, const QVariant& keyValues,
                                 const QString& resultFields)
{
    requireActive(*this);
    const int i = findRow(keyFields, keyValues, {});
    if (i < 0)
        return {};
    const int r = d->rows()[size_t(i)];
    QVariantList out;
    const QStringList names = resultFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& n : names) {
        const Field* f = field(n.trimmed());
        if (f->isCalculated())
            ensureCalc(r);
        out.append(d->cols[size_t(f->m_col)].get(size_t(r)));
    }
    return names.size() == 1 ? out.value(0) : QVariant(out);
}

Bookmark AbstractDataSet::bookmark() const
{
    if (!isActive() || d->inserting || d->cur < 0)
        return {};
    return Bookmark{d->rows()[size_t(d->cur)], d->generation};
}

bool AbstractDataSet::bookmarkValid(const Bookmark& b) const
{
    if (!b.isValid() || b.generation != d->generation)
        return false;
    const auto& rows = d->rows();
    return std::find(rows.begin(), rows.end(), b.row) != rows.end();
}

void AbstractDataSet::gotoBookmark(const Bookmark& b)
{
    requireActive(*this);
    checkBrowseMode();
    if (!b.isValid() || b.generation != d->generation)
        throw DataSetError(DataSetError::Kind::InvalidBookmark, QStringLiteral("Kayıt bulunamadı."));
    const auto& rows = d->rows();
    const auto it = std::find(rows.begin(), rows.end(), b.row);
    if (it == rows.end())
        throw DataSetError(DataSetError::Kind::InvalidBookmark, QStringLiteral("Kayıt bulunamadı."));
    if (beforeScroll)
        beforeScroll(*this);
    scrollTo(int(it - rows.begin()), false, false);
    if (afterScroll)
        afterScroll(*this);
}

// --- editing

void AbstractDataSet::startInsert(bool atEnd)
{
    requireActive(*this);
    checkBrowseMode();
    if (!canModify())
        throw DataSetError(
            DataSetError::Kind::CannotInsert,
            QStringLiteral("Cannot insert into dataset %1: kayıt eklenemez.").arg(objectName()));
    if (beforeInsert)
        beforeInsert(*this);
    if (beforeScroll)
        beforeScroll(*this);
    if (atEnd)
        fetchAllRows();
    Private& p = *d;
    const int n = int(p.fields.size());
    p.buf = QVector<QVariant>(n);
    p.old = QVector<QVariant>(n);
    p.assigned = QVector<bool>(n, false);
    p.inserting = true;
    p.insertPos = atEnd ? int(p.rows().size()) : qMax(p.cur, 0);
    p.editRow = -1;
    p.state = DataSetState::Insert;
    const int row = p.insertPos;
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowInserted(row);
        emit s->stateChanged(d->state);
        emit s->recordChanged();
    });
    try {
        doNewRecord();
        if (onNewRecord)
            onNewRecord(*this);
        calcBuffer();
    } catch (...) {
        dropInsertRow();
        throw;
    }
    p.assigned.fill(false);
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::dropInsertRow()
{
    Private& p = *d;
    const int row = p.insertPos;
    p.inserting = false;
    p.insertPos = -1;
    p.state = DataSetState::Browse;
    if (p.cur >= int(p.rows().size()))
        p.cur = int(p.rows().size()) - 1;
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowRemoved(row);
        emit s->stateChanged(d->state);
        emit s->recordChanged();
    });
}

void AbstractDataSet::append()
{
    startInsert(true);
}

void AbstractDataSet::insert()
{
    startInsert(false);
}

void AbstractDataSet::edit()
{
    requireActive(*this);
    if (isEditing())
        return;
    if (d->state == DataSetState::SetKey)
        cancel();
    if (isEmpty()) {
        insert();
        return;
    }
    if (!canModify())
        throw DataSetError(DataSetError::Kind::CannotModify,
                           QStringLiteral("Cannot update %1: kayıt düzenlenemez.").arg(objectName()));
    if (beforeEdit)
        beforeEdit(*this);
    Private& p = *d;
    const int r = p.rows()[size_t(p.cur)];
    ensureCalc(r);
    const int n = int(p.fields.size());
    p.old = QVector<QVariant>(n);
    for (const Field* f : std::as_const(p.fields))
        p.old[f->m_index] = p.cols[size_t(f->m_col)].get(size_t(r));
    p.buf = p.old;
    p.assigned = QVector<bool>(n, false);
    p.editRow = r;
    p.state = DataSetState::Edit;
    tell(p.sources, p.disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
    if (afterEdit)
        afterEdit(*this);
}

void AbstractDataSet::post()
{
    requireActive(*this);
    if (d->state == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (!isEditing())
        return;
    Private& p = *d;
    {
        const QList<QPointer<DataSource>> copy = p.sources;
        for (const QPointer<DataSource>& s : copy)
            if (s && s->isEnabled())
                emit s->updateData();
    }
    const bool inserting = p.inserting;
    doPrePost(inserting);
    if (beforePost)
        beforePost(*this);
    for (const Field* f : std::as_const(p.fields)) {
        if (f->isCalculated() || !f->isRequired() || f->m_type == FieldType::AutoInc)
            continue;
        if (p.buf[f->m_index].isNull())
            throw DataSetError(DataSetError::Kind::FieldRequired,
                               QStringLiteral("'%1' alanına değer girilmelidir.").arg(f->displayLabel()));
    }
    doPost(inserting);
    if (afterWrite)
        afterWrite(*this);
    int row;
    if (inserting) {
        const size_t r = size_t(p.storeRows);
        for (const Field* f : std::as_const(p.fields)) {
            StoreColumn& c = p.cols[size_t(f->m_col)];
            c.appendNull();
            c.set(r, p.buf[f->m_index]);
        }
        p.storeRows++;
        if (p.hasCalc)
            p.calcValid.push_back(1);
        // Place the row in the table order before the row it was inserted at.
        auto& rows = p.rows();
        const int pos = qMin(p.insertPos, int(rows.size()));
        if (p.filtering()) {
            const int before = pos < int(rows.size()) ? rows[size_t(pos)] : -1;
            auto it = before < 0 ? p.all.end() : std::find(p.all.begin(), p.all.end(), before);
            p.all.insert(it, int(r));
        }
        rows.insert(rows.begin() + pos, int(r));
        p.cur = pos;
        p.inserting = false;
        p.insertPos = -1;
        row = pos;
    } else {
        const size_t r = size_t(p.editRow);
        for (const Field* f : std::as_const(p.fields)) {
            if (f->isCalculated() || !sameValue(p.buf[f->m_index], p.old[f->m_index]))
                p.cols[size_t(f->m_col)].set(r, p.buf[f->m_index]);
        }
        if (p.hasCalc)
            p.calcValid[r] = 1;
        row = p.cur;
    }
    p.state = DataSetState::Browse;
    p.editRow = -1;
    p.bof = p.eof = false;
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowChanged(row);
        emit s->stateChanged(d->state);
    });
    if (afterPost)
        afterPost(*this);
}

void AbstractDataSet::cancel()
{
    if (!isActive())
        return;
    Private& p = *d;
    if (p.state == DataSetState::SetKey) {
        p.state = DataSetState::Browse;
        tell(p.sources, p.disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
        return;
    }
    if (!isEditing())
        return;
    if (beforeCancel)
        beforeCancel(*this);
    if (p.inserting) {
        dropInsertRow();
    } else {
        p.state = DataSetState::Browse;
        p.editRow = -1;
        const int row = p.cur;
        tell(p.sources, p.disableCount, [this, row](DataSource* s) {
            emit s->rowChanged(row);
            emit s->stateChanged(d->state);
            emit s->recordChanged();
        });
    }
    if (afterCancel)
        afterCancel(*this);
}

void AbstractDataSet::deleteRecord()
{
    requireActive(*this);
    Private& p = *d;
    if (p.state == DataSetState::Insert || p.state == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (isEmpty())
        throw DataSetError(DataSetError::Kind::EmptyDataSet,
                           QStringLiteral("Boş veri kümesinde bu işlem yapılamaz."));
    if (!canModify())
        throw DataSetError(
            DataSetError::Kind::CannotDelete,
            QStringLiteral("Cannot delete from dataset %1: kayıt silinemez.").arg(objectName()));
    if (beforeDelete)
        beforeDelete(*this);
    if (beforeScroll)
        beforeScroll(*this);
    const int r = p.rows()[size_t(p.cur)];
    if (p.state != DataSetState::Edit) {
        const int n = int(p.fields.size());
        p.old = QVector<QVariant>(n);
        for (const Field* f : std::as_const(p.fields))
            p.old[f->m_index] = f->isCalculated() ? QVariant() : p.cols[size_t(f->m_col)].get(size_t(r));
        p.buf = p.old;
        p.assigned = QVector<bool>(n, false);
    }
    doDelete();
    const int row = p.cur;
    if (p.filtering())
        p.view.erase(p.view.begin() + row);
    p.all.erase(std::find(p.all.begin(), p.all.end(), r));
    p.state = DataSetState::Browse;
    p.editRow = -1;
    const int n = int(p.rows().size());
    if (n == 0 && !p.fetchDone)
        ensureRow(0);
    const int count = int(p.rows().size());
    p.cur = count == 0 ? -1 : qMin(row, count - 1);
    p.bof = count == 0;
    p.eof = count == 0 || (row >= count && p.fetchDone);
    invalidateCurrentCalc();
    tell(p.sources, p.disableCount, [this, row](DataSource* s) {
        emit s->rowRemoved(row);
        emit s->stateChanged(d->state);
        emit s->recordChanged();
    });
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
}

void AbstractDataSet::checkBrowseMode()
{
    requireActive(*this);
    if (d->state == DataSetState::SetKey) {
        cancel();
        return;
    }
    if (!isEditing())
        return;
    {
        const QList<QPointer<DataSource>> copy = d->sources;
        for (const QPointer<DataSource>& s : copy)
            if (s && s->isEnabled())
                emit s->updateData();
    }
    if (isModified())
        post();
    else
        cancel();
}

bool AbstractDataSet::isModified() const
{
    if (!isEditing())
        return false;
    return d->assigned.contains(true);
}

void AbstractDataSet::setKey()
{
    requireActive(*this);
    checkBrowseMode();
    const int n = int(d->fields.size());
    d->keyBuf = QVector<QVariant>(n);
    d->keyAssigned = QVector<bool>(n, false);
    d->state = DataSetState::SetKey;
    tell(d->sources, d->disableCount, [this](DataSource* s) { emit s->stateChanged(d->state); });
}

bool AbstractDataSet::gotoKey()
{
    requireActive(*this);
    if (d->state != DataSetState::SetKey)
        return false;
    QStringList names;
    QVariantList values;
    for (const Field* f : std::as_const(d->fields)) {
        if (d->keyAssigned[f->m_index]) {
            names.append(f->fieldName());
            values.append(d->keyBuf[f->m_index]);
        }
    }
    cancel();
    if (names.isEmpty())
        return false;
    return locate(names.join(QLatin1Char(';')), names.size() == 1 ? values.first() : QVariant(values));
}

void AbstractDataSet::refresh()
{
    requireActive(*this);
    checkBrowseMode();
    if (beforeRefresh)
        beforeRefresh(*this);
    // The row is found again by the key the backend names, else by the first field.
    QVariant keyValue;
    Field* keyField = refreshKeyField();
    if (keyField && d->cur >= 0)
        keyValue = keyField->value();
    d->opening = true;
    try {
        doRefresh();
    } catch (...) {
        d->opening = false;
        throw;
    }
    d->opening = false;
    if (!isActive())
        return;
    int found = -1;
    if (keyField && !keyValue.isNull() && fieldAt(keyField->index()) == keyField)
        found = findRow(keyField->fieldName(), keyValue, {});
    if (found < 0) {
        ensureRow(0);
        found = d->rows().empty() ? -1 : 0;
    }
    d->cur = found;
    d->bof = found <= 0;
    d->eof = d->rows().empty();
    std::fill(d->calcValid.begin(), d->calcValid.end(), quint8(0));
    tell(d->sources, d->disableCount, [](DataSource* s) {
        emit s->dataChanged();
        emit s->recordChanged();
    });
    if (afterRefresh)
        afterRefresh(*this);
}

Field* AbstractDataSet::refreshKeyField() const
{
    return d->fields.isEmpty() ? nullptr : d->fields.first();
}

void AbstractDataSet::refreshRecord() {}

QVariant AbstractDataSet::postValue(int fieldIndex) const
{
    return d->buf.value(fieldIndex);
}

QVariant AbstractDataSet::postOldValue(int fieldIndex) const
{
    return d->old.value(fieldIndex);
}

bool AbstractDataSet::postChanged(int fieldIndex) const
{
    return !sameValue(d->buf.value(fieldIndex), d->old.value(fieldIndex));
}

void AbstractDataSet::setPostValue(int fieldIndex, const QVariant& value)
{
    const Field* f = fieldAt(fieldIndex);
    d->buf[fieldIndex] = f ? convertToFieldType(f->m_type, value, f->m_size) : value;
    d->assigned[fieldIndex] = true;
}

void AbstractDataSet::replaceCurrentValues(const QList<QPair<int, QVariant>>& values)
{
    if (d->cur < 0 || d->inserting)
        return;
    const int r = d->rows()[size_t(d->cur)];
    for (const auto& [index, value] : values) {
        const Field* f = fieldAt(index);
        if (f && !f->isCalculated())
            d->cols[size_t(f->m_col)].set(size_t(r), convertToFieldType(f->m_type, value, f->m_size));
    }
    invalidateCurrentCalc();
    const int row = d->cur;
    tell(d->sources, d->disableCount, [row](DataSource* s) {
        emit s->rowChanged(row);
        emit s->recordChanged();
    });
}

// --- controls

void AbstractDataSet::disableControls()
{
    d->disableCount++;
}

void AbstractDataSet::enableControls()
{
    if (d->disableCount == 0)
        return;
    if (--d->disableCount == 0) {
        tell(d->sources, 0, [this](DataSource* s) {
            emit s->stateChanged(d->state);
            emit s->dataChanged();
            emit s->recordChanged();
        });
    }
}

bool AbstractDataSet::controlsDisabled() const
{
    return d->disableCount > 0;
}

// --- filter and order

bool AbstractDataSet::passesFilter(int row)
{
    Private& p = *d;
    const int savedRow = p.ctxRow;
    const bool savedCalc = p.ctxCalc;
    p.ctxRow = row;
    p.ctxCalc = false;
    auto restore = [&] {
        p.ctxRow = savedRow;
        p.ctxCalc = savedCalc;
    };
    bool ok = true;
    try {
        if (p.filterExpr)
            ok = evalFilter(p.filterExpr.get(), row);
        if (ok && onFilterRecord)
            ok = onFilterRecord(*this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return ok;
}

bool AbstractDataSet::evalFilter(const void* nodePtr, int row)
{
    const FilterNode* n = static_cast<const FilterNode*>(nodePtr);
    switch (n->op) {
    case FilterNode::Op::And:
        return evalFilter(n->a.get(), row) && evalFilter(n->b.get(), row);
    case FilterNode::Op::Or:
        return evalFilter(n->a.get(), row) || evalFilter(n->b.get(), row);
    case FilterNode::Op::Not:
        return !evalFilter(n->a.get(), row);
    default:
        break;
    }
    const Field* f = field(n->field);
    if (f->isCalculated())
        ensureCalc(row);
    const QVariant v = d->cols[size_t(f->m_col)].get(size_t(row));
    if (n->op == FilterNode::Op::IsNull)
        return v.isNull();
    if (n->op == FilterNode::Op::IsNotNull)
        return !v.isNull();
    if (v.isNull())
        return false;
    int c = 0;
    if (f->m_type == FieldType::String || f->m_type == FieldType::Memo) {
        QString want = n->literal.typeId() == QMetaType::Double ? fieldValueText(FieldType::Float, n->literal)
                                                                : n->literal.toString();
        const QString have = v.toString();
        if (want.endsWith(QLatin1Char('*')) &&
            (n->cmp == QLatin1String("=") || n->cmp == QLatin1String("<>"))) {
            want.chop(1);
            const bool match = have.startsWith(want);
            return n->cmp == QLatin1String("=") ? match : !match;
        }
        c = compareTexts(have, want, false);
    } else {
        QVariant want;
        try {
            want = convertToFieldType(f->m_type, n->literal);
        } catch (const DataSetError&) {
            return false;
        }
        if (want.isNull())
            return false;
        c = compareValues(f->m_type, v, want, false);
    }
    if (n->cmp == QLatin1String("="))
        return c == 0;
    if (n->cmp == QLatin1String("<>"))
        return c != 0;
    if (n->cmp == QLatin1String("<"))
        return c < 0;
    if (n->cmp == QLatin1String(">"))
        return c > 0;
    if (n->cmp == QLatin1String("<="))
        return c <= 0;
    return c >= 0;
}

void AbstractDataSet::setFilter(const QString& filter)
{
    std::shared_ptr<FilterNode> expr;
    if (!filter.trimmed().isEmpty())
        expr = FilterParser(filter).parse();
    if (isActive())
        checkBrowseMode();
    const int curRow = currentStoreRow();
    d->filterText = filter;
    d->filterExpr = expr;
    if (d->filtered)
        applyFilter(curRow);
}

const QString& AbstractDataSet::filter() const
{
    return d->filterText;
}

void AbstractDataSet::setFiltered(bool filtered)
{
    if (d->filtered == filtered)
        return;
    if (isActive())
        checkBrowseMode();
    const int curRow = currentStoreRow();
    d->filtered = filtered;
    applyFilter(curRow);
}

bool AbstractDataSet::isFiltered() const
{
    return d->filtered;
}

int AbstractDataSet::currentStoreRow() const
{
    return d->cur >= 0 && !d->inserting && size_t(d->cur) < d->rows().size() ? d->rows()[size_t(d->cur)] : -1;
}

void AbstractDataSet::refilter()
{
    if (isActive())
        checkBrowseMode();
    applyFilter(currentStoreRow());
}

void AbstractDataSet::applyFilter(int curRow)
{
    Private& p = *d;
    p.hasFilterHandler = bool(onFilterRecord);
    p.view.clear();
    if (p.filtering() && isActive()) {
        for (int r : p.all)
            if (passesFilter(r))
                p.view.push_back(r);
    }
    if (!isActive())
        return;
    const auto& rows = p.rows();
    if (rows.empty() && !p.fetchDone)
        ensureRow(0);
    const auto it = std::find(rows.begin(), rows.end(), curRow);
    p.cur = it != rows.end() ? int(it - rows.begin()) : (rows.empty() ? -1 : 0);
    p.bof = p.cur <= 0;
    p.eof = rows.empty();
    invalidateCurrentCalc();
    tell(p.sources, p.disableCount, [](DataSource* s) {
        emit s->dataChanged();
        emit s->recordChanged();
    });
    if (afterScroll && !rows.empty())
        afterScroll(*this);
}

void AbstractDataSet::sortBy(const QString& fieldNames, bool descending, bool caseInsensitive)
{
    requireActive(*this);
    checkBrowseMode();
    fetchAllRows();
    QList<Field*> keys;
    for (const QString& n : fieldNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(field(n.trimmed()));
    Private& p = *d;
    for (const Field* f : std::as_const(keys))
        if (f->isCalculated())
            for (int r : p.all)
                ensureCalc(r);
    const int curRow = p.cur >= 0 ? p.rows()[size_t(p.cur)] : -1;
    auto less = [&](int a, int b) {
        for (const Field* f : std::as_const(keys)) {
            const StoreColumn& c = p.cols[size_t(f->m_col)];
            const bool an = c.null[size_t(a)], bn = c.null[size_t(b)];
            int cmp = 0;
            if (an || bn)
                cmp = an == bn ? 0 : (an ? -1 : 1);
            else
                cmp = compareValues(f->m_type, c.get(size_t(a)), c.get(size_t(b)), caseInsensitive);
            if (cmp != 0)
                return descending ? cmp > 0 : cmp < 0;
        }
        return false;
    };
    std::stable_sort(p.all.begin(), p.all.end(), less);
    std::stable_sort(p.view.begin(), p.view.end(), less);
    const auto& rows = p.rows();
    const auto it = std::find(rows.begin(), rows.end(), curRow);
    p.cur = it != rows.end() ? int(it - rows.begin()) : (rows.empty() ? -1 : 0);
    tell(p.sources, p.disableCount, [](DataSource* s) {
        emit s->dataChanged();
        emit s->recordChanged();
    });
}

// --- display rows

int AbstractDataSet::displayRowCount() const
{
    return int(d->rows().size()) + (d->inserting ? 1 : 0);
}

int AbstractDataSet::displayCurrentRow() const
{
    if (d->inserting)
        return d->insertPos;
    return d->cur;
}

QVariant AbstractDataSet::displayValue(int row, int fieldIndex)
{
    const Field* f = fieldAt(fieldIndex);
    if (!f || !isActive() || row < 0 || row >= displayRowCount())
        return {};
    Private& p = *d;
    if (p.inserting) {
        if (row == p.insertPos)
            return p.buf.value(fieldIndex);
        if (row > p.insertPos)
            --row;
    } else if (p.state == DataSetState::Edit && row == p.cur) {
        return p.buf.value(fieldIndex);
    }
    const int r = p.rows()[size_t(row)];
    if (f->isCalculated())
        ensureCalc(r);
    return p.cols[size_t(f->m_col)].get(size_t(r));
}

QString AbstractDataSet::displayText(int row, int fieldIndex)
{
    const Field* f = fieldAt(fieldIndex);
    return f ? f->formatValue(displayValue(row, fieldIndex)) : QString();
}

void AbstractDataSet::gotoDisplayRow(int row)
{
    requireActive(*this);
    if (d->inserting) {
        if (row == d->insertPos)
            return;
        const int pos = d->insertPos;
        const int storedBefore = d->storeRows;
        checkBrowseMode();
        // A posted row now stands in the list at its place; a cancelled one is gone.
        if (d->storeRows == storedBefore && row > pos)
            --row;
    }
    moveBy(row - d->cur);
}

} // namespace platform::db
