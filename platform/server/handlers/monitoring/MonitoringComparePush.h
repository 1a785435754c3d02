#pragma once

class PlatformServer;

// Face comparisons of the seeded face-capture and analysis cameras (device types 2, 5, 15,
// 16, 18 and 21; the temperature devices have a push of their own), as the dashboard's person
// snapshot panel takes them: the snapshot on the face-analysis server, a matched library person
// or a stranger (person id -99999), and on every third one a measured over-temperature with
// all its markers set (both over-temperature states 1 and the alarm flag).
class MonitoringComparePush
{
public:
    // Pushes the comparison number `sequence`; false when no such camera is online.
    static bool push(PlatformServer &server, int sequence);
};
