#pragma once
// The conflict rules a person's temporary schedule is checked with before it is saved or
// copied: against the group's shift over the dates both cover, and against the person's
// other temporary schedules. The rules are the platform's own (AttendanceTimeRules), so what
// passes here the platform stores.

#include "platform/attendance/AttendanceTimeRules.h"
#include "platform/parlex/generated/ParlexAttendance.h"

#include <vector>
#include <QDateTime>

class TempScheduleCheck
{
public:
    enum Result { Ok, RuleMissing, ShiftConflict, TempConflict };

    /// The common part of two periods, in whole seconds; periods meeting at one instant
    /// intersect there.
    static bool intersectPeriods(const QDateTime &s1, const QDateTime &e1, const QDateTime &s2,
                                 const QDateTime &e2, QDateTime &lo, QDateTime &hi);
    /// True when the window (start, end) shares more than a touching minute with the window
    /// (clock-in, clock-out plus the latest clock-out offset) of one of the rules.
    static bool hasTimeConflict(int start, int end, const std::vector<int> &ids,
                                const AttendanceTimeRules::RuleLookup &rules);
    /// The checks of a temporary schedule: its time rule must be known; against the group's
    /// schedule (when one is given, with its shift) over the common dates; against each other
    /// schedule of the list whose period meets its own.
    static Result check(const ParlexAttendanceArchiveTempSchedule &schedule,
                        const ParlexAttendanceGroupSchedule *groupSchedule,
                        const ST_MSGAttendanceShift *shift,
                        const std::vector<ParlexAttendanceArchiveTempSchedule> &others,
                        const AttendanceTimeRules::RuleLookup &rules);
    static QDateTime parse(const std::string &text);
};
