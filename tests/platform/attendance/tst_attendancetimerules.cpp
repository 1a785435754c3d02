// The attendance time rules shared by platformd and the client: rules overlapping on a shift's
// day (touching counts), a temporary schedule's window against other rules (touching does
// not), the days check against a weekly or day-cycle shift, and the cycle day of a date.

#include "platform/attendance/AttendanceTimeRules.h"

#include <map>
#include <QtTest>

// Checks the static functions of AttendanceTimeRules on rules and shifts built in memory, with
// times given as minutes of the day. A slot ending in _data fills a table, and the slot of the
// same name without the suffix runs once per row. The tested functions get rules by id through a
// callback, which the helpers in the anonymous namespace supply along with the shifts. No slot
// changes shared state, so they can run in any order. The metatype lets nested day lists be used
// as a test column.
Q_DECLARE_METATYPE(std::vector<std::vector<int>>)

namespace {

using R = AttendanceTimeRules;

// An out below in means the rule runs past midnight. outMax is a length in minutes after the
// clock-out, not a time of day: out 1080 with outMax 240 reaches 1320.
ParlexAttendanceTime rule(int id, int in, int out, int outMax, int inMax = 0)
{
    ParlexAttendanceTime t;
    t.set_id(id);
    t.set_clock_in_time(in);
    t.set_clock_out_time(out);
    t.set_clock_out_time_max(outMax);
    t.set_clock_in_time_max(inMax);
    return t;
}

// Rules of the tables by id: 1 08:00-12:00, 2 12:00-18:00, 3 22:00-06:00 (night),
// 4 05:00-07:00, 5 08:00-12:01, 6 09:00-18:00 with 4 h after the clock-out.
R::RuleLookup lookup()
{
    // Static, so the returned lambda can read the table without capturing it and stays valid after
    // lookup() has returned.
    static const std::map<int, ParlexAttendanceTime> rules {
            {1, rule(1, 480, 720, 0)}, {2, rule(2, 720, 1080, 0)}, {3, rule(3, 1320, 360, 0)},
            {4, rule(4, 300, 420, 0)}, {5, rule(5, 480, 721, 0)},  {6, rule(6, 540, 1080, 240)},
    };
    return [](int id, ParlexAttendanceTime &out) {
        auto it = rules.find(id);
        // An unknown id gives false and leaves out untouched; the rows with id 99 depend on this.
        if (it == rules.end())
            return false;
        out = it->second;
        return true;
    };
}

// Day numbers start at 1 and follow the list position: {{3}, {1, 2}} puts rule 3 on day 1 and
// rules 1 and 2 on day 2. An empty inner list still makes an entry, a day without rules, while
// days past the end of the list get no entry at all.
ST_MSGAttendanceShift shift(int unit, int length, const std::vector<std::vector<int>> &days)
{
    ST_MSGAttendanceShift s;
    s.shift_record.set_cycle_time_unit(unit);
    s.shift_record.set_cycle_time_value(length);
    for (size_t d = 0; d < days.size(); ++d) {
        ST_MSGAttendanceShiftDay day;
        day.day_number = int(d) + 1;
        day.time_rule_ids = days[d];
        s.day_entries.push_back(day);
    }
    return s;
}

} // namespace

class TestAttendanceTimeRules : public QObject
{
    Q_OBJECT

private slots:
    void spans()
    {
        QCOMPARE(R::ruleSpans(540, 1080, 240), (std::vector<R::Span> {{540, 1320}}));
        // Past midnight the rule also holds the start of its own day.
        QCOMPARE(R::ruleSpans(1320, 360, 60), (std::vector<R::Span> {{1320, 1440}, {0, 420}}));
        // A window has no clock-out offset, so its part after midnight ends at 360 itself.
        QCOMPARE(R::windowSpans(1320, 360), (std::vector<R::Span> {{1320, 1440}, {0, 360}}));
    }

    void shiftDayOverlap_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("apart") << 1 << 6 << true; // 08:00-12:00 and 09:00-22:00
        // Both rules hold minute 720, which is enough for an overlap on a shift's day.
        QTest::newRow("touching") << 1 << 2 << true;
        // Rule 3 also holds 0 to 360 of its own day, and rule 4 starts at 300.
        QTest::newRow("night holds the early morning") << 3 << 4 << true;
        QTest::newRow("night and day") << 3 << 2 << false;
        // The pair check reports a rule as overlapping itself; it is shiftHasOverlap that lets a
        // repeated id pass.
        QTest::newRow("same rule") << 2 << 2 << true;
    }

    void shiftDayOverlap()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, overlap);
        ParlexAttendanceTime x;
        ParlexAttendanceTime y;
        QVERIFY(lookup()(a, x) && lookup()(b, y));
        QCOMPARE(R::shiftRulesOverlap(x, y), overlap);
        // The result must not depend on the order of the two rules, unlike conflictsWithTempRule
        // below.
        QCOMPARE(R::shiftRulesOverlap(y, x), overlap);
    }

    void shiftHasOverlap_data()
    {
        QTest::addColumn<std::vector<std::vector<int>>>("days");
        QTest::addColumn<bool>("overlap");
        // Number of the day where the overlap was found, 0 if there is none.
        QTest::addColumn<int>("day");
        QTest::newRow("one rule a day")
                << std::vector<std::vector<int>> {{1}, {2}, {3}} << false << 0;
        QTest::newRow("two apart") << std::vector<std::vector<int>> {{3, 2}} << false << 0;
        QTest::newRow("second day touches")
                << std::vector<std::vector<int>> {{3}, {1, 2}} << true << 2;
        QTest::newRow("a rule twice is no overlap")
                << std::vector<std::vector<int>> {{2, 2}} << false << 0;
        QTest::newRow("unknown ids are ignored")
                << std::vector<std::vector<int>> {{2, 99}} << false << 0;
    }

    void shiftHasOverlap()
    {
        QFETCH(std::vector<std::vector<int>>, days);
        QFETCH(bool, overlap);
        QFETCH(int, day);
        int found = 0;
        QCOMPARE(R::shiftHasOverlap(shift(1, 1, days), lookup(), &found), overlap);
        QCOMPARE(found, day);
        // Entries of one day number count together.
        ST_MSGAttendanceShift split = shift(1, 1, {{1}});
        ST_MSGAttendanceShiftDay again;
        again.day_number = 1;
        again.time_rule_ids = {2};
        // Each of the two entries for day 1 holds a single rule, so neither overlaps by itself.
        // Only when they are taken together do rules 1 and 2 meet at 720.
        split.day_entries.push_back(again);
        QVERIFY(R::shiftHasOverlap(split, lookup()));
    }

    void intersectPeriods_data()
    {
        QTest::addColumn<qint64>("s1");
        QTest::addColumn<qint64>("e1");
        QTest::addColumn<qint64>("s2");
        QTest::addColumn<qint64>("e2");
        QTest::addColumn<bool>("meet");
        QTest::addColumn<qint64>("lo");
        QTest::addColumn<qint64>("hi");
        QTest::newRow("inside") << qint64(0) << qint64(100) << qint64(10) << qint64(20) << true
                                << qint64(10) << qint64(20);
        // Both ends belong to a period, so a shared end point counts and gives a result of zero
        // length.
        QTest::newRow("one instant") << qint64(0) << qint64(100) << qint64(100) << qint64(200)
                                     << true << qint64(100) << qint64(100);
        QTest::newRow("apart") << qint64(0) << qint64(99) << qint64(100) << qint64(200) << false
                               << qint64(0) << qint64(0);
    }

    void intersectPeriods()
    {
        QFETCH(qint64, s1);
        QFETCH(qint64, e1);
        QFETCH(qint64, s2);
        QFETCH(qint64, e2);
        QFETCH(bool, meet);
        QFETCH(qint64, lo);
        QFETCH(qint64, hi);
        // Starting from 0 lets the "apart" row compare the outputs too.
        qint64 l = 0;
        qint64 h = 0;
        QCOMPARE(R::intersectPeriods(s1, e1, s2, e2, l, h), meet);
        QCOMPARE(l, lo);
        QCOMPARE(h, hi);
    }

    void hasTimeConflict_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("conflict");
        // Ending at 720 where rule 2 begins is allowed here, though the same touch is an overlap
        // within a shift.
        QTest::newRow("touching is no conflict") << 480 << 720 << 2 << false;
        QTest::newRow("one minute over") << 480 << 721 << 2 << true;
        QTest::newRow("night's tail") << 300 << 420 << 3 << true;
        // The window splits into 1380 to 1440 and 0 to 120, and both parts lie within rule 3.
        QTest::newRow("candidate over midnight") << 1380 << 120 << 3 << true;
        // Rule 6 clocks out at 1080 but holds until 1080 + 240 = 1320, so a start at 1300 is still
        // inside.
        QTest::newRow("clock-out offset counts") << 1300 << 1400 << 6 << true;
        QTest::newRow("unknown id") << 0 << 1439 << 99 << false;
    }

    void hasTimeConflict()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, id);
        QFETCH(bool, conflict);
        QCOMPARE(R::hasTimeConflict(start, end, {id}, lookup()), conflict);
    }

    // A temporary schedule on rule 5 (08:00-12:01, so it clashes with rule 2) against shifts.
    void conflictsWithShift_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("length");
        QTest::addColumn<std::vector<std::vector<int>>>("days");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<bool>("conflict");
        const QDate monday(2024, 3, 4);
        // Five entries cover Monday to Friday; days 6 and 7 have none, which leaves the weekend
        // free.
        const std::vector<std::vector<int>> weekdays {{2}, {2}, {2}, {2}, {2}};
        QTest::newRow("weekly, on a Monday") << 1 << 1 << weekdays << monday << monday << true;
        QTest::newRow("weekly, a weekend")
                << 1 << 1 << weekdays << monday.addDays(5) << monday.addDays(6) << false;
        QTest::newRow("weekly, 8 dates from Saturday")
                << 1 << 1 << weekdays << monday.addDays(5) << monday.addDays(12) << true;
        // Saturday to the next Friday: seven dates take in each weekday once, so the working days
        // are reached although the range starts on a free day.
        QTest::newRow("weekly, 7 dates")
                << 1 << 1 << weekdays << monday.addDays(5) << monday.addDays(11) << true;
        QTest::newRow("no day conflicts") << 1 << 1 << std::vector<std::vector<int>> {{3}} << monday
                                          << monday.addDays(30) << false;
        // Day cycle of 3: positions count from the first common date.
        QTest::newRow("day cycle, rest day first")
                << 2 << 3 << std::vector<std::vector<int>> {{}, {2}, {}} << monday << monday
                << false;
        QTest::newRow("day cycle, second date")
                << 2 << 3 << std::vector<std::vector<int>> {{}, {2}, {}} << monday
                << monday.addDays(1) << true;
        // Four dates cover the whole cycle of 3; the rule on day 3 is met on the third date.
        QTest::newRow("day cycle, longer than the cycle")
                << 2 << 3 << std::vector<std::vector<int>> {{}, {}, {2}} << monday
                << monday.addDays(3) << true;
    }

    void conflictsWithShift()
    {
        QFETCH(int, unit);
        QFETCH(int, length);
        QFETCH(std::vector<std::vector<int>>, days);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(bool, conflict);
        ParlexAttendanceTime t;
        QVERIFY(lookup()(5, t));
        QCOMPARE(R::conflictsWithShift(t, shift(unit, length, days), from, to, lookup()), conflict);
    }

    void conflictsWithTempRule()
    {
        ParlexAttendanceTime a;
        ParlexAttendanceTime b;
        QVERIFY(lookup()(1, a) && lookup()(2, b));
        QVERIFY(!R::conflictsWithTempRule(a, b)); // 08:00-12:00 touches 12:00-18:00
        QVERIFY(lookup()(5, a));
        QVERIFY(R::conflictsWithTempRule(a, b));
        // The other side's clock-out offset counts, the candidate's does not.
        QVERIFY(lookup()(6, b));
        // Rule 7 starts at 1200, after the clock-out of rule 6 at 1080 but before its offset ends
        // at 1320. Swapping the arguments drops that offset, so the order matters.
        QVERIFY(R::conflictsWithTempRule(rule(7, 1200, 1260, 0), b));
        QVERIFY(!R::conflictsWithTempRule(b, rule(7, 1200, 1260, 0))); // 09:00-18:00: apart
        QVERIFY(!R::conflictsWithTempRule(rule(8, 1100, 1130, 0), rule(9, 1140, 1200, 0)));
    }

    void cycleDay_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("day");
        // Weekly: the weekday of the date (2024-03-04 is a Monday).
        QTest::newRow("week, Monday") << 1 << 1 << 0 << 1;
        QTest::newRow("week, Sunday") << 1 << 1 << 6 << 7;
        // Days: the start date itself is the last day of the cycle.
        QTest::newRow("3 days, start") << 2 << 3 << 0 << 3;
        // The day is the offset modulo the length, with 0 read as the length: 5 gives 2, and 6
        // gives 3. This differs from conflictsWithShift, where the first date is position 1.
        QTest::newRow("3 days, +1") << 2 << 3 << 1 << 1;
        QTest::newRow("3 days, +5") << 2 << 3 << 5 << 2;
        QTest::newRow("3 days, +6") << 2 << 3 << 6 << 3;
        // The remainder of -1 in C++ is negative, so it has to be wrapped into the range 1 to 3.
        QTest::newRow("before the start") << 2 << 3 << -1 << 2;
        // 0 stands for no cycle day; a length of 0 cannot be used as a divisor.
        QTest::newRow("no length") << 2 << 0 << 4 << 0;
        QTest::newRow("unknown unit") << 3 << 3 << 4 << 0;
    }

    void cycleDay()
    {
        QFETCH(int, unit);
        QFETCH(int, length);
        QFETCH(int, offset);
        QFETCH(int, day);
        const QDate start(2024, 3, 4);
        // Only the shift record is passed, so the day entries can be left empty.
        QCOMPARE(R::cycleDayOn(shift(unit, length, {}).shift_record, start, start.addDays(offset)),
                 day);
    }
};

QTEST_APPLESS_MAIN(TestAttendanceTimeRules)
#include "tst_attendancetimerules.moc"
