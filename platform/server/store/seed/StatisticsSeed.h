#pragma once
// Forty days of events over the seeded channels and persons, for the statistics and the pages
// that search them: device state changes, alarms, vehicle, pedestrian, face and plate
// snapshots with their attributes, body temperatures of the library persons and the
// over-temperature alarms they raised. The amounts follow the number of channels, so
// `Seed/ExtraRecorders` scales them. Pseudo-random with a fixed seed: the same store on
// every first start of the same day.

class PlatformServer;

class StatisticsSeed
{
public:
    /// Days of history before now.
    static constexpr int kDays = 40;
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
