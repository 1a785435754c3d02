#pragma once
// Plate snapshots of the plate cameras over the last days, as the snapshot search finds them:
// each with its plate picture and scene picture in the file store ("plates/search/") of the
// camera's analysis server, its plate text (most of them plates of the plate libraries, the
// others unknown plates) and the plate's country code. Every fourth snapshot of a listed plate
// also raised a plate alarm (an alarm of type 2028 and its plate record: the analysis server,
// the matched library entry, the plate text and picture). Pseudo-random with a fixed seed.

class PlatformServer;

class PlateSnapshotSeed
{
public:
    static constexpr int kDays = 4;
    static constexpr int kPerChannelAndDay = 10;
    static constexpr int kPlateCamera = 16;
    static constexpr int kPlateSnapshot = 3;
    static constexpr int kCountryCode = 86;
    static constexpr int kPlateAlarmType = 2028;
    static inline const char *const kAlarmKind = "ParlexQueryTargetCompareAlarm";
    /// False when a record or picture could not be written.
    static bool seed(PlatformServer &server);
};
