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
};
