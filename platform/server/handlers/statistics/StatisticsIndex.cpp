/*
 * Mirrors the stored events as compact rows and answers what a uid refers to and when a device was
 * online. `refresh` compares store revisions with the last ones seen and reloads only what moved:
 * organizations, devices and channels first, then persons, then the event tables, then the
 * per-device history built from the state changes. Entities are resolved last, since reading
 * events can intern uids not met before. Entity numbers are positions in a list that is never
 * cleared, so rows kept from earlier refreshes stay valid.
 */
#include "platform/server/handlers/statistics/StatisticsIndex.h"

#include "platform/server/handlers/statistics/StatisticsTime.h"
#include "platform/server/store/ServerStore.h"
#include "platform/server/store/StoreKinds.h"

#include <algorithm>
#include <QSet>
#include <QVariant>

using namespace store_kinds;

namespace {

const QString kStatisticsGroupKind = QStringLiteral("ParlexArchiveGroup");
const QString kStatisticsPersonKind = QStringLiteral("ParlexArchive");
constexpr int kStatisticsFaceLibraryType = 1;

} // namespace

// Only names the kinds and fields; nothing is read until `refresh`. The position of a path in its
// list is the index the row readers in `refresh` use, so both must change together. For snapshots
// the five attributes sit at 3 to 7 and the time at 8.
StatisticsIndex::StatisticsIndex(ServerStore &store)
    : m_store(store)
{
    m_alarms.kind = kAlarm;
    m_alarms.paths = QStringList {"$.uid", "$.alarm_type_code", "$.alarm_time"};
    m_snapshots.kind = kSnapshot;
    m_snapshots.paths = QStringList {"$.channel_uid", "$.image_type", "$.with_persons_and_vehicles",
                                     "$.car_type",    "$.car_brand",  "$.car_color",
                                     "$.age",         "$.gender",     "$.time"};
    m_temperatures.kind = kTemperatureRecord;
    m_temperatures.paths = QStringList {"$.channel_uid",       "$.person_id", "$.person_group_id",
                                        "$.temperature_class", "$.reason_id", "$.time"};
    m_overTemperature.kind = kOverTemperatureAlarm;
    m_overTemperature.paths =
            QStringList {"$.alarm.uid", "$.alarm.alarm_status", "$.alarm.alarm_time"};
    // Handling an alarm rewrites it: read the (few) over-temperature alarms whole each time.
    m_overTemperature.appendOnly = false;
    m_changes.kind = kDeviceStateChange;
    m_changes.paths = QStringList {"$.device_id", "$.state", "$.time"};
}

// Returns the number of a uid, adding it at first sight. An empty uid gives -1, which the row
// readers reject. A new entity names nothing until `resolveEntities` has run.
int StatisticsIndex::intern(const QString &uid)
{
    if (uid.isEmpty())
        return -1;
    auto it = m_uids.constFind(uid);
    if (it != m_uids.constEnd())
        return it.value();
    const int n = m_entities.size();
    m_uids.insert(uid, n);
    Entity e;
    e.uid = uid;
    m_entities.push_back(e);
    return n;
}

// Brings one table up to date, reading only newer records where it can. Say 100 records were read
// up to id 120 and three are added: the partial read finds 3, the store counts 103, and 100 + 3
// matches, so they are appended. Had one old record also been removed, the store would count 102
// and the whole kind would be read again.
template<class Row, class Read>
StatisticsIndex::Refresh StatisticsIndex::refreshTable(Table<Row> &table, Read read)
{
    const quint64 revision = m_store.revision(table.kind);
    if (revision == table.revision)
        return Refresh::Unchanged;
    // Only the fields of the rows are read, straight from the stored text.
    struct Fresh
    {
        int id;
        QVariantList values;
    };
    std::vector<Fresh> fresh;
    auto collect = [&fresh](int id, const QVariantList &values) { fresh.push_back({id, values}); };
    bool appended = false;
    // A revision of all ones marks a table never read, which goes straight to the full read.
    if (table.appendOnly && table.revision != ~quint64(0)) {
        m_store.extract(table.kind, table.maxId, table.paths, collect);
        // Every record at or below maxId is one read before unless some were removed.
        appended = m_store.count(table.kind) == table.records + int(fresh.size());
    }
    if (!appended) {
        // The partial read may have left records here; without clearing, the full read would add
        // them twice.
        fresh.clear();
        table.rows.clear();
        table.records = 0;
        table.maxId = 0;
        m_store.extract(table.kind, 0, table.paths, collect);
    }
    table.rows.reserve(table.rows.size() + fresh.size());
    for (const Fresh &f : fresh) {
        table.maxId = qMax(table.maxId, f.id);
        // Records the reader refuses are counted too. Otherwise the comparison with the store's
        // count would fail after one unreadable record and force a full read at each change.
        ++table.records;
        Row row;
        if (read(f.values, row))
            table.rows.push_back(row);
    }
    table.revision = revision;
    return appended ? Refresh::Appended : Refresh::Reloaded;
}

void StatisticsIndex::refresh()
{
    // One sum stands for three kinds. It signals a change as long as revisions only grow; the
    // persons' sum below works the same way.
    const quint64 topology = m_store.revision(kDevice) + m_store.revision(kChannel) +
            m_store.revision(store_kinds::kGroup);
    const bool topologyChanged = topology != m_topologyRevision;
    if (topologyChanged) {
        m_topologyRevision = topology;
        reloadTopology();
    }
    // Person groups are the face libraries and their persons the libraries' archives (what the
    // person group requests answer and measurements name in person_group_id and person_id),
    // unless the store keeps person groups and persons of their own.
    const quint64 persons = m_store.revision(kPerson) + m_store.revision(kPersonGroup) +
            m_store.revision(kStatisticsPersonKind) + m_store.revision(kStatisticsGroupKind);
    if (persons != m_personRevision) {
        m_personRevision = persons;
        m_persons.clear();
        m_personGroups.clear();
        QSet<int> groups;
        // The first group with an id wins. `groups` then also decides which persons are kept.
        const auto addGroup = [&](const QJsonObject &g) {
            const int id = g.value(QStringLiteral("id")).toInt();
            if (groups.contains(id))
                return;
            groups.insert(id);
            m_personGroups.add(id, g.value(QStringLiteral("parent_id")).toInt(),
                               g.value(QStringLiteral("group_name")).toString());
        };
        const QVector<QJsonObject> ownGroups = m_store.all(kPersonGroup);
        for (const QJsonObject &g : ownGroups)
            addGroup(g);
        // A missing or zero type is raised to 1 and so counts as a face library, while a type of 2
        // is skipped.
        if (ownGroups.isEmpty())
            for (const QJsonObject &g : m_store.all(kStatisticsGroupKind))
                if (qMax(1, g.value(QStringLiteral("archive_group_type")).toInt()) ==
                    kStatisticsFaceLibraryType)
                    addGroup(g);
        m_personGroups.finish();
        const auto addPerson = [&](const QJsonObject &p, const char *groupKey) {
            const int group = p.value(QLatin1String(groupKey)).toInt();
            const int id = p.value(QStringLiteral("id")).toInt();
            if (groups.contains(group) && !m_persons.contains(id))
                m_persons.insert(id, {p.value(QStringLiteral("name")).toString(), group});
        };
        // Persons must come from the same source as the groups, because their group ids are
        // checked against `groups`. Persons of a group not taken in are dropped.
        if (ownGroups.isEmpty())
            for (const QJsonObject &p : m_store.all(kStatisticsPersonKind))
                addPerson(p, "archive_group_id");
        else
            for (const QJsonObject &p : m_store.all(kPerson))
                addPerson(p, "person_group_id");
    }

    // Taken after the topology reload, whose new uids are already covered by `topologyChanged`;
    // from here on only events can add entities.
    const int entitiesBefore = m_entities.size();
    auto text = [](const QVariant &v) { return v.toString(); };
    auto number = [](const QVariant &v, int fallback) { return v.isNull() ? fallback : v.toInt(); };
    auto timeOf = [](const QVariant &v, qint64 &t) {
        return StatisticsTime::parse(v.toString(), t);
    };
    // As in the readers below, a row without a uid or a readable time is dropped, while other
    // missing fields get a fallback.
    refreshTable(m_alarms, [&](const QVariantList &v, Alarm &row) {
        row.entity = intern(text(v.at(0)));
        row.type = number(v.at(1), 0);
        return row.entity >= 0 && timeOf(v.at(2), row.time);
    });
    refreshTable(m_snapshots, [&](const QVariantList &v, Snapshot &row) {
        row.entity = intern(text(v.at(0)));
        row.imageType = qint16(number(v.at(1), 0));
        row.mixed = number(v.at(2), 0) != 0;
        for (int k = 0; k < 5; ++k) {
            const int a = number(v.at(3 + k), -1);
            // Values that do not fit 16 bits become -1, the mark for none, instead of wrapping:
            // 32767 is kept, 40000 is not.
            row.attributes[k] = a >= 0 && a < 32768 ? qint16(a) : qint16(-1);
        }
        return row.entity >= 0 && timeOf(v.at(8), row.time);
    });
    refreshTable(m_temperatures, [&](const QVariantList &v, Temperature &row) {
        row.entity = intern(text(v.at(0)));
        row.person = number(v.at(1), -99999);
        row.group = number(v.at(2), 0);
        row.temperatureClass = number(v.at(3), 0);
        row.reason = number(v.at(4), -1);
        return row.entity >= 0 && timeOf(v.at(5), row.time);
    });
    refreshTable(m_overTemperature, [&](const QVariantList &v, OverTemperatureAlarm &row) {
        row.entity = intern(text(v.at(0)));
        row.accepted = number(v.at(1), 0) == 2;
        return row.entity >= 0 && timeOf(v.at(2), row.time);
    });
    // New rows go to the end of the table, so after an append the changes not yet in the history
    // start here.
    const size_t changesBefore = m_changes.rows.size();
    const Refresh changes = refreshTable(m_changes, [&](const QVariantList &v, Change &row) {
        row.device = number(v.at(0), 0);
        row.online = number(v.at(1), 0) == 1;
        return row.device > 0 && timeOf(v.at(2), row.time);
    });
    if (changes != Refresh::Unchanged) {
        size_t from = changesBefore;
        // After a full read the rows hold the old changes again, so the history is rebuilt from
        // nothing; otherwise each would appear twice.
        if (changes == Refresh::Reloaded) {
            m_history.clear();
            from = 0;
        }
        for (size_t i = from; i < m_changes.rows.size(); ++i) {
            const Change &c = m_changes.rows[i];
            std::vector<StateChange> &h = m_history[c.device];
            const StateChange s {c.time, c.online};
            // Keeps each history in time order even when changes are stored late. A change with
            // the same time as another goes behind it, so the one read last decides the state.
            auto at = std::upper_bound(
                    h.begin(), h.end(), s,
                    [](const StateChange &a, const StateChange &b) { return a.time < b.time; });
            h.insert(at, s);
        }
    }
    if (topologyChanged || m_entities.size() != entitiesBefore)
        resolveEntities();
}

// Devices are loaded before channels because each channel is attached to its device's stored
// entry.
void StatisticsIndex::reloadTopology()
{
    m_orgs.clear();
    for (const QJsonObject &g : m_store.all(store_kinds::kGroup))
        m_orgs.add(g.value(QStringLiteral("id")).toInt(),
                   g.value(QStringLiteral("group_parent_id")).toInt(),
                   g.value(QStringLiteral("group_name")).toString());
    m_orgs.finish();

    m_devices.clear();
    m_devicesByUid.clear();
    for (const QJsonObject &d : m_store.all(kDevice)) {
        Device dev;
        dev.id = d.value(QStringLiteral("id")).toInt();
        dev.orgId = d.value(QStringLiteral("group_id")).toInt();
        dev.online = d.value(QStringLiteral("device_state")).toInt() == 1;
        const QString uid = d.value(QStringLiteral("device_uid")).toString();
        dev.entity = intern(uid);
        m_devices.insert(dev.id, dev);
        m_devicesByUid.insert(uid, dev.id);
    }
    m_channelsByUid.clear();
    m_channelOrg.clear();
    m_channelEntities.clear();
    for (const QJsonObject &c : m_store.all(kChannel)) {
        const int id = c.value(QStringLiteral("id")).toInt();
        const int device = c.value(QStringLiteral("device_id")).toInt();
        const QString uid = c.value(QStringLiteral("channel_uid")).toString();
        const int entity = intern(uid);
        // No event row can refer to a channel without a uid, so it is left out altogether.
        if (entity < 0)
            continue;
        m_channelsByUid.insert(uid, {id, device});
        m_channelOrg.insert(id, c.value(QStringLiteral("organization_id")).toInt());
        m_channelEntities.push_back(entity);
        auto dev = m_devices.find(device);
        // A channel whose device is not stored is still listed, just not attached to one.
        if (dev != m_devices.end())
            dev->channelEntities << entity;
    }
}

// Works out anew what each uid names. The ids are zeroed first so that a uid whose channel or
// device was removed no longer names anything. Channels are looked up before devices, so a uid
// used by both counts as the channel.
void StatisticsIndex::resolveEntities()
{
    for (Entity &e : m_entities) {
        e.channelId = 0;
        e.deviceId = 0;
        e.orgId = 0;
        const auto channel = m_channelsByUid.constFind(e.uid);
        if (channel != m_channelsByUid.constEnd()) {
            e.channelId = channel->first;
            e.deviceId = channel->second;
            // A channel belongs to its device's organization; one without a stored device
            // keeps its own.
            const auto dev = m_devices.constFind(e.deviceId);
            e.orgId = dev != m_devices.constEnd() ? dev->orgId : m_channelOrg.value(e.channelId);
            continue;
        }
        const auto device = m_devicesByUid.constFind(e.uid);
        if (device != m_devicesByUid.constEnd()) {
            e.deviceId = device.value();
            e.orgId = m_devices.value(e.deviceId).orgId;
        }
    }
}

// Devices without changes share one static empty list, so a reference can be returned in either
// case. A reference into the history is good only until the next `refresh`.
const std::vector<StatisticsIndex::StateChange> &StatisticsIndex::history(int deviceId) const
{
    static const std::vector<StateChange> none;
    const auto it = m_history.constFind(deviceId);
    return it == m_history.constEnd() ? none : it.value();
}

// With changes to online at 100 and offline at 200, the device is online at 100 and 150, offline
// at 200, and offline at 50 because its first change went the other way.
bool StatisticsIndex::onlineAt(int deviceId, qint64 time) const
{
    const std::vector<StateChange> &h = history(deviceId);
    if (h.empty())
        return m_devices.value(deviceId).online;
    auto after = std::upper_bound(h.begin(), h.end(), time,
                                  [](qint64 t, const StateChange &c) { return t < c.time; });
    if (after == h.begin())
        return !h.front().online;
    return std::prev(after)->online;
}

// Walks the changes inside the range and adds up the online stretches. With online at 100 and
// offline at 200, the range 50 to 250 gives 100, and 150 to 180 gives 30 without meeting a change.
qint64 StatisticsIndex::onlineSeconds(int deviceId, qint64 from, qint64 to) const
{
    if (to <= from)
        return 0;
    const std::vector<StateChange> &h = history(deviceId);
    if (h.empty())
        return m_devices.value(deviceId).online ? to - from : 0;
    bool online = onlineAt(deviceId, from);
    qint64 t = from;
    qint64 total = 0;
    // A change exactly at `from` is skipped, as `onlineAt` has already taken it into account.
    auto it = std::upper_bound(h.begin(), h.end(), from,
                               [](qint64 v, const StateChange &c) { return v < c.time; });
    for (; it != h.end() && it->time < to; ++it) {
        if (online)
            total += it->time - t;
        t = it->time;
        online = it->online;
    }
    // The last stretch has no closing change, so it is cut off at `to`.
    if (online)
        total += to - t;
    return total;
}
