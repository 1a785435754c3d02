#pragma once

class PlatformServer;

// Person and vehicle snapshots of the intelligent cameras (device types 16 and 18), pushed as
// comparison notifications of snapshot type 2 (a person or non-motor vehicle) or 4 (a
// vehicle) without candidates, to the sessions whose role covers the camera's channel. The
// picture lies on the face-analysis server (a face picture for a person, a road scene for a
// vehicle), and each snapshot is kept in the snapshot store, so that the day's figures and the
// hourly samples count it. Every other person is also pushed as a face comparison (snapshot
// type 0) that recognised the library person whose face it is.
class IntelligentSnapPush
{
public:
    static constexpr int kPersonSnapshot = 2;
    static constexpr int kVehicleSnapshot = 4;

    // Pushes the snapshot number `sequence` (persons and vehicles in turn); false when no
    // intelligent camera is online or the picture could not be made.
    static bool push(PlatformServer &server, int sequence);
};
