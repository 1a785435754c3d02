#pragma once

#include <QDateTime>

class CalendarWidget;
class QAction;
class QLineEdit;
class QWidget;

// A custom period in a line edit ("begin~end", to the second) with its calendar: a trailing
// calendar action on the edit, and the calendar window that opens right under the edit on the
// screen with the period shown.
class PeriodCalendar
{
public:
    // Makes the edit read-only with the calendar action (returned, for the owner's slot), and
    // the hidden calendar window of `owner`.
    static CalendarWidget *attach(QLineEdit *edit, QWidget *owner, QAction **action);
    static void setPeriod(QLineEdit *edit, const QDateTime &begin, const QDateTime &end);
    // Opens the calendar under the edit on the period it shows; nothing when the edit holds no
    // period.
    static void showUnder(CalendarWidget *calendar, QLineEdit *edit);
};
