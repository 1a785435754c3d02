// The temperature history page (list and curve modes), its curve and line chooser, and the
// live temperature curve with its spline charts, against stand-in requests.

#include "app/i18n/AppLanguageTr.h"
#include "app/settings/AppConfigHelper.h"
#include "pages/thermal/history/ChoiceShowLineWidget.h"
#include "pages/thermal/history/HistoryTemperatureCurve.h"
#include "pages/thermal/history/ThermalHistoryTemperatureWidget.h"
#include "pages/thermal/live/KtChart.h"
#include "pages/thermal/live/SplineWidget.h"
#include "pages/thermal/live/TemperatureCurve.h"
#include "resources/KtResources.h"
#include "widgets/KtWidgetKit.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/controls/KtChartView.h"
#include "widgets/dialog/KtMessageBoxFlowDownWidget.h"
#include "widgets/table/KtTableView.h"
#include "widgets/tree/Node.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QValueAxis>

namespace {

// Replaces the temperature unit held by the AppConfigHelper singleton, so the change reaches code
// outside the calling test too. Going by the expectations below, 0 is Celsius and 1 is Fahrenheit.
// Tests that need Fahrenheit call setDisplayUnit(1) on their own widget and leave this setting
// alone.
void setUnit(int unit)
{
    AppConfigTemperatureUnit config;
    config.TemperatureUnit = unit;
    AppConfigHelper::instance()->setTemperatureUnitConfig(config);
}

// Derives the lowest and average from the highest: 35.0 gives 31.0 and 33.5.
// valueRangeAndKindSwitch() counts on the distance of 4, and rows() counts on preset 2, so
// changing these numbers changes expected values elsewhere.
ThermalHistoryRecord record(const char *area, const char *time, float max, float alarm = 37.3f)
{
    ThermalHistoryRecord r;
    r.area_name = area;
    r.device_name = "Cam";
    r.record_time = time;
    r.maximum_temperature = max;
    r.minimum_temperature = max - 4.0f;
    r.average_temperature = max - 1.5f;
    r.alarm_temperature = alarm;
    r.preset_number = 2;
    return r;
}

// Builds one record per area, with ids 10, 20, 30 and so on, named A1, A2, A3, and maxima 31, 32,
// 33. The ids are ten times the position, so a test that mixes up an area id with a button index
// fails instead of passing by chance.
ThermalHistoryData areasData(int count)
{
    ThermalHistoryData data;
    for (int id = 1; id <= count; ++id)
        data[id * 10] = {record(qPrintable(QStringLiteral("A%1").arg(id)), "2026-01-02 03:04:05",
                                30.0f + float(id))};
    return data;
}

// Builds a live reading whose lowest is 2 and whose average is 1 below the highest. The unit
// belongs to the single element, which lets liveUnitAlignment() build a list with differing units.
ParlexThermalAreaTemperature reading(int area, float max, int unit = 0)
{
    ParlexThermalAreaTemperature t;
    t.set_area_info_id(area);
    t.set_temperature_max(max);
    t.set_temperature_min(max - 2.0f);
    t.set_temperature_ave(max - 1.0f);
    t.set_temperature_unit(unit);
    return t;
}

// Builds an alarm rule for one area, enabled unless told otherwise. liveHistoryCapAndAlarm()
// passes 0 to get an area that the dialog must leave out.
ThermalAreaRule areaRule(int id, const char *name, float alarm, int enable = 1)
{
    ThermalAreaRule r;
    r.set_id(id);
    r.set_name(name);
    r.set_alarm_value(alarm);
    r.set_enable(enable);
    return r;
}

// A page query that answers every request with nothing and counts them.
ThermalHistoryTemperatureWidget::HistoryPageQuery countingQuery(int &sent)
{
    // The counter is captured by reference, so it has to be alive whenever the page sends a
    // request. Returning true with the records and page info untouched makes the answer a
    // successful, empty page.
    return [&sent](ParlexGetThermalHistoryAreaTemperatureRequestMessage &,
                   std::vector<ThermalHistoryRecord> &, ZrpPageInfo &, QString &) {
        ++sent;
        return true;
    };
}

} // namespace

// Qt Test runs initTestCase() first and then the other slots in the order of declaration. A slot
// ending in _data fills the table for the slot of the same name, which then runs once per row.
// Widgets are locals of the test that uses them, so the shared state is what initTestCase() sets
// up for the whole process.
class TestThermalHistory : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // curve maths
    void columnUnderPointer_data();
    void columnUnderPointer();
    void pointMapping_data();
    void pointMapping();
    void periodSwitching_data();
    void periodSwitching();
    void lineChoiceKeepAndReset();
    void valueRangeAndKindSwitch();
    void calloutAndTitleEscapeNames();
    // chooser
    void chooserChecksAtMostEight_data();
    void chooserChecksAtMostEight();
    // list mode
    void rows_data();
    void rows();
    void inputChecks_data();
    void inputChecks();
    void queryPacking();
    void timeSplit_data();
    void timeSplit();
    void failedRequestsKeepTheTable();
    // curve mode
    void curveFetchPages();
    void curveSpansArePaddedAndClamped();
    void curveModeFetchesAllAreas();
    // spline chart
    void splineRange_data();
    void splineRange();
    void splinePointsAndCap();
    void splineTitle();
    void splineTextsFitTheirCharts();
    // live curve
    void liveUnitAlignment_data();
    void liveUnitAlignment();
    void liveIntervalsAndTitles();
    void liveHistoryCapAndAlarm();
    void liveChannelChangeMidPoll();
};

// Does the process-wide setup that has to be in place before the first widget is built.
void TestThermalHistory::initTestCase()
{
    ktInitResources();
    KtWidgetKit::install();
    Node::registerMetaTypes();
    // Registers the list type under its name, which Qt needs before it can copy such an argument
    // into a queued call or into a QSignalSpy record.
    qRegisterMetaType<ParlexThermalAreaTemperatureList>("ParlexThermalAreaTemperatureList");
    // Fixes the unit to Celsius, so expectations such as 36.5 don't depend on a setting the
    // process might start with.
    setUnit(0);
}

// ---- curve maths ----

void TestThermalHistory::columnUnderPointer_data()
{
    // The expected column is (x - 50) * columns / (width - 50), cut to a whole number and held
    // between 0 and columns - 1. With width 530 and 24 columns a column is 480 / 24 = 20 pixels
    // wide, so x = 290 gives 240 / 20 = 12.
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("column");
    QTest::newRow("left margin") << 10 << 530 << 24 << 0;
    QTest::newRow("at margin") << 50 << 530 << 24 << 0;
    // A column owns its left edge: x = 70 is exactly one 20-pixel column past the margin and
    // already counts as column 1.
    QTest::newRow("first boundary") << 70 << 530 << 24 << 1;
    QTest::newRow("middle") << 290 << 530 << 24 << 12;
    QTest::newRow("last") << 529 << 530 << 24 << 23;
    QTest::newRow("beyond") << 900 << 530 << 24 << 23;
    // In this row 300 pixels hold 30 columns of 10 pixels, so x = 80 lies 30 pixels past the
    // margin, in column 3.
    QTest::newRow("hour view") << 80 << 350 << 30 << 3;
    // With no columns there is nothing to divide by or clamp to, and -1 tells the caller that no
    // column was hit.
    QTest::newRow("no columns") << 100 << 530 << 0 << -1;
}

void TestThermalHistory::columnUnderPointer()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, columns);
    QFETCH(int, column);
    QCOMPARE(HistoryTemperatureCurve::columnAt(x, width, columns), column);
}

// A point sits at its seconds into the period times the width, divided by the period's length and
// cut to a whole pixel. A day has 86400 seconds and an hour 3600, and several widths are chosen so
// that the result can be checked by eye.
void TestThermalHistory::pointMapping_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("hourView");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    QTest::newRow("day noon") << "2026-01-02 12:00:00" << false << 2400 << 1200;
    // 86399 * 864 / 86400 is 863.99, which is cut to 863. Rounding would put the last second of
    // the day on 864, one pixel beyond the last one.
    QTest::newRow("day end") << "2026-01-02 23:59:59" << false << 864 << 863;
    QTest::newRow("hour half") << "2026-01-02 07:30:00" << true << 600 << 300;
    // The hour view counts only minutes and seconds, so 21:00:36 is 36 seconds into its hour, and
    // 36 pixels at one pixel per second.
    QTest::newRow("hour ignores hour") << "2026-01-02 21:00:36" << true << 3600 << 36;
    // Parts without leading zeros must still be read: 7 * 3600 + 5 * 60 + 6 = 25506, at one pixel
    // per second.
    QTest::newRow("unpadded") << "2026-1-2 7:5:6" << false << 86400 << 25506;
    // A text without a time of day counts as midnight and lands on the left edge.
    QTest::newRow("no time of day") << "2026-01-02" << false << 864 << 0;
}

void TestThermalHistory::pointMapping()
{
    QFETCH(QString, time);
    QFETCH(bool, hourView);
    QFETCH(int, width);
    QFETCH(int, x);
    // The column count has to go with the view flag. periodSwitching() shows the pairs: 24 columns
    // for a day, one per hour, and 30 for an hour, one per two minutes.
    QCOMPARE(HistoryTemperatureCurve::pointX(time, hourView, width,
                                             hourView ? HistoryTemperatureCurve::HourColumns
                                                      : HistoryTemperatureCurve::DayColumns),
             x);
}

void TestThermalHistory::periodSwitching_data()
{
    // action: d = double click, w = wheel (x is the delta), p = press+release (x then y)
    QTest::addColumn<int>("startHour"); // -1: day view
    // The meaning of a and b depends on the action. A double click uses a as its x and ignores b,
    // a wheel turn takes a as the delta and b as the x, and a drag runs from a to b.
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // The expected value is the argument of signal_timeCoefficient, an hour from 0 to 23, or 0
    // when the curve goes back to the day view.
    QTest::addColumn<int>("emitted"); // -2 nothing
    QTest::addColumn<int>("viewAfter");
    // x = 30 lies left of the 50-pixel margin, and 5000 in the next row lies far past the end.
    // Both still open an hour, the first and the last one.
    QTest::newRow("dbl day at margin") << -1 << "d" << 30 << 0 << 0 << 1;
    QTest::newRow("dbl day beyond end") << -1 << "d" << 5000 << 0 << 23 << 1;
    // Going back to the day sends 0, not the hour that was being shown.
    QTest::newRow("dbl hour back to day") << 9 << "d" << 200 << 0 << 0 << 0;
    QTest::newRow("wheel forward day") << -1 << "w" << 120 << 30 << 0 << 1;
    // The hour view is the closest one there is, so a further forward turn changes nothing and
    // sends nothing. The backward turn in the day view below is the matching case at the other
    // end.
    QTest::newRow("wheel forward hour") << 9 << "w" << 120 << 30 << -2 << 1;
    QTest::newRow("wheel back day") << -1 << "w" << -120 << 30 << -2 << 0;
    QTest::newRow("wheel back hour") << 9 << "w" << -120 << 30 << 0 << 0;
    // Dragging left pulls the next hour into view, 9 to 10, and dragging right brings the previous
    // one, 9 to 8.
    QTest::newRow("drag left") << 9 << "p" << 300 << 200 << 10 << 1;
    // There is no wrap into the next day: at hour 23 a left drag is ignored, as is a right drag at
    // hour 0.
    QTest::newRow("drag left at 23") << 23 << "p" << 300 << 200 << -2 << 1;
    QTest::newRow("drag right") << 9 << "p" << 200 << 300 << 8 << 1;
    QTest::newRow("drag right at 0") << 0 << "p" << 200 << 300 << -2 << 1;
    // Five pixels are too few to count as a drag, while the 100 pixels of the rows above are
    // enough. This keeps a slightly shaky click from changing the hour.
    QTest::newRow("short drag") << 9 << "p" << 200 << 205 << -2 << 1;
}

void TestThermalHistory::periodSwitching()
{
    QFETCH(int, startHour);
    QFETCH(QString, action);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, emitted);
    QFETCH(int, viewAfter);
    HistoryTemperatureCurve curve;
    curve.resize(800, 400);
    curve.setData(areasData(1));
    if (startHour >= 0) {
        // Hour view is entered as a user would do it, by double clicking the wanted column. The x
        // is computed from the chart view's own width, and the added pixel keeps rounding from
        // landing in the column before. At a width of 530, hour 9 gives 50 + 181 = 231, and 181 /
        // 20 is 9.
        curve.doubleClickAt(HistoryTemperatureCurve::AxisMargin +
                            int(startHour * (curve.chartView()->width() - 50) / 24.0 + 1));
        QCOMPARE(curve.hour(), startHour);
    }
    // The spy is attached after the double click that sets the start hour, so that click's own
    // signal isn't counted.
    QSignalSpy spy(&curve, &HistoryTemperatureCurve::signal_timeCoefficient);
    if (action == QLatin1String("d"))
        curve.doubleClickAt(a);
    else if (action == QLatin1String("w"))
        curve.wheelAt(a, b);
    else {
        curve.pressAt(a);
        curve.releaseAt(b);
    }
    if (emitted == -2) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), emitted);
    }
    QCOMPARE(curve.isHourView(), viewAfter);
    // The column count has to change together with the view, since columnAt() and pointX() are
    // given it to place the pointer and the points.
    QCOMPARE(curve.columnCount(), viewAfter == 1 ? 30 : 24);
    // Disabled controls ignore the pointer.
    curve.setControlsEnabled(false);
    spy.clear();
    curve.doubleClickAt(100);
    // The wheel direction is picked so that it would switch the view if the controls were enabled:
    // backwards from an hour, forwards from a day. A direction without effect would prove nothing.
    curve.wheelAt(viewAfter == 1 ? -1 : 1, 100);
    QCOMPARE(spy.count(), 0);
}

// One curve is taken through a chain of states, and the kept choice, the no-lines mark and the
// reset flag carry over from step to step. Moving or removing a step changes what the later checks
// start from.
void TestThermalHistory::lineChoiceKeepAndReset()
{
    HistoryTemperatureCurve curve;
    curve.resize(800, 400);
    curve.setData(areasData(10));
    // The eight lowest area ids get the buttons in order; the other two lines exist hidden.
    QCOMPARE(curve.buttonMap().size(), 8);
    QCOMPARE(curve.buttonMap().firstKey(), 10);
    QCOMPARE(curve.buttonMap().lastKey(), 80);
    QCOMPARE(curve.areaButtons().at(0)->text(), QStringLiteral("A1"));
    QCOMPARE(curve.lineMap().size(), 10);
    QVERIFY(curve.lineMap().value(10)->isVisible());
    QVERIFY(!curve.lineMap().value(90)->isVisible());
    // Colours go by the position among the buttons, not by the area id: area 30 is third, so it
    // gets index 2.
    QCOMPARE(curve.lineMap().value(30)->pen().color(), HistoryTemperatureCurve::lineColor(2));
    // isHidden() reports whether the button itself was hidden. isVisible() would be false here in
    // any case, because the curve is never shown on screen.
    QVERIFY(!curve.moreAreasButton()->isHidden());

    // A choice is kept across later data sets of the same camera.
    curve.slot_refreshCurve({90, 100});
    // The chosen areas fill the buttons from the front, so A9 moves to button 0 and the buttons
    // from index 2 on are hidden. Colours are dealt again as well: area 100 now has index 1.
    QCOMPARE(curve.buttonMap().keys(), QList<int>({90, 100}));
    QCOMPARE(curve.areaButtons().at(0)->text(), QStringLiteral("A9"));
    QVERIFY(curve.areaButtons().at(2)->isHidden());
    QCOMPARE(curve.lineMap().value(100)->pen().color(), HistoryTemperatureCurve::lineColor(1));
    curve.setData(areasData(10));
    QCOMPARE(curve.buttonMap().keys(), QList<int>({90, 100}));
    QVERIFY(curve.areaButtons().at(2)->isHidden());
    // An area renamed meanwhile keeps its button, which shows the new name.
    ThermalHistoryData renamed = areasData(10);
    // The choice is tied to the area id, so a new name doesn't lose it. Names arrive only within
    // the records, which is why the record is changed here.
    renamed[90].front().area_name = "Dock door";
    curve.setData(renamed);
    QCOMPARE(curve.buttonMap().keys(), QList<int>({90, 100}));
    QCOMPARE(curve.areaButtons().at(0)->text(), QStringLiteral("Dock door"));
    QCOMPARE(curve.areaButtons().at(1)->text(), QStringLiteral("A10"));

    // An empty choice shows no line, and the next camera keeps showing none.
    curve.slot_refreshCurve({});
    QVERIFY(curve.noLinesMark());
    // A reset would normally deal the buttons afresh, as the last step of this test shows. The
    // no-lines mark takes precedence, so the three new areas get no button.
    curve.setResetLines(true);
    curve.setData(areasData(3));
    QVERIFY(curve.buttonMap().isEmpty());
    // The lines are still created for a later choice; they are only invisible.
    for (auto *line : curve.lineMap())
        QVERIFY(!line->isVisible());
    // An empty data set clears everything, also the mark.
    curve.setData({});
    QVERIFY(!curve.noLinesMark());
    QVERIFY(curve.moreAreasButton()->isHidden());
    // With no values to derive a range from, the axis falls back to 0 to 60.
    QCOMPARE(curve.temperatureAxis()->min(), 0.0);
    QCOMPARE(curve.temperatureAxis()->max(), 60.0);
    // With the mark gone, the first areas get their buttons again without a call to
    // setResetLines().
    curve.setData(areasData(3));
    QCOMPARE(curve.buttonMap().size(), 3);

    // The more-areas button opens the chooser with the curve's areas; confirming applies the
    // choice and discards the chooser.
    curve.moreAreasButton()->click();
    // QPointer turns null when the chooser is deleted, so the test can watch for its end without
    // holding a dangling pointer.
    QPointer<ChoiceShowLineWidget> chooser = curve.choiceWidget();
    QVERIFY(chooser);
    QCOMPARE(chooser->checkBoxes().size(), 3);
    // The chooser opens with the three drawn areas checked, so this click takes area 10 out and
    // leaves 20 and 30.
    chooser->checkBoxes().value(10)->click();
    chooser->confirmButton()->click();
    QCOMPARE(curve.buttonMap().keys(), QList<int>({20, 30}));
    // The chooser may not be gone at once when its own button's click returns. The macro keeps the
    // event loop running until the pointer is null or the timeout passes.
    QTRY_VERIFY(!chooser);

    // A reset for another camera assigns afresh.
    curve.slot_refreshCurve({20});
    curve.setResetLines(true);
    curve.setData(areasData(2));
    QCOMPARE(curve.buttonMap().keys(), QList<int>({10, 20}));
}

void TestThermalHistory::valueRangeAndKindSwitch()
{
    HistoryTemperatureCurve curve;
    // Fahrenheit is set on this curve before any data arrives, so the first drawing already uses
    // it.
    curve.setDisplayUnit(1);
    curve.resize(800, 400);
    ThermalHistoryData data;
    data[1] = {record("A", "2026-01-02 01:00:00", 35.0f),
               record("A", "2026-01-02 02:00:00", 40.0f)};
    curve.setData(data);
    // The highest temperature is the kind drawn at first: 35 * 1.8 + 32 = 95 and 40 * 1.8 + 32 =
    // 104.
    QCOMPARE(curve.valueMinimum(), 95.0);
    QCOMPARE(curve.valueMaximum(), 104.0);
    QCOMPARE(curve.temperatureAxis()->max(), 104.0);
    // The bracketed hour range belongs to the hour view, and a new curve starts in the day view.
    QVERIFY(!curve.timeAxis()->titleText().contains(QLatin1Char('(')));
    QSignalSpy kind(&curve, &HistoryTemperatureCurve::signal_Temp);
    // Switching the kind needs no new setData() call: one click sends one signal and redraws both
    // points. The lowest value is 35 - 4 = 31, or 87.8 in Fahrenheit.
    curve.kindButton(2)->click();
    QCOMPARE(kind.count(), 1);
    QCOMPARE(curve.temperatureKind(), 2);
    // Lowest = max - 4, redrawn from the kept data.
    QVERIFY(qAbs(curve.valueMinimum() - (31.0 * 1.8 + 32.0)) < 0.001);
    QCOMPARE(curve.lineMap().value(1)->count(), 2);
    // The end of the bracketed range is the next full hour, 9 to 10, and the hour isn't padded. In
    // the day view the same hour argument is ignored.
    QCOMPARE(HistoryTemperatureCurve::timeAxisTitle(QStringLiteral("T"), true, 9),
             QStringLiteral("T(9:00~10:00)"));
    QCOMPARE(HistoryTemperatureCurve::timeAxisTitle(QStringLiteral("T"), false, 9),
             QStringLiteral("T"));
}

void TestThermalHistory::calloutAndTitleEscapeNames()
{
    // Callout and title are rich text, so a name has to be escaped or its tags would be drawn as
    // markup. This name holds a tag, quotes and an ampersand, which covers the characters that
    // need it.
    const QString name = QStringLiteral("<img src=\"file:///etc/passwd\">Gate&1");
    const QString callout = HistoryTemperatureCurve::calloutText(name, 36.5);
    QVERIFY(!callout.contains(QLatin1String("file:///")) ||
            callout.contains(QLatin1String("&lt;img")));
    QVERIFY(callout.contains(
            QLatin1String("&lt;img src=&quot;file:///etc/passwd&quot;&gt;Gate&amp;1")));
    QVERIFY(callout.contains(QLatin1String(" 36.5 ")));
    const QString title = SplineWidget::smallTitle(name, 38.0f, 36.0f, 37.5f);
    QVERIFY(title.contains(QLatin1String("&lt;img")));
    // The title has font tags of its own, so the check looks only for the tag that came with the
    // name.
    QVERIFY(!title.contains(QLatin1String("<img")));
}

// ---- chooser ----

void TestThermalHistory::chooserChecksAtMostEight_data()
{
    // "all" is expected when the checked boxes reach the smaller of the area count and 8, so 8 of
    // 12 counts as all. "tip" depends on the number of areas alone: it shows for 9 areas with
    // nothing checked and stays away for 5.
    QTest::addColumn<int>("areas");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("tip");
    QTest::newRow("12 areas, 8 shown") << 12 << 8 << 8 << true << true;
    QTest::newRow("5 areas, all shown") << 5 << 5 << 5 << true << false;
    QTest::newRow("5 areas, 2 shown") << 5 << 2 << 2 << false << false;
    QTest::newRow("9 areas, none shown") << 9 << 0 << 0 << false << true;
}

void TestThermalHistory::chooserChecksAtMostEight()
{
    QFETCH(int, areas);
    QFETCH(int, shown);
    QFETCH(int, checked);
    QFETCH(bool, all);
    QFETCH(bool, tip);
    QMap<int, QString> names;
    QMap<int, QPushButton *> lines;
    // The same button is the value under every key, because the expected states depend only on
    // which ids are in the map. It is declared before the chooser and therefore outlives it.
    QPushButton button;
    for (int i = 0; i < areas; ++i) {
        names.insert(i + 1, QStringLiteral("A%1").arg(i + 1));
        if (i < shown)
            lines.insert(i + 1, &button);
    }
    ChoiceShowLineWidget chooser;
    chooser.setLineData(names, lines);
    // The chooser must be shown before the tip is checked, since isVisible() is false for a child
    // of a window that isn't shown.
    chooser.show();
    auto count = [&chooser] {
        int n = 0;
        for (QCheckBox *b : chooser.checkBoxes())
            n += b->isChecked() ? 1 : 0;
        return n;
    };
    QCOMPARE(count(), checked);
    QCOMPARE(chooser.checkBoxAll()->isChecked(), all);
    QCOMPARE(chooser.tipLabel()->isVisible(), tip);

    // Select all checks the first eight; a ninth click is refused.
    chooser.checkBoxAll()->setChecked(false);
    chooser.checkBoxAll()->click();
    QCOMPARE(count(), qMin(areas, 8));
    if (areas > 8) {
        // Ids start at 1, so box 9 is the first one past the limit. The refusal leaves both this
        // box and the eight checked ones as they were.
        QCheckBox *ninth = chooser.checkBoxes().value(9);
        ninth->click();
        QVERIFY(!ninth->isChecked());
        QCOMPARE(count(), 8);
    }
    // Unchecking one unchecks "all"; confirming reports ascending ids, then asks to close.
    chooser.checkBoxes().value(1)->click();
    QVERIFY(!chooser.checkBoxAll()->isChecked());
    QSignalSpy refresh(&chooser, &ChoiceShowLineWidget::signal_refreshCurve);
    QSignalSpy close(&chooser, &ChoiceShowLineWidget::signal_closeWidget);
    chooser.confirmButton()->click();
    QCOMPARE(refresh.count(), 1);
    const QList<int> ids = refresh.at(0).at(0).value<QList<int>>();
    QCOMPARE(ids.size(), qMin(areas, 8) - 1);
    QCOMPARE(ids.first(), 2);
    QVERIFY(std::is_sorted(ids.begin(), ids.end()));
    QCOMPARE(close.count(), 1);
    // Unselecting all and confirming reports an empty list.
    chooser.checkBoxAll()->setChecked(true);
    chooser.checkBoxAll()->click();
    chooser.confirmButton()->click();
    // An empty list is a valid result and is still reported. HistoryTemperatureCurve takes it in
    // slot_refreshCurve() as the wish to show no line.
    QVERIFY(refresh.last().at(0).value<QList<int>>().isEmpty());
}

// ---- list mode ----

void TestThermalHistory::rows_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("size");
    QTest::addColumn<float>("max");
    QTest::addColumn<float>("alarm");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<bool>("red");
    QTest::newRow("celsius below alarm") << 0 << 1 << 20 << 36.0f << 37.3f << "1"
                                         << "36.00" << false;
    // 37.5 is exact in binary, so the row really tests equality: a value that reaches the alarm
    // value is marked, not only one above it.
    QTest::newRow("equal alarm is red") << 0 << 1 << 20 << 37.5f << 37.5f << "1"
                                        << "37.50" << true;
    // Numbering goes on across pages: (2 - 1) * 50 + 1 = 51.
    QTest::newRow("page 2 of 50") << 0 << 2 << 50 << 36.0f << 37.3f << "51"
                                  << "36.00" << false;
    // 35.8 * 1.8 + 32 = 96.44. Records hold Celsius, and the unit affects only the text of the
    // cell.
    QTest::newRow("fahrenheit") << 1 << 1 << 20 << 35.8f << 37.3f << "1"
                                << "96.44" << false;
}

void TestThermalHistory::rows()
{
    QFETCH(int, unit);
    QFETCH(int, page);
    QFETCH(int, size);
    QFETCH(float, max);
    QFETCH(float, alarm);
    QFETCH(QString, number);
    QFETCH(QString, maxText);
    QFETCH(bool, red);
    // buildRows() is called directly with two records, so no page or request is needed. The second
    // record shows that the number goes up by one within a page.
    const auto rows = ThermalHistoryTemperatureWidget::buildRows(
            {record("Gate", "2026-01-02 03:04:05", max, alarm),
             record("Desk", "2026-01-02 03:04:10", max, alarm)},
            page, size, unit);
    QCOMPARE(rows.size(), 2);
    const KtTableDataList &row = rows.first();
    // The checks below rely on the column order: 0 number, 1 time, 3 preset, 4 area name, 5
    // highest temperature, 8 alarm value.
    QCOMPARE(row.size(), 9);
    QCOMPARE(row.at(0).m_strText, number);
    QCOMPARE(rows.at(1).at(0).m_strText, QString::number(number.toInt() + 1));
    QCOMPARE(row.at(1).m_strText, QStringLiteral("2026-01-02 03:04:05"));
    QCOMPARE(row.at(3).m_strText, QStringLiteral("2"));
    QCOMPARE(row.at(4).m_strText, QStringLiteral("Gate"));
    // A marked cell carries its text in m_strLabelText as markup and leaves m_strText empty; an
    // ordinary cell does the opposite. Exactly one of the two may be filled.
    if (red) {
        QVERIFY(row.at(5).m_strText.isEmpty());
        QCOMPARE(row.at(5).m_strLabelText,
                 QStringLiteral("<font color=\"red\" size= \"3\">%1</font>").arg(maxText));
    } else {
        QCOMPARE(row.at(5).m_strText, maxText);
        QVERIFY(row.at(5).m_strLabelText.isEmpty());
    }
    QCOMPARE(row.at(8).m_strText, ThermalHistoryTemperatureWidget::temperatureCell(alarm, unit));
}

void TestThermalHistory::inputChecks_data()
{
    QTest::addColumn<QString>("minText");
    QTest::addColumn<QString>("maxText");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("ok");
    QTest::newRow("defaults") << "35.8"
                              << "55.8"
                              << "" << true;
    QTest::newRow("empty min") << ""
                               << "55.8"
                               << "" << false;
    QTest::newRow("malformed") << "3a"
                               << "55.8"
                               << "" << false;
    // The maximum lies above the minimum and is a well-formed number, so only the limit on digits
    // can refuse it.
    QTest::newRow("too many digits") << "35.8"
                                     << "123456"
                                     << "" << false;
    // Both texts are fine on their own and fail only as a pair.
    QTest::newRow("min above max") << "60"
                                   << "55.8"
                                   << "" << false;
    // The two keyword rows sit on either side of the limit: 20 characters pass and 21 don't.
    QTest::newRow("keyword 20") << "35.8"
                                << "55.8" << QString(20, QLatin1Char('k')) << true;
    QTest::newRow("keyword 21") << "35.8"
                                << "55.8" << QString(21, QLatin1Char('k')) << false;
}

void TestThermalHistory::inputChecks()
{
    QFETCH(QString, minText);
    QFETCH(QString, maxText);
    QFETCH(QString, keyword);
    QFETCH(bool, ok);
    ThermalHistoryTemperatureWidget page;
    int sent = 0;
    page.setHistoryPageQuery(countingQuery(sent));
    // The filters are reset before the row's texts are entered, since resetFilters() writes its
    // own defaults into the edit fields.
    page.resetFilters();
    page.deviceCombo()->addItem(QStringLiteral("camera")); // a device to search
    page.minEdit()->setText(minText);
    page.maxEdit()->setText(maxText);
    page.keywordEdit()->setText(keyword);
    page.on_pushButtonSearch_clicked();
    // A refused input must stop the search before a request goes out, so the number of requests
    // shows the outcome of the check.
    QCOMPARE(sent, ok ? 1 : 0);
    // In curve mode every field passes.
    page.curveButton()->click();
    QString error;
    QVERIFY(page.checkLineEditInput(page.minEdit(), error));
}

void TestThermalHistory::queryPacking()
{
    ThermalHistoryTemperatureWidget::ChannelChoice one;
    one.single = true;
    one.uid = QStringLiteral("DEV1_1");
    one.channelId = 7;
    // The choice's fields go out under other names: uid becomes channel_uid and channelId becomes
    // device_id. The area arrives as the combo box's item data, and a valid one turns into a list
    // with a single id.
    ParlexQueryHistAreaTemp q = ThermalHistoryTemperatureWidget::packListQuery(
            one, QStringLiteral("3"), QVariant(4), QStringLiteral("a"), QStringLiteral("b"), 35.0f,
            55.0f, 2, 300, QStringLiteral("gate"));
    QCOMPARE(int(q.get_channel_list().size()), 1);
    QCOMPARE(q.get_channel_list().front().cmu_id, std::string("3"));
    QCOMPARE(q.get_channel_list().front().channel_uid, std::string("DEV1_1"));
    QCOMPARE(q.get_channel_list().front().device_id, 7);
    QCOMPARE(q.get_area_id_list(), std::vector<int>({4}));
    QCOMPARE(q.get_record_type(), 2);
    QCOMPARE(q.get_interval(), 300);
    QCOMPARE(q.get_keyword(), std::string("gate"));
    // All devices and all areas: empty lists; an empty keyword is not set.
    ThermalHistoryTemperatureWidget::ChannelChoice all;
    all.all = true;
    // An invalid QVariant stands for all areas. Empty lists mean "no restriction" in this query,
    // so they are not a sign of a missing choice.
    q = ThermalHistoryTemperatureWidget::packListQuery(all, QStringLiteral("3"), QVariant(),
                                                       QStringLiteral("a"), QStringLiteral("b"),
                                                       35.0f, 55.0f, 1, 0, QString());
    QVERIFY(q.get_channel_list().empty());
    QVERIFY(q.get_area_id_list().empty());
    QVERIFY(q.get_keyword().empty());
    // Fahrenheit bounds go out in Celsius.
    QVERIFY(qAbs(ThermalHistoryTemperatureWidget::typedToCelsius(QStringLiteral("96.4"), 1) -
                 35.7778f) < 0.001f);
    QVERIFY(qAbs(ThermalHistoryTemperatureWidget::typedToCelsius(QStringLiteral("132.4"), 1) -
                 55.7778f) < 0.001f);
    QCOMPARE(ThermalHistoryTemperatureWidget::typedToCelsius(QStringLiteral("35.8"), 0), 35.8f);
    // The curve query's fixed members.
    q = ThermalHistoryTemperatureWidget::packCurveQuery(
            one, QStringLiteral("3"), QStringLiteral("a"), QStringLiteral("b"), true);
    QCOMPARE(q.get_interval(), 5);
    QCOMPARE(q.get_minimum_temperature(), -50.0f);
    QCOMPARE(q.get_maximum_temperature(), 1000.0f);
    QCOMPARE(q.get_record_type(), 1);
    QCOMPARE(ThermalHistoryTemperatureWidget::packCurveQuery(one, QString(), QString(), QString(),
                                                             false)
                     .get_interval(),
             60);

    // The page sends the defaults of the unit; page and size are clamped.
    ThermalHistoryTemperatureWidget page;
    // The unit has to be set before resetFilters(), which writes the default bounds in the display
    // unit: 35.8 becomes 96.44 and is shown as 96.4, and 55.8 becomes 132.4.
    page.setDisplayUnit(1);
    page.setHistoryPageQuery([](ParlexGetThermalHistoryAreaTemperatureRequestMessage &,
                                std::vector<ThermalHistoryRecord> &records, ZrpPageInfo &info,
                                QString &) {
        records = {record("Gate", "2026-01-02 03:04:05", 35.8f)};
        info.pageNumber = 1;
        info.pageCount = 1;
        info.pageSize = 20;
        info.totalCount = 1;
        return true;
    });
    page.resetFilters();
    QCOMPARE(page.minEdit()->text(), QStringLiteral("96.4"));
    QCOMPARE(page.maxEdit()->text(), QStringLiteral("132.4"));
    // Page 0 is raised to 1 and a size of 5 to 20 before the request is built.
    page.slotGoToPage(0, 5);
    const ParlexGetThermalHistoryAreaTemperatureRequestMessage &sent = page.lastListRequest();
    QCOMPARE(sent.page_number, 1);
    QCOMPARE(sent.page_size, 20);
    // The bound is read back from the field's text, so the rounding to 96.4 stays in it: 35.78 is
    // sent where the Celsius default is 35.8.
    QVERIFY(qAbs(sent.query_info.get_minimum_temperature() - 35.78f) < 0.01f);
    QCOMPARE(page.table()->rowCount(), 1);
    // The cell is converted from the record's own 35.8 and has two decimals, so it shows 96.44
    // next to a filter field of 96.4.
    QCOMPARE(page.table()->getCellText(0, 5), QStringLiteral("96.44"));
}

void TestThermalHistory::timeSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("two") << "2026-01-01 00:00:00~2026-01-02 10:00:00" << true
                         << "2026-01-01 00:00:00"
                         << "2026-01-02 10:00:00";
    // Only the number of parts counts. A lone separator gives two empty halves and is accepted.
    QTest::newRow("empty halves kept") << "~" << true << ""
                                       << "";
    QTest::newRow("one") << "2026-01-01 00:00:00" << false << ""
                         << "";
    QTest::newRow("three") << "a~b~c" << false << ""
                           << "";
}

void TestThermalHistory::timeSplit()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QString s;
    QString e;
    // The outputs are compared only after success; what they hold after a refusal isn't laid down
    // here.
    QCOMPARE(ThermalHistoryTemperatureWidget::splitTimeRange(text, s, e), ok);
    if (ok) {
        QCOMPARE(s, start);
        QCOMPARE(e, end);
    }
    // The page refuses to send a malformed range.
    ThermalHistoryTemperatureWidget page;
    int sent = 0;
    page.setHistoryPageQuery(countingQuery(sent));
    page.resetFilters();
    // The row's text goes in after the reset, so the request is built from it and not from a
    // default. Paging is called directly here, without the search button, and must still refuse a
    // malformed range.
    page.timeEdit()->setText(text);
    page.slotGoToPage(1, 20);
    QCOMPARE(sent, ok ? 1 : 0);
}

void TestThermalHistory::failedRequestsKeepTheTable()
{
    ThermalHistoryTemperatureWidget page;
    // The query reads this flag by reference, so one page can see a success first and a failure
    // afterwards without a new query being set.
    bool fail = false;
    page.setHistoryPageQuery([&fail](ParlexGetThermalHistoryAreaTemperatureRequestMessage &,
                                     std::vector<ThermalHistoryRecord> &records, ZrpPageInfo &info,
                                     QString &error) {
        if (fail) {
            error = QStringLiteral("Request timed out");
            return false;
        }
        records = {record("Gate", "2026-01-02 03:04:05", 36.0f)};
        info.pageNumber = 1;
        info.pageCount = 1;
        info.totalCount = 1;
        return true;
    });
    // The area names request fails from the start, independently of the flag above.
    page.setAreaNamesQuery(
            [](ParlexGetThermalAreaInfoRequestMessage &, QMap<int, QString> &, QString &error) {
                error = QStringLiteral("No privilege");
                return false;
            });
    page.resetFilters();
    page.slotGoToPage(1, 20);
    QCOMPARE(page.table()->rowCount(), 1);
    fail = true;
    page.slotGoToPage(1, 20);
    QCOMPARE(page.table()->rowCount(), 1); // the failure leaves the page as it was
    QVERIFY(KtMessageBoxFlowDownWidget::current());
    // The text comes unchanged from the query's error output, which is the way a failure reaches
    // the user.
    QCOMPARE(KtMessageBoxFlowDownWidget::current()->text(), QStringLiteral("Request timed out"));
    // A failed area request leaves only "all areas".
    page.devTreeItemClicked(0);
    QCOMPARE(page.areaCombo()->count(), 1);
    // The remaining entry has no valid item data, which is what packListQuery() takes as "no area
    // restriction". A search therefore still works after the area request failed.
    QVERIFY(!page.areaCombo()->itemData(0).isValid());
}

// ---- curve mode ----

void TestThermalHistory::curveFetchPages()
{
    // Area 1: 2500 records (pages 1-3, page 2 fails); area 2: none; area 3: first page fails;
    // area 4: 10 records.
    QList<QPair<int, int>> asked; // area, page
    QList<int> sizes;
    auto query = [&asked, &sizes](ParlexGetThermalHistoryAreaTemperatureRequestMessage &request,
                                  std::vector<ThermalHistoryRecord> &records, ZrpPageInfo &info,
                                  QString &error) -> bool {
        // A request carries exactly one area, so the first id in the list identifies it.
        const int area = request.query_info.get_area_id_list().front();
        asked << qMakePair(area, request.page_number);
        sizes << request.page_size;
        // Both failures return before the page info is filled in. For area 3 this means the number
        // of pages never becomes known.
        if ((area == 1 && request.page_number == 2) || area == 3) {
            error = QStringLiteral("failed");
            return false;
        }
        const int total = area == 1 ? 2500 : (area == 2 ? 0 : 10);
        const int first = (request.page_number - 1) * 1000;
        // The last page holds what is left: page 3 of area 1 has 2500 - 2000 = 500 records. The
        // lower bound of 0 keeps the count from going negative.
        const int n = qBound(0, total - first, 1000);
        records.assign(size_t(n), record("A", "2026-01-02 03:04:05", 36.0f));
        info.pageNumber = request.page_number;
        info.pageSize = 1000;
        info.totalCount = total;
        // Division rounded up: 2500 records make 3 pages, 10 make 1 and 0 make none.
        info.pageCount = (total + 999) / 1000;
        return true;
    };
    int requests = 0;
    const ThermalHistoryData data = ThermalHistoryTemperatureWidget::fetchAreas(
            {1, 2, 3, 4}, ParlexQueryHistAreaTemp(), query, &requests);
    // Three requests for area 1 and one for each of the others. A failed later page is skipped
    // without a retry and page 3 is still fetched, while a failed first page ends its area.
    QCOMPARE(requests, 6);
    QCOMPARE(asked, (QList<QPair<int, int>>({{1, 1}, {1, 2}, {1, 3}, {2, 1}, {3, 1}, {4, 1}})));
    QCOMPARE(sizes, QList<int>({1000, 1000, 1000, 1000, 1000, 1000}));
    // Areas without a record are left out of the result instead of appearing with an empty list,
    // whether they had nothing or failed. Area 1 keeps pages 1 and 3, with a gap where page 2
    // would be.
    QCOMPARE(data.keys(), QList<int>({1, 4}));
    QCOMPARE(int(data.value(1).size()), 1000 + 500);
    QCOMPARE(int(data.value(4).size()), 10);
    // No areas: no request.
    requests = -1;
    QVERIFY(ThermalHistoryTemperatureWidget::fetchAreas({}, ParlexQueryHistAreaTemp(), query,
                                                        &requests)
                    .isEmpty());
    QCOMPARE(requests, 0);
}

void TestThermalHistory::curveSpansArePaddedAndClamped()
{
    QCOMPARE(ThermalHistoryTemperatureWidget::curveDateText(QDate(2020, 4, 9)),
             QStringLiteral("2020-04-09"));
    QString start;
    QString end;
    // The hour is padded to two digits, and the span ends on the last second of the hour rather
    // than on the next full hour. In the day view below, the same 7 is ignored.
    ThermalHistoryTemperatureWidget::curveSpan(QStringLiteral("2020-04-09"), true, 7, start, end);
    QCOMPARE(start, QStringLiteral("2020-04-09 07:00:00"));
    QCOMPARE(end, QStringLiteral("2020-04-09 07:59:59"));
    ThermalHistoryTemperatureWidget::curveSpan(QStringLiteral("2020-04-09"), false, 7, start, end);
    QCOMPARE(start, QStringLiteral("2020-04-09 00:00:00"));
    QCOMPARE(end, QStringLiteral("2020-04-09 23:59:59"));
    const QDateTime now(QDate(2020, 4, 9), QTime(8, 5, 3));
    // An end later than now is cut back to now, so 23:59:59 becomes 08:05:03. An end in the past,
    // as in the check below, is returned as it is.
    QCOMPARE(ThermalHistoryTemperatureWidget::clampEnd(end, now),
             QStringLiteral("2020-04-09 08:05:03"));
    QCOMPARE(ThermalHistoryTemperatureWidget::clampEnd(QStringLiteral("2020-04-08 23:59:59"), now),
             QStringLiteral("2020-04-08 23:59:59"));
}

void TestThermalHistory::curveModeFetchesAllAreas()
{
    ThermalHistoryTemperatureWidget page;
    const QDateTime now(QDate(2020, 4, 9), QTime(8, 5, 3));
    // A fixed clock makes the clamped end predictable. Without it the expected texts would depend
    // on when the test runs.
    page.setClock([now] { return now; });
    QStringList spans;
    page.setHistoryPageQuery([&spans](ParlexGetThermalHistoryAreaTemperatureRequestMessage &r,
                                      std::vector<ThermalHistoryRecord> &records, ZrpPageInfo &info,
                                      QString &) {
        spans << QString::fromStdString(r.query_info.get_start_time() + "~" +
                                        r.query_info.get_end_time());
        records = {record("A", "2020-04-09 07:00:00", 36.0f)};
        info.pageNumber = 1;
        info.pageCount = 1;
        info.totalCount = 1;
        return true;
    });
    page.curveDateEdit()->setText(QStringLiteral("2020-04-09"));
    // No camera chosen: no area is known and nothing is asked, the curve shows nothing.
    page.fetchCurveData(QStringLiteral("2020-04-09 00:00:00"),
                        QStringLiteral("2020-04-09 23:59:59"), 0);
    QVERIFY(spans.isEmpty());
    QVERIFY(page.curve()->lineMap().isEmpty());
    QVERIFY(page.searchButton()->isEnabled());
    // The hour the curve asks for is fetched with a padded hour and an end clamped to now.
    page.curve()->setHourView(1);
    // The handler joins the date in the edit field with hour 8. The hour would end at 08:59:59,
    // which is later than the fixed clock, so the end becomes 08:05:03. The curve's texts are
    // updated although nothing was fetched.
    page.slot_timeCoefficientChanged(8);
    QVERIFY(spans.isEmpty()); // still no areas
    QCOMPARE(page.curve()->startText(), QStringLiteral("2020-04-09 08:00:00"));
    QCOMPARE(page.curve()->endText(), QStringLiteral("2020-04-09 08:05:03"));
    QCOMPARE(page.curve()->isHourView(), 1);
    // A calendar choice of yesterday to today gives the tip and yesterday's whole day.
    page.slot_CurveCalendarChanged(QDateTime(QDate(2020, 4, 8), QTime(0, 0)),
                                   QDateTime(QDate(2020, 4, 9), QTime(23, 59, 59)));
    QCOMPARE(page.curveDateEdit()->text(), QStringLiteral("2020-04-08"));
    QCOMPARE(page.curve()->isHourView(), 0);
    QCOMPARE(page.curve()->endText(), QStringLiteral("2020-04-08 23:59:59"));
}

// ---- spline chart ----

void TestThermalHistory::splineRange_data()
{
    QTest::addColumn<QList<float>>("maxima");
    QTest::addColumn<float>("alarm");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    // The top is the next multiple of 5 above the highest value, so 39.9 gives 40. The bottom is
    // the multiple at or below the lowest, so 35 stays 35.
    QTest::newRow("35-39.9 alarm 37.5") << QList<float>({35.0f, 39.9f}) << 37.5f << 40 << 35;
    // A value on a multiple of 5 still gets room above it, so 40 gives 45. The bottom is 35
    // because the alarm value of 37.5 takes part in the range; the reading alone would not reach
    // that low.
    QTest::newRow("exactly 40") << QList<float>({40.0f}) << 37.5f << 45 << 35;
    QTest::newRow("negative") << QList<float>({-7.0f}) << -8.0f << 0 << -5;
    QTest::newRow("small negative") << QList<float>({-1.0f}) << -3.0f << 5 << 0;
}

void TestThermalHistory::splineRange()
{
    QFETCH(QList<float>, maxima);
    QFETCH(float, alarm);
    QFETCH(int, top);
    QFETCH(int, bottom);
    SplineWidget chart;
    QCOMPARE(chart.getMaxYValue(), 0); // nothing held yet
    // The area id and the alarm value are set before the readings arrive: the chart picks its own
    // area out of a list and stores an alarm value with each sample.
    chart.setAreaId(3);
    chart.setAlarmValue(alarm);
    for (float m : maxima) {
        ParlexThermalAreaTemperature t = reading(3, m);
        // The helper would set the lowest 2 below the highest, which is 33 for a reading of 35 and
        // so below the expected bottom of 35.
        t.set_temperature_min(m); // the lowest is not lower than the highest here
        chart.slotTemperatureDataReceived({t}, QDateTime());
    }
    QCOMPARE(chart.getMaxYValue(), top);
    QCOMPARE(chart.getMinYvalue(), bottom);
    // The axis has to follow the computed range as samples arrive, without a separate call to
    // update it.
    QCOMPARE(int(chart.verticalAxis()->max()), top);
    QCOMPARE(int(chart.verticalAxis()->min()), bottom);
}

void TestThermalHistory::splinePointsAndCap()
{
    SplineWidget chart;
    chart.setAreaId(1);
    chart.setAlarmValue(37.5f);
    // Other areas are ignored; two elements of the area in one list add two samples.
    chart.slotTemperatureDataReceived({reading(2, 50.0f), reading(1, 36.0f), reading(1, 36.5f)},
                                      QDateTime());
    QCOMPARE(chart.maxValues(), QList<float>({36.0f, 36.5f}));
    QCOMPARE(chart.maxSeries()->count(), 2);
    // The newest sample sits at x = 59 and older ones to its left, so two samples take 58 and 59.
    // The curve grows in from the right edge.
    QCOMPARE(chart.maxSeries()->at(0), QPointF(58, 36.0));
    QCOMPARE(chart.maxSeries()->at(1), QPointF(59, 36.5));
    for (int i = 0; i < 60; ++i)
        chart.slotTemperatureDataReceived({reading(1, float(i))}, QDateTime());
    // 62 samples have arrived by now and 60 are kept, so the first two, 36.0 and 36.5, have
    // dropped out and 0.0 is the oldest. The alarm values are cut in step, one per sample.
    QCOMPARE(chart.maxValues().size(), 60);
    QCOMPARE(chart.alarmValues().size(), 60);
    QCOMPARE(chart.maxValues().first(), 0.0f);
    QCOMPARE(chart.maxSeries()->at(59), QPointF(59, 59.0));
    chart.clearData();
    QVERIFY(chart.maxValues().isEmpty());
    // A language change before the first sample does not fail.
    SplineWidget fresh;
    fresh.retranslateTexts();
    fresh.setAxisTitle(QStringLiteral("t"));
    fresh.setListLimit(30);
    QCOMPARE(fresh.listLimit(), 30);
}

void TestThermalHistory::splineTitle()
{
    // Short values have at most one decimal, and none if it would be zero: 100.25 gives 100.2 and
    // 37.0 gives 37.
    QCOMPARE(SplineWidget::shortValue(100.25f), QStringLiteral("100.2"));
    QCOMPARE(SplineWidget::shortValue(37.0f), QStringLiteral("37"));
    // In this title a value equal to the alarm value stays gray and only a higher one turns red.
    // The tables differ here: they mark a value as soon as it reaches the alarm value.
    const QString equal = SplineWidget::smallTitle(QStringLiteral("A"), 37.5f, 30.0f, 37.5f);
    QVERIFY(equal.contains(QLatin1String("<font color=\"gray\" >37.5</font>")));
    const QString above = SplineWidget::smallTitle(QStringLiteral("A"), 37.6f, 38.0f, 37.5f);
    QVERIFY(above.contains(QLatin1String("<font color=\"red\" >37.6</font>")));
    // The two values are coloured independently, each compared with the last argument.
    QVERIFY(above.contains(QLatin1String("<font color=\"red\">38</font>")));
}

void TestThermalHistory::splineTextsFitTheirCharts()
{
    // A small chart as the live dialog makes it: its title keeps the latest values instead of
    // turning into "..." when the name and the values are wider than the chart.
    SplineWidget small;
    // The size is fixed before the first reading, since the title is fitted to the width the chart
    // has when it is built.
    small.resize(251, 160);
    small.setAreaName(QStringLiteral("Gate line by the north entrance"));
    small.setAreaId(2);
    small.setAlarmValue(37.3f);
    small.show();
    small.slotTemperatureDataReceived({reading(2, 36.0f)}, QDateTime::currentDateTime());
    QVERIFY(small.chart());
    const QString title = small.chart()->title();
    QVERIFY2(title.contains(QLatin1String(">36</font>")), qPrintable(title));
    // The title is markup, so its length in characters says nothing about its width. It is laid
    // out in a text document with the chart's title font, and the document margin is removed
    // because it would add to the measured width.
    QTextDocument drawn;
    drawn.setDefaultFont(small.chart()->titleFont());
    drawn.setDocumentMargin(0);
    drawn.setHtml(title);
    QVERIFY2(drawn.idealWidth() <= small.width(), qPrintable(title));
    // The name is shortened at its end, so the start that identifies the area stays readable.
    QVERIFY(title.startsWith(QLatin1String("Gate")));
    // The minimum's line is named as the minimum temperature, not as the window button.
    QCOMPARE(small.chart()->series().at(1)->name(),
             AppLanguageTr::text(QStringLiteral("TK_MinTemp")));
    QVERIFY(small.chart()->series().at(1)->name() != AppLanguageTr::text(QStringLiteral("TK_Min")));

    // The ends of the time axis sit under the ends of the plot, whatever its width.
    const QFont font;
    const QFontMetricsF metrics(font);
    for (int width : {200, 480, 900}) {
        // The two end labels are pushed apart with filler until the text is about as wide as the
        // plot. It must never be wider, and the gap that is left must be smaller than four
        // no-break spaces (0xA0).
        const QString spread = SplineWidget::spreadText(QStringLiteral("5 min"),
                                                        QStringLiteral("0 min"), font, width);
        QVERIFY(spread.startsWith(QLatin1String("5 min")));
        QVERIFY(spread.endsWith(QLatin1String("0 min")));
        QVERIFY(metrics.horizontalAdvance(spread) <= width);
        QVERIFY(metrics.horizontalAdvance(spread) >
                width - 4 * metrics.horizontalAdvance(QChar(0xA0)));
    }
}

// ---- live curve ----

void TestThermalHistory::liveUnitAlignment_data()
{
    QTest::addColumn<int>("deviceUnit");
    QTest::addColumn<int>("displayUnit");
    QTest::addColumn<float>("in");
    QTest::addColumn<float>("out");
    QTest::newRow("F to C") << 1 << 0 << 98.6f << 37.0f;
    QTest::newRow("C to F") << 0 << 1 << 37.0f << 98.6f;
    QTest::newRow("C stays") << 0 << 0 << 37.0f << 37.0f;
    // With a unit code that isn't known there is no conversion to choose, so the value stays as it
    // came, even though the display is in Fahrenheit.
    QTest::newRow("unknown stays") << 5 << 1 << 37.0f << 37.0f;
}

void TestThermalHistory::liveUnitAlignment()
{
    QFETCH(int, deviceUnit);
    QFETCH(int, displayUnit);
    QFETCH(float, in);
    QFETCH(float, out);
    // The first element decides for the whole list.
    ParlexThermalAreaTemperatureList list {reading(1, in, deviceUnit), reading(2, in, 0)};
    TemperatureCurve::alignUnits(list, displayUnit);
    QVERIFY(qAbs(list[0].get_temperature_max() - out) < 0.001f);
    QVERIFY(qAbs(list[1].get_temperature_max() - out) < 0.001f);
    ParlexThermalAreaTemperatureList empty;
    // An empty list has no first element to take the unit from, so it must be left alone.
    TemperatureCurve::alignUnits(empty, displayUnit);
    QVERIFY(empty.empty());
}

void TestThermalHistory::liveIntervalsAndTitles()
{
    QCOMPARE(TemperatureCurve::intervalSeconds(QStringLiteral("5s")), 5);
    QCOMPARE(TemperatureCurve::intervalSeconds(QStringLiteral("30s")), 30);
    // A text without a readable number gives 0 instead of an error.
    QCOMPARE(TemperatureCurve::intervalSeconds(QStringLiteral("x")), 0);
    // The axis spans 60 samples: at one per second that is 60 seconds, and at one per 20 seconds
    // it is 1200 seconds, or 20 minutes.
    QCOMPARE(TemperatureCurve::axisEndsFor(1),
             qMakePair(QStringLiteral("60 s"), QStringLiteral("0 s")));
    QCOMPARE(TemperatureCurve::axisEndsFor(20),
             qMakePair(QStringLiteral("20 min"), QStringLiteral("0 min")));
    TemperatureCurve dialog;
    QStringList items;
    for (int i = 0; i < dialog.intervalCombo()->count(); ++i)
        items << dialog.intervalCombo()->itemText(i);
    // The order of the entries matters, since liveHistoryCapAndAlarm() selects "1s" by its index
    // 4.
    QCOMPARE(items, QStringList({"30s", "20s", "10s", "5s", "1s"}));
    QCOMPARE(dialog.intervalCombo()->currentText(), QStringLiteral("5s"));
    QVERIFY(!dialog.pollTimer()->isActive()); // only after the areas are loaded
}

void TestThermalHistory::liveHistoryCapAndAlarm()
{
    TemperatureCurve dialog;
    int polls = 0;
    dialog.setAreaInfoQuery([](ParlexGetThermalAreaInfoRequestMessage &request,
                               ParlexGetThermalAreaInfoResponseMessage &response, QString &) {
        // The area query answers only a request that carries the values 3 and 1. Any other request
        // fails and leaves the dialog without areas, so the checks below test the request as well.
        if (request.first_selection_integer != 3 || request.second_selection_integer != 1)
            return false;
        ParlexThermalTemperatureParam group;
        // The second rule is disabled. Its area must get neither a chart nor an alarm value.
        group.set_rules({areaRule(1, "Gate", 37.5f), areaRule(2, "Off", 30.0f, 0)});
        response.addRuleGroup(group);
        return true;
    });
    dialog.setAreaTemperatureQuery(
            [&polls](ParlexGetThermalAreaTemperatureRequestMessage &request,
                     ParlexGetThermalAreaTemperatureResponseMessage &response, QString &) {
                if (request.selection_integer != 3)
                    return false;
                ++polls;
                response.addAreaTemperature(reading(1, 37.5f));
                // The device still reports the disabled area, which gives the table a row whose
                // alarm value isn't known.
                response.addAreaTemperature(reading(2, 10.0f));
                return true;
            });
    // The areas have to be loaded before loadChart(), which builds the charts from them, polls
    // once and starts the timer.
    dialog.searchAvailableArea();
    QCOMPARE(int(dialog.areas().size()), 1);
    QCOMPARE(dialog.alarmValues().value(1), 37.5f);
    dialog.loadChart();
    QCOMPARE(polls, 1); // the first poll at once
    QVERIFY(dialog.pollTimer()->isActive());
    // The default choice of "5s" becomes 5000 milliseconds.
    QCOMPARE(dialog.pollTimer()->interval(), 5000);
    QCOMPARE(dialog.smallCharts().size(), 1);
    QVERIFY(dialog.bigChart());
    // The first area is selected from the start, so the big chart and its label have content
    // before the user picks anything.
    QCOMPARE(dialog.areaNameLabel()->text(), QStringLiteral("Gate"));
    // The table: a reached alarm value is red; an area without a known alarm value is not.
    QCOMPARE(dialog.table()->rowCount(), 2);
    KtTableDataList row;
    // Here 37.5 equals the alarm value and is marked. The same row object is passed again below
    // and then shows the second reading at the same index, so the call fills it afresh.
    dialog.orgaAreaTemperature(reading(1, 37.5f), row);
    QCOMPARE(row.at(1).m_strLabelText, QStringLiteral("<font color=\"red\" > 37.5 </font>"));
    dialog.orgaAreaTemperature(reading(2, 10.0f), row);
    QCOMPARE(row.at(1).m_strLabelText, QStringLiteral("10"));
    QVERIFY(row.at(4).m_strText.isEmpty());
    // At most 60 polls are kept; replaying them fills the big chart.
    for (int i = 0; i < 65; ++i)
        dialog.getChartData();
    // loadChart() polled once and the loop 65 times, 66 in all, of which the oldest six are gone.
    // Samples and their times are trimmed together and must stay the same length.
    QCOMPARE(dialog.sampleHistory().size(), 60);
    QCOMPARE(dialog.sampleTimes().size(), 60);
    // Choosing an area replays the kept polls into the big chart, so it starts with the full
    // history rather than with the next sample.
    dialog.slotItemChanged(0);
    QCOMPARE(dialog.bigChart()->maxValues().size(), 60);
    dialog.intervalCombo()->setCurrentIndex(4);
    QCOMPARE(dialog.pollTimer()->interval(), 1000);
    // Closing stops polling and tells the channel.
    dialog.setChannelUid(5);
    QSignalSpy closed(&dialog, &TemperatureCurveBase::closeWiget);
    dialog.on_pushButtonClose_clicked();
    QVERIFY(!dialog.pollTimer()->isActive());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 5);
}

void TestThermalHistory::liveChannelChangeMidPoll()
{
    TemperatureCurve dialog;
    dialog.setChannelUid(11);
    // Captured by reference, so the test can turn the channel change on and off between polls.
    bool switchDuringPoll = false;
    dialog.setAreaTemperatureQuery(
            [&dialog, &switchDuringPoll](ParlexGetThermalAreaTemperatureRequestMessage &,
                                         ParlexGetThermalAreaTemperatureResponseMessage &response,
                                         QString &) {
                // The event loop runs while a query waits: the operator opens another channel.
                if (switchDuringPoll)
                    dialog.setChannelUid(12);
                // The reply is filled in after the switch, so it belongs to the channel that was
                // current when the poll began.
                response.addAreaTemperature(reading(1, 36.0f));
                return true;
            });
    dialog.getChartData();
    dialog.getChartData();
    QCOMPARE(dialog.sampleHistory().size(), 2);
    // A channel change clears the samples of the previous channel.
    dialog.setChannelUid(13);
    QVERIFY(dialog.sampleHistory().isEmpty());
    QVERIFY(dialog.sampleTimes().isEmpty());
    // A reply that comes back after a channel change is dropped.
    QSignalSpy data(&dialog, &TemperatureCurve::getData);
    switchDuringPoll = true;
    // The poll starts on channel 13 and returns on channel 12. The dialog has to notice the
    // difference after the query and drop the reply: no signal and no sample.
    dialog.getChartData();
    QCOMPARE(data.count(), 0);
    QVERIFY(dialog.sampleHistory().isEmpty());
    switchDuringPoll = false;
    // Dropping a reply must not block later ones: the next poll begins and ends on channel 12 and
    // is delivered.
    dialog.getChartData();
    QCOMPARE(data.count(), 1);
}

// Creates the application object that widgets need and runs the test class. The .moc file is
// included below because the Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(TestThermalHistory)
#include "tst_thermal_history.moc"
