/*
 * Narrows a buffer to the whole 2 MiB pieces inside it and gives the kernel a hint about those
 * alone.
 */
#include "widgets/sheet/SheetMemory.h"

#include <cstdint>
#include <sys/mman.h>

namespace SheetMemory {

void adviseLarge(const void *data, std::size_t bytes)
{
    constexpr std::uintptr_t kHuge = std::uintptr_t(2) * 1024 * 1024;
    if (!data || bytes < 2 * kHuge)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Rounds up while last rounds down: 5 MiB starting at address 3 MiB give the range 4 to 8 MiB.
    const std::uintptr_t first = (begin + kHuge - 1) & ~(kHuge - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHuge - 1);
    if (last <= first)
        return;
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
#endif
}

} // namespace SheetMemory
