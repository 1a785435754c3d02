/*
 * Hands out malloc'ed blocks and keeps released ones on a free list, with one mutex guarding the
 * shared state. get() takes a kept block or allocates a new one, release() keeps or frees it, and
 * config() changes the size and trims the list. The list holds only blocks of the current size, so
 * get() needs no size check.
 */
#include "platform/utility/MemoryPool.h"

#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

// Each block carries its size in front, so blocks of an older size are told apart.
struct MemoryPoolState
{
    std::mutex mutex;
    std::size_t blockSize = 0x20000;
    std::size_t maxFree = 64;
    std::vector<void *> freeBlocks; // raw allocations (header included)
};

static MemoryPoolState &memoryPoolState()
{
    static MemoryPoolState *s = new MemoryPoolState; // never destroyed
    return *s;
}

// Rounded up so that the caller's pointer keeps malloc's alignment: with an alignment of 16 and an
// 8-byte size_t the header takes 16 bytes, not 8.
static const std::size_t kMemoryPoolHeader = alignof(std::max_align_t) > sizeof(std::size_t)
        ? alignof(std::max_align_t)
        : sizeof(std::size_t);

void MemoryPool::config(std::size_t blockSize, std::size_t maxFreeBlocks)
{
    MemoryPoolState &st = memoryPoolState();
    std::lock_guard<std::mutex> lock(st.mutex);
    if (blockSize == 0)
        blockSize = 1;
    // Blocks of the old size must leave the list here, or get() would hand them out as blocks of
    // the new size.
    if (blockSize != st.blockSize) {
        for (void *p : st.freeBlocks)
            std::free(p);
        st.freeBlocks.clear();
    }
    st.blockSize = blockSize;
    st.maxFree = maxFreeBlocks;
    while (st.freeBlocks.size() > st.maxFree) {
        std::free(st.freeBlocks.back());
        st.freeBlocks.pop_back();
    }
}

std::size_t MemoryPool::blockSize()
{
    MemoryPoolState &st = memoryPoolState();
    std::lock_guard<std::mutex> lock(st.mutex);
    return st.blockSize;
}

void *MemoryPool::get()
{
    MemoryPoolState &st = memoryPoolState();
    std::size_t size;
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (!st.freeBlocks.empty()) {
            void *raw = st.freeBlocks.back();
            st.freeBlocks.pop_back();
            return static_cast<char *>(raw) + kMemoryPoolHeader;
        }
        size = st.blockSize;
    }
    // Allocated outside the lock. If config() changes the size meanwhile, the header still records
    // the size really used, and release() frees the block.
    void *raw = std::malloc(kMemoryPoolHeader + size);
    if (!raw)
        throw std::bad_alloc();
    *static_cast<std::size_t *>(raw) = size;
    return static_cast<char *>(raw) + kMemoryPoolHeader;
}

void MemoryPool::release(void *block)
{
    if (!block)
        return;
    void *raw = static_cast<char *>(block) - kMemoryPoolHeader;
    MemoryPoolState &st = memoryPoolState();
    {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (*static_cast<std::size_t *>(raw) == st.blockSize && st.freeBlocks.size() < st.maxFree) {
            st.freeBlocks.push_back(raw);
            return;
        }
    }
    std::free(raw);
}

std::size_t MemoryPool::freeBlockCount()
{
    MemoryPoolState &st = memoryPoolState();
    std::lock_guard<std::mutex> lock(st.mutex);
    return st.freeBlocks.size();
}
