#pragma once

namespace QXlsx {

// Limits of the workbook format and of what we are willing to load.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr int kMaxStringLength = 32767;
// A workbook whose sheets being read hold more cells than this is refused on
// load. A loaded cell takes about 145 bytes (its map node, the cell with its
// value and format; measured with numbers), so the limit keeps a load under
// about 730 MB. It matches the largest import (ExcelHelper::kMaxValues);
// reading one sheet alone (Document::CurrentSheetOnly) counts that sheet only.
constexpr int kMaxLoadedCells = 5000000;
constexpr int kMaxSheets = 1024;

} // namespace QXlsx
