#include "widgets/sheet/xls/XlsSheet.h"

#include "widgets/sheet/xls/XlsBlank.h"
#include "widgets/sheet/xls/XlsBoolErr.h"
#include "widgets/sheet/xls/XlsFormula.h"
#include "widgets/sheet/xls/XlsLabel.h"
#include "widgets/sheet/xls/XlsLabelSST.h"
#include "widgets/sheet/xls/XlsMulBlank.h"
#include "widgets/sheet/xls/XlsMulRK.h"
#include "widgets/sheet/xls/XlsNumber.h"
#include "widgets/sheet/xls/XlsRK.h"
#include "widgets/sheet/xls/XlsWorkbook.h"
#include "widgets/sheet/xls/XlsWorksheet.h"

#include <algorithm>

namespace Xls {

XlsSheet::XlsSheet(int sheetIndex, const Workbook &globals, const Worksheet &worksheet)
    : m_colInfos(worksheet.colInfos())
    , m_nSheetIndex(sheetIndex)
{
    computeSize(worksheet);
    fillCells(globals, worksheet);
}

void XlsSheet::computeSize(const Worksheet &worksheet)
{
    int maxRow = 0;
    int maxColumn = 0;
    std::vector<int> perRow(size_t(kMaxRows), 0); // cells a row will hold, for room at once
    for (const RowBlock &block : worksheet.cellTable()) {
        for (const auto &rec : block.cells()) {
            int row = -1;
            int column = -1;
            switch (rec->code()) {
            case CodeFormula: {
                const auto &f = static_cast<const Formula &>(*rec);
                row = f.row();
                column = f.column();
                break;
            }
            case CodeMulRK: {
                const auto &m = static_cast<const MulRK &>(*rec);
                if (m.entries().isEmpty())
                    break;
                row = m.row();
                column = m.lastColumn();
                break;
            }
            case CodeLabelSST: {
                const auto &l = static_cast<const LabelSST &>(*rec);
                row = l.row();
                column = l.column();
                break;
            }
            case CodeLabel:
            case CodeRString: {
                const auto &l = static_cast<const Label &>(*rec);
                row = l.row();
                column = l.column();
                break;
            }
            case CodeNumber: {
                const auto &n = static_cast<const Number &>(*rec);
                row = n.row();
                column = n.column();
                break;
            }
            case CodeBoolErr: {
                const auto &b = static_cast<const BoolErr &>(*rec);
                row = b.row();
                column = b.column();
                break;
            }
            case CodeRK: {
                const auto &r = static_cast<const RK &>(*rec);
                row = r.row();
                column = r.column();
                break;
            }
            default: // Blank and MulBlank only carry formats and do not count
                break;
            }
            // Beyond the format's 256 columns nothing is counted (nor stored).
            if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
                continue;
            maxRow = qMax(maxRow, row);
            maxColumn = qMax(maxColumn, column);
            perRow[size_t(row)] += rec->code() == CodeMulRK
                    ? static_cast<const MulRK &>(*rec).entries().size()
                    : 1;
        }
    }
    m_nRowCount = maxRow + 1;
    m_nColumnCount = maxColumn + 1;
    m_rows.resize(size_t(m_nRowCount));
    for (int r = 0; r < m_nRowCount; ++r)
        m_rows[size_t(r)].reserve(size_t(qMin(perRow[size_t(r)], m_nColumnCount)));
}

XlsCell &XlsSheet::cellRef(int row, int column)
{
    if (size_t(row) >= m_rows.size())
        m_rows.resize(size_t(row) + 1);
    std::vector<StoredCell> &cells = m_rows[size_t(row)];
    if (cells.empty())
        ++m_nStoredRows;
    // Records come by ascending column as a rule: the cell goes at the end.
    if (cells.empty() || cells.back().column < column) {
        cells.push_back({column, XlsCell()});
        return cells.back().cell;
    }
    auto it = std::lower_bound(cells.begin(), cells.end(), column,
                               [](const StoredCell &c, int col) { return c.column < col; });
    if (it == cells.end() || it->column != column)
        it = cells.insert(it, {column, XlsCell()});
    return it->cell;
}

void XlsSheet::fillCells(const Workbook &globals, const Worksheet &worksheet)
{
    const SharedStringTable &sst = globals.sharedStrings();
    auto inGrid = [this](int row, int column) {
        return row < m_nRowCount && column < m_nColumnCount;
    };
    for (const RowBlock &block : worksheet.cellTable()) {
        for (const auto &rec : block.cells()) {
            switch (rec->code()) {
            case CodeFormula: {
                const auto &f = static_cast<const Formula &>(*rec);
                if (!inGrid(f.row(), f.column()))
                    break;
                XlsCell &c = cellRef(f.row(), f.column());
                c.setFormula(std::make_shared<XlsFormulaResult>(f));
                c.setXfIndex(f.xfIndex());
                break;
            }
            case CodeMulRK: {
                const auto &m = static_cast<const MulRK &>(*rec);
                if (!inGrid(m.row(), m.firstColumn()))
                    break;
                int column = m.firstColumn();
                for (const MulRK::Entry &e : m.entries()) {
                    if (column >= m_nColumnCount)
                        break;
                    XlsCell &c = cellRef(m.row(), column++);
                    c.setRK(e.rkValue);
                    c.setXfIndex(e.xfIndex);
                }
                break;
            }
            case CodeMulBlank: {
                const auto &m = static_cast<const MulBlank &>(*rec);
                if (!inGrid(m.row(), m.firstColumn()))
                    break;
                int column = m.firstColumn();
                for (const quint16 xf : m.xfIndexes()) {
                    if (column >= kMaxColumns)
                        break;
                    cellRef(m.row(), column++).setXfIndex(xf);
                }
                break;
            }
            case CodeLabelSST: {
                const auto &l = static_cast<const LabelSST &>(*rec);
                if (!inGrid(l.row(), l.column()))
                    break;
                XlsCell &c = cellRef(l.row(), l.column());
                const SharedStringTable::Entry *e = sst.entry(l.stringIndex());
                if (!e)
                    c.setText8(QByteArray());
                else if (e->wide)
                    c.setText16(e->text);
                else
                    c.setText8(e->text8);
                c.setXfIndex(l.xfIndex());
                break;
            }
            case CodeLabel:
            case CodeRString: {
                const auto &l = static_cast<const Label &>(*rec);
                if (!inGrid(l.row(), l.column()))
                    break;
                XlsCell &c = cellRef(l.row(), l.column());
                if (l.text().isWide())
                    c.setText16(l.text().text());
                else
                    c.setText8(l.text().text().toLatin1());
                c.setXfIndex(l.xfIndex());
                break;
            }
            case CodeBlank: {
                const auto &b = static_cast<const Blank &>(*rec);
                if (inGrid(b.row(), b.column()))
                    cellRef(b.row(), b.column()).setXfIndex(b.xfIndex());
                break;
            }
            case CodeNumber: {
                const auto &n = static_cast<const Number &>(*rec);
                if (!inGrid(n.row(), n.column()))
                    break;
                XlsCell &c = cellRef(n.row(), n.column());
                c.setFloating(n.value());
                c.setXfIndex(n.xfIndex());
                break;
            }
            case CodeBoolErr: {
                const auto &b = static_cast<const BoolErr &>(*rec);
                if (!inGrid(b.row(), b.column()))
                    break;
                XlsCell &c = cellRef(b.row(), b.column());
                if (b.errorFlag() == 0)
                    c.setBoolean(b.value() != 0);
                else
                    c.setError(b.value());
                c.setXfIndex(b.xfIndex());
                break;
            }
            case CodeRK: {
                const auto &r = static_cast<const RK &>(*rec);
                if (!inGrid(r.row(), r.column()))
                    break;
                XlsCell &c = cellRef(r.row(), r.column());
                c.setRK(r.rkValue());
                c.setXfIndex(r.xfIndex());
                break;
            }
            default:
                break;
            }
        }
    }
    for (const MergedCell &m : worksheet.mergedCells()) {
        if (m.firstRow < m_nRowCount && m.firstColumn < m_nColumnCount && m.lastRow >= m.firstRow &&
            m.lastColumn >= m.firstColumn) {
            cellRef(m.firstRow, m.firstColumn)
                    .setMerged(quint16(m.lastRow - m.firstRow + 1),
                               quint16(m.lastColumn - m.firstColumn + 1));
        }
    }
}

qint64 XlsSheet::valueCount() const
{
    qint64 count = 0;
    for (const std::vector<StoredCell> &cells : m_rows) {
        for (const StoredCell &c : cells) {
            if (c.cell.kind() != XlsCell::Empty)
                ++count;
        }
    }
    return count;
}

const XlsCell *XlsSheet::cell(int row, int column)
{
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns)
        return nullptr;
    if (column >= m_nColumnCount)
        m_nColumnCount = column + 1;
    if (row >= m_nRowCount)
        m_nRowCount = row + 1;
    if (size_t(row) >= m_rows.size())
        return &m_emptyCell;
    const std::vector<StoredCell> &cells = m_rows[size_t(row)];
    const auto it = std::lower_bound(cells.cbegin(), cells.cend(), column,
                                     [](const StoredCell &c, int col) { return c.column < col; });
    return it == cells.cend() || it->column != column ? &m_emptyCell : &it->cell;
}

} // namespace Xls
