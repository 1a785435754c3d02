#pragma once

#include "widgets/table/KtTableData.h"

// One text cell of the attendance tables. The cell that carries the row's id can also carry
// the row's check box (in tables with an index column).
inline KtTableData attendanceTableCell(const QString &text, int operatorType,
                                       const QString &dataId = QString(), bool checkBox = false)
{
    KtTableData cell;
    cell.m_strText = text;
    cell.m_strDataId = dataId;
    cell.m_nOperatorType = operatorType;
    cell.m_bEnabled = checkBox;
    return cell;
}
