#pragma once

class PlatformServer;

// Plate recognitions of the seeded plate cameras (device type 16), pushed as comparison
// notifications to the operators whose role covers the camera: target type 3, the plate text
// and its country code, the camera's analysis server holding the scene and plate pictures
// (drawn for the recognition), and the matched plate-library entries (permanent ones,
// running, expired or not yet valid) or none for a plate that is in no library.
//
// Each recognition is also a plate snapshot of the snapshot store, with pictures of its own,
// so the plate search, the statistics and the download rights know it as they know the seeded
// ones. The pictures of the newest `[Scheduler] PlateRecognitionsKept` (2000) recognitions are
// kept: those of the oldest one beyond go, so a long-running demo does not fill its disk (its
// record stays, counted by the statistics, no longer listed by the search). Each recognition
// also goes through the camera's plate strategies, which may raise its alarm
// (PlateStrategyAlarms).
class PlateRecognitionPush
{
public:
    // Pushes the recognition number `sequence`; false when there is no plate camera.
    static bool push(PlatformServer &server, int sequence);

    static constexpr int kPlateCamera = 16;
    static constexpr int kPlateTarget = 3;
    static constexpr int kPlateLibraryType = 2;
    static constexpr int kCountryCode = 86;
    static constexpr int kDefaultKept = 2000;
};
