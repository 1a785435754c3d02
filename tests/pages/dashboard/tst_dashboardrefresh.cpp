// The dashboard's refresh cycle over a fake source, with driven ticks (no real 30 s waits).

#include "pages/dashboard/monitoring/DashboardRefresher.h"
#include "pages/dashboard/monitoring/DashboardSource.h"
#include "platform/parlex/generated/ParlexAttendanceMeta.h"
#include "platform/parlex/generated/ParlexStatisticsMeta.h"
#include "tests/pages/dashboard/DashboardTestSource.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using dashboard_test::FakeSource;

namespace {

ST_AlarmStatisticsOfOrgaRecords dayRecord(const char *day, int count)
{
    ST_AlarmStatisticsOfOrgaRecords r;
    r.time_label = day;
    r.count = count;
    r.alarm_type = 2001;
    return r;
}

ST_SnapDetailSamplesOfOrgaRecords sample(const char *label, int persons, int vehicles)
{
    ST_SnapDetailSamplesOfOrgaRecords r;
    r.time_label = label;
    ST_SnapDetailSamplesOfOrgaRecordsSamples p;
    p.image_type = 2;
    p.count = persons;
    ST_SnapDetailSamplesOfOrgaRecordsSamples v;
    v.image_type = 4;
    v.count = vehicles;
    r.samples = {p, v};
    return r;
}

const QDateTime kNow(QDate(2024, 3, 10), QTime(14, 30, 5));

} // namespace

class TestDashboardRefresh : public QObject
{
    Q_OBJECT

private slots:
    void tickSchedule()
    {
        FakeSource fake;
        DashboardRefresher r(&fake);
        r.setClock([] { return kNow; });
        r.setChoice(5, {7});
        r.refreshData();
        // Five requests at start.
        QCOMPARE(fake.asked,
                 (QStringList {"figures 5", "alarms 2024-03-04~2024-03-10", "traffic 2",
                               "traffic 3", "attendance 7"}));
        QVERIFY(r.refreshTimer()->isActive());
        QCOMPARE(r.refreshTimer()->interval(), DashboardRefresher::kTickMs);
        // Then two per tick, the hourly one every 120 ticks, the 7-day ones every 2880.
        int hourly = 0;
        int daily = 0;
        for (int tick = 1; tick <= 2880; ++tick) {
            fake.asked.clear();
            r.slotrefreshTimeOut();
            hourly += fake.asked.contains(QStringLiteral("traffic 3"));
            daily += fake.asked.contains(QStringLiteral("traffic 2"));
            if (tick == 1)
                QCOMPARE(fake.asked, (QStringList {"figures 5", "attendance 7"}));
        }
        QCOMPARE(hourly, 24);
        QCOMPARE(daily, 1);

        // A new organization: all five at once; the counters keep counting.
        r.slotrefreshTimeOut();
        const int hourTicks = r.hourTicks();
        fake.asked.clear();
        r.slotCurChoosedOrgaChanged(6);
        QCOMPARE(fake.asked.size(), 5);
        QCOMPARE(fake.asked.first(), QStringLiteral("figures 6"));
        QCOMPARE(r.hourTicks(), hourTicks);
    }

    void notifyAndTimeOut()
    {
        FakeSource fake;
        DashboardRefresher r(&fake);
        r.setClock([] { return kNow; });
        r.setChoice(5, {7});
        QSignalSpy toasts(&r, &DashboardRefresher::toast);
        QSignalSpy figures(&r, &DashboardRefresher::figuresReady);
        r.refreshData();
        QVERIFY(r.notifyTimer()->isActive());
        // Figures of another organization are dropped.
        ST_MSGCenterDetectionDevAndSnapStatistics other;
        other.organization_id = 4;
        r.slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(other);
        QCOMPARE(figures.count(), 0);
        QVERIFY(r.notifyTimer()->isActive());
        ST_MSGCenterDetectionDevAndSnapStatistics mine;
        mine.organization_id = 5;
        mine.devices_online = 3;
        mine.devices_offline = 1;
        mine.warnings_today = 2;
        mine.snapshots_today = 9;
        mine.person_snapshots = 4;
        mine.licence_plate_snapshots = 1;
        mine.vehicle_snapshots = 3;
        mine.person_and_vehicle_snapshots = 1;
        r.slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(mine);
        QCOMPARE(figures.count(), 1);
        QCOMPARE(figures.first().first().value<QVector<int>>(),
                 (QVector<int> {3, 1, 2, 9, 4, 1, 3, 1}));
        QVERIFY(!r.notifyTimer()->isActive());
        // No notify in time: "TK_TimeOut".
        r.refreshData();
        toasts.clear();
        r.slotNotifyTimeOut();
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("TK_TimeOut"));
        QCOMPARE(toasts.first().at(1).toInt(), 2);
        // A failed request: an error toast, no time-out waiting.
        fake.fail = true;
        r.notifyTimer()->stop();
        toasts.clear();
        r.slotrefreshTimeOut();
        QVERIFY(!r.notifyTimer()->isActive());
        QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("TK_GetFailed"));
        QCOMPARE(toasts.first().at(1).toInt(), 3);
    }

    void tables()
    {
        // Days with gaps: seven keys, zeros where nothing came, two records of a day add up, a
        // day outside the week is dropped.
        QMap<QString, double> alarms;
        DashboardRefresher::parseAlarmStatistics(
                {dayRecord("2024-03-10", 2), dayRecord("2024-03-10", 1), dayRecord("2024-03-01", 9),
                 dayRecord("2024-03-05", 4)},
                kNow.date(), alarms);
        QCOMPARE(alarms.size(), 7);
        QCOMPARE(alarms.firstKey(), QStringLiteral("2024-03-04"));
        QCOMPARE(alarms.value(QStringLiteral("2024-03-10")), 3.0);
        QCOMPARE(alarms.value(QStringLiteral("2024-03-05")), 4.0);
        QCOMPARE(alarms.value(QStringLiteral("2024-03-06")), 0.0);
        QMap<QString, double> persons;
        QMap<QString, double> vehicles;
        DashboardRefresher::parsePersonCarStatistics({sample("2024-03-09", 5, 6)}, kNow.date(),
                                                     persons, vehicles);
        QCOMPARE(persons.value(QStringLiteral("2024-03-09")), 5.0);
        QCOMPARE(vehicles.value(QStringLiteral("2024-03-09")), 6.0);
        // Hours: 24 keys "00" to "23"; a label longer than "yyyy-MM-dd HH" matches none.
        DashboardRefresher::parsePersonCarStatisticsByHour(
                {sample("2024-03-10 08", 1, 2), sample("2024-03-10 09:00", 7, 7)}, persons,
                vehicles);
        QCOMPARE(persons.size(), 24);
        QCOMPARE(persons.firstKey(), QStringLiteral("00"));
        QCOMPARE(persons.value(QStringLiteral("08")), 1.0);
        QCOMPARE(vehicles.value(QStringLiteral("08")), 2.0);
        double all = 0;
        for (double v : persons)
            all += v;
        QCOMPARE(all, 1.0);
    }

    void handOver()
    {
        FakeSource fake;
        fake.alarms = {dayRecord("2024-03-10", 2)};
        fake.traffic = {sample("2024-03-10", 1, 1)};
        DashboardRefresher r(&fake);
        r.setClock([] { return kNow; });
        QSignalSpy days(&r, &DashboardRefresher::dayDataReady);
        QSignalSpy hours(&r, &DashboardRefresher::hourDataReady);
        QSignalSpy attendance(&r, &DashboardRefresher::attendanceReady);
        QSignalSpy strangers(&r, &DashboardRefresher::strangersDue);
        r.refreshData();
        QCOMPARE(days.count(), 1);
        QCOMPARE(hours.count(), 1);
        QCOMPARE(attendance.count(), 1);
        QCOMPARE(strangers.count(), 1);
        using DayFigures = QMap<QString, double>;
        const DayFigures firstDays = days.first().first().value<DayFigures>();
        QCOMPARE(firstDays.value(QStringLiteral("2024-03-10")), 2.0);
        r.slotrefreshTimeOut();
        QCOMPARE(days.count(), 1); // not again before a day of ticks
        QCOMPARE(hours.count(), 1);
        QCOMPARE(strangers.count(), 2);
        r.stop();
        r.slotrefreshTimeOut();
        QCOMPARE(strangers.count(), 2);
    }

    void choiceDuringARefresh_data()
    {
        // Where the operator picks organization 6 while the refresh for 5 waits.
        QTest::addColumn<QString>("during");
        QTest::newRow("the figures request") << QStringLiteral("figures 5");
        QTest::newRow("the 7-day request") << QStringLiteral("traffic 2");
        QTest::newRow("the attendance request") << QStringLiteral("attendance 7");
    }

    void choiceDuringARefresh()
    {
        QFETCH(QString, during);
        FakeSource fake;
        DashboardRefresher r(&fake);
        r.setClock([] { return kNow; });
        r.setChoice(5, {7});
        r.refreshData(); // the first refresh: everything for 5
        r.slotrefreshTimeOut(); // a tick: figures and attendance only
        QSignalSpy days(&r, &DashboardRefresher::dayDataReady);
        QSignalSpy hours(&r, &DashboardRefresher::hourDataReady);
        QSignalSpy figures(&r, &DashboardRefresher::figuresReady);
        QSignalSpy toasts(&r, &DashboardRefresher::toast);
        bool picked = false;
        fake.whileAsking = [&](const QString &asked) {
            if (asked == during && !picked) {
                picked = true;
                // Organization 6's 7-day alarms, as the platform holds them.
                fake.alarms = {dayRecord("2024-03-10", 42)};
                r.slotCurChoosedOrgaChanged(6);
            }
        };
        fake.asked.clear();
        fake.askedFor.clear();
        if (during == QLatin1String("traffic 2"))
            r.slotCurChoosedAttendanceChanged({7}); // a refresh that asks for the 7 days
        else
            r.slotrefreshTimeOut();
        QVERIFY(picked);
        // Right after the running refresh, one for 6 asks for everything: nothing is left to
        // the next tick, and each request of a refresh is for one organization.
        QCOMPARE(fake.askedFor.count(6), 4);
        const int first6 = int(fake.askedFor.indexOf(6));
        QVERIFY(first6 > 0);
        for (int i = first6; i < fake.askedFor.size(); ++i)
            QCOMPARE(fake.askedFor.at(i), i == fake.askedFor.size() - 1 ? 7 : 6);
        QCOMPARE(fake.asked.mid(first6),
                 (QStringList {"figures 6", "alarms 2024-03-04~2024-03-10", "traffic 2",
                               "traffic 3", "attendance 7"}));
        QCOMPARE(r.organizationId(), 6);
        // Only the new organization's tables were handed on, once.
        QCOMPARE(days.count(), 1);
        QCOMPARE(hours.count(), 1);
        using DayFigures = QMap<QString, double>;
        QCOMPARE(days.first().first().value<DayFigures>().value(QStringLiteral("2024-03-10")),
                 42.0);
        // The figures that come are 6's: 5's are dropped, and nothing times out.
        ST_MSGCenterDetectionDevAndSnapStatistics old;
        old.organization_id = 5;
        r.slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(old);
        QCOMPARE(figures.count(), 0);
        ST_MSGCenterDetectionDevAndSnapStatistics mine;
        mine.organization_id = 6;
        r.slotProcessParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(mine);
        QCOMPARE(figures.count(), 1);
        QVERIFY(!r.notifyTimer()->isActive());
        for (const QList<QVariant> &t : qAsConst(toasts))
            QVERIFY(t.at(0).toString() != QLatin1String("TK_TimeOut"));
    }
};

QTEST_MAIN(TestDashboardRefresh)
#include "tst_dashboardrefresh.moc"
