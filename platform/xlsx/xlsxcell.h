#pragma once

#include "platform/xlsx/xlsxformat.h"

#include <QDateTime>
#include <QVariant>

namespace QXlsx {

// One stored cell of a worksheet: its value, how the file stored it, and its format.
class Cell
{
public:
    enum CellType {
        BooleanType,
        NumberType,
        ErrorType,
        SharedStringType,
        StringType,
        InlineStringType,
        CustomType
    };

    Cell(const QVariant &value, CellType type, const Format &format, bool date1904);

    CellType cellType() const { return m_eType; }
    // Numbers are doubles, texts QString, booleans bool, errors their text
    // ("#DIV/0!"); a cell holding only a format has a null value.
    QVariant value() const { return m_value; }
    Format format() const { return m_format; }

    // A number shown with a date or time format.
    bool isDateTime() const;
    // The date-time of a date cell; invalid for anything else.
    QDateTime dateTime() const;

private:
    QVariant m_value;
    Format m_format;
    CellType m_eType;
    bool m_bDate1904;
};

} // namespace QXlsx
