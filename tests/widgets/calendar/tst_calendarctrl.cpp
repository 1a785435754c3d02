// Month calendar with day buttons and the time-segment picker.
#include "widgets/calendar/KtCalendarCtrl.h"
#include "widgets/calendar/KtCalendarWidget.h"
#include "widgets/calendar/KtDayButton.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>

// Drives the calendar control and the time-segment picker the way a user would, then checks the
// state and signals they leave behind. Most child widgets are found by object name, so renaming
// one breaks the cases that use it. Each case builds its own widget, which means no state passes
// from one case to the next. Spies are mostly attached after the first date is set, so they count
// only what the case itself causes.
class TstKit2CalendarCtrl : public QObject
{
    Q_OBJECT

private:
    // The control is filled in place because a QObject can be neither copied nor moved.
    // initCalendar comes before the first setDate.
    static void makeCalendar(KtCalendarCtrl &calendar, const QDate &date)
    {
        calendar.initCalendar();
        calendar.setDate(date);
    }
    // Menu entries are taken in calendar order, so month 2 is action 1; month must lie between 1
    // and 12.
    static QAction *monthAction(KtCalendarCtrl &calendar, int month)
    {
        auto *menu = calendar.findChild<QMenu *>(QStringLiteral("MonthMenu"));
        return menu->actions().at(month - 1);
    }

private slots:
    // Qt Test runs pageStartsOnSunday once per row, and QFETCH there finds the values by these
    // column names, so both must match in name and type.
    void pageStartsOnSunday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // 1 June is a Monday, so one day of May leads the page; 31 May plus 41 days is 11 July.
        QTest::newRow("June 2020 starts Monday")
                << QDate(2020, 6, 15) << QDate(2020, 5, 31) << QDate(2020, 7, 11);
        // No leading days here: the 1st itself takes the first button, and the page runs on to 11
        // April.
        QTest::newRow("March 2020 starts Sunday")
                << QDate(2020, 3, 2) << QDate(2020, 3, 1) << QDate(2020, 4, 11);
        // The longest lead: 1 August is a Saturday, so six days of July, from the 26th, come
        // before it.
        QTest::newRow("August 2020 starts Saturday")
                << QDate(2020, 8, 9) << QDate(2020, 7, 26) << QDate(2020, 9, 5);
    }
    void pageStartsOnSunday()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        KtCalendarCtrl calendar;
        makeCalendar(calendar, date);
        const QVector<KtDayButton *> days = calendar.dayButtons();
        // Six weeks of seven days, whatever the month's length.
        QCOMPARE(days.size(), 42);
        QCOMPARE(days.first()->date(), first);
        QCOMPARE(days.last()->date(), last);
        QCOMPARE(days.first()->objectName(), QStringLiteral("DayButton1"));
        const QColor grey(QStringLiteral("#686868"));
        const QColor normal(QStringLiteral("#bababa"));
        // Only the March row opens with a day of its own month, so only there is the normal colour
        // expected.
        QCOMPARE(days.first()->textColor(), first.month() == date.month() ? normal : grey);
        // Six leading days and 31 days of the month fill at most 37 of the 42 buttons, so the last
        // one belongs to the next month in every row.
        QCOMPARE(days.last()->textColor(), grey);
    }

    void monthNavigation()
    {
        KtCalendarCtrl calendar;
        makeCalendar(calendar, QDate(2020, 1, 31));
        QSignalSpy month(&calendar, &KtCalendarCtrl::monthChanged);
        calendar.setRecordDays({});
        // The flag is expected to be false once marks have been set, even an empty list, and true
        // again after the page turns.
        QVERIFY(!calendar.isMonthChanged());
        // 31 January has no counterpart in February, so the day falls back to the last one there,
        // the 29th in leap year 2020.
        calendar.findChild<QPushButton *>(QStringLiteral("m_pobjNextMonthButton"))->click();
        QCOMPARE(calendar.selectedDate(), QDate(2020, 2, 29));
        QCOMPARE(month.last().at(0).toDate(), QDate(2020, 2, 29));
        QVERIFY(calendar.isMonthChanged());

        calendar.setDate(QDate(2021, 3, 31));
        monthAction(calendar, 2)->trigger();
        QCOMPARE(calendar.selectedDate(), QDate(2021, 2, 28));
        const int count = month.count();
        monthAction(calendar, 2)->trigger(); // the month shown: nothing
        QCOMPARE(month.count(), count);

        calendar.setDate(QDate(2035, 12, 10));
        // December 2035 is the last month that can be reached, so Next leaves the date alone;
        // January 1999 is the matching limit for the Previous button below.
        calendar.findChild<QPushButton *>(QStringLiteral("m_pobjNextMonthButton"))->click();
        QCOMPARE(calendar.selectedDate(), QDate(2035, 12, 10));
        calendar.setDate(QDate(1999, 1, 10));
        calendar.findChild<QPushButton *>(QStringLiteral("m_pobjPreMonthButton"))->click();
        QCOMPARE(calendar.selectedDate(), QDate(1999, 1, 10));
    }

    void yearSpinBoxEmitsMonthChanged()
    {
        KtCalendarCtrl calendar;
        makeCalendar(calendar, QDate(2020, 2, 29));
        QSignalSpy month(&calendar, &KtCalendarCtrl::monthChanged);
        QSignalSpy year(&calendar, &KtCalendarCtrl::yearChanged);
        calendar.findChild<QPushButton *>(QStringLiteral("pushButtonYear"))->click();
        auto *spin = calendar.findChild<QSpinBox *>(QStringLiteral("spinBoxYear"));
        QCOMPARE(spin->value(), 2020);
        spin->setValue(2024);
        // setValue alone does not count as a finished edit. Qt sends editingFinished on Return or
        // loss of focus, so the case emits it by hand.
        emit spin->editingFinished();
        QCOMPARE(calendar.selectedDate(), QDate(2024, 2, 29));
        QCOMPARE(month.count(), 1);
        // A year picked in the spin box is reported through monthChanged alone; yearChanged stays
        // silent.
        QCOMPARE(year.count(), 0);
        spin->setValue(2023);
        emit spin->editingFinished();
        QCOMPARE(calendar.selectedDate(), QDate(2023, 2, 28));
    }

    void setDateClampsYear()
    {
        KtCalendarCtrl calendar;
        makeCalendar(calendar, QDate(2020, 6, 1));
        QSignalSpy year(&calendar, &KtCalendarCtrl::yearChanged);
        calendar.setDate(QDate(2040, 6, 15));
        QCOMPARE(calendar.selectedDate(), QDate(2035, 6, 15));
        // The signal carries the date that was asked for, while the control holds the one clamped
        // to 2035.
        QCOMPARE(year.last().at(0).toDate(), QDate(2040, 6, 15));
        calendar.setDate(QDate(1996, 2, 29)); // 29 February does not exist in 1999
        QCOMPARE(calendar.selectedDate(), QDate(1999, 2, 28));
    }

    void dayClicksAndRecordMarks()
    {
        KtCalendarCtrl calendar;
        makeCalendar(calendar, QDate(2020, 6, 10));
        calendar.setSelectedDate(QDate(2020, 6, 10));
        QSignalSpy month(&calendar, &KtCalendarCtrl::monthChanged);
        QSignalSpy day(&calendar, &KtCalendarCtrl::dayChanged);

        calendar.setRecordDays({QDate(2020, 6, 3), QDate(2020, 6, 20), QDate(2020, 9, 1)});
        QVector<KtDayButton *> days = calendar.dayButtons();
        int marked = 0;
        for (KtDayButton *button : days)
            marked += button->isRecord() ? 1 : 0;
        QCOMPARE(marked, 2); // a day off the page marks nothing
        // The June page opens on 31 May, so index 3 is 3 June.
        QCOMPARE(days.at(3)->date(), QDate(2020, 6, 3));
        QCOMPARE(days.at(3)->property("stated").toString(), QStringLiteral("selected"));

        // A greyed day of the next month turns the page, highlights it and clears marks.
        emit days.last()->clicked(days.last()->date()); // 11 July 2020
        QCOMPARE(calendar.highlightedDate(), QDate(2020, 7, 11));
        QCOMPARE(calendar.selectedDate(), QDate(2020, 7, 11));
        // One click on a greyed day sends each signal exactly once, although both page and day
        // change.
        QCOMPARE(month.count(), 1);
        QCOMPARE(day.count(), 1);
        QVERIFY(calendar.isMonthChanged());
        days = calendar.dayButtons();
        for (KtDayButton *button : days)
            QVERIFY(!button->isRecord());
        for (KtDayButton *button : days)
            QCOMPARE(button->isSelected(), button->date() == QDate(2020, 7, 11));

        // Clicking the highlighted day again emits nothing.
        QTest::qWait(20);
        // The July page opens on 28 June, which puts 11 July at index 13 and 3 July at index 5.
        emit days.at(13)->clicked(QDate(2020, 7, 11));
        QCOMPARE(day.count(), 1);

        // A day of the shown month moves the highlight and the current date.
        emit days.at(5)->clicked(QDate(2020, 7, 3));
        QCOMPARE(calendar.selectedDate(), QDate(2020, 7, 3));
        QCOMPARE(day.count(), 2);
        QCOMPARE(month.count(), 1);
    }

    void timeSegmentPicker()
    {
        KtCalendarWidget picker;
        QSignalSpy changed(&picker, &KtCalendarWidget::signalDataTimeChanged);
        // Read once, so all expected values share the same day.
        const QDate today = QDate::currentDate();
        const QDate yesterday = today.addDays(-1);
        picker.setDateTime(QDateTime(yesterday, QTime(8, 0)), QDateTime(yesterday, QTime(8, 0)));
        // setDateTime opens the picker itself; the case never calls show().
        QVERIFY(picker.isVisible());
        auto *confirm = picker.findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"));
        confirm->click(); // equal start and stop: refused
        QCOMPARE(changed.count(), 0);
        QVERIFY(picker.isVisible());

        picker.setDateTime(QDateTime(yesterday, QTime(8, 0)), QDateTime(today, QTime(9, 30)));
        // Return acts like the confirm button: one signal with both times, then the picker closes.
        QTest::keyClick(&picker, Qt::Key_Return);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toDateTime(), QDateTime(yesterday, QTime(8, 0)));
        QCOMPARE(changed.last().at(1).toDateTime(), QDateTime(today, QTime(9, 30)));
        QVERIFY(!picker.isVisible());

        // A day after the build day cannot be chosen.
        auto *stop = picker.findChild<QCalendarWidget *>(QStringLiteral("calendarWidgetStop"));
        QCOMPARE(stop->maximumDate(), today);

        // Mode 3: a single day ending at the current hour's last second.
        picker.setClock([today] { return QDateTime(today, QTime(14, 20)); });
        picker.setShowMode(3);
        QVERIFY(stop->isHidden());
        QVERIFY(picker.findChild<QTimeEdit *>(QStringLiteral("timeEditStart"))->isHidden());
        // Equal times were refused above but pass here, because mode 3 replaces the given stop
        // with 14:59:59, which is later than 08:00.
        picker.setDateTime(QDateTime(today, QTime(8, 0)), QDateTime(today, QTime(8, 0)));
        confirm->click();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(1).toDateTime(), QDateTime(today, QTime(14, 59, 59)));
        // Starting at 15:30 would be after the stop of 14:59:59, so confirming sends nothing and
        // the count stays at 2.
        picker.setDateTime(QDateTime(today, QTime(15, 30)), QDateTime(today, QTime(8, 0)));
        confirm->click();
        QCOMPARE(changed.count(), 2);

        // Modes above 3 change no visibility.
        picker.setShowMode(7);
        // The stop calendar is still hidden from mode 3; only the return to mode 0 shows it again.
        QVERIFY(stop->isHidden());
        picker.setShowMode(0);
        QVERIFY(!stop->isHidden());
    }
};

// Supplies a main with a QApplication, which widgets need. The moc file is included below because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TstKit2CalendarCtrl)
#include "tst_calendarctrl.moc"
