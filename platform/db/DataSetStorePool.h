#pragma once
// Internal to the data sets: the room a data set's row store lives in.
#include <cstring>
#include <stdexcept>
#include <QtGlobal>
#include <vector>

namespace platform::db::detail {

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
    ~StorePool();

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
    static constexpr size_t kMax = size_t(2) << 20; // one huge page: the last block is made present whole

    void nextBlock(size_t n);
    static Block allocate(size_t size);
    static void release(const Block& b);

    std::vector<Block> m_blocks;
    size_t m_cur = 0;
    size_t m_used = 0;
};

// Back-to-back storage of texts and byte strings in blocks that never move,
// so appending never copies what is already stored. Each value is kept
// behind a head number (its length and a flag) in one to ten bytes, and its
// place fits 4 bytes: the block in the high half, where the value begins in
// the low half. Blocks start small (memory tables of a few rows) and grow to
// 64 KiB, so every value can begin within the low half; a longer value gets
// a block of its own. A reset keeps the blocks for the next rows, so
// reopening a data set reuses its memory.
class Arena {
  public:
    explicit Arena(StorePool* pool) : m_pool(pool) {}
    // Stores the head and the bytes and returns their place.
    quint32 add(const char* p, size_t n, quint64 head)
    {
        unsigned char prefix[10];
        size_t h = 0;
        for (; head >= 0x80; head >>= 7)
            prefix[h++] = static_cast<unsigned char>(head | 0x80);
        prefix[h++] = static_cast<unsigned char>(head);
        const size_t total = h + n;
        while (m_cur < m_blocks.size() && !fits(m_blocks[m_cur], total))
            ++m_cur;
        if (m_cur == m_blocks.size()) {
            if (m_blocks.size() > kOffsetMask)
                throw std::length_error("row store column full");
            size_t cap = m_blocks.empty() ? 1024 : qMin<size_t>(m_blocks.back().cap * 2, kBlock);
            if (total > cap)
                cap = total;
            m_blocks.push_back(Block{m_pool->take(cap), 0, cap});
        }
        Block& b = m_blocks[m_cur];
        const quint32 place = (quint32(m_cur) << 16) | quint32(b.used);
        std::memcpy(b.data + b.used, prefix, h);
        std::memcpy(b.data + b.used + h, p, n);
        b.used += total;
        return place;
    }
    // The bytes at place, and their head.
    const char* at(quint32 place, quint64* head) const
    {
        const auto* p = reinterpret_cast<const unsigned char*>(m_blocks[place >> 16].data + (place & kOffsetMask));
        quint64 v = 0;
        int shift = 0;
        for (;; shift += 7) {
            const unsigned char c = *p++;
            v |= quint64(c & 0x7F) << shift;
            if (c < 0x80)
                break;
        }
        *head = v;
        return reinterpret_cast<const char*>(p);
    }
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
    static constexpr size_t kBlock = size_t(1) << 16;
    static constexpr quint32 kOffsetMask = 0xFFFFu;

    static bool fits(const Block& b, size_t n) { return b.used < kBlock && b.cap - b.used >= n; }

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

} // namespace platform::db::detail
