#pragma once
// Seconds since 1970 and date/time fields, both read as UTC: no time-zone shift either way.

#include <QDateTime>

class TimeConvertHelper
{
public:
    static TimeConvertHelper *instance();

    void secondsToDateTime(quint32 seconds, QDateTime &out) const;
    quint32 dateTimeToSeconds(const QDateTime &dateTime) const;

private:
    TimeConvertHelper() = default;
};
