#pragma once
// The stored events the statistics count, held compactly in memory: alarms, snapshots,
// temperature records, over-temperature alarms and device state changes, with the channels,
// devices, organizations, persons and person groups they refer to. `refresh` brings it up to
// date with the store before each request: a kind whose revision moved reads only the records
// added since (events are appended, not rewritten), and reads the whole kind again when some
// were removed. Channel and device uids are interned; events carry the number.

#include "platform/server/handlers/statistics/StatisticsTree.h"

#include <vector>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QVector>

class ServerStore;

class StatisticsIndex
{
public:
    explicit StatisticsIndex(ServerStore &store);
    StatisticsIndex(const StatisticsIndex &) = delete;
    StatisticsIndex &operator=(const StatisticsIndex &) = delete;

    void refresh();

    /// What an interned uid names now.
    struct Entity
    {
        QString uid;
        int channelId = 0; ///< > 0 for a channel
        int deviceId = 0; ///< the device, or the channel's device
        int orgId = 0; ///< 0 when the uid names nothing stored
    };
    struct Device
    {
        int id = 0;
        int entity = -1;
        int orgId = 0;
        bool online = false;
        QList<int> channelEntities;
    };
    struct Person
    {
        QString name;
        int groupId = 0;
    };

    struct Alarm
    {
        qint64 time;
        int entity;
        int type;
    };
    struct Snapshot
    {
        qint64 time;
        int entity;
        qint16 imageType;
        bool mixed;
        qint16 attributes[5]; ///< kinds 1-5: car type, brand, colour, age, gender (-1 none)
    };
    struct Temperature
    {
        qint64 time;
        int entity;
        int person;
        int group;
        int temperatureClass;
        int reason;
    };
    struct OverTemperatureAlarm
    {
        qint64 time;
        int entity;
        bool accepted;
    };
    struct StateChange
    {
        qint64 time;
        bool online;
    };

    /// -1 for a uid no event or record named.
    int entityOf(const QString &uid) const { return m_uids.value(uid, -1); }
    const QVector<Entity> &entities() const { return m_entities; }
    const QHash<int, Device> &devices() const { return m_devices; }
    const StatisticsTree &organizations() const { return m_orgs; }
    const StatisticsTree &personGroups() const { return m_personGroups; }
    const QHash<int, Person> &persons() const { return m_persons; }
    /// Channel entities in channel id order.
    const QVector<int> &channelEntities() const { return m_channelEntities; }

    const std::vector<Alarm> &alarms() const { return m_alarms.rows; }
    const std::vector<Snapshot> &snapshots() const { return m_snapshots.rows; }
    const std::vector<Temperature> &temperatures() const { return m_temperatures.rows; }
    const std::vector<OverTemperatureAlarm> &overTemperatureAlarms() const
    {
        return m_overTemperature.rows;
    }
    /// A device's changes of state in time order.
    const std::vector<StateChange> &history(int deviceId) const;
    /// Whether the device was online at a time: its last change before, else the opposite of
    /// its first change after, else its state now.
    bool onlineAt(int deviceId, qint64 time) const;
    /// Seconds of [from, to) the device was online.
    qint64 onlineSeconds(int deviceId, qint64 from, qint64 to) const;

private:
    template<class Row>
    struct Table
    {
        QString kind;
        QStringList paths; ///< the fields a row is read from
        bool appendOnly = true;
        quint64 revision = ~quint64(0);
        int maxId = 0;
        int records = 0; ///< records read, readable or not
        std::vector<Row> rows;
    };
    enum class Refresh { Unchanged, Appended, Reloaded };
    template<class Row, class Read>
    Refresh refreshTable(Table<Row> &table, Read read);
    int intern(const QString &uid);
    void reloadTopology();
    void resolveEntities();

    ServerStore &m_store;
    quint64 m_topologyRevision = ~quint64(0);
    quint64 m_personRevision = ~quint64(0);
    QHash<QString, int> m_uids;
    QVector<Entity> m_entities;
    QVector<int> m_channelEntities;
    QHash<int, Device> m_devices;
    QHash<QString, QPair<int, int>> m_channelsByUid; // uid -> (channel id, device id)
    QHash<QString, int> m_devicesByUid;
    QHash<int, int> m_channelOrg; // channel id -> its own organization field
    StatisticsTree m_orgs;
    StatisticsTree m_personGroups;
    QHash<int, Person> m_persons;

    Table<Alarm> m_alarms;
    Table<Snapshot> m_snapshots;
    Table<Temperature> m_temperatures;
    Table<OverTemperatureAlarm> m_overTemperature;
    struct Change
    {
        qint64 time;
        int device;
        bool online;
    };
    Table<Change> m_changes;
    QHash<int, std::vector<StateChange>> m_history;
};
