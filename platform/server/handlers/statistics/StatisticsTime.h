#pragma once
// Times of the statistics: wall-clock seconds (the date and time fields counted from
// 1970-01-01 00:00:00 without a time zone, as stored times are written), the time texts the
// requests carry, and the buckets of the three grains with their labels.

#include <QString>
#include <QStringView>
#include <QVector>

class StatisticsTime
{
public:
    enum Grain { Month = 1, Day = 2, Hour = 3 };
    /// Longest range asked at hour grain.
    static constexpr int kMaxHourRangeDays = 400;

    /// The span a time text names: "yyyy-MM" a month, "yyyy-MM-dd" a day, "yyyy-MM-dd HH" an
    /// hour, "yyyy-MM-dd HH:mm" a minute, "yyyy-MM-dd HH:mm:ss" a second; months, days, hours,
    /// minutes and seconds may have one digit ("2024-05-03 9:59:59"). [first, next) in
    /// wall-clock seconds; false for anything else.
    static bool parseSpan(QStringView text, qint64 &first, qint64 &next);
    /// The first second of the text's span (stored event times); false when unreadable.
    static bool parse(QStringView text, qint64 &seconds);

    /// Wall-clock seconds of a date and time; the fields must be valid.
    static qint64 seconds(int year, int month, int day, int hour = 0, int minute = 0,
                          int second = 0);
    static void fields(qint64 seconds, int &year, int &month, int &day, int &hour);
    /// The wall-clock time now.
    static qint64 now();

    static bool isGrain(int grain) { return grain >= Month && grain <= Hour; }
    /// The bucket of the grain a second falls into, its first second, and its label
    /// ("yyyy-MM", "yyyy-MM-dd", "yyyy-MM-dd HH").
    static qint64 bucketOf(qint64 seconds, int grain);
    static qint64 bucketStart(qint64 bucket, int grain);
    static QString label(qint64 bucket, int grain);

    /// A request's time range [start, end) at a grain.
    struct Range
    {
        qint64 start = 0;
        qint64 end = 0;
        int grain = Day;

        bool contains(qint64 t) const { return t >= start && t < end; }
        qint64 bucketOf(qint64 t) const { return StatisticsTime::bucketOf(t, grain); }
        /// Buckets from the start's to the one holding the end or, when `untilNow`, the
        /// present moment, whichever is earlier (empty when the range lies ahead).
        QVector<qint64> buckets(bool untilNow) const;
        /// The part of a bucket inside the range and, when `untilNow`, before now.
        void clip(qint64 bucket, bool untilNow, qint64 &from, qint64 &to) const;
    };
    /// 0 and the range, widened to whole buckets of the grain, or ZRP_ERR_INVALID_PARAM: an
    /// unreadable time, an end before the start, an unknown grain, a range of more than
    /// kMaxHourRangeDays at hour grain.
    static int parseRange(const QString &start, const QString &end, int grain, Range &range);
};
