// 1,000 alarms a second for 10 s into a map's alarm list (as they arrive from the client's
// notification queue, every 10 ms all those due by then): the longest stall of the GUI thread,
// which must stay under 100 ms.

#include "gis/maptools/AlarmPopDialog.h"

#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

class BenchGisAlarmList : public QObject
{
    Q_OBJECT

private slots:
    void thousandAlarmsASecond();
};

void BenchGisAlarmList::thousandAlarmsASecond()
{
    ktInitResources();
    gis_test::resetClient();
    for (int i = 1; i <= 20; ++i)
        gis_test::addCamera(i, "CAM" + std::to_string(i), 100 + i);
    gis_test::addAlarmType(2001, "TK_MotionDetection", 3);
    QWidget page;
    page.resize(800, 600);
    auto *list = new AlarmPopDialog(&page);
    page.show();
    list->setShow(true);
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    int sent = 0;
    QElapsedTimer clock;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        // One alarm per millisecond gone by: a late tick catches up, as a queue that filled
        // while the GUI thread was busy would.
        const int due = int(qMin<qint64>(clock.elapsed(), 10000));
        for (; sent < due; ++sent) {
            ParlexAlarmMessage a;
            a.set_uid("CAM" + std::to_string(1 + sent % 20) + "_001");
            a.set_channel_source_flag(1);
            a.set_alarm_type_code(2001);
            a.set_alarm_time("2024-05-06 07:08:09");
            list->addAlarmMessage(a);
        }
    });
    // The heartbeat measures how long the event loop was away.
    qint64 longest = 0;
    QElapsedTimer beat;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout,
                     [&] { longest = qMax(longest, beat.restart()); });
    QElapsedTimer total;
    total.start();
    beat.start();
    clock.start();
    feeder.start(10);
    heartbeat.start(1);
    while (total.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    feeder.stop();
    heartbeat.stop();
    qInfo("%d alarms in %lld ms; %d rows kept; longest GUI stall %lld ms", sent, total.elapsed(),
          list->rowCount(), longest);
    QCOMPARE(list->rowCount(), 100);
    QVERIFY(sent >= 9000);
    QVERIFY(longest < 100);
}

QTEST_MAIN(BenchGisAlarmList)
#include "bench_gis_alarmlist.moc"
