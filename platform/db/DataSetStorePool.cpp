#include "platform/db/DataSetStorePool.h"

#include <cstdlib>
#include <new>
#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace platform::db::detail {

StorePool::~StorePool()
{
    for (const Block& b : m_blocks)
        release(b);
}

void StorePool::nextBlock(size_t n)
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

StorePool::Block StorePool::allocate(size_t size)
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
        char* const p =
            reinterpret_cast<char*>((reinterpret_cast<quintptr>(begin) + kHuge - 1) & ~quintptr(kHuge - 1));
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

void StorePool::release(const Block& b)
{
#ifdef Q_OS_LINUX
    if (b.mapped) {
        munmap(b.data, b.size);
        return;
    }
#endif
    std::free(b.data);
}

} // namespace platform::db::detail
