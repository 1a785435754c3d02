#pragma once
// Demo data of the alarm search pages: over-temperature and face-comparison alarms of known
// persons and of strangers, their snapshot and library pictures on both analysis servers, and
// mail strategies (one of them in use, so it cannot be deleted).

class PlatformServer;

class AlarmSearchSeed
{
public:
    /// False when a record could not be written.
    static bool seed(PlatformServer &server);
};
