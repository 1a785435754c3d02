#pragma once
// Thermal snapshots of the thermal cameras' channels over the last two days (a whole and an
// area picture each, the area picture named "<channel>-Area<n>-<name>.jpg"), and a snapshot
// strategy switched on for each of those channels. "Seed/ThermalSnapsPerChannel" asks for
// another number of snapshots per channel (1 to 5000; load tests).

class PlatformServer;

class ThermalSnapSeed
{
public:
    /// False when a record or a picture could not be written.
    static bool seed(PlatformServer &server);
    static constexpr int SnapsPerChannel = 24;
    static constexpr int MaxSnapsPerChannel = 5000;
};
