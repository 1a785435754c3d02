// The map's alarm list and the device-change debounce: the newest alarm on top, at most 100
// rows with numbers counting on, the numbers starting again after a clear, a device's alarm
// without play button, the time of day and the type name from the type tables, alarms of
// unknown sources dropped; ten device changes 500 ms apart give one signal 2000 ms after the
// last.

#include "gis/maptools/AlarmPopDialog.h"
#include "gis/maptools/DevStateChangeSpecialPro.h"
#include "media/alarm/FormAlarmVideoWidget.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"

#include "app/i18n/AppLanguageTr.h"
#include "resources/KtResources.h"
#include "tests/gis/GisTestCache.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

ParlexAlarmMessage alarmOf(const std::string &uid, bool channel, int code,
                           const char *time = "2024-05-06 07:08:09")
{
    ParlexAlarmMessage a;
    a.set_uid(uid);
    a.set_channel_source_flag(channel ? 1 : 0);
    a.set_alarm_type_code(code);
    a.set_alarm_time(time);
    return a;
}

} // namespace

class TestGisAlarmList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void channelAlarmRow();
    void deviceAlarmHasNoPlayButton();
    void unknownSourcesAreDropped();
    void listKeepsTheNewestHundred();
    void clearStartsTheNumbersAgain();
    void videoWindowStaysWithItsAlarm();
    void burstOfDeviceChangesGivesOneSignal();
};

void TestGisAlarmList::initTestCase()
{
    ktInitResources();
    gis_test::resetClient();
    gis_test::addCamera(1, "CAM1", 11);
    gis_test::addCamera(2, "CAM2", 21);
    gis_test::addAlarmType(2001, "TK_MotionDetection", 3);
    gis_test::addAlarmType(2013, "TK_DeviceReboot", 2);
}

void TestGisAlarmList::channelAlarmRow()
{
    QWidget page;
    AlarmPopDialog list(&page);
    list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.rowCount(), 1);
    AlarmUnitWidget *row = list.unitAt(0);
    QVERIFY(row);
    const AlarmUnitWidget::Param p = row->getParam();
    QCOMPARE(p.name, QStringLiteral("cam-CAM1"));
    QCOMPARE(p.channelId, 11);
    QCOMPARE(p.channelUid, QStringLiteral("CAM1_001"));
    QCOMPARE(p.time, QStringLiteral(" 07:08:09"));
    QCOMPARE(p.alarmTime, QStringLiteral("2024-05-06 07:08:09"));
    QCOMPARE(p.number, 1);
    QVERIFY(row->isPlayButtonVisible());
    QCOMPARE(row->typeText(), AppLanguageTr::text(QStringLiteral("TK_MotionDetection")));
    QVERIFY(!row->videoWindow()); // made only when played
}

void TestGisAlarmList::deviceAlarmHasNoPlayButton()
{
    AlarmPopDialog list;
    list.addAlarmMessage(alarmOf("CAM2", false, 2013));
    QCOMPARE(list.rowCount(), 1);
    const AlarmUnitWidget::Param p = list.unitAt(0)->getParam();
    QCOMPARE(p.name, QStringLiteral("dev-CAM2"));
    QCOMPARE(p.channelId, -99999);
    QVERIFY(p.channelUid.isEmpty());
    QVERIFY(!p.playable);
    QVERIFY(!list.unitAt(0)->isPlayButtonVisible());
}

void TestGisAlarmList::unknownSourcesAreDropped()
{
    AlarmPopDialog list;
    list.addAlarmMessage(alarmOf("NOPE_001", true, 2001));
    list.addAlarmMessage(alarmOf("NOPE", false, 2013));
    QCOMPARE(list.rowCount(), 0);
    // An unknown type still gives a row, without type text.
    list.addAlarmMessage(alarmOf("CAM1_001", true, 4242));
    QCOMPARE(list.rowCount(), 1);
    QVERIFY(list.unitAt(0)->typeText().isEmpty());
}

void TestGisAlarmList::listKeepsTheNewestHundred()
{
    AlarmPopDialog list;
    for (int i = 0; i < 105; ++i)
        list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.rowCount(), 100);
    QCOMPARE(list.unitAt(0)->getParam().number, 105);
    QCOMPARE(list.unitAt(99)->getParam().number, 6);
}

void TestGisAlarmList::clearStartsTheNumbersAgain()
{
    AlarmPopDialog list;
    for (int i = 0; i < 3; ++i)
        list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.unitAt(0)->getParam().number, 3);
    list.on_pushButtonClear_clicked();
    QCOMPARE(list.rowCount(), 0);
    list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.unitAt(0)->getParam().number, 1);
}

// Rows are reused as alarms come in: an open video window moves down with the alarm it shows
// and goes when that alarm falls off the list; a burst is laid out once, shortly after.
void TestGisAlarmList::videoWindowStaysWithItsAlarm()
{
    QWidget host;
    AlarmPopDialog list(&host, &host);
    list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    AlarmUnitWidget *first = list.unitAt(0);
    QVERIFY(first);
    first->on_pushButtonPlay_clicked();
    QPointer<FormAlarmVideoWidget> video = first->videoWindow();
    QVERIFY(video);

    for (int i = 0; i < 3; ++i)
        list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(list.listWidget()->count(), 1); // not laid out yet
    QTRY_COMPARE(list.listWidget()->count(), 4);
    QCOMPARE(list.unitAt(3)->getParam().number, 1);
    QCOMPARE(list.unitAt(3)->videoWindow(), video.data());
    QCOMPARE(list.unitAt(0)->getParam().number, 4);
    QVERIFY(!list.unitAt(0)->videoWindow());

    for (int i = 0; i < AlarmPopDialog::kMaxRows - 4; ++i)
        list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.unitAt(AlarmPopDialog::kMaxRows - 1)->videoWindow(), video.data());
    list.addAlarmMessage(alarmOf("CAM1_001", true, 2001));
    QCOMPARE(list.unitAt(AlarmPopDialog::kMaxRows - 1)->getParam().number, 2);
    QVERIFY(!video); // its alarm left the list
}

void TestGisAlarmList::burstOfDeviceChangesGivesOneSignal()
{
    DevStateChangeSpecialPro debounce(nullptr, false);
    QSignalSpy changed(&debounce, &DevStateChangeSpecialPro::signalDeviceInfoChanged);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        debounce.slot_signalDeviceInfoChanged(ParlexDevice(), PARLEX_OPERATOR_MODIFY);
        if (i < 9)
            QTest::qWait(500);
    }
    const qint64 lastChange = clock.elapsed();
    QCOMPARE(changed.count(), 0);
    // The one signal comes about 2 s after the last change (a coarse timer may fire up to 5 %
    // early, a loaded machine late): well after the last change, never before it settles.
    QVERIFY(changed.wait(10000));
    const qint64 after = clock.elapsed() - lastChange;
    QVERIFY2(after >= 1500, qPrintable(QString::number(after)));
    QTest::qWait(300);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!debounce.timer()->isActive());
}

QTEST_MAIN(TestGisAlarmList)
#include "tst_gis_alarmlist.moc"
