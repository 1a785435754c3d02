#pragma once

#include <QJsonObject>
#include <QVector>

class ParlexQueryOverTemperatureAlarm;
class ServerStore;

// Over-temperature alarms raised in real time (type 2031, with a temperature device's
// comparison) live in the alarm store, with what the processing dialog shows of them kept
// beside it (ThermalComparePush). Read as entries of the over-temperature list they carry the
// alarm as it stands (processed or not), its snapshot with the measured temperature, the
// matched person and their analysis server, and, once processed, the operator's result: the
// real temperature, the verdict and the reason. The over-temperature alarm page lists them
// beside the analysis servers' own entries.
class RealTimeOverTemperature
{
public:
    static constexpr int kAlarmType = 2031;

    /// The stored alarm read as a list entry (with an empty snapshot when none is kept);
    /// false when it is not a real-time over-temperature alarm.
    static bool listEntry(ServerStore &store, const QJsonObject &storedAlarm,
                          ParlexQueryOverTemperatureAlarm &out);
    /// Every real-time over-temperature alarm whose snapshot is kept, as list entries (the
    /// JSON form of ParlexQueryOverTemperatureAlarm).
    static QVector<QJsonObject> listEntries(ServerStore &store);
};
