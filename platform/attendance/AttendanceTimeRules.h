#pragma once
// The platform's attendance time rules: which minutes of its day a time rule occupies, when
// two rules placed on one day of a shift overlap, when a person's temporary schedule clashes
// with the group's shift or with another temporary schedule, and which day of its cycle a
// shift works on a date. platformd refuses what these rules call a conflict (-6216) and the
// client's editors check with them before they send, so both judge a change alike.
//
// Times of day are minutes after midnight; a day has 1440 of them.

#include "platform/parlex/generated/ParlexAttendance.h"

#include <functional>
#include <vector>
#include <QDate>
#include <QtGlobal>

class AttendanceTimeRules
{
public:
    static constexpr int kMinutesPerDay = 1440;
    /// Cycle units of a shift.
    static constexpr int kUnitWeek = 1;
    static constexpr int kUnitDay = 2;

    struct Span
    {
        int start = 0;
        int end = 0;
        bool operator==(const Span &o) const { return start == o.start && end == o.end; }
    };
    /// Finds a time rule by id; false when there is none.
    using RuleLookup = std::function<bool(int id, ParlexAttendanceTime &out)>;

    /// A window of one day; one that ends before it starts runs over midnight and counts as
    /// (start, 1440) and (0, end).
    static std::vector<Span> windowSpans(int start, int end);
    /// What a rule occupies of its day: from its clock-in to its clock-out plus the latest
    /// clock-out offset, split at midnight when the clock-out is earlier than the clock-in.
    static std::vector<Span> ruleSpans(int clockIn, int clockOut, int clockOutMax);
    static std::vector<Span> ruleSpans(const ParlexAttendanceTime &rule);

    /// Two rules on one day of a shift overlap when spans of theirs share a minute or only touch.
    static bool shiftRulesOverlap(const ParlexAttendanceTime &a, const ParlexAttendanceTime &b);
    /// True when two different rules placed on one day of the shift (entries with the same day
    /// number count together) overlap; `day` gets that day. Ids without a rule are ignored.
    static bool shiftHasOverlap(const ST_MSGAttendanceShift &shift, const RuleLookup &rules,
                                int *day = nullptr);

    /// The common part [lo, hi] of two periods (seconds); ends are included, so periods that
    /// meet at one instant intersect there.
    static bool intersectPeriods(qint64 s1, qint64 e1, qint64 s2, qint64 e2, qint64 &lo,
                                 qint64 &hi);
    /// True when the window (start, end) shares more than a touching minute with the window of
    /// one of the rules: clock-in to clock-out plus the latest clock-out offset.
    static bool hasTimeConflict(int start, int end, const std::vector<int> &ids,
                                const RuleLookup &rules);
    /// A temporary schedule on `rule` against the group's shift over their common dates
    /// [from, to]: the rule's window (clock-in to clock-out plus the latest clock-in offset)
    /// against the rules of the shift's days. A shift without a day that conflicts never does;
    /// otherwise a period longer than the cycle always does, and a shorter one when one of
    /// the days it covers conflicts (weekdays for a weekly shift, positions from 1 at `from`
    /// for a day cycle).
    static bool conflictsWithShift(const ParlexAttendanceTime &rule,
                                   const ST_MSGAttendanceShift &shift, const QDate &from,
                                   const QDate &to, const RuleLookup &rules);
    /// A temporary schedule on `rule` against another one on `other` whose periods intersect:
    /// clock-in to clock-out against the other's clock-in to clock-out plus its latest
    /// clock-out offset.
    static bool conflictsWithTempRule(const ParlexAttendanceTime &rule,
                                      const ParlexAttendanceTime &other);

    /// Days of a shift's cycle: 7 for a week, else the cycle length.
    static int cycleLength(const ParlexAttendanceClass &shift);
    /// The day of its cycle a shift scheduled from `start` works on `date`: the weekday (1
    /// Monday to 7 Sunday) for a weekly shift; for a day cycle of L days the remainder of the
    /// days since `start` divided by L, a remainder 0 being day L. 0 when the cycle is unknown.
    static int cycleDayOn(const ParlexAttendanceClass &shift, const QDate &start,
                          const QDate &date);
    /// The ids of the rules a shift puts on a cycle day, in entry order.
    static std::vector<int> ruleIdsOfDay(const ST_MSGAttendanceShift &shift, int day);
};
