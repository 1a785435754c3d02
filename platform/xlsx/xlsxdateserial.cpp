#include "platform/xlsx/xlsxdateserial.h"

#include <cmath>

namespace QXlsx {

QDateTime DateSerial::fromNumber(double serial, bool is1904)
{
    QDate date;
    QTime time;
    if (!split(serial, is1904, date, time))
        return QDateTime();
    const QDateTime local(date, time);
    if (local.isValid())
        return local;
    // The local clock skips this time (it moves forward): the same wall-clock value in UTC,
    // which every time exists in.
    return QDateTime(date, time, Qt::UTC);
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
    return toNumber(dateTime.date(), dateTime.time(), is1904);
}

double DateSerial::toNumber(const QDate &date, const QTime &time, bool is1904)
{
    const double fraction = QTime(0, 0).msecsTo(time) / 86400000.0;
    if (is1904)
        return double(QDate(1904, 1, 1).daysTo(date)) + fraction;
    qint64 days = QDate(1899, 12, 30).daysTo(date);
    if (days < 61)
        days -= 1; // before 1 March 1900 the phantom leap day is not counted
    return double(days) + fraction;
}

QString DateSerial::text(const QDate &date, const QTime &time)
{
    if (time == QTime(0, 0))
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
            time.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// Reads count digits at p (moved past them) as a number; false when there are fewer.
bool isoDigits(const char *&p, const char *end, int count, int &value)
{
    value = 0;
    for (int i = 0; i < count; ++i, ++p) {
        if (p == end || *p < '0' || *p > '9')
            return false;
        value = value * 10 + (*p - '0');
    }
    return true;
}

// "hh:mm", ":ss" and a fraction optional; 24:00:00 is the end of the day.
bool isoTime(const char *&p, const char *end, QTime &time, bool &endOfDay)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ms = 0;
    if (!isoDigits(p, end, 2, hour) || p == end || *p++ != ':' || !isoDigits(p, end, 2, minute))
        return false;
    if (p != end && *p == ':') {
        ++p;
        if (!isoDigits(p, end, 2, second))
            return false;
        if (p != end && (*p == '.' || *p == ',')) {
            ++p;
            const char *digits = p;
            double fraction = 0;
            double scale = 0.1;
            for (; p != end && *p >= '0' && *p <= '9'; ++p, scale /= 10)
                fraction += (*p - '0') * scale;
            if (p == digits)
                return false;
            ms = qMin(999, int(fraction * 1000 + 0.5));
        }
    }
    endOfDay = hour == 24 && minute == 0 && second == 0 && ms == 0;
    time = endOfDay ? QTime(0, 0) : QTime(hour, minute, second, ms);
    return time.isValid();
}

// A "Z" or an offset "+hh:mm", "-hhmm", "+hh", or nothing.
bool isoZone(const char *p, const char *end)
{
    if (p == end)
        return true;
    if (*p == 'Z')
        return p + 1 == end;
    if (*p != '+' && *p != '-')
        return false;
    ++p;
    int value = 0;
    if (!isoDigits(p, end, 2, value))
        return false;
    if (p != end && *p == ':')
        ++p;
    return p == end || (isoDigits(p, end, 2, value) && p == end);
}

} // namespace

bool DateSerial::readIso(const char *text, int size, QDate &date, QTime &time)
{
    const char *p = text;
    const char *end = text + size;
    bool endOfDay = false;
    date = QDate();
    time = QTime(0, 0);
    if (size >= 3 && p[2] == ':') // a time of day alone
        return isoTime(p, end, time, endOfDay) && !endOfDay && isoZone(p, end);
    if (p != end && *p == 'T') {
        ++p;
        return isoTime(p, end, time, endOfDay) && !endOfDay && isoZone(p, end);
    }
    int year = 0;
    int month = 0;
    int day = 0;
    if (!isoDigits(p, end, 4, year) || p == end || *p++ != '-' || !isoDigits(p, end, 2, month) ||
        p == end || *p++ != '-' || !isoDigits(p, end, 2, day))
        return false;
    date = QDate(year, month, day);
    if (!date.isValid())
        return false;
    if (p == end)
        return true;
    if (*p != 'T' && *p != ' ')
        return false;
    ++p;
    if (!isoTime(p, end, time, endOfDay) || !isoZone(p, end))
        return false;
    if (endOfDay)
        date = date.addDays(1);
    return true;
}

} // namespace QXlsx
