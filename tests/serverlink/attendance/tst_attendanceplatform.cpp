// The attendance request manager against platformd: round trips of groups, members, time
// rules, shifts, schedules, holidays, push rules and attendance points; the refusals (-3981 a
// rule or shift in use, -6216 a time conflict, -3982 a person of another group, -3983 a
// default record, bad input) leaving the store as it was; the figures computed from the
// seeded punches; a guardian run's notifications; an operator refused a write.

#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "platform/zrp/ZrpTypes.h"
#include "serverlink/ZrpClient.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/common/ClientLogin.h"
#include "tests/common/PlatformClient.h"
#include "tests/common/PlatformdFixture.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;

// Builds a complete rule for a new record. Times are minutes after midnight, so 360 is 06:00 and
// 1080 is 18:00. The overlap tests pass 0 for outMax because the clock-out window counts as part
// of the rule's span: a rule ending at 600 then ends exactly at 600, and with the default it would
// reach 660.
ParlexAttendanceTime rule(const char *name, int in, int out, int outMax = 60)
{
    ParlexAttendanceTime t;
    // -99999 marks a field as not set. To modify a stored rule, the caller must overwrite it with
    // the real id, as timeRulesAndShifts does.
    t.set_id(-99999);
    t.set_time_name(name);
    t.set_show_color(3);
    t.set_clock_in_enable(2);
    t.set_clock_in_time(in);
    t.set_clock_in_time_delay(1);
    t.set_clock_in_time_min(30);
    t.set_clock_in_time_max(30);
    t.set_no_clock_in_state(2);
    t.set_no_clock_in_as_time(60);
    t.set_clock_out_enable(2);
    t.set_clock_out_time(out);
    t.set_clock_out_time_early(1);
    t.set_clock_out_time_min(10);
    t.set_clock_out_time_max(outMax);
    t.set_no_clock_out_state(2);
    t.set_no_clock_out_as_time(60);
    return t;
}

// Each inner list of days holds the time rule ids of one day in the cycle: {{a}, {b, 1}} gives day
// 1 rule a, and day 2 rules b and 1. The record's id is left alone, so a modify has to set it on
// the result.
ST_MSGAttendanceShift shift(const char *name, int unit, int length,
                            const std::vector<std::vector<int>> &days)
{
    ST_MSGAttendanceShift s;
    s.shift_record.set_attendance_class_name(name);
    s.shift_record.set_cycle_time_unit(unit);
    s.shift_record.set_cycle_time_value(length);
    for (size_t d = 0; d < days.size(); ++d) {
        ST_MSGAttendanceShiftDay day;
        // Day numbers start at 1 while the vector index starts at 0.
        day.day_number = int(d) + 1;
        day.time_rule_ids = days[d];
        s.day_entries.push_back(day);
    }
    return s;
}

// The zeros and colons are no format letters for QDate, so they are copied as they stand and the
// text means midnight. End dates get midnight too, so a schedule for a single day has equal start
// and end texts.
std::string day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
}

// Builds a new temporary schedule that puts one person on one rule from the first date to the
// last, both included. applyToGroupsAllOrNothing passes -99999 as the person, because there the
// group list names who gets it.
ParlexAttendanceArchiveTempSchedule temp(int person, int ruleId, const QDate &from, const QDate &to)
{
    ParlexAttendanceArchiveTempSchedule t;
    t.set_id(-99999);
    t.set_archive_id(person);
    t.set_attendance_time_id(ruleId);
    t.set_start_time(day(from));
    t.set_end_time(day(to));
    t.set_enable_holiday_valid(1);
    t.set_enable_no_clock_in(1);
    t.set_enable_no_clock_out(1);
    return t;
}

// Counts from tomorrow, so the result is 1 to 7 days ahead and not today: called with 1 on a
// Monday, it gives the Monday a week later. The weekday follows Qt, 1 for Monday to 7 for Sunday;
// with a value outside that range the loop would not end.
QDate nextWeekday(int weekday)
{
    QDate d = QDate::currentDate().addDays(1);
    while (d.dayOfWeek() != weekday)
        d = d.addDays(1);
    return d;
}

} // namespace

// The slots run in the order they are declared, against one server and one store. Later slots
// compare with seeded counts such as 3 groups, 3 rules, 2 shifts and 8 members in group 2, so a
// slot that adds or changes such records has to put them back before it ends. guardianRuns empties
// the groups and therefore has to stay last.
class TestAttendancePlatform : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and shared by all slots; the store is not reset between them.
    PlatformdFixture m_pd;
    // The manager's shared instance, set in initTestCase once the login has succeeded. This class
    // does not delete it.
    Manager *m = nullptr;
    // Log entries caught by the sink as "option:note", for the current test function only, since
    // cleanup() empties the list.
    QStringList m_log;

    // Returns the id the server gave the new group, or 0 when the add was refused. The other add
    // helpers do the same, so a test can compare with 0 and then read the reason from
    // getLastErrorCode().
    int addGroup(const char *name)
    {
        ParlexAddAttendanceGroupRequestMessage req;
        req.setName(name);
        ParlexAddAttendanceGroupResponseMessage resp;
        return m->addAttendanceGroup(req, resp) ? resp.id : 0;
    }
    int addRule(const ParlexAttendanceTime &t)
    {
        ParlexAddAttendanceTimeRuleRequestMessage req;
        req.setAttendanceTimeInfo(t);
        ParlexAddAttendanceTimeRuleResponseMessage resp;
        return m->addAttendanceTimeRule(req, resp) ? resp.id : 0;
    }
    // The shift is accepted or refused as a whole: one day whose rules overlap is enough to get 0
    // back for all of it.
    int addShift(const ST_MSGAttendanceShift &s)
    {
        ParlexAddAttendanceShiftRequestMessage req;
        req.setAttendanceShift(s);
        ParlexAddAttendanceShiftResponseMessage resp;
        return m->addAttendanceShift(req, resp) ? resp.id : 0;
    }
    // Sends the full member list of the group, not a change to it. Whoever is missing from ids
    // leaves the group, and an empty list clears it.
    bool setMembers(int group, const std::vector<int> &ids)
    {
        ParlexSetAttendanceArchiveRequestMessage req;
        req.user_id = int(ZrpClient::instance()->getUserId());
        req.group_id = group;
        req.setArchiveList(ids);
        ParlexSetAttendanceArchiveResponseMessage resp;
        return m->setAttendanceArchive(req, resp);
    }
    // Returns the person ids in the order the manager delivers them. The tests compare whole
    // vectors, so they also expect that order to be ascending.
    std::vector<int> members(int group)
    {
        std::vector<ST_MSGAttendanceArchive> out;
        // A failed read gives {-1}, which no expected list contains, so it can't be mistaken for a
        // group without members.
        if (!m->getAllAttendanceArchive(group, out))
            return {-1};
        std::vector<int> ids;
        for (const ST_MSGAttendanceArchive &a : out)
            ids.push_back(a.archive_id);
        return ids;
    }
    int addTemp(const ParlexAttendanceArchiveTempSchedule &t)
    {
        ParlexAddAttendanceArchiveTempScheduleRequestMessage req;
        req.setAttendanceArchiveTempSchedule(t);
        ParlexAddAttendanceArchiveTempScheduleResponseMessage resp;
        return m->addArchiveTempSchedule(req, resp) ? resp.id : 0;
    }
    // The id of the result tells three cases apart: above 0 is a stored schedule, -99999 means the
    // read worked but the group has none, and 0 means the read itself failed.
    ParlexAttendanceGroupSchedule groupSchedule(int group)
    {
        ParlexGetAttendanceGroupScheduleRequestMessage req;
        req.group_id = group;
        ParlexGetAttendanceGroupScheduleResponseMessage resp;
        // attendanceGroupScheduleRequest is overloaded for get, add and set; the type of the
        // request object decides which one is sent.
        if (!m->attendanceGroupScheduleRequest(req, resp))
            resp.schedule.set_id(0);
        return resp.schedule;
    }

private slots:
    // Order matters here: the server must be up before the login, and the login must be done
    // before the manager loads its lists. If a check fails in this slot, Qt Test skips all the
    // test functions.
    void initTestCase()
    {
        PlatformdFixture::Options o;
        // Persons 1 to 20 fill the three seeded groups in the counts below, so 30 leaves some
        // without a group. membersOneGroupPerPerson draws 21 to 24 from these.
        o.settings.insert(QStringLiteral("Seed/Persons"), QStringLiteral("30"));
        o.settings.insert(QStringLiteral("Attendance/GuardianStepMs"), QStringLiteral("20"));
        QVERIFY2(m_pd.start(o), qPrintable(m_pd.errorString()));
        QVERIFY(loginClientAsAdmin(m_pd));
        // Installed before the first write, so that groupsRoundTrip finds the entry of its own
        // add.
        Manager::setUserLogSink([this](int option, const QString &note) {
            m_log << QStringLiteral("%1:%2").arg(option).arg(note);
        });
        m = Manager::instance();
        // These calls load the lists that the getAll and find methods answer from. Holidays are
        // not loaded here, so the slots that need them call initAttendanceHolidays() themselves.
        m->initAttendanceGroup();
        m->initAttendanceTimeRule();
        m->initAttendanceShift();
    }

    // Qt Test calls this after each test function and after each data row, so every one of them
    // starts with an empty log.
    void cleanup() { m_log.clear(); }

    // Pins the seeded state that the later slots count on. It runs first, before any slot has
    // written to the store.
    void seeded()
    {
        QCOMPARE(m->getAllAttendanceGroup().size(), size_t(3));
        ParlexAttendanceTime t;
        QVERIFY(m->findAttendanceTimeRule(1, t));
        // 540 minutes is 09:00, the start of the default rule.
        QCOMPARE(t.get_clock_in_time(), 540);
        QCOMPARE(m->getAllAttendanceShift().size(), size_t(2));
        QCOMPARE(members(2), (std::vector<int> {7, 8, 9, 10, 11, 12, 13, 14}));
        QVERIFY(m->getCustomizationFunc());
        m->initAttendanceHolidays();
        QCOMPARE(m->getAllAttendanceHolidays().size(), size_t(3));
    }

    void groupsRoundTrip()
    {
        const int id = addGroup("Night crew");
        // Ids 1 to 3 belong to the seeded groups.
        QVERIFY(id > 3);
        // Compares the whole list, so the add must have logged exactly one entry, with the group's
        // name as its note.
        QCOMPARE(m_log, QStringList {QStringLiteral("30:Night crew")});
        ParlexSetAttendanceGroupRequestMessage rename;
        ParlexAttendanceGroup g;
        g.set_id(id);
        g.set_attendance_group_name("Late crew");
        rename.setAttendanceGroup(g);
        ParlexSetAttendanceGroupResponseMessage renamed;
        QVERIFY(m->setAttendanceGroup(rename, renamed));
        // The list is loaded again before the search, so the check does not rest on what the
        // manager held before the rename.
        m->initAttendanceGroup();
        bool found = false;
        for (const ParlexAttendanceGroup &x : m->getAllAttendanceGroup())
            found = found || (x.get_id() == id && x.get_attendance_group_name() == "Late crew");
        QVERIFY(found);

        ParlexDelAttendanceGroupRequestMessage del;
        del.addID(id);
        ParlexDelAttendanceGroupResponseMessage deleted;
        QVERIFY(m->delAttendanceGroup(del, deleted));
        m->initAttendanceGroup();
        // Back to the seeded three, which groupRefusals and defaultRecordsKept compare with.
        QCOMPARE(m->getAllAttendanceGroup().size(), size_t(3));
    }

    // The id column also picks the call: -99999 sends an add, any other value a rename of that
    // group.
    void groupRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("code");
        QTest::newRow("empty name") << QString() << -99999 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("21 characters")
                << QString(21, QLatin1Char('x')) << -99999 << int(ZRP_ERR_INVALID_PARAM);
        QTest::newRow("rename unknown") << QStringLiteral("Ghost") << 999 << int(ZRP_ERR_NO_DATA);
    }

    void groupRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, id);
        QFETCH(int, code);
        if (id == -99999) {
            ParlexAddAttendanceGroupRequestMessage req;
            req.setName(name.toStdString());
            ParlexAddAttendanceGroupResponseMessage resp;
            QVERIFY(!m->addAttendanceGroup(req, resp));
        } else {
            ParlexSetAttendanceGroupRequestMessage req;
            ParlexAttendanceGroup g;
            g.set_id(id);
            g.set_attendance_group_name(name.toStdString());
            req.setAttendanceGroup(g);
            ParlexSetAttendanceGroupResponseMessage resp;
            QVERIFY(!m->setAttendanceGroup(req, resp));
        }
        // Read before the next manager call, so that the code belongs to the refused request.
        QCOMPARE(m->getLastErrorCode(), code);
        m->initAttendanceGroup();
        QCOMPARE(m->getAllAttendanceGroup().size(), size_t(3));
    }

    // Record 1 of the groups, the time rules and the shifts is a default record, and deleting it
    // is refused with the same code for all three.
    void defaultRecordsKept()
    {
        ParlexDelAttendanceGroupRequestMessage g;
        g.setListID({1});
        ParlexDelAttendanceGroupResponseMessage gr;
        QVERIFY(!m->delAttendanceGroup(g, gr));
        QCOMPARE(m->getLastErrorCode(), -3983);
        ParlexDelAttendanceTimeRuleRequestMessage t;
        t.addID(1);
        ParlexDelAttendanceTimeRuleResponseMessage tr;
        QVERIFY(!m->delAttendanceTimeRule(t, tr));
        QCOMPARE(m->getLastErrorCode(), -3983);
        ParlexDelAttendanceShiftRequestMessage s;
        s.addID(1);
        ParlexDelAttendanceShiftResponseMessage sr;
        QVERIFY(!m->delAttendanceShift(s, sr));
        QCOMPARE(m->getLastErrorCode(), -3983);
        // A refused delete must not leave an entry in the user log.
        QVERIFY(m_log.isEmpty());
        m->initAttendanceGroup();
        QCOMPARE(m->getAllAttendanceGroup().size(), size_t(3));
        // The refused delete must not have taken the members out of the group either.
        QCOMPARE(members(1), (std::vector<int> {1, 2, 3, 4, 5, 6}));
    }

    // One group per person: the server refuses a person of another group, whatever the
    // client showed.
    void membersOneGroupPerPerson()
    {
        const int id = addGroup("Drivers");
        QVERIFY(id > 0);
        // None of these persons has a group yet, so the add is accepted.
        QVERIFY(setMembers(id, {21, 22, 23}));
        QCOMPARE(members(id), (std::vector<int> {21, 22, 23}));
        // Replacing the list drops who is not on it.
        QVERIFY(setMembers(id, {22, 24}));
        QCOMPARE(members(id), (std::vector<int> {22, 24}));

        // Person 22 would be fine, but 7 belongs to group 2, and one such person refuses the whole
        // list. Had the server applied part of it, 24 would be gone in the check below.
        QVERIFY(!setMembers(id, {22, 7}));
        QCOMPARE(m->getLastErrorCode(), -3982);
        // No person 9999 is seeded, so the answer is the code for missing data and not the one for
        // a person of another group.
        QVERIFY(!setMembers(id, {22, 9999}));
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_NO_DATA));
        QCOMPARE(members(id), (std::vector<int> {22, 24}));
        QCOMPARE(members(2), (std::vector<int> {7, 8, 9, 10, 11, 12, 13, 14}));

        // Deleting the group frees its persons.
        ParlexDelAttendanceGroupRequestMessage del;
        del.addID(id);
        ParlexDelAttendanceGroupResponseMessage deleted;
        QVERIFY(m->delAttendanceGroup(del, deleted));
        // Person 22 was in the deleted group. Adding the person to group 2 works only if the
        // delete released the membership.
        QVERIFY(setMembers(2, {7, 8, 9, 10, 11, 12, 13, 14, 22}));
        // Puts group 2 back to its eight seeded members, which memberDetails,
        // operatorRefusedAWrite and guardianRuns expect.
        QVERIFY(setMembers(2, {7, 8, 9, 10, 11, 12, 13, 14}));
    }

    // The steps build on each other: the shift made of rules a and b stays in place through the
    // middle part, where it is the reason that a change to rule a and its deletion are refused. It
    // goes first at the end, then the rules.
    void timeRulesAndShifts()
    {
        const int a = addRule(rule("Morning", 360, 600, 0)); // 06:00-10:00
        const int b = addRule(rule("Afternoon", 720, 960, 0)); // 12:00-16:00
        QVERIFY(a > 0 && b > 0);
        ParlexAttendanceTime found;
        // No init call comes between the add and this lookup: the manager must know a new rule as
        // soon as the add succeeds.
        QVERIFY(m->findAttendanceTimeRule(a, found));
        QCOMPARE(found.get_id(), a);

        // Both on one day: no overlap. The same day with rule 1 (09:00-18:00): overlap.
        const int s = addShift(shift("Split", 1, 1, {{a, b}}));
        QVERIFY(s > 0);
        // Day 1 with rule a alone is fine. Day 2 is not: a runs from 360 to 600 and rule 1 from
        // 540 to 1080, so they share 540 to 600.
        QCOMPARE(addShift(shift("Clash", 1, 1, {{a}, {a, 1}})), 0);
        QCOMPARE(m->getLastErrorCode(), -6216);

        // Rules that only touch overlap: 10:00 + 0 against a start at 10:00.
        const int c = addRule(rule("Late morning", 600, 700, 0));
        QCOMPARE(addShift(shift("Touching", 1, 1, {{a, c}})), 0);
        QCOMPARE(m->getLastErrorCode(), -6216);

        ParlexSetAttendanceShiftRequestMessage modify;
        // Day 2 holds b, 720 to 960, which lies inside rule 1's 540 to 1080. The refusal must
        // leave the stored shift with both a and b on one day, as the next step needs it that way.
        ST_MSGAttendanceShift changed = shift("Split", 2, 3, {{a}, {b, 1}});
        changed.shift_record.set_id(s);
        modify.addAttendanceShift(changed);
        ParlexSetAttendanceShiftResponseMessage modified;
        QVERIFY(!m->setAttendanceShift(modify, modified));
        QCOMPARE(m->getLastErrorCode(), -6216);

        // New times of a rule that would make the shift's day overlap.
        ParlexAttendanceTime longer = rule("Morning", 360, 780, 0);
        longer.set_id(a);
        ParlexSetAttendanceTimeRuleRequestMessage setRule;
        setRule.setAttendanceTimeInfo(longer);
        ParlexSetAttendanceTimeRuleResponseMessage setRuleResp;
        // 360 to 780 is valid for a rule on its own, but shift s holds it beside b, which starts
        // at 720. Changing a rule therefore checks the shifts that use it.
        QVERIFY(!m->setAttendanceTimeRule(setRule, setRuleResp));
        QCOMPARE(m->getLastErrorCode(), -6216);
        QVERIFY(m->findAttendanceTimeRule(a, found));
        // Still 600 and not 780: a refused change must not reach the manager's own list.
        QCOMPARE(found.get_clock_out_time(), 600);
        longer = rule("Early morning", 300, 600, 0);
        longer.set_id(a);
        setRule.setAttendanceTimeInfo(longer);
        // 300 to 600 still ends before b starts at 720, so this change passes.
        QVERIFY(m->setAttendanceTimeRule(setRule, setRuleResp));
        QVERIFY(m->findAttendanceTimeRule(a, found));
        QCOMPARE(found.get_clock_in_time(), 300);

        // A rule or shift in use stays.
        ParlexDelAttendanceTimeRuleRequestMessage delRule;
        delRule.addID(a);
        ParlexDelAttendanceTimeRuleResponseMessage delRuleResp;
        // Rule a is still part of shift s.
        QVERIFY(!m->delAttendanceTimeRule(delRule, delRuleResp));
        QCOMPARE(m->getLastErrorCode(), -3981);
        ParlexDelAttendanceShiftRequestMessage delShift;
        delShift.addID(2); // the workshop's rotation
        ParlexDelAttendanceShiftResponseMessage delShiftResp;
        QVERIFY(!m->delAttendanceShift(delShift, delShiftResp));
        QCOMPARE(m->getLastErrorCode(), -3981);

        // Once the shift is gone the rules may go.
        delShift.setListID({s});
        // setListID replaces the earlier content of the request. If shift 2 were still in the
        // list, the delete would be refused again.
        QVERIFY(m->delAttendanceShift(delShift, delShiftResp));
        // Rule c belongs to no shift, since "Touching" was refused, but it has to go too for the
        // count of three below.
        delRule.setListID({a, b, c});
        QVERIFY(m->delAttendanceTimeRule(delRule, delRuleResp));
        m->initAttendanceShift();
        m->initAttendanceTimeRule();
        QCOMPARE(m->getAllAttendanceShift().size(), size_t(2));
        QCOMPARE(m->getAllAttendanceTimeRule().size(), size_t(3));
    }

    // Each row breaks one thing only and keeps the other values acceptable, so the refusal can be
    // put down to that value.
    void badTimeRules_data()
    {
        QTest::addColumn<int>("in");
        QTest::addColumn<int>("out");
        QTest::addColumn<int>("color");
        QTest::newRow("equal times") << 540 << 540 << 3;
        // 1500 minutes is 25:00; a day has 1440, so a rule can't run into the next day.
        QTest::newRow("past midnight") << 540 << 1500 << 3;
        QTest::newRow("colour 8") << 540 << 600 << 8;
    }

    void badTimeRules()
    {
        QFETCH(int, in);
        QFETCH(int, out);
        QFETCH(int, color);
        ParlexAttendanceTime t = rule("Odd", in, out);
        t.set_show_color(color);
        // addRule gives 0 for a refusal, and the code read next tells that bad input was the
        // cause.
        QCOMPARE(addRule(t), 0);
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
        m->initAttendanceTimeRule();
        QCOMPARE(m->getAllAttendanceTimeRule().size(), size_t(3));
    }

    void groupSchedules()
    {
        const int g = addGroup("Temps");
        // A new group has no schedule. A failed read would give 0 instead, so this also proves
        // that the read worked.
        QCOMPARE(groupSchedule(g).get_id(), -99999);
        ParlexAttendanceGroupSchedule s;
        s.set_attendance_group_id(g);
        s.set_attendance_class_id(1);
        s.set_start_time(day(QDate::currentDate()));
        // The end is yesterday and the start today; the class id and the flags are the ones
        // accepted further down.
        s.set_end_time(day(QDate::currentDate().addDays(-1)));
        s.set_enable_holiday_valid(1);
        s.set_enable_no_clock_in(1);
        s.set_enable_no_clock_out(1);
        ParlexAddAttendanceGroupScheduleRequestMessage add;
        add.setAttendanceGroupSchedule(s);
        ParlexAddAttendanceGroupScheduleResponseMessage added;
        QVERIFY(!m->attendanceGroupScheduleRequest(add, added)); // begin after end
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
        // Only the end date changes, which shows that the date order alone caused the refusal.
        s.set_end_time(day(QDate::currentDate().addDays(30)));
        add.setAttendanceGroupSchedule(s);
        QVERIFY(m->attendanceGroupScheduleRequest(add, added));
        const ParlexAttendanceGroupSchedule stored = groupSchedule(g);
        QVERIFY(stored.get_id() > 0);
        QCOMPARE(stored.get_attendance_class_id(), 1);
        // One schedule per group.
        QVERIFY(!m->attendanceGroupScheduleRequest(add, added));

        // A modify keeps the schedule with its group.
        ParlexSetAttendanceGroupScheduleRequestMessage set;
        ParlexAttendanceGroupSchedule moved = stored;
        // The id stays that of the stored schedule while the group becomes 2, so this would hand
        // the schedule over to another group.
        moved.set_attendance_group_id(2);
        set.setAttendanceGroupSchedule(moved);
        ParlexSetAttendanceGroupScheduleResponseMessage setResp;
        QVERIFY(!m->attendanceGroupScheduleRequest(set, setResp));
        // Starts from stored again and not from moved, so the group is the right one and only the
        // shift changes.
        ParlexAttendanceGroupSchedule changed = stored;
        changed.set_attendance_class_id(2);
        set.setAttendanceGroupSchedule(changed);
        QVERIFY(m->attendanceGroupScheduleRequest(set, setResp));
        QCOMPARE(groupSchedule(g).get_attendance_class_id(), 2);
        // Group 2 still has shift 1, so neither the refused move nor the accepted change touched
        // its schedule.
        QCOMPARE(groupSchedule(2).get_attendance_class_id(), 1);

        ParlexDelAttendanceGroupRequestMessage del;
        del.addID(g);
        ParlexDelAttendanceGroupResponseMessage deleted;
        // The group still has its schedule at this point, and that does not keep it from being
        // deleted.
        QVERIFY(m->delAttendanceGroup(del, deleted));
    }

    // A temporary schedule is checked against the person's regular shift and against the person's
    // other temporary schedules. The dates are chosen so that each refusal has one cause.
    void temporarySchedules()
    {
        // Person 7 works Monday to Friday on the default rule (09:00-18:00).
        const QDate monday = nextWeekday(1);
        const QDate saturday = nextWeekday(6);
        // Rule 2 runs 06:00-14:00 and the Monday shift 09:00-18:00, so they share 09:00 to 14:00.
        QCOMPARE(addTemp(temp(7, 2, monday, monday)), 0); // early rule against the shift
        QCOMPARE(m->getLastErrorCode(), -6216);
        // Saturday is no working day in the default shift, so the same rule is accepted there.
        // Start and end are the same date, which makes it a one-day schedule.
        const int sat = addTemp(temp(7, 2, saturday.addDays(7), saturday.addDays(7)));
        QVERIFY(sat > 0);
        // Another temporary schedule on that date: 09:00-18:00 against 06:00-14:00.
        QCOMPARE(addTemp(temp(7, 1, saturday.addDays(7), saturday.addDays(7))), 0);
        QCOMPARE(m->getLastErrorCode(), -6216);
        // Begin after end, an unknown rule: refused, nothing stored.
        QCOMPARE(addTemp(temp(7, 2, saturday.addDays(8), saturday.addDays(7))), 0);
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));
        // Uses a Saturday with nothing on it, so the unknown rule is the only ground for refusal.
        QCOMPARE(addTemp(temp(7, 999, saturday.addDays(14), saturday.addDays(14))), 0);
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_NO_DATA));

        ParlexGetAttendanceArchiveTempScheduleRequestMessage get;
        get.archive_id = 7;
        ParlexGetAttendanceArchiveTempScheduleResponseMessage got;
        QVERIFY(m->getArchiveTempSchedule(get, got));
        // Taken after the add, so it already includes sat; the refused attempts added nothing to
        // it.
        const size_t before = got.schedules.size();
        QVERIFY(before >= 1);

        // A modify is checked against the others, not against itself.
        ParlexSetAttendanceArchiveTempScheduleRequestMessage set;
        ParlexAttendanceArchiveTempSchedule moved =
                temp(7, 2, saturday.addDays(7), saturday.addDays(8));
        // temp() fills in the id of a new record. The stored id tells the server which schedule is
        // being modified, and so which one to leave out of the conflict check. The new range
        // covers the schedule's own old date, so without that it would clash with itself.
        moved.set_id(sat);
        set.setAttendanceArchiveTempSchedule(moved);
        ParlexSetAttendanceArchiveTempScheduleResponseMessage setResp;
        QVERIFY(m->setArchiveTempSchedule(set, setResp));

        ParlexDelAttendanceArchiveTempScheduleRequestMessage del;
        del.setArchiveTempScheduleList({{8, sat}}); // not person 8's
        ParlexDelAttendanceArchiveTempScheduleResponseMessage delResp;
        QVERIFY(!m->delArchiveTempSchedule(del, delResp));
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_NO_DATA));
        // Each entry pairs the person with the schedule id, and both have to match. That this
        // delete works also shows that the one naming person 8 removed nothing.
        del.setArchiveTempScheduleList({{7, sat}});
        QVERIFY(m->delArchiveTempSchedule(del, delResp));
        QVERIFY(m->getArchiveTempSchedule(get, got));
        QCOMPARE(got.schedules.size(), before - 1);
    }

    void applyToGroupsAllOrNothing()
    {
        // A Sunday 22 to 28 days ahead: outside the Monday to Friday shift, and later than the
        // dates temporarySchedules uses.
        const QDate sunday = nextWeekday(7).addDays(21);
        ParlexApplyTempScheduleToAttendanceGroupRequestMessage req;
        // No person is set; the server makes one schedule for each member of the listed groups.
        req.setAttendanceArchiveTempSchedule(temp(-99999, 1, sunday, sunday));
        req.setAttendanceGroupIDList({2});
        ParlexApplyTempScheduleToAttendanceGroupResponseMessage resp;
        QVERIFY(m->applyTempScheduleToAttendanceGroup(req, resp));
        ParlexGetAttendanceArchiveTempScheduleRequestMessage get;
        // Person 8 stands for the whole group here. This person had no temporary schedule before,
        // so exactly one is expected.
        get.archive_id = 8;
        ParlexGetAttendanceArchiveTempScheduleResponseMessage got;
        QVERIFY(m->getArchiveTempSchedule(get, got));
        QCOMPARE(got.schedules.size(), size_t(1));
        // The same again clashes for every member: nothing is stored.
        req.setAttendanceArchiveTempSchedule(temp(-99999, 2, sunday, sunday));
        // Rule 2, 06:00-14:00, meets the stored rule 1, 09:00-18:00, on the same Sunday.
        QVERIFY(!m->applyTempScheduleToAttendanceGroup(req, resp));
        QCOMPARE(m->getLastErrorCode(), -6216);
        QVERIFY(m->getArchiveTempSchedule(get, got));
        QCOMPARE(got.schedules.size(), size_t(1));
    }

    void holidays()
    {
        m->initAttendanceHolidays();
        // Later counts are taken relative to this one.
        const size_t before = m->getAllAttendanceHolidays().size();
        ParlexAttendanceHoliday h;
        h.set_holiday_name("Harvest");
        h.set_start_time(day(QDate::currentDate().addDays(40)));
        // The end lies one day before the start, so the first add must fail.
        h.set_end_time(day(QDate::currentDate().addDays(39)));
        ParlexAddAttendanceHolidaysRequestMessage add;
        add.setAttendanceHoliday(h);
        ParlexAddAttendanceHolidaysResponseMessage added;
        QVERIFY(!m->addAttendanceHolidays(add, added));
        h.set_end_time(day(QDate::currentDate().addDays(41)));
        add.setAttendanceHoliday(h);
        QVERIFY(m->addAttendanceHolidays(add, added));
        m->initAttendanceHolidays();
        QCOMPARE(m->getAllAttendanceHolidays().size(), before + 1);
        // Stays 0 if no holiday has the name; the delete of this id further down would then be
        // refused and the test would fail.
        int id = 0;
        for (const ParlexAttendanceHoliday &x : m->getAllAttendanceHolidays())
            if (x.get_holiday_name() == "Harvest")
                id = x.get_id();
        ParlexDelAttendanceHolidaysRequestMessage del;
        del.setListID({id, 999});
        ParlexDelAttendanceHolidaysResponseMessage deleted;
        // One unknown id refuses the whole list. The next delete, of id alone, succeeds only
        // because this one left the holiday in place.
        QVERIFY(!m->delAttendanceHolidays(del, deleted));
        del.setListID({id});
        QVERIFY(m->delAttendanceHolidays(del, deleted));
        m->initAttendanceHolidays();
        QCOMPARE(m->getAllAttendanceHolidays().size(), before);
    }

    void pushRulesAndPoints()
    {
        ST_MSGAttendanceAppPushRules r;
        // No user 999 exists; apart from this field the rule is the same as the one accepted
        // below.
        r.user_id = 999;
        r.association_type = 2;
        r.push_status = 2;
        r.linked_ids = {7};
        ParlexAddAttendancePushRulesRequestMessage add;
        add.setAttendanceAppPushRules(r);
        ParlexAddAttendancePushRulesResponseMessage added;
        QVERIFY(!m->addAttendancePushRules(add, added));
        r.user_id = 2;
        add.setAttendanceAppPushRules(r);
        QVERIFY(m->addAttendancePushRules(add, added));
        ParlexGetAttendancePushRulesRequestMessage get;
        get.page_number = 1;
        get.page_size = 50;
        ParlexGetAttendancePushRulesResponseMessage got;
        QVERIFY(m->getAttendancePushRules(get, got));
        // One seeded rule plus the one added here. The refused rule is not among them.
        QCOMPARE(got.total_count, 2);

        ParlexGetAttendanceMapDeviceStrategyRequestMessage points;
        ParlexGetAttendanceMapDeviceStrategyResponseMessage seeded;
        QVERIFY(m->getAttendanceMapDeviceStrategy(points, seeded));
        QCOMPARE(seeded.points.size(), size_t(2));
        // Copies a point that is already stored, so adding it must be refused, while setting it
        // with other groups is accepted.
        ST_MSGAttendanceMapDeviceStrategy p = seeded.points.front();
        ParlexAddAttendanceMapDeviceStrategyRequestMessage twice;
        twice.setAttendanceMapDeviceStrategy(p);
        ParlexAddAttendanceMapDeviceStrategyResponseMessage twiceResp;
        QVERIFY(!m->addAttendanceMapDeviceStrategy(twice, twiceResp));
        p.attendance_group_ids = {2};
        ParlexSetAttendanceMapDeviceStrategyRequestMessage set;
        set.setAttendanceMapDeviceStrategy(p);
        ParlexSetAttendanceMapDeviceStrategyResponseMessage setResp;
        QVERIFY(m->setAttendanceMapDeviceStrategy(set, setResp));
        ParlexDelAttendanceMapDeviceStrategyRequestMessage del;
        del.addDevChnUID(p.dev_chn_uid);
        ParlexDelAttendanceMapDeviceStrategyResponseMessage delResp;
        QVERIFY(m->delAttendanceMapDeviceStrategy(del, delResp));
        // The same request again: the point is gone, and deleting what does not exist is an error,
        // not a silent success.
        QVERIFY(!m->delAttendanceMapDeviceStrategy(del, delResp));
        QVERIFY(m->getAttendanceMapDeviceStrategy(points, seeded));
        QCOMPARE(seeded.points.size(), size_t(1));
    }

    // The figures come from the seeded week of punches.
    void figures()
    {
        const QDate today = QDate::currentDate();
        ParlexGetAttendanceStatisticRequestMessage stat;
        stat.setBeginTime(today.addDays(-7).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        stat.setEndTime(today.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        stat.page_number = 1;
        stat.page_size = 100;
        ParlexGetAttendanceStatisticResponseMessage stats;
        QVERIFY(m->getAttendanceStatistic(stat, stats));
        // One row per person with a group: 6 in group 1, 8 in group 2 and the remaining 6 in group
        // 3. Seeded persons without a group do not appear.
        QCOMPARE(stats.total_count, 20);
        // The manager keeps the paging figures of the answer as well, and they must agree with the
        // response.
        QCOMPARE(m->getPageInfo().totalCount, 20);
        int due = 0;
        for (const ST_MSGAttendanceStatistic &row : stats.rows) {
            QVERIFY(row.actual <= row.due);
            // A day with a missing punch the rule counts as an absence is present and absent.
            QVERIFY(row.absent <= row.due);
            due += row.due;
        }
        // More than 20 in total means more than one due day per person on average, so the checks
        // in the loop did not just compare zeros.
        QVERIFY(due > 20);

        ParlexGetAttendanceDetailRequestMessage detail;
        detail.setBeginTime(stat.begin_time);
        detail.setEndTime(stat.end_time);
        detail.setDetailGroupIDList({2});
        detail.page_number = 2;
        detail.page_size = 5;
        ParlexGetAttendanceDetailResponseMessage details;
        QVERIFY(m->getAttendanceDetail(detail, details));
        // Needed for the second page of five to hold anything, and it keeps total_count - 5 above
        // zero in the check that follows.
        QVERIFY(details.total_count > 5);
        QCOMPARE(details.page_number, 2);
        // The second page holds what is left after the first five, five rows at most: a total of 8
        // gives 3 rows, a total of 40 gives 5.
        QCOMPARE(int(details.rows.size()), qMin(5, details.total_count - 5));
        for (const ST_MSGAttendanceDetail &row : details.rows)
            QVERIFY(row.status >= 1 && row.status <= 9);
        // The start is still seven days ago, so an end nine days ago comes before it.
        detail.setEndTime(today.addDays(-9).toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        QVERIFY(!m->getAttendanceDetail(detail, details)); // begin after end
        QCOMPARE(m->getLastErrorCode(), int(ZRP_ERR_INVALID_PARAM));

        ParlexGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage groups;
        const std::string now = QDateTime::currentDateTime()
                                        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                        .toStdString();
        // Begin and end are the same moment, and here that is a valid range.
        groups.setBeginTime(now);
        groups.setEndTime(now);
        ParlexGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage figures;
        QVERIFY(m->getAttendanceInfoStatisticsOfAttendanceGroup(groups, figures));
        QCOMPARE(figures.rows.size(), size_t(4)); // the total, then the three groups
        int should = 0;
        // Starts at 1 to leave out row 0, the total, which must equal the sum of the group rows.
        for (size_t i = 1; i < figures.rows.size(); ++i)
            should += figures.rows[i].should;
        QCOMPARE(figures.rows[0].should, should);
        groups.setDetailGroupIDList({3});
        QVERIFY(m->getAttendanceInfoStatisticsOfAttendanceGroup(groups, figures));
        // With a group filter the total row is absent, so the single row is group 3 itself.
        QCOMPARE(figures.rows.size(), size_t(1));
        QCOMPARE(figures.rows[0].group_id, 3);
        QCOMPARE(figures.records.size(), size_t(1));
    }

    void memberDetails()
    {
        ParlexGetAttendanceArchiveDetailRequestMessage req;
        req.group_id = 2;
        req.page_number = 1;
        req.page_size = 50;
        ParlexGetAttendanceArchiveDetailResponseMessage resp;
        QVERIFY(m->getAttendanceArchiveDetail(req, resp));
        QCOMPARE(resp.total_count, 8);
        // Group 2 is on shift 1, which works Monday to Friday, so the expected start depends on
        // the day the test runs: 540 on a weekday, and -99999, not set, at the weekend.
        const bool weekday = QDate::currentDate().dayOfWeek() <= 5;
        for (const ST_MSGAttendanceArchiveDetail &d : resp.entries) {
            QCOMPARE(d.attendance_group_id, 2);
            QCOMPARE(d.shift_id, 1);
            // Entries of schedule kind 2 are left out, since their start need not follow the
            // weekday rule.
            if (d.schedule_kind != 2)
                QCOMPARE(d.work_start, weekday ? 540 : -99999);
        }
    }

    void operatorRefusedAWrite()
    {
        // The operator gets a connection of its own, so the manager stays logged in as the
        // administrator and can check the store afterwards.
        PlatformClient op(m_pd.host(), m_pd.centralPort(),
                          QString::fromStdString(m_pd.operatorUser()),
                          QString::fromStdString(m_pd.operatorPassword()));
        QVERIFY(op.ok());
        QCOMPARE(op.call(QStringLiteral("ParlexAddAttendanceGroupRequestMessage"),
                         {{QStringLiteral("name"), QStringLiteral("Intruders")}}),
                 int(ZRP_ERR_NO_PRIVILEGE));
        // An accepted empty list would clear group 2. The count of 8 at the end shows that the
        // refusal came before any change.
        QCOMPARE(op.call(QStringLiteral("ParlexSetAttendanceArchiveRequestMessage"),
                         {{QStringLiteral("group_id"), 2},
                          {QStringLiteral("archive_list"), QJsonArray()}}),
                 int(ZRP_ERR_NO_PRIVILEGE));
        // Reads are open to every user.
        QJsonObject body;
        QCOMPARE(op.call(QStringLiteral("ParlexGetAttendanceGroupRequestMessage"), {}, &body), 0);
        // Still three, so the refused group was not stored.
        QCOMPARE(body.value(QStringLiteral("group_list")).toArray().size(), 3);
        QCOMPARE(members(2).size(), size_t(8));
    }

    // A run reports every member once, in flagged batches; a run over nobody still ends with
    // one flagged notification.
    void guardianRuns()
    {
        // The spy must exist before the run is started, or early notifications would be missed.
        QSignalSpy spy(ZrpClient::instance(),
                       &ZrpClient::signalParlexSyncGuardianStateNotifyMessage);
        ParlexSyncGuardianRequestMessage req;
        ParlexSyncGuardianResponseMessage resp;
        QVERIFY(m->SyncGuardian(req, resp));
        QCOMPARE(resp.count_of_persons, 20);
        // The isEmpty() test comes first because last() must not be called on an empty list. The
        // signal's second argument is the last-batch flag, so this waits for the end of the run,
        // for up to ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!spy.isEmpty() && spy.last().at(1).toBool(), 10000);
        int states = 0;
        int failed = 0;
        for (int i = 0; i < spy.count(); ++i) {
            const auto list = spy.at(i).at(0).value<ST_MSGGuardianSyncStateList>();
            // Only the final batch may carry the flag. An early flag would have a client stop
            // listening with states still to come.
            QCOMPARE(list.last_flag, i == spy.count() - 1);
            for (const ST_MSGGuardianSyncState &s : list.states) {
                ++states;
                // The seeded rule pushes the head office's events to the administrator.
                const bool headOffice = s.archive_id >= 7 && s.archive_id <= 14;
                QCOMPARE(s.fail_reason, headOffice ? 0 : 2);
                failed += s.fail_reason != 0 ? 1 : 0;
            }
        }
        // Equal to count_of_persons, so the batches together hold one state for each announced
        // person.
        QCOMPARE(states, 20);
        // 20 persons less the 8 of the head office, 7 to 14, leaves 12 with a fail reason.
        QCOMPARE(failed, 12);

        // Leaves all three groups without members, so the next run has nobody to report. No slot
        // after this one needs them.
        for (int g : {1, 2, 3})
            QVERIFY(setMembers(g, {}));
        // Drops the batches of the first run, so that the count below is that of the second run
        // alone.
        spy.clear();
        QVERIFY(m->SyncGuardian(req, resp));
        QCOMPARE(resp.count_of_persons, 0);
        // Waits for exactly one notification. Without it a client waiting for the flag would not
        // learn that an empty run is over.
        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 10000);
        QVERIFY(spy.at(0).at(1).toBool());
        QVERIFY(spy.at(0).at(0).value<ST_MSGGuardianSyncStateList>().states.empty());
    }
};

// Generates main(). The class is declared in a .cpp file with Q_OBJECT, so the moc output has to
// be included below it for the program to link.
QTEST_MAIN(TestAttendancePlatform)
#include "tst_attendanceplatform.moc"
