#pragma once

namespace QXlsx {

// Limits of the workbook format and of what we are willing to load.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxStringLength = 32767;
// A workbook with more stored cells than this is refused on load.
constexpr int kMaxLoadedCells = 2000000;
constexpr int kMaxSheets = 1024;

} // namespace QXlsx
