/*
 * Works out which time rules a person owes on a date and how the punches meet them. The
 * constructor copies groups, rules, shifts, memberships, schedules and holidays out of the store;
 * punches follow at the first question that needs them, so the answers rest on a snapshot. dueOn
 * chooses the rules of a day, and evaluate holds each against the punches around its clock-in and
 * clock-out. tempScheduleConflicts uses the same data to test a temporary schedule against the
 * person's other duties. Throughout, -99999 stands for "none".
 */
#include "platform/server/handlers/attendance/AttendanceBook.h"

#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/attendance/AttendanceKinds.h"
#include "platform/server/store/ServerStore.h"

#include <algorithm>

using namespace attendance_kinds;

AttendanceBook::AttendanceBook(ServerStore &store)
    : m_store(store)
{
    // Here and in the loops below, a record that cannot be read is skipped, so a later lookup of
    // its id simply finds nothing.
    for (const QJsonObject &o : store.all(kAttendanceGroup)) {
        ParlexAttendanceGroup g;
        if (RecordJson::read(o, g))
            m_groups[g.get_id()] = g;
    }
    for (const QJsonObject &o : store.all(kTimeRule)) {
        ParlexAttendanceTime t;
        if (RecordJson::read(o, t))
            m_rules[t.get_id()] = t;
    }
    for (const QJsonObject &o : store.all(kShift)) {
        ST_MSGAttendanceShift s;
        if (RecordJson::read(o, s))
            m_shifts[s.shift_record.get_id()] = s;
    }
    // The member record's own id is the archive id that groupOf looks up.
    for (const QJsonObject &o : store.all(kMember))
        m_memberGroup.insert(o.value(QStringLiteral("id")).toInt(),
                             o.value(QStringLiteral("group_id")).toInt());
    for (const QJsonObject &o : store.all(kGroupSchedule)) {
        ParlexAttendanceGroupSchedule s;
        if (RecordJson::read(o, s))
            m_groupSchedules.push_back(s);
    }
    for (const QJsonObject &o : store.all(kTempSchedule)) {
        ParlexAttendanceArchiveTempSchedule t;
        if (RecordJson::read(o, t))
            m_temps.push_back(t);
    }
    for (const QJsonObject &o : store.all(kHoliday)) {
        ParlexAttendanceHoliday h;
        if (!RecordJson::read(o, h))
            continue;
        const QDateTime from = parseTime(h.get_start_time());
        const QDateTime to = parseTime(h.get_end_time());
        // Kept as whole dates, the time of day dropped; a holiday with an unreadable end is left
        // out.
        if (from.isValid() && to.isValid())
            m_holidays.emplace_back(from.date(), to.date());
    }
}

// Tries the date-time format first, then a bare date, which becomes midnight of that day. Text
// matching neither gives an invalid QDateTime, so callers check isValid() before they compare.
QDateTime AttendanceBook::parseTime(const std::string &text)
{
    const QString t = QString::fromStdString(text).trimmed();
    QDateTime d = QDateTime::fromString(t, kDateTimeFormat);
    if (!d.isValid())
        d = QDateTime(QDate::fromString(t, kDateFormat), QTime(0, 0));
    return d;
}

QString AttendanceBook::minutesText(int minutes)
{
    // The remainder keeps the sign in C++, hence the second step: -30 becomes 1410 and prints
    // 23:30, while 1500 wraps to 60 and prints 01:00.
    const int m = ((minutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2")
            .arg(m / 60, 2, 10, QLatin1Char('0'))
            .arg(m % 60, 2, 10, QLatin1Char('0'));
}

// For an unknown id the result is false and out stays untouched.
bool AttendanceBook::rule(int id, ParlexAttendanceTime &out) const
{
    auto it = m_rules.find(id);
    if (it == m_rules.end())
        return false;
    out = it->second;
    return true;
}

AttendanceTimeRules::RuleLookup AttendanceBook::ruleLookup() const
{
    // The function captures this book by pointer, so it must not be called after the book is gone.
    return [this](int id, ParlexAttendanceTime &out) { return rule(id, out); };
}

// The pointer leads into the book's own map, so it must not outlive the book; it is null for an
// unknown id.
const ST_MSGAttendanceShift *AttendanceBook::shift(int id) const
{
    auto it = m_shifts.find(id);
    return it == m_shifts.end() ? nullptr : &it->second;
}

int AttendanceBook::groupOf(int archiveId) const
{
    return m_memberGroup.value(archiveId, -99999);
}

std::vector<int> AttendanceBook::membersOf(int groupId) const
{
    std::vector<int> out;
    for (auto it = m_memberGroup.cbegin(); it != m_memberGroup.cend(); ++it)
        if (it.value() == groupId)
            out.push_back(it.key());
    // Sorted so that the result does not depend on the container's order.
    std::sort(out.begin(), out.end());
    return out;
}

// The first schedule of the group wins. Without one, the result carries the id -99999, which
// callers must test before they trust its other fields.
ParlexAttendanceGroupSchedule AttendanceBook::scheduleOfGroup(int groupId) const
{
    for (const ParlexAttendanceGroupSchedule &s : m_groupSchedules)
        if (s.get_attendance_group_id() == groupId)
            return s;
    ParlexAttendanceGroupSchedule none;
    none.set_id(-99999);
    none.set_attendance_group_id(groupId);
    return none;
}

std::vector<ParlexAttendanceArchiveTempSchedule> AttendanceBook::tempSchedulesOf(
        int archiveId) const
{
    std::vector<ParlexAttendanceArchiveTempSchedule> out;
    for (const ParlexAttendanceArchiveTempSchedule &t : m_temps)
        if (t.get_archive_id() == archiveId)
            out.push_back(t);
    // The id order carries through dueOn to evaluate, where the first rule supplies the displayed
    // working hours.
    std::sort(out.begin(), out.end(),
              [](const auto &a, const auto &b) { return a.get_id() < b.get_id(); });
    return out;
}

bool AttendanceBook::isHoliday(const QDate &date) const
{
    for (const auto &h : m_holidays)
        if (h.first <= date && date <= h.second)
            return true;
    return false;
}

// Changes only the copy in this book; the store is not written. A schedule with a known id
// replaces the kept one, whereas those with -99999 are appended each time, so several without an
// id can stand side by side.
void AttendanceBook::putTempSchedule(const ParlexAttendanceArchiveTempSchedule &t)
{
    for (ParlexAttendanceArchiveTempSchedule &kept : m_temps) {
        if (kept.get_id() == t.get_id() && t.get_id() != -99999) {
            kept = t;
            return;
        }
    }
    m_temps.push_back(t);
}

namespace {

/// A time rule's state of a missing punch that counts it as lateness or an early leave
/// (2, and an unset state, count it as an absence).
constexpr int kCountsOther = 3;

// Compares dates only: a schedule ending on the 10th at 00:00 still covers the whole 10th. An
// unreadable start or end covers nothing.
bool covers(const std::string &start, const std::string &end, const QDate &date)
{
    const QDateTime s = AttendanceBook::parseTime(start);
    const QDateTime e = AttendanceBook::parseTime(end);
    return s.isValid() && e.isValid() && s.date() <= date && date <= e.date();
}

} // namespace

// Looks at the period alone; unlike dueOn, it asks neither about holidays nor whether the time
// rule exists.
bool AttendanceBook::temporaryOn(int archiveId, const QDate &date) const
{
    for (const ParlexAttendanceArchiveTempSchedule &t : m_temps)
        if (t.get_archive_id() == archiveId && covers(t.get_start_time(), t.get_end_time(), date))
            return true;
    return false;
}

// Temporary schedules take precedence over the group's shift, and the shift is consulted only when
// none of them covers the date.
std::vector<AttendanceBook::Due> AttendanceBook::dueOn(int archiveId, const QDate &date) const
{
    std::vector<Due> out;
    const bool holiday = isHoliday(date);
    bool temporary = false;
    for (const ParlexAttendanceArchiveTempSchedule &t : tempSchedulesOf(archiveId)) {
        if (!covers(t.get_start_time(), t.get_end_time(), date))
            continue;
        // Set before the two checks below, so a covering temporary schedule displaces the group's
        // shift even if it adds no rule itself, as on a holiday for which it is not enabled.
        temporary = true;
        if (holiday && t.get_enable_holiday_valid() != 2)
            continue;
        Due d;
        if (!rule(t.get_attendance_time_id(), d.rule))
            continue;
        d.temporary = true;
        d.noClockIn = t.get_enable_no_clock_in() == 2;
        d.noClockOut = t.get_enable_no_clock_out() == 2;
        out.push_back(d);
    }
    if (temporary)
        return out;
    const int group = groupOf(archiveId);
    if (group == -99999)
        return out;
    const ParlexAttendanceGroupSchedule s = scheduleOfGroup(group);
    const ST_MSGAttendanceShift *sh = shift(s.get_attendance_class_id());
    if (s.get_id() == -99999 || !sh || !covers(s.get_start_time(), s.get_end_time(), date))
        return out;
    if (holiday && s.get_enable_holiday_valid() != 2)
        return out;
    // The shift's cycle is counted from the first day of the schedule; covers() has already made
    // sure that this date is readable and not after the day asked.
    const QDate start = parseTime(s.get_start_time()).date();
    const int day = AttendanceTimeRules::cycleDayOn(sh->shift_record, start, date);
    std::vector<int> seen;
    for (int id : AttendanceTimeRules::ruleIdsOfDay(*sh, day)) {
        // A rule listed twice for one day is owed once; otherwise evaluate would count it twice.
        if (std::find(seen.begin(), seen.end(), id) != seen.end())
            continue;
        seen.push_back(id);
        Due d;
        if (!rule(id, d.rule))
            continue;
        d.noClockIn = s.get_enable_no_clock_in() == 2;
        d.noClockOut = s.get_enable_no_clock_out() == 2;
        out.push_back(d);
    }
    return out;
}

// Fills the cache on the first call from a const method; punches stored afterwards do not show up
// in this book.
void AttendanceBook::loadPunches() const
{
    if (m_punchesLoaded)
        return;
    m_punchesLoaded = true;
    for (const QJsonObject &o : m_store.all(kPunch)) {
        const QDateTime t = parseTime(o.value(QStringLiteral("time")).toString().toStdString());
        if (t.isValid())
            m_punches[o.value(QStringLiteral("archive_id")).toInt()].push_back(t);
    }
    // punchesBetween searches by bisection and evaluate takes the first and last entry, so both
    // need ascending order.
    for (auto it = m_punches.begin(); it != m_punches.end(); ++it)
        std::sort(it.value().begin(), it.value().end());
}

// Both ends are included, and the result is ascending.
std::vector<QDateTime> AttendanceBook::punchesBetween(int archiveId, const QDateTime &from,
                                                      const QDateTime &to) const
{
    loadPunches();
    std::vector<QDateTime> out;
    auto it = m_punches.constFind(archiveId);
    if (it == m_punches.constEnd())
        return out;
    auto first = std::lower_bound(it->begin(), it->end(), from);
    for (auto p = first; p != it->end() && *p <= to; ++p)
        out.push_back(*p);
    return out;
}

// Judges each due rule separately and merges the outcomes into one day: counts and flags add up,
// while the status names a single result.
AttendanceBook::DayResult AttendanceBook::evaluate(int archiveId, const QDate &date,
                                                   const QDateTime &now, bool includeRunning) const
{
    DayResult r;
    const std::vector<Due> due = dueOn(archiveId, date);
    const QDateTime midnight(date, QTime(0, 0));
    // The end is 23:59:59 because punchesBetween includes it; a punch at the next midnight belongs
    // to the next day.
    const std::vector<QDateTime> day =
            punchesBetween(archiveId, midnight, midnight.addDays(1).addSecs(-1));
    if (!day.empty()) {
        r.punched = true;
        // Whole minutes since midnight, seconds dropped: 08:30:45 gives 510.
        r.firstPunch = int(midnight.secsTo(day.front()) / 60);
        r.lastPunch = int(midnight.secsTo(day.back()) / 60);
    }
    if (!due.empty()) {
        r.workOn = minutesText(due.front().rule.get_clock_in_time());
        r.workOff = minutesText(due.front().rule.get_clock_out_time());
    }
    Status first = None;
    for (const Due &d : due) {
        const ParlexAttendanceTime &t = d.rule;
        const QDateTime in = midnight.addSecs(qint64(t.get_clock_in_time()) * 60);
        QDateTime out = midnight.addSecs(qint64(t.get_clock_out_time()) * 60);
        // A clock-out earlier than the clock-in lies on the next day: 1320 to 360 runs from 22:00
        // to 06:00 of the following morning.
        if (t.get_clock_out_time() < t.get_clock_in_time())
            out = out.addDays(1);
        // Negative limits count as zero, here and below. A clock-out at 18:00 with a maximum of 60
        // closes at 19:00, and at exactly 19:00 the rule is no longer running.
        const QDateTime outClosed = out.addSecs(qint64(qMax(0, t.get_clock_out_time_max())) * 60);
        const bool running = now < outClosed;
        if (running && !includeRunning)
            continue; // judged once its clock-out window closed
        ++r.due;
        // The window follows the rule, not the calendar day: clock-in at 09:00 with a minimum of
        // 60 and a maximum of 30 accepts punches from 08:00 to 09:30.
        const std::vector<QDateTime> ins = punchesBetween(
                archiveId, in.addSecs(-qint64(qMax(0, t.get_clock_in_time_min())) * 60),
                in.addSecs(qint64(qMax(0, t.get_clock_in_time_max())) * 60));
        const std::vector<QDateTime> outs = punchesBetween(
                archiveId, out.addSecs(-qint64(qMax(0, t.get_clock_out_time_min())) * 60),
                outClosed);
        // A punch is required only if the rule enables it and the schedule does not waive it.
        const bool inRequired = t.get_clock_in_enable() == 2 && !d.noClockIn;
        const bool outRequired = t.get_clock_out_enable() == 2 && !d.noClockOut;
        const bool hasIn = !ins.empty();
        const bool hasOut = !outs.empty();
        if (hasIn || hasOut)
            ++r.attended;
        const QDateTime inClosed = in.addSecs(qint64(qMax(0, t.get_clock_in_time_max())) * 60);
        // Nobody misses the clock-in while its window is open, which matters when running rules
        // are included.
        const bool missIn = inRequired && !hasIn && now >= inClosed;
        const bool missOut = outRequired && !hasOut && !running;
        // The earliest punch in the window decides. With 09:00 and a delay of 5, 09:05:00 is on
        // time and 09:05:01 is late.
        const bool late = hasIn &&
                ins.front() > in.addSecs(qint64(qMax(0, t.get_clock_in_time_delay())) * 60);
        // Here the latest punch decides, so an early exit followed by a later punch in the window
        // does no harm.
        const bool early = hasOut &&
                outs.back() < out.addSecs(-qint64(qMax(0, t.get_clock_out_time_early())) * 60);
        // A missing punch counts as the rule says: an absence (2, the default), or lateness for
        // a missing clock-in (3) and an early leave for a missing clock-out (3).
        const bool inAbsent = t.get_no_clock_in_state() != kCountsOther;
        const bool outAbsent = t.get_no_clock_out_state() != kCountsOther;
        // With both punches missing, the rule's states no longer matter: the day counts as absent,
        // not as late or early.
        const bool countsLate = late || (missIn && !inAbsent && !missOut);
        const bool countsEarly = early || (missOut && !outAbsent && !missIn);
        const bool countsAbsent =
                (missIn && missOut) || (missIn && inAbsent) || (missOut && outAbsent);
        // A single missing punch is named as such unless the other one is also off. No clock-in
        // plus an early leave gives LateAndLeaveEarly for state 3 and AbsentAndLeaveEarly
        // otherwise.
        Status s = Normal;
        if (missIn && missOut)
            s = Absent;
        else if (missIn)
            s = !early ? WithoutCheckIn : (inAbsent ? AbsentAndLeaveEarly : LateAndLeaveEarly);
        else if (missOut)
            s = !late ? WithoutCheckOut : (outAbsent ? AbsentAndLate : LateAndLeaveEarly);
        else if (late && early)
            s = LateAndLeaveEarly;
        else if (late)
            s = Late;
        else if (early)
            s = LeaveEarly;
        // The flags gather over all judged rules, so a day may be late by one rule and early by
        // another.
        r.absent = r.absent || countsAbsent;
        r.late = r.late || countsLate;
        r.early = r.early || countsEarly;
        r.missIn = r.missIn || (missIn && !missOut);
        r.missOut = r.missOut || (missOut && !missIn);
        // Nothing to judge yet: no punch of the rule so far and its clock-in still open.
        if (running && !hasIn && !hasOut && !missIn)
            continue;
        // The first result other than Normal stays: Normal, Late, Absent ends as Late. With
        // nothing judged the status remains None.
        if (first == None || (first == Normal && s != Normal))
            first = s;
    }
    r.status = first;
    return r;
}

// An unknown time rule or an unreadable period leaves nothing to compare and reports no conflict.
bool AttendanceBook::tempScheduleConflicts(const ParlexAttendanceArchiveTempSchedule &t) const
{
    ParlexAttendanceTime own;
    if (!rule(t.get_attendance_time_id(), own))
        return false;
    const QDateTime s = parseTime(t.get_start_time());
    const QDateTime e = parseTime(t.get_end_time());
    if (!s.isValid() || !e.isValid())
        return false;
    qint64 lo = 0;
    qint64 hi = 0;
    const int group = groupOf(t.get_archive_id());
    if (group != -99999) {
        const ParlexAttendanceGroupSchedule gs = scheduleOfGroup(group);
        const ST_MSGAttendanceShift *sh = shift(gs.get_attendance_class_id());
        const QDateTime from = parseTime(gs.get_start_time());
        const QDateTime to = parseTime(gs.get_end_time());
        // The order of the conditions matters: intersectPeriods sets lo and hi to the shared
        // period, which conflictsWithShift then reads.
        if (gs.get_id() != -99999 && sh && from.isValid() && to.isValid() &&
            AttendanceTimeRules::intersectPeriods(s.toSecsSinceEpoch(), e.toSecsSinceEpoch(),
                                                  from.toSecsSinceEpoch(), to.toSecsSinceEpoch(),
                                                  lo, hi) &&
            AttendanceTimeRules::conflictsWithShift(
                    own, *sh, QDateTime::fromSecsSinceEpoch(lo).date(),
                    QDateTime::fromSecsSinceEpoch(hi).date(), ruleLookup()))
            return true;
    }
    for (const ParlexAttendanceArchiveTempSchedule &o : tempSchedulesOf(t.get_archive_id())) {
        // An edited schedule must not clash with its own kept copy.
        if (o.get_id() == t.get_id())
            continue;
        ParlexAttendanceTime other;
        const QDateTime os = parseTime(o.get_start_time());
        const QDateTime oe = parseTime(o.get_end_time());
        if (!rule(o.get_attendance_time_id(), other) || !os.isValid() || !oe.isValid())
            continue;
        // Rules are compared only where the two periods overlap; the same hours in separate weeks
        // are no conflict.
        if (AttendanceTimeRules::intersectPeriods(s.toSecsSinceEpoch(), e.toSecsSinceEpoch(),
                                                  os.toSecsSinceEpoch(), oe.toSecsSinceEpoch(), lo,
                                                  hi) &&
            AttendanceTimeRules::conflictsWithTempRule(own, other))
            return true;
    }
    return false;
}
