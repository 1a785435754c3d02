#pragma once
// The classified properties of the seeded face snapshots (mass fraction, confidence, face size,
// eye distance, three head angles) and the comparison records of the snapshots taken by
// temperature-measuring cameras: snapshot against the matched library face (or a stranger),
// similarity, temperature, its state and the normal range "a-b". Pseudo-random with a fixed seed;
// runs after the snapshot seed. `Seed/ExtraAttributeSnapshots` adds that many further snapshots
// (large exports).

class PlatformServer;

class AttrSearchSeed
{
public:
    /// Kind of the stored comparison records.
    static const char *const kCompareKind;
    /// The normal range of the seeded comparison records, degrees Celsius.
    static constexpr double kNormalLow = 36.0;
    static constexpr double kNormalHigh = 37.3;
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
    /// Adds `count` snapshots with properties on the seeded face channels (benchmarks).
    static bool addSnapshots(PlatformServer &server, int count);
};
