#include "widgets/sheet/xls/XlsSheet.h"

#include "widgets/sheet/xls/XlsWorkbook.h"
#include "widgets/sheet/xls/XlsWorksheet.h"

#include <algorithm>

namespace Xls {

XlsSheet::XlsSheet(int sheetIndex, const Workbook &globals, const Worksheet &worksheet)
    : m_colInfos(worksheet.colInfos())
    , m_nSheetIndex(sheetIndex)
{
    const GridSize size = gridSize(worksheet);
    m_nRowCount = size.rows;
    m_nColumnCount = size.columns;
    // Room for every record at once; only what the cells take is ever touched.
    m_cells.reserve(worksheet.cellTable().entries().size() +
                    size_t(worksheet.mergedCells().size()));
    m_rowStarts.assign(size_t(m_nRowCount) + 1, 0);
    forEachCell(globals, worksheet, size, [this](int row, int column, const XlsCell &cell) {
        m_cells.push_back({column, cell});
        ++m_rowStarts[size_t(row) + 1];
        return true;
    });
    // Each row's count into where it starts.
    for (size_t r = 1; r < m_rowStarts.size(); ++r) {
        m_nStoredRows += m_rowStarts[r] != 0;
        m_rowStarts[r] += m_rowStarts[r - 1];
    }
}

XlsSheet::GridSize XlsSheet::gridSize(const Worksheet &worksheet)
{
    int maxRow = 0;
    int maxColumn = 0;
    for (const CellTable::Entry &e : worksheet.cellTable().entries()) {
        int column = e.column;
        switch (e.kind) {
        case CellTable::Blank:
        case CellTable::MultiBlank: // only carry formats and do not count
            continue;
        case CellTable::MultiRk: // counts as a whole, by its last column
            column = e.packed.groupLast;
            break;
        default:
            break;
        }
        // Beyond the format's 256 columns nothing is counted (nor stored).
        if (column >= kMaxColumns)
            continue;
        maxRow = qMax(maxRow, int(e.row));
        maxColumn = qMax(maxColumn, column);
    }
    return {maxRow + 1, maxColumn + 1};
}

void XlsSheet::applyEntry(XlsCell &c, const CellTable::Entry &e, const SharedStringTable &sst,
                          const CellTable &table)
{
    switch (e.kind) {
    case CellTable::FormulaCell:
        c.setFormula(table.formulas()[e.packed.rk]);
        break;
    case CellTable::RkValue:
    case CellTable::MultiRk:
        c.setRK(e.packed.rk);
        break;
    case CellTable::NumberValue:
        c.setFloating(e.number);
        break;
    case CellTable::SharedText: {
        // Shared with the table, whatever its length, as every cell that uses it.
        const SharedStringTable::Entry *text = sst.entry(e.packed.rk);
        if (!text)
            c.setText8(QByteArray());
        else
            c.setSharedText(text->text, text->wide);
        break;
    }
    case CellTable::OwnText: {
        const CellTable::Text &text = table.texts().at(int(e.packed.rk));
        c.setSharedText(text.text, text.wide);
        break;
    }
    case CellTable::Boolean:
        c.setBoolean(e.flag != 0);
        break;
    case CellTable::Error:
        c.setError(e.flag);
        break;
    case CellTable::Blank:
    case CellTable::MultiBlank:
        break;
    }
    c.setXfIndex(e.xf);
}

void XlsSheet::forEachCell(const Workbook &globals, const Worksheet &worksheet, GridSize size,
                           const CellVisitor &visit)
{
    const SharedStringTable &sst = globals.sharedStrings();
    const CellTable &table = worksheet.cellTable();
    const std::vector<CellTable::Entry> &entries = table.entries();
    const QVector<MergedCell> &merged = worksheet.mergedCells();

    // What sets a cell, by the cell's place (row * 256 + column), in stream
    // order: the cell records inside the grid, then the first cell of every
    // merged range. Records come by ascending row and column as a rule and
    // are then walked as they are; else (or with merged ranges) their places
    // are listed and put in order by a stable sort, which keeps the stream
    // order of one cell's records.
    auto inGrid = [&size](const CellTable::Entry &e) {
        return e.row < size.rows &&
                (e.kind == CellTable::MultiBlank ? e.packed.groupFirst < size.columns
                                                 : e.column < size.columns);
    };
    auto placeOf = [](const CellTable::Entry &e) {
        return quint32(e.row) * kMaxColumns + e.column;
    };

    // One cell at a time: its setters applied in order, then handed on.
    XlsCell c;
    quint32 current = 0;
    bool any = false;
    auto step = [&](quint32 place, quint32 index) {
        if (any && place != current) {
            if (!visit(int(current / kMaxColumns), int(current % kMaxColumns), c))
                return false;
            c = XlsCell();
        }
        any = true;
        current = place;
        if (index >= entries.size()) {
            const MergedCell &m = merged.at(int(index - entries.size()));
            c.setMerged(quint16(m.lastRow - m.firstRow + 1),
                        quint16(m.lastColumn - m.firstColumn + 1));
            return true;
        }
        applyEntry(c, entries[index], sst, table);
        return true;
    };

    bool ordered = merged.isEmpty();
    for (size_t i = 1; ordered && i < entries.size(); ++i)
        ordered = placeOf(entries[i - 1]) <= placeOf(entries[i]);
    if (ordered) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (inGrid(entries[i]) && !step(placeOf(entries[i]), quint32(i)))
                return;
        }
    } else {
        struct Setter
        {
            quint32 place;
            quint32 index; // into entries, then into merged
        };
        std::vector<Setter> setters;
        setters.reserve(entries.size() + size_t(merged.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            if (inGrid(entries[i]))
                setters.push_back({placeOf(entries[i]), quint32(i)});
        }
        for (int i = 0; i < merged.size(); ++i) {
            const MergedCell &m = merged.at(i);
            if (m.firstRow < size.rows && m.firstColumn < size.columns && m.lastRow >= m.firstRow &&
                m.lastColumn >= m.firstColumn) {
                setters.push_back({quint32(m.firstRow) * kMaxColumns + m.firstColumn,
                                   quint32(entries.size() + size_t(i))});
            }
        }
        std::stable_sort(setters.begin(), setters.end(),
                         [](const Setter &a, const Setter &b) { return a.place < b.place; });
        for (const Setter &setter : setters) {
            if (!step(setter.place, setter.index))
                return;
        }
    }
    if (any)
        visit(int(current / kMaxColumns), int(current % kMaxColumns), c);
}

qint64 XlsSheet::valueCount() const
{
    qint64 count = 0;
    for (const StoredCell &c : m_cells) {
        if (c.cell.kind() != XlsCell::Empty)
            ++count;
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
    if (size_t(row) + 1 >= m_rowStarts.size())
        return &m_emptyCell;
    const auto begin = m_cells.cbegin() + m_rowStarts[size_t(row)];
    const auto end = m_cells.cbegin() + m_rowStarts[size_t(row) + 1];
    const auto it = std::lower_bound(begin, end, column,
                                     [](const StoredCell &c, int col) { return c.column < col; });
    return it == end || it->column != column ? &m_emptyCell : &it->cell;
}

} // namespace Xls
