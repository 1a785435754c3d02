#pragma once

#include <QMetaType>
#include <QVector>

#include <vector>

// One armed span of a weekly schedule: a day (0 Sunday .. 6 Saturday) and the seconds after
// midnight from `start` up to, not including, `end` (86400 is the end of the day). Spans that
// come from the schedule grid lie on half-hour steps and never cross midnight.
struct ScheduleTimeSegment
{
    int day = 0;
    int start = 0;
    int end = 0;

    bool operator==(const ScheduleTimeSegment &other) const
    {
        return day == other.day && start == other.start && end == other.end;
    }
    bool operator!=(const ScheduleTimeSegment &other) const { return !(*this == other); }
};

// A weekly schedule: its spans by day, then by start. Pages pass it through signals and slots
// connected by their text ("signal_SaveTime(ScheduleTimeParam)"), so the type carries exactly
// this name and is a registered meta-type (registerMetaType()).
class ScheduleTimeParam : public QVector<ScheduleTimeSegment>
{
public:
    static constexpr int DayCount = 7;
    static constexpr int CellsPerDay = 48;
    static constexpr int CellSeconds = 1800;
    static constexpr int DaySeconds = 86400;
    static constexpr int CellCount = DayCount * CellsPerDay; // keys 0 .. 335

    using QVector<ScheduleTimeSegment>::QVector;
    ScheduleTimeParam() = default;

    // The spans of selected half-hour cells (key = day * 48 + half-hour), given in ascending
    // order: each run of consecutive keys within one day gives one span; a run never goes on
    // past midnight into the next day. Keys outside 0 .. 335 are left out.
    static ScheduleTimeParam fromCellKeys(const std::vector<int> &keys);

    static void registerMetaType();
};

Q_DECLARE_METATYPE(ScheduleTimeSegment)
Q_DECLARE_METATYPE(ScheduleTimeParam)
