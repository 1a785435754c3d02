/*
 * Serves the rule groups of a thermal channel and a paged temperature history of its areas. No
 * reading is stored: maximumAt() computes each one from area id and time, so the same query over a
 * past period gives the same records again. history() first collects the areas that the caller's
 * scope and the filters admit, then walks the time steps and builds records for the asked page
 * alone. Both requests check the caller's rights through CallerScope before they answer from the
 * store.
 */
#include "platform/server/handlers/ThermalHistoryHandlers.h"

#include "platform/parlex/generated/ParlexAll.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/GenericHandler.h"
#include "platform/server/handlers/RecordHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/security/CallerScope.h"
#include "platform/zrp/ZrpTypes.h"

#include <QDateTime>
#include <QJsonArray>

const QString ThermalHistoryHandlers::kAreasKind = QStringLiteral("ThermalAreas");

// One step lasts 300 s and adds 0.1 degree, and 40 steps make a cycle of 12000 s. Area 1 at second
// 600 is at step (2 + 7) % 40 = 9 and so reads 35.9; area 2 is seven steps ahead of it at 36.6.
double ThermalHistoryHandlers::maximumAt(int areaId, qint64 seconds)
{
    // A slow saw tooth between 35.0 and 38.9, shifted per area.
    const qint64 step = (seconds / 300 + qint64(areaId) * 7) % 40;
    return 35.0 + double(step) / 10.0;
}

namespace {

const QString kTimeFormatThermalHistoryHandlers = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Longest history one query walks, in readings per area.
constexpr qint64 kMaxSteps = 200000;

struct Area
{
    int id = 0;
    QString name;
    QString channelUid;
    QString deviceName;
};

ServerReply areaInfo(PlatformServer &server, const ServerCall &call)
{
    const QString uid = call.body.value(QStringLiteral("channel_uid")).toString();
    const CallerScope scope(server, *call.session);
    // An unknown channel is told apart from a known one outside the caller's scope: the first
    // answers no data, the second no privilege.
    if (!scope.knowsUid(uid))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (!scope.coversUid(uid))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexGetThermalAreaInfoResponseMessage resp;
    for (const QJsonObject &a : server.store().all(ThermalHistoryHandlers::kAreasKind)) {
        if (a.value(QStringLiteral("channel_uid")).toString() != uid)
            continue;
        for (const QJsonValue &g : a.value(QStringLiteral("rule_groups")).toArray()) {
            ParlexThermalTemperatureParam group;
            // The stored group is laid over the JSON of a default group, so keys it lacks keep
            // their default values.
            group.parse(GenericHandler::merge(group.toJson(), g.toObject()));
            resp.addRuleGroup(group);
        }
    }
    return RecordJson::reply(resp);
}

ServerReply history(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalHistoryAreaTemperatureRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const ParlexQueryHistAreaTemp &q = req.query_info;
    QDateTime start = QDateTime::fromString(QString::fromStdString(q.get_start_time()),
                                            QStringLiteral("yyyy-M-d H:m:s"));
    QDateTime end = QDateTime::fromString(QString::fromStdString(q.get_end_time()),
                                          QStringLiteral("yyyy-M-d H:m:s"));
    if (!start.isValid() || !end.isValid())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    // This keeps the digits of the clock time and only declares them to be UTC: a sent 08:00:00
    // stays 08:00:00. The record times are formatted in UTC too, so question and answer use the
    // same clock.
    start.setTimeSpec(Qt::UTC);
    end.setTimeSpec(Qt::UTC);
    // Cutting the end at the present keeps readings out of the future. A start later than that
    // gives a negative span, hence zero steps and an empty answer.
    end = qMin(end, RecordHandlers::recordingNow());

    const CallerScope scope(server, *call.session);
    QStringList uids;
    for (const ST_MsgChannelUidInfo &c : q.get_channel_list())
        if (!c.channel_uid.empty())
            uids << QString::fromStdString(c.channel_uid);
    // A channel named by the caller but out of scope refuses the whole query. Without named
    // channels, the loop over the areas below silently leaves out those the caller does not cover.
    for (const QString &uid : uids)
        if (!scope.coversUid(uid))
            return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    const QString keyword = QString::fromStdString(q.get_keyword());
    std::vector<Area> areas;
    for (const QJsonObject &a : server.store().all(ThermalHistoryHandlers::kAreasKind)) {
        const QString uid = a.value(QStringLiteral("channel_uid")).toString();
        if ((!uids.isEmpty() && !uids.contains(uid)) || !scope.coversUid(uid))
            continue;
        for (const QJsonValue &g : a.value(QStringLiteral("rule_groups")).toArray())
            for (const QJsonValue &rv : g.toObject().value(QStringLiteral("rules")).toArray()) {
                const QJsonObject rule = rv.toObject();
                Area area {rule.value(QStringLiteral("id")).toInt(),
                           rule.value(QStringLiteral("name")).toString(), uid,
                           a.value(QStringLiteral("device_name")).toString()};
                // An empty id list selects every area. The keyword then narrows that choice
                // further, matching part of the area name or of the device name.
                bool wanted = q.get_area_id_list().empty();
                for (int id : q.get_area_id_list())
                    wanted = wanted || id == area.id;
                if (wanted && !keyword.isEmpty())
                    wanted = area.name.contains(keyword, Qt::CaseInsensitive) ||
                            area.deviceName.contains(keyword, Qt::CaseInsensitive);
                if (wanted)
                    areas.push_back(area);
            }
    }
    const qint64 interval = q.get_interval() > 0 ? q.get_interval() : 300;
    const qint64 span = start.secsTo(end);
    // The added 1 counts the reading at the start itself: a span of 600 s at an interval of 300 s
    // has readings at 0, 300 and 600.
    const qint64 steps = span < 0 ? 0 : qMin(span / interval + 1, kMaxSteps);
    const bool alarmsOnly = q.get_record_type() == 2;
    const double low = q.get_minimum_temperature();
    const double high = q.get_maximum_temperature();
    // The temperature filter applies only when the maximum exceeds the minimum, so two equal
    // values, such as 0 and 0, switch it off. Both bounds are inclusive.
    const bool bounded = high > low;

    const int pageSize = qBound(1, req.page_size, 1000);
    const int pageNumber = qMax(1, req.page_number);
    // The product is formed in 64 bits because a large page number times 1000 could overflow an
    // int. Page 3 of size 20 starts at match 40.
    const qint64 first = qint64(pageNumber - 1) * pageSize;
    ParlexGetThermalHistoryAreaTemperatureResponseMessage resp;
    qint64 total = 0;
    const qint64 t0 = start.toSecsSinceEpoch();
    // Time is the outer loop, so records come in order of time and, within one time, in the order
    // of the areas. Matches outside the page are still counted, since the total needs them.
    for (qint64 s = 0; s < steps; ++s) {
        const qint64 t = t0 + s * interval;
        for (const Area &area : areas) {
            const double max = ThermalHistoryHandlers::maximumAt(area.id, t);
            // A reading exactly at the limit is no alarm: step 23 gives 37.3 and is skipped, step
            // 24 gives 37.4 and stays.
            if (alarmsOnly && max <= ThermalHistoryHandlers::kAlarmTemperature)
                continue;
            if (bounded && (max < low || max > high))
                continue;
            if (total >= first && total < first + pageSize) {
                ST_ThermalHistoryAreaTemperatureHistoryRecord rec;
                rec.value = area.id;
                rec.area_name = area.name.toStdString();
                rec.device_name = area.deviceName.toStdString();
                rec.maximum_temperature = float(max);
                // Minimum and average follow from the maximum by fixed distances: 37.4 gives 33.4
                // and 35.9.
                rec.minimum_temperature = float(max - 4.0);
                rec.average_temperature = float(max - 1.5);
                rec.alarm_temperature = float(ThermalHistoryHandlers::kAlarmTemperature);
                rec.preset_number = 0;
                rec.record_time = QDateTime::fromSecsSinceEpoch(t, Qt::UTC)
                                          .toString(kTimeFormatThermalHistoryHandlers)
                                          .toStdString();
                resp.history_record.push_back(rec);
            }
            ++total;
        }
    }
    resp.page_number = pageNumber;
    resp.page_size = pageSize;
    // The cap leaves room in an int for the rounding up below, which adds at most 999. For
    // example, 41 matches at 20 a page give 60 / 20 = 3 pages.
    resp.total_count = int(qMin<qint64>(total, 1 << 30));
    resp.page_count = int((resp.total_count + pageSize - 1) / pageSize);
    return RecordJson::reply(resp);
}

} // namespace

void ThermalHistoryHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    RequestRouter &r = server.router();
    r.add(QStringLiteral("ParlexGetThermalAreaInfoRequestMessage"),
          [s](const ServerCall &c) { return areaInfo(*s, c); });
    r.add(QStringLiteral("ParlexGetThermalHistoryAreaTemperatureRequestMessage"),
          [s](const ServerCall &c) { return history(*s, c); });
}
