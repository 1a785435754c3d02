#pragma once
// Demo alarm data beyond the common type table: the alarm types the rest of the table lacks
// (server and device alarms without video in 1000-1999, over-temperature alarms of thermal
// cameras) and stored alarms of those types, so that every alarm category can be seen,
// searched and processed.

class PlatformServer;

class AlarmSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
    /// Every seeded alarm that is being or was processed names who took it and when (the
    /// administrator, minutes after the alarm, never later than now); run after every alarm
    /// is seeded. False when a record could not be written.
    static bool addProcessors(PlatformServer &server);
};
