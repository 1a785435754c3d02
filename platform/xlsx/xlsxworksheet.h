#pragma once

#include "platform/xlsx/xlsxcell.h"
#include "platform/xlsx/xlsxcellrange.h"
#include "platform/xlsx/xlsxformat.h"

#include <QString>
#include <QVariant>

#include <map>
#include <memory>

namespace QXlsx {

// One worksheet of a document: its cells, stored sparsely, rows and columns from 1.
class Worksheet
{
public:
    using RowCells = std::map<int, std::unique_ptr<Cell>>;
    using CellTable = std::map<int, RowCells>;

    Worksheet(const QString &name, bool date1904);

    QString sheetName() const { return m_strName; }

    // The used range: the smallest rectangle holding every stored cell; invalid
    // for a sheet without cells.
    CellRange dimension() const;
    // The cell at row and column, or null where nothing is stored.
    Cell *cellAt(int row, int column) const;
    // The value of the cell (a QDateTime for a date cell); null where none.
    QVariant read(int row, int column) const;

    // Stores a value: QString (always as text, never as a formula), bool,
    // numbers, QDateTime, QDate or QTime (a date format is added when the
    // format has no number format), or a null QVariant for a cell holding
    // only its format. False outside the sheet or for a text over 32767
    // characters.
    bool write(int row, int column, const QVariant &value, const Format &format = Format());

    int cellCount() const { return m_nCellCount; }
    const CellTable &cells() const { return m_cells; }
    bool isDate1904() const { return m_bDate1904; }

    // Used by the package reader: stores an already decoded cell.
    void insertCell(int row, int column, std::unique_ptr<Cell> cell);

private:
    QString m_strName;
    CellTable m_cells;
    int m_nCellCount = 0;
    bool m_bDate1904;
};

} // namespace QXlsx
