// The day/night scheme window: what its setters and rows emit, cancel putting back only the
// rows that changed, and the switch mode locking the rows.
#include "pages/devconfig/image/SensorSchemeWidget.h"

#include "platform/parlex/generated/ParlexDevparamsMeta.h"
#include "resources/KtResources.h"
#include "widgets/controls/KtSwitchControl.h"

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {
ParlexTimeSegmentParam segment(int use, int startHour, int startMinute, int endHour, int endMinute)
{
    ParlexTimeSegmentParam s;
    s.set_use(use);
    s.set_start_hour(startHour);
    s.set_start_minute(startMinute);
    s.set_end_hour(endHour);
    s.set_end_minute(endMinute);
    return s;
}

QVector<int> schemesOf(const QSignalSpy &spy)
{
    QVector<int> out;
    for (const QList<QVariant> &call : spy)
        out.append(call.at(0).toInt());
    return out;
}
} // namespace

class TestSensorScheme : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ktInitResources(); }
    void setterEmitsPerChange();
    void rowChangesEmit();
    void cancelRestoresChangedRowsOnly();
    void switchModeLocksTheRows();
    void texts();
};

void TestSensorScheme::setterEmitsPerChange()
{
    SensorSchemeWidget window;
    window.setScheme1Param(segment(1, 0, 0, 0, 0));
    QSignalSpy spy(&window, &SensorSchemeWidget::signal_TimeSegmentChanged);
    window.setScheme1Param(segment(1, 7, 30, 19, 0));
    // Start hour, start minute, end hour and the switch (always); the end minute stays.
    QCOMPARE(schemesOf(spy), (QVector<int> {0, 0, 0, 0}));
    ParlexTimeSegmentParam read;
    window.getSchemeParam(read, 1);
    QCOMPARE(read, segment(1, 7, 30, 19, 0));
    ParlexTimeSegmentParam untouched = segment(9, 9, 9, 9, 9);
    window.getSchemeParam(untouched, 5);
    QCOMPARE(untouched, segment(9, 9, 9, 9, 9));
    QCOMPARE(SensorSchemeWidget::minuteToIndex(15), 0);
    QCOMPARE(SensorSchemeWidget::minuteText(40), QStringLiteral("40"));
    QVERIFY(SensorSchemeWidget::minuteText(45).isEmpty());
}

void TestSensorScheme::rowChangesEmit()
{
    SensorSchemeWidget window;
    QSignalSpy spy(&window, &SensorSchemeWidget::signal_TimeSegmentChanged);
    window.endHour(2)->setCurrentIndex(24);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toInt(), 1);
    const auto time = spy.last().at(1).value<ParlexTimeSegmentParam>();
    QCOMPARE(time.get_end_hour(), 24);
    QCOMPARE(time.get_end_minute(), 0);
    window.switchOf(4)->setToggle(true);
    window.switchOf(4)->setToggle(false);
    QCOMPARE(spy.last().at(0).toInt(), 3);
    QCOMPARE(spy.last().at(1).value<ParlexTimeSegmentParam>().get_use(), 0);
    // OK does nothing.
    spy.clear();
    QTest::mouseClick(window.okButton(), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
}

void TestSensorScheme::cancelRestoresChangedRowsOnly()
{
    SensorSchemeWidget window;
    for (int scheme = 1; scheme <= 4; ++scheme)
        window.setScheme1Param(segment(1, 6, 0, 18, 0));
    window.setScheme2Param(segment(1, 6, 0, 18, 0));
    window.setScheme3Param(segment(0, 1, 10, 2, 20));
    window.setScheme4Param(segment(1, 0, 0, 24, 0));
    window.startHour(3)->setCurrentIndex(5);
    window.endMinute(3)->setCurrentIndex(4);
    QSignalSpy spy(&window, &SensorSchemeWidget::signal_TimeSegmentChanged);
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    const QVector<int> emitted = schemesOf(spy);
    QVERIFY(emitted.size() > 1);
    for (int scheme : emitted)
        QCOMPARE(scheme, 2);
    ParlexTimeSegmentParam read;
    window.getSchemeParam(read, 3);
    QCOMPARE(read, segment(0, 1, 10, 2, 20));
    QVERIFY(window.cancelButton()->isEnabled());
}

void TestSensorScheme::switchModeLocksTheRows()
{
    SensorSchemeWidget window;
    window.setSchemeSwitchMode(1);
    QVERIFY(!window.startHour(1)->isEnabled());
    QVERIFY(!window.switchOf(2)->isEnabled());
    QVERIFY(window.okButton()->isEnabled() && window.cancelButton()->isEnabled());
    // The setters still show and emit.
    QSignalSpy spy(&window, &SensorSchemeWidget::signal_TimeSegmentChanged);
    window.setScheme2Param(segment(1, 3, 0, 4, 0));
    QVERIFY(spy.count() > 0);
    window.setSchemeSwitchMode(0);
    QVERIFY(window.startHour(1)->isEnabled());
}

void TestSensorScheme::texts()
{
    SensorSchemeWidget window;
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    QCOMPARE(window.startHour(1)->count(), 25);
    QCOMPARE(window.startMinute(1)->count(), 6);
    window.show();
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // Escape closes it as the close button does.
    window.show();
    QTest::keyClick(window.startHour(1), Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestSensorScheme)
#include "tst_sensorscheme.moc"
