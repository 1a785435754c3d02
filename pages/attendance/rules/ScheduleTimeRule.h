#pragma once
// The time rules of a shift by cycle day, as the shift time table holds them and the time-rule
// picker and the shift tab hand them around.

#include <QMetaType>
#include <QVector>

struct DayScheduleTimeRule
{
    int day = 0; ///< the cycle day, from 1
    int timeId = 0; ///< ParlexAttendanceTime id
    int clockIn = 0; ///< minutes after midnight
    int clockOut = 0; ///< earlier than clockIn when the rule runs past midnight
    int clockOutMax = 0; ///< latest clock-out offset (minutes after the clock-out)
    int showColor = 0; ///< colour index 1 to 7

    bool operator==(const DayScheduleTimeRule &o) const
    {
        return day == o.day && timeId == o.timeId && clockIn == o.clockIn &&
                clockOut == o.clockOut && clockOutMax == o.clockOutMax && showColor == o.showColor;
    }
};

/// The rules of one day, in drawing order; every rule of a list carries the same day.
using DayScheduleTimeRuleList = QVector<DayScheduleTimeRule>;
/// One list per day that has one, in any order: a list belongs to the day of its first rule.
using ScheduleTimeRuleVec = QVector<DayScheduleTimeRuleList>;

// The lists are meta types through QVector's own declaration.
Q_DECLARE_METATYPE(DayScheduleTimeRule)
