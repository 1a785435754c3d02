#pragma once

#include <QString>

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
// Most strings a workbook's shared string table holds, and most bytes (UTF-8) they hold
// together; a larger table is refused. A string takes 4 bytes and its bytes until a cell
// uses it (SharedStrings), so the table stays under about 84 MB.
constexpr int kMaxSharedStrings = 5000000;
constexpr int kMaxSharedStringBytes = 64 * 1024 * 1024;
// Most cell formats kept of a workbook's styles: more than a workbook's cells can use
// (a workbook of Excel has at most 64,000). Those past it are skipped, and a cell that
// uses one is refused.
constexpr int kMaxCellFormats = 65536;
// Most fonts and most number formats a workbook's styles may hold; more is refused.
constexpr int kMaxStyleEntries = 65536;
// Longest number format code: as long as a cell's text (a workbook of Excel holds at most
// 255 characters). The codes kept hold at most kMaxFormatCodeCharacters together, 16 MB; a
// workbook with a longer code, or more together, is refused, its styles named.
constexpr int kMaxFormatCodeLength = kMaxStringLength;
constexpr int kMaxFormatCodeCharacters = 8 * 1024 * 1024;
// Longest sheet name, relationship id or relationship target the workbook's own parts (the
// workbook, its relationships, the package's) give: as long as a cell's text. What one such
// part gives that is kept (names, ids, targets and namespace prefixes) holds at most
// kMaxOwnPartCharacters together, 8 MB; a workbook with a longer name, or more together, is
// refused, the part named.
constexpr int kMaxNameLength = kMaxStringLength;
constexpr int kMaxOwnPartCharacters = 4 * 1024 * 1024;

// Why a read refuses a cell whose text is longer than a cell holds, whatever the format:
// "<where>: cell B2 holds more than 32767 characters, more than a cell holds". row and
// column from 1.
QString cellTextTooLong(const QString &where, int row, int column);

} // namespace QXlsx
