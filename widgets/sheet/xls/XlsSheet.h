#pragma once

#include "widgets/sheet/xls/XlsCell.h"
#include "widgets/sheet/xls/XlsColInfo.h"

#include <QVector>

#include <vector>

namespace Xls {

class Workbook;
class Worksheet;

// The grid of cell values of one worksheet, rows and columns from 0. Cells
// are stored sparsely, row by row: only those that records set take memory,
// so the grid can be as large as the format allows (65536 rows, 256 columns)
// whatever a file claims.
class XlsSheet
{
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    XlsSheet(int sheetIndex, const Workbook &globals, const Worksheet &worksheet);

    int sheetIndex() const { return m_nSheetIndex; }
    int rowCount() const { return m_nRowCount; }
    int columnCount() const { return m_nColumnCount; }
    // The cell at row and column; null outside the format's limits. Access
    // beyond the current size grows the counts (the new cells are empty).
    const XlsCell *cell(int row, int column);
    // True when a record set something at that row.
    bool hasCellsInRow(int row) const
    {
        return row >= 0 && size_t(row) < m_rows.size() && !m_rows[size_t(row)].empty();
    }
    // Number of rows where a record set something.
    int storedRowCount() const { return m_nStoredRows; }
    // Number of cells holding a value (not empty).
    qint64 valueCount() const;
    const QVector<ColInfo> &columnInfo() const { return m_colInfos; }

private:
    struct StoredCell
    {
        int column;
        XlsCell cell;
    };
    // The cell at row and column, made when missing; valid until the next
    // cell made in that row.
    XlsCell &cellRef(int row, int column);
    void computeSize(const Worksheet &worksheet);
    void fillCells(const Workbook &globals, const Worksheet &worksheet);

    // Each row's cells by ascending column; a row for each of the sheet's rows.
    std::vector<std::vector<StoredCell>> m_rows;
    int m_nStoredRows = 0;
    QVector<ColInfo> m_colInfos;
    XlsCell m_emptyCell;
    int m_nSheetIndex;
    int m_nRowCount = 1;
    int m_nColumnCount = 1;
};

} // namespace Xls
