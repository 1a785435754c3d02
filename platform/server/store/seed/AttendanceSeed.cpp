/*
 * Writes a small, consistent attendance setup and then derives a week of punches from it. Records
 * refer to each other by fixed ids: shifts name time rules, group schedules name groups and
 * shifts, and members tie persons to groups. Face library persons and devices must already be
 * stored, since members and attendance points are taken from them. The punches come last because
 * the attendance book works out from the store who is due when. A failed write does not stop the
 * run; it only turns the final result false.
 */
#include "platform/server/store/seed/AttendanceSeed.h"

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/handlers/attendance/AttendanceBook.h"
#include "platform/server/handlers/attendance/AttendanceKinds.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QJsonArray>

namespace attendance_seed {

using namespace attendance_kinds;

// Clock times are minutes after midnight, as the punch loop below multiplies them by 60 and adds
// them to midnight: 540 is 09:00 and 1080 is 18:00. The last four arguments are plain ints in a
// row, minimum before maximum and in before out, so a swapped pair still compiles.
ParlexAttendanceTime timeRule(int id, const char *name, int color, int in, int out, int inMin,
                              int inMax, int outMin, int outMax)
{
    ParlexAttendanceTime t;
    t.set_id(id);
    t.set_time_name(name);
    t.set_show_color(color);
    t.set_clock_in_enable(2);
    t.set_clock_in_time(in);
    t.set_clock_in_time_delay(5);
    t.set_clock_in_time_min(inMin);
    t.set_clock_in_time_max(inMax);
    t.set_no_clock_in_state(2);
    t.set_no_clock_in_as_time(210);
    t.set_clock_out_enable(2);
    t.set_clock_out_time(out);
    t.set_clock_out_time_early(5);
    t.set_clock_out_time_min(outMin);
    t.set_clock_out_time_max(outMax);
    t.set_no_clock_out_state(2);
    t.set_no_clock_out_as_time(210);
    return t;
}

// The position in days gives the day number, counted from 1, and each inner list holds the time
// rule ids of that day. An empty inner list still produces a day entry, which is how a rest day is
// expressed.
ST_MSGAttendanceShift shift(int id, const char *name, int unit, int value,
                            const std::vector<std::vector<int>> &days)
{
    ST_MSGAttendanceShift s;
    s.shift_record.set_id(id);
    s.shift_record.set_attendance_class_name(name);
    s.shift_record.set_cycle_time_unit(unit);
    s.shift_record.set_cycle_time_value(value);
    for (size_t d = 0; d < days.size(); ++d) {
        ST_MSGAttendanceShiftDay day;
        day.day_number = int(d) + 1;
        day.time_rule_ids = days[d];
        s.day_entries.push_back(day);
    }
    return s;
}

QString dayText(const QDate &d)
{
    return d.toString(kDateFormat) + QStringLiteral(" 00:00:00");
}

// Sets the id at the top level of the JSON, equal to the key the record is stored under. A shift
// holds its id only inside shift_record and a point is never given one, so both go through here.
template<class T>
QJsonObject withSeedId(const T &record, int id)
{
    QJsonObject o = record.toJson();
    o.insert(QStringLiteral("id"), id);
    return o;
}

/// A punch's minute: in, late, early or missing, the same for a person and day at every seed.
enum class Punch { OnTime, Late, Early, NoOut, Absent };
// Uses arithmetic instead of a random generator, so seeding again on another day keeps the kinds
// of the days both runs share.
Punch punchKind(int person, const QDate &d)
{
    // Yields 0 to 11, of which 5 to 11 mean on time. Person 1 on a day with remainder 2 gives (7 +
    // 6) % 12 = 1, so late. As the day part is a multiple of 3, the result modulo 3 depends on the
    // person alone: absent and early days fall only to persons divisible by 3, missing clock-outs
    // only to those with remainder 1.
    const int h = (person * 7 + int(d.toJulianDay() % 11) * 3) % 12;
    switch (h) {
    case 0:
        return Punch::Absent;
    case 1:
    case 2:
        return Punch::Late;
    case 3:
        return Punch::Early;
    case 4:
        return Punch::NoOut;
    default:
        return Punch::OnTime;
    }
}

} // namespace attendance_seed

bool AttendanceSeed::seed(PlatformServer &server)
{
    using namespace attendance_seed;
    ServerStore &store = server.store();
    bool ok = true;
    // The write stands before "&& ok", so it is still carried out after an earlier one has failed.
    const auto put = [&](const QString &kind, int id, const QJsonObject &o) {
        ok = store.put(kind, id, o) && ok;
    };
    const QDate today = QDate::currentDate();

    // Time rules: the default one, an early and a night rule ending the next day.
    put(kTimeRule, 1, timeRule(1, "TK_TimeName.Default", 4, 540, 1080, 90, 30, 20, 240).toJson());
    put(kTimeRule, 2, timeRule(2, "Early shift", 2, 360, 840, 60, 30, 20, 120).toJson());
    // 1320 is 22:00 and 360 is 06:00. An end smaller than the start marks a rule that runs into
    // the next day, and the punch loop relies on this.
    put(kTimeRule, 3, timeRule(3, "Night shift", 6, 1320, 360, 60, 30, 20, 60).toJson());
    // Shifts: the default working week and a rotation of two early days, a night and a rest.
    const ST_MSGAttendanceShift week =
            shift(1, "TK_DefaultFrequency", 1, 1, {{1}, {1}, {1}, {1}, {1}});
    // Days one and two use rule 2, day three the night rule 3, and day four is free.
    const ST_MSGAttendanceShift rotation = shift(2, "Rotation", 2, 4, {{2}, {2}, {3}, {}});
    put(kShift, 1, withSeedId(week, 1));
    put(kShift, 2, withSeedId(rotation, 2));

    static const char *groupNames[] = {"TK_DefaultGroup", "Head office", "Workshop"};
    for (int g = 0; g < 3; ++g) {
        ParlexAttendanceGroup group;
        group.set_id(g + 1);
        group.set_attendance_group_name(groupNames[g]);
        put(kAttendanceGroup, g + 1, group.toJson());
    }
    // These three values hold the ids, as text, of the default records written above under id 1.
    store.setValue(kDefaultGroupValue, QStringLiteral("1"));
    store.setValue(kDefaultTimeRuleValue, QStringLiteral("1"));
    store.setValue(kDefaultShiftValue, QStringLiteral("1"));

    // Members: the first persons of the face libraries, six, eight and six a group.
    int persons = 0;
    // Reads every archive instead of stopping after the twentieth, so the result does not depend
    // on the order the store returns. Persons whose library is not found or is not of type 1 are
    // left out.
    for (const QJsonObject &a : store.all(kArchive)) {
        const int id = a.value(QStringLiteral("id")).toInt();
        QJsonObject library;
        if (id > GroupedPersons ||
            !store.get(kArchiveGroup, a.value(QStringLiteral("archive_group_id")).toInt(),
                       library) ||
            library.value(QStringLiteral("archive_group_type")).toInt() != 1)
            continue;
        const int group = id <= 6 ? 1 : (id <= 14 ? 2 : 3);
        put(kMember, id, {{QStringLiteral("id"), id}, {QStringLiteral("group_id"), group}});
        // This is the highest id taken, not a count. Loops up to it also pass ids that were
        // skipped above.
        persons = qMax(persons, id);
    }

    for (int g = 1; g <= 3; ++g) {
        ParlexAttendanceGroupSchedule s;
        s.set_id(g);
        s.set_attendance_group_id(g);
        s.set_attendance_class_id(g == 3 ? 2 : 1);
        // The schedule starts 60 days back, well before the oldest punch, and runs for 365 days in
        // all.
        s.set_start_time(dayText(today.addDays(-60)).toStdString());
        s.set_end_time(dayText(today.addDays(305)).toStdString());
        s.set_enable_holiday_valid(1);
        s.set_enable_no_clock_in(1);
        s.set_enable_no_clock_out(1);
        put(kGroupSchedule, g, s.toJson());
    }

    // A person of the head office also works the last and the next Saturday.
    const QDate lastSaturday = today.addDays(-((today.dayOfWeek() - 6 + 7) % 7));
    int tempId = 0;
    for (const QDate &saturday : {lastSaturday, lastSaturday.addDays(7)}) {
        if (persons < 7)
            break;
        ParlexAttendanceArchiveTempSchedule t;
        t.set_id(++tempId);
        t.set_archive_id(7);
        t.set_attendance_time_id(1);
        t.set_start_time(dayText(saturday).toStdString());
        t.set_end_time(dayText(saturday).toStdString());
        t.set_enable_holiday_valid(1);
        t.set_enable_no_clock_in(1);
        t.set_enable_no_clock_out(1);
        put(kTempSchedule, tempId, t.toJson());
    }

    // Holidays lie ahead: the week of punches has none.
    const QDate newYear(today.year() + 1, 1, 1);
    QDate labour(today.year(), 5, 1);
    // If 1 May is today or past, the holiday moves to next year, so it cannot touch the days that
    // get punches.
    if (labour <= today)
        labour = labour.addYears(1);
    const struct
    {
        const char *name;
        QDate from;
        QDate to;
    } holidays[] = {{"New Year", newYear, newYear},
                    {"Labour days", labour, labour.addDays(2)},
                    {"Company day", today.addDays(14), today.addDays(14)}};
    int holidayId = 0;
    for (const auto &h : holidays) {
        ParlexAttendanceHoliday holiday;
        holiday.set_id(++holidayId);
        holiday.set_holiday_name(h.name);
        holiday.set_start_time(dayText(h.from).toStdString());
        holiday.set_end_time(dayText(h.to).toStdString());
        put(kHoliday, holidayId, holiday.toJson());
    }

    // Attendance points on the first channel of each face-capture camera.
    QString punchChannel;
    int pointId = 0;
    for (const QJsonObject &d : store.all(store_kinds::kDevice)) {
        // At most two cameras become attendance points; later ones are passed over.
        if (d.value(QStringLiteral("device_type_id")).toInt() != 15 || pointId == 2)
            continue;
        const QString uid =
                d.value(QStringLiteral("device_uid")).toString() + QStringLiteral("_001");
        ST_MSGAttendanceMapDeviceStrategy p;
        p.dev_chn_uid = uid.toStdString();
        p.enable_state = 2;
        p.attendance_group_ids = {1, 2, 3};
        ++pointId;
        put(kPoint, pointId, withSeedId(p, pointId));
        // All punches name the channel of the first point. Without such a camera it stays empty
        // and the punches are still written.
        if (punchChannel.isEmpty())
            punchChannel = uid;
    }

    ST_MSGAttendanceAppPushRules rule;
    rule.id = 1;
    rule.user_id = 1;
    rule.association_type = 1;
    rule.push_status = 2;
    rule.push_late = rule.push_leave_early = rule.push_without_check_in =
            rule.push_without_check_out = 2;
    rule.push_normal_check_in = rule.push_normal_check_out = 1;
    rule.linked_ids = {2};
    put(kPushRule, 1, rule.toJson());

    put(kCustomization, 1,
        {{QStringLiteral("id"), 1},
         {QStringLiteral("name"), QStringLiteral("Func_GuardianSync")},
         {QStringLiteral("value"), 1}});

    // Punches of the last week up to now, following each person's schedule.
    const AttendanceBook book(store);
    const QDateTime now = QDateTime::currentDateTime();
    int punchId = 0;
    const auto punch = [&](int person, const QDateTime &t) {
        // Punches still to come are dropped before the id is raised, so the stored ids have no
        // gaps.
        if (t > now)
            return;
        put(kPunch, ++punchId,
            {{QStringLiteral("id"), punchId},
             {QStringLiteral("archive_id"), person},
             {QStringLiteral("time"), t.toString(kDateTimeFormat)},
             {QStringLiteral("channel_uid"), punchChannel}});
    };
    for (int person = 1; person <= persons; ++person) {
        // Both ends are included, which makes PunchDays + 1 days.
        for (QDate d = today.addDays(-PunchDays); d <= today; d = d.addDays(1)) {
            const Punch kind = punchKind(person, d);
            if (kind == Punch::Absent)
                continue;
            const QDateTime midnight(d, QTime(0, 0));
            for (const AttendanceBook::Due &due : book.dueOn(person, d)) {
                const ParlexAttendanceTime &t = due.rule;
                // Gives 0 to 10 minutes. For person 7 on the 3rd it is (91 + 21) % 11 = 2, so
                // under the 09:00 to 18:00 rule an on-time day reads 08:52:53 and 18:05:07, and a
                // late arrival 09:14:00.
                const int jitter = (person * 13 + d.day() * 7) % 11;
                const QDateTime in = midnight.addSecs(qint64(t.get_clock_in_time()) * 60);
                QDateTime out = midnight.addSecs(qint64(t.get_clock_out_time()) * 60);
                if (t.get_clock_out_time() < t.get_clock_in_time())
                    out = out.addDays(1);
                punch(person,
                      kind == Punch::Late ? in.addSecs((12 + jitter) * 60)
                                          : in.addSecs(-(5 + jitter) * 60 - person));
                if (kind == Punch::NoOut)
                    continue;
                punch(person,
                      kind == Punch::Early ? out.addSecs(-(25 + jitter) * 60)
                                           : out.addSecs((3 + jitter) * 60 + person));
            }
        }
    }
    return ok;
}
