/*
 * Answers the thermal snapshot query by going through the whole stored kind in memory, keeping the
 * records that pass the channel, scope and time filters, sorting them and cutting one page out.
 * install() puts the handler on the router under the request's class name, with a plain pointer to
 * the server, which must outlive that entry. Nothing is kept between calls: each query reads the
 * store and the caller's scope anew.
 */
#include "platform/server/handlers/thermalsnap/ThermalSnapHandlers.h"

#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/server/store/ServerStore.h"
#include "platform/zrp/ZrpTypes.h"

#include <algorithm>
#include <QSet>

const QString ThermalSnapHandlers::kKind = QStringLiteral("ThermalSnap");

namespace thermal_snap_handlers {

constexpr int kMaxSnapPage = 1000;

ServerReply getSnaps(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalSnapRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString from = QString::fromStdString(req.start_time);
    const QString to = QString::fromStdString(req.end_time);
    // Times are compared as text here and in the loop below, which gives time order only for one
    // fixed-width form with the largest unit first. An empty bound leaves its side open, so the
    // order is checked only when both are given.
    if (!from.isEmpty() && !to.isEmpty() && from > to)
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    QSet<QString> wanted;
    for (const std::string &uid : req.channel_uid_list)
        wanted.insert(QString::fromStdString(uid));
    std::vector<ST_MSGThermalSnapInfo> matches;
    for (const QJsonObject &o : server.store().all(ThermalSnapHandlers::kKind)) {
        const QString uid = o.value(QStringLiteral("channel_uid")).toString();
        const QString time = o.value(QStringLiteral("snapshot_time")).toString();
        // A listed channel outside the caller's scope is passed over, not refused: the answer just
        // holds fewer records.
        if ((!wanted.isEmpty() && !wanted.contains(uid)) || !scope.coversUid(uid))
            continue;
        // Both bounds are inclusive.
        if ((!from.isEmpty() && time < from) || (!to.isEmpty() && time > to))
            continue;
        matches.push_back(RecordJson::parsed<ST_MSGThermalSnapInfo>(o));
    }
    // Snapshots of the same time are ordered by id: std::sort keeps no order among equals, and a
    // record could otherwise change pages between two queries.
    std::sort(matches.begin(), matches.end(),
              [](const ST_MSGThermalSnapInfo &a, const ST_MSGThermalSnapInfo &b) {
                  return a.snapshot_time != b.snapshot_time ? a.snapshot_time < b.snapshot_time
                                                            : a.id < b.id;
              });
    ParlexGetThermalSnapResponseMessage resp;
    // Cut only after filtering and sorting, so page numbers count the records this caller can see.
    const auto range = RecordJson::page(resp, req.page_number, req.page_size, kMaxSnapPage,
                                        int(matches.size()));
    for (qint64 i = range.first; i < range.second; ++i)
        resp.record_list.push_back(matches[size_t(i)]);
    // The number of records on this page, not of all matches.
    resp.record_count = int(resp.record_list.size());
    return RecordJson::reply(resp);
}

} // namespace thermal_snap_handlers

void ThermalSnapHandlers::install(PlatformServer &server)
{
    using namespace thermal_snap_handlers;
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetThermalSnapRequestMessage"),
                        [s](const ServerCall &c) { return getSnaps(*s, c); });
}
