#pragma once
// The record queries: the segments of a time span and the days of a month holding recordings,
// both answered from the channel's recording plan (RecordPlan). The hour-aligned helpers below
// describe the media server's around-the-clock archive that playback streams are cut from.

#include <QDateTime>
#include <QStringList>

class PlatformServer;

class RecordHandlers
{
public:
    static void install(PlatformServer &server);
    /// Days ("yyyy-MM-dd") of the month that hold recordings, as of now.
    static QStringList recordDays(int year, int month, const QDateTime &now);
    /// Hour-aligned segments of [begin, end] up to now: number of segments, and the segments
    /// from index first (at most count).
    static int segmentCount(const QDateTime &begin, const QDateTime &end, const QDateTime &now);
    static QList<QPair<QDateTime, QDateTime>> segments(const QDateTime &begin, const QDateTime &end,
                                                       const QDateTime &now, int first, int count);
    /// The clock of the recordings: local date and time, read as if they were UTC (the way
    /// playback times travel).
    static QDateTime recordingNow();
};
