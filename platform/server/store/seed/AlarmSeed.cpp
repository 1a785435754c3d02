/*
 * Fills the store with alarm types and sample alarms, and in a second pass names who took the
 * alarms that are already being handled. The first pass writes the types, then up to two alarms
 * for the first channel of a device, and stops at the first failed write. The second pass reads
 * back plain, face-comparison and over-temperature records, so it must run once those are stored,
 * and it carries on past a failed write. Types already present are skipped, but sample alarms take
 * fresh ids, so repeating the first pass adds them again.
 */
#include "platform/server/store/seed/AlarmSeed.h"

#include "platform/server/core/PlatformServer.h"
#include "platform/server/store/StoreKinds.h"

#include <QDateTime>
#include <QPair>
#include <QSet>
#include <QSettings>
#include <QVector>

namespace alarm_seed {

using namespace store_kinds;

const QString kAlarmType = QStringLiteral("ParlexAlarmType");
const QString kCompareAlarm = QStringLiteral("ParlexQueryCompareAlarm");
// Device type of thermal cameras.
constexpr int kThermalType = 13;

struct Type
{
    int code;
    const char *name;
    int flag;
};

// Categories: 1 server, 2 device, 3 channel, 4 face comparison, 5 over-temperature,
// 6 licence plate.
const Type kTypes[] = {{1001, "TK_ServerCpuAlarm", 1},
                       {1002, "TK_ServerMemoryAlarm", 1},
                       {1101, "TK_DeviceHddAlarm", 2},
                       {2031, "TK_OverTemperatureAlarm", 5},
                       {2032, "TK_TemperatureDifferenceAlarm", 5}};

bool addTypes(ServerStore &store)
{
    // Types are matched by code because record ids are handed out by the store and say nothing
    // about which type a record holds.
    QSet<int> known;
    for (const QJsonObject &t : store.all(kAlarmType))
        known.insert(t.value(QStringLiteral("alarm_type_code")).toInt());
    for (const Type &t : kTypes) {
        if (known.contains(t.code))
            continue;
        const int id = store.nextId(kAlarmType);
        if (!store.put(kAlarmType, id,
                       {{QStringLiteral("id"), id},
                        {QStringLiteral("alarm_type_code"), t.code},
                        {QStringLiteral("alarm_type_name"), QString::fromLatin1(t.name)},
                        {QStringLiteral("type_flag"), t.flag}}))
            return false;
    }
    return true;
}

bool addAlarm(ServerStore &store, int code, const QJsonObject &channel, const QJsonObject &device,
              int minutesAgo, int status)
{
    const int id = store.nextId(kAlarm);
    const QString name = device.value(QStringLiteral("device_name")).toString();
    // The id also drives the rank: 1 + id % 4 stays within 1 to 4, so id 6 gets rank 3 and id 8
    // gets rank 1.
    QJsonObject alarm {
            {QStringLiteral("id"), id},
            {QStringLiteral("alarm_type_code"), code},
            {QStringLiteral("rank_code"), 1 + id % 4},
            {QStringLiteral("alarm_status"), status},
            {QStringLiteral("uid"), channel.value(QStringLiteral("channel_uid"))},
            {QStringLiteral("device_type_code"), device.value(QStringLiteral("device_type_id"))},
            {QStringLiteral("device_name"), name},
            {QStringLiteral("channel_name"), channel.value(QStringLiteral("channel_name"))},
            {QStringLiteral("alarm_time"),
             QDateTime::currentDateTime()
                     .addSecs(-60 * minutesAgo)
                     .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("presetid"), -99999}};
    // Only these codes carry temperatures. The maximum of 38.6 lies above the threshold of 37.3,
    // so the record agrees with an alarm having been raised.
    if (code >= 2031 && code <= 2033) {
        alarm.insert(QStringLiteral("max_temperature"), 38.6);
        alarm.insert(QStringLiteral("min_temperature"), 24.1);
        alarm.insert(QStringLiteral("temperature_threshold"), 37.3);
        alarm.insert(QStringLiteral("areaid"), 1);
        alarm.insert(QStringLiteral("area_name"), QStringLiteral("Area 1"));
    }
    return store.put(kAlarm, id, alarm);
}

// Alarms of the new types on the first channels of thermal cameras, and a few without video.
bool addAlarms(ServerStore &store)
{
    const QVector<QJsonObject> devices = store.all(kDevice);
    const QVector<QJsonObject> channels = store.all(kChannel);
    // Counts the devices that have a channel, thermal or not, even if no alarm was written for
    // them. It moves the alarm times back a minute per device and selects code and status for
    // devices that are not thermal.
    int added = 0;
    for (const QJsonObject &d : devices) {
        const int deviceId = d.value(QStringLiteral("id")).toInt();
        const bool thermal = d.value(QStringLiteral("device_type_id")).toInt() == kThermalType;
        for (const QJsonObject &c : channels) {
            if (c.value(QStringLiteral("device_id")).toInt() != deviceId)
                continue;
            // A thermal camera gets one alarm with status 0 and one with status 2, so
            // addProcessors later finds one of the pair to complete.
            if (thermal) {
                if (!addAlarm(store, 2031, c, d, 5 + added, 0) ||
                    !addAlarm(store, 2032, c, d, 7 + added, 2))
                    return false;
            } else if (added < 4) {
                // Values 0 to 3 of added give codes 2003, 1101, 2003, 1101 with statuses 0, 1, 2,
                // 0. Thermal cameras met earlier use up these places too, so fewer than four may
                // be written.
                if (!addAlarm(store, added % 2 ? 1101 : 2003, c, d, 9 + added, added % 3))
                    return false;
            }
            ++added;
            break;
        }
    }
    return true;
}

// Processed or being processed, and nobody named for it: the administrator took it, a few
// minutes after it came in. False when the alarm needs nothing.
bool addProcessor(QJsonObject &alarm, const QString &accepter, const QDateTime &now)
{
    if (alarm.value(QStringLiteral("alarm_status")).toInt() <= 0 ||
        !alarm.value(QStringLiteral("accepter")).toString().isEmpty())
        return false;
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    QDateTime at =
            QDateTime::fromString(alarm.value(QStringLiteral("alarm_time")).toString(), format);
    // The delay is 2 to 10 minutes and fixed by the id: id 12 gives 2 + 3 = 5.
    const int minutes = 2 + alarm.value(QStringLiteral("id")).toInt() % 9;
    // The cap matters for fresh alarms: id 17 means 10 minutes, which would lie in the future for
    // an alarm 5 minutes old. A time that cannot be parsed falls back to now.
    at = at.isValid() ? qMin(now, at.addSecs(60 * minutes)) : now;
    alarm.insert(QStringLiteral("accepter"), accepter);
    alarm.insert(QStringLiteral("accept_time"), at.toString(format));
    return true;
}

} // namespace alarm_seed

bool AlarmSeed::seed(PlatformServer &server)
{
    using namespace alarm_seed;
    ServerStore &store = server.store();
    return addTypes(store) && addAlarms(store);
}

bool AlarmSeed::addProcessors(PlatformServer &server)
{
    using namespace alarm_seed;
    ServerStore &store = server.store();
    const QString accepter = server.settings().value(QStringLiteral("Seed/AdminUser")).toString();
    // Without a configured administrator there is no name to enter; the alarms stay as they are
    // and this counts as success.
    if (accepter.isEmpty())
        return true;
    const QDateTime now = QDateTime::currentDateTime();
    bool ok = true;
    // Face comparison and over-temperature records carry their alarm inside.
    const QPair<QString, QString> kinds[] = {{kAlarm, QString()},
                                             {kCompareAlarm, QStringLiteral("alarm")},
                                             {kOverTemperatureAlarm, QStringLiteral("alarm")}};
    for (const auto &[kind, inside] : kinds) {
        // Ids are collected first, so records are rewritten only after extract has finished going
        // through them.
        QVector<int> ids;
        // The nested path spells out the key "alarm", so it must change together with the key in
        // kinds.
        const QString path = inside.isEmpty() ? QStringLiteral("$.alarm_status")
                                              : QStringLiteral("$.alarm.alarm_status");
        ok = store.extract(kind, 0, {path}, [&ids](int id, const QVariantList &values) {
            if (values.value(0).toInt() > 0)
                ids.append(id);
        }) && ok;
        for (int id : qAsConst(ids)) {
            QJsonObject record;
            if (!store.get(kind, id, record))
                continue;
            // toObject returns a copy, so a nested alarm has to be inserted into its record again
            // before the record is stored.
            QJsonObject alarm = inside.isEmpty() ? record : record.value(inside).toObject();
            if (!addProcessor(alarm, accepter, now))
                continue;
            if (inside.isEmpty())
                record = alarm;
            else
                record.insert(inside, alarm);
            ok = store.put(kind, id, record) && ok;
        }
    }
    return ok;
}
