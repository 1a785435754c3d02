#pragma once

class QDateTimeEdit;
class QString;

// The start and end editors of a search's time span as the search pages show them: the
// given display format, a calendar popup with the weekend in grey, nothing later than a
// day ahead, and the last day (now - 1 day to now) to begin with.
class SearchSpanEdits
{
public:
    static void prepare(QDateTimeEdit *start, QDateTimeEdit *end, const QString &format);
};
