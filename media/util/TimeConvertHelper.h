#pragma once
// Seconds since 1970 and date/time fields, both read as UTC: no time-zone shift either way.

#include <QDateTime>

class TimeConvertHelper
{
public:
    static TimeConvertHelper *instance();

    void secondsToDateTime(quint32 seconds, QDateTime &out) const;
    quint32 dateTimeToSeconds(const QDateTime &dateTime) const;
    /// Milliseconds from the local 1970-01-01 00:00:00.000 to the current local date-time.
    static qint64 currentLocalMSecs();

private:
    TimeConvertHelper() = default;
};
