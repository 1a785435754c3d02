// Alarms by organization, channel and type, and the share of time channels were online.

#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/statistics/StatisticsRequests.h"
#include "platform/zrp/ZrpTypes.h"

#include <QMap>

namespace statistics_requests {

namespace {

// A channel or device row of a paged list.
struct Row
{
    int entity;
    qint64 value;
};

// The rows of a page, ordered by value.
template<class Response>
QVector<Row> pageOf(Response &resp, QVector<Row> rows, int sort, int pageNumber, int pageSize)
{
    StatisticsQuery::sortByValue<Row>(rows, sort, [](const Row &r) { return r.value; });
    const auto range = RecordJson::page(resp, pageNumber, pageSize, kMaxPageSize, rows.size());
    return rows.mid(int(range.first), int(range.second - range.first));
}

// The entities of the organization a paged per-device list names, with those below it; none
// (and `resp` an empty page) when the caller knows no such organization.
template<class Request, class Response>
QVector<char> listedEntities(const StatisticsQuery &query, const Request &req, Response &resp)
{
    const int org = query.organization(req.organization_id);
    if (org < 0) {
        RecordJson::page(resp, req.page_number, req.page_size, kMaxPageSize, 0);
        return {};
    }
    return query.entitiesOf(org, 2);
}

// Per entity whether it is the entity or one of the channels of the device it names.
QVector<char> entityAndChannels(const StatisticsIndex &index, int entity)
{
    QVector<char> mask(index.entities().size(), 0);
    mask[entity] = 1;
    const StatisticsIndex::Entity &e = index.entities().at(entity);
    if (e.channelId == 0)
        for (int c : index.devices().value(e.deviceId).channelEntities)
            mask[c] = 1;
    return mask;
}

// The alarms of the masked entities in the range by bucket and type; every bucket of the
// series gets a record, type -1 with 0 where nothing happened.
template<class Response, class Record>
void alarmSeries(const StatisticsIndex &index, const QVector<char> &mask,
                 const StatisticsTime::Range &range, Response &resp)
{
    QMap<qint64, QMap<int, int>> counts;
    for (const StatisticsIndex::Alarm &a : index.alarms())
        if (mask.at(a.entity) && range.contains(a.time))
            ++counts[range.bucketOf(a.time)][a.type];
    forSeries(range, counts, [&resp](const std::string &label, const QMap<int, int> &types) {
        auto add = [&](int type, int count) {
            Record r;
            r.alarm_type = type;
            r.count = count;
            r.time_label = label;
            resp.records.push_back(r);
        };
        if (types.isEmpty())
            add(-1, 0);
        for (auto it = types.begin(); it != types.end(); ++it)
            add(it.key(), it.value());
    });
}

// An entity a detail request names: -1 when unknown (empty answer), -2 when outside the
// caller's channels (refused).
int namedEntity(const StatisticsQuery &query, const std::string &uid)
{
    const int entity = query.index().entityOf(QString::fromStdString(uid));
    if (entity < 0)
        return -1;
    const StatisticsIndex::Entity &e = query.index().entities().at(entity);
    if (e.deviceId == 0 && e.orgId == 0)
        return -1;
    return query.covers(entity) ? entity : -2;
}

// Per device, how many of the masked channels it has.
QHash<int, int> channelsPerDevice(const StatisticsIndex &index, const QVector<char> &mask)
{
    QHash<int, int> out;
    for (int c : index.channelEntities())
        if (mask.at(c))
            ++out[index.entities().at(c).deviceId];
    return out;
}

// Online share in per cent of [from, to) over channels weighted per device.
int onlinePercent(const StatisticsIndex &index, const QHash<int, int> &weights, qint64 from,
                  qint64 to)
{
    if (to <= from || weights.isEmpty())
        return 0;
    qint64 online = 0;
    qint64 total = 0;
    for (auto it = weights.begin(); it != weights.end(); ++it) {
        online += index.onlineSeconds(it.key(), from, to) * it.value();
        total += (to - from) * it.value();
    }
    return int((online * 100 + total / 2) / total);
}

template<class Response, class Record>
void onlineSeries(const StatisticsIndex &index, const QHash<int, int> &weights,
                  const StatisticsTime::Range &range, Response &resp)
{
    if (weights.isEmpty())
        return;
    for (qint64 bucket : range.buckets(true)) {
        qint64 from = 0, to = 0;
        range.clip(bucket, true, from, to);
        Record r;
        r.count = onlinePercent(index, weights, from, to);
        r.time_label = StatisticsTime::label(bucket, range.grain).toStdString();
        resp.records.push_back(r);
    }
}

} // namespace

ServerReply alarmsOfOrgas(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetAlarmStatisticsOfOrgasRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetAlarmStatisticsOfOrgasResponseMessage resp;
    const QList<int> bars = organizationBars(query, req.list_org, req.organization_scope);
    const QVector<QVector<int>> barsOf = query.barsOfEntities(bars, req.organization_scope);
    QVector<qint64> counts(bars.size(), 0);
    for (const StatisticsIndex::Alarm &a : query.index().alarms())
        if (range.contains(a.time))
            for (int b : barsOf.at(a.entity))
                ++counts[b];
    for (int b : barsByValue(bars.size(), req.sort_order, [&](int b) { return counts.at(b); })) {
        ST_AlarmStatisticsOfOrgasRecords rec;
        rec.alarm_count = int(counts.at(b));
        rec.organization_id = bars.at(b);
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply alarmsOfDevices(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetAlarmStatisticsOfDevicesRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetAlarmStatisticsOfDevicesResponseMessage resp;
    const StatisticsIndex &index = query.index();
    const QVector<char> mask = listedEntities(query, req, resp);
    if (mask.isEmpty())
        return textReply(resp);
    QVector<qint64> counts(index.entities().size(), 0);
    for (const StatisticsIndex::Alarm &a : index.alarms())
        if (mask.at(a.entity) && range.contains(a.time))
            ++counts[a.entity];
    // Every channel, and the devices whose own alarms (not their channels') were raised.
    QVector<Row> rows;
    for (int c : index.channelEntities())
        if (mask.at(c))
            rows.push_back({c, counts.at(c)});
    for (const StatisticsIndex::Device &d : index.devices())
        if (d.entity >= 0 && mask.at(d.entity) && counts.at(d.entity) > 0)
            rows.push_back({d.entity, counts.at(d.entity)});
    for (const Row &r : pageOf(resp, rows, req.sort_order, req.page_number, req.page_size)) {
        const StatisticsIndex::Entity &e = index.entities().at(r.entity);
        ST_AlarmStatisticsOfDevicesRecords rec;
        rec.alarm_count = int(r.value);
        rec.device_uid = e.uid.toStdString();
        rec.organization_id = e.orgId;
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply alarmsOfOrga(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetAlarmStatisticsOfOrgaRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetAlarmStatisticsOfOrgaResponseMessage resp;
    const int org = query.organization(req.organization_id);
    if (org >= 0)
        alarmSeries<decltype(resp), ST_AlarmStatisticsOfOrgaRecords>(
                query.index(), query.entitiesOf(org, req.organization_scope), range, resp);
    return textReply(resp);
}

ServerReply alarmsOfDevice(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetAlarmStatisticsOfDeviceRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetAlarmStatisticsOfDeviceResponseMessage resp;
    const int entity = namedEntity(query, req.uid);
    if (entity == -2)
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    if (entity >= 0)
        alarmSeries<decltype(resp), ST_AlarmStatisticsOfDeviceRecords>(
                query.index(), entityAndChannels(query.index(), entity), range, resp);
    return textReply(resp);
}

ServerReply onlineOfOrgas(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetOnlineStatisticsOfOrgasRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetOnlineStatisticsOfOrgasResponseMessage resp;
    const StatisticsIndex &index = query.index();
    const QList<int> bars = organizationBars(query, req.list_org, req.organization_scope);
    const qint64 to = qMin(range.end, StatisticsTime::now() + 1);
    QVector<qint64> percents;
    for (int b = 0; b < bars.size(); ++b) {
        const QHash<int, int> weights =
                channelsPerDevice(index, query.entitiesOf(bars.at(b), req.organization_scope));
        percents << onlinePercent(index, weights, range.start, to);
    }
    for (int b : barsByValue(bars.size(), req.sort_order, [&](int b) { return percents.at(b); })) {
        ST_OnlineStatisticsOfOrgasRecords rec;
        rec.count = int(percents.at(b));
        rec.organization_id = bars.at(b);
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply onlineOfDevices(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetOnlineStatisticsOfDevicesRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetOnlineStatisticsOfDevicesResponseMessage resp;
    const StatisticsIndex &index = query.index();
    const QVector<char> mask = listedEntities(query, req, resp);
    if (mask.isEmpty())
        return textReply(resp);
    const qint64 to = qMin(range.end, StatisticsTime::now() + 1);
    QHash<int, qint64> percentOfDevice;
    QVector<Row> rows;
    for (int c : index.channelEntities()) {
        if (!mask.at(c))
            continue;
        const int device = index.entities().at(c).deviceId;
        auto known = percentOfDevice.constFind(device);
        if (known == percentOfDevice.constEnd())
            known = percentOfDevice.insert(device,
                                           onlinePercent(index, {{device, 1}}, range.start, to));
        rows.push_back({c, known.value()});
    }
    for (const Row &r : pageOf(resp, rows, req.sort_order, req.page_number, req.page_size)) {
        ST_OnlineStatisticsOfDevicesRecords rec;
        rec.count = int(r.value);
        rec.uid = index.entities().at(r.entity).uid.toStdString();
        resp.records.push_back(rec);
    }
    return textReply(resp);
}

ServerReply onlineOfOrga(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetOnlineStatisticsOfOrgaRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetOnlineStatisticsOfOrgaResponseMessage resp;
    const int org = query.organization(req.organization_id);
    if (org >= 0)
        onlineSeries<decltype(resp), ST_OnlineStatisticsOfOrgaRecords>(
                query.index(),
                channelsPerDevice(query.index(), query.entitiesOf(org, req.organization_scope)),
                range, resp);
    return textReply(resp);
}

ServerReply onlineOfDevice(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetOnlineStatisticsOfDeviceRequestMessage req;
    StatisticsTime::Range range;
    if (const int rc = readRanged(call, req, range))
        return ServerReply::error(rc);
    ParlexGetOnlineStatisticsOfDeviceResponseMessage resp;
    const int entity = namedEntity(query, req.uid);
    if (entity == -2)
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    if (entity >= 0) {
        const int device = query.index().entities().at(entity).deviceId;
        if (query.index().devices().contains(device))
            onlineSeries<decltype(resp), ST_OnlineStatisticsOfDeviceRecords>(
                    query.index(), {{device, 1}}, range, resp);
    }
    return textReply(resp);
}

} // namespace statistics_requests
