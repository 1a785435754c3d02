#pragma once

#include <QList>
#include <QString>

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
    // What the over-temperature list answers of a pushed alarm besides the alarm itself: its
    // snapshot, its matched person and the analysis server of their pictures, stored under the
    // alarm's id in this kind, under these keys.
    static inline const QString kAlarmSnapshotKind = QStringLiteral("ThermalAlarmSnapshot");
    static inline const QString kSnapshotKey = QStringLiteral("snapshot");
    static inline const QString kPersonKey = QStringLiteral("person");
    static inline const QString kServerKey = QStringLiteral("face_analysis_server_uid");
};
