#include "widgets/calendar/SearchSpanEdits.h"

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
        edit->setCalendarPopup(true);
        edit->setMaximumDateTime(now.addDays(1));
        if (QCalendarWidget *calendar = edit->calendarWidget()) {
            QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Monday);
            weekend.setForeground(QColor(QStringLiteral("#CCCCCC")));
            calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
            calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
        }
    }
    if (start)
        start->setDateTime(now.addDays(-1));
    if (end)
        end->setDateTime(now);
}
