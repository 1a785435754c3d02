/*
 * Turns the stored period texts into times and lets AttendanceTimeRules decide on conflicts.
 * check() stops at the first problem, in a fixed order: the schedule's own rule, the group's
 * shift, then the other temporary schedules.
 */
#include "pages/attendance/schedule/TempScheduleCheck.h"

QDateTime TempScheduleCheck::parse(const std::string &text)
{
    return QDateTime::fromString(QString::fromStdString(text),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool TempScheduleCheck::intersectPeriods(const QDateTime &s1, const QDateTime &e1,
                                         const QDateTime &s2, const QDateTime &e2, QDateTime &lo,
                                         QDateTime &hi)
{
    qint64 l = 0;
    qint64 h = 0;
    if (!AttendanceTimeRules::intersectPeriods(s1.toSecsSinceEpoch(), e1.toSecsSinceEpoch(),
                                               s2.toSecsSinceEpoch(), e2.toSecsSinceEpoch(), l, h))
        return false;
    // Both conversions work in local time, as parse() does, so check() can take calendar dates
    // from lo and hi. They are written only when the periods meet.
    lo = QDateTime::fromSecsSinceEpoch(l);
    hi = QDateTime::fromSecsSinceEpoch(h);
    return true;
}

bool TempScheduleCheck::hasTimeConflict(int start, int end, const std::vector<int> &ids,
                                        const AttendanceTimeRules::RuleLookup &rules)
{
    return AttendanceTimeRules::hasTimeConflict(start, end, ids, rules);
}

TempScheduleCheck::Result TempScheduleCheck::check(
        const ParlexAttendanceArchiveTempSchedule &r, const ParlexAttendanceGroupSchedule *group,
        const ST_MSGAttendanceShift *shift,
        const std::vector<ParlexAttendanceArchiveTempSchedule> &others,
        const AttendanceTimeRules::RuleLookup &rules)
{
    ParlexAttendanceTime own;
    // An empty lookup is caught here, before it is called; the loop below relies on that.
    if (!rules || !rules(r.get_attendance_time_id(), own))
        return RuleMissing;
    const QDateTime s = parse(r.get_start_time());
    const QDateTime e = parse(r.get_end_time());
    QDateTime lo;
    QDateTime hi;
    if (group && shift &&
        intersectPeriods(s, e, parse(group->get_start_time()), parse(group->get_end_time()), lo,
                         hi) &&
        AttendanceTimeRules::conflictsWithShift(own, *shift, lo.date(), hi.date(), rules))
        return ShiftConflict;
    for (const ParlexAttendanceArchiveTempSchedule &t : others) {
        ParlexAttendanceTime other;
        // Another schedule whose rule is unknown is passed over; only the checked schedule's own
        // rule gives RuleMissing.
        if (!rules(t.get_attendance_time_id(), other))
            continue;
        if (intersectPeriods(s, e, parse(t.get_start_time()), parse(t.get_end_time()), lo, hi) &&
            AttendanceTimeRules::conflictsWithTempRule(own, other))
            return TempConflict;
    }
    return Ok;
}
