// MemoryPool: a process-wide pool of equally sized memory blocks for message
// buffers.
//
//   MemoryPool::config(0x20000)  block size in bytes (and how many free blocks
//                                are kept for reuse, 64 by default)
//   void *b = MemoryPool::get(); ... MemoryPool::release(b);
// Blocks handed out before a new config() stay valid and are freed, not
// reused, when released. Thread-safe.
#pragma once

#include <cstddef>

class MemoryPool
{
public:
    static void config(std::size_t blockSize, std::size_t maxFreeBlocks = 64);
    static std::size_t blockSize();
    static void *get();
    static void release(void *block);
    static std::size_t freeBlockCount();
};
