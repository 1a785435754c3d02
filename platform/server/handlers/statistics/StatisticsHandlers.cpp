/*
 * Answers the statistics requests by running each through a query over one in-memory index that
 * all handlers share. `install` creates the index, schedules its first read and registers a router
 * entry per request; each entry builds a `StatisticsQuery`, whose constructor refreshes the index,
 * and passes it to a plain function that counts and replies. The dashboard differs in that its
 * reply carries no figures: they follow in a notification to the same session. The helpers at the
 * top turn request fields into time buckets and chart bars.
 */
#include "platform/server/handlers/statistics/StatisticsHandlers.h"

#include "platform/parlex/generated/ParlexStatistics.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/statistics/StatisticsRequests.h"
#include "platform/zrp/ZrpTypes.h"

#include <memory>
#include <QPointer>
#include <QTimer>

namespace statistics_requests {

int rangeOf(const std::string &start, const std::string &end, int grain,
            StatisticsTime::Range &range)
{
    return StatisticsTime::parseRange(QString::fromStdString(start), QString::fromStdString(end),
                                      grain, range);
}

// Merges the buckets of the range with those that hold events. `withEvents` must be ascending,
// because only its last element is compared with the end of the range. With range buckets 10, 20,
// 30 and events in 20 and 40 the result is 10, 20, 30, 40; with events in 20 alone the range comes
// back unchanged. No events give an empty series, not a row of zeros.
QVector<qint64> seriesBuckets(const StatisticsTime::Range &range, const QList<qint64> &withEvents)
{
    if (withEvents.isEmpty())
        return {};
    QVector<qint64> out = range.buckets(true);
    if (!out.isEmpty() && withEvents.last() <= out.last())
        return out;
    // Events stamped ahead of the clock still show in their own buckets.
    QMap<qint64, bool> all;
    for (qint64 b : qAsConst(out))
        all.insert(b, true);
    for (qint64 b : withEvents)
        all.insert(b, true);
    // A QMap yields its keys ascending and once each, so a bucket present in both lists is not
    // doubled.
    return all.keys().toVector();
}

// Sorts bar indices, not values, so the caller can reorder names and figures alike. For values 5,
// 9, 5 sort 1 gives 1, 0, 2 and sort 2 gives 0, 2, 1: the sort is stable, so equal bars keep their
// index order.
QVector<int> barsByValue(int count, int sort, const std::function<qint64(int)> &value)
{
    QVector<int> order;
    for (int b = 0; b < count; ++b)
        order << b;
    StatisticsQuery::sortByValue<int>(order, sort, [&value](const int &b) { return value(b); });
    return order;
}

namespace {

// Joins the bars of several ids in the order first met. A bar reached from two ids, such as a
// parent and its child both asked for, is kept once; otherwise it would be drawn twice.
QList<int> barsOf(const StatisticsTree &tree, const QList<int> &resolved, int scope)
{
    QList<int> out;
    for (int id : resolved)
        for (int bar : tree.bars(id, scope))
            if (!out.contains(bar))
                out << bar;
    return out;
}

} // namespace

QList<int> organizationBars(const StatisticsQuery &query, const std::vector<int> &ids, int scope)
{
    QList<int> resolved;
    if (ids.empty())
        resolved << query.organization(0);
    for (int id : ids)
        resolved << query.organization(id);
    // Unknown ids resolve to -1 and are dropped, so the known ones still get their bars. If none
    // is known the result is empty, not an error.
    resolved.removeAll(-1);
    return barsOf(query.index().organizations(), resolved, scope);
}

QList<int> personGroupBars(const StatisticsQuery &query, const std::vector<int> &ids, int scope)
{
    QList<int> resolved;
    if (ids.empty())
        resolved << query.personGroup(0);
    for (int id : ids)
        resolved << query.personGroup(id);
    resolved.removeAll(-1);
    return barsOf(query.index().personGroups(), resolved, scope);
}

} // namespace statistics_requests

namespace {

using namespace statistics_requests;

// The eight counters of the dashboard for the organization and those below it: devices on-
// and offline now, and today's alarms and snapshots by kind.
ServerReply dashboard(StatisticsQuery &query, const ServerCall &call)
{
    ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const int org = query.organization(req.organization_id);
    // A single unknown organization is an error here, unlike in the list requests, where it just
    // yields no bars.
    if (org < 0)
        return ServerReply::error(ZRP_ERR_NO_DATA);
    StatisticsIndex &index = query.index();
    const QSet<int> orgs = index.organizations().subtree(org);

    ST_MSGCenterDetectionDevAndSnapStatistics figures;
    figures.organization_id = req.organization_id;
    figures.devices_online = 0;
    figures.devices_offline = 0;
    for (const StatisticsIndex::Device &d : index.devices()) {
        if (!orgs.contains(d.orgId) || !query.scope().coversDeviceId(d.id))
            continue;
        // Both branches name a counter, so the increment applies to whichever one is chosen. The
        // state is the device's current one, not taken from its history.
        ++(d.online ? figures.devices_online : figures.devices_offline);
    }
    const qint64 now = StatisticsTime::now();
    // Going to the bucket number and back rounds the current time down to the start of its bucket,
    // which is the lower bound for today's events.
    const qint64 today = StatisticsTime::bucketStart(StatisticsTime::bucketOf(now, 2), 2);
    const QVector<char> counted = query.entitiesOf(org, 2);
    // Events stamped later than now are left out. The lookup stays in range because index rows
    // hold only interned entities and `counted` has one element per entity.
    auto countedAt = [&](int entity, qint64 t) {
        return t >= today && t <= now && counted.at(entity);
    };
    figures.warnings_today = 0;
    for (const StatisticsIndex::Alarm &a : index.alarms())
        figures.warnings_today += countedAt(a.entity, a.time) ? 1 : 0;
    figures.snapshots_today = 0;
    figures.person_snapshots = 0;
    figures.licence_plate_snapshots = 0;
    figures.vehicle_snapshots = 0;
    figures.person_and_vehicle_snapshots = 0;
    for (const StatisticsIndex::Snapshot &s : index.snapshots()) {
        if (!countedAt(s.entity, s.time))
            continue;
        ++figures.snapshots_today;
        // Types 1 and 2 share one counter, and a type not listed here raises only the total, so
        // the kinds need not add up to `snapshots_today`.
        if (s.imageType == 1 || s.imageType == 2)
            ++figures.person_snapshots;
        else if (s.imageType == 3)
            ++figures.licence_plate_snapshots;
        else if (s.imageType == 4)
            ++figures.vehicle_snapshots;
        // Counted on top of the kind: a mixed snapshot of type 4 raises the total, the vehicle
        // counter and this one.
        if (s.mixed)
            ++figures.person_and_vehicle_snapshots;
    }

    ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage notify;
    notify.statistics_record = figures;
    const QJsonObject body = notify.toJson();
    // Only the asking session hears of it, once its answer is out.
    QPointer<ServerSession> session(call.session);
    // The session is also the timer's context object, so nothing fires once it is destroyed. The
    // login is checked again because it may have ended during the delay. `body` is captured by
    // value since the locals are gone by then.
    QTimer::singleShot(StatisticsHandlers::kNotifyDelayMs, call.session, [session, body] {
        if (session && session->isLoggedIn())
            session->pushNotify(
                    QString::fromLatin1(
                            ParlexDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage::
                                    kClassName),
                    body);
    });
    return textReply(ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage());
}

} // namespace

void StatisticsHandlers::install(PlatformServer &server)
{
    // Each handler's lambda holds a share of this pointer, which keeps the index alive after
    // `install` returns and lets one request reuse what an earlier one read.
    auto index = std::make_shared<StatisticsIndex>(server.store());
    PlatformServer *s = &server;
    // The stored events are read into memory once the server runs (after any seeding), so that
    // the first statistics request does not wait for a large store to be read.
    QTimer::singleShot(0, &server, [index] { index->refresh(); });
    RequestRouter &r = server.router();
    using Handler = ServerReply (*)(StatisticsQuery &, const ServerCall &);
    const QList<QPair<const char *, Handler>> handlers {
            {"ParlexGetAlarmStatisticsOfOrgasRequestMessage", &alarmsOfOrgas},
            {"ParlexGetAlarmStatisticsOfDevicesRequestMessage", &alarmsOfDevices},
            {"ParlexGetAlarmStatisticsOfOrgaRequestMessage", &alarmsOfOrga},
            {"ParlexGetAlarmStatisticsOfDeviceRequestMessage", &alarmsOfDevice},
            {"ParlexGetOnlineStatisticsOfOrgasRequestMessage", &onlineOfOrgas},
            {"ParlexGetOnlineStatisticsOfDevicesRequestMessage", &onlineOfDevices},
            {"ParlexGetOnlineStatisticsOfOrgaRequestMessage", &onlineOfOrga},
            {"ParlexGetOnlineStatisticsOfDeviceRequestMessage", &onlineOfDevice},
            {"ParlexGetTemperatureStatisticsOfGroupsRequestMessage", &temperatureOfGroups},
            {"ParlexGetTemperatureStatisticsOfPersonsRequestMessage", &temperatureOfPersons},
            {"ParlexGetTemperatureStatisticsOfGroupRequestMessage", &temperatureOfGroup},
            {"ParlexGetTempStatisticsDistributionOfGroupsRequestMessage",
             &temperatureDistributionOfGroups},
            {"ParlexGetTemperatureStatisticsOfPersonRequestMessage", &temperatureOfPerson},
            {"ParlexGetTempAlarmHandleStatisticsOfOrgaRequestMessage", &temperatureAlarmHandling},
            {"ParlexGetTempStatisticsDistributionOfOrgasRequestMessage",
             &temperatureDistributionOfOrgas},
            {"ParlexGetRealTimeTempSnapStatisticsOfOrgaRequestMessage",
             &realTimeTemperatureSnapshots},
            {"ParlexGetSnapDetailSamplesOfOrgasRequestMessage", &trafficOfOrgas},
            {"ParlexGetSnapDetailSamplesOfOrgaRequestMessage", &trafficOfOrga},
            {"ParlexGetSnapSamplesRequestMessage", &snapSamples},
            {"ParlexGetSnapDetailSamplesRequestMessage", &snapDetailSamples},
            {"ParlexGetSnapStatisticsRequestMessage", &snapStatistics}};
    for (const auto &h : handlers) {
        const Handler fn = h.second;
        // `fn` is copied because the handler list is local to `install`. The query is built anew
        // for each call, so its cached coverage never passes from one caller to another.
        r.add(QString::fromLatin1(h.first), [s, index, fn](const ServerCall &c) {
            StatisticsQuery query(*s, *index, *c.session);
            return fn(query, c);
        });
    }
    r.add(QStringLiteral("ParlexGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage"),
          [s, index](const ServerCall &c) {
              StatisticsQuery query(*s, *index, *c.session);
              return dashboard(query, c);
          });
}
