#include "platform/xlsx/xlsxdateserial.h"

#include <cmath>

namespace QXlsx {

QDateTime DateSerial::fromNumber(double serial, bool is1904)
{
    QDate date;
    QTime time;
    if (!split(serial, is1904, date, time))
        return QDateTime();
    return QDateTime(date, time);
}

bool DateSerial::split(double serial, bool is1904, QDate &date, QTime &time)
{
    // 2958465 is 9999-12-31, the last day the format knows.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466.0)
        return false;
    qint64 days = qint64(std::floor(serial));
    qint64 ms = qint64(std::llround((serial - double(days)) * 86400000.0));
    if (ms >= 86400000) {
        ++days;
        ms -= 86400000;
    }
    if (is1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days < 61)
        date = QDate(1899, 12, 31).addDays(days); // 60, the phantom 1900-02-29, lands on 1 March
    else
        date = QDate(1899, 12, 30).addDays(days);
    time = QTime(0, 0).addMSecs(int(ms));
    // 9999-12-31 is the last day in either system: the 1904 system would
    // otherwise reach past it with the serials the 1900 system allows.
    return date.isValid() && date <= QDate(9999, 12, 31);
}

double DateSerial::toNumber(const QDateTime &dateTime, bool is1904)
{
    const QDate date = dateTime.date();
    const double fraction = QTime(0, 0).msecsTo(dateTime.time()) / 86400000.0;
    if (is1904)
        return double(QDate(1904, 1, 1).daysTo(date)) + fraction;
    qint64 days = QDate(1899, 12, 30).daysTo(date);
    if (days < 61)
        days -= 1; // before 1 March 1900 the phantom leap day is not counted
    return double(days) + fraction;
}

} // namespace QXlsx
