// The dashboard's panels on their own (offscreen): figures, charts, choice widgets, room rules
// and the real-time alarm rows with stub video windows.

#include "pages/dashboard/panels/ComprehensiveAttendance.h"
#include "pages/dashboard/panels/DashboardAlarmVideo.h"
#include "pages/dashboard/panels/DashboardHost.h"
#include "pages/dashboard/panels/DayStatisticChart.h"
#include "pages/dashboard/panels/DayStatisticDropDownBox.h"
#include "pages/dashboard/panels/HourPersonCarStatistic.h"
#include "pages/dashboard/panels/LabelDynamicSwitch.h"
#include "pages/dashboard/panels/OptionalLabel.h"
#include "pages/dashboard/panels/RangeStatisticsWidget.h"
#include "pages/dashboard/panels/RealTimeAlarmStatistic.h"
#include "pages/dashboard/panels/SnapStatistics.h"
#include "pages/dashboard/panels/WidgetAlarmItem.h"
#include "platform/parlex/generated/ParlexAlarmsMeta.h"
#include "platform/parlex/generated/ParlexDevicesMeta.h"
#include "platform/parlex/generated/ParlexUsersMeta.h"
#include "serverlink/ZrpClient.h"
#include "tests/pages/dashboard/DashboardTestSource.h"
#include "widgets/tree/KtTreeView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPropertyAnimation>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QHorizontalBarSeries>
#include <QtCharts/QValueAxis>
#include <QtTest>

using namespace QtCharts;

using dashboard_test::StubVideo;

namespace {

// The id serves as the device's id too, so channel 3 belongs to device 3 of the seeded cache.
ParlexChannel channel(int id, const std::string &uid, int state)
{
    ParlexChannel c;
    c.set_id(id);
    c.set_device_id(id);
    c.set_channel_uid(uid);
    c.set_channel_name("Cam " + uid);
    c.set_channel_state(state);
    c.set_channel_type_id(1);
    return c;
}

// Five cameras A..E online, F offline; alarm type 2001 "Motion".
void seedPanelCache()
{
    // The client is one object for the whole process. Emptying its caches first removes what an
    // earlier test added or deleted, such as the extra organizations of the deletion test.
    ZrpClient *c = ZrpClient::instance();
    c->resetCaches();
    ParlexDeviceChannelPrivilege &set = c->privilegeSet();
    const char *uids[] = {"A", "B", "C", "D", "E", "F"};
    for (int i = 0; i < 6; ++i) {
        ParlexDevice d;
        d.set_id(i + 1);
        d.set_device_uid(uids[i]);
        d.set_device_type_id(1);
        d.set_device_state(i == 5 ? 0 : 1); // a camera's channel takes its device's state
        set.AddDevice(d);
        set.AddChannel(i + 1, channel(i + 1, std::string(uids[i]) + "_001", i == 5 ? 0 : 1));
    }
    // Runs once all six devices and channels are in the set, so that the map is not built from
    // part of them.
    c->buildChannelMap();
    ParlexAlarmType motion;
    motion.set_alarm_type_code(2001);
    motion.set_alarm_type_name("Motion");
    c->typeTables().alarm_types.push_back(motion);
    ParlexGroup root;
    root.set_id(1);
    root.set_group_code("001");
    // The root names itself as its parent.
    root.set_group_parent_id(1);
    root.set_group_name("Root");
    c->getOrgas() << root;
}

// The uid has the form seedPanelCache() gives the channels, so "A" finds camera A while a letter
// that was not seeded, such as "Z", yields an alarm of an unknown channel. The minute is padded to
// two digits: 1 gives "2024-03-10 10:01:00". It has to stay below 60 for a valid time, and a
// larger minute means a newer alarm.
ParlexAlarmMessage alarm(const char *camera, int minute, int type = 2001)
{
    ParlexAlarmMessage a;
    a.set_uid(std::string(camera) + "_001");
    a.set_alarm_time(QStringLiteral("2024-03-10 10:%1:00")
                             .arg(minute, 2, 10, QLatin1Char('0'))
                             .toStdString());
    a.set_alarm_type_code(type);
    a.set_channel_name(std::string("Cam ") + camera);
    return a;
}

// The first value falls on 2024-03-04, so seven values end on 2024-03-10. The padded dates sort as
// text in the order of the days, which is the order a QMap is walked in.
QMap<QString, double> days(std::initializer_list<double> values)
{
    QMap<QString, double> out;
    int day = 4;
    for (double v : values)
        out.insert(QStringLiteral("2024-03-%1").arg(day++, 2, 10, QLatin1Char('0')), v);
    return out;
}

} // namespace

// Drives each panel without a login: the data come from the seeded ZrpClient cache and from direct
// calls to the panels' slots. A DashboardHost plays the page around a panel, giving the
// container's height and the signals for resizing, full screen and tool windows. Timers are
// stopped or their slots called by hand, so the checks can follow at once. The cache is the state
// the tests share, and init() seeds it anew before each one.
class TestDashboardPanels : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and before every data row, so a row too
    // starts from the fresh cache.
    void init() { seedPanelCache(); }

    void choiceBox()
    {
        DayStatisticDropDownBox box;
        QSignalSpy first(&box, &DayStatisticDropDownBox::sig_radioButtonAlarmClicked);
        QSignalSpy second(&box, &DayStatisticDropDownBox::sig_radioButtonPersonCarClicked);
        QSignalSpy autoSwitch(&box, &DayStatisticDropDownBox::sig_checkBoxAutoSwitchClicked);
        box.setFirstChecked(true); // already checked: nothing
        QCOMPARE(first.count(), 0);
        // Checking the second button unchecks the first, but only the second one's signal may be
        // sent.
        box.setSecondChecked(true);
        QCOMPARE(second.count(), 1);
        QCOMPARE(first.count(), 0);
        QVERIFY(!box.radioButtonAlarm()->isChecked());
        box.setAutoSwitchChecked(true); // checked from the start: nothing
        QCOMPARE(autoSwitch.count(), 0);
        box.setAutoSwitchChecked(false);
        QCOMPARE(autoSwitch.count(), 1);
        QCOMPARE(autoSwitch.first().first().toBool(), false);
    }

    void dynamicSwitch()
    {
        LabelDynamicSwitch s;
        QSignalSpy dynamic(&s, &LabelDynamicSwitch::sig_switchDynamic);
        QSignalSpy clicked(&s, &LabelDynamicSwitch::sig_buttonClicked);
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // sendEvent() delivers the events directly, with no real mouse and no wait. Entering sends
        // false, which holds the automatic change, and leaving sends true, which lets it go on.
        QCoreApplication::sendEvent(&s, &enter);
        QCoreApplication::sendEvent(&s, &leave);
        QCOMPARE(dynamic.count(), 2);
        QCOMPARE(dynamic.at(0).first().toBool(), false);
        QCOMPARE(dynamic.at(1).first().toBool(), true);
        QTest::mouseClick(s.secondDot(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toBool(), false);
        // The moving dot stretches and then shrinks. It starts at x 102 with width 24, is 46 wide
        // halfway and so reaches 102 + 46 = 148, and ends at 124 with width 24, whose right edge
        // is 148 again. The halfway shape thus covers both resting places.
        s.setSwitchState(true);
        QCOMPARE(s.animation()->keyValueAt(0).toRect(), QRect(102, 5, 24, 10));
        QCOMPARE(s.animation()->keyValueAt(0.5).toRect(), QRect(102, 5, 46, 10));
        QCOMPARE(s.animation()->endValue().toRect(), QRect(124, 5, 24, 10));
        s.setSwitchState(false);
        QCOMPARE(s.animation()->keyValueAt(0).toRect(), QRect(127, 5, 24, 10));
        QCOMPARE(s.animation()->endValue().toRect(), QRect(102, 5, 24, 10));
    }

    void optionalLabel()
    {
        OptionalLabel label;
        QSignalSpy spy(&label, &OptionalLabel::sig_LabelClicked);
        // Each click flips the label's state and reports the new one: true for the first click,
        // false for the second.
        QTest::mouseClick(&label, Qt::LeftButton);
        QTest::mouseClick(&label, Qt::LeftButton);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).first().toBool(), true);
        QCOMPARE(spy.at(1).first().toBool(), false);
        // Two hundred wide letters are more than the label shows. The shown text is cut but keeps
        // the arrow at its end, while the tooltip and choiceName() still give the whole name.
        const QString name(200, QLatin1Char('W'));
        label.setChoiceText(name);
        QCOMPARE(label.toolTip(), name);
        QCOMPARE(label.choiceName(), name);
        QVERIFY(label.text().endsWith(OptionalLabel::arrow()));
        QVERIFY(label.text().size() < name.size() + OptionalLabel::arrow().size());
    }

    void choiceLines_data()
    {
        // The room is the width of `room`'s text, the arrow 10 pixels.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("fits") << "Root organization"
                              << "Root organization and more" << QStringList {"Root organization"};
        // The room fits "Over-temperature" and not the word after it, so the break falls at the
        // space and the second word stands whole on its own line.
        QTest::newRow("two lines between words")
                << "Over-temperature snapshots"
                << "Over-temperature" << QStringList {"Over-temperature", "snapshots"};
        // Guards against a break after the first word: "Persons and" would fit as well, but the
        // first line has to take "vehicles" too.
        QTest::newRow("first line as full as it goes")
                << "Persons and vehicles today"
                << "Persons and vehicles" << QStringList {"Persons and vehicles", "today"};
    }

    void choiceLines()
    {
        QFETCH(QString, name);
        QFETCH(QString, room);
        QFETCH(QStringList, lines);
        // The braces matter: written with round brackets, QFontMetrics metrics(QFont()) would
        // declare a function instead of an object.
        const QFontMetrics metrics {QFont()};
        // The room is measured from text, not given in pixels, so the rows hold for whatever font
        // the test machine has. The 10 added here is the same 10 passed as the arrow's width,
        // which leaves exactly the width of `room` for the words.
        const int width = metrics.horizontalAdvance(room) + 10;
        QCOMPARE(OptionalLabel::choiceLines(name, metrics, width, 10), lines);
    }

    void choiceLinesCutOnlyWhatCannotFit()
    {
        const QFontMetrics metrics {QFont()};
        // Exactly "Northern" fits beside the arrow. The other three words must share the second
        // line, which is too narrow for them.
        const int room = metrics.horizontalAdvance(QStringLiteral("Northern")) + 10;
        // Past two lines, the second ends in an ellipsis; a word wider than the room too.
        QStringList lines = OptionalLabel::choiceLines(
                QStringLiteral("Northern district branch office"), metrics, room, 10);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first(), QStringLiteral("Northern"));
        QVERIFY2(lines.last().endsWith(QChar(0x2026)), qPrintable(lines.last()));
        // The ellipsis counts as part of the line: text and ellipsis together must stay within the
        // room less the arrow's 10 pixels.
        QVERIFY(metrics.horizontalAdvance(lines.last()) <= room - 10);
        // With no space to break at, the word is cut on the first line and no second line is made.
        lines = OptionalLabel::choiceLines(QStringLiteral("Supercalifragilistic"), metrics, room,
                                           10);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().endsWith(QChar(0x2026)));
    }

    void figures()
    {
        DashboardHost host;
        QWidget overlay;
        RangeStatisticsWidget range(&overlay, &host);
        SnapStatistics snaps(&overlay);
        // One list serves both panels: the range panel takes places 0 to 3 and the snapshot panel
        // places 4 to 7. The eight values all differ, so a label reading the wrong place shows up.
        const QVector<int> figures {11, 2, 33, 44, 5, 6, 7, 8};
        range.updateFigures(figures);
        snaps.updateFigures(figures);
        QCOMPARE(range.labelOnlineValue->text(), QStringLiteral("11"));
        QCOMPARE(range.labelOfflineValue->text(), QStringLiteral("2"));
        QCOMPARE(range.labelWarningValue->text(), QStringLiteral("33"));
        QCOMPARE(range.labelSnapValue->text(), QStringLiteral("44"));
        QCOMPARE(snaps.labelPersonValue->text(), QStringLiteral("5"));
        QCOMPARE(snaps.labelLicensePlateValue->text(), QStringLiteral("6"));
        QCOMPARE(snaps.labelCarValue->text(), QStringLiteral("7"));
        QCOMPARE(snaps.labelPersonCarValue->text(), QStringLiteral("8"));
        // The tree's root organization is the chosen one.
        QCOMPARE(range.getCurChoosedOrga().get_id(), 1);
    }

    // The chosen organization deleted (by another operator, say): the root is the choice again
    // and the figures follow it; another's deletion leaves the choice alone.
    void deletedOrganizationFallsBackToTheRoot()
    {
        ZrpClient *c = ZrpClient::instance();
        for (int id : {2, 3}) {
            ParlexGroup sub;
            sub.set_id(id);
            // The codes extend the root's "001": organization 2 gets "001001" and organization 3
            // gets "001002".
            sub.set_group_code(QStringLiteral("00100%1").arg(id - 1).toStdString());
            sub.set_group_parent_id(1);
            sub.set_group_name(id == 2 ? "East" : "West");
            c->addOrga(sub);
        }
        DashboardHost host;
        QWidget overlay;
        RangeStatisticsWidget range(&overlay, &host);
        QSignalSpy chosen(&range, &RangeStatisticsWidget::sigCurChoosedOrgaChanged);
        // Built by hand like the node a click in the organization tree would hand over, with the
        // record taken from the client's cache.
        Node east;
        east.id = 2;
        east.uid = QStringLiteral("001001");
        east.record = c->getOrgaById(2);
        range.slotOrgaTreeItemClicked(east);
        QCOMPARE(range.getCurChoosedOrga().get_id(), 2);
        QCOMPARE(chosen.count(), 1);
        // The checks follow with no wait, so the panel has to react within deleteOrga() itself.
        // Deleting organization 3, which is not the choice, must not change the choice or send the
        // signal.
        c->deleteOrga(3);
        QCOMPARE(range.getCurChoosedOrga().get_id(), 2);
        QCOMPARE(chosen.count(), 1);
        // Falling back to the root counts as a change of choice, so the signal goes out a second
        // time and its listeners can ask for the root's figures.
        c->deleteOrga(2);
        QCOMPARE(range.getCurChoosedOrga().get_id(), 1);
        QCOMPARE(chosen.count(), 2);
        // The name may stand shortened in the label with its full form in the tooltip, so either
        // place will do.
        QVERIFY(range.labelOrganization->toolTip().contains(QLatin1String("Root")) ||
                range.labelOrganization->text().contains(QLatin1String("Root")));
    }

    // Each height limit is tested on both sides. Out of full screen the 7-day chart needs 920, and
    // the lower rows of the range panel show from 685 to 919, where the chart leaves them the
    // room. In full screen a height of 920 holds both. At 684 neither is shown, full screen or
    // not.
    void room_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("chart");
        QTest::addColumn<bool>("lower");
        QTest::newRow("920") << 920 << false << true << false;
        QTest::newRow("919") << 919 << false << false << true;
        QTest::newRow("685") << 685 << false << false << true;
        QTest::newRow("684") << 684 << false << false << false;
        QTest::newRow("920 full") << 920 << true << true << true;
        QTest::newRow("919 full") << 919 << true << false << true;
        QTest::newRow("684 full") << 684 << true << false << false;
    }

    // A page resize: the range panel first, then the 7-day panel's verdict.
    void room()
    {
        QFETCH(int, height);
        QFETCH(bool, full);
        QFETCH(bool, chart);
        QFETCH(bool, lower);
        DashboardHost host;
        host.setContainerHeight(height);
        QWidget overlay;
        RangeStatisticsWidget range(&overlay, &host);
        DayStatisticChart day(&overlay, &host);
        // Connected before the host sends anything, as the range panel learns through this signal
        // whether the 7-day panel is hidden and sets its lower rows by it.
        connect(&day, &DayStatisticChart::sig_isWidgetHide, &range,
                &RangeStatisticsWidget::slotwidgetDayStatisticsHide);
        overlay.show();
        // The full screen state has to be known before the resize, because the same height gives a
        // different result with it: 920 shows the lower rows only in full screen. For a full
        // screen row the signal is then sent once more, and the result must still hold after the
        // repeat.
        emit host.sigFullScreen(full);
        emit host.sigResizeWidget();
        if (full)
            emit host.sigFullScreen(true);
        // isHidden() tells whether the panel itself was hidden, whatever the state of its parents.
        QCOMPARE(!day.isHidden(), chart);
        QCOMPARE(range.lowerRowsShown(), lower);
        QCOMPARE(range.minimumHeight(), lower ? 420 : 350);
    }

    // One row per day of the last answer, oldest first, today last, whatever the rows were
    // before: the first answer failed (no days), the answer of a new day, of days later.
    void sevenDaysFollowEveryAnswer_data()
    {
        QTest::addColumn<int>("firstDay"); // of the earlier answer; 0: no days at all
        QTest::addColumn<int>("nextDay");
        QTest::newRow("first answer without days") << 0 << 22;
        QTest::newRow("same days again") << 22 << 22;
        QTest::newRow("a new day") << 22 << 23;
        QTest::newRow("three days later") << 22 << 25;
    }

    void sevenDaysFollowEveryAnswer()
    {
        QFETCH(int, firstDay);
        QFETCH(int, nextDay);
        // Seven days from `first`, each with ten times its day number as the count: 220 for the
        // 22nd, 280 for the 28th. A bar's value thus tells which day it belongs to.
        const auto week = [](int first) {
            QMap<QString, double> out;
            for (int d = first; d < first + 7; ++d)
                out.insert(QStringLiteral("2026-12-%1").arg(d, 2, 10, QLatin1Char('0')), d * 10);
            return out;
        };
        DashboardHost host;
        host.setContainerHeight(1000);
        DayStatisticChart day(nullptr, &host);
        const QMap<QString, double> earlier = firstDay ? week(firstDay) : QMap<QString, double>();
        day.setData(earlier, earlier, earlier);
        const QMap<QString, double> answer = week(nextDay);
        day.setData(answer, answer, answer);
        QStringList rows;
        // Six dates and then the word for today. For nextDay 22 these are 12-22 to 12-27, and the
        // 28th stands as "TK_Today". The last day of the answer is taken as today, whatever the
        // clock says; the key stands untranslated.
        for (int d = nextDay; d < nextDay + 6; ++d)
            rows << QStringLiteral("12-%1").arg(d, 2, 10, QLatin1Char('0'));
        rows << QStringLiteral("TK_Today");
        QCOMPARE(day.alarmDays()->categories(), rows);
        QCOMPARE(day.personCarDays()->categories(), rows);
        // Each row has the count of its day.
        auto *alarms = qobject_cast<QHorizontalBarSeries *>(day.alarmChart()->series().first());
        QVERIFY(alarms);
        QBarSet *set = alarms->barSets().first();
        // Exactly seven values: bars left over from the earlier answer would raise the count, even
        // with the labels right.
        QCOMPARE(set->count(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(set->at(i), double((nextDay + i) * 10));
    }

    void sevenDays()
    {
        DashboardHost host;
        host.setContainerHeight(1000);
        DayStatisticChart day(nullptr, &host);
        QVERIFY(!day.autoSwitch());
        QVERIFY(!day.switchTimer()->isActive());
        // No alarms at all: an empty set and the axis at 0 to 100.
        day.setData(days({0, 0, 0, 0, 0, 0, 0}), days({1, 2, 0, 0, 0, 0, 3}),
                    days({0, 0, 0, 0, 0, 0, 1}));
        auto *alarmSet = qobject_cast<QBarSet *>(day.alarmChart()->findChild<QBarSet *>());
        Q_UNUSED(alarmSet);
        // The bars lie sideways, so the counts run along the horizontal axis and the days along
        // the vertical one.
        auto *values = qobject_cast<QValueAxis *>(day.alarmChart()->axes(Qt::Horizontal).first());
        QCOMPARE(values->max(), 100.0);
        // This pointer is read again after each later setData(), so the test relies on the panel
        // keeping the axis object and changing only its categories.
        auto *labels =
                qobject_cast<QBarCategoryAxis *>(day.alarmChart()->axes(Qt::Vertical).first());
        QCOMPARE(labels->categories(),
                 (QStringList {"03-04", "03-05", "03-06", "03-07", "03-08", "03-09", "TK_Today"}));
        // A new day: the oldest label goes, yesterday comes in before "today".
        QMap<QString, double> next;
        // The 5th to the 11th, one day further than the first answer. 03-04 drops out, 03-10,
        // until now shown as today, gets its date, and the 11th becomes today.
        for (int d = 5; d <= 11; ++d)
            next.insert(QStringLiteral("2024-03-%1").arg(d, 2, 10, QLatin1Char('0')), d);
        day.setData(next, next, next);
        QCOMPARE(labels->categories(),
                 (QStringList {"03-05", "03-06", "03-07", "03-08", "03-09", "03-10", "TK_Today"}));
        // The 11th has the largest count, 11, and the axis has to reach at least that far for its
        // bar to fit.
        QVERIFY(values->max() >= 11);
        // A new organization empties the chart while its figures are asked for; its answer
        // brings back the seven days, not one row left of the old ones.
        day.setData({}, {}, {});
        QCOMPARE(labels->categories(), QStringList {"TK_Today"});
        day.setData(next, next, next);
        QCOMPARE(labels->categories(),
                 (QStringList {"03-05", "03-06", "03-07", "03-08", "03-09", "03-10", "TK_Today"}));
        auto *personCarLabels =
                qobject_cast<QBarCategoryAxis *>(day.personCarChart()->axes(Qt::Vertical).first());
        QCOMPARE(personCarLabels->categories(), labels->categories());
        // The same when the chart is first built during that wait.
        DayStatisticChart waited(nullptr, &host);
        waited.setData({}, {}, {});
        waited.setData(next, next, next);
        QCOMPARE(qobject_cast<QBarCategoryAxis *>(waited.alarmChart()->axes(Qt::Vertical).first())
                         ->categories(),
                 labels->categories());
        // Manual choice, then auto switch: the timer restarts with each change.
        day.slotRadioButtonPersonCarClicked();
        // Chart 1 is the one for persons and vehicles, chart 0 the one for alarms.
        QCOMPARE(day.currentChart(), 1);
        // isVisibleTo() asks whether the view would show if `day` did. The panel itself is not
        // shown in this test, so isVisible() would be false for both views.
        QVERIFY(day.personCarView()->isVisibleTo(&day));
        QVERIFY(!day.alarmView()->isVisibleTo(&day));
        day.slotCheckBoxAutoSwitchClicked(true);
        QVERIFY(day.switchTimer()->isActive());
        day.slotDynamicStateChanged(false); // the mouse over the switch holds it
        QVERIFY(!day.switchTimer()->isActive());
        day.slotDynamicStateChanged(true);
        // Called directly instead of waiting for the timer. From chart 1, the last, the switch
        // goes back to 0.
        day.slotSwitchChart();
        QCOMPARE(day.currentChart(), 0);
    }

    void hours()
    {
        HourPersonCarStatistic panel;
        QMap<QString, double> persons;
        QMap<QString, double> vehicles;
        for (int h = 0; h < 24; ++h) {
            // The padding to two digits keeps the hours in order, since the map sorts its keys as
            // text: unpadded, "10" would come before "2". The axis shows the hours without the
            // zero, so "09" is read as 9.
            persons.insert(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), 0);
            vehicles.insert(QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')), 0);
        }
        panel.setStatisticData(persons, vehicles);
        QStringList expected;
        for (int h = 0; h < 24; ++h)
            expected << QString::number(h);
        QCOMPARE(panel.hourAxis()->categories(), expected);
        // A series of nothing but zeros leaves its set empty instead of adding 24 bars of no
        // height, and the axis rests at 100.
        QCOMPARE(panel.personSet()->count(), 0);
        QCOMPARE(panel.valueAxis()->max(), 100.0);
        // Only vehicles: only their set fills, with exactly the new 24 values.
        vehicles[QStringLiteral("09")] = 12;
        panel.setStatisticData(persons, vehicles);
        QCOMPARE(panel.personSet()->count(), 0);
        // The count proves that a new answer replaces the old values: 24, not 24 more on top. Hour
        // "09" is found at index 9, as the hours start at 0.
        QCOMPARE(panel.vehicleSet()->count(), 24);
        QCOMPARE(panel.vehicleSet()->at(9), 12.0);
        // Fractions below one do not rescale the axis.
        const double top = panel.valueAxis()->max();
        vehicles[QStringLiteral("09")] = 0.7;
        panel.setStatisticData(persons, vehicles);
        QCOMPARE(panel.valueAxis()->max(), top);
    }

    void alarmRows()
    {
        DashboardHost host;
        host.setContainerHeight(1000);
        QWidget overlay;
        QList<StubVideo *> stubs;
        // The panel gets its video windows from this function, here stubs that only note what is
        // asked of them. The list is filled in the order the windows are made, so `stubs` has the
        // panel's window numbers as its indexes.
        RealTimeAlarmStatistic panel(&overlay, &host, [&stubs](QWidget *h, int) {
            auto *s = new StubVideo(h);
            stubs << s;
            return s;
        });
        // With the timer stopped, a tick happens only where the test calls slotRefreshTimeOut().
        // Otherwise one could empty the waiting alarms between two checks.
        panel.refreshTimer()->stop();
        overlay.show();
        QCOMPARE(stubs.size(), 3);
        panel.slot_alarmNotifyReceived(alarm("A", 1), 1);
        panel.slot_alarmNotifyReceived(alarm("B", 2), 1);
        panel.slot_alarmNotifyReceived(alarm("C", 3), 1);
        panel.slotRefreshTimeOut();
        QList<WidgetAlarmItem *> shown = panel.rowsShown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.first()->labelDev->text(), QStringLiteral("Cam C")); // newest on top
        QCOMPARE(shown.first()->labelTime->text(), QStringLiteral("10:03:00"));
        QCOMPARE(shown.first()->labelAlarmtype->text(), QStringLiteral("Motion"));
        // Three cameras, three windows: the oldest of them in the bottom window.
        QCOMPARE(stubs.at(0)->calls, QStringList {"open A_001"});
        QCOMPARE(stubs.at(2)->calls, QStringList {"open C_001"});
        // With D there are four cameras for three windows. The three newest are now D, C and B, so
        // window 0, which played A, is switched over; the 4 in its call is the id D was seeded
        // with.
        panel.slot_alarmNotifyReceived(alarm("D", 4), 1);
        panel.slotRefreshTimeOut();
        shown = panel.rowsShown();
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown.first()->labelDev->text(), QStringLiteral("Cam D"));
        QCOMPARE(stubs.at(0)->calls.last(), QStringLiteral("switch 4"));
        QCOMPARE(stubs.at(1)->calls.last(), QStringLiteral("close"));

        // 30 alarms in one tick: 21 wait, 21 rows in all, rows reused from the oldest.
        for (int i = 0; i < 30; ++i)
            panel.slot_alarmNotifyReceived(alarm("E", 10 + i), 1);
        // Waiting alarms are limited to kMaxRows, so a burst cannot grow the list without end.
        QCOMPARE(panel.pending().size(), RealTimeAlarmStatistic::kMaxRows);
        panel.slotRefreshTimeOut();
        // Four rows were there before and 21 alarms came in. The total stays at kMaxRows because
        // old rows are given new alarms instead of 25 rows being kept.
        QCOMPARE(panel.rows().size(), RealTimeAlarmStatistic::kMaxRows);
        // The last of the burst has minute 10 + 29 = 39. Its place on top shows that the limit
        // does not cost the newest alarm.
        QCOMPARE(panel.rowsShown().first()->labelTime->text(), QStringLiteral("10:39:00"));

        // Unknown camera: no row; a click reports the row's alarm.
        panel.slot_alarmNotifyReceived(alarm("Z", 50), 1);
        panel.slotRefreshTimeOut();
        QCOMPARE(panel.rowsShown().first()->labelTime->text(), QStringLiteral("10:39:00"));
        QSignalSpy clicked(&panel, &RealTimeAlarmStatistic::sig_AlarmMessageClicked);
        QTest::mouseClick(panel.rowsShown().first(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);

        // Hidden: the alarms wait, even past a tick, and are rows as soon as it shows again.
        overlay.hide();
        // Camera F is offline but its alarm still gets a row; being offline only keeps a camera
        // out of the video windows.
        panel.slot_alarmNotifyReceived(alarm("F", 41), 1);
        panel.slot_alarmNotifyReceived(alarm("B", 42), 1);
        panel.slotRefreshTimeOut();
        QCOMPARE(panel.pendingCount(), 2);
        // Showing the panel works off the waiting alarms at once, with no tick in between:
        // pendingCount() is 0 right after the call. The order is the usual one, with B of minute
        // 42 above F of minute 41.
        overlay.show();
        QCOMPARE(panel.pendingCount(), 0);
        QCOMPARE(panel.rowsShown().at(0)->labelDev->text(), QStringLiteral("Cam B"));
        QCOMPARE(panel.rowsShown().at(1)->labelDev->text(), QStringLiteral("Cam F"));
    }

    // Each row gives the cameras from the oldest alarm to the newest, and the uids chosen for
    // video with the newest first. A camera is taken once however many alarms it has; alarms of
    // types 2026 and 2014 and those of offline cameras are passed over, so an older alarm can move
    // up; three cameras are the limit, so with A to D it is A that is left out.
    void videoCandidates_data()
    {
        QTest::addColumn<QStringList>("cameras");
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("played");
        QTest::newRow("one camera twice")
                << QStringList {"A", "A"} << QList<int> {2001, 2001} << QStringList {"A_001"};
        QTest::newRow("server alarm")
                << QStringList {"A", "B"} << QList<int> {2026, 2001} << QStringList {"B_001"};
        QTest::newRow("over temperature")
                << QStringList {"A"} << QList<int> {2014} << QStringList();
        QTest::newRow("offline camera")
                << QStringList {"F", "B"} << QList<int> {2001, 2001} << QStringList {"B_001"};
        QTest::newRow("newest three")
                << QStringList {"A", "B", "C", "D"} << QList<int> {2001, 2001, 2001, 2001}
                << QStringList {"D_001", "C_001", "B_001"};
    }

    void videoCandidates()
    {
        QFETCH(QStringList, cameras);
        QFETCH(QList<int>, types);
        QFETCH(QStringList, played);
        DashboardHost host;
        host.setContainerHeight(1000);
        QWidget overlay;
        RealTimeAlarmStatistic panel(&overlay, &host,
                                     [](QWidget *h, int) { return new StubVideo(h); });
        panel.refreshTimer()->stop();
        overlay.show();
        // The index is used as the minute, so later entries of the row are newer alarms. The
        // temporary byte array behind constData() lives until the whole call has ended, and
        // alarm() copies the text into strings before that.
        for (int i = 0; i < cameras.size(); ++i)
            panel.slot_alarmNotifyReceived(
                    alarm(cameras.at(i).toLatin1().constData(), i, types.at(i)), 1);
        panel.slotRefreshTimeOut();
        QStringList uids;
        // Reads the panel's own choice of cameras, so the result does not depend on how the
        // windows are opened or switched.
        for (const auto &e : panel.videoEntries())
            uids << e.channelUid;
        QCOMPARE(uids, played);
    }

    void videoRoom()
    {
        DashboardHost host;
        // Low enough for an open tool window to take the room of the bottom video window.
        host.setContainerHeight(700);
        QWidget overlay;
        QList<StubVideo *> stubs;
        RealTimeAlarmStatistic panel(&overlay, &host, [&stubs](QWidget *h, int) {
            auto *s = new StubVideo(h);
            stubs << s;
            return s;
        });
        panel.refreshTimer()->stop();
        overlay.show();
        panel.slot_alarmNotifyReceived(alarm("A", 1), 1);
        panel.slotRefreshTimeOut();
        QVERIFY(panel.hasVideo(0));
        // A map tool window opens on a low page: the bottom window hides; closing it resumes.
        emit host.toolWidgetDisplay(true);
        QVERIFY(stubs.at(0)->widget()->isHidden());
        emit host.toolWidgetDisplay(false);
        QVERIFY(!stubs.at(0)->widget()->isHidden());
        // Only the last call is checked: the window that comes back is told to play, and not to
        // open the camera anew.
        QCOMPARE(stubs.at(0)->calls.last(), QStringLiteral("play"));
    }

    void attendance()
    {
        QVector<Node> groups;
        Node all;
        all.id = 1;
        all.uid = QStringLiteral("001");
        all.name = QStringLiteral("All");
        Node staff;
        staff.id = 2;
        staff.uid = QStringLiteral("001001");
        staff.name = QString(40, QLatin1Char('S'));
        groups << all << staff;
        // The panel asks this function for the groups, and it reads the local list by reference.
        // The list is declared before the panel and so outlives it.
        ComprehensiveAttendance panel(nullptr, [&groups] { return groups; });
        // Before any click the first group of the list is the chosen one.
        QCOMPARE(panel.currentAttendanceGroupIds(), std::vector<int> {1});
        QSignalSpy changed(&panel, &ComprehensiveAttendance::sig_attendanceGroupChanged);
        // One click reports the new choice once, with its id as the only one in the list.
        panel.slotDropDownWidgetClicked(staff);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().value<std::vector<int>>(), std::vector<int> {2});
        // The name of 40 letters may not fit the label, so the tooltip has to carry it whole.
        QCOMPARE(panel.labelAttendanceGroup->toolTip(), staff.name);
        // A figure of 0 has to be written as "0" and not left blank, in the first label as in the
        // last.
        panel.setAttendanceInfo(0, 0, 0, 0);
        QCOMPARE(panel.labelShouldValue->text(), QStringLiteral("0"));
        QCOMPARE(panel.labelLeaveEarlyValue->text(), QStringLiteral("0"));
    }
};

// Makes the QApplication that widgets need and runs the private slots in the order they are
// declared. The generated .moc file is included after it because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestDashboardPanels)
#include "tst_dashboardpanels.moc"
