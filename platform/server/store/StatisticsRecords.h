#pragma once
// The events the platform's statistics count, one store kind per thing (names in StoreKinds.h).
// Whoever records such an event (the scheduler, the analysis servers, the seeds) writes it
// here; the statistics handlers, and every page's searches, read the same records.
//
// Times are wall-clock texts "yyyy-MM-dd HH:mm:ss" without a time zone, like alarm times.
//
// "Snapshot": a picture a camera or an analysis server took.
//   channel_uid      text
//   time             text
//   image_type       int: 1 face, 2 pedestrian, 3 licence plate, 4 vehicle
//   with_persons_and_vehicles  bool: the picture shows persons and vehicles together
//   car_type, car_brand, car_color   int: vehicle attributes (-1 unknown)
//   age, gender      int: person attributes (-1 unknown)
//   plate            text: licence plate (image type 3)
//   server_uid       text: analysis server whose file store holds the picture ("" none)
//   picture_url      text: remote name of the picture on that server
//   person_id        int: the library person it matched (-99999 none)
//   temperature      double: body temperature measured with it (0 none)
//
// "TemperatureRecord": one body-temperature measurement of a person.
//   person_id        int (-99999: a stranger)
//   person_group_id  int: the person's library at the time
//   channel_uid      text: the camera that measured
//   time             text
//   temperature      double (degrees Celsius)
//   temperature_class int: 0 normal, 1 over temperature, 2 low, 3 abnormal
//   reason_id        int: over-temperature reason (-1 none)
//
// "DeviceStateChange": a device going on- or offline; its channels follow it.
//   device_id        int
//   device_uid       text
//   state            int: 1 online, 0 offline
//   time             text
//
// Over-temperature alarms stay "ParlexQueryOverTemperatureAlarm" records: their alarm's uid
// (channel), alarm_time and alarm_status (2 accepted, 0 not yet) count.

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class ServerStore;

class StatisticsRecords
{
public:
    /// The wall-clock text of a time, as every event record keeps it.
    static QString timeText(const QDateTime &time);
    /// Stores a device's change of state at that time.
    static bool addStateChange(ServerStore &store, int deviceId, const QString &deviceUid,
                               int state, const QDateTime &time);
    /// Stores the record under the next id of its kind (the id is set); false when it could
    /// not be written.
    static bool append(ServerStore &store, const QString &kind, QJsonObject record);
};
