#pragma once
// Health archives of the face-library persons: body examinations (most persons one to three,
// some none), temperature readings of the last seven days (some persons with days over the
// normal range, some without readings) and processed over-temperature diagnoses with their
// snapshots on the first analysis server.

class PlatformServer;

class HealthSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
