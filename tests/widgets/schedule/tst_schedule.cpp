// The weekly schedule: cells to segments, ranges to cells, the "hh-mm" texts, mouse drags on
// the grid, the day and week toggles, and the dialog's confirm, close and text connections.
#include "widgets/schedule/ScheduleTimeParam.h"
#include "widgets/schedule/ScheduleTimeText.h"
#include "widgets/schedule/ScheduleTimeWidget.h"
#include "widgets/schedule/TimeCellWidget.h"
#include "widgets/schedule/TimeGrid.h"

#include "resources/KtResources.h"

#include <QPushButton>
#include <QRubberBand>
#include <QSignalSpy>
#include <QtTest>

namespace {
using Keys = std::vector<int>;

Keys selectedKeys(const TimeGrid &grid)
{
    Keys keys;
    grid.getSelectedCells(keys);
    return keys;
}

Keys range(int first, int last)
{
    Keys keys;
    for (int key = first; key <= last; ++key)
        keys.push_back(key);
    return keys;
}

ScheduleTimeSegment segment(int day, int start, int end)
{
    ScheduleTimeSegment s;
    s.day = day;
    s.start = start;
    s.end = end;
    return s;
}

// The centre of a cell in grid coordinates.
QPoint centreOf(const TimeGrid &grid, int key)
{
    return grid.cellRect(key).center();
}

void drag(TimeGrid &grid, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(&grid, button, Qt::NoModifier, from);
    QTest::mouseMove(&grid, to);
    QTest::mouseRelease(&grid, button, Qt::NoModifier, to);
}

// Takes the schedule of a text connection, as pages connect to the dialog.
class ScheduleReceiver : public QObject
{
    Q_OBJECT
public:
    ScheduleTimeParam received;
    int calls = 0;
public slots:
    void slot_SaveTime(ScheduleTimeParam schedule)
    {
        received = schedule;
        ++calls;
    }
};
} // namespace

Q_DECLARE_METATYPE(Keys)

class TestScheduleTime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void cellsToSegments_data();
    void cellsToSegments();
    void selectRange_data();
    void selectRange();
    void secondsToText_data();
    void secondsToText();
    void textToSeconds_data();
    void textToSeconds();
    void segmentsRoundTripThroughText();

    void dragFillsAndEmpties_data();
    void dragFillsAndEmpties();
    void dragOverPartlySelectedAreaFillsIt();
    void clickOnSharedEdgeCoversBothCells();
    void pressOnCellReachesTheGrid();
    void rightButtonChangesNothing();
    void cellColours();

    void dayAndWeekToggles();
    void setScheduleTimeReplaces();
    void okConfirmsAndCloseDoesNot();
    void clearRestoresStoredSchedule();
};

void TestScheduleTime::initTestCase()
{
    ktInitResources();
    qRegisterMetaType<Keys>();
}

void TestScheduleTime::cellsToSegments_data()
{
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<ScheduleTimeParam>("expected");
    QTest::newRow("none") << Keys {} << ScheduleTimeParam {};
    QTest::newRow("one cell") << Keys {5} << ScheduleTimeParam {segment(0, 9000, 10800)};
    QTest::newRow("whole Monday") << range(48, 95) << ScheduleTimeParam {segment(1, 0, 86400)};
    QTest::newRow("runs and midnight")
            << Keys {0, 1, 2, 10, 47, 48}
            << ScheduleTimeParam {segment(0, 0, 5400), segment(0, 18000, 19800),
                                  segment(0, 84600, 86400), segment(1, 0, 1800)};
    QTest::newRow("no wrap round the week")
            << Keys {0, 335} << ScheduleTimeParam {segment(0, 0, 1800), segment(6, 84600, 86400)};
    QTest::newRow("whole week is seven days")
            << range(0, 335)
            << ScheduleTimeParam {segment(0, 0, 86400), segment(1, 0, 86400), segment(2, 0, 86400),
                                  segment(3, 0, 86400), segment(4, 0, 86400), segment(5, 0, 86400),
                                  segment(6, 0, 86400)};
    QTest::newRow("keys off the grid left out")
            << Keys {-1, 3, 4, 336} << ScheduleTimeParam {segment(0, 5400, 9000)};
}

void TestScheduleTime::cellsToSegments()
{
    QFETCH(Keys, keys);
    QFETCH(ScheduleTimeParam, expected);
    QCOMPARE(ScheduleTimeParam::fromCellKeys(keys), expected);
    for (const ScheduleTimeSegment &s : ScheduleTimeParam::fromCellKeys(keys))
        QVERIFY(s.start >= 0 && s.end <= 86400 && s.start < s.end);

    // The same through the grid and the dialog.
    ScheduleTimeWidget dialog;
    for (int key : keys)
        if (TimeCellWidget *cell = dialog.timeGrid()->cell(key))
            cell->select();
    ScheduleTimeParam read {segment(3, 1, 2)};
    dialog.getScheduleTime(read);
    QCOMPARE(read, expected);
}

void TestScheduleTime::selectRange_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<Keys>("expected");
    QTest::newRow("Monday") << 1 << 0 << 86400 << range(48, 95);
    QTest::newRow("whole half hours") << 0 << 900 << 2700 << Keys {0};
    QTest::newRow("past midnight into the next row") << 0 << 84600 << 90000 << Keys {47, 48, 49};
    QTest::newRow("Saturday past midnight") << 6 << 84600 << 90000 << Keys {335};
    QTest::newRow("start equals end") << 2 << 3600 << 3600 << Keys {};
    QTest::newRow("start after end") << 2 << 7200 << 3600 << Keys {};
    QTest::newRow("negative start") << 0 << -1800 << 1800 << Keys {0};
}

void TestScheduleTime::selectRange()
{
    QFETCH(int, day);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(Keys, expected);
    TimeGrid grid;
    grid.selectRange(day, start, end);
    QCOMPARE(selectedKeys(grid), expected);
}

void TestScheduleTime::secondsToText_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << 0 << "00-00";
    QTest::newRow("half past nine") << 34200 << "09-30";
    QTest::newRow("last minute before ten") << 35999 << "09-59";
    QTest::newRow("afternoon") << 60300 << "16-45";
    QTest::newRow("end of day") << 86400 << "24-00";
}

void TestScheduleTime::secondsToText()
{
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(secondsToHourMinuteText(seconds), text);
}

void TestScheduleTime::textToSeconds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("seven past five") << "07-05" << 25500 << true;
    QTest::newRow("end of day") << "24-00" << 86400 << true;
    QTest::newRow("midnight") << "00-00" << 0 << true;
    QTest::newRow("one digit") << "7-5" << 25500 << true;
    QTest::newRow("past end of day") << "24-30" << 88200 << false;
    QTest::newRow("hour 25") << "25-00" << 90000 << false;
    QTest::newRow("minute 60") << "09-60" << 36000 << false;
    QTest::newRow("letters") << "ab-cd" << 0 << false;
    QTest::newRow("minutes only letters") << "08-xx" << 28800 << false;
    QTest::newRow("no dash") << "0930" << 930 * 3600 << false;
    QTest::newRow("empty") << "" << 0 << false;
    QTest::newRow("colon") << "09:30" << 0 << false;
    QTest::newRow("negative") << "-5-00" << 0 << false;
    QTest::newRow("three dashes") << "09-30-00" << 32400 << false;
}

void TestScheduleTime::textToSeconds()
{
    QFETCH(QString, text);
    QFETCH(int, seconds);
    QFETCH(bool, wellFormed);
    bool ok = !wellFormed;
    QCOMPARE(hourMinuteTextToSeconds(text, &ok), seconds);
    QCOMPARE(ok, wellFormed);
    QCOMPARE(hourMinuteTextToSeconds(text), seconds);
}

void TestScheduleTime::segmentsRoundTripThroughText()
{
    // What a device record holds comes back as the same cells.
    TimeGrid grid;
    grid.selectRange(3, 0, 86400);
    grid.selectRange(5, 30600, 63000);
    const ScheduleTimeParam schedule = ScheduleTimeParam::fromCellKeys(selectedKeys(grid));
    TimeGrid again;
    for (const ScheduleTimeSegment &s : schedule) {
        bool okStart = false;
        bool okEnd = false;
        const int start = hourMinuteTextToSeconds(secondsToHourMinuteText(s.start), &okStart);
        const int end = hourMinuteTextToSeconds(secondsToHourMinuteText(s.end), &okEnd);
        QVERIFY(okStart && okEnd);
        again.selectRange(s.day, start, end);
    }
    QCOMPARE(selectedKeys(again), selectedKeys(grid));
}

void TestScheduleTime::dragFillsAndEmpties_data()
{
    QTest::addColumn<int>("fromKey");
    QTest::addColumn<int>("toKey");
    // Monday 01:00 to Tuesday 02:30: rows 1 and 2, columns 2 to 5.
    const Keys area {50, 51, 52, 53, 98, 99, 100, 101};
    QTest::addColumn<Keys>("expected");
    QTest::newRow("down right") << 50 << 101 << area;
    QTest::newRow("up left") << 101 << 50 << area;
    QTest::newRow("down left") << 53 << 98 << area;
    QTest::newRow("up right") << 98 << 53 << area;
    QTest::newRow("horizontal") << 0 << 3 << Keys {0, 1, 2, 3};
    QTest::newRow("vertical") << 7 << 151 << Keys {7, 55, 103, 151};
    QTest::newRow("click") << 200 << 200 << Keys {200};
}

void TestScheduleTime::dragFillsAndEmpties()
{
    QFETCH(int, fromKey);
    QFETCH(int, toKey);
    QFETCH(Keys, expected);
    TimeGrid grid;
    grid.show();
    drag(grid, centreOf(grid, fromKey), centreOf(grid, toKey));
    QCOMPARE(selectedKeys(grid), expected);
    QVERIFY(grid.rubberBand() && !grid.rubberBand()->isVisible());
    // The same area again is full: it empties.
    drag(grid, centreOf(grid, fromKey), centreOf(grid, toKey));
    QCOMPARE(selectedKeys(grid), Keys {});
}

void TestScheduleTime::dragOverPartlySelectedAreaFillsIt()
{
    TimeGrid grid;
    grid.show();
    grid.cell(1)->select();
    grid.cell(10)->select();
    drag(grid, centreOf(grid, 0), centreOf(grid, 3));
    QCOMPARE(selectedKeys(grid), (Keys {0, 1, 2, 3, 10}));
}

void TestScheduleTime::clickOnSharedEdgeCoversBothCells()
{
    TimeGrid grid;
    grid.show();
    const QRect first = grid.cellRect(60);
    const QPoint edge(first.right() + 1, first.center().y()); // where cell 61 starts
    drag(grid, edge, edge);
    QCOMPARE(selectedKeys(grid), (Keys {60, 61}));
}

void TestScheduleTime::pressOnCellReachesTheGrid()
{
    // A cell passes the press on: the grid's rubber band starts at the cell's place.
    TimeGrid grid;
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    TimeCellWidget *cell = grid.cell(100);
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QVERIFY(grid.rubberBand());
    QVERIFY(grid.rubberBand()->isVisible());
    QCOMPARE(grid.rubberBand()->geometry().topLeft(), grid.cellRect(100).topLeft() + QPoint(3, 3));
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier,
                        grid.cellRect(100).topLeft() + QPoint(3, 3));
    QCOMPARE(selectedKeys(grid), Keys {100});
}

void TestScheduleTime::rightButtonChangesNothing()
{
    TimeGrid grid;
    grid.show();
    grid.cell(2)->select();
    drag(grid, centreOf(grid, 0), centreOf(grid, 100), Qt::RightButton);
    QCOMPARE(selectedKeys(grid), Keys {2});
    QVERIFY(!grid.rubberBand()->isVisible());
}

void TestScheduleTime::cellColours()
{
    TimeGrid grid;
    TimeCellWidget *sunday = grid.cell(4);
    TimeCellWidget *monday = grid.cell(49);
    QVERIFY(!sunday->isAlternateRow() && monday->isAlternateRow());
    QVERIFY(sunday->isTwoHourMark() && !monday->isTwoHourMark() && !grid.cell(0)->isTwoHourMark());
    QCOMPARE(sunday->lineColor(), QColor(Qt::black));
    QCOMPARE(monday->lineColor(), QColor(58, 62, 72));
    QCOMPARE(sunday->fillColor(), QColor(89, 92, 102));
    QCOMPARE(monday->fillColor(), QColor(80, 83, 94));
    monday->setSelected(true);
    QCOMPARE(monday->fillColor(), TimeCellWidget::selectedColor());
    monday->setSelected(false);
    QCOMPARE(monday->fillColor(), QColor(80, 83, 94));
    grid.show();
    QCOMPARE(grid.cellRect(335), QRect(47 * 15, 6 * 24, 15, 24));
}

void TestScheduleTime::dayAndWeekToggles()
{
    ScheduleTimeWidget dialog;
    TimeGrid *grid = dialog.timeGrid();
    grid->cell(50)->select();
    // Monday has one selected cell: its button empties the day, again fills it.
    QTest::mouseClick(dialog.dayButton(1), Qt::LeftButton);
    QCOMPARE(selectedKeys(*grid), Keys {});
    QTest::mouseClick(dialog.dayButton(1), Qt::LeftButton);
    QCOMPARE(selectedKeys(*grid), range(48, 95));
    QTest::mouseClick(dialog.dayButton(6), Qt::LeftButton);
    Keys both = range(48, 95);
    const Keys saturday = range(288, 335);
    both.insert(both.end(), saturday.begin(), saturday.end());
    QCOMPARE(selectedKeys(*grid), both);
    // The week button empties a grid that has anything selected, then fills it all.
    QTest::mouseClick(dialog.allDaysButton(), Qt::LeftButton);
    QCOMPARE(selectedKeys(*grid), Keys {});
    QTest::mouseClick(dialog.allDaysButton(), Qt::LeftButton);
    QCOMPARE(selectedKeys(*grid).size(), size_t(336));
    grid->toggleDay(0);
    QCOMPARE(selectedKeys(*grid), range(48, 335));
}

void TestScheduleTime::setScheduleTimeReplaces()
{
    ScheduleTimeWidget dialog;
    dialog.setScheduleTime({segment(0, 0, 3600)});
    dialog.setScheduleTime({segment(2, 1800, 5400)});
    QCOMPARE(selectedKeys(*dialog.timeGrid()), (Keys {97, 98}));
    ScheduleTimeParam read;
    dialog.getScheduleTime(read);
    QCOMPARE(read, ScheduleTimeParam {segment(2, 1800, 5400)});
}

void TestScheduleTime::okConfirmsAndCloseDoesNot()
{
    auto *owner = new BaseWidget;
    auto *dialog = new ScheduleTimeWidget(owner);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    ScheduleReceiver receiver;
    QVERIFY(connect(dialog, SIGNAL(signal_SaveTime(ScheduleTimeParam)), &receiver,
                    SLOT(slot_SaveTime(ScheduleTimeParam))));
    const ScheduleTimeParam stored {segment(4, 0, 1800)};
    dialog->setScheduleTime(stored);
    dialog->show();

    // Changed and closed: nothing confirmed, the stored schedule stands.
    dialog->timeGrid()->cell(0)->select();
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(receiver.calls, 0);
    QCOMPARE(dialog->storedScheduleTime(), stored);

    // OK confirms what the grid shows.
    dialog->show();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(receiver.calls, 1);
    const ScheduleTimeParam confirmed {segment(0, 0, 1800), segment(4, 0, 1800)};
    QCOMPARE(receiver.received, confirmed);
    QCOMPARE(dialog->storedScheduleTime(), confirmed);
    QVERIFY(dialog->clearButton()->isHidden());
    delete owner;
}

void TestScheduleTime::clearRestoresStoredSchedule()
{
    ScheduleTimeWidget dialog;
    dialog.setScheduleTime({segment(1, 3600, 7200)});
    dialog.timeGrid()->cell(300)->select();
    dialog.timeGrid()->cell(50)->setSelected(false);
    QVERIFY(dialog.clearButton()->isHidden());
    QCOMPARE(selectedKeys(*dialog.timeGrid()), (Keys {51, 300}));
    QMetaObject::invokeMethod(&dialog, "clearSlot", Q_ARG(bool, false));
    QCOMPARE(selectedKeys(*dialog.timeGrid()), (Keys {50, 51}));
}

QTEST_MAIN(TestScheduleTime)
#include "tst_schedule.moc"
