#include "platform/xlsx/xlsxlimits.h"

#include "platform/xlsx/xlsxcellrange.h"

namespace QXlsx {

QString cellTextTooLong(const QString &where, int row, int column)
{
    // One call: a "%" in where stays as it is.
    return QStringLiteral("%1: cell %2%3 holds more than %4 characters, more than a cell holds")
            .arg(where, CellRange::columnName(column), QString::number(row),
                 QString::number(kMaxStringLength));
}

} // namespace QXlsx
