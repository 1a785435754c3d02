/*
 * Combines newly picked time rules with those a shift already has, and converts between these
 * lists and the day entries and stored rules they come from. place runs three passes on a copy in
 * a fixed order: overlapPass replaces, mergePass adds, and removeRepeats drops the doubles both
 * can leave. Days are matched by number and repeats by timeId.
 */
#include "pages/attendance/rules/ShiftRules.h"

#include "platform/attendance/AttendanceTimeRules.h"

#include <algorithm>

// Spans that only touch count as overlapping: 480 to 720 and 720 to 900 give 720 - 720 = 0, which
// passes the test.
bool ShiftRules::overlap(const DayScheduleTimeRule &a, const DayScheduleTimeRule &b)
{
    const auto spansA = AttendanceTimeRules::ruleSpans(a.clockIn, a.clockOut, a.clockOutMax);
    const auto spansB = AttendanceTimeRules::ruleSpans(b.clockIn, b.clockOut, b.clockOutMax);
    for (const auto &x : spansA)
        for (const auto &y : spansB)
            if (std::min(x.end, y.end) - std::max(x.start, y.start) >= 0)
                return true;
    return false;
}

// confirm is asked once, at the first overlap, and a missing one counts as no. rules is written
// only at the end, so a refusal leaves it untouched; asked is set to true but not reset, so the
// caller starts it at false.
bool ShiftRules::overlapPass(ScheduleTimeRuleVec &rules, const ScheduleTimeRuleVec &picked,
                             const std::function<bool()> &confirm, bool *asked)
{
    bool answered = false;
    ScheduleTimeRuleVec walked;
    for (DayScheduleTimeRuleList list : rules) {
        if (list.isEmpty())
            continue;
        for (DayScheduleTimeRule &r : list) {
            for (const DayScheduleTimeRuleList &p : picked) {
                for (const DayScheduleTimeRule &n : p) {
                    if (n.day != r.day || !overlap(r, n))
                        continue;
                    if (!answered) {
                        if (asked)
                            *asked = true;
                        if (!confirm || !confirm())
                            return false;
                        answered = true;
                    }
                    // Later picked rules are then compared with the replacement. One picked rule
                    // that overlaps two old ones takes both places, which removeRepeats reduces to
                    // one.
                    r = n;
                }
            }
        }
        walked.append(list);
    }
    rules = walked;
    return true;
}

void ShiftRules::mergePass(ScheduleTimeRuleVec &rules, const ScheduleTimeRuleVec &picked)
{
    for (const DayScheduleTimeRuleList &p : picked) {
        for (const DayScheduleTimeRule &n : p) {
            auto list = std::find_if(rules.begin(), rules.end(), [&n](const auto &l) {
                return !l.isEmpty() && l.first().day == n.day;
            });
            // The whole picked list goes in at once, and its later rules then find it: ids 4 and 5
            // on a new day give 4, 5, 5 until removeRepeats runs.
            if (list == rules.end())
                rules.append(p);
            else if (n.timeId != list->first().timeId)
                list->append(n);
        }
    }
}

void ShiftRules::removeRepeats(ScheduleTimeRuleVec &rules)
{
    for (DayScheduleTimeRuleList &list : rules) {
        DayScheduleTimeRuleList kept;
        for (const DayScheduleTimeRule &r : list) {
            const bool seen = std::any_of(kept.begin(), kept.end(),
                                          [&r](const auto &k) { return k.timeId == r.timeId; });
            if (!seen)
                kept.append(r);
        }
        list = kept;
    }
}

// out is written only on success, so it keeps its value on an empty pick or a refusal, and it may
// be the same object as existing.
bool ShiftRules::place(const ScheduleTimeRuleVec &existing, const ScheduleTimeRuleVec &picked,
                       const std::function<bool()> &confirm, ScheduleTimeRuleVec &out)
{
    if (picked.isEmpty())
        return false;
    ScheduleTimeRuleVec w = existing;
    if (!overlapPass(w, picked, confirm))
        return false;
    mergePass(w, picked);
    removeRepeats(w);
    out = w;
    return true;
}

std::vector<ST_MSGAttendanceShiftDay> ShiftRules::dayEntries(const ScheduleTimeRuleVec &rules)
{
    std::vector<ST_MSGAttendanceShiftDay> out;
    for (int i = 0; i < rules.size(); ++i) {
        const DayScheduleTimeRuleList &list = rules.at(i);
        ST_MSGAttendanceShiftDay entry;
        // An empty list has no rule to give its day, so its position does: index 2 becomes day 3.
        entry.day_number = list.isEmpty() ? i + 1 : list.first().day;
        for (const DayScheduleTimeRule &r : list)
            entry.time_rule_ids.push_back(r.timeId);
        out.push_back(entry);
    }
    return out;
}

DayScheduleTimeRule ShiftRules::fromTimeRule(const ParlexAttendanceTime &rule, int day)
{
    DayScheduleTimeRule r;
    r.day = day;
    r.timeId = rule.get_id();
    r.clockIn = rule.get_clock_in_time();
    r.clockOut = rule.get_clock_out_time();
    r.clockOutMax = rule.get_clock_out_time_max();
    r.showColor = rule.get_show_color();
    return r;
}

ScheduleTimeRuleVec ShiftRules::fromDayEntries(const std::vector<ST_MSGAttendanceShiftDay> &entries,
                                               const std::vector<ParlexAttendanceTime> &cached)
{
    ScheduleTimeRuleVec out;
    for (const ST_MSGAttendanceShiftDay &entry : entries) {
        DayScheduleTimeRuleList list;
        // Ids keep the entry's order and those not found in cached are left out; an entry without
        // a match still adds an empty list, so positions stay aligned with the entries.
        for (int id : entry.time_rule_ids)
            for (const ParlexAttendanceTime &t : cached)
                if (t.get_id() == id)
                    list.append(fromTimeRule(t, entry.day_number));
        out.append(list);
    }
    return out;
}
