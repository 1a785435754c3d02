// The alarm processing queue without a platform: one entry per alarm id (also for comparison
// notifications, by their snapshot source), the 999 cap keeping the entry on display, pushed
// alarms appended as one batch, the
// navigation buttons and counter, the countdown that jumps to the newest alarm while the
// pointer is outside, Close emptying the queue, and the escaped alarm text.

#include "pages/alarms/AlarmRules.h"
#include "pages/alarms/AlarmsInstall.h"
#include "pages/alarms/OverTemperatureProcessDialog.h"

#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexFaceMeta.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds a queue entry of kind 1 around a minimal alarm. The id and the device name can be varied
// separately, so a test can repeat an id with different content.
QPair<int, QVariant> serverAlarm(int id, const std::string &device = "Server 1")
{
    ParlexAlarmMessage alarm;
    alarm.set_id(id);
    alarm.set_alarm_type_code(1001);
    alarm.set_alarm_time("2026-01-02 03:04:05");
    alarm.set_device_name(device);
    return qMakePair(1, QVariant::fromValue(alarm));
}

// Builds a queue entry of kind 5. The alarm id is set only in the source nested in the snapshot
// side, so the entry can be told apart only by reading it from there.
QPair<int, QVariant> comparison(int alarmId)
{
    ParlexCompareNotifyMessage compare;
    ParlexSnapTargetSource source;
    source.set_alarm_id(alarmId);
    CompareSnapInfo side;
    side.set_source(source);
    compare.snapshot_side = side;
    return qMakePair(5, QVariant::fromValue(compare));
}

// A label that is not found gives a readable "<missing>" in the failed comparison instead of a
// null dereference.
QString labelText(QWidget *dialog, const char *name)
{
    auto *label = dialog->findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// sendEvent delivers synchronously, so the dialog has already handled the enter or leave when this
// returns. The real mouse is not involved.
void pointer(QWidget *dialog, bool inside)
{
    QEvent event(inside ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(dialog, &event);
}

} // namespace

// Each test builds its own dialog, so no queue, index or countdown carries over from one test to
// the next. Qt Test pairs a slot with the table of the same name ending in _data.
class TestAlarmsQueue : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the resources and both installs are in
    // place before a dialog is constructed.
    void initTestCase()
    {
        ktInitResources();
        KtWidgetKit::install();
        AlarmsInstall::install();
    }

    void duplicatesAreDroppedById();
    void fullQueueDropsTheOldest();
    void pushedAlarmsArriveAsOneBatch_data();
    void pushedAlarmsArriveAsOneBatch();
    void navigationFollowsTheQueue();
    void countdownJumpsToTheNewest();
    void pointerFreezesTheCountdown();
    void closeEmptiesTheQueue();
    void alarmTextIsEscaped();
};

// The second alarm with id 1 names another device and is still dropped: the id decides, not the
// content.
void TestAlarmsQueue::duplicatesAreDroppedById()
{
    OverTemperatureProcessDialog dialog;
    dialog.appendAlarm(serverAlarm(1), false);
    dialog.appendAlarm(serverAlarm(2), false);
    dialog.appendAlarm(serverAlarm(1, "other"), false);
    QCOMPARE(dialog.queueSize(), 2);
    // Comparison notifications are told apart by their snapshot source's alarm id.
    dialog.appendAlarm(comparison(10), true);
    // Ids 10, 11 and 10 again add two entries to the two already there, which makes four.
    dialog.appendAlarm(comparison(11), true);
    dialog.appendAlarm(comparison(10), true);
    QCOMPARE(dialog.queueSize(), 4);
}

// Ids are queued in order from 1, so index i holds id i + 1. When the overflow removes the front
// entry, the rest move down by one, and the current index has to move with them or the display
// would slip to the next alarm.
void TestAlarmsQueue::fullQueueDropsTheOldest()
{
    OverTemperatureProcessDialog dialog;
    for (int id = 1; id <= OverTemperatureProcessDialog::MaxQueue; ++id)
        dialog.appendAlarm(serverAlarm(id), false);
    // Show entry 6 (id 6), then overflow by one.
    for (int i = 0; i < 5; ++i)
        dialog.on_pushButtonNextAlarm_clicked();
    // The index counts from zero: five steps from 0 reach 5, which holds id 6.
    QCOMPARE(dialog.currentIndex(), 5);
    // The id must be new to the queue. A queued one would be dropped as a duplicate and nothing
    // would overflow.
    dialog.appendAlarm(serverAlarm(1000), false);
    QCOMPARE(dialog.queueSize(), OverTemperatureProcessDialog::MaxQueue);
    // Id 1 has gone from the front and id 1000 stands at the end, while the size stays at the cap.
    QCOMPARE(AlarmRules::alarmOfQueueData(dialog.queue().first().data).get_id(), 2);
    QCOMPARE(AlarmRules::alarmOfQueueData(dialog.queue().last().data).get_id(), 1000);
    // Still the same alarm on display.
    QCOMPARE(AlarmRules::alarmOfQueueData(dialog.queue().at(dialog.currentIndex()).data).get_id(),
             6);
}

// Each row gives the queue before the batch, the batch itself, and the size and end ids expected
// afterwards.
void TestAlarmsQueue::pushedAlarmsArriveAsOneBatch_data()
{
    QTest::addColumn<int>("before"); // entries already queued (ids 1..before)
    QTest::addColumn<int>("pushed"); // alarms pushed in one turn (ids from 5001)
    QTest::addColumn<int>("repeated"); // of them, ids already queued (pushed again)
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("firstId");
    QTest::addColumn<int>("lastId");
    QTest::newRow("empty queue") << 0 << 3 << 0 << 3 << 5001 << 5003;
    // Ids 1 and 2 are pushed again together with the new 5001. Only 5001 is added, so the queue
    // holds 1, 2, 5001.
    QTest::newRow("duplicates dropped") << 2 << 3 << 2 << 3 << 1 << 5001;
    // 1210 alarms compete for 999 places. The 10 old entries and the first 201 pushed ones fall
    // out, which leaves ids 5202 to 6200.
    QTest::newRow("batch over the cap")
            << 10 << 1200 << 0 << OverTemperatureProcessDialog::MaxQueue
            << 5001 + 1200 - OverTemperatureProcessDialog::MaxQueue << 6200;
    // 990 + 20 is 1010, 11 over the cap, so ids 1 to 11 go and 12 becomes the first.
    QTest::newRow("cap reached by the batch")
            << 990 << 20 << 0 << OverTemperatureProcessDialog::MaxQueue << 12 << 5020;
}

// queueAlarm only collects. The queue changes later, when the event loop runs, so the state is
// checked once before that and once after.
void TestAlarmsQueue::pushedAlarmsArriveAsOneBatch()
{
    QFETCH(int, before);
    QFETCH(int, pushed);
    QFETCH(int, repeated);
    QFETCH(int, size);
    QFETCH(int, firstId);
    QFETCH(int, lastId);
    OverTemperatureProcessDialog dialog;
    for (int id = 1; id <= before; ++id)
        dialog.appendAlarm(serverAlarm(id), false);
    // Not checked against the login caches (this test has none; a real alarm they do not know
    // is dropped as stale once the dialog puts it in place).
    for (int i = 0; i < repeated; ++i)
        dialog.queueAlarm(serverAlarm(1 + i), false);
    // New ids start at 5001, above the largest id queued beforehand (990), so they cannot collide
    // with it by accident.
    for (int i = 0; i < pushed - repeated; ++i)
        dialog.queueAlarm(serverAlarm(5001 + i), false);
    // Nothing changes until the batch is applied.
    QCOMPARE(dialog.queueSize(), before);
    // Repeated ids still count here; they are sorted out when the batch is applied.
    QCOMPARE(dialog.queuedAlarmCount(), pushed);
    // QTRY_COMPARE runs the event loop while it polls, which gives the pending batch its turn.
    QTRY_COMPARE(dialog.queuedAlarmCount(), 0);
    QCOMPARE(dialog.queueSize(), size);
    QCOMPARE(AlarmRules::alarmOfQueueData(dialog.queue().first().data).get_id(), firstId);
    QCOMPARE(AlarmRules::alarmOfQueueData(dialog.queue().last().data).get_id(), lastId);
    // The counter shows the position from one, while currentIndex counts from zero.
    QCOMPARE(labelText(&dialog, "labelMessageCount"),
             QStringLiteral("%1/%2").arg(dialog.currentIndex() + 1).arg(size));
    // The test does not call show(): applying the batch brings the dialog up.
    QVERIFY(dialog.isVisible());
}

// Both buttons are hidden while there is a single alarm. From two on they appear, and the one that
// would step past an end of the queue is disabled.
void TestAlarmsQueue::navigationFollowsTheQueue()
{
    OverTemperatureProcessDialog dialog;
    auto *pre = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonPreAlarm"));
    auto *next = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonNextAlarm"));
    QVERIFY(pre && next);
    dialog.appendAlarm(serverAlarm(1), false);
    QVERIFY(pre->isHidden() && next->isHidden());
    dialog.appendAlarm(serverAlarm(2), false);
    QVERIFY(!pre->isHidden() && !next->isHidden());
    // The second alarm joins the end and leaves the first on display.
    QCOMPARE(labelText(&dialog, "labelMessageCount"), QStringLiteral("1/2"));
    QVERIFY(!pre->isEnabled());
    QVERIFY(next->isEnabled());
    dialog.on_pushButtonNextAlarm_clicked();
    QCOMPARE(dialog.currentIndex(), 1);
    QCOMPARE(labelText(&dialog, "labelMessageCount"), QStringLiteral("2/2"));
    QVERIFY(pre->isEnabled());
    QVERIFY(!next->isEnabled());
    dialog.on_pushButtonPreAlarm_clicked();
    QCOMPARE(dialog.currentIndex(), 0);
}

// The ticks are made by calling the timer's slot directly, so the test neither waits for real
// seconds nor depends on timing.
void TestAlarmsQueue::countdownJumpsToTheNewest()
{
    OverTemperatureProcessDialog dialog;
    // The leave event comes first because the countdown runs only while the pointer is outside.
    pointer(&dialog, false);
    for (int id = 1; id <= 3; ++id)
        dialog.appendAlarm(serverAlarm(id), false);
    QCOMPARE(dialog.currentIndex(), 0);
    QVERIFY(dialog.isCountdownRunning());
    QStringList shown;
    for (int tick = 0; tick < 5; ++tick) {
        dialog.slotCloseDialog();
        shown << labelText(&dialog, "labelCloseCounter");
    }
    // The first tick already shows 5, so five ticks end at 1 with the first alarm still on
    // display.
    QCOMPARE(shown, QStringList({"5", "4", "3", "2", "1"}));
    QCOMPARE(dialog.currentIndex(), 0);
    dialog.slotCloseDialog(); // the sixth tick jumps
    // The jump goes from index 0 straight to the last entry, not to the next one.
    QCOMPARE(dialog.currentIndex(), 2);
    QVERIFY(!dialog.isCountdownRunning());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("labelCounter"))->isHidden());
    // The value is back at its start, so a later countdown begins in full.
    QCOMPARE(dialog.countdownValue(), OverTemperatureProcessDialog::CountdownStart);
}

// Entering stops the countdown but keeps its value, and leaving resumes it from there.
void TestAlarmsQueue::pointerFreezesTheCountdown()
{
    OverTemperatureProcessDialog dialog;
    pointer(&dialog, false);
    dialog.appendAlarm(serverAlarm(1), false);
    dialog.appendAlarm(serverAlarm(2), false);
    dialog.slotCloseDialog();
    dialog.slotCloseDialog(); // shown 5, 4
    pointer(&dialog, true);
    QVERIFY(!dialog.isCountdownRunning());
    // The value is the figure the next tick will show: 4 is on the label, 3 is pending.
    QCOMPARE(dialog.countdownValue(), 3);
    pointer(&dialog, false);
    QVERIFY(dialog.isCountdownRunning());
    dialog.slotCloseDialog();
    QCOMPARE(labelText(&dialog, "labelCloseCounter"), QStringLiteral("3"));

    // With one alarm the countdown still ticks after the pointer leaves, but never jumps.
    OverTemperatureProcessDialog single;
    // This dialog has had no pointer event yet, and its countdown is not running after the append.
    single.appendAlarm(serverAlarm(7), false);
    QVERIFY(!single.isCountdownRunning());
    pointer(&single, true);
    pointer(&single, false);
    QVERIFY(single.isCountdownRunning());
    // Twelve ticks are twice the six that make a longer queue jump.
    for (int tick = 0; tick < 12; ++tick)
        single.slotCloseDialog();
    QCOMPARE(single.currentIndex(), 0);
}

// Close drops all five entries, not just the one shown. The index must return to 0 as well: left
// at 1, it would point past the end once the next alarm arrives alone.
void TestAlarmsQueue::closeEmptiesTheQueue()
{
    OverTemperatureProcessDialog dialog;
    for (int id = 1; id <= 5; ++id)
        dialog.appendAlarm(serverAlarm(id), false);
    dialog.on_pushButtonNextAlarm_clicked();
    dialog.on_pushButtonClose_clicked();
    QCOMPARE(dialog.queueSize(), 0);
    QVERIFY(dialog.isHidden());
    dialog.appendAlarm(serverAlarm(9), false);
    QCOMPARE(dialog.queueSize(), 1);
    QCOMPARE(dialog.currentIndex(), 0);
    // A new alarm after Close opens the dialog again by itself.
    QVERIFY(dialog.isVisible());
}

// The device name comes from outside and ends up in rich text, so its markup must appear as
// characters.
void TestAlarmsQueue::alarmTextIsEscaped()
{
    OverTemperatureProcessDialog dialog;
    dialog.appendAlarm(serverAlarm(1, "<b>Server</b> & co"), false);
    // The after-show hook loads the shown entry.
    QTRY_VERIFY(dialog.alarmInfoText().contains(QStringLiteral("&lt;b&gt;Server&lt;/b&gt;")));
    // This also rules out a raw tag standing next to the escaped one.
    QVERIFY(!dialog.alarmInfoText().contains(QStringLiteral("<b>")));
    QCOMPARE(dialog.dialogType(), 3);
}

// The class is declared in a .cpp file, so the moc output has to be included after it or its
// meta-object code would be missing at link time.
QTEST_MAIN(TestAlarmsQueue)
#include "tst_alarms_queue.moc"
