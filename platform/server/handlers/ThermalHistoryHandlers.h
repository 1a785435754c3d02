#pragma once
// Measuring areas of the thermal channels ("ThermalAreas": per channel id, its channel uid and
// rule groups) and their temperature history, computed from the clock: every area has a
// reading at each step of the asked interval up to the present moment.

#include <QString>

class PlatformServer;

class ThermalHistoryHandlers
{
public:
    static void install(PlatformServer &server);
    static const QString kAreasKind;
    /// Area temperatures: the highest reading of an area at a time (seconds since the epoch).
    static double maximumAt(int areaId, qint64 seconds);
    /// Readings above this raise an alarm.
    static constexpr double kAlarmTemperature = 37.3;
};
