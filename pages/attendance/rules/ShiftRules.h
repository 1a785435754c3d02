#pragma once
// What the shift tab does with the rules of a shift's days, as functions over plain values:
// the overlap of two rules on one day, placing picked rules into the table (the overlap pass
// that replaces what a picked rule overlaps, the merge pass, the removal of repeated rules),
// and the day entries a shift is stored with and read back from.

#include "pages/attendance/rules/ScheduleTimeRule.h"
#include "platform/parlex/generated/ParlexAttendance.h"

#include <functional>
#include <vector>

class ShiftRules
{
public:
    /// Two rules on one day overlap when their spans (clock-in to clock-out plus the latest
    /// clock-out offset, split at midnight) share a minute or only touch.
    static bool overlap(const DayScheduleTimeRule &a, const DayScheduleTimeRule &b);

    /// Places the picked lists (one per offered day) into the table's rules. A picked rule
    /// that overlaps a rule of its day replaces it where it stood, after one confirmation per
    /// call (`confirm` is asked at the first overlap only); a day without a list gets the
    /// picked list as a new last list; a rule a day already holds is kept once. False (and
    /// `out` untouched) when the confirmation is declined, or when nothing was picked.
    static bool place(const ScheduleTimeRuleVec &existing, const ScheduleTimeRuleVec &picked,
                      const std::function<bool()> &confirm, ScheduleTimeRuleVec &out);
    /// The overlap pass alone: lists without rules leave, overlapped rules take the fields of
    /// the picked rule. `asked` tells whether the confirmation was needed.
    static bool overlapPass(ScheduleTimeRuleVec &rules, const ScheduleTimeRuleVec &picked,
                            const std::function<bool()> &confirm, bool *asked = nullptr);
    /// The merge pass: each picked rule goes to the first list of its day unless that list's
    /// first rule is the same time rule; a day without a list gets a copy of the picked list.
    static void mergePass(ScheduleTimeRuleVec &rules, const ScheduleTimeRuleVec &picked);
    /// Keeps only the first rule of each time rule in every list.
    static void removeRepeats(ScheduleTimeRuleVec &rules);

    /// The day entries a shift is stored with: one per list, in list order; its day is that
    /// of the list's rules, or the list's position (from 1) for an empty list.
    static std::vector<ST_MSGAttendanceShiftDay> dayEntries(const ScheduleTimeRuleVec &rules);
    /// The table's rules of stored day entries: for each entry one list, each id giving the
    /// cached rules of that id (none for an id no rule has).
    static ScheduleTimeRuleVec fromDayEntries(const std::vector<ST_MSGAttendanceShiftDay> &entries,
                                              const std::vector<ParlexAttendanceTime> &cached);
    static DayScheduleTimeRule fromTimeRule(const ParlexAttendanceTime &rule, int day);
};
