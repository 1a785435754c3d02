#pragma once

class QDateTimeEdit;
class QString;

// The start and end editors of a search's time span as the search pages show them: the
// given display format, a calendar popup with the weekend in grey, nothing later than a
// day ahead, and the last day (now - 1 day to now) to begin with, its end following the clock
// until the operator sets the span (SearchSpanClock on the end editor).
class SearchSpanEdits
{
public:
    static void prepare(QDateTimeEdit *start, QDateTimeEdit *end, const QString &format);
    /// The last day again, its end following the clock again (a page's Reset).
    static void reset(QDateTimeEdit *start, QDateTimeEdit *end);
    /// Before a search: the end moved to now while it follows the clock.
    static void followClock(QDateTimeEdit *end);
};
