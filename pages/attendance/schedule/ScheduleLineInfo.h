#pragma once
// One line of the schedule calendar: a time rule of the group's shift on one day of its cycle
// (type 2) or of a person's temporary schedule (type 3), over a range of dates.

#include <QDate>
#include <QDateTime>
#include <QMetaType>

struct ScheduleLineInfo
{
    enum Type { ShiftLine = 2, TemporaryLine = 3 };

    int type = 0;
    int id = 0; ///< the shift id (type 2) or the temporary schedule id (type 3)
    int timeRuleId = 0;
    int cycleUnit = 0; ///< type 2: 1 week, 2 day
    int cycleValue = 0; ///< type 2: days of a day cycle
    int cycleDay = 0; ///< type 2: weekday 1-7, or position 1 to cycleValue
    QDate startDate;
    QDate endDate;
    QDateTime clockIn; ///< only the time of day counts
    QDateTime clockOut;
    int showColor = 0;
    bool holidayValid = false; ///< the schedule applies on holidays too

    /// Two records describe one line: same type, id and cycle day, and for a shift line the
    /// same time rule. Records of other types never match.
    bool matches(const ScheduleLineInfo &o) const
    {
        if (type != o.type || id != o.id || cycleDay != o.cycleDay)
            return false;
        if (type == ShiftLine)
            return timeRuleId == o.timeRuleId;
        return type == TemporaryLine;
    }
    bool covers(const QDate &date) const { return startDate <= date && date <= endDate; }
};

Q_DECLARE_METATYPE(ScheduleLineInfo)
