// Scheduling without a server: the temporary-schedule conflict rules, the calendar (grid,
// day colours, cycles, holidays, lines kept and replaced, the filter across a month change),
// the person schedule view (lists, one selection, legend, years, the unsaved mark, apply,
// delete), the group day scheduling (load, add or modify, no save after a failed load, the
// copy's two passes), the copy to groups and the scheduling page (rows, paging, groups, a
// second load during the first).

#include "app/core/WidgetKitHooks.h"
#include "app/i18n/AppTranslationHelper.h"
#include "pages/attendance/AttendanceTr.h"
#include "pages/attendance/rules/AttendanceShowColor.h"
#include "pages/attendance/schedule/AttendanceScheduleManage.h"
#include "pages/attendance/schedule/CalendarTableWidget.h"
#include "pages/attendance/schedule/CopyTempScheduleToAttendanceGroupWidget.h"
#include "pages/attendance/schedule/CopyToAttendanceGroupWidget.h"
#include "pages/attendance/schedule/DailySchedulingWidget.h"
#include "pages/attendance/schedule/PersonScheduleWidget.h"
#include "pages/attendance/schedule/ScheduleItemWidget.h"
#include "pages/attendance/schedule/SchedulingInfoItem.h"
#include "pages/attendance/schedule/TempScheduleCheck.h"
#include "pages/attendance/schedule/TimeLineCellWidget.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexCoreMeta.h"
#include "resources/KtResources.h"
#include "serverlink/attendance/ZRPClientAttendanceManager.h"
#include "tests/pages/attendance/AttendanceTestSupport.h"
#include "widgets/controls/ElidedLabel.h"
#include "widgets/table/KtPageToolView.h"
#include "widgets/table/KtTableView.h"

#include <map>
#include <typeinfo>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Manager = ZRPClientAttendanceManager;
// A known Monday, so tests reach weekdays by offset: +5 is Saturday 9 March, +6 Sunday, +12 the
// next Saturday. Adding whole weeks keeps the weekday, so +7*52 is a Monday again, 3 March 2025.
const QDate kMonday(2024, 3, 4);

// Zeros are no format letters to Qt, so they are copied as they stand: 4 March gives "2024-03-04
// 00:00:00". Start and end dates both carry midnight, which is why an end date equal to a start
// date still means one shared day.
std::string day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
}

// Times are minutes from midnight: 540 is 09:00 and 1080 is 18:00. A clock-out smaller than the
// clock-in, such as 1320 to 360, describes a rule that runs past midnight. The two max values
// widen the rule by a number of minutes; the default 0 adds no window.
ParlexAttendanceTime rule(int id, const char *name, int in, int out, int outMax = 0, int inMax = 0,
                          int color = 2)
{
    ParlexAttendanceTime t;
    t.set_id(id);
    t.set_time_name(name);
    t.set_clock_in_time(in);
    t.set_clock_out_time(out);
    t.set_clock_out_time_max(outMax);
    t.set_clock_in_time_max(inMax);
    t.set_show_color(color);
    return t;
}

// Builds a shift from one list of rule ids per cycle day. With unit 1 the days are weekdays from
// Monday, with unit 2 they are days of a cycle of the given length. Five lists under unit 1
// therefore leave Saturday and Sunday without an entry, while an empty list gives an entry that
// has no rules.
ST_MSGAttendanceShift shift(int id, int unit, int length, const std::vector<std::vector<int>> &days)
{
    ST_MSGAttendanceShift s;
    s.shift_record.set_id(id);
    s.shift_record.set_attendance_class_name("Shift " + std::to_string(id));
    s.shift_record.set_cycle_time_unit(unit);
    s.shift_record.set_cycle_time_value(length);
    for (size_t d = 0; d < days.size(); ++d) {
        ST_MSGAttendanceShiftDay e;
        // Cycle days count from 1, so the list at index 0 becomes day 1.
        e.day_number = int(d) + 1;
        e.time_rule_ids = days[d];
        s.day_entries.push_back(e);
    }
    return s;
}

// The archive id is fixed at 7 to match detail(7, ...), the person the schedule view is opened
// for. Callers pass -99999 as the id of a schedule that is not saved yet.
ParlexAttendanceArchiveTempSchedule temp(int id, int ruleId, const QDate &from, const QDate &to)
{
    ParlexAttendanceArchiveTempSchedule t;
    t.set_id(id);
    t.set_archive_id(7);
    t.set_attendance_time_id(ruleId);
    t.set_start_time(day(from));
    t.set_end_time(day(to));
    t.set_enable_holiday_valid(1);
    t.set_enable_no_clock_in(1);
    t.set_enable_no_clock_out(1);
    return t;
}

// The clock-out flag is 2 while the other two flags are 1. The different value lets
// daySchedulingLoadAndSave see that the dialog hands this flag back as it was loaded and doesn't
// mix it up with its neighbours.
ParlexAttendanceGroupSchedule groupSchedule(int id, int group, int shiftId, const QDate &from,
                                            const QDate &to)
{
    ParlexAttendanceGroupSchedule s;
    s.set_id(id);
    s.set_attendance_group_id(group);
    s.set_attendance_class_id(shiftId);
    s.set_start_time(day(from));
    s.set_end_time(day(to));
    s.set_enable_holiday_valid(1);
    s.set_enable_no_clock_in(1);
    s.set_enable_no_clock_out(2);
    return s;
}

// Everyone built here belongs to group 2 and shift 1, so the tests must provide both for names to
// resolve. Start and end are minutes from midnight, with -99999 for a missing time; a kind of 2
// marks hours that come from a temporary schedule.
ST_MSGAttendanceArchiveDetail detail(int id, int start, int end, int kind = 1)
{
    ST_MSGAttendanceArchiveDetail d;
    d.archive_id = id;
    d.name = "Person " + std::to_string(id);
    d.attendance_group_id = 2;
    d.face_library_id = 3;
    d.shift_id = 1;
    d.schedule_kind = kind;
    d.work_start = start;
    d.work_end = end;
    return d;
}

// Stands in for the platform: it records each request, then fills the response from the lists
// below according to the response's type. Tests set the lists before they act and read the
// recorded requests afterwards. The fail and code members select which requests are refused.
struct FakeSchedulePlatform
{
    std::vector<ParlexAttendanceGroup> groups;
    std::vector<ParlexAttendanceTime> rules;
    std::vector<ST_MSGAttendanceShift> shifts;
    std::vector<ParlexAttendanceHoliday> holidays;
    std::map<int, ParlexAttendanceGroupSchedule> schedules; ///< by group
    std::vector<ParlexAttendanceArchiveTempSchedule> temps;
    std::vector<ST_MSGAttendanceArchiveDetail> details;
    // Clones of the requests in the order they came, since the caller's own request object may be
    // gone when the test looks. Refused requests are in here too.
    QList<std::shared_ptr<ParlexMessage>> sent;
    // Return codes by request class name; a request whose name is not listed is answered normally.
    QHash<QString, int> codes;
    // Zero refuses nobody, as the tests use group ids 2, 3 and 4.
    int failScheduleOfGroup = 0;
    int failWriteOfGroup = 0;
    // Run once in the middle of the next member request, to imitate work that the event loop
    // starts while that request waits.
    std::function<void()> duringDetails;

    int operator()(ParlexRequestMessage &request, ParlexResponseMessage &response)
    {
        // Recorded before any refusal, so a count covers attempts as well as successes: copyPasses
        // counts two adds although one of them is refused.
        sent << std::shared_ptr<ParlexMessage>(request.clone().release());
        const int code = codes.value(QString::fromStdString(request.getClassName()), 0);
        if (code != 0)
            return code;
        // Each cast yields null unless the response has that type, so a request passes through the
        // whole chain and just the matching block acts on it.
        if (auto *r = dynamic_cast<ParlexGetAttendanceGroupResponseMessage *>(&response))
            r->group_list = groups;
        if (auto *r = dynamic_cast<ParlexGetAttendanceTimeRuleResponseMessage *>(&response))
            r->time_rule_list = rules;
        if (auto *r = dynamic_cast<ParlexGetAttendanceShiftResponseMessage *>(&response))
            r->shift_list = shifts;
        if (auto *r = dynamic_cast<ParlexGetAttendanceHolidaysResponseMessage *>(&response))
            r->holidays = holidays;
        if (auto *r = dynamic_cast<ParlexGetAttendanceGroupScheduleResponseMessage *>(&response)) {
            const int group =
                    dynamic_cast<ParlexGetAttendanceGroupScheduleRequestMessage &>(request)
                            .group_id;
            if (group == failScheduleOfGroup)
                return -4010;
            // A group without a schedule is still a success: the code is 0 and the schedule in the
            // response stays untouched. The dialog has to tell this apart from the refusal above.
            auto it = schedules.find(group);
            if (it != schedules.end())
                r->schedule = it->second;
        }
        // A Set request derives from its Add request, so this one cast covers both kinds of write.
        if (auto *q = dynamic_cast<ParlexAddAttendanceGroupScheduleRequestMessage *>(&request))
            if (q->attendance_group_schedule.get_attendance_group_id() == failWriteOfGroup)
                return -7009;
        if (auto *r = dynamic_cast<ParlexGetAttendanceArchiveTempScheduleResponseMessage *>(
                    &response))
            r->schedules = temps;
        // The fixed id 90 lets addApplyDelete follow a new record from the save into the row and
        // on to the delete request.
        if (auto *r = dynamic_cast<ParlexAddAttendanceArchiveTempScheduleResponseMessage *>(
                    &response))
            r->id = 90;
        if (auto *r = dynamic_cast<ParlexGetAttendanceArchiveDetailResponseMessage *>(&response)) {
            const auto &q = dynamic_cast<ParlexGetAttendanceArchiveDetailRequestMessage &>(request);
            // The callback is moved out and cleared before it runs. It sends a member request
            // itself, which comes back into this function; with the member still set, that inner
            // request would start the callback again without end.
            if (duringDetails) {
                auto run = duringDetails;
                duringDetails = nullptr;
                run();
            }
            // Filled after the callback has run, so the outer request gets its answer last, when
            // the inner load is already complete.
            r->total_count = int(details.size());
            r->page_number = q.page_number;
            r->page_size = q.page_size;
            // Rounds up: 120 members at 50 a page give (120 + 49) / 50 = 3 pages.
            r->page_count = (int(details.size()) + q.page_size - 1) / q.page_size;
            // Page numbers start at 1. Page 3 of 120 members at 50 covers indexes 100 to 119, that
            // is 20 rows; a page beyond the end returns no entries.
            for (int i = (q.page_number - 1) * q.page_size;
                 i < int(details.size()) && i < q.page_number * q.page_size; ++i)
                r->entries.push_back(details[size_t(i)]);
        }
        return 0;
    }

    // Requests of exactly the class T (each Set request derives from its Add request).
    template<class T>
    int count() const
    {
        // typeid is compared instead of using dynamic_cast, which would count a modify as an add
        // as well.
        int n = 0;
        for (const auto &m : sent)
            n += typeid(*m) == typeid(T) ? 1 : 0;
        return n;
    }
    // The newest request of exactly the class T, or null if none was sent. The pointer leads into
    // the recorded list, so it must not be used after the list is cleared or the fake is reset.
    template<class T>
    const T *last() const
    {
        // Searched from the end, so an earlier refused attempt of the same class doesn't hide the
        // one that followed it.
        for (int i = sent.size() - 1; i >= 0; --i)
            if (typeid(*sent.at(i)) == typeid(T))
                return static_cast<const T *>(sent.at(i).get());
        return nullptr;
    }
};

// The rules are captured by value, so the lookup stays usable after the caller's vector is gone.
// An id that isn't found returns false and leaves the output alone, which the check reports as
// RuleMissing.
AttendanceTimeRules::RuleLookup lookupOf(const std::vector<ParlexAttendanceTime> &rules)
{
    return [rules](int id, ParlexAttendanceTime &out) {
        for (const ParlexAttendanceTime &t : rules)
            if (t.get_id() == id) {
                out = t;
                return true;
            }
        return false;
    };
}

// A calendar line from 08:30 to 17:30. The 1970 date is a mere carrier for the time of day; the
// days it is drawn on follow from the cycle and the two dates. A different rule id makes a
// separate line out of otherwise equal values.
ScheduleLineInfo shiftLine(int cycleUnit, int cycleValue, int cycleDay, const QDate &from,
                           const QDate &to, int ruleId = 1)
{
    ScheduleLineInfo l;
    l.type = ScheduleLineInfo::ShiftLine;
    l.id = 1;
    l.timeRuleId = ruleId;
    l.cycleUnit = cycleUnit;
    l.cycleValue = cycleValue;
    l.cycleDay = cycleDay;
    l.startDate = from;
    l.endDate = to;
    l.clockIn = QDateTime(QDate(1970, 1, 1), QTime(8, 30));
    l.clockOut = QDateTime(QDate(1970, 1, 1), QTime(17, 30));
    l.showColor = 3;
    return l;
}

} // namespace

// The manager is a singleton and keeps its lists from one test to the next, so a test that needs
// groups, rules or shifts loads them itself through useRulesAndShifts. The fake and the tips are
// members because the handlers installed once in initTestCase go on using them.
class TestAttendanceSchedule : public QObject
{
    Q_OBJECT

private:
    FakeSchedulePlatform m_fake;
    QStringList m_tips;

    // Fills the fake and then has the manager load from it, in that order, since the manager works
    // from what it read at that moment. A test that changes a list afterwards must call the
    // matching init again, as daySchedulingLoadAndSave and copyPasses do.
    void useRulesAndShifts()
    {
        // Group 3 is listed before group 2 on purpose for the ordering checks: the page has to
        // show Office, id 2, in first place.
        m_fake.groups = {ParlexAttendanceGroup(), ParlexAttendanceGroup()};
        m_fake.groups[0].set_id(3);
        m_fake.groups[0].set_attendance_group_name("Workshop");
        m_fake.groups[1].set_id(2);
        m_fake.groups[1].set_attendance_group_name("Office");
        // Four rules, one more than the legend of the person view shows inline. Early, 06:00 to
        // 14:00, overlaps Day, 09:00 to 18:00; Evening starts at 20:00, inside Day's window of 240
        // minutes after the clock-out, which reaches to 22:00.
        m_fake.rules = {rule(1, "Day", 540, 1080, 240, 30, 4), rule(2, "Early", 360, 840, 0, 30, 2),
                        rule(3, "Night", 1320, 360, 0, 0, 6), rule(4, "Evening", 1200, 1320)};
        // Shift 1 uses Day from Monday to Friday and leaves the weekend free.
        m_fake.shifts = {shift(1, 1, 1, {{1}, {1}, {1}, {1}, {1}})};
        Manager *m = Manager::instance();
        m->initAttendanceGroup();
        m->initAttendanceTimeRule();
        m->initAttendanceShift();
    }

private slots:
    void initTestCase()
    {
        // Collects the tips as text, so the tests can compare what the user would have been told.
        startAttendanceTips(m_tips);
        sendAttendanceRequestsTo(m_fake);
        // Set on the class, not on one page, so a single call serves the pages built in the later
        // tests.
        AttendanceScheduleManage::setLibraryNamer(
                [](int id) { return QStringLiteral("Library %1").arg(id); });
    }

    // Qt Test runs this before each test function and before each data row, so the rows of a table
    // don't see each other's requests or tips.
    void init()
    {
        // Assigned into the same object, as the request handler was given this member once and is
        // not installed again.
        m_fake = FakeSchedulePlatform();
        m_tips.clear();
        // Loads the holidays from the fake just emptied, because a holiday left in the singleton
        // would take lines off the calendar in a later test.
        Manager::instance()->initAttendanceHolidays();
    }

    // ---- conflict rules ----

    void conflicts_data()
    {
        // The result travels as an int, so the enum needs no registration as a meta-type for the
        // data table.
        QTest::addColumn<int>("ruleId");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("result");
        // Group schedule: Monday to Friday on "Day" (09:00-18:00, +240 after the clock-out).
        QTest::newRow("early on a Monday clashes with the shift")
                << 2 << kMonday << kMonday << int(TempScheduleCheck::ShiftConflict);
        // Saturday and Sunday have no entry in the five-day shift, and the other temporary
        // schedule lies a week later, so nothing is left to clash with.
        QTest::newRow("early on a weekend")
                << 2 << kMonday.addDays(5) << kMonday.addDays(6) << int(TempScheduleCheck::Ok);
        // Days +5 to +12 hold a full working week. They also hold the Saturday of the Night
        // schedule, which clashes with Early on its own, so the expected value also says that the
        // shift conflict wins over the temporary one.
        QTest::newRow("eight dates from Saturday") << 2 << kMonday.addDays(5) << kMonday.addDays(12)
                                                   << int(TempScheduleCheck::ShiftConflict);
        // Late 22:00-23:00 against Day (09:00-22:00 with its window): touching at 22:00.
        QTest::newRow("touching the shift's window")
                << 4 << kMonday << kMonday << int(TempScheduleCheck::Ok);
        // Another temporary schedule: Night on the next Saturday.
        QTest::newRow("night's morning against early")
                << 2 << kMonday.addDays(12) << kMonday.addDays(12)
                << int(TempScheduleCheck::TempConflict);
        // The check can't compare hours it doesn't know, so an unknown rule id has a result of its
        // own instead of passing as free of conflicts.
        QTest::newRow("unknown rule")
                << 99 << kMonday << kMonday << int(TempScheduleCheck::RuleMissing);
    }

    // Early and Night clash through Night's part after midnight: it runs from 22:00 to 07:00 and
    // Early starts at 06:00. This holds even with both on the same single date, as the last
    // conflict row expects.
    void conflicts()
    {
        QFETCH(int, ruleId);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, result);
        // Night runs to 07:00; Late runs 22:00-23:00, from where Day's window ends.
        const std::vector<ParlexAttendanceTime> rules = {
                rule(1, "Day", 540, 1080, 240, 30), rule(2, "Early", 360, 840, 0, 30),
                rule(3, "Night", 1320, 420), rule(4, "Late", 1320, 1380)};
        // Runs from 30 days before to 60 days after the Monday, so the dates in the table all lie
        // inside it and the outcome depends on the weekdays and hours alone.
        const ParlexAttendanceGroupSchedule group =
                groupSchedule(1, 2, 1, kMonday.addDays(-30), kMonday.addDays(60));
        const ST_MSGAttendanceShift week = shift(1, 1, 1, {{1}, {1}, {1}, {1}, {1}});
        const std::vector<ParlexAttendanceArchiveTempSchedule> others = {
                temp(5, 3, kMonday.addDays(12), kMonday.addDays(12))};
        // The id -99999 marks the checked schedule as new, so it can't be taken for the saved
        // schedule 5 in the list of others.
        QCOMPARE(int(TempScheduleCheck::check(temp(-99999, ruleId, from, to), &group, &week, others,
                                              lookupOf(rules))),
                 result);
    }

    // A period longer than the cycle meets every day of the cycle, wherever the count starts. Four
    // dates against a cycle of three days must therefore reach day 2, where Day from 09:00
    // overlaps Early until 14:00.
    void dayCycleLongerThanTheCycle()
    {
        const std::vector<ParlexAttendanceTime> rules = {rule(1, "Day", 540, 1080),
                                                         rule(2, "Early", 360, 840)};
        // A three-day cycle with its rule on day 2 only.
        const ST_MSGAttendanceShift cycle = shift(1, 2, 3, {{}, {1}, {}});
        const ParlexAttendanceGroupSchedule group =
                groupSchedule(1, 2, 1, kMonday.addDays(-30), kMonday.addDays(60));
        // One date: day 1 of the count, no rule. Four dates: longer than the cycle.
        QCOMPARE(TempScheduleCheck::check(temp(-99999, 2, kMonday, kMonday), &group, &cycle, {},
                                          lookupOf(rules)),
                 TempScheduleCheck::Ok);
        QCOMPARE(TempScheduleCheck::check(temp(-99999, 2, kMonday, kMonday.addDays(3)), &group,
                                          &cycle, {}, lookupOf(rules)),
                 TempScheduleCheck::ShiftConflict);
        // A period that only touches the group schedule at one instant still intersects it.
        QDateTime lo;
        QDateTime hi;
        // Dates are stored as midnight, so a period that ends on the day another begins shares
        // that whole day with it. Treating lo equal to hi as no intersection would miss the
        // conflict on that day.
        QVERIFY(TempScheduleCheck::intersectPeriods(
                QDateTime(kMonday, QTime(0, 0)), QDateTime(kMonday.addDays(2), QTime(0, 0)),
                QDateTime(kMonday.addDays(2), QTime(0, 0)),
                QDateTime(kMonday.addDays(9), QTime(0, 0)), lo, hi));
        QCOMPARE(lo, hi);
    }

    // ---- the calendar ----

    void grid_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("topLeft");
        // The two extremes of the grid: a month starting on Monday has no leading days, one
        // starting on Sunday has six. September 2024 then needs 6 + 30 = 36 cells, more than five
        // weeks hold, hence the fixed 42.
        QTest::newRow("1st on a Monday") << QDate(2024, 4, 10) << QDate(2024, 4, 1);
        QTest::newRow("1st on a Sunday") << QDate(2024, 9, 10) << QDate(2024, 8, 26);
    }

    void grid()
    {
        QFETCH(QDate, month);
        QFETCH(QDate, topLeft);
        CalendarTableWidget calendar;
        calendar.setCalendarDate(month);
        // Polled with a time limit, so the test doesn't rely on the cells having their new dates
        // as soon as setCalendarDate returns.
        QTRY_COMPARE(calendar.cells().first()->getDate(), topLeft);
        QCOMPARE(calendar.cells().size(), 42);
        QCOMPARE(calendar.cells().last()->getDate(), topLeft.addDays(41));
        // The static calculation has to agree with the cells on screen, as other code and tests
        // use it without a calendar at hand.
        QCOMPARE(CalendarTableWidget::firstCellDate(month), topLeft);
        QCOMPARE(calendar.cells().at(0)->getDate().dayOfWeek(), 1);
    }

    // Three colours: today, the other days of the shown month, and days of the neighbouring
    // months. The order of the branches matters, since today also belongs to the shown month and
    // would match the second test.
    void dayColours()
    {
        // A new calendar starts at the current month, so no date is set before the first loop.
        CalendarTableWidget calendar;
        const QDate today = QDate::currentDate();
        for (ScheduleItemWidget *cell : calendar.cells()) {
            if (cell->getDate() == today)
                QCOMPARE(cell->dayColor(), QStringLiteral("#1976d2"));
            else if (cell->getDate().month() == today.month())
                QCOMPARE(cell->dayColor(), QStringLiteral("#eeeeee"));
            else
                QCOMPARE(cell->dayColor(), QStringLiteral("#686868"));
        }
        // Today shown as a day of the neighbouring month.
        calendar.setCalendarDate(today.addMonths(1));
        // Waits for the cells to leave the current month's grid; reading them earlier could still
        // meet today in its highlighted colour.
        QTRY_VERIFY(calendar.cells().first()->getDate() !=
                    CalendarTableWidget::firstCellDate(today));
        // Today is in the next month's grid just when it falls among the leading days before that
        // month's 1st. Being outside the shown month then outweighs being today.
        for (ScheduleItemWidget *cell : calendar.cells())
            if (cell->getDate() == today)
                QCOMPARE(cell->dayColor(), QStringLiteral("#686868"));
    }

    void cycleDays_data()
    {
        QTest::addColumn<int>("cycleDay");
        QTest::addColumn<QList<int>>("offsets");
        // Three-day cycle: the start date itself is the last day of the cycle.
        QTest::newRow("day 1") << 1 << QList<int> {1, 4, 7};
        QTest::newRow("day 2") << 2 << QList<int> {2, 5, 8};
        QTest::newRow("day 3") << 3 << QList<int> {0, 3, 6};
    }

    // A day is drawn when its offset from the start date and the cycle day leave the same
    // remainder modulo the cycle length. With length 3 and cycle day 3 the remainder is 0, which
    // gives the offsets 0, 3 and 6.
    void cycleDays()
    {
        QFETCH(int, cycleDay);
        QFETCH(QList<int>, offsets);
        // The line ends at offset 20, well after the last offset tried, so the end date has no
        // part in the result.
        const ScheduleLineInfo line = shiftLine(2, 3, cycleDay, kMonday, kMonday.addDays(20));
        for (int d = 0; d < 9; ++d)
            QCOMPARE(ScheduleItemWidget::drawsOn(line, kMonday.addDays(d), {}),
                     offsets.contains(d));
        // A weekly line of day 7 only on Sundays.
        const ScheduleLineInfo sunday = shiftLine(1, 1, 7, kMonday, kMonday.addDays(20));
        QVERIFY(ScheduleItemWidget::drawsOn(sunday, kMonday.addDays(6), {}));
        QVERIFY(!ScheduleItemWidget::drawsOn(sunday, kMonday.addDays(5), {}));
    }

    // Both ends of a holiday belong to it: from +1 to +2 two days are left out, and +3 is drawn
    // again.
    void holidaysExcluded()
    {
        ParlexAttendanceHoliday h;
        h.set_start_time(day(kMonday.addDays(1)));
        h.set_end_time(day(kMonday.addDays(2)));
        // A cycle of one day is drawn on each date, so a missing line can come from the holiday
        // alone.
        ScheduleLineInfo line = shiftLine(2, 1, 1, kMonday, kMonday.addDays(9));
        for (int d : {1, 2})
            QVERIFY(!ScheduleItemWidget::drawsOn(line, kMonday.addDays(d), {h}));
        QVERIFY(ScheduleItemWidget::drawsOn(line, kMonday.addDays(3), {h}));
        // The flag says that the schedule also holds on holidays, so the same line appears on the
        // day that was left out before.
        line.holidayValid = true;
        QVERIFY(ScheduleItemWidget::drawsOn(line, kMonday.addDays(1), {h}));
    }

    // A line is recognised by what it stands for, not by how it looks: another colour updates the
    // existing line, another rule id adds one. The records of the calendar and the lines in the
    // cells are compared side by side, as both must follow each change.
    void linesMatchReplaceRemove()
    {
        CalendarTableWidget calendar;
        calendar.setCalendarDate(QDate(2024, 3, 10));
        QTRY_COMPARE(calendar.cells().first()->getDate(), QDate(2024, 2, 26));
        // The grid starts on 26 February, so index 7, the first cell of the second row, is 4
        // March.
        ScheduleItemWidget *monday = calendar.cells().at(7); // 2024-03-04
        QCOMPARE(monday->getDate(), kMonday);
        calendar.addScheduleLine(shiftLine(1, 1, 1, kMonday, kMonday.addDays(27)));
        QCOMPARE(monday->lines().size(), 1);
        QCOMPARE(monday->lines().first()->text(), QStringLiteral("08:30~17:30"));
        QCOMPARE(monday->lines().first()->color(), getAttendanceShowColor(3));
        // The same line again replaces it; another rule of that day adds a second line.
        ScheduleLineInfo changed = shiftLine(1, 1, 1, kMonday, kMonday.addDays(27));
        changed.showColor = 5;
        calendar.addScheduleLine(changed);
        QCOMPARE(calendar.records().size(), 1);
        QCOMPARE(monday->lines().size(), 1);
        QCOMPARE(monday->lines().first()->color(), getAttendanceShowColor(5));
        calendar.addScheduleLine(shiftLine(1, 1, 1, kMonday, kMonday.addDays(27), 2));
        QCOMPARE(calendar.records().size(), 2);
        QCOMPARE(monday->lines().size(), 2);
        // A temporary line; removing what matches nothing changes nothing.
        ScheduleLineInfo t;
        // A temporary line has no cycle; it is drawn on the dates from its start to its end, here
        // on one day.
        t.type = ScheduleLineInfo::TemporaryLine;
        t.id = 9;
        t.startDate = kMonday;
        t.endDate = kMonday;
        calendar.addScheduleLine(t);
        QCOMPARE(monday->lines().size(), 3);
        ScheduleLineInfo none = t;
        none.id = 10;
        calendar.removeScheduleLine(none);
        QCOMPARE(calendar.records().size(), 3);
        calendar.removeScheduleLine(t);
        QCOMPARE(monday->lines().size(), 2);

        // The filter hides shift lines and stays after a month change.
        calendar.setScheduleFilter(3);
        for (TimeLineCellWidget *w : monday->lines())
            QVERIFY(w->isHidden());
        calendar.setCalendarDate(QDate(2024, 4, 10));
        QTRY_COMPARE(calendar.cells().first()->getDate(), QDate(2024, 4, 1));
        for (ScheduleItemWidget *cell : calendar.cells()) {
            // The filter is read from each cell itself: the shift lines end on 31 March, so the
            // April grid, which begins on 1 April, has none of them to look at.
            QCOMPARE(cell->getScheduleFilter(), 3);
            for (TimeLineCellWidget *w : cell->lines())
                QVERIFY(w->isHidden());
        }
        calendar.clearScheduleLines();
        QVERIFY(calendar.records().isEmpty());
    }

    // ---- the person schedule view ----

    void schedulingInfoItemMark()
    {
        SchedulingInfoItem row;
        row.setName(QStringLiteral("Early"));
        row.slot_editItemStatus(true);
        row.slot_editItemStatus(true);
        QCOMPARE(row.name(), QStringLiteral("Early*"));
        row.setName(QStringLiteral("A*B"));
        // Taking the mark off removes each asterisk in the text, not just the last character, so
        // "A*B" comes back as "AB".
        row.slot_editItemStatus(false);
        QCOMPARE(row.name(), QStringLiteral("AB"));
        // The item pointer is no registered meta-type: the signal is counted directly.
        int deleted = 0;
        QListWidgetItem *sent = nullptr;
        connect(&row, &SchedulingInfoItem::sendDelete, this, [&](QListWidgetItem *item) {
            ++deleted;
            sent = item;
        });
        row.on_deletePushButton_clicked();
        QCOMPARE(deleted, 1);
        // The row was never given a list item, so the signal carries null; receivers get whatever
        // item the row holds.
        QVERIFY(sent == nullptr);

        // A name wider than the list's row ends in an ellipsis instead of being cut; the row
        // keeps the whole name.
        const QString longName = QStringLiteral("Default shift(Default group)");
        row.setName(longName);
        row.resize(150, 50);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        const auto *label = row.findChild<ElidedLabel *>(QStringLiteral("nameLabel"));
        QVERIFY(label);
        // Eliding depends on the width the layout gives the label, which may arrive after the
        // window is exposed, hence the wait.
        QTRY_VERIFY(label->isElided());
        QCOMPARE(row.name(), longName);
    }

    void personView()
    {
        useRulesAndShifts();
        // The dates hang on the current day because the calendar opens at the current month; with
        // fixed dates its records would depend on when the test runs.
        const QDate today = QDate::currentDate();
        m_fake.schedules[2] = groupSchedule(11, 2, 1, today.addDays(-10), today.addDays(60));
        m_fake.temps = {temp(5, 4, today.addDays(3), today.addDays(4))};
        PersonScheduleWidget view;
        // Loads both lists in one call: the schedule of the person's group, here group 2, goes to
        // the normal list and the person's own temporary schedules to the other.
        view.setPersonInfo(detail(7, 540, 1080));
        QCOMPARE(view.normalList()->count(), 1);
        QCOMPARE(view.tempList()->count(), 1);
        auto *normalRow =
                PersonScheduleWidget::rowOf(view.normalList(), view.normalList()->item(0));
        // The shift's name followed by the group's name in brackets, both looked up by id in the
        // lists the manager loaded.
        QCOMPARE(normalRow->name(), QStringLiteral("Shift 1(Office)"));
        QCOMPARE(normalRow->time(),
                 QString::fromStdString(day(today.addDays(-10))).left(10) + QLatin1Char('~') +
                         QString::fromStdString(day(today.addDays(60))).left(10));
        // The group's row shows whole: no scroll bar over it, the list as high as the row.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.normalList()->horizontalScrollBar()->isVisible());
        QVERIFY(normalRow->sizeHint().height() <= view.normalList()->viewport()->height());
        QVERIFY(view.normalList()->visualItemRect(view.normalList()->item(0)).bottom() <
                view.normalList()->viewport()->height());
        // The days schedule is shown read-only.
        QVERIFY(!view.editorEnabled());
        QVERIFY(!view.calendar()->records().isEmpty());

        // Choosing the temporary row: the form takes it, the other list's row is unselectable.
        view.tempList()->setCurrentRow(0);
        view.slot_clickedTempScheduleItem(view.tempList()->item(0));
        QVERIFY(view.editorEnabled());
        // Removing the selectable flag is how the two lists behave as one selection: the row of
        // the list not in use can't stay highlighted next to the chosen one.
        QVERIFY(!(view.normalList()->item(0)->flags() & Qt::ItemIsSelectable));
        // The first entry stands for no rule chosen and carries -99999; the rule of the temporary
        // schedule, 4, is then found by its id rather than by its position.
        QCOMPARE(view.shiftBox()->itemData(0).toInt(), -99999);
        QCOMPARE(view.shiftBox()->currentData().toInt(), 4);
        view.slot_clickedNormalScheduleItem(view.normalList()->item(0));
        QVERIFY(!(view.tempList()->item(0)->flags() & Qt::ItemIsSelectable));
        QVERIFY(!view.editorEnabled());

        // Legend: three inline, the fourth in the drop list.
        view.slot_updateUIParam();
        // Four rules are loaded, so three legend entries fit inline and the fourth makes the drop
        // list appear.
        QCOMPARE(view.legendItems().size(), 3);
        QVERIFY(view.colorDropShown());
        // Years 2010 to 2060.
        QCOMPARE(view.yearBox()->count(), 51);
        QCOMPARE(view.yearBox()->itemData(50).toInt(), 2060);
    }

    // Walks one row through its life: new, refused by the view's own checks, refused by the
    // platform, saved, deleted. The checks in the view come first, so a schedule they turn down
    // never leaves as a request.
    void addApplyDelete()
    {
        useRulesAndShifts();
        // 5 + 364 days after the Monday, which is 8 March 2025. The group schedule runs for two
        // years, so the date lies inside it and is free just because shift 1 has no weekend days.
        const QDate saturday = kMonday.addDays(5 + 7 * 52); // a Saturday a year ahead
        m_fake.schedules[2] = groupSchedule(11, 2, 1, kMonday, kMonday.addYears(2));
        PersonScheduleWidget view;
        view.setPersonInfo(detail(7, 540, 1080));
        // Counts how often the opener is told to reload, which should follow saves and deletions
        // that reached the platform, not refusals or unsaved rows.
        QSignalSpy saved(&view, &PersonScheduleWidget::updatePersonSchedule);

        view.on_addTempSchedulePushButton_clicked();
        QCOMPARE(view.tempList()->count(), 1);
        // The row is fetched once and used again after the save, so applying must update this row
        // in place instead of building a new one.
        auto *row = PersonScheduleWidget::rowOf(view.tempList(), view.tempList()->item(0));
        // New rows are numbered from 0, and the asterisk shows that nothing has been saved yet.
        QCOMPARE(row->name(), attendanceTr("TK_NewTempShift") + QStringLiteral("0*"));
        // No rule chosen: refused, nothing sent.
        m_fake.sent.clear();
        view.on_applyPushButton_clicked();
        QVERIFY(!m_fake.last<ParlexAddAttendanceArchiveTempScheduleRequestMessage>());
        // Begin after end: refused.
        view.shiftBox()->setCurrentIndex(view.shiftBox()->findData(2));
        view.startEdit()->setDate(saturday.addDays(1));
        view.endEdit()->setDate(saturday);
        view.on_applyPushButton_clicked();
        QVERIFY(!m_fake.last<ParlexAddAttendanceArchiveTempScheduleRequestMessage>());
        QTRY_VERIFY(!m_tips.isEmpty());
        QCOMPARE(m_tips.last(),
                 QStringLiteral("2:") + attendanceTr("TK_StartDateGreaterThanEndDate"));
        // A weekday clashes with the group's shift.
        view.startEdit()->setDate(kMonday.addDays(7 * 52));
        view.endEdit()->setDate(kMonday.addDays(7 * 52));
        view.on_applyPushButton_clicked();
        QVERIFY(!m_fake.last<ParlexAddAttendanceArchiveTempScheduleRequestMessage>());
        // Saturday: added; the platform refusing a time conflict keeps the row unsaved.
        view.startEdit()->setDate(saturday);
        view.endEdit()->setDate(saturday);
        // The key must be the class name as getClassName returns it. The request now passes the
        // view's checks and is refused on the other side.
        m_fake.codes.insert(QStringLiteral("ParlexAddAttendanceArchiveTempScheduleRequestMessage"),
                            -6216);
        m_tips.clear();
        view.on_applyPushButton_clicked();
        QTRY_VERIFY(!m_tips.isEmpty());
        QCOMPARE(m_tips.last(),
                 QStringLiteral("2:") + attendanceTr("TK_TimeConflictIsNotCompatible"));
        QVERIFY(row->name().endsWith(QLatin1Char('*')));
        m_fake.codes.clear();
        view.on_applyPushButton_clicked();
        const auto *added = m_fake.last<ParlexAddAttendanceArchiveTempScheduleRequestMessage>();
        QVERIFY(added);
        QCOMPARE(added->attendance_archive_temp_schedule.get_start_time(), day(saturday));
        // One signal for two attempts: the refused one must not make the opener reload.
        QCOMPARE(saved.count(), 1);
        // After the save the row takes the name of its rule and loses the asterisk.
        QCOMPARE(row->name(), QStringLiteral("Early"));
        // The id given by the platform must replace -99999 in the record kept with the item;
        // without it a later delete couldn't name the saved schedule.
        QCOMPARE(view.tempList()
                         ->item(0)
                         ->data(PersonScheduleWidget::kRecordRole)
                         .value<ParlexAttendanceArchiveTempSchedule>()
                         .get_id(),
                 90);

        // An unsaved row goes without a request; a saved one after the platform agreed.
        view.on_addTempSchedulePushButton_clicked();
        QCOMPARE(view.tempList()->count(), 2);
        int asked = 0;
        // Answers the question in place of the user: 1 agrees, 0 declines. The counter shows that
        // both deletions ask, including the one that sends nothing.
        view.setConfirmation([&asked](const QString &, const QString &) {
            ++asked;
            return 1;
        });
        m_fake.sent.clear();
        // The second row is the unsaved one. It is unknown to the platform, so removing it from
        // the list is all there is to do and the opener has nothing to reload.
        view.slot_deleteItem(view.tempList()->item(1));
        QCOMPARE(view.tempList()->count(), 1);
        QCOMPARE(m_fake.count<ParlexDelAttendanceArchiveTempScheduleRequestMessage>(), 0);
        QCOMPARE(saved.count(), 1);
        view.slot_deleteItem(view.tempList()->item(0));
        QCOMPARE(view.tempList()->count(), 0);
        const auto *deleted = m_fake.last<ParlexDelAttendanceArchiveTempScheduleRequestMessage>();
        QVERIFY(deleted);
        // A record is named by the pair of archive id and schedule id: person 7 and the id 90
        // handed out on saving.
        QCOMPARE(deleted->archive_temp_schedule_list.front(), std::make_pair(7, 90));
        QCOMPARE(asked, 2);
        // The opener's list follows the deletion as it follows a save.
        QCOMPARE(saved.count(), 2);
        // Declined: nothing happens.
        view.on_addTempSchedulePushButton_clicked();
        view.setConfirmation([](const QString &, const QString &) { return 0; });
        view.slot_deleteItem(view.tempList()->item(0));
        QCOMPARE(view.tempList()->count(), 1);
    }

    // ---- copy to the person's group ----

    void copyToGroup()
    {
        useRulesAndShifts();
        CopyTempScheduleToAttendanceGroupWidget copy;
        copy.setAttendanceGroupId(2);
        copy.setTempSchedule(temp(-99999, 2, kMonday, kMonday));
        QCOMPARE(copy.groupBoxes().size(), 1);
        QVERIFY(copy.groupBoxes().value(2)->isChecked());
        QVERIFY(copy.allBox()->isChecked());
        // Unchecking the group leaves select-all checked; unchecking select-all clears the group.
        copy.groupBoxes().value(2)->setChecked(false);
        QVERIFY(copy.allBox()->isChecked());
        copy.allBox()->setChecked(false);
        // Checking select-all ticks the group again, so the last unchecking has something to
        // clear.
        copy.allBox()->setChecked(true);
        copy.allBox()->setChecked(false);
        QVERIFY(!copy.groupBoxes().value(2)->isChecked());
        // The group is unchecked at this point and no answer to the confirmation has been set, so
        // the dialog has to stop for lack of a group without sending anything.
        m_fake.sent.clear();
        copy.on_surePushButton_clicked();
        QVERIFY(m_fake.sent.isEmpty());
        copy.groupBoxes().value(2)->setChecked(true);
        copy.setConfirmation([](const QString &, const QString &) { return 1; });
        QSignalSpy copied(&copy, &CopyTempScheduleToAttendanceGroupWidget::copied);
        copy.on_surePushButton_clicked();
        QCOMPARE(copied.count(), 1);
        const auto *applied = m_fake.last<ParlexApplyTempScheduleToAttendanceGroupRequestMessage>();
        QVERIFY(applied);
        QCOMPARE(applied->attendance_group_id_list, std::vector<int> {2});
        // The schedule may be copied before it is saved, so its id goes out as -99999 unchanged.
        QCOMPARE(applied->attendance_archive_temp_schedule.get_id(), -99999);
    }

    // ---- group day scheduling ----

    void daySchedulingLoadAndSave()
    {
        useRulesAndShifts();
        // A cycle of four days: Early twice, Night once, then a day off. The manager has to read
        // the shifts again before the dialog can offer shift 2.
        m_fake.shifts.push_back(shift(2, 2, 4, {{2}, {2}, {3}, {}}));
        Manager::instance()->initAttendanceShift();
        m_fake.schedules[2] = groupSchedule(11, 2, 2, kMonday, kMonday.addDays(30));
        DailySchedulingWidget dialog;
        dialog.setConfirmation([](const QString &, const QString &) { return 1; });
        QSignalSpy updated(&dialog, &DailySchedulingWidget::signalUpdateSchedule);
        dialog.setAttendanceGroup(2);
        QCOMPARE(dialog.scheduleId(), 11);
        QCOMPARE(dialog.shiftBox()->currentData().toInt(), 2);
        QCOMPARE(dialog.startEdit()->date(), kMonday);
        // The dialog was opened for a given group, so the group can't be changed inside it.
        QVERIFY(!dialog.groupBox()->isEnabled());
        dialog.on_surePushButton_clicked();
        const auto *set = m_fake.last<ParlexSetAttendanceGroupScheduleRequestMessage>();
        QVERIFY(set);
        QCOMPARE(set->attendance_group_schedule.get_id(), 11);
        // The flag came in as 2 with the loaded schedule; a save that changed nothing must return
        // the same value.
        QCOMPARE(set->attendance_group_schedule.get_enable_no_clock_out(), 2);
        QCOMPARE(updated.count(), 1);

        // A group without a schedule: an add.
        dialog.setAttendanceGroup(3);
        QCOMPARE(dialog.scheduleId(), -99999);
        QCOMPARE(dialog.endEdit()->date(), QDate::currentDate().addMonths(1));
        dialog.on_surePushButton_clicked();
        const auto *added = m_fake.last<ParlexAddAttendanceGroupScheduleRequestMessage>();
        QVERIFY(added);
        QCOMPARE(added->attendance_group_schedule.get_attendance_group_id(), 3);
        QCOMPARE(added->attendance_group_schedule.get_id(), -99999);
    }

    // A failed load must not let a save modify the schedule of the group shown before.
    void failedLoadRefusesSave()
    {
        useRulesAndShifts();
        m_fake.schedules[2] = groupSchedule(11, 2, 1, kMonday, kMonday.addDays(30));
        m_fake.failScheduleOfGroup = 3;
        DailySchedulingWidget dialog;
        dialog.setConfirmation([](const QString &, const QString &) { return 1; });
        // Group 2 is loaded first so the dialog holds a real id, 11, which the failed load of
        // group 3 then has to drop.
        dialog.setAttendanceGroup(2);
        QCOMPARE(dialog.scheduleId(), 11);
        dialog.setAttendanceGroup(3);
        QCOMPARE(dialog.scheduleId(), -99999);
        // The id -99999 alone would look like a group without a schedule, which may be saved as an
        // add. The separate loaded state is what tells a failed lookup from an empty one.
        QVERIFY(!dialog.loaded());
        m_fake.sent.clear();
        dialog.on_surePushButton_clicked();
        QCOMPARE(m_fake.count<ParlexSetAttendanceGroupScheduleRequestMessage>(), 0);
        QCOMPARE(m_fake.count<ParlexAddAttendanceGroupScheduleRequestMessage>(), 0);
        QTRY_VERIFY(!m_tips.isEmpty());
        // Declining the confirmation sends nothing either.
        m_fake.failScheduleOfGroup = 0;
        dialog.setAttendanceGroup(3);
        dialog.setConfirmation([](const QString &, const QString &) { return 0; });
        m_fake.sent.clear();
        dialog.on_surePushButton_clicked();
        QVERIFY(m_fake.sent.isEmpty());
    }

    // The copy first looks up the schedule of each checked group and writes afterwards. The
    // lookups decide between add and modify, so a failure among them stops the copy while no group
    // has been changed yet.
    void copyPasses()
    {
        useRulesAndShifts();
        ParlexAttendanceGroup third;
        third.set_id(4);
        third.set_attendance_group_name("Yard");
        m_fake.groups.push_back(third);
        Manager::instance()->initAttendanceGroup();
        // Group 3 already has a schedule and must be modified under its own id 21; groups 2 and 4
        // have none and get an add.
        m_fake.schedules[3] = groupSchedule(21, 3, 1, kMonday, kMonday.addDays(30));
        CopyToAttendanceGroupWidget copy;
        copy.setSchedule(groupSchedule(-99999, 2, 1, kMonday, kMonday.addDays(10)));
        copy.rebuildGroups();
        // The keys come in ascending order of id, although the manager was given the groups as 3,
        // 2, 4.
        QCOMPARE(copy.groupBoxes().keys(), (QList<int> {2, 3, 4}));
        copy.allBox()->setChecked(true);
        for (QCheckBox *b : copy.groupBoxes())
            QVERIFY(b->isChecked());
        // A lookup that fails writes nothing.
        m_fake.failScheduleOfGroup = 4;
        m_fake.sent.clear();
        QSignalSpy copied(&copy, &CopyToAttendanceGroupWidget::copied);
        copy.on_surePushButton_clicked();
        QCOMPARE(m_fake.count<ParlexAddAttendanceGroupScheduleRequestMessage>(), 0);
        QCOMPARE(m_fake.count<ParlexSetAttendanceGroupScheduleRequestMessage>(), 0);
        QCOMPARE(copied.count(), 0);
        // A write that fails: the others are still written.
        m_fake.failScheduleOfGroup = 0;
        // With group 2 refused, the record should show adds for 2 and 4 and a modify for 3. The
        // refused add is part of the count because the fake records a request before it answers.
        m_fake.failWriteOfGroup = 2;
        m_fake.sent.clear();
        copy.on_surePushButton_clicked();
        QCOMPARE(m_fake.count<ParlexAddAttendanceGroupScheduleRequestMessage>(), 2);
        QCOMPARE(m_fake.count<ParlexSetAttendanceGroupScheduleRequestMessage>(), 1);
        QCOMPARE(m_fake.last<ParlexSetAttendanceGroupScheduleRequestMessage>()
                         ->attendance_group_schedule.get_id(),
                 21);
        // The opener's list follows what was written.
        QCOMPARE(copied.count(), 1);
    }

    // ---- the scheduling page ----

    void rowTexts()
    {
        useRulesAndShifts();
        QCOMPARE(AttendanceScheduleManage::scheduleText(detail(1, 540, 1080, 2)),
                 QStringLiteral("09:00~18:00(") + attendanceTr("TK_TempSchedule") +
                         QLatin1Char(')'));
        // One missing time is enough to replace the whole range with dashes.
        QCOMPARE(AttendanceScheduleManage::scheduleText(detail(1, 540, -99999)),
                 QStringLiteral("------"));
        ST_MSGAttendanceArchiveDetail unknown = detail(1, 540, 1080);
        // No loaded shift has the id 77, so column 4 shows the text for no scheduling instead of
        // an empty cell.
        unknown.shift_id = 77;
        const KtTableDataList row = AttendanceScheduleManage::memberRow(
                unknown, 101, QStringLiteral("Office"), QStringLiteral("Library 3"));
        QCOMPARE(row.at(0).m_strText, QStringLiteral("101"));
        QCOMPARE(row.at(4).m_strText, attendanceTr("TK_NoScheduling"));
        QCOMPARE(AttendanceScheduleManage::memberRow(detail(1, 540, 1080), 1, QString(), QString())
                         .at(4)
                         .m_strText,
                 QStringLiteral("Shift 1"));
        // A page below 1 becomes 1. Both 100 and 5 are replaced by 50, so an unsupported size
        // falls back to 50 whether it is too large or too small.
        QCOMPARE(AttendanceScheduleManage::clampPage(0, 100), qMakePair(1, 50));
        QCOMPARE(AttendanceScheduleManage::clampPage(2, 5), qMakePair(2, 50));
    }

    void schedulingPage()
    {
        useRulesAndShifts();
        // Three pages at 50 a page: two full ones and a last one with 20 rows.
        for (int i = 1; i <= 120; ++i)
            m_fake.details.push_back(detail(i, 540, 1080));
        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        // Groups by id, not by name.
        QCOMPARE(page.groupList()->item(0)->text(), QStringLiteral("Office"));
        QCOMPARE(page.table()->rowCount(), 50);
        page.slot_goToPage(3, 50);
        QCOMPARE(page.table()->rowCount(), 20);
        // Row numbers run on across the pages: the first row of page 3 is 2 * 50 + 1 = 101.
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("101"));
        // Adding a temporary schedule needs a member.
        page.slot_clickedlistWidget(QModelIndex());
        QCOMPARE(page.selectedMember(), -99999);
        page.on_addTempOrderButton_clicked();
        QTRY_VERIFY(!m_tips.isEmpty());
        QCOMPARE(m_tips.last(),
                 QStringLiteral("2:") + attendanceTr("TK_WithoutSelectAttendanceGroupPerson"));
    }

    // A load started while another builds its rows takes over; the rows never mix.
    void secondLoadTakesOver()
    {
        useRulesAndShifts();
        for (int i = 1; i <= 60; ++i)
            m_fake.details.push_back(detail(i, 540, 1080));
        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        bool inner = false;
        m_fake.duringDetails = [&] {
            // Runs while the first request is on the wire, as the event loop would.
            inner = page.loadMembers(2, 50);
        };
        QVERIFY(!page.loadMembers(1, 50));
        QVERIFY(inner);
        // Page 2 of 60 members holds 51 to 60. Mixed rows would give more than 10, and a late page
        // 1 would begin with 1.
        QCOMPARE(page.table()->rowCount(), 10);
        QCOMPARE(page.table()->getCellText(0, 0), QStringLiteral("51"));
    }

    // The pager describes the rows shown: those of the page that took over, none after a
    // refused load.
    void pagerFollowsShownRows_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("pager");
        QTest::newRow("page turned meanwhile") << false << 10 << QStringLiteral("2/2 of 60");
        QTest::newRow("refused load") << true << 0 << QStringLiteral("0/0 of 0");
    }

    // Turns to page 2, then asks for page 1 in a way that doesn't succeed, either refused or
    // overtaken. The pager text and the row count are compared together, since each could go wrong
    // alone.
    void pagerFollowsShownRows()
    {
        QFETCH(bool, refused);
        QFETCH(int, rows);
        QFETCH(QString, pager);
        useRulesAndShifts();
        for (int i = 1; i <= 60; ++i)
            m_fake.details.push_back(detail(i, 540, 1080));
        AttendanceScheduleManage page;
        page.slot_updateAttendanceGroupList();
        auto *bar = page.findChild<KtPageToolView *>();
        QVERIFY(bar);
        // Loaded before the refusal or the callback is set up, so this first turn succeeds and
        // gives the pager a state that a refused load has to clear.
        page.slot_goToPage(2, 50);
        QCOMPARE(attendancePagerText(bar), QStringLiteral("2/2 of 60"));
        if (refused)
            m_fake.codes.insert(QStringLiteral("ParlexGetAttendanceArchiveDetailRequestMessage"),
                                -4010);
        else // runs while the request for page 1 waits, as the event loop would
            m_fake.duringDetails = [&page] { page.slot_goToPage(2, 50); };
        // If the overtaken load won, the table would have 50 rows and the pager would stand at
        // page 1; after a refusal, a pager left at "2/2 of 60" would describe rows that are gone.
        page.slot_goToPage(1, 50);
        QCOMPARE(page.table()->rowCount(), rows);
        QCOMPARE(attendancePagerText(bar), pager);
    }
};

// Creates the application object that the widgets need and runs the slots. The class with Q_OBJECT
// is defined in a source file, so its generated moc code has to be included here, after the class.
QTEST_MAIN(TestAttendanceSchedule)
#include "tst_attendanceschedule.moc"
