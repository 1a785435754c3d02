#pragma once

#include "platform/xlsx/xlsxcell.h"
#include "platform/xlsx/xlsxcellrange.h"
#include "platform/xlsx/xlsxformat.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <vector>

namespace QXlsx {

// One worksheet of a document: its cells, stored sparsely, rows and columns from 1.
class Worksheet
{
public:
    // A picture placed on the sheet: its top left corner anchored in a cell (row and column
    // from 0), the picture kept as PNG.
    struct Image
    {
        int row = 0;
        int column = 0;
        QByteArray png;
    };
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

    // Places a picture with its top left corner in the cell at row and column (both from 0),
    // at the picture's own size. False for a null picture or a cell outside the sheet.
    bool insertImage(int row, int column, const QImage &image);
    const std::vector<Image> &images() const { return m_images; }

    int cellCount() const { return m_nCellCount; }
    const CellTable &cells() const { return m_cells; }
    bool isDate1904() const { return m_bDate1904; }

    // Used by the package reader: stores an already decoded cell.
    void insertCell(int row, int column, std::unique_ptr<Cell> cell);

private:
    QString m_strName;
    CellTable m_cells;
    std::vector<Image> m_images;
    int m_nCellCount = 0;
    bool m_bDate1904;
};

} // namespace QXlsx
