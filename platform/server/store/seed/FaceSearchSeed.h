#pragma once
// Three days of face snapshots on the cameras that take faces and have an analysis server:
// library persons and strangers, with body temperatures where the device measures them, each
// picture held by the camera's analysis server. The access terminals but the first report to
// the second analysis server, so that both hold pictures. Pseudo-random with a fixed seed.

class PlatformServer;

class FaceSearchSeed
{
public:
    /// Days of face snapshots before now.
    static constexpr int kDays = 3;
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
