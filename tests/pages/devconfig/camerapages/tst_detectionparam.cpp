// The motion detection page: the reply shown, the sensitivity edit reverted when out of range,
// the schedule given back (the confirmed one, never the unconfirmed cells of a dialog closed
// without OK) and the clear-area signal.
#include "pages/devconfig/motion/DetectionParamConfig.h"

#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/schedule/TimeCellWidget.h"
#include "widgets/schedule/TimeGrid.h"

#include "resources/KtResources.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {
// Sets the three values the tests compare and leaves the message's other fields at their defaults.
ParlexGetVideoMotionResponseMessage reply(bool enable, int sensitivity, int interval)
{
    ParlexGetVideoMotionResponseMessage r;
    r.enable = enable;
    r.sensitivity = sensitivity;
    r.alarm_interval = interval;
    return r;
}

// Start and end are seconds from midnight: 86400 is the end of the day, and 21600 to 23400 is
// 06:00 to 06:30.
ScheduleTimeSegment segment(int day, int start, int end)
{
    ScheduleTimeSegment s;
    s.day = day;
    s.start = start;
    s.end = end;
    return s;
}

// getScheduleTime() fills an out parameter; returning the value lets a test compare the whole
// schedule in one QCOMPARE.
ScheduleTimeParam scheduleOf(const DetectionParamConfig &page)
{
    ScheduleTimeParam schedule;
    page.getScheduleTime(schedule);
    return schedule;
}
} // namespace

// Each test builds its own page, so no sensitivity or schedule carries over from one test to the
// next.
class TestDetectionParamConfig : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test builds a page.
    void initTestCase() { ktInitResources(); }
    void showsTheReply();
    void sensitivityEdit_data();
    void sensitivityEdit();
    void scheduleIsTheConfirmedOne();
    void clearAreaSignal();
};

void TestDetectionParamConfig::showsTheReply()
{
    DetectionParamConfig page;
    page.showMotionParam(reply(true, 7, 30));
    QVERIFY(page.isMotionDetectionEnabled());
    QCOMPARE(page.getSensitivity(), 7);
    QCOMPARE(page.sensitivitySlider()->value(), 7);
    QCOMPARE(page.getAlarmInterval(), 30);
    // A device value outside the scale shows as it is; the slider keeps to 1 .. 10.
    page.showMotionParam(reply(false, 14, 5));
    // 14 here against 10 on the slider shows that the sensitivity is not taken from the slider,
    // which would have cut the device's value down.
    QCOMPARE(page.getSensitivity(), 14);
    QCOMPARE(page.sensitivitySlider()->value(), 10);
    QVERIFY(!page.isMotionDetectionEnabled());
    // Text that is no number reads back as 0.
    page.alarmIntervalEdit()->setText(QStringLiteral("soon"));
    QCOMPARE(page.getAlarmInterval(), 0);
}

// The slider column is also the value expected from getSensitivity(). A refused text falls back to
// 4, the value sensitivityEdit() loads first, so no refused row may type 4 itself.
void TestDetectionParamConfig::sensitivityEdit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("slider");
    QTest::newRow("ten") << "10"
                         << "10" << 10;
    // An accepted text is written back as a number: 07 is in range and loses its zero.
    QTest::newRow("leading zero") << "07"
                                  << "7" << 7;
    QTest::newRow("one") << "1"
                         << "1" << 1;
    QTest::newRow("eleven") << "11"
                            << "4" << 4;
    QTest::newRow("zero") << "0"
                          << "4" << 4;
    QTest::newRow("negative") << "-3"
                              << "4" << 4;
    QTest::newRow("letters") << "ab"
                             << "4" << 4;
    QTest::newRow("empty") << ""
                           << "4" << 4;
}

void TestDetectionParamConfig::sensitivityEdit()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, slider);
    DetectionParamConfig page;
    page.showMotionParam(reply(true, 4, 10));
    page.sensitivityEdit()->setText(typed);
    // setText() does not emit editingFinished, so the end of typing is signalled by hand; without
    // it the range check would not run.
    emit page.sensitivityEdit()->editingFinished();
    QCOMPARE(page.sensitivityEdit()->text(), shown);
    QCOMPARE(page.sensitivitySlider()->value(), slider);
    QCOMPARE(page.getSensitivity(), slider);
}

void TestDetectionParamConfig::scheduleIsTheConfirmedOne()
{
    DetectionParamConfig page;
    // One segment over the whole of day 1, which is 48 half-hour cells in the grid.
    const ScheduleTimeParam device {segment(1, 0, 86400)};
    page.slot_SaveTime(device);
    // Never opened: the device's schedule.
    QCOMPARE(scheduleOf(page), device);

    // Opened, changed and closed without OK: still the device's schedule.
    QTest::mouseClick(page.scheduleButton(), Qt::LeftButton);
    ScheduleTimeWidget *dialog = page.scheduleDialog();
    QVERIFY(dialog && dialog->isVisible());
    // The grid has 48 cells a day, so cell 300 is 6 * 48 + 12: day 6, the half hour that starts at
    // 12 * 1800 = 21600 seconds.
    dialog->timeGrid()->cell(300)->select();
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    // The pointer is read after the close, so the dialog must not be deleted within the click
    // itself.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(scheduleOf(page), device);

    // Opened again: a new dialog, showing the stored schedule, not the dropped cell.
    QTest::mouseClick(page.scheduleButton(), Qt::LeftButton);
    QVERIFY(page.scheduleDialog() != nullptr);
    // The pointer has to be fetched again, since the earlier one belongs to the closed dialog.
    dialog = page.scheduleDialog();
    std::vector<int> cells;
    dialog->timeGrid()->getSelectedCells(cells);
    // The 48 half hours of day 1 and nothing else; 49 would mean that the dropped cell had come
    // back.
    QCOMPARE(int(cells.size()), 48);
    QVERIFY(!dialog->timeGrid()->cell(300)->isSelected());

    // Changed and confirmed: the new schedule.
    dialog->timeGrid()->cell(300)->select();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // Confirming turns cells into segments again: the 48 touching cells join into one, and cell
    // 300 becomes 21600 to 23400 on day 6.
    QCOMPARE(scheduleOf(page),
             (ScheduleTimeParam {segment(1, 0, 86400), segment(6, 21600, 23400)}));

    // An emptied grid confirmed: an empty schedule.
    QTest::mouseClick(page.scheduleButton(), Qt::LeftButton);
    page.scheduleDialog()->timeGrid()->clearAll();
    QTest::mouseClick(page.scheduleDialog()->confirmButton(), Qt::LeftButton);
    QCOMPARE(scheduleOf(page), ScheduleTimeParam {});
}

void TestDetectionParamConfig::clearAreaSignal()
{
    DetectionParamConfig page;
    // The spy must be connected before the click, as it records just what is emitted after its
    // construction.
    QSignalSpy spy(&page, &DetectionParamConfig::signal_ClearArea);
    QTest::mouseClick(page.clearAreaButton(), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
}

QTEST_MAIN(TestDetectionParamConfig)
#include "tst_detectionparam.moc"
