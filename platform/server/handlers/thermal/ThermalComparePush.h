#pragma once

#include <QList>

class PlatformServer;
class ServerSession;

// Face comparisons of the seeded temperature devices (type 14), pushed to the operators
// whose role covers the device's channel: the snapshot on a face-analysis server, the
// measured temperature and its state, the over-temperature alarm it raised, and zero or
// more matched library persons (person id -99999 for a face no library holds). Each one is
// stored as a temperature record, so that today's statistics count it.
class ThermalComparePush
{
public:
    // Pushes the comparison number `sequence`; false when no temperature device exists.
    static bool push(PlatformServer &server, int sequence);
    // Tells the operators that these over-temperature alarms were processed; the session
    // that processed them (`except`) knows already.
    static int notifyProcessed(PlatformServer &server, const QList<int> &alarmIds,
                               const ServerSession *except);

    static constexpr int kTemperatureDevice = 14;
    static constexpr int kOverTemperatureAlarm = 2031;
};
