/*
 * Converts between seconds, date-time fields and the local clock by reading fields as if they were
 * UTC, so a round trip keeps the same wall-clock digits in each time zone.
 */
#include "media/util/TimeConvertHelper.h"

#include <QTimeZone>

TimeConvertHelper *TimeConvertHelper::instance()
{
    static TimeConvertHelper s_instance;
    return &s_instance;
}

void TimeConvertHelper::secondsToDateTime(quint32 seconds, QDateTime &out) const
{
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(qint64(seconds), Qt::UTC);
    // The fields keep the UTC values; the result's own zone is the caller's.
    out.setDate(utc.date());
    out.setTime(utc.time());
}

quint32 TimeConvertHelper::dateTimeToSeconds(const QDateTime &dateTime) const
{
    const QDateTime utc(dateTime.date(), dateTime.time(), Qt::UTC);
    const qint64 seconds = utc.toSecsSinceEpoch();
    // Dates before 1970 give 0, because a negative count would wrap to a huge unsigned value.
    return seconds < 0 ? 0u : quint32(seconds);
}

qint64 TimeConvertHelper::currentLocalMSecs()
{
    // One reading supplies both date and time, so midnight cannot fall between them.
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
}
