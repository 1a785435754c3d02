#pragma once
// The checks a time rule passes before it is stored, over the editor's values: every punch
// window stays inside its day, the check-in and check-out windows do not overlap, the
// tolerances stay inside their windows and the time counted for missing punches inside the
// working period. One sequence for a period within one day, one for a period ending the next
// day; the first failing check gives the error text.

#include <QString>

class TimeRuleCheck
{
public:
    /// The editor's values: the two times in minutes, the other fields as typed.
    struct Form
    {
        int in = 0;
        int out = 0;
        QString inBefore; ///< minutes the check-in window opens before the work-on time
        QString inAfter; ///< minutes it closes after it
        QString late; ///< tolerated lateness
        QString noInHours; ///< hours a missing check-in counts for
        QString outBefore;
        QString outAfter;
        QString early;
        QString noOutHours;
    };

    /// True when the rule may be stored; otherwise false and the translated error text.
    static bool check(const Form &form, QString &error);

    /// Minutes as the hours a counted-time field shows: 1440 is "24", other values hours and
    /// tenths (210 is "3.5", 100 is "1.7"); values of a day or more wrap past midnight.
    static QString hoursText(int minutes);
    /// The minutes of an hours field: the number times 60, truncated; 0 when it is no number.
    static int minutesOfHours(const QString &hours);
    /// A minutes field: its integer, 0 when it is no number.
    static int minutesOf(const QString &text);
};
