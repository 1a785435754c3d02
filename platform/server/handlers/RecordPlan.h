#pragma once
// The recording plan of the demo platform: for every channel of an online device a fixed,
// reproducible pattern of recorded stretches with gaps between them, of record types 1
// (continuous), 2 (alarm) and 3 (motion), starting a number of days before today and reaching
// up to the present moment. The same uid always gets the same plan, so the record query and
// the record-day query agree. Times are local date and time read as if they were UTC (the way
// playback times travel).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

class RecordPlan
{
public:
    struct Stretch
    {
        QDateTime begin;
        QDateTime end;
        int type = 1;
    };

    /// Days before today that still hold recordings.
    static constexpr int KeptDays = 90;

    /// The stretches of one day, ascending, cut at `now` (none for days after it or before the
    /// kept days).
    static QVector<Stretch> dayPlan(const QString &channelUid, const QDate &day,
                                    const QDateTime &now);
    /// Stretches overlapping [begin, end], clipped to it, ascending; only those whose type is
    /// asked for (an empty list, 0 or -1 ask for all).
    static QVector<Stretch> stretches(const QString &channelUid, const QDateTime &begin,
                                      const QDateTime &end, const QDateTime &now,
                                      const QVector<int> &types);
    /// "yyyy-MM-dd" days of the month holding at least one stretch of an asked type.
    static QStringList recordDays(const QString &channelUid, int year, int month,
                                  const QDateTime &now, const QVector<int> &types);
    static bool asksForType(const QVector<int> &types, int type);
};
