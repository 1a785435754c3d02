#pragma once

#include <cstddef>

// Memory for the large buffers a workbook read fills at once (a sheet's
// stream, its cell table, the compact rows).
namespace SheetMemory {

// Asks the system to back the whole 2 MiB pieces of a buffer about to be
// filled with huge pages where it can: one page fault per 2 MiB instead of
// one per 4 KiB, which is most of the cost of filling fresh memory on a
// virtual machine. Only advice: nothing changes where it is not taken, and
// buffers under a few MiB are left alone.
void adviseLarge(const void *data, std::size_t bytes);

} // namespace SheetMemory
