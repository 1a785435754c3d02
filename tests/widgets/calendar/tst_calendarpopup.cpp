// Month day grid, year/month/time choosers and the start and end date-time popup.
#include "widgets/calendar/CalendarWidget.h"
#include "widgets/calendar/CellPushButton.h"
#include "widgets/calendar/MonthSelectWidget.h"
#include "widgets/calendar/TimeBaseWidget.h"
#include "widgets/calendar/TimeSelectWidget.h"
#include "widgets/calendar/YearSelectWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

// Checks the calendar popup from its parts upwards: first a single month grid, then the year,
// month and time choosers, then the popup that joins two grids into a begin and an end. Cases
// click cells and buttons or emit their signals, then compare the cells' look, the months shown
// and the last reported pair. In the popup two clicks make a range, and the first click alone
// reports no new pair. The popup keeps the values of its opening, which Cancel reports again.
Q_DECLARE_METATYPE(DateChangeFlg)

class TstKit2Calendar : public QObject
{
    Q_OBJECT

private:
    // The look is a dynamic property with the values noselect, select, area and notcurrent in
    // these cases. The cell must not be null, so ask only for dates that are on the grid's page.
    static QString look(QWidget *cell) { return cell->property("buttonType").toString(); }
    // Parts left out are zero: at(2020, 3, 5, 8) is 08:00:00 on 5 March.
    static QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
    {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
    }
    // Bundles a popup with its two grids. Both pointers refer to children owned by widget, so they
    // are valid only as long as the Popup lives.
    struct Popup
    {
        CalendarWidget widget;
        TimeBaseWidget *start = nullptr;
        TimeBaseWidget *end = nullptr;
        Popup()
        {
            start = widget.findChild<TimeBaseWidget *>(QStringLiteral("widgetStartTime"));
            end = widget.findChild<TimeBaseWidget *>(QStringLiteral("widgetEndTime"));
        }
        // Near a month's end a date can be on both pages: 1 April is a greyed cell in a March
        // start grid and a normal one in an April end grid. Hence one lookup for each grid.
        CellPushButton *startCell(int y, int m, int d) const
        {
            return start->getCellByDate(QDate(y, m, d));
        }
        CellPushButton *endCell(int y, int m, int d) const
        {
            return end->getCellByDate(QDate(y, m, d));
        }
        // Searches the whole popup, so it suits names such as pushButtonOk. Paging buttons exist
        // in both grids and are looked up on start or end instead.
        QPushButton *button(const char *name) const
        {
            return widget.findChild<QPushButton *>(QString::fromLatin1(name));
        }
    };
    using Pair = QPair<QDateTime, QDateTime>;
    // Argument 0 is the begin and argument 1 the end. The spy must have caught at least one
    // signal, as last() needs a non-empty list.
    static Pair lastPair(const QSignalSpy &spy)
    {
        const QList<QVariant> args = spy.last();
        return {args.at(0).toDateTime(), args.at(1).toDateTime()};
    }

private slots:
    void initTestCase()
    {
        // Qt Test calls initTestCase before the other cases, so both types are registered before a
        // spy has to store them as signal arguments.
        qRegisterMetaType<DateChangeFlg>("DateChangeFlg");
        qRegisterMetaType<CellPushButton *>("CellPushButton*");
    }

    // Covers a month starting on each weekday, plus the shortest February. Weeks begin on Monday
    // in this grid.
    void gridFirstAndLastCells_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QDate>("first");
        QTest::newRow("starts Monday") << QDate(2020, 6, 1) << QDate(2020, 6, 1);
        QTest::newRow("starts Tuesday") << QDate(2020, 12, 1) << QDate(2020, 11, 30);
        QTest::newRow("starts Wednesday") << QDate(2020, 1, 1) << QDate(2019, 12, 30);
        QTest::newRow("starts Thursday") << QDate(2020, 10, 1) << QDate(2020, 9, 28);
        QTest::newRow("starts Friday") << QDate(2020, 5, 1) << QDate(2020, 4, 27);
        // Five days lead the page: 27 January plus 5 is Saturday 1 February.
        QTest::newRow("starts Saturday, leap February") << QDate(2020, 2, 1) << QDate(2020, 1, 27);
        // A Sunday start gives the longest lead, six days, from 24 February in a leap year.
        QTest::newRow("starts Sunday") << QDate(2020, 3, 1) << QDate(2020, 2, 24);
        // The 28 days fill exactly four rows, so the last two rows are all March and end on the
        // 14th.
        QTest::newRow("February of 28 days starting Monday")
                << QDate(2021, 2, 1) << QDate(2021, 2, 1);
    }
    void gridFirstAndLastCells()
    {
        QFETCH(QDate, month);
        QFETCH(QDate, first);
        TimeBaseWidget grid;
        // Any day will do: the 11th is passed to show that the page follows the month, not the
        // day.
        grid.setDate(month.addDays(10), false);
        const QList<CellPushButton *> cells = grid.dayCells();
        QCOMPARE(cells.size(), 42);
        QCOMPARE(TimeBaseWidget::getFirstShowDate(month.year(), month.month()), first);
        QCOMPARE(grid.getCellDate(cells.first()), first);
        QCOMPARE(cells.first()->text(), QString::number(first.day()));
        QCOMPARE(look(cells.first()),
                 first.month() == month.month() ? QStringLiteral("noselect")
                                                : QStringLiteral("notcurrent"));
        // 42 cells, so the last lies 41 days after the first: 1 June gives 12 July.
        const QDate last = first.addDays(41);
        QCOMPARE(grid.getCellDate(cells.last()), last);
        QVERIFY(last > month.addMonths(1).addDays(-1)); // the last row reaches into the next month
        QCOMPARE(look(cells.last()), QStringLiteral("notcurrent"));
        QCOMPARE(grid.getCurrentMonth(), month);
        QCOMPARE(grid.getMonthLastDay(), month.addMonths(1).addDays(-1));
        QCOMPARE(grid.getCellByDate(month)->text(), QStringLiteral("1"));
        QCOMPARE(look(grid.getCellByDate(month)), QStringLiteral("noselect"));
        // A date just off the page has no cell, and a null cell has no valid date; both lookups
        // answer this way instead of failing.
        QVERIFY(!grid.getCellByDate(first.addDays(-1)));
        QVERIFY(!grid.getCellDate(nullptr).isValid());
    }

    void gridReportsMonthChanges()
    {
        TimeBaseWidget grid;
        QSignalSpy changed(&grid, &TimeBaseWidget::yearOrMonthChanged);
        grid.setDate(QDate(2020, 12, 15), false); // first change after construction: silent
        grid.setDate(QDate(2020, 12, 3), false); // same month: silent
        QCOMPARE(changed.count(), 0);

        // click() runs its slots before it returns, so the spy can be read straight after each
        // press.
        auto press = [&grid](const char *name) {
            grid.findChild<QPushButton *>(QString::fromLatin1(name))->click();
        };
        // December 2020 to January 2021 changes both parts, hence the combined flag; going back
        // crosses the year again.
        press("pushButtonNextMonth");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toInt(), 2021);
        QCOMPARE(changed.last().at(1).toInt(), 1);
        QCOMPARE(changed.last().at(2).value<DateChangeFlg>(), DateChangeYearMonth);
        press("pushButtonLastMonth");
        QCOMPARE(changed.last().at(2).value<DateChangeFlg>(), DateChangeYearMonth);
        QCOMPARE(grid.getCurrentMonth(), QDate(2020, 12, 1));
        // December to November stays within 2020, so only the month flag is sent.
        press("pushButtonLastMonth");
        QCOMPARE(changed.last().at(2).value<DateChangeFlg>(), DateChangeMonth);
        // November 2020 to November 2021 keeps the month, so only the year flag is sent.
        press("pushButtonNextYear");
        QCOMPARE(changed.last().at(0).toInt(), 2021);
        QCOMPARE(changed.last().at(1).toInt(), 11);
        QCOMPARE(changed.last().at(2).value<DateChangeFlg>(), DateChangeYear);
        QCOMPARE(grid.getCurrentMonth(), QDate(2021, 11, 1));

        grid.reset();
        grid.setDate(QDate(2019, 1, 1), false); // first change after reset: silent
        // The four presses above gave four signals; reset and the date after it added none.
        QCOMPARE(changed.count(), 4);
    }

    void gridGreyedDayPagesAndSelects()
    {
        TimeBaseWidget grid;
        grid.setDate(QDate(2020, 6, 10), false);
        QSignalSpy cleared(&grid, &TimeBaseWidget::clearSelect);
        QSignalSpy selected(&grid, &TimeBaseWidget::daySelect);
        QSignalSpy entered(&grid, &TimeBaseWidget::mouseEnterButton);
        QSignalSpy left(&grid, &TimeBaseWidget::mouseLeaveButton);

        CellPushButton *greyed = grid.dayCells().last(); // 12 July 2020
        // Entering a greyed cell is not passed on, but leaving one is.
        emit greyed->mouseEnterButton();
        QCOMPARE(entered.count(), 0);
        emit greyed->mouseLeaveButton();
        QCOMPARE(left.count(), 1);

        greyed->click();
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(grid.getCurrentMonth(), QDate(2020, 7, 1));
        QCOMPARE(selected.count(), 1);
        // The signal hands over the cell that stands for 12 July on the new July page, where it is
        // a normal day. That is why entering it is passed on below.
        auto *cell = selected.last().at(0).value<CellPushButton *>();
        QCOMPARE(grid.getCellDate(cell), QDate(2020, 7, 12));

        emit cell->mouseEnterButton();
        QCOMPARE(entered.count(), 1);

        // A greyed day of the previous month pages back.
        grid.dayCells().first()->click(); // 29 June 2020
        // The click turned the page back to June, where 29 June is a day of the shown month.
        QCOMPARE(grid.getCurrentMonth(), QDate(2020, 6, 1));
        QCOMPARE(grid.getCellDate(selected.last().at(0).value<CellPushButton *>()),
                 QDate(2020, 6, 29));
    }

    void choosers()
    {
        YearSelectWidget years;
        QSignalSpy yearChosen(&years, &YearSelectWidget::selectFinished);
        // The first argument is the year on the first of twelve buttons, the second the current
        // one in the label; the buttons end at 2010 + 11 = 2021.
        years.initItems(2010, 2020);
        QCOMPARE(years.findChild<QLabel *>(QStringLiteral("labelShowInfo"))->text(),
                 QStringLiteral("2020"));
        QCOMPARE(years.buttons().first()->text(), QStringLiteral("2010"));
        QCOMPARE(years.buttons().last()->text(), QStringLiteral("2021"));
        years.buttons().first()->click();
        QCOMPARE(yearChosen.last().at(0).toInt(), 2010);

        MonthSelectWidget months;
        QSignalSpy monthChosen(&months, &MonthSelectWidget::selectFinished);
        months.initItems(2020, 7);
        // Buttons count from 0, so July is index 6. The unit appears as its text key, as this test
        // loads no language.
        QCOMPARE(months.buttons().at(6)->text(), QStringLiteral("7TK_Month"));
        months.buttons().at(6)->click();
        QCOMPARE(monthChosen.last().at(0).toInt(), 7);

        // A list of another length than thirteen is kept but not shown.
        months.setItems({SelectItemInfo {QStringLiteral("x"), 1, false}});
        QCOMPARE(months.buttons().at(6)->text(), QStringLiteral("7TK_Month"));
        // After the list of one item the old text remains, yet clicking the button reports no
        // month, so the count stays at 1.
        months.buttons().at(6)->click();
        QCOMPARE(monthChosen.count(), 1);

        TimeSelectWidget times;
        QSignalSpy minute(&times, &TimeSelectWidget::minuteChanged);
        times.setDateTime(at(2020, 3, 5, 8, 9, 10));
        QCOMPARE(times.findChild<QLabel *>(QStringLiteral("label"))->text(),
                 QStringLiteral("2020TK_Year3TK_Month5TK_Day"));
        auto *minutes = times.findChild<QListWidget *>(QStringLiteral("listWidgetMinute"));
        // The lists start at 0, so the row number equals the value: minute 9 is row 9.
        QCOMPARE(minutes->currentRow(), 9);
        QCOMPARE(times.findChild<QListWidget *>(QStringLiteral("listWidgetSecond"))->currentRow(),
                 10);
        minutes->setCurrentRow(5);
        // setCurrentRow only moves the selection; itemClicked stands for the user's click and has
        // to be emitted by hand.
        emit minutes->itemClicked(minutes->item(5));
        // The minute is reported as text padded to two digits, 5 as "05".
        QCOMPARE(minute.last().at(0).toString(), QStringLiteral("05"));
    }

    void popupEndNotAfterBegin()
    {
        Popup popup;
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        popup.widget.setDateTime(at(2020, 3, 5, 8), at(2020, 3, 5, 8));
        QVERIFY(popup.widget.isVisible());
        QCOMPARE(popup.widget.beginDateTime(), at(2020, 3, 5, 8));
        // Begin and end were equal, so the end moves on by one month, from 5 March to 5 April,
        // with its time kept.
        QCOMPARE(popup.widget.endDateTime(), at(2020, 4, 5, 8));
        QVERIFY(changed.count() >= 1);
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 5, 8), at(2020, 4, 5, 8)));
        QVERIFY(popup.button("pushButtonOk")->isEnabled());

        // Both clicks go to the end grid: one grid alone can supply the whole range.
        popup.endCell(2020, 4, 20)->click();
        popup.endCell(2020, 4, 25)->click();
        QCOMPARE(lastPair(changed), Pair(at(2020, 4, 20, 8), at(2020, 4, 25, 8)));
        popup.button("pushButtonCancel")->click();
        QVERIFY(!popup.widget.isVisible());
        // Cancel brings back the values as corrected on opening, with the end on 5 April, not the
        // equal pair passed in.
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 5, 8), at(2020, 4, 5, 8)));
    }

    void popupSameMonthRange()
    {
        Popup popup;
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        popup.widget.setDateTime(at(2020, 3, 5, 8, 30), at(2020, 3, 10, 18));
        QCOMPARE(popup.start->getCurrentMonth(), QDate(2020, 3, 1));
        // Both dates lie in March, which the start grid already shows, so the end grid moves on to
        // April and the whole range is drawn in the start grid.
        QCOMPARE(popup.end->getCurrentMonth(), QDate(2020, 4, 1));
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 5, 8, 30), at(2020, 3, 10, 18)));
        QCOMPARE(look(popup.startCell(2020, 3, 5)), QStringLiteral("select"));
        QCOMPARE(look(popup.startCell(2020, 3, 10)), QStringLiteral("select"));
        // Only the days strictly between the two ends are marked as area; the ends themselves are
        // select.
        for (int day = 6; day <= 9; ++day)
            QCOMPARE(look(popup.startCell(2020, 3, day)), QStringLiteral("area"));
        QCOMPARE(look(popup.startCell(2020, 3, 11)), QStringLiteral("noselect"));

        // A third click starts a new range; the fourth, earlier day completes it and
        // becomes the begin.
        popup.startCell(2020, 3, 20)->click();
        // The first click of a new range clears the old one at once, before a second day is known.
        QCOMPARE(look(popup.startCell(2020, 3, 7)), QStringLiteral("noselect"));
        QCOMPARE(look(popup.startCell(2020, 3, 20)), QStringLiteral("select"));
        const int before = changed.count();
        popup.startCell(2020, 3, 15)->click();
        QCOMPARE(changed.count(), before + 1);
        // Times belong to the role, not to the clicked day. The 15th, clicked second, becomes the
        // begin and takes 08:30, while the 20th becomes the end and takes 18:00.
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 15, 8, 30), at(2020, 3, 20, 18)));
        QCOMPARE(look(popup.startCell(2020, 3, 17)), QStringLiteral("area"));
    }

    void popupRangeAcrossGrids()
    {
        Popup popup;
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        popup.widget.setDateTime(at(2020, 3, 20, 1), at(2020, 4, 5, 2));
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 20, 1), at(2020, 4, 5, 2)));
        // Each grid marks its own month's part: 21 to 31 March in the start grid, 1 to 4 April in
        // the end grid.
        for (int day = 21; day <= 31; ++day)
            QCOMPARE(look(popup.startCell(2020, 3, day)), QStringLiteral("area"));
        for (int day = 1; day <= 4; ++day)
            QCOMPARE(look(popup.endCell(2020, 4, day)), QStringLiteral("area"));
        // Greyed days of neighbouring months are never part of the range.
        QCOMPARE(look(popup.startCell(2020, 4, 1)), QStringLiteral("notcurrent"));
        QCOMPARE(look(popup.endCell(2020, 3, 31)), QStringLiteral("notcurrent"));

        // The end grid's time edit sets the end's time.
        popup.end->setTime(QTime(23, 0, 0));
        // Only the end's time changes; the begin keeps 01:00 and both days stay.
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 20, 1), at(2020, 4, 5, 23)));
    }

    void popupSameDayTwice()
    {
        Popup popup;
        popup.widget.setDateTime(at(2020, 3, 5, 8), at(2020, 3, 10, 18));
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        popup.startCell(2020, 3, 12)->click();
        popup.startCell(2020, 3, 12)->click();
        // Choosing one day twice gives a range within that day: the begin goes to 00:00 instead of
        // keeping 08:00, while the end keeps 18:00.
        QCOMPARE(popup.widget.beginDateTime(), at(2020, 3, 12, 0));
        QCOMPARE(popup.widget.endDateTime(), at(2020, 3, 12, 18));
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 12, 0), at(2020, 3, 12, 18)));
    }

    void popupPreviewMovesValuesWithoutSignal()
    {
        Popup popup;
        popup.widget.setDateTime(at(2020, 3, 5, 8), at(2020, 3, 10, 18));
        popup.startCell(2020, 3, 12)->click(); // new first day
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        // With one day chosen, entering another cell previews the range. The popup's values move
        // at once, but no signal goes out until a second click.
        emit popup.startCell(2020, 3, 16)->mouseEnterButton();
        QCOMPARE(changed.count(), 0);
        QCOMPARE(popup.widget.beginDateTime(), at(2020, 3, 12, 8));
        QCOMPARE(popup.widget.endDateTime(), at(2020, 3, 16, 18));
        QCOMPARE(look(popup.startCell(2020, 3, 14)), QStringLiteral("area"));
        // A day under the mouse counts as area, not select, as it has not been clicked yet.
        QCOMPARE(look(popup.startCell(2020, 3, 16)), QStringLiteral("area"));
        // Moving back to the 13th shrinks the preview: the 14th and 16th lose their mark, while
        // the clicked 12th stays selected.
        emit popup.startCell(2020, 3, 13)->mouseEnterButton();
        QCOMPARE(look(popup.startCell(2020, 3, 14)), QStringLiteral("noselect"));
        QCOMPARE(look(popup.startCell(2020, 3, 16)), QStringLiteral("noselect"));
        QCOMPARE(look(popup.startCell(2020, 3, 12)), QStringLiteral("select"));
    }

    void popupPagingKeepsStartBeforeEnd()
    {
        Popup popup;
        popup.widget.setDateTime(at(2020, 3, 5, 8), at(2020, 4, 10, 18));
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        popup.start->findChild<QPushButton *>(QStringLiteral("pushButtonNextMonth"))->click();
        QCOMPARE(popup.start->getCurrentMonth(), QDate(2020, 4, 1));
        // The start grid moved onto April, the end grid's month, so the end grid is pushed on to
        // May. Both values follow their pages, keeping day and time.
        QCOMPARE(popup.end->getCurrentMonth(), QDate(2020, 5, 1));
        QCOMPARE(lastPair(changed), Pair(at(2020, 4, 5, 8), at(2020, 5, 10, 18)));
        // Paging dropped the range.
        QCOMPARE(look(popup.startCell(2020, 4, 5)), QStringLiteral("noselect"));

        popup.end->findChild<QPushButton *>(QStringLiteral("pushButtonLastYear"))->click();
        QCOMPARE(popup.end->getCurrentMonth(), QDate(2019, 5, 1));
        // The reverse case: an end page of May 2019 lies before April 2020, so the start grid is
        // pulled back to the month before the end's.
        QCOMPARE(popup.start->getCurrentMonth(), QDate(2019, 4, 1));
        QCOMPARE(lastPair(changed), Pair(at(2019, 4, 5, 8), at(2019, 5, 10, 18)));
    }

    void popupInvalidReplacementKeepsValue()
    {
        Popup popup;
        popup.widget.setDateTime(at(2020, 3, 31, 8), at(2020, 5, 10, 18));
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        // April has no 31st, so the begin cannot follow the page. The grid shows April while the
        // value stays at 31 March, and the unchanged pair is still reported once.
        popup.start->findChild<QPushButton *>(QStringLiteral("pushButtonNextMonth"))->click();
        QCOMPARE(popup.start->getCurrentMonth(), QDate(2020, 4, 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 31, 8), at(2020, 5, 10, 18)));

        QDateTime value = at(2020, 1, 31, 1, 2, 3);
        // A field of -1 is left as it is. Month 2 with the kept day 31 is no valid date, so the
        // call returns false and value is untouched.
        QVERIFY(!CalendarWidget::replaceDateTimeFields(value, -1, 2, -1, -1, -1, -1));
        QCOMPARE(value, at(2020, 1, 31, 1, 2, 3));
        // The new fields are judged together: month 12 with day 5 is valid, whatever the old day
        // was.
        QVERIFY(CalendarWidget::replaceDateTimeFields(value, 2019, 12, 5, 23, 59, 58));
        QCOMPARE(value, at(2019, 12, 5, 23, 59, 58));
        QDateTime invalid;
        // An invalid start value is refused too, even though only the year is to be replaced.
        QVERIFY(!CalendarWidget::replaceDateTimeFields(invalid, 2019, -1, -1, -1, -1, -1));
    }

    void popupYearAndMonthChoosers()
    {
        Popup popup;
        popup.widget.setDateTime(at(2020, 3, 5, 8), at(2020, 6, 10, 18));
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        auto *endStack =
                popup.widget.findChild<QStackedWidget *>(QStringLiteral("stackedWidgetEnd"));
        auto *endYears =
                popup.widget.findChild<YearSelectWidget *>(QStringLiteral("widgetEndYearSelect"));
        popup.end->findChild<QPushButton *>(QStringLiteral("pushButtonYear"))->click();
        // The year button swaps the grid for the chooser on the same stack; picking a year swaps
        // the grid back.
        QCOMPARE(endStack->currentWidget(), endYears);
        QCOMPARE(endYears->buttons().first()->text(), QStringLiteral("2010"));
        // The first button is 2010, so index 11 is 2021. Only the end's year changes, as the start
        // page is still earlier.
        endYears->buttons().at(11)->click(); // 2021
        QCOMPARE(endStack->currentWidget(), popup.end);
        QCOMPARE(popup.end->getCurrentMonth(), QDate(2021, 6, 1));
        QCOMPARE(lastPair(changed), Pair(at(2020, 3, 5, 8), at(2021, 6, 10, 18)));

        auto *startMonths = popup.widget.findChild<MonthSelectWidget *>(
                QStringLiteral("widgetStartMonthSelect"));
        popup.start->findChild<QPushButton *>(QStringLiteral("pushButtonMonth"))->click();
        // Index 0 is January. The start moves to 5 January 2020 and the end pair stays, since the
        // start page is still before the end page.
        startMonths->buttons().at(0)->click(); // January
        QCOMPARE(popup.start->getCurrentMonth(), QDate(2020, 1, 1));
        QCOMPARE(lastPair(changed), Pair(at(2020, 1, 5, 8), at(2021, 6, 10, 18)));
    }

    void popupOkCancelEscape()
    {
        Popup popup;
        QSignalSpy changed(&popup.widget, &CalendarWidget::signalDataTimeChanged);
        popup.widget.setDateTime(at(2020, 3, 5, 8), at(2020, 3, 10, 18));
        popup.startCell(2020, 3, 1)->click();
        popup.startCell(2020, 3, 2)->click();
        int count = changed.count();
        popup.button("pushButtonOk")->click();
        QVERIFY(!popup.widget.isVisible());
        // The second click already reported the range, so OK only closes the popup and sends
        // nothing more.
        QCOMPARE(changed.count(), count);
        QVERIFY(!popup.button("pushButtonOk")->isEnabled());

        // Reopening with other values shows exactly them; Cancel reports the values of
        // that opening.
        popup.widget.setDateTime(at(2021, 7, 1, 9), at(2021, 9, 1, 10));
        QCOMPARE(popup.start->getCurrentMonth(), QDate(2021, 7, 1));
        // July and September are different months in the right order, so each grid shows its own,
        // even with a gap between them.
        QCOMPARE(popup.end->getCurrentMonth(), QDate(2021, 9, 1));
        QCOMPARE(lastPair(changed), Pair(at(2021, 7, 1, 9), at(2021, 9, 1, 10)));
        popup.startCell(2021, 7, 3)->click();
        popup.startCell(2021, 7, 4)->click();
        popup.button("pushButtonCancel")->click();
        QCOMPARE(lastPair(changed), Pair(at(2021, 7, 1, 9), at(2021, 9, 1, 10)));

        // After Cancel the next opening is as silent as after OK.
        popup.widget.setDateTime(at(2022, 2, 1, 9), at(2022, 2, 3, 10));
        QCOMPARE(lastPair(changed), Pair(at(2022, 2, 1, 9), at(2022, 2, 3, 10)));
        // Begin and end both lie in February, so the end grid shows March instead.
        QCOMPARE(popup.end->getCurrentMonth(), QDate(2022, 3, 1));

        count = changed.count();
        QTest::keyClick(&popup.widget, Qt::Key_Escape);
        QVERIFY(!popup.widget.isVisible());
        // Escape closes without a signal, whereas Cancel reports the opening values.
        QCOMPARE(changed.count(), count);

        // Return acts as OK and saves whatever the popup holds.
        popup.widget.setDateTime(at(2022, 5, 1, 9), at(2022, 6, 3, 10));
        popup.endCell(2022, 6, 20)->click(); // only the first day of a new range
        // Only one day of the new range is chosen, so the popup still holds 1 May to 3 June, and
        // that is what Return saves.
        QTest::keyClick(&popup.widget, Qt::Key_Return);
        QVERIFY(!popup.widget.isVisible());
        // click() also works on a button that is not visible, so Cancel serves here to read back
        // the saved pair.
        popup.button("pushButtonCancel")->click();
        QCOMPARE(lastPair(changed), Pair(at(2022, 5, 1, 9), at(2022, 6, 3, 10)));
    }
};

// The private slots run in the order they are declared, with the _data slots serving their
// partners; helpers under plain private are not run as cases.
QTEST_MAIN(TstKit2Calendar)
#include "tst_calendarpopup.moc"
