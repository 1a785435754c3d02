#pragma once
// The statistics requests of the chart pages and the dashboard, counted from the stored
// events (store/StatisticsRecords.h) over the caller's channels: alarms by organization,
// channel and type; the share of time channels were online; body temperatures by person
// group and person; vehicle and pedestrian snapshots with their attributes; the handling of
// over-temperature alarms; and the dashboard's counters, pushed to the asking session as a
// notification right after the answer. The rules are in platform/server/README.md.

class PlatformServer;

class StatisticsHandlers
{
public:
    static void install(PlatformServer &server);
    /// The dashboard's notification follows its answer after this long.
    static constexpr int kNotifyDelayMs = 50;
};
