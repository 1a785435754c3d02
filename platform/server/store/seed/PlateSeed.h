#pragma once
// Demo plates of the licence-plate libraries (root 5, allowed 6, blocked 7): a few hundred
// plates with remarks, permanent ones and periods that are running, over or still to come,
// so the plate library page shows every validity state and pages through its lists.

class PlatformServer;

class PlateSeed
{
public:
    static constexpr int Plates = 320;

    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
