// platformd's judgement of an attendance day against the punches and the time rule, for every
// status: a member scheduled on a 09:00-18:00 rule, the day's punches, and how the rule counts
// a missing clock-in or clock-out (2 an absence, 3 lateness or an early leave) give the day's
// status and the figures the statistics add up (present, absent, late, early), also for a day
// still running whose clock-in window has closed without a punch.

#include "platform/parlex/generated/ParlexAttendance.h"
#include "platform/server/handlers/attendance/AttendanceBook.h"
#include "platform/server/handlers/attendance/AttendanceKinds.h"
#include "platform/server/store/ServerStore.h"

#include <memory>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDate kDay(2026, 3, 4);
constexpr int kFiguresMember = 7;

ParlexAttendanceTime figuresRule(int noInState, int noOutState)
{
    ParlexAttendanceTime t;
    t.set_id(1);
    t.set_time_name("Day");
    t.set_show_color(1);
    t.set_clock_in_enable(2);
    t.set_clock_in_time(9 * 60);
    t.set_clock_in_time_delay(5);
    t.set_clock_in_time_min(60);
    t.set_clock_in_time_max(120);
    t.set_no_clock_in_state(noInState);
    t.set_no_clock_in_as_time(210);
    t.set_clock_out_enable(2);
    t.set_clock_out_time(18 * 60);
    t.set_clock_out_time_early(5);
    t.set_clock_out_time_min(120);
    t.set_clock_out_time_max(120);
    t.set_no_clock_out_state(noOutState);
    t.set_no_clock_out_as_time(210);
    return t;
}

} // namespace

class TestAttendanceFigures : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_store = std::make_unique<ServerStore>();
        QString error;
        QVERIFY2(m_store->open(m_dir.filePath(QStringLiteral("figures-%1.db").arg(++m_serial)),
                               &error),
                 qPrintable(error));
        ParlexAttendanceGroup group;
        group.set_id(1);
        group.set_attendance_group_name("Office");
        QVERIFY(m_store->put(attendance_kinds::kAttendanceGroup, 1, group.toJson()));
        QVERIFY(m_store->put(
                attendance_kinds::kMember, kFiguresMember,
                {{QStringLiteral("id"), kFiguresMember}, {QStringLiteral("group_id"), 1}}));
        // A week's shift with the rule on every day, the group on it around the day.
        ST_MSGAttendanceShift shift;
        shift.shift_record.set_id(1);
        shift.shift_record.set_attendance_class_name("Week");
        shift.shift_record.set_cycle_time_unit(1);
        shift.shift_record.set_cycle_time_value(1);
        for (int d = 1; d <= 7; ++d) {
            ST_MSGAttendanceShiftDay day;
            day.day_number = d;
            day.time_rule_ids = {1};
            shift.day_entries.push_back(day);
        }
        QVERIFY(m_store->put(attendance_kinds::kShift, 1, shift.toJson()));
        ParlexAttendanceGroupSchedule schedule;
        schedule.set_id(1);
        schedule.set_attendance_group_id(1);
        schedule.set_attendance_class_id(1);
        schedule.set_start_time(
                kDay.addDays(-30).toString(attendance_kinds::kDateFormat).toStdString() +
                " 00:00:00");
        schedule.set_end_time(
                kDay.addDays(30).toString(attendance_kinds::kDateFormat).toStdString() +
                " 00:00:00");
        schedule.set_enable_holiday_valid(1);
        schedule.set_enable_no_clock_in(1);
        schedule.set_enable_no_clock_out(1);
        QVERIFY(m_store->put(attendance_kinds::kGroupSchedule, 1, schedule.toJson()));
    }
    void cleanup() { m_store.reset(); }

    void dayFollowsPunchesAndRule_data()
    {
        QTest::addColumn<QStringList>("punches");
        QTest::addColumn<int>("noInState");
        QTest::addColumn<int>("noOutState");
        QTest::addColumn<QString>("now"); // "HH:mm" of the day itself, or empty: the next day
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("figures"); // present absent late early

        const QStringList none;
        QTest::newRow("normal") << QStringList {"08:55", "18:05"} << 2 << 2 << "" << 1 << "1000";
        QTest::newRow("late") << QStringList {"09:30", "18:05"} << 2 << 2 << "" << 3 << "1010";
        QTest::newRow("left early")
                << QStringList {"08:55", "17:00"} << 2 << 2 << "" << 4 << "1001";
        QTest::newRow("late and left early")
                << QStringList {"09:30", "17:00"} << 2 << 2 << "" << 5 << "1011";
        QTest::newRow("no punch") << none << 2 << 2 << "" << 2 << "0100";
        QTest::newRow("no punch, the rule counting missing punches otherwise")
                << none << 3 << 3 << "" << 2 << "0100";
        QTest::newRow("no check-in, an absence")
                << QStringList {"18:05"} << 2 << 2 << "" << 8 << "1100";
        QTest::newRow("no check-in, lateness")
                << QStringList {"18:05"} << 3 << 2 << "" << 8 << "1010";
        QTest::newRow("no check-out, an absence")
                << QStringList {"08:55"} << 2 << 2 << "" << 9 << "1100";
        QTest::newRow("no check-out, an early leave")
                << QStringList {"08:55"} << 2 << 3 << "" << 9 << "1001";
        QTest::newRow("late, no check-out an absence")
                << QStringList {"09:30"} << 2 << 2 << "" << 6 << "1110";
        QTest::newRow("late, no check-out an early leave")
                << QStringList {"09:30"} << 2 << 3 << "" << 5 << "1011";
        QTest::newRow("no check-in an absence, left early")
                << QStringList {"17:00"} << 2 << 2 << "" << 7 << "1101";
        QTest::newRow("no check-in lateness, left early")
                << QStringList {"17:00"} << 3 << 2 << "" << 5 << "1011";
        // Today at noon: the clock-in window closed without a punch, the day still runs.
        QTest::newRow("today, no check-in yet, an absence")
                << none << 2 << 2 << "12:00" << 8 << "0100";
        QTest::newRow("today, no check-in yet, lateness")
                << none << 3 << 2 << "12:00" << 8 << "0010";
        QTest::newRow("today, in time so far")
                << QStringList {"08:55"} << 2 << 2 << "12:00" << 1 << "1000";
    }

    void dayFollowsPunchesAndRule()
    {
        QFETCH(QStringList, punches);
        QFETCH(int, noInState);
        QFETCH(int, noOutState);
        QFETCH(QString, now);
        QFETCH(int, status);
        QFETCH(QString, figures);
        QVERIFY(m_store->put(attendance_kinds::kTimeRule, 1,
                             figuresRule(noInState, noOutState).toJson()));
        int id = 0;
        for (const QString &p : punches)
            QVERIFY(m_store->put(attendance_kinds::kPunch, ++id,
                                 {{QStringLiteral("id"), id},
                                  {QStringLiteral("archive_id"), kFiguresMember},
                                  {QStringLiteral("time"),
                                   kDay.toString(attendance_kinds::kDateFormat) + QLatin1Char(' ') +
                                           p + QStringLiteral(":00")}}));
        const AttendanceBook book(*m_store);
        const bool running = !now.isEmpty();
        const QDateTime at = running
                ? QDateTime(kDay, QTime::fromString(now, QStringLiteral("HH:mm")))
                : QDateTime(kDay.addDays(1), QTime(12, 0));
        const AttendanceBook::DayResult r = book.evaluate(kFiguresMember, kDay, at, running);
        QCOMPARE(r.due, 1);
        QCOMPARE(int(r.status), status);
        const QString counted = QString::number(r.attended) + QString::number(int(r.absent)) +
                QString::number(int(r.late)) + QString::number(int(r.early));
        QCOMPARE(counted, figures);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ServerStore> m_store;
    int m_serial = 0;
};

QTEST_GUILESS_MAIN(TestAttendanceFigures)
#include "tst_attendancefigures.moc"
