#include "platform/server/handlers/thermal/ThermalAreaTemperatureHandlers.h"

#include "platform/parlex/generated/ParlexThermal.h"
#include "platform/server/core/PlatformServer.h"
#include "platform/server/core/ServerSession.h"
#include "platform/server/handlers/RecordHandlers.h"
#include "platform/server/handlers/RecordJson.h"
#include "platform/server/handlers/ThermalHistoryHandlers.h"
#include "platform/server/security/CallerScope.h"
#include "platform/zrp/ZrpTypes.h"

#include <QJsonArray>
#include <QSet>

std::vector<ParlexThermalAreaTemperature> ThermalAreaTemperatureHandlers::readingsAt(
        const QJsonObject &areas, const QDateTime &moment)
{
    std::vector<ParlexThermalAreaTemperature> out;
    QSet<int> seen;
    const qint64 seconds = moment.toSecsSinceEpoch();
    for (const QJsonValue &g : areas.value(QStringLiteral("rule_groups")).toArray())
        for (const QJsonValue &rv : g.toObject().value(QStringLiteral("rules")).toArray()) {
            const QJsonObject rule = rv.toObject();
            const int id = rule.value(QStringLiteral("id")).toInt(-1);
            if (rule.value(QStringLiteral("enable")).toInt() <= 0 || id < 0 || seen.contains(id))
                continue;
            seen.insert(id);
            // The same derivation as the stored history of the area.
            const double max = ThermalHistoryHandlers::maximumAt(id, seconds);
            ParlexThermalAreaTemperature t;
            t.set_area_info_id(id);
            t.set_temperature_max(float(max));
            t.set_temperature_min(float(max - 4.0));
            t.set_temperature_ave(float(max - 1.5));
            t.set_temperature_unit(0);
            out.push_back(t);
        }
    return out;
}

namespace {

ServerReply currentAreaTemperatures(PlatformServer &server, const ServerCall &call)
{
    ParlexGetThermalAreaTemperatureRequestMessage req;
    if (!RecordJson::read(call.body, req))
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const QString uid = QString::fromStdString(req.getChannelUID());
    if (uid.isEmpty())
        return ServerReply::error(ZRP_ERR_INVALID_PARAM);
    const CallerScope scope(server, *call.session);
    if (!scope.knowsUid(uid))
        return ServerReply::error(ZRP_ERR_NO_DATA);
    if (!scope.coversUid(uid))
        return ServerReply::error(ZRP_ERR_NO_PRIVILEGE);
    ParlexGetThermalAreaTemperatureResponseMessage resp;
    const QDateTime now = RecordHandlers::recordingNow();
    for (const QJsonObject &a : server.store().all(ThermalHistoryHandlers::kAreasKind)) {
        if (a.value(QStringLiteral("channel_uid")).toString() != uid)
            continue;
        for (const ParlexThermalAreaTemperature &t :
             ThermalAreaTemperatureHandlers::readingsAt(a, now))
            resp.addAreaTemperature(t);
    }
    return RecordJson::reply(resp);
}

} // namespace

void ThermalAreaTemperatureHandlers::install(PlatformServer &server)
{
    PlatformServer *s = &server;
    server.router().add(QStringLiteral("ParlexGetThermalAreaTemperatureRequestMessage"),
                        [s](const ServerCall &c) { return currentAreaTemperatures(*s, c); });
}
