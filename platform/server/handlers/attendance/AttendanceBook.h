#pragma once
// The attendance data of the store as one request sees it: groups and members, time rules,
// shifts, group and temporary schedules, holidays and punches, with what follows from them:
// the rules a person is due to work on a date, how that person did on that date, and whether
// a temporary schedule clashes with the group's shift or the person's other schedules.
//
// Built per request (the store keeps the kinds it reads); punches are read on first need.

#include "platform/attendance/AttendanceTimeRules.h"
#include "platform/parlex/generated/ParlexAttendance.h"

#include <map>
#include <vector>
#include <QDateTime>
#include <QHash>
#include <QString>

class ServerStore;

class AttendanceBook
{
public:
    explicit AttendanceBook(ServerStore &store);

    static QDateTime parseTime(const std::string &text);
    static QString minutesText(int minutes);

    // ---- records ----
    const std::map<int, ParlexAttendanceGroup> &groups() const { return m_groups; }
    bool hasGroup(int id) const { return m_groups.count(id) != 0; }
    bool rule(int id, ParlexAttendanceTime &out) const;
    AttendanceTimeRules::RuleLookup ruleLookup() const;
    const std::map<int, ParlexAttendanceTime> &rules() const { return m_rules; }
    const std::map<int, ST_MSGAttendanceShift> &shifts() const { return m_shifts; }
    const ST_MSGAttendanceShift *shift(int id) const;
    /// The person's group, -99999 when none.
    int groupOf(int archiveId) const;
    /// Members of a group in archive id order.
    std::vector<int> membersOf(int groupId) const;
    /// The group's schedule; id -99999 when it has none.
    ParlexAttendanceGroupSchedule scheduleOfGroup(int groupId) const;
    const std::vector<ParlexAttendanceGroupSchedule> &groupSchedules() const
    {
        return m_groupSchedules;
    }
    std::vector<ParlexAttendanceArchiveTempSchedule> tempSchedulesOf(int archiveId) const;
    const std::vector<ParlexAttendanceArchiveTempSchedule> &tempSchedules() const
    {
        return m_temps;
    }
    bool isHoliday(const QDate &date) const;

    /// What a change would make of the data, for checking it before it is stored.
    void putRule(const ParlexAttendanceTime &rule) { m_rules[rule.get_id()] = rule; }
    /// Replaces the temporary schedule of the same id, or adds it.
    void putTempSchedule(const ParlexAttendanceArchiveTempSchedule &t);

    // ---- what follows ----
    struct Due
    {
        ParlexAttendanceTime rule;
        bool temporary = false;
        bool noClockIn = false; ///< the schedule waives the clock-in
        bool noClockOut = false;
    };
    /// The rules the person is due to work on the date: those of the temporary schedules that
    /// cover it, else those of the group's shift for that day of its cycle; none on a holiday
    /// unless the schedule applies on holidays.
    std::vector<Due> dueOn(int archiveId, const QDate &date) const;
    /// True when a temporary schedule covers the date for the person.
    bool temporaryOn(int archiveId, const QDate &date) const;

    /// Status codes of a day (those of ST_MSGAttendanceDetail).
    enum Status {
        None = 0,
        Normal = 1,
        Absent = 2,
        Late = 3,
        LeaveEarly = 4,
        LateAndLeaveEarly = 5,
        AbsentAndLate = 6,
        AbsentAndLeaveEarly = 7,
        WithoutCheckIn = 8,
        WithoutCheckOut = 9
    };
    /// The figures follow the time rules: a missing clock-in or clock-out counts as an absence,
    /// or, where its rule says so (state 3), as lateness or an early leave.
    struct DayResult
    {
        int due = 0; ///< rules due that day, counted once their clock-out window closed
        int attended = 0; ///< of them, those with a punch in one of their windows
        bool late = false; ///< late, or a missing clock-in counted as late
        bool early = false; ///< left early, or a missing clock-out counted as an early leave
        bool missIn = false;
        bool missOut = false;
        bool absent = false; ///< no punch at all, or a missing one counted as an absence
        Status status = None;
        bool punched = false; ///< a punch of any time that day
        int firstPunch = 0; ///< minutes; 0 none
        int lastPunch = 0;
        QString workOn; ///< "HH:mm" of the first due rule
        QString workOff;
    };
    /// How the person did on the date, judged at `now`. Rules whose clock-out window is still
    /// open are left out, or with `includeRunning` judged on the punches so far (a missing
    /// punch counts only once its window closed; a running rule without any punch yet leaves
    /// the status as it is).
    DayResult evaluate(int archiveId, const QDate &date, const QDateTime &now,
                       bool includeRunning = false) const;
    /// The person's punches between two instants (both included), in time order.
    std::vector<QDateTime> punchesBetween(int archiveId, const QDateTime &from,
                                          const QDateTime &to) const;

    /// True when the temporary schedule clashes with the group's shift over their common
    /// dates or with another temporary schedule of the person (its own id excluded).
    bool tempScheduleConflicts(const ParlexAttendanceArchiveTempSchedule &t) const;

private:
    void loadPunches() const;

    ServerStore &m_store;
    std::map<int, ParlexAttendanceGroup> m_groups;
    std::map<int, ParlexAttendanceTime> m_rules;
    std::map<int, ST_MSGAttendanceShift> m_shifts;
    QHash<int, int> m_memberGroup; ///< archive id -> group id
    std::vector<ParlexAttendanceGroupSchedule> m_groupSchedules;
    std::vector<ParlexAttendanceArchiveTempSchedule> m_temps;
    std::vector<std::pair<QDate, QDate>> m_holidays;
    mutable bool m_punchesLoaded = false;
    mutable QHash<int, std::vector<QDateTime>> m_punches;
};
