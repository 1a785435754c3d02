// The record calendar of the playback page: following the play time across days, months and
// years in both directions, and locating with the button or the keyboard.
#include "pages/playback/search/FormRecordSearchWidget.h"

#include "media/util/TimeConvertHelper.h"
#include "widgets/calendar/KtCalendarCtrl.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QtTest>

namespace {

// Play times fed to the panel and the locate times expected from it both come from this one
// conversion, so a test never compares values counted in two different ways.
ulong secondsOf(const QDateTime &at)
{
    return ulong(TimeConvertHelper::instance()->dateTimeToSeconds(at));
}

// Moves the shown page and the selection together, then calls slot_setConvertDateFlag by hand. A
// pick through selectDayClicked needs no such call, as aPickedDayIsFollowedFromTheNewSelection
// shows.
void selectDay(FormRecordSearchWidget &panel, const QDate &day)
{
    panel.calendar()->setDate(day);
    panel.calendar()->setSelectedDate(day);
    panel.slot_setConvertDateFlag();
}

} // namespace

// Each test builds its own panel, puts it on a known day and then drives the slots directly, with
// signal spies counting what the panel reports. The spies are created after the setup, so signals
// from preparing the calendar do not enter the counts.
class TestPlaybackSearch : public QObject
{
    Q_OBJECT

private slots:
    // The three counts are the signals expected from a single slot_handleTime call, not running
    // totals.
    void followsThePlayTime_data()
    {
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<QDateTime>("playTime");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<int>("monthChanges");
        QTest::addColumn<int>("yearChanges");
        QTest::addColumn<int>("dayChanges");

        const QDate tenth(2020, 3, 10);
        // Both ends of the day belong to it: 00:00:00 and 23:59:59 on the 10th leave the selection
        // alone and emit nothing.
        QTest::newRow("last second of the day")
                << tenth << QDateTime(tenth, QTime(23, 59, 59)) << tenth << 0 << 0 << 0;
        QTest::newRow("first second of the day")
                << tenth << QDateTime(tenth, QTime(0, 0, 0)) << tenth << 0 << 0 << 0;
        QTest::newRow("past midnight") << tenth << QDateTime(QDate(2020, 3, 11), QTime(0, 0, 0))
                                       << QDate(2020, 3, 11) << 0 << 0 << 1;
        QTest::newRow("into the next month")
                << QDate(2020, 3, 31) << QDateTime(QDate(2020, 4, 1), QTime(0, 0, 5))
                << QDate(2020, 4, 1) << 1 << 0 << 1;
        QTest::newRow("backwards a day") << tenth << QDateTime(QDate(2020, 3, 9), QTime(23, 59, 59))
                                         << QDate(2020, 3, 9) << 0 << 0 << 1;
        // 2020 is a leap year, so the day before 1 March is 29 February.
        QTest::newRow("backwards into the previous month")
                << QDate(2020, 3, 1) << QDateTime(QDate(2020, 2, 29), QTime(12, 0, 0))
                << QDate(2020, 2, 29) << 1 << 0 << 1;
        // Crossing the year counts as a year change only: the month goes from 12 to 1, yet
        // monthChanged stays at 0.
        QTest::newRow("into the next year")
                << QDate(2019, 12, 31) << QDateTime(QDate(2020, 1, 1), QTime(0, 0, 1))
                << QDate(2020, 1, 1) << 0 << 1 << 1;
    }

    void followsThePlayTime()
    {
        QFETCH(QDate, selected);
        QFETCH(QDateTime, playTime);
        QFETCH(QDate, expected);
        QFETCH(int, monthChanges);
        QFETCH(int, yearChanges);
        QFETCH(int, dayChanges);

        FormRecordSearchWidget panel;
        selectDay(panel, selected);
        // Only the starting day is marked, so the last check can tell whether the marks survive
        // the move unchanged.
        panel.setRecordDays({selected});
        QSignalSpy months(&panel, &FormRecordSearchWidget::monthChanged);
        QSignalSpy years(&panel, &FormRecordSearchWidget::yearChanged);
        QSignalSpy days(&panel, &FormRecordSearchWidget::selectDayChanged);

        panel.slot_handleTime(secondsOf(playTime));

        QCOMPARE(panel.shownDate(), expected);
        QCOMPARE(months.count(), monthChanges);
        QCOMPARE(years.count(), yearChanges);
        QCOMPARE(days.count(), dayChanges);
        // The rows that stay within the day leave this spy empty, and last() must not be called on
        // an empty list.
        if (dayChanges > 0)
            QCOMPARE(days.last().at(0).toDate(), expected);
        // The stored marks are given again after a move.
        QCOMPARE(panel.recordDays(), QVector<QDate>({selected}));
    }

    void aPickedDayIsFollowedFromTheNewSelection()
    {
        FormRecordSearchWidget panel;
        selectDay(panel, QDate(2020, 3, 10));
        // This report ties the panel to the 10th. Without it the pick below would have no earlier
        // day start to replace.
        panel.slot_handleTime(secondsOf(QDateTime(QDate(2020, 3, 10), QTime(12, 0))));
        // The operator picks the 20th: its own dayChanged resets the day start.
        panel.calendar()->selectDayClicked(QDate(2020, 3, 20));
        QSignalSpy days(&panel, &FormRecordSearchWidget::selectDayChanged);
        // 08:00 on the 20th lies in the picked day, so nothing is emitted. If the panel still
        // measured from the 10th, this report would count as a day change.
        panel.slot_handleTime(secondsOf(QDateTime(QDate(2020, 3, 20), QTime(8, 0))));
        QCOMPARE(days.count(), 0);
        panel.slot_handleTime(secondsOf(QDateTime(QDate(2020, 3, 21), QTime(0, 0))));
        QCOMPARE(days.count(), 1);
        QCOMPARE(panel.shownDate(), QDate(2020, 3, 21));
    }

    void locatesWithTheButtonAndTheKeyboard()
    {
        FormRecordSearchWidget panel;
        selectDay(panel, QDate(2021, 7, 4));
        panel.timeEdit()->setTime(QTime(13, 14, 15));
        // The located time joins the calendar's selected day with the time in the edit.
        const ulong expected = secondsOf(QDateTime(QDate(2021, 7, 4), QTime(13, 14, 15)));
        QSignalSpy locate(&panel, &FormRecordSearchWidget::locateTime);

        // The button is found by its object name, so renaming it in the form breaks this test.
        panel.findChild<QPushButton *>(QStringLiteral("pushButtonTimeLocation"))->click();
        QCOMPARE(locate.count(), 1);
        QCOMPARE(locate.last().at(0).value<ulong>(), expected);

        // setFocus takes effect at once only in the active window, so the panel is shown and
        // activated before the keys are sent.
        panel.show();
        QApplication::setActiveWindow(&panel);
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.timeEdit()->setFocus();
        // Return is the main key and Enter the one on the keypad. Each locates once, which with
        // the button click makes 3.
        QTest::keyClick(panel.timeEdit(), Qt::Key_Return);
        QTest::keyClick(panel.timeEdit(), Qt::Key_Enter);
        QCOMPARE(locate.count(), 3);
        QCOMPARE(locate.last().at(0).value<ulong>(), expected);
    }

    void togglesKeepTheirTips()
    {
        FormRecordSearchWidget panel;
        QSignalSpy grid(&panel, &FormRecordSearchWidget::gridHandle);
        auto *block = panel.findChild<QWidget *>(QStringLiteral("widget"));
        QVERIFY(block);
        // isVisible is false for a child of a hidden window, so the panel must be shown before the
        // block's state means anything.
        panel.show();
        panel.slot_calendarShow();
        QVERIFY(!panel.isCalendarShown());
        QVERIFY(!block->isVisible());
        panel.slot_calendarShow();
        QVERIFY(block->isVisible());
        panel.slot_gridHandle();
        // Two calls bring the grid mode back to off, while gridHandle is emitted for each of them.
        panel.slot_gridHandle();
        QCOMPARE(grid.count(), 2);
        QVERIFY(!panel.isGridMode());
    }
};

// Supplies main() and the application object. The moc output is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPlaybackSearch)
#include "tst_playback_search.moc"
