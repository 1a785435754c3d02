#pragma once

#include "widgets/sheet/xls/XlsCell.h"
#include "widgets/sheet/xls/XlsCellTable.h"
#include "widgets/sheet/xls/XlsColInfo.h"

#include <QVector>

#include <functional>
#include <vector>

namespace Xls {

class SharedStringTable;
class Workbook;
class Worksheet;

// The grid of cell values of one worksheet, rows and columns from 0. Cells
// are stored sparsely, row by row in one list: only those that records set
// take memory, so the grid can be as large as the format allows (65536 rows,
// 256 columns) whatever a file claims.
class XlsSheet
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    XlsSheet(int sheetIndex, const Workbook &globals, const Worksheet &worksheet);

    // The grid a worksheet's cells make: up to the last row and column
    // holding a value (a cell holding only a format does not count).
    struct GridSize
    {
        int rows = 1;
        int columns = 1;
    };
    static GridSize gridSize(const Worksheet &worksheet);
    // Gets a cell with its row and column; false stops the walk.
    using CellVisitor = std::function<bool(int row, int column, const XlsCell &cell)>;
    // Walks the cells a sheet of that grid holds (what the cell records set
    // inside it, and the first cell of each merged range), by row, then
    // column, each once, as the sheet view stores them, without storing them.
    static void forEachCell(const Workbook &globals, const Worksheet &worksheet, GridSize size,
                            const CellVisitor &visit);

    int sheetIndex() const { return m_nSheetIndex; }
    int rowCount() const { return m_nRowCount; }
    int columnCount() const { return m_nColumnCount; }
    // The cell at row and column; null outside the format's limits. Access
    // beyond the current size grows the counts (the new cells are empty).
    const XlsCell *cell(int row, int column);
    // True when a record set something at that row.
    bool hasCellsInRow(int row) const
    {
        return row >= 0 && size_t(row) + 1 < m_rowStarts.size() &&
                m_rowStarts[size_t(row)] != m_rowStarts[size_t(row) + 1];
    }
    // Number of rows where a record set something.
    int storedRowCount() const { return m_nStoredRows; }
    // Number of cells holding a value (not empty).
    qint64 valueCount() const;
    const QVector<ColInfo> &columnInfo() const { return m_colInfos; }

private:
    // Applies what a record sets to a cell.
    static void applyEntry(XlsCell &c, const CellTable::Entry &e, const SharedStringTable &sst,
                           const CellTable &table);

    struct StoredCell
    {
        int column;
        XlsCell cell;
    };
    // The cells records set, by row, then by ascending column.
    std::vector<StoredCell> m_cells;
    // Where each row's cells begin in m_cells, then where they end.
    std::vector<int> m_rowStarts;
    int m_nStoredRows = 0;
    QVector<ColInfo> m_colInfos;
    XlsCell m_emptyCell;
    int m_nSheetIndex;
    int m_nRowCount = 1;
    int m_nColumnCount = 1;
};

} // namespace Xls
