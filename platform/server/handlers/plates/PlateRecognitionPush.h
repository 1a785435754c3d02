#pragma once

class PlatformServer;

// Plate recognitions of the seeded plate cameras (device type 16), pushed as comparison
// notifications to the operators whose role covers the camera: target type 3, the plate text
// and its country code, the analysis server holding the scene and plate pictures (drawn for
// the push), and the matched plate-library entries (permanent ones, running, expired or not yet
// valid) or none for a plate that is in no library.
class PlateRecognitionPush
{
public:
    // Pushes the recognition number `sequence`; false when there is no plate camera.
    static bool push(PlatformServer &server, int sequence);

    static constexpr int kPlateCamera = 16;
    static constexpr int kPlateTarget = 3;
    static constexpr int kPlateLibraryType = 2;
};
