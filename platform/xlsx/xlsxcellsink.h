#pragma once

#include "platform/xlsx/xlsxcell.h"

#include <QVariant>

namespace QXlsx {

// Takes the cells of a worksheet as the package reader meets them, instead
// of a worksheet keeping them: rows in the order of the file, which is
// ascending in every writer we know but is not promised.
class CellSink
{
public:
    virtual ~CellSink() = default;
    // Before the first cell: the workbook's date system.
    virtual void beginSheet(bool date1904) { Q_UNUSED(date1904) }
    // A cell holding a value (never a null one): its row and column from 1,
    // how it was stored, the value (shared strings share their text), and
    // whether its number format shows a date or time, or an elapsed time.
    // False stops the read.
    virtual bool cell(int row, int column, Cell::CellType type, const QVariant &value,
                      bool dateTime, bool elapsed) = 0;
};

} // namespace QXlsx
