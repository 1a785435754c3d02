/*
 * Turns time texts into wall-clock seconds, seconds into numbered month, day or hour buckets, and
 * buckets back into labels, all in integer arithmetic without a time zone. parseRange builds on
 * parseSpan: it reads both texts as half-open spans and widens them to whole buckets, and the
 * Range it fills then lists its buckets or clips one to its bounds. The civil date helpers below
 * carry every conversion that involves months. No state is kept; just now() reads the clock, and
 * the functions taking `untilNow` depend on it.
 */
#include "platform/server/handlers/statistics/StatisticsTime.h"

#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
qint64 daysFromCivil(int y, int m, int d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its very end.
    y -= m <= 2 ? 1 : 0;
    // Division in C++ rounds toward zero; taking off 399 first makes it round down for negative
    // years, so year -1 lands in era -1 and yoe stays within 0 to 399.
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    // Day of the year counted from 1 March: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
    const qint64 doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 1970-01-01 itself, era 4 and doe 135080 give 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int &y, int &m, int &d)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes the leap days passed so far out of the day count before dividing by 365. The last day
    // of an era, 146096, thus gives 399 and not 400.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    // Undoes the March-based count: mp 0 to 9 are March to December, 10 and 11 are January and
    // February of the following year.
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

int daysInMonth(int y, int m)
{
    // The month must be 1 to 12, as it indexes the table; parseSpan checks it before calling.
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0))
        return 29;
    return days[m - 1];
}

// Reads one to `maxDigits` digits at pos.
bool number(QStringView t, int &pos, int minDigits, int maxDigits, int &out)
{
    int n = 0;
    int v = 0;
    while (pos < t.size() && n < maxDigits && t.at(pos).unicode() >= '0' &&
           t.at(pos).unicode() <= '9') {
        v = v * 10 + (t.at(pos).unicode() - '0');
        ++pos;
        ++n;
    }
    out = v;
    // A further digit after the longest allowed run is a failure, so a month of "123" is refused
    // instead of being read as 12. The position has moved even then.
    return n >= minDigits &&
            (pos >= t.size() || t.at(pos).unicode() < '0' || t.at(pos).unicode() > '9');
}

bool expect(QStringView t, int &pos, char c)
{
    if (pos >= t.size() || t.at(pos).unicode() != ushort(c))
        return false;
    ++pos;
    return true;
}

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

qint64 StatisticsTime::seconds(int year, int month, int day, int hour, int minute, int second)
{
    return daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

void StatisticsTime::fields(qint64 seconds, int &year, int &month, int &day, int &hour)
{
    qint64 days = seconds / 86400;
    qint64 rest = seconds % 86400;
    // Before 1970 the remainder is negative and is moved to the day before: second -1 becomes day
    // -1, hour 23.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    civilFromDays(days, year, month, day);
    hour = int(rest / 3600);
}

qint64 StatisticsTime::now()
{
    // Date and time come from one reading of the clock, so they cannot fall on different sides of
    // midnight.
    const QDateTime n = QDateTime::currentDateTime();
    const QDate d = n.date();
    const QTime t = n.time();
    return seconds(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

bool StatisticsTime::parseSpan(QStringView text, qint64 &first, qint64 &next)
{
    const QStringView t = text.trimmed();
    int pos = 0;
    int y = 0, mo = 0, d = 1, h = 0, mi = 0, s = 0;
    if (!number(t, pos, 4, 4, y) || !expect(t, pos, '-') || !number(t, pos, 1, 2, mo) || mo < 1 ||
        mo > 12 || y < 1970)
        return false;
    // The text may end after the month, day, hour, minute or second; the last field given sets the
    // length of the span.
    if (pos == t.size()) {
        first = seconds(y, mo, 1);
        next = mo == 12 ? seconds(y + 1, 1, 1) : seconds(y, mo + 1, 1);
        return true;
    }
    if (!expect(t, pos, '-') || !number(t, pos, 1, 2, d) || d < 1 || d > daysInMonth(y, mo))
        return false;
    if (pos == t.size()) {
        first = seconds(y, mo, d);
        next = first + 86400;
        return true;
    }
    if (!expect(t, pos, ' ') || !number(t, pos, 1, 2, h) || h > 23)
        return false;
    if (pos == t.size()) {
        first = seconds(y, mo, d, h);
        next = first + 3600;
        return true;
    }
    if (!expect(t, pos, ':') || !number(t, pos, 1, 2, mi) || mi > 59)
        return false;
    if (pos == t.size()) {
        first = seconds(y, mo, d, h, mi);
        next = first + 60;
        return true;
    }
    // Anything left after the seconds makes the text unreadable.
    if (!expect(t, pos, ':') || !number(t, pos, 1, 2, s) || s > 59 || pos != t.size())
        return false;
    first = seconds(y, mo, d, h, mi, s);
    next = first + 1;
    return true;
}

bool StatisticsTime::parse(QStringView text, qint64 &secs)
{
    qint64 next = 0;
    return parseSpan(text, secs, next);
}

qint64 StatisticsTime::bucketOf(qint64 secs, int grain)
{
    switch (grain) {
    case Hour:
        return secs >= 0 ? secs / 3600 : (secs - 3599) / 3600;
    case Day:
        return secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
    default: {
        int y = 0, m = 0, d = 0, h = 0;
        fields(secs, y, m, d, h);
        // Months are numbered through the years: 2024-05 is 2024 * 12 + 4 = 24292, which
        // bucketStart splits back into 2024 and month 4 + 1.
        return qint64(y) * 12 + (m - 1);
    }
    }
}

qint64 StatisticsTime::bucketStart(qint64 bucket, int grain)
{
    switch (grain) {
    case Hour:
        return bucket * 3600;
    case Day:
        return bucket * 86400;
    default:
        return seconds(int(bucket / 12), int(bucket % 12) + 1, 1);
    }
}

QString StatisticsTime::label(qint64 bucket, int grain)
{
    int y = 0, m = 0, d = 0, h = 0;
    fields(bucketStart(bucket, grain), y, m, d, h);
    const QString month = QString::number(y) + QLatin1Char('-') + twoDigits(m);
    if (grain != Day && grain != Hour)
        return month;
    const QString day = month + QLatin1Char('-') + twoDigits(d);
    return grain == Day ? day : day + QLatin1Char(' ') + twoDigits(h);
}

QVector<qint64> StatisticsTime::Range::buckets(bool untilNow) const
{
    QVector<qint64> out;
    // The end is exclusive, so the last second inside is used; otherwise a range ending at
    // midnight would gain the next day's bucket.
    qint64 last = end - 1;
    if (untilNow)
        last = qMin(last, StatisticsTime::now());
    if (last < start)
        return out;
    const qint64 lastBucket = bucketOf(last);
    for (qint64 b = bucketOf(start); b <= lastBucket; ++b)
        out.push_back(b);
    return out;
}

void StatisticsTime::Range::clip(qint64 bucket, bool untilNow, qint64 &from, qint64 &to) const
{
    from = qMax(start, bucketStart(bucket, grain));
    to = qMin(end, bucketStart(bucket + 1, grain));
    // One second is added because `to` is exclusive and the current second should still be inside.
    if (untilNow)
        to = qMin(to, StatisticsTime::now() + 1);
    if (to < from)
        to = from;
}

int StatisticsTime::parseRange(const QString &start, const QString &end, int grain, Range &range)
{
    qint64 startFirst = 0, startNext = 0, endFirst = 0, endNext = 0;
    // The last test also refuses an end whose span begins before the start though it reaches past
    // it, such as start "2024-05-10" with end "2024-05".
    if (!isGrain(grain) || !parseSpan(start, startFirst, startNext) ||
        !parseSpan(end, endFirst, endNext) || endNext <= startFirst || endFirst < startFirst)
        return ZRP_ERR_INVALID_PARAM;
    // Whole buckets: a month grain's "yyyy-MM-01" end stands for its month.
    const qint64 first = bucketStart(bucketOf(startFirst, grain), grain);
    // Taking off one second keeps an end on a bucket boundary in its own bucket: at day grain an
    // end of "2024-05-03" gives 2024-05-04 00:00, not a day later.
    const qint64 next = bucketStart(bucketOf(endNext - 1, grain) + 1, grain);
    if (grain == Hour && next - first > qint64(kMaxHourRangeDays) * 86400)
        return ZRP_ERR_INVALID_PARAM;
    range.start = first;
    range.end = next;
    range.grain = grain;
    return 0;
}
