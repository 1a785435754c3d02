#pragma once
// Days of events (`Seed/StatisticsDays`: the bundled settings ask for 40; none unless set, so
// that tests keep the small dataset they count on) over the seeded channels and persons, for the
// statistics and the pages that search them: device state changes, alarms, vehicle, pedestrian,
// face and plate snapshots with their attributes, body temperatures of the library persons and the
// over-temperature alarms they raised. The amounts follow the number of channels, so
// `Seed/ExtraRecorders` scales them. Pseudo-random with a fixed seed: the same store on
// every first start of the same day.

class PlatformServer;

class StatisticsSeed
{
public:
    /// Days of history before now, at most.
    static constexpr int kMaxDays = 400;
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
