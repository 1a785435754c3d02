/*
 * Sets up a pair of date-time editors and gives them a default span of the last day. prepare()
 * configures them and ends in reset(), which also attaches the clock that lets the end follow the
 * current time.
 */
#include "widgets/calendar/SearchSpanEdits.h"

#include "widgets/calendar/SearchSpanClock.h"

#include <QCalendarWidget>
#include <QColor>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QTextCharFormat>

void SearchSpanEdits::prepare(QDateTimeEdit *start, QDateTimeEdit *end, const QString &format)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (QDateTimeEdit *edit : {start, end}) {
        if (!edit)
            continue;
        edit->setDisplayFormat(format);
        // Must precede calendarWidget(), which returns null while the popup is off.
        edit->setCalendarPopup(true);
        edit->setMaximumDateTime(now.addDays(1));
        if (QCalendarWidget *calendar = edit->calendarWidget()) {
            // Starting from Monday's format changes only the weekend's text colour.
            QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
            weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
            calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
            calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
    reset(start, end);
}

void SearchSpanEdits::reset(QDateTimeEdit *start, QDateTimeEdit *end)
{
    const QDateTime now = QDateTime::currentDateTime();
    if (start)
        start->setDateTime(now.addDays(-1));
    if (!end)
        return;
    end->setDateTime(now);
    // Runs after the new end is set, because rearming or creating the clock records the editor's
    // current value as the default. Reusing an existing clock keeps repeated resets from adding
    // more.
    if (SearchSpanClock::of(end))
        SearchSpanClock::rearmClock(end);
    else
        new SearchSpanClock(end);
}

void SearchSpanEdits::followClock(QDateTimeEdit *end)
{
    SearchSpanClock::followClock(end);
}
