#pragma once

#include <QtGlobal>

namespace Xls {

// One merged range of a worksheet, rows and columns from 0, inclusive.
struct MergedCell
{
    quint16 firstRow = 0;
    quint16 lastRow = 0;
    quint16 firstColumn = 0;
    quint16 lastColumn = 0;
};

} // namespace Xls
