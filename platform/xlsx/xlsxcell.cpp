#include "platform/xlsx/xlsxcell.h"

#include "platform/xlsx/xlsxdateserial.h"

namespace QXlsx {

Cell::Cell(const QVariant &value, CellType type, const Format &format, bool date1904)
    : m_value(value)
    , m_format(format)
    , m_eType(type)
    , m_bDate1904(date1904)
{
}

bool Cell::isDateTime() const
{
    if (m_eType != NumberType || m_value.isNull() || !m_format.isDateTimeFormat())
        return false;
    QDate date;
    QTime time;
    return DateSerial::split(m_value.toDouble(), m_bDate1904, date, time);
}

QDateTime Cell::dateTime() const
{
    if (!isDateTime())
        return QDateTime();
    return DateSerial::fromNumber(m_value.toDouble(), m_bDate1904);
}

} // namespace QXlsx
