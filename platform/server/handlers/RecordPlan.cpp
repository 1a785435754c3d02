/*
 * Computes a channel's recordings instead of looking them up: the uid and the day seed a number
 * sequence, and dayPlan() turns that sequence into the day's stretches. stretches() and
 * recordDays() walk their span day by day through dayPlan() and filter by type. A later now only
 * lengthens or extends a day's plan; stretches already finished stay as they were.
 */
#include "platform/server/handlers/RecordPlan.h"

#include <QByteArray>

namespace {

// A small reproducible generator (no dependence on the process's hash seed).
quint64 mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

quint64 seedOf(const QString &uid, const QDate &day)
{
    quint64 h = 1469598103934665603ull;
    // Multiplying after each byte makes the order of the bytes count, so uids with swapped
    // characters get different seeds.
    for (char c : uid.toUtf8()) {
        h ^= quint64(quint8(c));
        h *= 1099511628211ull;
    }
    return mix(h ^ quint64(day.toJulianDay()));
}

} // namespace

bool RecordPlan::asksForType(const QVector<int> &types, int type)
{
    if (types.isEmpty())
        return true;
    for (int t : types)
        if (t == 0 || t == -1 || t == type)
            return true;
    return false;
}

QVector<RecordPlan::Stretch> RecordPlan::dayPlan(const QString &channelUid, const QDate &day,
                                                 const QDateTime &now)
{
    QVector<Stretch> out;
    // A day exactly 90 days back still has a plan, one 91 days back has none.
    if (!day.isValid() || day > now.date() || day.daysTo(now.date()) > KeptDays)
        return out;
    quint64 state = seedOf(channelUid, day);
    // Each draw moves the state on, so adding, removing or reordering calls of next() changes the
    // rest of the day's plan.
    auto next = [&state](quint64 range) {
        state = mix(state);
        return range == 0 ? 0 : state % range;
    };
    const QDateTime dayStart(day, QTime(0, 0), Qt::UTC);
    const QDateTime dayEnd = dayStart.addDays(1);
    QDateTime t = dayStart.addSecs(qint64(next(20)) * 60);
    while (t < dayEnd && t < now) {
        const qint64 length = 600 + qint64(next(51)) * 60; // 10 to 60 minutes
        const quint64 roll = next(10);
        // Rolls 0 to 5 give type 1, 6 and 7 type 2, 8 and 9 type 3.
        const int type = roll < 6 ? 1 : (roll < 8 ? 2 : 3);
        Stretch s;
        s.begin = t;
        // A stretch never crosses midnight; the next day starts from its own seed.
        s.end = qMin(qMin(t.addSecs(length), dayEnd), now);
        s.type = type;
        if (s.begin < s.end)
            out.append(s);
        // Mostly a short gap, sometimes none, now and then a long one.
        const quint64 gapRoll = next(10);
        const qint64 gap = gapRoll < 3 ? 0 : (gapRoll < 9 ? 60 + qint64(next(10)) * 60 : 3600);
        // Advances by the full length, not the cut one, so now has no influence on later draws.
        t = t.addSecs(length + gap);
    }
    return out;
}

QVector<RecordPlan::Stretch> RecordPlan::stretches(const QString &channelUid,
                                                   const QDateTime &begin, const QDateTime &end,
                                                   const QDateTime &now, const QVector<int> &types)
{
    QVector<Stretch> out;
    if (!begin.isValid() || !end.isValid() || !(begin < end))
        return out;
    // Limits the loop to days that can have a plan, however wide the asked span is.
    const QDate first = qMax(begin.date(), now.date().addDays(-KeptDays));
    const QDate last = qMin(end.date(), now.date());
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        for (const Stretch &s : dayPlan(channelUid, d, now)) {
            // Touching is not overlapping: a stretch ending exactly at begin is left out.
            if (!(s.begin < end && begin < s.end) || !asksForType(types, s.type))
                continue;
            Stretch clipped = s;
            clipped.begin = qMax(s.begin, begin);
            clipped.end = qMin(s.end, end);
            out.append(clipped);
        }
    }
    return out;
}

QStringList RecordPlan::recordDays(const QString &channelUid, int year, int month,
                                   const QDateTime &now, const QVector<int> &types)
{
    QStringList days;
    const QDate first(year, month, 1);
    if (!first.isValid())
        return days;
    for (QDate d = first; d.month() == month && d <= now.date(); d = d.addDays(1)) {
        for (const Stretch &s : dayPlan(channelUid, d, now)) {
            if (asksForType(types, s.type)) {
                days << d.toString(QStringLiteral("yyyy-MM-dd"));
                break;
            }
        }
    }
    return days;
}
