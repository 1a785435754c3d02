#pragma once

#include "platform/xlsx/xlsxcell.h"

#include <QString>

namespace QXlsx {

// A cell holding a value as the package reader hands it to a CellSink.
struct SheetCell
{
    int row = 0; // from 1
    int column = 0; // from 1
    Cell::CellType type = Cell::NumberType; // how it was stored
    // number holds the value: numbers, booleans (1 or 0), ISO dates (as
    // serials); else text does: texts (a shared string shares the table's
    // text, it is not copied), errors ("#DIV/0!"), a number cell whose value
    // is no number.
    bool isNumber = false;
    double number = 0;
    QString text;
    // Its number format shows a date or time / an elapsed time ("[h]:mm:ss").
    bool dateTime = false;
    bool elapsed = false;
};

// Takes the cells of a worksheet as the package reader meets them, instead
// of a worksheet keeping them: rows in the order of the file, which is
// ascending in every writer we know but is not promised.
class CellSink
{
public:
    virtual ~CellSink() = default;
    // Before the first cell: the workbook's date system.
    virtual void beginSheet(bool date1904) { Q_UNUSED(date1904) }
    // A cell holding a value (never an empty one). False stops the read.
    virtual bool cell(const SheetCell &cell) = 0;
};

} // namespace QXlsx
