/*
 * Decides whether attendance windows collide and which day of its cycle a shift is on. Windows
 * become lists of spans within a day through windowSpans or ruleSpans, and spansMeet compares two
 * such lists; the public checks differ in which offsets they add and in whether touching counts.
 * Rules are fetched by id through the caller's lookup, and ids it cannot resolve are skipped. The
 * functions keep no state.
 */
#include "platform/attendance/AttendanceTimeRules.h"

#include <algorithm>
#include <map>

std::vector<AttendanceTimeRules::Span> AttendanceTimeRules::windowSpans(int start, int end)
{
    // From 1320 to 360 (22:00 to 06:00) gives (1320, 1440) and (0, 360). Equal ends give a single
    // empty span, not a full day.
    if (end < start)
        return {{start, kMinutesPerDay}, {0, end}};
    return {{start, end}};
}

std::vector<AttendanceTimeRules::Span> AttendanceTimeRules::ruleSpans(int clockIn, int clockOut,
                                                                      int clockOutMax)
{
    if (clockOut < clockIn)
        return {{clockIn, kMinutesPerDay}, {0, clockOut + clockOutMax}};
    // The offset only extends the end: 480 to 1020 with an offset of 60 occupies (480, 1080).
    return {{clockIn, clockOut + clockOutMax}};
}

std::vector<AttendanceTimeRules::Span> AttendanceTimeRules::ruleSpans(const ParlexAttendanceTime &r)
{
    return ruleSpans(r.get_clock_in_time(), r.get_clock_out_time(), r.get_clock_out_time_max());
}

namespace {

// Spans of the two lists share a minute, or (touchingCounts) only touch.
bool spansMeet(const std::vector<AttendanceTimeRules::Span> &a,
               const std::vector<AttendanceTimeRules::Span> &b, bool touchingCounts)
{
    for (const AttendanceTimeRules::Span &x : a) {
        for (const AttendanceTimeRules::Span &y : b) {
            // Positive is the number of shared minutes, zero means the spans touch, negative is
            // the gap between them. For (480, 720) and (720, 1020) it is 720 - 720 = 0, which
            // meets only when touching counts.
            const int common = std::min(x.end, y.end) - std::max(x.start, y.start);
            if (touchingCounts ? common >= 0 : common > 0)
                return true;
        }
    }
    return false;
}

} // namespace

bool AttendanceTimeRules::shiftRulesOverlap(const ParlexAttendanceTime &a,
                                            const ParlexAttendanceTime &b)
{
    return spansMeet(ruleSpans(a), ruleSpans(b), true);
}

bool AttendanceTimeRules::shiftHasOverlap(const ST_MSGAttendanceShift &shift,
                                          const RuleLookup &rules, int *day)
{
    // Entries with the same day number are merged first, so rules from separate entries are
    // compared too. Repeated ids are dropped, since a rule would otherwise overlap with itself.
    std::map<int, std::vector<int>> idsByDay;
    for (const ST_MSGAttendanceShiftDay &entry : shift.day_entries) {
        std::vector<int> &ids = idsByDay[entry.day_number];
        for (int id : entry.time_rule_ids)
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    }
    // The map runs through the days in ascending order, so the lowest day with an overlap is the
    // one reported. Without an overlap `day` is not written.
    for (const auto &d : idsByDay) {
        std::vector<ParlexAttendanceTime> found;
        for (int id : d.second) {
            ParlexAttendanceTime r;
            if (rules && rules(id, r))
                found.push_back(r);
        }
        for (size_t i = 0; i < found.size(); ++i) {
            for (size_t j = i + 1; j < found.size(); ++j) {
                if (shiftRulesOverlap(found[i], found[j])) {
                    if (day)
                        *day = d.first;
                    return true;
                }
            }
        }
    }
    return false;
}

bool AttendanceTimeRules::intersectPeriods(qint64 s1, qint64 e1, qint64 s2, qint64 e2, qint64 &lo,
                                           qint64 &hi)
{
    const qint64 l = std::max(s1, s2);
    const qint64 h = std::min(e1, e2);
    // Equal limits still count: [10, 20] and [20, 30] give lo = hi = 20. When the periods are
    // apart, lo and hi keep the caller's values.
    if (h < l)
        return false;
    lo = l;
    hi = h;
    return true;
}

bool AttendanceTimeRules::hasTimeConflict(int start, int end, const std::vector<int> &ids,
                                          const RuleLookup &rules)
{
    const std::vector<Span> candidate = windowSpans(start, end);
    for (int id : ids) {
        ParlexAttendanceTime r;
        if (!rules || !rules(id, r))
            continue;
        // Touching does not count here, unlike in shiftRulesOverlap: a window may begin in the
        // minute a rule's span ends.
        if (spansMeet(candidate, ruleSpans(r), false))
            return true;
    }
    return false;
}

bool AttendanceTimeRules::conflictsWithShift(const ParlexAttendanceTime &rule,
                                             const ST_MSGAttendanceShift &shift, const QDate &from,
                                             const QDate &to, const RuleLookup &rules)
{
    const int start = rule.get_clock_in_time();
    const int end = rule.get_clock_out_time() + rule.get_clock_in_time_max();
    // A first pass over the whole cycle, regardless of dates. If no day conflicts the dates cannot
    // matter, and if one does, the length test below can answer without walking the period.
    bool anyDay = false;
    for (const ST_MSGAttendanceShiftDay &entry : shift.day_entries) {
        if (hasTimeConflict(start, end, entry.time_rule_ids, rules)) {
            anyDay = true;
            break;
        }
    }
    if (!anyDay || !from.isValid() || !to.isValid())
        return false;
    const int unit = shift.shift_record.get_cycle_time_unit();
    // Both dates are included, so the 1st to the 7th of a month are 7 days.
    const qint64 days = from.daysTo(to) + 1;
    // A period longer than the cycle reaches each of its days, among them the conflicting one.
    // Seven days of a weekly shift are not longer and go through the loop.
    if (days > cycleLength(shift.shift_record))
        return true;
    for (qint64 i = 0; i < days; ++i) {
        // Stays 0 for a cycle unit that is neither week nor day.
        int dayNumber = 0;
        if (unit == kUnitWeek)
            dayNumber = from.addDays(i).dayOfWeek();
        else if (unit == kUnitDay)
            dayNumber = int(i) + 1;
        for (const ST_MSGAttendanceShiftDay &entry : shift.day_entries) {
            if (entry.day_number == dayNumber &&
                hasTimeConflict(start, end, entry.time_rule_ids, rules))
                return true;
        }
    }
    return false;
}

bool AttendanceTimeRules::conflictsWithTempRule(const ParlexAttendanceTime &rule,
                                                const ParlexAttendanceTime &other)
{
    // Only `other` is extended by its clock-out offset, so the order of the arguments matters.
    // Take A from 480 to 720 with offset 60 and B from 750 to 900: B against A compares with (480,
    // 780) and conflicts, while A against B ends at 720 and does not.
    return spansMeet(windowSpans(rule.get_clock_in_time(), rule.get_clock_out_time()),
                     ruleSpans(other), false);
}

int AttendanceTimeRules::cycleLength(const ParlexAttendanceClass &shift)
{
    return shift.get_cycle_time_unit() == kUnitWeek ? 7 : shift.get_cycle_time_value();
}

int AttendanceTimeRules::cycleDayOn(const ParlexAttendanceClass &shift, const QDate &start,
                                    const QDate &date)
{
    if (shift.get_cycle_time_unit() == kUnitWeek)
        return date.isValid() ? date.dayOfWeek() : 0;
    const int length = shift.get_cycle_time_value();
    // A length below 1 is refused before it is used as a divisor; callers must treat the result 0
    // as no cycle day.
    if (shift.get_cycle_time_unit() != kUnitDay || length < 1 || !start.isValid() ||
        !date.isValid())
        return 0;
    // With a length of 5, a date 7 days after the start gives 2. For a date 2 days before it the
    // remainder is -2, and adding the length makes it 3.
    qint64 d = start.daysTo(date) % length;
    if (d < 0)
        d += length;
    return d == 0 ? length : int(d);
}

std::vector<int> AttendanceTimeRules::ruleIdsOfDay(const ST_MSGAttendanceShift &shift, int day)
{
    // Entries sharing the day number are joined, and an id listed twice stays twice; an unused day
    // gives an empty list.
    std::vector<int> out;
    for (const ST_MSGAttendanceShiftDay &entry : shift.day_entries)
        if (entry.day_number == day)
            out.insert(out.end(), entry.time_rule_ids.begin(), entry.time_rule_ids.end());
    return out;
}
